#!/usr/bin/env python3
"""jacket_model.py: writes a generated jacket as a formatted model file (T1.FEM) and a
time-domain job (KAVEL.INP) for timing whole runs of the program.

The jacket: a 3 x 3 grid of legs 15 m apart, D 1.5 m, from the floor 100 m down to 10 m above
still water in 10 bays of 11 m; one diagonal brace per face per bay, D 0.8 m; horizontals
between neighbouring legs at every level, D 0.6 m; then plan diagonals and second face
diagonals until the member count is exact (400 by default).

The sea: Pierson-Moskowitz Hs 6 m, Tz 8 s, long-crested, cut off at 1 s, and loads every
0.5 s from 0 s; --direct sums it at the structure points every 0.5 s, otherwise it lies on the
grid (GRID 60. 10.).

    python3 bench/jacket_model.py OUT_FOLDER --steps 1024 [--members 400] [--grid]
    cd OUT_FOLDER && taskset -c 2 /usr/bin/time -v path/to/kavel
"""
import argparse
import os
import sys

SPACING = 15.0
LEGS = 3
BAYS = 10
FLOOR = -100.0
TOP = 10.0


def record(name, values):
    """One formatted interface record: the name in 8 columns, then 4 E16.8 values a line."""
    lines = []
    for k in range(0, len(values), 4):
        head = name.ljust(8) if k == 0 else " " * 8
        lines.append(head + "".join("%16.8E" % v for v in values[k:k + 4]))
    return "\n".join(lines) + "\n"


def jacket(members):
    height = (TOP - FLOOR) / BAYS
    nodes = {}

    def node(i, j, level):
        key = (i, j, level)
        if key not in nodes:
            nodes[key] = (len(nodes) + 1, i * SPACING - SPACING, j * SPACING - SPACING,
                          FLOOR + level * height)
        return nodes[key][0]

    elements = []  # (node 1, node 2, section)
    faces = []
    for i in range(LEGS):
        for j in range(LEGS):
            if i + 1 < LEGS:
                faces.append(((i, j), (i + 1, j)))
            if j + 1 < LEGS:
                faces.append(((i, j), (i, j + 1)))
    for level in range(BAYS):
        for i in range(LEGS):
            for j in range(LEGS):
                elements.append((node(i, j, level), node(i, j, level + 1), 1))
    for level in range(BAYS):
        for a, b in faces:
            elements.append((node(*a, level), node(*b, level + 1), 2))
    for level in range(BAYS + 1):
        for a, b in faces:
            elements.append((node(*a, level), node(*b, level), 3))
    extra = []
    for level in range(BAYS + 1):  # plan diagonals, one per cell of the grid
        for i in range(LEGS - 1):
            for j in range(LEGS - 1):
                extra.append((node(i, j, level), node(i + 1, j + 1, level), 3))
    for level in range(BAYS):  # second face diagonals
        for a, b in faces:
            extra.append((node(*b, level), node(*a, level + 1), 2))
    elements += extra
    if members > len(elements):
        sys.exit("at most %d members" % len(elements))
    return nodes, elements[:members]


def model_file(members):
    nodes, elements = jacket(members)
    out = [record("IDENT", [1.0, 1.0, 0.0, 0.0])]
    for number, x, y, z in sorted(nodes.values()):
        out.append(record("GNODE", [float(number), float(number), 6.0, 0.0]))
        out.append(record("GCOORD", [float(number), x, y, z]))
    for k, (n1, n2, section) in enumerate(elements, start=1):
        out.append(record("GELMNT1", [float(k), float(k), 15.0, 0.0, float(n1), float(n2)]))
        out.append(record("GELREF1", [float(k)] + [0.0] * 7 + [float(section), 0.0, 0.0, 0.0]))
    for section, d in ((1, 1.5), (2, 0.8), (3, 0.6)):
        out.append(record("GPIPE", [float(section), d - 0.1, d, 0.05]))
    out.append("IEND                4.00            0.00            0.00            0.00\n")
    return "".join(out)


def field(v):
    return "%10.3f" % v


def job(steps, direct):
    length = steps * 0.5
    lines = [
        "KAVEL",
        "TITL GENERATED JACKET IN AN IRREGULAR SEA, %d LOAD STEPS" % steps,
        "MODE              0.        0.        1.",
        "GEOM",
        "MUDP           -100.",
        "HYDR",
        "COEF              0.      200.       0.7        0.       2.0",
        "LOAD",
        "DPTH            100.",
        "SEAS    0." + field(0.0) + field(1.0) + field(1.0) + field(0.0) + field(length)
        + field(12345.0) + field(1.0) + (field(0.5) if direct else ""),
        "SPEC              6.        8.        0.        0.        0.        0.        1.",
        "GRID             60.       10.",
        "LOAS      " + field(0.0) + field(length) + field(0.5) + field(0.0) + field(0.0)
        + field(3.0) + field(0.0),
        "END",
    ]
    return "\n".join(lines) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("folder")
    p.add_argument("--steps", type=int, default=1024)
    p.add_argument("--members", type=int, default=400)
    p.add_argument("--grid", action="store_true", help="the sea on the grid, not summed")
    a = p.parse_args()
    os.makedirs(a.folder, exist_ok=True)
    with open(os.path.join(a.folder, "T1.FEM"), "w") as f:
        f.write(model_file(a.members))
    with open(os.path.join(a.folder, "KAVEL.INP"), "w") as f:
        f.write(job(a.steps, not a.grid))


if __name__ == "__main__":
    main()
