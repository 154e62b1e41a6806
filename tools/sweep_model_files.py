#!/usr/bin/env python3
# sweep_model_files.py: builds small whole jobs of superelement hierarchies and model records,
# runs a given kavel on each (a few beams, one Airy sea state of four steps) and prints how they
# ended, counted by class. The parts:
#
# A  Transformation words as writers round them: hierarchies of 2 to 4 levels (a top placing
#    level-1 frames of four pipes, directly and through middles), given by GELMNT2 records or
#    held by the top (HIERARCH and HSUPTRAN, the middles' GELMNT2 records beside them), with or
#    without an RSUPTRAN record in every file (the product of the occurrence's chain, formed in
#    single precision from the words as written and written as they are); translations of 1 to
#    1e6 (the frames near the origin with the middles' translations cancelling, "near", or the
#    whole structure that far away, "far"); rotations about z, about (1, 1, 1)/sqrt 3 (and one
#    whose first column is that direction) or about other axes; formatted and unformatted files;
#    every word written with 3 to 9 decimals (F3 .. F9; fewer where 16 columns cannot hold them)
#    or significant digits (E3 .. E9). Each case is compared with the same structure's exact
#    words (E16.8, which hold a single-precision word whole). Classes:
#      "0 exact loads"  exit 0, the listing's global loads (LX .. MZ of every step) within what
#                       the rounding allows of the exact words' loads: 3E-4 of each component's
#                       largest value, plus 1.0 per metre that a node of a frame moves between the
#                       exact words and those as written (placed by the chain or by RSUPTRAN), or
#                       that single precision can move it through the chain (2^-23 of the
#                       translations along it). The count of those the rounding moves by more than
#                       1 m (large translations under rotations of few digits) follows the table:
#                       their loads are hardly compared.
#      "0 other loads", "3", "other exit" (a crash, a timeout or another status);
#      "3 below the mudline as written"  exit 3 refusing a structure wholly below the mudline
#                       where the words as written put it there;
#      "reference failed"  the exact words' run did not end with exit 0 and a load table.
#    Expected: "0 exact loads" (or "3 below the mudline as written") for 3 decimals or more and
#    for 5 significant digits or more; E3 and E4 are counted, never listed as unexpected.
# A0 The exact words' run of each structure against the same structure written as one file of
#    level 1 (its nodes placed in global axes in double precision): expected "same loads" (the
#    tolerance of A without the rounding), else the reference of A is in doubt.
# B  The same words (F3, F6, E5, E9) with a fault that must be refused: a rotation column 1 %
#    longer or shorter, two columns 1 % off a right angle (cosine 0.01), in the top's first
#    child or the last frame placed (in its GELMNT2 and HSUPTRAN records alike, the RSUPTRAN
#    records formed from the words as written); a translation 1 % off in the last frame's
#    RSUPTRAN, or in its HSUPTRAN against its middle's GELMNT2; the last frame's RSUPTRAN another
#    frame's. Classes "3", "0", "other exit". A translation or another occurrence's
#    transformation in an RSUPTRAN that differs from the right one by less than twice what words
#    of three decimals (translations of five significant digits) can make through the chain
#    (near structures with large translations) counts "0 within rounding" when it loads: not
#    unexpected.
# C  Every record the program reads by position, formatted, in a two-level model (a top placing
#    one frame of eight beams, one of each section the geometry lookup reads, twice; GELMNT2
#    form, and held form for GELMNT2 and HSUPTRAN): the record a whole line short (its last line
#    taken away, where that line holds a word the program reads): expected "3"; its last line
#    cut short (the last 1 to 3 fields that hold zeros left blank, "blank k", or the line ending
#    before them, "ends k early"): expected "0 same loads" (the listing's loads equal to those
#    of the whole lines). A record whose last line ends in no zero and that a line short leaves
#    no word short of has no case.
# D  Blank lines among the lines of records read by position: the frame of part C (a beam's
#    references with all four lists by node among them) as a one-file model and as the
#    hierarchy's frame file, its references before or after its elements, formatted and
#    unformatted (a blank line an empty record), its lines of zeros written or left blank as a
#    writer of blank zeros leaves them, and a blank line inserted before each line of a record
#    (and after its last); so too the hierarchy's top: its GELMNT2 records (one turned 30
#    degrees) and, of the held form, its HSUPTRAN records, read by their own count. A run refused
#    for a blank line of the record is mended by each reading the refusal offers (the line it
#    names removed, or the record's blank lines written as zeros) and run again: expected "mend
#    loads as stated" (exit 0, the mended record's words those the reading states) or "mend
#    refused again" (refused naming a blank line of the same record), never "mend loads other
#    words" or "mend refused otherwise" (a reading the loads refuse among them). Every such
#    refusal is "readings misstated" where a line of it opens with a closing mark (":", ";", ",",
#    "."), two of its readings state the same words, or a reading states as read a word on a
#    blank line that the file it mends is refused for again (readings_faults). A run not so
#    refused: "0 same loads" (the file's loads with its zeros written) expected; "0 other
#    loads", "3 other" and "other exit" unexpected.
#
# L  Every job of every part, its references and mends included: the copy of a model file names
#    each refusal itself, so that its listing holds no line of the database's or the reader's
#    own (database_line): each such line is an unexpected case "database or reader line", named
#    by the job's part and the line.
#
# Output: per part a table of counts per class (rows a writing, a fault or a record) and its
# unexpected cases; then every unexpected case, one line each ("UNEXPECTED <case>: <class>
# (<detail>)"); a case's name gives its levels, near or far, translation scale, rotations,
# hierarchy form, RSUPTRAN or plain, file form and writing (and fault, or record and cut). The
# files of the first 10 unexpected cases are kept under the folder given by --keep (marked
# [kept]), with CASE.txt and the job compared with beside them (exact/, hierarchy/ or whole/).
# Exit status: 0 when no case was unexpected, 1 otherwise, 2 when the program is missing.
#
# Usage: tools/sweep_model_files.py PATH/TO/kavel [--quick] [--jobs N] [--keep FOLDER]
#        [--only A|B|C|D]
# The default sweep runs some 13 250 jobs; --quick some 3 350 (about 1.5 CPU-minutes): fewer
# shapes, scales, rotations and writings, of C only GCOORD, GELREF1, GELMNT2, HSUPTRAN and GBOX,
# and of D the formatted files only.
import argparse
import concurrent.futures
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

sys.dont_write_bytecode = True  # no __pycache__ left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hierarchy_job  # noqa: E402
import jacket_job  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Words and their writings

_F32 = struct.Struct("<f")


def f32(x):
    """X rounded to single precision, as the program holds a word."""
    return _F32.unpack(_F32.pack(x))[0]


def fit(text):
    return text.rjust(16) if len(text) <= 15 else None


def writer(writing):
    """The field writer of WRITING: ("F", d) d decimals, ("E", d) d significant digits, None the
    exact words (E16.8). An F field too wide for 16 columns drops decimals until it fits."""
    if writing is None:
        return jacket_job.e16
    kind, d = writing
    if kind == "E":
        return lambda v: f"{v:16.{d - 1}E}"

    def f_field(v):
        for k in range(d, -1, -1):
            t = fit(f"{v:.{k}f}")
            if t is not None:
                return t
        return f"{v:16.8E}"

    return f_field


def as_read(v, writing):
    """The word the program reads of V written as WRITING."""
    return f32(float(writer(writing)(v)))


def writing_name(writing):
    return "exact" if writing is None else f"{writing[0]}{writing[1]}"


def accepted(writing):
    """Writings whose words must load: 3 decimals or more, 5 significant digits or more."""
    return writing is None or writing[0] == "F" or writing[1] >= 5


# ---------------------------------------------------------------------------------------------
# Transformations: 4 x 4 lists of rows; a record's twelve words are the rotation by columns,
# then the translation (x_child = R x_parent + t).

def identity():
    return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]


def from_words(w):
    m = identity()
    for c in range(4):
        for r in range(3):
            m[r][c] = w[3 * c + r]
    return m


def to_words(m):
    return [m[r][c] for c in range(4) for r in range(3)]


