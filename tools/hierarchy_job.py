#!/usr/bin/env python3
# hierarchy_job.py: writes a hierarchy job into a folder, for whole-program counts of the reading
# of a superelement hierarchy: a top T1.FEM (level 2, type 1) over OCCURRENCES occurrences of the
# generated jacket of tools/jacket_job.py with MEMBERS members (T2.FEM, level 1, type 2), each
# moved 100 m along x from the one before and turned 7.2 degrees more about z; the hierarchy given
# by the top's GELMNT2 records ("gelmnt2") or held in its HIERARCH and HSUPTRAN records ("held"),
# the files formatted or unformatted; KAVEL.INP the model job of jacket_job.py (one Airy sea state
# of STEPS steps).
#
# Usage: tools/hierarchy_job.py FOLDER OCCURRENCES MEMBERS gelmnt2|held formatted|unformatted STEPS
#        cd FOLDER && path/to/kavel
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jacket_job  # noqa: E402


def placement(k):
    """Rows 1-3 of the four columns of occurrence k's transformation (global to local)."""
    a = math.radians(7.2 * k)
    c, s = math.cos(a), math.sin(a)
    return [c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0, 100.0 * k, 0.0, 0.0]


def write(path, recs, form):
    if form == "unformatted":
        jacket_job.write_unformatted(path, recs)
    else:
        with open(path, "w") as f:
            f.write("\n".join(recs) + "\n")


def main():
    folder, occurrences, members = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    kind, form, steps = sys.argv[4], sys.argv[5], int(sys.argv[6])
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "jacket_job.py"),
                        tmp, str(members), "model-formatted", str(steps)], check=True)
        with open(os.path.join(tmp, "T1.FEM")) as f:
            child = f.read().splitlines()
        with open(os.path.join(tmp, "KAVEL.INP")) as f:
            cards = f.read()
    child[0] = jacket_job.line("IDENT", [1, 2, 0, 0])
    write(os.path.join(folder, "T2.FEM"), child, form)
    top = jacket_job.record("IDENT", [2, 1, 0, 0])
    if kind == "held":
        # Records of the database's own form: the length word first.
        refs = list(range(2, occurrences + 2))
        top += jacket_job.record("HIERARCH", [8 + occurrences, 1, 1, 0, 2, 1, 1, occurrences] + refs)
        for r in refs:
            top += jacket_job.record("HIERARCH", [8, r, 2, 0, 1, r, 1, 0])
        for k, r in enumerate(refs):
            p = placement(k)
            m = []
            for c in range(4):
                m += p[3 * c:3 * c + 3] + [1.0 if c == 3 else 0.0]
            top += jacket_job.record("HSUPTRAN", [18, r] + m)
    else:
        for k in range(occurrences):
            top += jacket_job.record("GELMNT2", [k + 1, 0, 2, 0] + placement(k))
    top += jacket_job.record("IEND", [4, 0, 0, 0])
    write(os.path.join(folder, "T1.FEM"), top, form)
    with open(os.path.join(folder, "KAVEL.INP"), "w") as f:
        f.write(cards)


if __name__ == "__main__":
    main()
