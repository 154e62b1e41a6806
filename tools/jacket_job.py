#!/usr/bin/env python3
# jacket_job.py: writes a generated jacket job into a folder, for whole-program timings of the
# loads pass and of the loads file: T1.FEM (the model file, formatted interface records) and
# KAVEL.INP (20 Airy sea states of 72 steps of 5 degrees in 100 m of water, written to a loads
# file or not; or an irregular sea, on the grid, summed directly or in the frequency domain: see
# write_sea_job); or, for timings of the model file's reading, the model file formatted or
# unformatted (one record of its name and four reals per line) and one Airy sea state of STEPS
# steps (see write_model_job).
#
# The jacket: a 3 x 3 grid of legs 15 m apart (D 1.5 m) from the sea floor at -100 m to 10 m
# above still water in 10 bays; one diagonal brace per face per bay (D 0.8 m); horizontals
# between neighbouring legs at every level (D 0.6 m); then plan diagonals and second face
# diagonals, in turn and over again, until the member count asked for is reached (members
# that repeat a brace load as it does).
#
# Usage: tools/jacket_job.py FOLDER MEMBERS none|formatted|unformatted
#        tools/jacket_job.py FOLDER MEMBERS grid|direct|frequency STEPS
#        tools/jacket_job.py FOLDER MEMBERS model-formatted|model-unformatted STEPS
#        cd FOLDER && taskset -c 2 /usr/bin/time -v path/to/kavel
import os
import struct
import sys


def e16(v):
    return f"{v:16.8E}"


def line(name, values, field=e16):
    """One line of a formatted model file: the name in columns 1-8, then each value as FIELD
    writes it (16 columns)."""
    return name.ljust(8)[:8] + "".join(field(v) for v in values)


def record(name, values, field=e16):
    values = list(values) + [0.0] * (-len(values) % 4)
    out = [line(name, values[0:4], field)]
    for k in range(4, len(values), 4):
        out.append(line("", values[k:k + 4], field))
    return out


def write_unformatted(path, recs):
    """The lines of recs as unformatted sequential records (4-byte little-endian length markers
    around each): the name in 8 bytes, then the line's four values as 4-byte reals."""
    with open(path, "wb") as f:
        for text in recs:
            name = text[:8].ljust(8).encode("ascii")
            values = [float(text[8 + 16 * k:24 + 16 * k]) for k in range(4)]
            f.write(struct.pack("<i8s4fi", 24, name, *values, 24))


def write_model_job(folder, members, steps):
    """One Airy sea state (H 8 m, T 10 s) of STEPS steps of 5 degrees in 100 m of water, no loads
    file: the cost of the run is mostly the model file's reading."""
    cards = ["KAVEL", f"TITL GENERATED JACKET OF {members} MEMBERS FROM ITS MODEL FILE",
             "MODE              0.        0.        1.",
             "GEOM", "MUDP           -100.", "HYDR",
             "COEF              0.      200.       0.7        0.       2.0",
             "LOAD", "DPTH            100.",
             f"SEA  {1:9d}.  1.1{8:10.2f}{10:10.2f}{0:10.2f}{0:10.2f}{5:10.2f}{-steps:10.2f}",
             "END"]
    with open(os.path.join(folder, "KAVEL.INP"), "w") as f:
        f.write("\n".join(cards) + "\n")


def field(v):
    return f"{v:10.2f}"


def write_sea_job(folder, members, kind, steps):
    """An irregular sea, no loads file: the time domain on the grid (GRID 60. 10., TCUT 1 s,
    STEPS load steps of 0.5 s), the same sea summed directly at the structure's points every
    0.5 s, or the frequency domain (stochastic linearisation, two headings, STEPS periods from
    4 s to 24 s)."""
    cards = ["KAVEL", f"TITL GENERATED JACKET OF {members} MEMBERS, {kind.upper()}",
             "MODE              0.        0.        1.",
             "GEOM", "MUDP           -100.", "HYDR",
             "COEF              0.      200.       0.7        0.       2.0",
             "LOAD", "DPTH            100."]
    if kind in ("grid", "direct"):
        length = 0.5 * steps
        cards.append("SEAS    0." + field(0) + field(1) + field(1) + field(0) + field(length)
                     + field(12345) + field(1.0) + (field(0.5) if kind == "direct" else ""))
        cards.append("SPEC              6.        8.        0.        0.        0.        0.        1.")
        cards.append("GRID      " + field(60) + field(10))
        cards.append("LOAS      " + field(0) + field(length - 0.5) + field(0.5) + field(0) + field(0)
                     + field(0) + field(0))
    else:
        cards += ["SEAF    1.        0.        0.", "SEAF    1.        0.       45.",
                  "SPEC              8.        9.        0.        0.        0.        0.        2.",
                  "FRQ       " + field(steps) + field(4) + field(24)]
    cards.append("END")
    with open(os.path.join(folder, "KAVEL.INP"), "w") as f:
        f.write("\n".join(cards) + "\n")