def matrix_words(m):
    """The 16 words of an HSUPTRAN or RSUPTRAN matrix, by columns."""
    return [m[r][c] for c in range(4) for r in range(4)]


def mul(a, b, single=False):
    out = [[0.0] * 4 for _ in range(4)]
    for i in range(4):
        for j in range(4):
            s = 0.0
            for k in range(4):
                s = f32(s + f32(a[i][k] * b[k][j])) if single else s + a[i][k] * b[k][j]
            out[i][j] = s
    return out


def inverse(m):
    """The inverse of an affine 4 x 4 (any 3 x 3 part with an inverse)."""
    a = [row[:3] for row in m[:3]]
    det = (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
           - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
           + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    inv = [[0.0] * 3 for _ in range(3)]
    for i in range(3):
        for j in range(3):
            r = [x for x in range(3) if x != j]
            c = [x for x in range(3) if x != i]
            minor = a[r[0]][c[0]] * a[r[1]][c[1]] - a[r[0]][c[1]] * a[r[1]][c[0]]
            inv[i][j] = (-1) ** (i + j) * minor / det
    out = identity()
    for i in range(3):
        for j in range(3):
            out[i][j] = inv[i][j]
        out[i][3] = -sum(inv[i][k] * m[k][3] for k in range(3))
    return out


def apply(m, x):
    return [sum(m[i][k] * x[k] for k in range(3)) + m[i][3] for i in range(3)]


def rotation(axis, deg):
    """The rotation by DEG degrees about AXIS (rows), Rodrigues' formula."""
    n = math.sqrt(sum(a * a for a in axis))
    x, y, z = (a / n for a in axis)
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    C = 1 - c
    return [[c + x * x * C, x * y * C - z * s, x * z * C + y * s],
            [y * x * C + z * s, c + y * y * C, y * z * C - x * s],
            [z * x * C - y * s, z * y * C + x * s, c + z * z * C]]


def from_columns(*cols):
    return [[cols[c][r] for c in range(3)] for r in range(3)]


S3, S2, S6 = math.sqrt(3), math.sqrt(2), math.sqrt(6)
# The rotation whose first column is (1, 1, 1)/sqrt 3 (0.577 0.577 0.577 / 0.707 -0.707 0 /
# 0.408 0.408 -0.816 to three decimals).
DIAGONAL_FIRST = from_columns((1 / S3, 1 / S3, 1 / S3), (1 / S2, -1 / S2, 0),
                              (1 / S6, 1 / S6, -2 / S6))
ROTATIONS = {
    "z": [rotation((0, 0, 1), a) for a in (0, 30, 72.5, -45, 150)],
    "diag": [rotation((1, 1, 1), 120), rotation((1, 1, 1), 45), rotation((1, 1, 1), -60),
             DIAGONAL_FIRST],
    "mixed": [rotation((1, 0, 0), 10), rotation((0, 1, 0), -25), rotation((1, 2, 3), 37),
              rotation((0, 0, 1), 30), DIAGONAL_FIRST],
}


def placed(rot, t):
    m = identity()
    for i in range(3):
        for j in range(3):
            m[i][j] = rot[i][j]
        m[i][3] = t[i]
    return m


# ---------------------------------------------------------------------------------------------
# Models

# The hierarchies by levels: (type, children); the types of the frames (level 1) are leaves.
TREES = {
    2: (1, [(2, []), (3, [])]),
    3: (1, [(2, [(3, []), (4, [])]), (5, [])]),
    4: (1, [(2, [(3, [(4, []), (5, [])]), (6, [])]), (7, [])]),
}

# The frame of part A: four pipes in a box of 6 x 4 x 10 m about its origin.
FRAME_NODES = [(0.0, 0.0, 0.0), (0.0, 0.0, -10.0), (6.0, 0.0, -10.0), (0.0, 4.0, -5.0)]
FRAME_BEAMS = [(1, 2, 1), (2, 3, 2), (1, 3, 2), (3, 4, 2)]


class Occurrence:
    def __init__(self, ref, type_, level, parent):
        self.ref, self.type, self.level, self.parent = ref, type_, level, parent
        self.children = []
        self.words = None  # rows 1-3 of its transformation (exact, double), twelve words


def occurrences(levels):
    """The occurrences of the hierarchy of LEVELS, numbered breadth first (the top 1)."""
    def level(node):
        return 1 if not node[1] else 1 + max(level(c) for c in node[1])

    top = TREES[levels]
    occ = [Occurrence(1, top[0], level(top), 1)]
    queue = [(occ[0], top)]
    while queue:
        o, node = queue.pop(0)
        for child in node[1]:
            c = Occurrence(len(occ) + 1, child[0], level(child), o.ref)
            occ.append(c)
            o.children.append(c.ref)
            queue.append((c, child))
    return occ


def chain(occ, ref):
    """The refs from REF up to the top's child (REF first)."""
    out = []
    while ref != 1:
        out.append(ref)
        ref = occ[ref - 1].parent
    return out


def structure(levels, far, scale, family, seed):
    """The occurrences of a hierarchy with their exact transformations: each frame's global
    place chosen (a rotation of FAMILY, its origin 25 to 35 m deep, within 25 m of the origin or
    of (0.8, 0.6) SCALE when FAR), each middle's transformation a rotation of FAMILY and a
    translation of about SCALE; a frame's transformation is what puts it at its place under its
    parent."""
    rng = random.Random(seed)
    rots = ROTATIONS[family]
    occ = occurrences(levels)
    glob = {1: identity()}
    off = (0.8 * scale, 0.6 * scale) if far else (0.0, 0.0)
    for o in occ[1:]:
        rot = rots[rng.randrange(len(rots))]
        parent = glob[o.parent]
        if o.level > 1:
            t = [rng.choice((-1, 1)) * scale * rng.uniform(0.5, 1.0) for _ in range(3)]
            h = placed(rot, t)
        else:
            origin = [off[0] + rng.uniform(-25, 25), off[1] + rng.uniform(-25, 25),
                      rng.uniform(-35, -25)]
            g = placed(rot, [-sum(rot[i][k] * origin[k] for k in range(3)) for i in range(3)])
            h = mul(g, inverse(parent))
        o.words = [f32(w) for w in to_words(h)]
        glob[o.ref] = mul(from_words(o.words), parent)
    return occ


def ident(level, type_):
    return ("IDENT", [level, type_, 0, 0])


def frame_records(type_):
    recs = [ident(1, type_)]
    for n in range(1, len(FRAME_NODES) + 1):
        recs.append(("GNODE", [n, n, 6, 0]))
    for n, (x, y, z) in enumerate(FRAME_NODES, start=1):
        recs.append(("GCOORD", [n, x, y, z]))
    for e, (a, b, _) in enumerate(FRAME_BEAMS, start=1):
        recs.append(("GELMNT1", [100 + e, e, 15, 0, a, b]))
    for e, (a, b, geo) in enumerate(FRAME_BEAMS, start=1):
        vertical = FRAME_NODES[a - 1][:2] == FRAME_NODES[b - 1][:2]
        recs.append(("GELREF1", [e, 0, 0, 0, 0, 0, 0, 0, geo, 0, 0, 1 if vertical else 2]))
    recs += [("GPIPE", [1, 0.9, 1.0, 0.05]), ("GPIPE", [2, 0.5, 0.6, 0.05]),
             ("GUNIVEC", [1, 1, 0, 0]), ("GUNIVEC", [2, 0, 0, 1])]
    return recs


def hierarchy_files(occ, held, gel, hsu, rsup):
    """The model files of OCC: {file: records}, each frame a FRAME. GEL[ref] and HSU[ref] the
    twelve words of occurrence ref's GELMNT2 and HSUPTRAN records (the top holding the
    hierarchy when HELD); RSUP[ref] the 16 words of each file's RSUPTRAN record (None: none)."""
    files = {}
    for o in occ:
        name = f"T{o.type}.FEM"
        if o.level == 1:
            recs = frame_records(o.type)
        else:
            recs = [ident(o.level, o.type)]
            if o.ref == 1 and held:
                for h in occ:
                    recs.append(("HIERARCH", [8 + len(h.children), h.ref, h.type, 0, h.level, h.ref,
                                              h.parent, len(h.children)] + h.children))
                for h in occ[1:]:
                    recs.append(("HSUPTRAN", [18, h.ref] + matrix_words(from_words(hsu[h.ref]))))
            else:
                for k, c in enumerate(o.children, start=1):
                    recs.append(("GELMNT2", [k, 0, occ[c - 1].type, 0] + gel[c]))
        if rsup is not None:
            recs.append(("RSUPTRAN", [18, 1] + rsup[o.ref]))
        files[name] = recs
    return files


def product(occ, words, single):
    """Each occurrence's product of its chain (global to its axes) from WORDS[ref]."""
    p = {1: identity()}
    for o in occ[1:]:
        p[o.ref] = mul(from_words(words[o.ref]), p[o.parent], single)
    return p


def write_files(folder, files, writing, form):
    field = writer(writing)
    for name, recs in files.items():
        lines = []
        for rec_name, values in recs:
            lines += jacket_job.record(rec_name, values, field)
        lines += jacket_job.record("IEND", [4, 0, 0, 0])
        hierarchy_job.write(os.path.join(folder, name), lines, form)


# One Airy sea state (H 6 m, T 10 s) of four steps of 90 degrees in 100 m of water.
CARDS = ["KAVEL", "TITL MODEL FILE SWEEP", "MODE              0.        0.        1.", "GEOM",
         "MUDP           -100.", "HYDR",
         "COEF              0.      200.       0.7        0.       2.0", "LOAD",
         "DPTH            100.",
         "SEA          1.  1.1      6.00     10.00      0.00      0.00     90.00     -4.00", "END"]


def write_cards(folder):
    with open(os.path.join(folder, "KAVEL.INP"), "w") as f:
        f.write("\n".join(CARDS) + "\n")


# ---------------------------------------------------------------------------------------------
# Runs

class Runner:
    def __init__(self, binary, root, keep):
        self.binary, self.root, self.keep = binary, root, keep
        self.no_ini = os.path.join(root, "no-ini")
        os.makedirs(self.no_ini, exist_ok=True)
        self.lock = threading.Lock()
        self.kept = 0
        self.count = 0
        self.database_lines = []  # part L's cases, one a job whose listing holds such a line

    def folder(self):
        return tempfile.mkdtemp(dir=self.root)

    def run(self, folder):
        """Runs the job in FOLDER: (exit status, the listing's load rows or None)."""
        env = dict(os.environ, KAVEL_INI_DIR=self.no_ini)
        try:
            r = subprocess.run([self.binary], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=120)
            status = r.returncode
        except subprocess.TimeoutExpired:
            status = "timeout"
        with self.lock:
            self.count += 1
        self.note_database_line(folder)
        return status, load_rows(os.path.join(folder, "KAVEL.LIS"))

    def note_database_line(self, folder):
        """Notes the first line of the database's or the reader's own in the listing of the job
        just run in FOLDER, when it holds one, as an unexpected case of part L (its files kept
        as done keeps a case's)."""
        line = database_line(os.path.join(folder, "KAVEL.LIS"))
        if line is None:
            return
        result = dict(part="L", row="database or reader line", cls="database or reader line",
                      expected=False, name=f"L-{os.path.basename(folder)}", detail=line.strip())
        with self.lock:
            self.database_lines.append(result)
        self.keep_unexpected(result, folder)

    def done(self, result, folder, reference=None):
        """Removes the case's FOLDER, an unexpected RESULT's kept first (keep_unexpected). Returns
        RESULT, marked kept or not."""
        self.keep_unexpected(result, folder, reference)
        shutil.rmtree(folder, ignore_errors=True)
        return result

    def keep_unexpected(self, result, folder, reference=None):
        """Keeps the FOLDER of an unexpected RESULT, among the first 10, under the --keep folder by
        its name, with CASE.txt saying how it ended and REFERENCE(path) writing the job it is
        compared with beside it; marks RESULT kept or not."""
        with self.lock:
            keep = not result["expected"] and self.keep is not None and self.kept < 10
            self.kept += 1 if keep else 0
        result["kept"] = keep
        if keep:
            dest = os.path.join(self.keep, result["name"])
            shutil.rmtree(dest, ignore_errors=True)
            shutil.copytree(folder, dest)
            with open(os.path.join(dest, "CASE.txt"), "w") as f:
                f.write(f"{result['name']}: {result['cls']} ({result['detail']})\n")
            if reference is not None:
                reference(dest)


def listing_holds(folder, text):
    try:
        with open(os.path.join(folder, "KAVEL.LIS"), errors="replace") as f:
            return text in f.read()
    except OSError:
        return False


# Lines the database and the sequential reader write of their own: a routine's error return or
# warning (" *** ERROR RETURN FROM PRES73, ERROR FLAG =", " *** ERROR PTAB73, FLAG=", "WARNING
# PTAB73"), a trace or a refusal naming a data group ("IDGR:"), and the reader's lines that name
# none. A model file's copy names its refusals itself: none of these is in its listing.
DATABASE_LINE = re.compile(
    r"\*\*\* ERROR (RETURN FROM |FROM )?[A-Z]{4}73\b|WARNING [A-Z]{4}73\b|^ {5}[A-Z]{4}73, |IDGR:"
    r"|Record ends before its length|No record header where one is due"
    r"|Record runs over the next header|Blank line within a record"
    r"|Record length is no whole number|Text line count is no whole number"
    r"|Error reading (un)?formatted results file|End of result file data"
    r"|Record is (too long to fit|empty or destroyed|already established|longer than its)"
    r"|Reference is zero or negative|Maximum reference value exceeded|Pointer table")


def database_line(path):
    """The first line of the listing PATH that the database or the reader wrote, or None."""
    try:
        with open(path, errors="replace") as f:
            for line in f:
                if DATABASE_LINE.search(line):
                    return line.rstrip("\n")
    except OSError:
        pass
    return None


def load_rows(path):
    """The global loads of every step (LX, LY, LZ, MX, MY, MZ) of the listing's load summary;
    None when the listing holds none."""
    try:
        with open(path, errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    rows = []
    inside = False
    for line in lines:
        if line.startswith("       STEP    PHASE      LX"):
            inside = True
            continue
        if inside:
            parts = line.split()
            if len(parts) == 8 and parts[0].isdigit():
                try:
                    rows.append(tuple(float(p) for p in parts[2:]))
                except ValueError:
                    return None
            elif "MAXIMUM BASE SHEAR" in line:
                inside = False
    return rows or None


def distance(a, b):
    """The largest difference of two runs' loads, each component relative to its largest value
    in either run (at least 1 % of the largest force or moment)."""
    if a is None or b is None or len(a) != len(b):
        return math.inf
    worst = 0.0
    for group in ((0, 1, 2), (3, 4, 5)):
        big = max(abs(r[c]) for rows in (a, b) for r in rows for c in group)
        for c in group:
            scale = max(max(abs(r[c]) for rows in (a, b) for r in rows), 1e-2 * big, 1e-30)
            for ra, rb in zip(a, b):
                worst = max(worst, abs(ra[c] - rb[c]) / scale)
    return worst


# ---------------------------------------------------------------------------------------------
# Part A and B: the hierarchies

LOOSE_ROT = 5e-4  # a rotation word written to three decimals
MUDLINE = -100.0  # the jobs' MUDP: a structure wholly below it is refused
# What a metre that a node moves can change a load component, relative to the component's
# largest value: a frame turned and moved by small rigid steps of the words changed them by up
# to 0.4 per metre (a component small beside the others); this allows 2.5 times that.
PER_METRE = 1.0


def loose_t(t):
    """What a translation word T can lose written to three decimals or five digits."""
    return max(5e-4, 5e-5 * abs(t))


class Hierarchy:
    """One structure: its occurrences, the words written for a writing and the files."""

    def __init__(self, levels, far, scale, family, held, rsuptran, form):
        self.levels, self.far, self.scale, self.family = levels, far, scale, family
        self.held, self.rsuptran, self.form = held, rsuptran, form
        seed = zlib.crc32(f"{levels} {far} {scale:g} {family}".encode())
        self.occ = structure(levels, far, scale, family, seed)
        self.leaves = [o for o in self.occ if o.level == 1]

    def name(self):
        return (f"{self.levels}L-{'far' if self.far else 'near'}-t{self.scale:.0e}-{self.family}-"
                f"{'held' if self.held else 'gelmnt2'}-{'rsuptran' if self.rsuptran else 'plain'}-"
                f"{self.form}")

    def files(self, writing, fault=None):
        """The model files for WRITING, with FAULT (kind, target ref) in the words."""
        exact = {o.ref: o.words for o in self.occ[1:]}
        read = {r: [as_read(v, writing) for v in w] for r, w in exact.items()}
        gel = dict(read)
        hsu = dict(read)
        kind, target = fault[:2] if fault else (None, None)
        if kind in ("column longer", "column shorter", "columns skew"):
            w = list(read[target])
            if kind == "columns skew":
                s = 0.01
                c = math.sqrt(1 - s * s)
                for r in range(3):
                    w[3 + r] = c * w[3 + r] + s * w[r]
            else:
                f = 1.01 if kind == "column longer" else 0.99
                for r in range(3):
                    w[r] *= f
            w = [as_read(v, writing) for v in w]
            gel[target] = hsu[target] = w
        elif kind == "HSUPTRAN translation":
            w = list(read[target])
            for r in range(9, 12):
                w[r] = as_read(1.01 * w[r], writing)
            hsu[target] = w
        # The chain the program forms: the held form's HSUPTRAN, the GELMNT2 records' otherwise.
        used = hsu if self.held else gel
        prod = product(self.occ, used, single=True)
        rsup = {r: matrix_words(m) for r, m in prod.items()}
        if kind == "RSUPTRAN translation":
            rsup[target] = [1.01 * v if 12 <= k < 15 else v for k, v in enumerate(rsup[target])]
        elif kind == "RSUPTRAN of another":
            rsup[target] = list(rsup[fault[2]])
        files = hierarchy_files(self.occ, self.held, gel, hsu, rsup if self.rsuptran else None)
        return files, used, rsup

    def exact_places(self):
        """Each frame's product of its chain from the exact words (double precision)."""
        return product(self.occ, {o.ref: o.words for o in self.occ[1:]}, single=False)

    def noise(self, o, x):
        """What single precision can move node X of frame O through its chain: 2^-23 of the
        translations along it and of the node's distance from the origin (the exact words
        against the same structure in one file differed by a twentieth of that's loads)."""
        reach = sum(math.sqrt(sum(v * v for v in self.occ[k - 1].words[9:12]))
                    for k in chain(self.occ, o.ref))
        return 2.0 ** -23 * (reach + math.dist(x, (0, 0, 0)) + 12)

    def moves(self, writing):
        """How far a node of a frame moves between the exact words and those written as WRITING
        (placed by the chain, or by each frame's RSUPTRAN where given), with what single
        precision can move it (noise); and whether one of these placements puts every node
        below the mudline (a run the program refuses)."""
        exact = self.exact_places()
        _, used, rsup = self.files(writing)
        sources = [product(self.occ, used, single=False)]
        if self.rsuptran:
            sources.append({})
            for o in self.leaves:
                r = [as_read(v, writing) for v in rsup[o.ref]]
                sources[1][o.ref] = [[r[4 * c + i] for c in range(4)] for i in range(4)]
        worst, noise, buried = 0.0, 0.0, False
        for places in sources:
            top = -math.inf
            for o in self.leaves:
                e, q = inverse(exact[o.ref]), inverse(places[o.ref])
                for x in FRAME_NODES:
                    a, b = apply(e, x), apply(q, x)
                    worst = max(worst, math.dist(a, b))
                    noise = max(noise, self.noise(o, a))
                    top = max(top, b[2])
            buried = buried or top < MUDLINE
        return worst, noise, buried

    def flat_files(self):
        """The same structure as one file of level 1 (type 1): every frame's nodes placed in
        global axes from the exact words (double precision), its unit vectors turned alike."""
        exact = self.exact_places()
        kinds = {k: [] for k in ("GNODE", "GCOORD", "GELMNT1", "GELREF1", "GUNIVEC")}
        frame = {name: [v for n, v in frame_records(2) if n == name] for name in kinds}
        nn, ne = len(FRAME_NODES), len(FRAME_BEAMS)
        for i, o in enumerate(self.leaves):
            back = inverse(exact[o.ref])
            turn = [row[:3] + [0.0] for row in back]
            for n, x in enumerate(FRAME_NODES, start=1):
                kinds["GNODE"].append([i * nn + n, i * nn + n, 6, 0])
                kinds["GCOORD"].append([i * nn + n] + apply(back, x))
            for v in frame["GELMNT1"]:
                kinds["GELMNT1"].append([100 * (i + 1) + v[0] % 100, i * ne + v[1], 15, 0,
                                         i * nn + v[4], i * nn + v[5]])
            for v in frame["GELREF1"]:
                kinds["GELREF1"].append([i * ne + v[0]] + v[1:11] + [2 * i + v[11]])
            for v in frame["GUNIVEC"]:
                kinds["GUNIVEC"].append([2 * i + v[0]] + apply(turn, v[1:4]))
        recs = [ident(1, 1)]
        for name in ("GNODE", "GCOORD", "GELMNT1", "GELREF1"):
            recs += [(name, v) for v in kinds[name]]
        recs += [r for r in frame_records(2) if r[0] == "GPIPE"]
        recs += [("GUNIVEC", v) for v in kinds["GUNIVEC"]]
        return {"T1.FEM": recs}

    def flat_noise(self):
        exact = self.exact_places()
        return max(self.noise(o, apply(inverse(exact[o.ref]), x)) for o in self.leaves
                   for x in FRAME_NODES)

    def fault_beyond_rounding(self, fault):
        """Whether FAULT exceeds twice what words of three decimals (translations of five
        digits) can make: the rotation and translation of the faulty record against the one
        it should be."""
        kind, target = fault[0], fault[1]
        if kind not in ("RSUPTRAN translation", "RSUPTRAN of another", "HSUPTRAN translation"):
            return True
        if kind == "HSUPTRAN translation":
            t = self.occ[target - 1].words[9:12]
            return any(0.01 * abs(v) > 2 * loose_t(v) for v in t)
        prod = product(self.occ, {o.ref: o.words for o in self.occ[1:]}, single=False)
        right = matrix_words(prod[target])
        if kind == "RSUPTRAN translation":
            wrong = [1.01 * v if 12 <= k < 15 else v for k, v in enumerate(right)]
        else:
            wrong = matrix_words(prod[fault[2]])
        steps = chain(self.occ, target)
        reach = sum(math.sqrt(sum(x * x for x in self.occ[k - 1].words[9:12])) for k in steps)
        rot_bound = len(steps) * 3 * LOOSE_ROT
        t_bound = 3 * LOOSE_ROT * reach + sum(loose_t(x) for k in steps
                                              for x in self.occ[k - 1].words[9:12])
        for k in range(16):
            bound = t_bound if 12 <= k < 15 else rot_bound
            if abs(wrong[k] - right[k]) > 2 * bound:
                return True
        return False

    def faults(self):
        """The faults of part B for this structure: (kind, target ref[, the other frame])."""
        first, deepest = 2, self.occ[-1].ref  # the top's first child; the last frame placed
        out = []
        for target in (first, deepest):
            for kind in ("column longer", "column shorter", "columns skew"):
                out.append((kind, target))
        if self.rsuptran:
            out.append(("RSUPTRAN translation", deepest))
            other = next(o.ref for o in self.leaves if o.ref != deepest)
            out.append(("RSUPTRAN of another", deepest, other))
        parent = self.occ[self.occ[deepest - 1].parent - 1]
        if self.held and parent.ref != 1:
            out.append(("HSUPTRAN translation", deepest))
        return out


def fault_name(fault):
    where = "the top's first child" if fault[1] == 2 else f"occurrence {fault[1]}"
    if fault[0] == "RSUPTRAN of another":
        return f"{fault[0]} (occurrence {fault[2]}'s) in occurrence {fault[1]}"
    return f"{fault[0]} in {where}"


def hierarchies(quick, families=("z", "diag", "mixed")):
    if quick:
        shapes = [(2, True), (3, False), (4, False), (4, True)]
        scales, families = [1.0, 1e3, 1e6], [f for f in families if f != "z"]
    else:
        shapes = [(2, True), (3, False), (3, True), (4, False), (4, True)]
        scales = [1.0, 1e2, 1e4, 1e6]
    for levels, far in shapes:
        for scale in scales:
            for family in families:
                for held in (False, True):
                    for rsuptran in (False, True):
                        for form in ("formatted", "unformatted"):
                            yield Hierarchy(levels, far, scale, family, held, rsuptran, form)


def writings(quick):
    if quick:
        return [("F", 3), ("F", 4), ("F", 5), ("E", 5), ("E", 6), ("E", 9)]
    return [(k, d) for k in ("F", "E") for d in range(3, 10)]


def exact_job(h, dest, sub):
    """The job of H's exact words in DEST/SUB, to be compared with a kept case."""
    folder = os.path.join(dest, sub)
    os.makedirs(folder)
    write_files(folder, h.files(None)[0], None, h.form)
    write_cards(folder)


def run_hierarchy(runner, h, writing, fault=None):
    folder = runner.folder()
    files, _, _ = h.files(writing, fault)
    write_files(folder, files, writing, h.form)
    write_cards(folder)
    status, rows = runner.run(folder)
    return folder, status, rows


def part_a(runner, pool, quick, results):
    shapes = list(hierarchies(quick))
    refs = {}

    def reference(h):
        """The exact words' run, checked against the same structure in one file of level 1."""
        folder, status, rows = run_hierarchy(runner, h, None)
        shutil.rmtree(folder, ignore_errors=True)
        flat = runner.folder()
        write_files(flat, h.flat_files(), None, h.form)
        write_cards(flat)
        flat_status, flat_rows = runner.run(flat)
        d = distance(rows, flat_rows)
        tol = 3e-4 + PER_METRE * h.flat_noise()
        if status != 0 or rows is None:
            cls = "hierarchy failed"
        elif flat_status != 0 or flat_rows is None:
            cls = "one file failed"
        else:
            cls = "same loads" if d <= tol else "other loads"
        result = dict(part="A0", row=f"{h.levels} levels", cls=cls, expected=cls == "same loads",
                      name=f"A0-{h.name()}",
                      detail=f"exits {status} and {flat_status}, loads differ by {d:.2E}, "
                             f"allowed {tol:.2E}")
        results.append(runner.done(result, flat, lambda dest: exact_job(h, dest, "hierarchy")))
        return status, rows

    for h, r in zip(shapes, pool.map(reference, shapes)):
        refs[h.name()] = r

    def case(args):
        h, writing = args
        ref_status, ref_rows = refs[h.name()]
        name = f"A-{h.name()}-{writing_name(writing)}"
        folder, status, rows = run_hierarchy(runner, h, writing)
        moved, noise, buried = h.moves(writing)
        tol = 3e-4 + PER_METRE * (moved + noise)
        d = distance(rows, ref_rows)
        if ref_status != 0 or ref_rows is None:
            cls = "reference failed"
        elif status == 0 and d <= tol:
            cls = "0 exact loads"
        elif status == 0:
            cls = "0 other loads"
        elif status == 3:
            below = buried and listing_holds(folder, "LEAVES NO PART OF THE STRUCTURE ABOVE IT")
            cls = "3 below the mudline as written" if below else "3"
        else:
            cls = "other exit"
        expected = cls in ("0 exact loads", "3 below the mudline as written") or (
            not accepted(writing) and cls in ("0 other loads", "3"))
        detail = f"exit {status}, loads differ by {d:.2E} of the exact words', allowed {tol:.2E}"
        if moved > 1.0:
            detail += f"; the rounding moves a node {moved:.3G} m"
        result = dict(part="A", row=writing_name(writing), cls=cls, expected=expected, name=name,
                      detail=detail, big_move=moved > 1.0 and cls == "0 exact loads")
        return runner.done(result, folder, lambda dest: exact_job(h, dest, "exact"))

    cases = [(h, w) for h in shapes for w in writings(quick)]
    results += pool.map(case, cases)


def part_b(runner, pool, quick, results):
    shapes = list(hierarchies(quick, families=("mixed",)))
    ws = [("F", 3), ("E", 5)] if quick else [("F", 3), ("F", 6), ("E", 5), ("E", 9)]
    cases = [(h, w, f) for h in shapes for w in ws for f in h.faults()]

    def case(args):
        h, writing, fault = args
        name = f"B-{h.name()}-{writing_name(writing)}-{fault_name(fault).replace(' ', '_')}"
        folder, status, _ = run_hierarchy(runner, h, writing, fault)
        beyond = h.fault_beyond_rounding(fault)
        if status == 3:
            cls = "3"
        elif status == 0:
            cls = "0" if beyond else "0 within rounding"
        else:
            cls = "other exit"
        result = dict(part="B", row=fault[0], cls=cls, expected=cls in ("3", "0 within rounding"),
                      name=name, detail=f"exit {status}")
        return runner.done(result, folder)

    results += pool.map(case, cases)


# ---------------------------------------------------------------------------------------------
# Part C: records read by position

# The words the program reads of each record by position (words counted from 1, word 1 the
# length; a beam's GELMNT1, a GELREF1 without lists); the records that write their length.
READS = {"IDENT": 3, "GNODE": 3, "GCOORD": 5, "GELMNT1": 7, "GELREF1": 13, "GELMNT2": 17,
         "HSUPTRAN": 18, "GUNIVEC": 5, "GECCEN": 5, "SCONCEPT": 5, "GPIPE": 5, "GBEAMG": 4,
         "GIORH": 8, "GUSYI": 10, "GCHAN": 6, "GBOX": 7, "GBARM": 5, "GLSEC": 6}
LENGTH_FIRST = {"HIERARCH", "HSUPTRAN", "SCONCEPT", "RSUPTRAN"}


def first_word(name):
    """The word of record NAME that its header's first field holds: 1 where the record writes
    its length there, else 2."""
    return 1 if name in LENGTH_FIRST else 2

# The frame of part C: six nodes, eight beams, one of each section the geometry lookup reads;
# unit vectors and an eccentricity (one beam by its number, one by node).
C_NODES = [(0, 0, 0), (0, 0, -10), (6, 0, -10), (6, 0, 0), (0, 5, 0), (6, 5, -10)]
C_SECTIONS = [("GPIPE", [1, 0.9, 1.0, 0]), ("GBOX", [2, 1.0, 0.02, 0.03, 0.03, 0.8, 0, 0]),
              ("GIORH", [3, 1.0, 0.02, 0.6, 0.03, 0.6, 0.03, 0]),
              ("GUSYI", [4, 1.0, 0.02, 0.6, 0.1, 0.03, 0.5, 0.1, 0.03, 0, 0, 0]),
              ("GCHAN", [5, 1.0, 0.02, 0.5, 0.03, 0, 0, 0]),
              ("GLSEC", [6, 1.0, 0.02, 0.5, 0.03, 0, 0, 0]), ("GBARM", [7, 1.0, 0.8, 0]),
              ("GBEAMG", [8, 0, 0.05, 0])]
# (node, node, section, fixation, eccentricity, unit vector, eccentricities by node)
C_BEAMS = [(1, 2, 1, 0, 0, 1, None), (2, 3, 2, 0, 0, 2, None), (3, 4, 3, 0, 0, 1, None),
           (4, 1, 4, 0, 0, 0, None), (1, 5, 5, 0, 1, 2, None), (5, 6, 6, 0, 0, 0, None),
           (2, 6, 7, 0, -1, 2, (1, 1)), (3, 6, 8, 0, 0, 0, None)]


def c_frame(type_):
    recs = [ident(1, type_)]
    for n in range(1, len(C_NODES) + 1):
        recs.append(("GNODE", [n, n, 6, 0]))
    for n, xyz in enumerate(C_NODES, start=1):
        recs.append(("GCOORD", [n] + list(xyz)))
    for e, b in enumerate(C_BEAMS, start=1):
        recs.append(("GELMNT1", [100 + e, e, 15, 0, b[0], b[1]]))
    for e, b in enumerate(C_BEAMS, start=1):
        values = [e, 0, 0, 0, 0, 0, 0, 0, b[2], b[3], b[4], b[5]]
        if b[6] is not None:
            values += list(b[6])
        recs.append(("GELREF1", values))
    recs += C_SECTIONS
    recs += [("GUNIVEC", [1, 1, 0, 0]), ("GUNIVEC", [2, 0, 0, 1]), ("GECCEN", [1, 0.3, 0, 0]),
             ("SCONCEPT", [6, 1, 2, 3, 4, 5])]
    return recs


def c_models():
    """The two models of part C: {file: records}, GELMNT2 form and held form (the top's
    HIERARCH, HSUPTRAN and GELMNT2 records), a top of type 1 placing the frame (type 2) twice:
    where it stands and moved 30 m along x, turned 30 degrees about z."""
    c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
    w1 = [1, 0, 0, 0, 1, 0, 0, 0, 1, -20, 0, -30]
    w2 = [c, -s, 0, s, c, 0, 0, 0, 1, 30, 0, 0]
    connections = [("GELMNT2", [1, 0, 2, 0] + w1), ("GELMNT2", [2, 0, 2, 0] + w2)]
    plain = {"T1.FEM": [ident(2, 1)] + connections, "T2.FEM": c_frame(2)}
    held_top = [ident(2, 1), ("HIERARCH", [10, 1, 1, 0, 2, 1, 1, 2, 2, 3]),
                ("HIERARCH", [8, 2, 2, 0, 1, 2, 1, 0]), ("HIERARCH", [8, 3, 2, 0, 1, 3, 1, 0])]
    held_top += [("HSUPTRAN", [18, 2] + matrix_words(from_words(w1))),
                 ("HSUPTRAN", [18, 3] + matrix_words(from_words(w2)))] + connections
    held = {"T1.FEM": held_top, "T2.FEM": c_frame(2)}
    return {"gelmnt2": plain, "held": held}


def c_lines(files):
    return {name: [line for rec_name, values in recs
                   for line in jacket_job.record(rec_name, values)]
            + jacket_job.record("IEND", [4, 0, 0, 0]) for name, recs in files.items()}


def c_targets():
    """The records cut: (model, file, record, which of its records of that name (from 0; -1
    the last), label)."""
    out = [("gelmnt2", "T2.FEM", "IDENT", 0, "IDENT (frame)"),
           ("gelmnt2", "T1.FEM", "IDENT", 0, "IDENT (top)"),
           ("gelmnt2", "T2.FEM", "GNODE", -1, "GNODE"),
           ("gelmnt2", "T2.FEM", "GCOORD", 3, "GCOORD"),  # node 4 at (6, 0, 0)
           ("gelmnt2", "T2.FEM", "GELMNT1", -1, "GELMNT1"),
           ("gelmnt2", "T2.FEM", "GELREF1", 3, "GELREF1"),  # its section alone on its last line
           ("gelmnt2", "T2.FEM", "GELREF1", 6, "GELREF1 (eccentricities by node)"),
           ("gelmnt2", "T2.FEM", "GUNIVEC", 0, "GUNIVEC"),
           ("gelmnt2", "T2.FEM", "GECCEN", 0, "GECCEN"),
           ("gelmnt2", "T2.FEM", "SCONCEPT", 0, "SCONCEPT"),
           ("gelmnt2", "T1.FEM", "GELMNT2", -1, "GELMNT2"),
           ("held", "T1.FEM", "GELMNT2", -1, "GELMNT2 (held form)"),
           ("held", "T1.FEM", "HSUPTRAN", -1, "HSUPTRAN")]
    for name, _ in C_SECTIONS:
        out.append(("gelmnt2", "T2.FEM", name, 0, name))
    return out


def record_extent(lines, name, which):
    heads = [k for k, line in enumerate(lines) if line[:8].rstrip() == name]
    start = heads[which]
    end = start + 1
    while end < len(lines) and lines[end][:8].strip() == "":
        end += 1
    return start, end


def c_variants(lines, name, which):
    """The variants of the record: ("line short", lines) when its last line holds a word read;
    ("blank k" / "ends k early", lines) for each k of the last line's trailing fields holding
    zeros."""
    start, end = record_extent(lines, name, which)
    first = first_word(name)
    last = end - 1
    out = []
    reads = READS[name]
    if name == "GELREF1":
        # A beam's two nodes' values after word 13 for each of words 10-13 that is negative.
        words = [float(lines[k][8 + 16 * f:24 + 16 * f]) for k in range(start, end)
                 for f in range(4)]
        reads += 2 * sum(1 for v in words[8:12] if v < 0)
    if end - start >= 2 and first + 4 * (last - start) <= reads:
        out.append(("line short", lines[:last] + lines[end:]))
    fields = [lines[last][8 + 16 * k:24 + 16 * k] for k in range(4)]
    zeros = 0
    for f in reversed(fields):
        if float(f) != 0.0:
            break
        zeros += 1
    for k in range(1, min(zeros, 3) + 1):
        blank = lines[last][:8] + "".join(fields[:4 - k]) + " " * (16 * k)
        ended = lines[last][:8 + 16 * (4 - k)]
        out.append((f"blank {k}", lines[:last] + [blank] + lines[end:]))
        out.append((f"ends {k} early", lines[:last] + [ended] + lines[end:]))
    return out


def part_c(runner, pool, quick, results):
    models = {k: c_lines(v) for k, v in c_models().items()}

    def whole(model):
        folder = runner.folder()
        for name, lines in models[model].items():
            hierarchy_job.write(os.path.join(folder, name), lines, "formatted")
        write_cards(folder)
        r = runner.run(folder)
        shutil.rmtree(folder, ignore_errors=True)
        return r

    wholes = dict(zip(models, pool.map(whole, list(models))))
    cases = []
    targets = c_targets()
    if quick:
        quick_ones = ("GCOORD", "GELREF1", "GELMNT2", "HSUPTRAN", "GBOX")
        targets = [t for t in targets if t[2] in quick_ones]
    for model, file_, rec, which, label in targets:
        for variant, lines in c_variants(models[model][file_], rec, which):
            cases.append((model, file_, label, variant, lines))

    def case(args):
        model, file_, label, variant, lines = args
        ref_status, ref_rows = wholes[model]
        name = f"C-{model}-{label}-{variant}".replace(" ", "_").replace("(", "").replace(")", "")
        folder = runner.folder()
        for fname, flines in models[model].items():
            hierarchy_job.write(os.path.join(folder, fname), lines if fname == file_ else flines,
                                "formatted")
        write_cards(folder)
        status, rows = runner.run(folder)
        if ref_status != 0 or ref_rows is None:
            cls = "reference failed"
        elif status == 0:
            cls = "0 same loads" if rows == ref_rows else "0 other loads"
        elif status == 3:
            cls = "3"
        else:
            cls = "other exit"

        def whole_job(dest):
            sub = os.path.join(dest, "whole")
            os.makedirs(sub)
            for fname, flines in models[model].items():
                hierarchy_job.write(os.path.join(sub, fname), flines, "formatted")
            write_cards(sub)

        row = f"{label}, {'line short' if variant == 'line short' else 'last line short'}"
        result = dict(part="C", row=row, cls=cls,
                      expected=cls == ("3" if variant == "line short" else "0 same loads"),
                      name=name, detail=f"exit {status}, the whole lines' exit {ref_status}")
        return runner.done(result, folder, whole_job)

    results += pool.map(case, cases)


# Part D: blank lines among the lines of records read by position

D_TARGETS = ["GCOORD", "GELMNT1", "GELREF1", "GUNIVEC", "GECCEN", "GPIPE", "GBOX", "GIORH",
             "GUSYI"]


def d_frame(level_one, references_first):
    """The frame of part C, beam 7's references with all four lists by node (geometry 7 7,
    fixation 0 0, eccentricity 1 1, unit vector 2 2), its references before its elements or
    after them; of type 1 alone (LEVEL_ONE) or as the hierarchy's type 2."""
    recs = c_frame(1 if level_one else 2)
    for k, (name, values) in enumerate(recs):
        if name == "GELREF1" and values[0] == 7:
            recs[k] = ("GELREF1", [7, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, 7, 7, 0, 0, 1, 1, 2, 2])
    elements = [r for r in recs if r[0] == "GELMNT1"]
    refs = [r for r in recs if r[0] == "GELREF1"]
    rest = [r for r in recs if r[0] not in ("GELMNT1", "GELREF1")]
    at = next(k for k, r in enumerate(rest) if r[0] not in ("IDENT", "GNODE", "GCOORD"))
    middle = refs + elements if references_first else elements + refs
    return rest[:at] + middle + rest[at:]


def d_models(level_one, references_first):
    """{file: lines} of the model, and the name of the file whose records are changed."""
    frame = d_frame(level_one, references_first)
    if level_one:
        return c_lines({"T1.FEM": frame}), "T1.FEM"
    files = c_models()["gelmnt2"]
    files["T2.FEM"] = frame
    return c_lines(files), "T2.FEM"


def zero_line(line):
    return line[8:].strip() != "" and all(float(line[8 + 16 * k:24 + 16 * k]) == 0.0
                                          for k in range(4))


def write_d(path, lines, form):
    """LINES as a formatted file, or unformatted: a blank line an empty record."""
    if form == "formatted":
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return
    with open(path, "wb") as f:
        for text in lines:
            if text.strip() == "":
                f.write(struct.pack("<ii", 0, 0))
                continue
            name = text[:8].ljust(8).encode("ascii")
            values = [float(text[8 + 16 * k:24 + 16 * k] or 0) for k in range(4)]
            f.write(struct.pack("<i8s4fi", 24, name, *values, 24))


def blank_refusal(folder):
    """The blank-line refusal of the listing in FOLDER: (record, header line, the blank lines
    named, the text of its readings), or None."""
    try:
        with open(os.path.join(folder, "KAVEL.LIS"), errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    for k, line in enumerate(lines):
        t = line.strip()
        if not t.startswith("** Record ") or " holds " not in t:
            continue
        text = t[3:]
        for more in lines[k + 1:]:
            if not more.startswith("       ") or more.strip().startswith("**") or \
                    "ERROR FROM" in more or more.strip() == "":
                break
            text += " " + more.strip()
        words = text.split()
        if not any(p in text for p in (" holds a blank line,", " holds blank lines,",
                                       " holds an empty record,", " holds empty records,")):
            return None
        record, header = words[1], int(words[4])
        # Its readings after "... fill:" (a record read by its count: "... no record's header:").
        opening, _, readings = text.partition("fill:" if "fill:" in text else "header:")
        # The blank lines named: the numbers before "and N lines, M beyond ...".
        head = opening.split(" holds ", 1)[1].rsplit(" and ", 1)[0]
        blanks = [int(w) for w in head.replace(",", " ").split() if w.isdigit()]
        return record, header, blanks, readings.strip()
    return None


def parse_readings(text):
    """The readings of a refusal's text: (line removed or 0, first word, [words]), a word that
    falls on a blank line still reading two ways None."""
    return [(removed, first, [v for _, v in words])
            for removed, first, words in parse_reading_words(text)]


def parse_reading_words(text):
    """The readings of a refusal's text: (line removed or 0, first word, [(word, value)]), each
    run of words as the reading states it ("words 10-13 read 7 7 0 0", "words 6-7 fall on line
    18, a blank line that still reads two ways": value None)."""
    out = []
    for part in text.replace("; or ", ";").rstrip(".").split(";"):
        part = part.strip()
        if part.startswith("or "):
            part = part[3:]
        removed = 0
        if part.startswith("without "):
            removed = int(part.split()[2].rstrip(","))
        words = []
        tokens = part.replace(":", " :").replace(",", " ,").split()
        i = 0
        while i < len(tokens) and tokens[i] != ":":
            if tokens[i] in ("word", "words") and i + 2 < len(tokens) and \
                    tokens[i + 2] in ("read", "reads", "fall", "falls"):
                lo, _, hi = tokens[i + 1].partition("-")
                ks = list(range(int(lo), int(hi or lo) + 1))
                if tokens[i + 2] in ("fall", "falls"):
                    words += [(k, None) for k in ks]
                    i += 3
                    continue
                j = i + 3
                for k in ks:
                    words.append((k, float(tokens[j])))
                    j += 1
                i = j
                continue
            i += 1
        out.append((removed, words[0][0] if words else 0, words))
    return out


def record_words(lines, header):
    """The words of the record whose header is line HEADER (1-based), from word 2: its lines to
    the next line of a name, a blank line four zeros."""
    out = []
    k = header - 1
    while k < len(lines):
        line = lines[k]
        if k > header - 1 and line[:8].strip() != "":
            break
        out += [float(line[8 + 16 * f:24 + 16 * f] or 0) if line.strip() else 0.0
                for f in range(4)]
        k += 1
    return out


def refusal_lines(folder):
    """The lines of the listing's first refusal ("** Record ..." to its end), each without its
    indent and stars."""
    try:
        with open(os.path.join(folder, "KAVEL.LIS"), errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return []
    out = []
    for line in lines:
        t = line.strip()
        if not out and t.startswith("** Record "):
            out.append(t[3:])
        elif out:
            if not line.startswith("       ") or t.startswith("**") or "ERROR FROM" in t or not t:
                break
            out.append(t)
    return out


def readings_faults(folder, text, rec, header, mended_runs):
    """What a blank-line refusal in FOLDER (its readings' TEXT, of record REC whose header is
    line HEADER) must not show, each a short phrase: a line of it that opens with a closing mark;
    two readings that state the same words; a reading that states as read a word on a blank line
    of the file it mends (MENDED_RUNS: for each reading, its mended lines and whether that file
    is refused again for a blank line of the record), which still reads two ways there."""
    faults = []
    for line in refusal_lines(folder):
        if line[:1] in (":", ";", ",", "."):
            faults.append(f"a line opens with '{line[0]}'")
            break
    readings = parse_reading_words(text)
    stated = [tuple(words) for _, _, words in readings]
    if len(set(stated)) < len(stated):
        faults.append("two readings alike")
    word_one = first_word(rec)
    for (removed, _, words), (mended, again) in zip(readings, mended_runs):
        if not removed or not again:
            continue
        for k, v in words:
            at = header - 1 + (k - word_one) // 4
            if v is not None and 0 <= at < len(mended) and mended[at].strip() == "":
                faults.append(f"a blank line stated as zeros (without {removed}, word {k})")
                break
    return faults


def d_top_cases(quick):
    """Cases of part D in the hierarchy's top (T1.FEM): its GELMNT2 records (one placing the
    frame turned 30 degrees about z) and, of the held form, its HSUPTRAN records, a record of
    its own count."""
    cases = []
    for form_name, rec in (("gelmnt2", "GELMNT2"), ("held", "HSUPTRAN")):
        files = c_lines(c_models()[form_name])
        lines = files["T1.FEM"]
        heads = [k for k, line in enumerate(lines) if line[:8].rstrip() == rec]
        for which, start in enumerate(heads):
            _, end = record_extent(lines, rec, which)
            for blank_zeros in (False, True):
                base = [("" if blank_zeros and start < k < end and zero_line(line) else line)
                        for k, line in enumerate(lines)]
                for at in range(start + 1, end + 1):
                    for form in (("formatted",) if quick else ("formatted", "unformatted")):
                        cases.append(dict(level_one=False, first=False, rec=rec,
                                          key=float(which + 1), blank_zeros=blank_zeros,
                                          at=at - start, form=form, files=files,
                                          changed="T1.FEM", top=form_name,
                                          lines=base[:at] + [""] + base[at:], whole=lines))
    return cases


def d_cases(quick):
    cases = []
    for level_one in (True, False):
        for first in (False, True):
            lines_of, changed = d_models(level_one, first)
            lines = lines_of[changed]
            for rec in D_TARGETS:
                heads = [k for k, line in enumerate(lines) if line[:8].rstrip() == rec]
                picks = heads[-1:] if rec != "GELREF1" else [
                    k for k in heads if float(lines[k][8:24]) in (4.0, 7.0)]
                for start in picks:
                    _, end = record_extent(lines, rec, heads.index(start))
                    for blank_zeros in (False, True):
                        base = [("" if blank_zeros and start < k < end and zero_line(line)
                                 else line) for k, line in enumerate(lines)]
                        for at in range(start + 1, end + 1):
                            changed_lines = base[:at] + [""] + base[at:]
                            for form in (("formatted",) if quick else ("formatted", "unformatted")):
                                cases.append(dict(level_one=level_one, first=first, rec=rec,
                                                  key=float(lines[start][8:24]),
                                                  blank_zeros=blank_zeros, at=at - start,
                                                  form=form, files=lines_of, changed=changed,
                                                  lines=changed_lines, whole=lines))
    return cases


def part_d(runner, pool, quick, results):
    def job(files, changed, lines, form):
        folder = runner.folder()
        for name, flines in files.items():
            write_d(os.path.join(folder, name), lines if name == changed else flines, form)
        write_cards(folder)
        status, rows = runner.run(folder)
        return folder, status, rows

    refs = {}

    def reference(c):
        key = (c["level_one"], c["first"], c["form"], c.get("top"))
        if key not in refs:
            folder, status, rows = job(c["files"], c["changed"], c["whole"], c["form"])
            shutil.rmtree(folder, ignore_errors=True)
            refs[key] = (status, rows)
        return refs[key]

    def case(c):
        ref_status, ref_rows = reference(c)
        name = (f"D-{'one' if c['level_one'] else 'hier'}{'-top_' + c['top'] if c.get('top') else ''}"
                f"-{'refs_first' if c['first'] else 'refs_after'}"
                f"-{c['rec']}{int(c['key'])}-{'blank_zeros' if c['blank_zeros'] else 'zeros'}"
                f"-before_line_{c['at']}-{c['form']}")
        folder, status, rows = job(c["files"], c["changed"], c["lines"], c["form"])
        detail = f"exit {status}"
        mends = []
        if ref_status != 0 or ref_rows is None:
            cls = "reference failed"
        elif status == 0:
            cls = "0 same loads" if rows == ref_rows else "0 other loads"
        elif status == 3 and blank_refusal(folder) is not None:
            record, header, blanks, text = blank_refusal(folder)
            cls = "mend loads as stated"
            mended_runs = []
            for removed, first, words in parse_readings(text):
                if removed:
                    mended = c["lines"][:removed - 1] + c["lines"][removed:]
                else:
                    zero = jacket_job.line("", [0, 0, 0, 0])
                    mended = [zero if k + 1 in blanks else line
                              for k, line in enumerate(c["lines"])]
                f2, st2, _ = job(c["files"], c["changed"], mended, c["form"])
                again = blank_refusal(f2)
                shutil.rmtree(f2, ignore_errors=True)
                got = record_words(mended, header)
                got += [0.0] * (first + len(words))
                word_one = first_word(c["rec"])
                stated = all(v is None or f32(got[first - word_one + i]) == f32(v)
                             for i, v in enumerate(words))
                mended_runs.append((mended, st2 == 3 and again is not None and
                                    again[1] == header))
                if st2 == 0 and stated:
                    m = "mend loads as stated"
                elif st2 == 0:
                    m = "mend loads other words"
                elif st2 == 3 and again is not None and again[1] == header:
                    m = "mend refused again"
                else:
                    m = "mend refused otherwise"
                mends.append(m)
                detail += f"; without {removed or 'none'}: {m} (exit {st2})"
            order = ["mend loads other words", "mend refused otherwise", "mend refused again",
                     "mend loads as stated"]
            cls = min(mends, key=order.index) if mends else "3 other"
            faults = readings_faults(folder, text, c["rec"], header, mended_runs)
            if faults:
                cls = "readings misstated"
                detail += "; " + "; ".join(faults)
        elif status == 3:
            cls = "3 other"
        else:
            cls = "other exit"
        result = dict(part="D", row=c["rec"], cls=cls,
                      expected=cls in ("0 same loads", "mend loads as stated",
                                       "mend refused again"),
                      name=name, detail=detail)
        return runner.done(result, folder)

    cases = d_cases(quick) + d_top_cases(quick)
    for c in cases:  # the references first, one at a time
        reference(c)
    results += pool.map(case, cases)


# ---------------------------------------------------------------------------------------------
# Report

CLASSES = {"A0": ["same loads", "other loads", "hierarchy failed", "one file failed"],
           "A": ["0 exact loads", "0 other loads", "3", "3 below the mudline as written",
                 "other exit", "reference failed"],
           "B": ["3", "0", "0 within rounding", "other exit"],
           "C": ["0 same loads", "0 other loads", "3", "other exit", "reference failed"],
           "D": ["0 same loads", "mend loads as stated", "mend refused again",
                 "mend loads other words", "mend refused otherwise", "readings misstated",
                 "0 other loads", "3 other", "other exit", "reference failed"],
           "L": ["database or reader line"]}
TITLES = {"A0": "A0 the exact words against the same structure in one file of level 1 (expected "
                "\"same loads\")",
          "A": "A  transformation words as written (rows: the writing; expected \"0 exact loads\" "
               "from F3 and E5 on)",
          "B": "B  faults that must be refused (rows: the fault; expected \"3\")",
          "C": "C  records read by position, formatted (expected: a line short \"3\", the last "
               "line short \"0 same loads\")",
          "D": "D  blank lines inserted in records read by position (rows: the record; expected "
               "\"0 same loads\", each mend \"mend loads as stated\" or \"mend refused again\")",
          "L": "L  jobs whose listing holds a line of the database's or the reader's own (expected: "
               "none)"}


def report(results):
    unexpected = 0
    for part in ("A0", "A", "B", "C", "D", "L"):
        rs = [r for r in results if r["part"] == part]
        if not rs:
            continue
        print()
        print(TITLES[part])
        cols = CLASSES[part]
        rows = []
        for r in rs:
            if r["row"] not in rows:
                rows.append(r["row"])
        width = max(len(r) for r in rows + ["total"]) + 2
        print("".ljust(width) + "".join(c.rjust(max(len(c) + 2, 8)) for c in cols)
              + "unexpected".rjust(12))
        for row in rows + ["total"]:
            sel = [r for r in rs if row == "total" or r["row"] == row]
            print(row.ljust(width)
                  + "".join(str(sum(1 for r in sel if r["cls"] == c)).rjust(max(len(c) + 2, 8))
                            for c in cols)
                  + str(sum(1 for r in sel if not r["expected"])).rjust(12))
        if part == "A":
            moved = sum(1 for r in rs if r.get("big_move"))
            print(f"(of \"0 exact loads\", {moved} where the rounding moves a node more than 1 m)")
        unexpected += sum(1 for r in rs if not r["expected"])
    print()
    bad = [r for r in results if not r["expected"]]
    for r in bad:
        print(f"UNEXPECTED {r['name']}: {r['cls']} ({r['detail']})" + (" [kept]" if r["kept"]
                                                                        else ""))
    print(f"{len(results)} cases, {unexpected} unexpected")
    return unexpected


def main():
    p = argparse.ArgumentParser(description="Sweep of model files through whole kavel jobs.")
    p.add_argument("kavel")
    p.add_argument("--quick", action="store_true")
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--keep", help="folder for the files of the first 10 unexpected cases")
    p.add_argument("--only", choices=["A", "B", "C", "D"])
    a = p.parse_args()
    binary = os.path.abspath(a.kavel)
    if not os.access(binary, os.X_OK):
        print(f"sweep_model_files.py: {a.kavel} is no program", file=sys.stderr)
        return 2
    keep = os.path.abspath(a.keep) if a.keep else None
    if keep:
        os.makedirs(keep, exist_ok=True)
    results = []
    with tempfile.TemporaryDirectory(prefix="kavel-sweep-") as root:
        runner = Runner(binary, root, keep)
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            for part, fn in (("A", part_a), ("B", part_b), ("C", part_c), ("D", part_d)):
                if a.only in (None, part):
                    fn(runner, pool, a.quick, results)
        results += runner.database_lines
        print(f"{runner.count} runs of {binary}")
    return 1 if report(results) else 0


if __name__ == "__main__":
    sys.exit(main())