def main():
    folder, members, loads = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    steps = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.makedirs(folder, exist_ok=True)
    bays, spacing, bottom, top = 10, 15.0, -100.0, 10.0
    nodes = {}  # (i, j, level) -> node number

    def node(i, j, lev):
        return nodes.setdefault((i, j, lev), len(nodes) + 1)

    for lev in range(bays + 1):
        for i in range(3):
            for j in range(3):
                node(i, j, lev)
    legs, braces, horizontals, extra = [], [], [], []
    for i in range(3):
        for j in range(3):
            for lev in range(bays):
                legs.append((node(i, j, lev), node(i, j, lev + 1)))
    faces = [((i, j), (i + 1, j)) for i in range(2) for j in range(3)]
    faces += [((i, j), (i, j + 1)) for i in range(3) for j in range(2)]
    for (a, b) in faces:
        for lev in range(bays):
            braces.append((node(*a, lev), node(*b, lev + 1)))
        for lev in range(bays + 1):
            horizontals.append((node(*a, lev), node(*b, lev)))
    plan = []
    for lev in range(bays + 1):
        for i in range(2):
            for j in range(2):
                plan.append((node(i, j, lev), node(i + 1, j + 1, lev)))
                plan.append((node(i + 1, j, lev), node(i, j + 1, lev)))
    second = [(node(*b, lev), node(*a, lev + 1)) for (a, b) in faces for lev in range(bays)]
    base = [(e, 1) for e in legs] + [(e, 2) for e in braces] + [(e, 3) for e in horizontals]
    cycle = [(e, 2) for e in plan] + [(e, 2) for e in second]
    elements = base[:members]
    k = 0
    while len(elements) < members:
        elements.append(cycle[k % len(cycle)])
        k += 1

    # The model-file jobs give each element the unit vector of its local axes (the legs' along x,
    # the others' up), as a structural model does, so that their listing holds no warning per
    # member.
    model = loads in ("model-formatted", "model-unformatted")
    recs = record("IDENT", [1, 1, 0, 0])
    for (i, j, lev), n in sorted(nodes.items(), key=lambda kv: kv[1]):
        recs += record("GNODE", [n, n, 6, 0])
    for (i, j, lev), n in sorted(nodes.items(), key=lambda kv: kv[1]):
        z = bottom + (top - bottom) * lev / bays
        recs += record("GCOORD", [n, i * spacing, j * spacing, z])
    for e, ((n1, n2), geo) in enumerate(elements, start=1):
        recs += record("GELMNT1", [e, e, 15, 0, n1, n2])
        trano = (1 if geo == 1 else 2) if model else 0
        recs += record("GELREF1", [e, 0, 0, 0, 0, 0, 0, 0, geo, 0, 0, trano])
    for geo, d in ((1, 1.5), (2, 0.8), (3, 0.6)):
        recs += record("GPIPE", [geo, d - 0.1, d, 0.05])
    if model:
        recs += record("GUNIVEC", [1, 1, 0, 0]) + record("GUNIVEC", [2, 0, 0, 1])
    recs += record("IEND", [4, 0, 0, 0])
    if loads == "model-unformatted":
        write_unformatted(os.path.join(folder, "T1.FEM"), recs)
    else:
        with open(os.path.join(folder, "T1.FEM"), "w") as f:
            f.write("\n".join(recs) + "\n")

    if model:
        write_model_job(folder, members, steps)
        return

    if loads in ("grid", "direct", "frequency"):
        write_sea_job(folder, members, loads, steps)
        return
    save = 0 if loads == "none" else 1
    form = "UNFORMATTED" if loads == "unformatted" else "FORMATTED"
    cards = [
        "KAVEL",
        f"TITL GENERATED JACKET OF {members} MEMBERS, 20 AIRY SEA STATES",
        f"MODE              0.{save:9d}.        1.",
        "FWAV      " + "JACKET".ljust(40) + form,
        "LONO              1.",
        "GEOM",
        "MUDP           -100.",
        "HYDR",
        "COEF              0.      200.       0.7        0.       2.0",
        "LOAD",
        "DPTH            100.",
    ]
    for s in range(20):
        h = 4.0 + 0.5 * s
        t = 8.0 + 0.3 * s
        cards.append(f"SEA  {s + 1:9d}.  1.1{h:10.2f}{t:10.2f}{0:10.2f}{0:10.2f}{5:10.2f}{-72:10.2f}")
    cards.append("END")
    with open(os.path.join(folder, "KAVEL.INP"), "w") as f:
        f.write("\n".join(cards) + "\n")


if __name__ == "__main__":
    main()
