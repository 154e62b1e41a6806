// hierarchy_checks.cpp: the hierarchy's agreement checks, on what the reading kept of each
// superelement's model file (model_references_kept.h; model_references.cpp names the words it
// keeps). As the hierarchy's loading (QEFHIR) reads a file: its level, its connections (GELMNT2),
// the occurrences of a hierarchy it holds (HIERARCH) and its transformations (GELMNT2, HSUPTRAN),
// as the loading and the walks over the hierarchy take them. Once loaded (GEOSIN): the hierarchy
// against its files, each file of the type it is read for and of the level the hierarchy gives,
// each occurrence placed as its parent's records say, the occurrences of one type alike.
// Transformation words are compared at the precision their writers print them.
//
// Cost (callgrind): the hierarchy's check against its files (check_loaded_hierarchy,
// check_superelement_type) reads what is kept of the IDENT, GELMNT2, HIERARCH, HSUPTRAN and
// RSUPTRAN records: about 100 instructions of a one-file job, 10 000 of a job of 50 occurrences
// (tools/hierarchy_job.py). Held by the top, the same job's check takes 24 000 with its
// occurrences of one type compared; 25 middles of one type over two jackets each (the same 50
// jackets) 93 000, of the job's 1.0E+09.
#include "interface/hierarchy_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helvik/status.h"
#include "helvik/words.h"
#include "input/blocks/exectl.h"
#include "input/summary.h"
#include "interface/hierarchy.h"
#include "interface/model_db.h"
#include "interface/model_files.h"
#include "interface/model_references_kept.h"
#include "interface/model_refusals.h"
#include "interface/queries.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/messag.h"

namespace interface {

// The records kept, their state and the messages shared with the references' check.
using namespace kept;

namespace {

// ---------------------------------------------------------------------------------------------
// Transformation words at the precision their writers print them: the one rule of every check
// that tests or compares them (a rotation's columns, an HSUPTRAN's row 4, an HSUPTRAN against its
// GELMNT2, an RSUPTRAN against the product of its chain)
// ---------------------------------------------------------------------------------------------

//! A transformation word stands for a value its writer rounded: to three decimals (0.577 for
//! 1/sqrt 3, within WORD_ABSOLUTE, half a unit of the third decimal) or to five significant
//! digits (5.7735E-01, 1.2346E+06, within WORD_RELATIVE of the magnitude, half a unit of the
//! fifth digit), formatted or as a float (within 6e-8 of the magnitude, well inside both). A word
//! V is taken as that value moved by no more than word_rounding(V); a difference beyond it is a
//! fault of the writer's numbers, not of its printing.
constexpr double WORD_ABSOLUTE = 5e-4;
constexpr double WORD_RELATIVE = 5e-5;

double word_rounding(double V)
{
  return WORD_ABSOLUTE + WORD_RELATIVE * std::fabs(V);
}

//! Whether word W agrees with the value X it stands for, X itself uncertain by SPREAD (0 for an
//! exact value, as row 4's 0 and 1; word_rounding(X) for another word of the same value; what the
//! words of a chain allow its product, hierarchy_placement). False for a value that is not a
//! number.
bool agrees(double W, double X, double SPREAD)
{
  return std::fabs(W - X) <= word_rounding(X) + SPREAD;
}

//! How far the rotation of a transformation may be from one: each product of two of its columns
//! (rows 1 to 3) within this of 1 for a column with itself, of 0 for two columns. Two columns of
//! length 1 whose words are each moved by word_rounding have a product moved by no more than
//! 2 (sqrt 3 WORD_ABSOLUTE + WORD_RELATIVE) and three squares of a word's rounding, 1.8e-3: the
//! columns 0.577 0.577 0.577, 0.707 -0.707 0 and 0.408 0.408 -0.816 pass (lengths 0.99939 to
//! 0.99985), as 0.5774 0.5774 0.5774 does (1.00009); a column 1 % longer or shorter (a product
//! 2e-2 from 1), two columns 1 % off a right angle (1.6e-2 from 0), a column doubled or two equal
//! columns are refused. A mirror (determinant -1) is a rotation in this sense: its columns are of
//! length 1 and at right angles, and the walk inverts it as any other.
constexpr double ROTATION_TOLERANCE =
  2 * (1.7320508075688772 * WORD_ABSOLUTE + WORD_RELATIVE) +
  3 * (WORD_ABSOLUTE + WORD_RELATIVE) * (WORD_ABSOLUTE + WORD_RELATIVE);

} // namespace

//! What record W of a GELMNT2 (CONNECTION) or HSUPTRAN record gives as its transformation, held
//! against a rotation: GELMNT2 words 6 to 14 the rotation by columns (three rows each), 15 to 17
//! the translation, so 17 words at least; HSUPTRAN words 3 to 18 the four columns of rows 1 to
//! 4, row 4 (words 6, 10, 14, 18) 0, 0, 0, 1 (each within its rounding, agrees); the translation
//! within input::LENGTH_LIMIT. The first fault found, or kind NONE.
TransformationFault kept::transformation_fault(std::span<const float> W, bool CONNECTION)
{
  TransformationFault F;
  F.connection = CONNECTION;
  const int NW = static_cast<int>(W.size());
  const int need = CONNECTION ? 17 : 18;
  if (NW < need) {
    F.kind = TransformationFault::SHORT;
    F.i = NW;
    return F;
  }
  // Word of row R (1 to 4) of column C (1 to 4).
  const auto word = [&](int R, int C) {
    return CONNECTION ? 6 + 3 * (C - 1) + (R - 1) : 3 + 4 * (C - 1) + (R - 1);
  };
  const auto at = [&](int R, int C) {
    return static_cast<double>(W[static_cast<std::size_t>(word(R, C) - 1)]);
  };
  for (int a = 1; a <= 3; ++a) {
    for (int b = a; b <= 3; ++b) {
      double dot = 0.0;
      for (int r = 1; r <= 3; ++r)
        dot += at(r, a) * at(r, b);
      if (std::fabs(dot - (a == b ? 1.0 : 0.0)) <= ROTATION_TOLERANCE)
        continue; // also false for a value that is not a number
      F.kind = a == b ? TransformationFault::LENGTH : TransformationFault::ANGLE;
      F.i = a;
      F.j = b;
      F.value = static_cast<float>(a == b ? std::sqrt(dot) : dot);
      return F;
    }
  }
  // The translation within the length limit of the node coordinates (as a GCOORD's): beyond
  // it an occurrence's nodes would give the loads absurd phases and moments (a translation of
  // 1e20 loaded at a normal end).
  for (int r = 1; r <= 3; ++r) {
    const double v = at(r, 4);
    if (std::fabs(v) <= static_cast<double>(input::LENGTH_LIMIT))
      continue;
    F.kind = TransformationFault::FAR;
    F.i = word(r, 4);
    F.value = static_cast<float>(v);
    return F;
  }
  for (int c = 1; !CONNECTION && c <= 4; ++c) {
    const double v = at(4, c);
    if (agrees(v, c == 4 ? 1.0 : 0.0, 0.0))
      continue;
    F.kind = TransformationFault::ROW4;
    F.i = word(4, c);
    F.value = static_cast<float>(v);
    return F;
  }
  return F;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Each file as the hierarchy's loading reads it: its transformations, its level and connections,
// and the hierarchy it holds in HIERARCH records
// ---------------------------------------------------------------------------------------------

//! V as the messages give a value, in single precision, in FMT: "2.0000E+00" by "(1P,E12.4)".
std::string value_text(double V, std::string_view FMT = "(1P,E12.4)")
{
  platform::FixedText<16> T;
  platform::write_internal(T.chars(), FMT, static_cast<float>(V));
  const std::string_view t = T.trimmed();
  return std::string(t.substr(std::min(t.find_first_not_of(' '), t.size())));
}

//! A and B as value_text gives them, with as many more significant digits (up to a float's
//! nine) as show them different: "3.0000E+01" and "3.1000E+01" as they are, -15.0941 and
//! -15.0936 as "-1.50941E+01" and "-1.50936E+01".
std::array<std::string, 2> values_apart(double A, double B)
{
  std::array<std::string, 2> T{value_text(A), value_text(B)};
  for (int d = 5; d <= 8 && T[0] == T[1]; ++d) {
    const std::string FMT = "(1P,E" + std::to_string(d + 8) + "." + std::to_string(d) + ")";
    T = {value_text(A, FMT), value_text(B, FMT)};
  }
  return T;
}

//! M's GELMNT2 and HSUPTRAN records each give a transformation whose rotation is one (its columns
//! of length 1 and at right angles, ROTATION_TOLERANCE) and, of an HSUPTRAN, whose row 4 is 0, 0,
//! 0, 1, so that the walk over the hierarchy can invert every product of them. Else the first
//! that does not is named: "Record GELMNT2 at line 6 of T1.FEM gives a rotation whose column 2
//! has the length 2.0000E+00:" and "the columns of a rotation are of length 1 and at right
//! angles (their products within 1.8E-03 of 1 and 0)." (columns at no right angle: "... whose
//! columns 1 and 2 have the product 1.0000E+00:"; "Record HSUPTRAN at line 12 of T1.FEM gives
//! 2.0000E+00 in word 18, row 4 of its transformation:" and "row 4 of a transformation is 0, 0,
//! 0, 1." (each within its rounding, agrees); a record too short to hold them: "Record GELMNT2
//! at line 6 of T1.FEM holds 13 words:" and "a GELMNT2 record holds 17, its transformation in
//! words 6 to 17."; a translation beyond the length limit of the node coordinates: "... gives
//! the translation 1.0000E+20 in word 15:" and "a translation is within the limit of the node
//! coordinates, 1.0000E+10.").
bool transformations_hold(const ModelReferences& M)
{
  const TransformationFault& F = M.fault;
  if (F.kind == TransformationFault::NONE)
    return true;
  const std::string_view NAME = F.connection ? "GELMNT2" : "HSUPTRAN";
  record_opening(NAME, F.formatted, F.line, M.file);
  const auto within = [] {
    shell::MSGPUT("the columns of a rotation are of length 1 and at right angles");
    shell::MSGAPP(1, "(their products within");
    shell::MSGAPP(1, value_text(ROTATION_TOLERANCE, "(1P,E8.1)"));
    shell::MSGAPP(1, "of 1 and 0).");
    shell::MSGUSE(2);
    return false;
  };
  switch (F.kind) {
  case TransformationFault::SHORT:
    shell::MSGAPP(1, "holds");
    shell::MSGINT(1, F.i);
    shell::MSGAPP(1, "words:");
    return refused(F.connection
                     ? "a GELMNT2 record holds 17, its transformation in words 6 to 17."
                     : "an HSUPTRAN record holds 18, its transformation in words 3 to 18.");
  case TransformationFault::LENGTH:
    shell::MSGAPP(1, "gives a rotation whose column");
    shell::MSGINT(1, F.i);
    shell::MSGAPP(1, "has the length");
    shell::MSGAPP(1, value_text(F.value));
    shell::MSGAPP(0, ":");
    return within();
  case TransformationFault::ANGLE:
    shell::MSGAPP(1, "gives a rotation whose columns");
    shell::MSGINT(1, F.i);
    shell::MSGAPP(1, "and");
    shell::MSGINT(1, F.j);
    shell::MSGAPP(1, "have the product");
    shell::MSGAPP(1, value_text(F.value));
    shell::MSGAPP(0, ":");
    return within();
  case TransformationFault::FAR:
    shell::MSGAPP(1, "gives the translation");
    shell::MSGAPP(1, value_text(F.value));
    shell::MSGAPP(1, "in word");
    shell::MSGINT(1, F.i);
    shell::MSGAPP(0, ":");
    return refused("a translation is within the limit of the node coordinates, " +
                   value_text(input::LENGTH_LIMIT) + ".");
  case TransformationFault::ROW4:
  case TransformationFault::NONE:
    break;
  }
  shell::MSGAPP(1, "gives");
  shell::MSGAPP(1, value_text(F.value));
  shell::MSGAPP(1, "in word");
  shell::MSGINT(1, F.i);
  shell::MSGAPP(0, ", row 4 of its transformation:");
  return refused("row 4 of a transformation is 0, 0, 0, 1.");
}

//! The places of a file's records (HIERARCH, HSUPTRAN) by a number they give, their reference
//! unless KEY says another, sorted once and found by a binary search: the first record in the
//! file's order that gives the number (a reference is held once: the copy passes over a repeat).
struct ByNumber {
  std::vector<std::pair<int, int>> sorted; // number, place
  template<class RECORD>
  explicit ByNumber(const std::vector<RECORD>& RECORDS, int RECORD::*KEY = &RECORD::ref)
  {
    sorted.reserve(RECORDS.size());
    for (int i = 0; i < static_cast<int>(RECORDS.size()); ++i)
      sorted.emplace_back(RECORDS[static_cast<std::size_t>(i)].*KEY, i);
    std::sort(sorted.begin(), sorted.end());
  }
  //! The place of the first record that gives N; -1 none.
  int at(int N) const
  {
    const auto p = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(N, -1));
    return p != sorted.end() && p->first == N ? p->second : -1;
  }
};

//! "HIERARCH record 1 at line 2" ("at record 2" unformatted) of H: the opening of a refusal on
//! it, or a second line that points at it.
std::string occurrence_place(const ModelReferences& M, const KeptOccurrence& H)
{
  return "HIERARCH record " + std::to_string(H.ref) + (M.formatted ? " at line " : " at record ") +
         std::to_string(H.line);
}

//! "HIERARCH record 4 at line 5 of T1.FEM gives parent 3:" (WHAT "parent", N 3) and the second
//! line SECOND (severity 2). Returns false.
bool occurrence_refused(const ModelReferences& M,
                        const KeptOccurrence& H,
                        std::string_view WHAT,
                        int N,
                        const std::string& SECOND)
{
  gives(occurrence_place(M, H), M.file, WHAT, N);
  return refused(SECOND);
}

//! The line of a refusal of a hierarchy beyond its tables: "a hierarchy holds at most 1000
//! occurrences, the top included." Returns false.
bool beyond_the_tables()
{
  return refused("a hierarchy holds at most " + std::to_string(MAX_OCCURRENCES) +
                 " occurrences, the top included.");
}

//! The line of a refusal of superelement type TYPE, as read, beyond SUPERELEMENT_TYPE_LIMIT:
//! "superelement types run from 1 to 9999999 (7 digits at most)." (severity 2); for a type of
//! 2^24 or more, which the file may have written otherwise, "...; the type is as read: a word
//! holds whole numbers beyond 16777216 only rounded.". Returns false.
bool beyond_the_types(int TYPE)
{
  shell::MSGPUT("superelement types run from 1 to");
  shell::MSGINT(1, input::SUPERELEMENT_TYPE_LIMIT);
  shell::MSGAPP(1, "(");
  shell::MSGINT(0, static_cast<int>(std::to_string(input::SUPERELEMENT_TYPE_LIMIT).size()));
  shell::MSGAPP(1, "digits at most)");
  if (TYPE >= input::WHOLE_IN_A_WORD) {
    shell::MSGAPP(0, "; the type is as read: a word holds whole numbers beyond");
    shell::MSGINT(1, input::WHOLE_IN_A_WORD);
    shell::MSGAPP(1, "only rounded");
  }
  shell::MSGAPP(0, ".");
  shell::MSGUSE(2);
  return false;
}

//! "Record GELMNT2 at line 6 of T1.FEM gives superelement type 10000000:" (OPENING "Record
//! GELMNT2 at line 6", or a HIERARCH record's occurrence_place) and beyond_the_types's line, for a
//! record of M. The type and its colon go together where the line wraps. Returns false.
bool type_beyond(const ModelReferences& M, const std::string& OPENING, int TYPE)
{
  shell::MSGPUT(OPENING);
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, M.file);
  shell::MSGAPP(1, "gives superelement type");
  shell::MSGAPP(1, std::to_string(TYPE) + ":");
  return beyond_the_types(TYPE);
}

std::string at_line(const ModelReferences& M, long long LINE);

//! "Record GELMNT2 at line 6" ("at record 6" unformatted) of a record NAME of M at LINE.
std::string record_place(const ModelReferences& M, std::string_view NAME, long long LINE)
{
  return "Record " + std::string(NAME) + at_line(M, LINE);
}

//! M's GELMNT2 record of sub-number SUB; nullptr when the reading kept none.
const KeptConnection* connection_of(const ModelReferences& M, int SUB)
{
  const auto C = std::find_if(M.connections.begin(),
                              M.connections.end(),
                              [&](const KeptConnection& K) { return K.sub == SUB; });
  return C == M.connections.end() ? nullptr : &*C;
}

//! The superelement types M gives where the family writes them, IDENT word 3, GELMNT2 word 4 and
//! HIERARCH word 3, within SUPERELEMENT_TYPE_LIMIT: a type names its files, and a larger one
//! would be refused only when its loads were written, or read as another (above 2^24). Else the
//! first beyond it, in that order of the records, is named (type_beyond; a HIERARCH record by its
//! occurrence).
bool types_within_limit(const ModelReferences& M)
{
  const int LIMIT = input::SUPERELEMENT_TYPE_LIMIT;
  if (M.identified && M.type > LIMIT)
    return type_beyond(M, record_place(M, "IDENT", M.ident_line), M.type);
  for (const KeptConnection& C : M.connections)
    if (C.type > LIMIT)
      return type_beyond(M, record_place(M, "GELMNT2", C.line), C.type);
  for (const KeptOccurrence& H : M.occurrences)
    if (H.type > LIMIT)
      return type_beyond(M, occurrence_place(M, H), H.type);
  return true;
}

//! The occurrences the HIERARCH records of M list, with the top, within MAX_OCCURRENCES (the
//! loading's lists and tables): else the record whose children go beyond it, "HIERARCH record 1
//! at line 2 of T1.FEM lists 1000 children, the hierarchy's occurrences 2 to 1001 with the top
//! and those the records before it list:" and beyond_the_tables's line. A place 0 holds none; the
//! children beyond the words read with a record's header (a record of more than the copy's
//! buffer) count as listed. Within the limit, each record's count of children (word 8) is that
//! of its words 9 on, as the family's writer writes it: else "HIERARCH record 1 at line 2 of
//! T1.FEM gives 4 children (word 8):" and "its 11 words hold 3 (its words 9 on).".
bool occurrence_counts_hold(const ModelReferences& M)
{
  long long total = 1;
  for (const KeptOccurrence& H : M.occurrences) {
    long long listed = std::max(H.listed - H.count, 0);
    for (int k = 0; k < H.count; ++k)
      listed += M.children[static_cast<std::size_t>(H.first + k)] != 0 ? 1 : 0;
    total += listed;
    if (total <= MAX_OCCURRENCES) {
      if (H.listed == H.words - 8)
        continue;
      // A count other than its words: the walks read the count, from words past the record's
      // end (what the buffer held before) or short of its last children.
      shell::MSGPUT(occurrence_place(M, H));
      shell::MSGAPP(1, "of");
      shell::MSGAPP(1, M.file);
      shell::MSGAPP(1, "gives");
      shell::MSGINT(1, H.listed);
      shell::MSGAPP(1, "children (word 8):");
      shell::MSGPUT("its");
      shell::MSGINT(1, H.words);
      shell::MSGAPP(1, "words hold");
      shell::MSGINT(1, std::max(H.words - 8, 0));
      shell::MSGAPP(1, "(its words 9 on).");
      shell::MSGUSE(2);
      return false;
    }
    shell::MSGPUT(occurrence_place(M, H));
    shell::MSGAPP(1, "of");
    shell::MSGAPP(1, M.file);
    shell::MSGAPP(1, "lists");
    shell::MSGINT(1, static_cast<int>(listed));
    shell::MSGAPP(1, "children, the hierarchy's occurrences");
    shell::MSGINT(1, static_cast<int>(total - listed + 1));
    shell::MSGAPP(1, "to");
    shell::MSGINT(1, static_cast<int>(std::min<long long>(total, 2147483647)));
    shell::MSGAPP(1, "with the top and those the records before it list:");
    return beyond_the_tables();
  }
  return true;
}

//! The superelement types the HIERARCH records of M give, once their parents are known to lead
//! to the top: each names a model file ("T" and the type, 1 to SUPERELEMENT_TYPE_LIMIT), and none
//! is the type of an occurrence that holds it (a type that contains itself: the file of the top's
//! type read again as a child's once filled the listing with its records "already established").
//! Else "HIERARCH record 2 at line 5 of T1.FEM gives superelement type 0:" and "a superelement's
//! type is 1 or above." (beyond the limit, beyond_the_types's line), or "HIERARCH record 1 at
//! line 2, which holds it, gives that type too: a type cannot contain itself.".
bool occurrence_types_hold(const ModelReferences& M)
{
  const std::vector<KeptOccurrence>& O = M.occurrences;
  const ByNumber by_ref(O);
  const auto at = [&](int REF) { return by_ref.at(REF); };
  for (const KeptOccurrence& H : O) {
    if (H.type < 1)
      return occurrence_refused(
        M, H, "superelement type", H.type, "a superelement's type is 1 or above.");
  }
  if (!types_within_limit(M))
    return false;
  for (const KeptOccurrence& H : O) {
    // Up its parents to the top: no longer than the records (they reach the top, no cycle).
    int a = H.ref == 1 ? -1 : at(H.parent);
    for (std::size_t steps = 0; a >= 0 && steps < O.size(); ++steps) {
      const KeptOccurrence& A = O[static_cast<std::size_t>(a)];
      if (A.type == H.type) {
        gives(occurrence_place(M, H), M.file, "superelement type", H.type);
        shell::MSGPUT(occurrence_place(M, A));
        shell::MSGAPP(0, ", which holds it, gives that type too: a type cannot contain itself.");
        shell::MSGUSE(2);
        return false;
      }
      a = A.ref == 1 ? -1 : at(A.parent);
    }
  }
  return true;
}

//! The HSUPTRAN record T of M, which places an occurrence, of 18 words, as the walks over the
//! hierarchy read it (a shorter one is refused as it is copied, and by transformations_hold).
//! Else "Record HSUPTRAN at line 16 of T1.FEM gives its length (word 1) as 19:" and "an HSUPTRAN
//! record holds 18 words, its transformation in words 3 to 18." (transformation_length, as an
//! RSUPTRAN of another length is refused where it is copied): its walk would end on a status
//! that names no record.
bool matrix_length_holds(const ModelReferences& M, const KeptMatrix& T)
{
  constexpr int HSUPTRAN_WORDS = 18;
  if (T.words == HSUPTRAN_WORDS)
    return true;
  transformation_length("HSUPTRAN", T.words, M.formatted, T.line, M.file);
  return false;
}

//! The hierarchy a file holds in its HIERARCH records (the loading reads no GELMNT2 then), as
//! the walks over it read it: each occurrence's level 1 with no child, or above with one at
//! least; every child it lists held by a HIERARCH record, never the top (reference 1), and
//! listed once in all the records; every occurrence but the top listed among the children of
//! the one its parent names, with its transformation held by an HSUPTRAN record of 18 words
//! (matrix_length_holds), and reached from the top through the children (records that lead round in
//! a cycle are not). A place 0 among the children holds none.
bool occurrences_resolve(const ModelReferences& M)
{
  if (!occurrence_counts_hold(M))
    return false;
  const std::vector<KeptOccurrence>& O = M.occurrences;
  const ByNumber by_ref(O);
  const auto at = [&](int REF) { return by_ref.at(REF); };
  const ByNumber matrices(M.matrices);
  // The record that lists each occurrence among its children (-1 none).
  std::vector<int> listed_by(O.size(), -1);
  for (int i = 0; i < static_cast<int>(O.size()); ++i) {
    const KeptOccurrence& H = O[static_cast<std::size_t>(i)];
    int listed = 0;
    for (int k = 0; k < H.count; ++k)
      listed += M.children[static_cast<std::size_t>(H.first + k)] != 0 ? 1 : 0;
    if (H.level < 1 || (H.level == 1) != (listed == 0)) {
      return occurrence_refused(M,
                                H,
                                "superelement level",
                                H.level,
                                H.level < 1   ? "a superelement's level is 1 or above."
                                : listed == 0 ? "it lists no superelement it holds."
                                              : "a superelement of level 1 holds no superelement.");
    }
    for (int k = 0; k < H.count; ++k) {
      const int child = M.children[static_cast<std::size_t>(H.first + k)];
      if (child == 0)
        continue;
      const int c = at(child);
      if (c < 0)
        return given_missing(occurrence_place(M, H), M.file, "child", child, "HIERARCH");
      if (child == 1)
        return occurrence_refused(M, H, "child", child, "the top (occurrence 1) is no child.");
      int& by = listed_by[static_cast<std::size_t>(c)];
      if (by >= 0)
        return occurrence_refused(M,
                                  H,
                                  "child",
                                  child,
                                  by == i ? std::string("it lists the child twice.")
                                          : occurrence_place(M, O[static_cast<std::size_t>(by)]) +
                                              " gives it too.");
      by = i;
    }
  }
  for (int i = 0; i < static_cast<int>(O.size()); ++i) {
    const KeptOccurrence& H = O[static_cast<std::size_t>(i)];
    if (H.ref == 1)
      continue; // the top: neither parent nor transformation
    const int p = at(H.parent);
    if (p < 0)
      return given_missing(occurrence_place(M, H), M.file, "parent", H.parent, "HIERARCH");
    if (listed_by[static_cast<std::size_t>(i)] != p)
      return occurrence_refused(M,
                                H,
                                "parent",
                                H.parent,
                                occurrence_place(M, O[static_cast<std::size_t>(p)]) +
                                  " lists no child " + std::to_string(H.ref) + ".");
    const int t = matrices.at(H.transformation);
    if (t < 0)
      return given_missing(
        occurrence_place(M, H), M.file, "transformation", H.transformation, "HSUPTRAN");
    if (!matrix_length_holds(M, M.matrices[static_cast<std::size_t>(t)]))
      return false;
  }
  // Each occurrence but the top is listed once, by its parent: those the top's children do not
  // lead to form cycles of their own.
  std::vector<unsigned char> reached(O.size(), 0);
  std::vector<int> next;
  if (const int top = at(1); top >= 0) {
    reached[static_cast<std::size_t>(top)] = 1;
    next.push_back(top);
  }
  while (!next.empty()) {
    const KeptOccurrence& H = O[static_cast<std::size_t>(next.back())];
    next.pop_back();
    for (int k = 0; k < H.count; ++k) {
      const int c = at(M.children[static_cast<std::size_t>(H.first + k)]);
      if (c >= 0 && reached[static_cast<std::size_t>(c)] == 0) {
        reached[static_cast<std::size_t>(c)] = 1;
        next.push_back(c);
      }
    }
  }
  for (int i = 0; i < static_cast<int>(O.size()); ++i) {
    const KeptOccurrence& H = O[static_cast<std::size_t>(i)];
    if (reached[static_cast<std::size_t>(i)] == 0)
      return occurrence_refused(
        M, H, "parent", H.parent, "its parents lead round in a cycle, never to the top.");
  }
  return occurrence_types_hold(M);
}

//! Whether M has an IDENT record: a file without one is named ("Model file T3.FEM gives no
//! superelement level and type:" and "no IDENT record holds them."), as the loading cannot tell
//! its level or type (a status would name neither file nor record).
bool identified(const ModelReferences& M)
{
  if (M.identified)
    return true;
  shell::MSGPUT("Model file");
  shell::MSGAPP(1, M.file);
  shell::MSGAPP(1, "gives no superelement level and type:");
  return no_record_holds("IDENT", "them");
}

//! "Superelement 1 (sub-number) of T2.FEM is within the count of its records:", "no GELMNT2
//! record holds it." and the first of M's GELMNT2 records whose sub-number lies beyond their
//! count, which one of them then gives (the copy passes over a repeat and refuses a sub-number
//! below 1): "The record GELMNT2 at line 10 gives sub-number 3, beyond the count of 2.". Returns
//! false.
bool sub_number_missing(const ModelReferences& M, int SUB)
{
  const int NSUB = static_cast<int>(M.connections.size());
  const auto beyond = std::find_if(M.connections.begin(),
                                   M.connections.end(),
                                   [&](const KeptConnection& C) { return C.sub > NSUB; });
  std::string after;
  if (beyond != M.connections.end())
    after = "The record GELMNT2" + std::string(M.formatted ? " at line " : " at record ") +
            std::to_string(beyond->line) + " gives sub-number " + std::to_string(beyond->sub) +
            ", beyond the count of " + std::to_string(NSUB) + ".";
  return counted_missing("Superelement", SUB, M.file, "GELMNT2", "sub-number", after);
}

//! The levels and connections of superelement M, read by the hierarchy's loading (QEFHIR): its
//! IDENT record, in every file (identified); a file that holds the hierarchy by its HIERARCH
//! records (occurrences_resolve); any other, its IDENT level 1 (a superelement of elements), or 2
//! and above with GELMNT2 records whose sub-numbers are 1 to their count (the loading finds each
//! child by its sub-number) and give a superelement type of 1 or above.
bool connections_resolve(const ModelReferences& M)
{
  const std::string_view FILE = M.file;
  if (!transformations_hold(M))
    return false;
  if (!identified(M))
    return false;
  if (!M.occurrences.empty())
    return occurrences_resolve(M);
  const int NSUB = static_cast<int>(M.connections.size());
  if (M.level < 1 || (M.level >= 2 && NSUB == 0)) {
    shell::MSGPUT("The IDENT record of");
    shell::MSGAPP(1, FILE);
    shell::MSGAPP(1, "gives superelement level");
    shell::MSGINT(1, M.level);
    shell::MSGAPP(0, ":");
    return refused(M.level < 1 ? "a superelement's level is 1 or above."
                               : "no GELMNT2 record gives a superelement it holds.");
  }
  if (M.level == 1)
    return true; // its GELMNT2 records, if any, are not read
  std::vector<int> sub_numbers;
  for (const KeptConnection& C : M.connections)
    sub_numbers.push_back(C.sub);
  const Numbers subs(sub_numbers);
  for (int j = 1; j <= NSUB; ++j)
    if (!subs.has(j))
      return sub_number_missing(M, j);
  for (const KeptConnection& C : M.connections) {
    if (C.type >= 1)
      continue;
    record_opening("GELMNT2", M.formatted, C.line, FILE);
    shell::MSGAPP(1, "gives superelement type");
    shell::MSGINT(1, C.type);
    shell::MSGAPP(0, ":");
    return refused("a superelement's type is 1 or above.");
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The hierarchy as the loading walks it: each file of the type it is read for and of the level
// the hierarchy gives, each occurrence placed as its parent's records say, and no element of a
// file passed over by the walk
// ---------------------------------------------------------------------------------------------

//! " at line 7" (" at record 7" unformatted) of a record of M.
std::string at_line(const ModelReferences& M, long long LINE)
{
  return (M.formatted ? " at line " : " at record ") + std::to_string(LINE);
}

//! "row 1, column 4" of the K-th (0-based) value of a 4 x 4 matrix by columns.
std::string matrix_place(std::size_t K)
{
  return "row " + std::to_string(K % 4 + 1) + ", column " + std::to_string(K / 4 + 1);
}

//! TEXT as a line of a message of its own, wrapped between its words.
void put_words(std::string_view TEXT)
{
  bool first = true;
  for (std::size_t at = 0; at < TEXT.size();) {
    const std::size_t end = std::min(TEXT.find(' ', at), TEXT.size());
    const std::string_view word = TEXT.substr(at, end - at);
    if (first)
      shell::MSGPUT(word);
    else
      shell::MSGAPP(1, word);
    first = false;
    at = end + 1;
  }
}

//! TEXT as put_words puts it, its last two words kept together on the last line (append_unbroken):
//! never a word alone there.
void put_words_ending_together(std::string_view TEXT)
{
  const std::size_t last = TEXT.rfind(' ');
  const std::size_t tail = last == std::string_view::npos || last == 0 ? std::string_view::npos
                                                                       : TEXT.rfind(' ', last - 1);
  if (tail == std::string_view::npos)
    return put_words(TEXT);
  put_words(TEXT.substr(0, tail));
  shell::append_unbroken(1, TEXT.substr(tail + 1));
}

//! A refusal's second line TEXT, wrapped between its words (severity 2). Returns false.
bool refused_as(std::string_view TEXT)
{
  put_words_ending_together(TEXT);
  shell::MSGUSE(2);
  return false;
}

//! The first line of a refusal, "Record IDENT at line 1 of T3.FEM gives superelement type 4:".
void record_gives(const ModelReferences& M,
                  std::string_view RECORD,
                  long long LINE,
                  std::string_view WHAT,
                  const std::string& VALUE)
{
  put_words_ending_together("Record " + std::string(RECORD) + at_line(M, LINE) + " of " + M.file +
                            " gives " + std::string(WHAT) + " " + VALUE + ":");
}

//! The model file read for superelement type TYPE below the top: the kept superelement whose
//! IDENT gives the type (each file's type is its own, check_superelement_type), the top's own
//! file only when no other is. nullptr when none was kept.
const ModelReferences* file_of_type(int TYPE)
{
  const ModelReferences* top = nullptr;
  for (const ModelReferences& E : refs.kept.kept) {
    if (!E.identified || E.type != TYPE)
      continue;
    if (E.ref != 1)
      return &E;
    top = &E;
  }
  return top;
}

//! The children H lists, in their order, places 0 passed over.
std::vector<int> children_listed(const ModelReferences& M, const KeptOccurrence& H)
{
  std::vector<int> C;
  for (int k = 0; k < H.count; ++k)
    if (const int child = M.children[static_cast<std::size_t>(H.first + k)]; child != 0)
      C.push_back(child);
  return C;
}

//! The hierarchy a top holds (TOP), its HIERARCH and HSUPTRAN records found by their references
//! and each type's first occurrence in the order of the records.
struct HeldRecords {
  const ModelReferences& top;
  ByNumber occurrences;
  ByNumber matrices;
  ByNumber types;
  explicit HeldRecords(const ModelReferences& TOP)
    : top(TOP)
    , occurrences(TOP.occurrences)
    , matrices(TOP.matrices)
    , types(TOP.occurrences, &KeptOccurrence::type)
  {}
  const KeptOccurrence* occurrence(int REF) const
  {
    const int i = occurrences.at(REF);
    return i < 0 ? nullptr : &top.occurrences[static_cast<std::size_t>(i)];
  }
  const KeptMatrix* matrix(int REF) const
  {
    const int i = matrices.at(REF);
    return i < 0 ? nullptr : &top.matrices[static_cast<std::size_t>(i)];
  }
  const KeptOccurrence& first_of_type(int TYPE) const
  {
    return top.occurrences[static_cast<std::size_t>(types.at(TYPE))];
  }
};

//! The first value (K of a 4 x 4 matrix by columns, rows 1 to 3) at which the HSUPTRAN matrix
//! GIVEN and the transformation ROWS (rows 1 to 3 of its four columns, as GELMNT2 words 6 to 17
//! give them) stand for other values: the two words differ by more than both roundings (agrees).
//! -1 when every value agrees.
int first_apart(const KeptMatrix& GIVEN, const std::array<float, 12>& ROWS)
{
  for (std::size_t j = 0; j < 4; ++j) {
    for (std::size_t i = 0; i < 3; ++i) {
      const float other = ROWS[3 * j + i];
      if (!agrees(GIVEN.m[4 * j + i], other, word_rounding(other)))
        return static_cast<int>(4 * j + i);
    }
  }
  return -1;
}

//! Rows 1 to 3 of the four columns of matrix M: its transformation as GELMNT2 words 6 to 17 give
//! it.
std::array<float, 12> rows_of(const KeptMatrix& M)
{
  std::array<float, 12> R{};
  for (std::size_t j = 0; j < 4; ++j)
    for (std::size_t i = 0; i < 3; ++i)
      R[3 * j + i] = M.m[4 * j + i];
  return R;
}

//! The children occurrence P lists (KIDS) against the GELMNT2 records of F, the file of its type,
//! which stand for them: one record for each child, the k-th child of the type of the GELMNT2 of
//! sub-number k and its HSUPTRAN matrix that record's transformation (first_apart). Else the
//! first that differs is named: "HIERARCH record 1 at line 2 of T1.FEM lists 3 children:" and
//! "T1.FEM, read for its type 1, holds 2 GELMNT2 records, one for each superelement it holds.";
//! "HIERARCH record 4 at line 9 of T1.FEM gives superelement type 4:" and "the record GELMNT2
//! at line 34 of T1.FEM, sub-number 3 of occurrence 1, gives type 3 for it."; "Record HSUPTRAN at
//! line 16 of T1.FEM gives 3.1000E+01 in row 1, column 4:" and "the record GELMNT2 at line 30 of
//! T1.FEM, sub-number 2 of occurrence 1, gives 3.0000E+01 there.".
bool connections_agree(const HeldRecords& R,
                       const KeptOccurrence& P,
                       const std::vector<int>& KIDS,
                       const ModelReferences& F)
{
  const ModelReferences& TOP = R.top;
  const int listed = static_cast<int>(KIDS.size());
  const int NSUB = static_cast<int>(F.connections.size());
  if (listed != NSUB) {
    shell::MSGPUT(occurrence_place(TOP, P));
    shell::MSGAPP(1, "of");
    shell::MSGAPP(1, TOP.file);
    shell::MSGAPP(1, "lists");
    shell::MSGINT(1, listed);
    shell::MSGAPP(1, listed == 1 ? "child:" : "children:");
    return refused_as(F.file + ", read for its type " + std::to_string(P.type) + ", holds " +
                      std::to_string(NSUB) + (NSUB == 1 ? " GELMNT2 record" : " GELMNT2 records") +
                      ", one for each superelement it holds.");
  }
  for (int sub = 1; sub <= listed; ++sub) {
    const KeptConnection* C = connection_of(F, sub);
    if (C == nullptr)
      return sub_number_missing(F, sub);
    const KeptOccurrence* H = R.occurrence(KIDS[static_cast<std::size_t>(sub - 1)]);
    if (H == nullptr)
      continue; // refused by occurrences_resolve
    const std::string connection = "the record GELMNT2" + at_line(F, C->line) + " of " + F.file +
                                   ", sub-number " + std::to_string(sub) + " of occurrence " +
                                   std::to_string(P.ref) + ",";
    if (H->type != C->type) {
      gives(occurrence_place(TOP, *H), TOP.file, "superelement type", H->type);
      return refused_as(connection + " gives type " + std::to_string(C->type) + " for it.");
    }
    const KeptMatrix* M = R.matrix(H->transformation);
    if (M == nullptr)
      continue; // refused by occurrences_resolve
    const int k = first_apart(*M, C->place);
    if (k < 0)
      continue;
    const auto K = static_cast<std::size_t>(k);
    const auto [g, c] = values_apart(M->m[K], C->place[3 * (K / 4) + K % 4]);
    record_gives(TOP, "HSUPTRAN", M->line, g, "in " + matrix_place(K));
    return refused_as(connection + " gives " + c + " there.");
  }
  return true;
}

//! The children occurrence P lists against those of A, the first occurrence of its type, where
//! the file of the type holds no GELMNT2 records (the top's records alone give them): a type is
//! one superelement, one model and one loads file, that the structural analysis places at each
//! of its occurrences, so each holds the same children as the GELMNT2 records of its file would
//! give them: as many, the k-th of the type of A's k-th, placed in P as that one in A (their
//! HSUPTRAN matrices, rows 1 to 3, agree as first_apart has it). Else both records are named,
//! with what differs: "HIERARCH record 3 at line 8 of T1.FEM lists 1 child:" and "HIERARCH
//! record 2 at line 5, of the same superelement type 2, lists 2."; "HIERARCH record 3 at line 8
//! of T1.FEM gives its child 1 (occurrence 5) superelement type 4:" and "HIERARCH record 2 at line
//! 5, of the same superelement type 2, gives its child 1 (occurrence 4) type 3."; "HIERARCH record
//! 3 at line 8 of T1.FEM places its child 1 (occurrence 5) by the record HSUPTRAN at line 30 with
//! 1.0000E+00 in row 1, column 1:" and "HIERARCH record 2 at line 5, of the same superelement type
//! 2, places its child 1 (occurrence 4) by the record HSUPTRAN at line 25 with 8.6603E-01 there.";
//! then "the occurrences of a superelement type hold the same superelements, placed alike: a type
//! is one model, and one loads file.".
bool occurrences_alike(const HeldRecords& R, const KeptOccurrence& A, const KeptOccurrence& P)
{
  const ModelReferences& TOP = R.top;
  const std::vector<int> kids = children_listed(TOP, P);
  const std::vector<int> first = children_listed(TOP, A);
  const auto differ = [&](const std::string& GIVEN, const std::string& FIRST) {
    put_words_ending_together(occurrence_place(TOP, P) + " of " + TOP.file + " " + GIVEN + ":");
    put_words_ending_together(occurrence_place(TOP, A) + ", of the same superelement type " +
                              std::to_string(P.type) + ", " + FIRST + ".");
    return refused_as("the occurrences of a superelement type hold the same superelements, "
                      "placed alike: a type is one model, and one loads file.");
  };
  if (kids.size() != first.size())
    return differ("lists " + std::to_string(kids.size()) +
                    (kids.size() == 1 ? " child" : " children"),
                  "lists " + std::to_string(first.size()));
  for (std::size_t k = 0; k < kids.size(); ++k) {
    const KeptOccurrence* H = R.occurrence(kids[k]);
    const KeptOccurrence* G = R.occurrence(first[k]);
    if (H == nullptr || G == nullptr)
      continue; // refused by occurrences_resolve
    const auto child = [&](const KeptOccurrence& C) {
      return "its child " + std::to_string(k + 1) + " (occurrence " + std::to_string(C.ref) + ")";
    };
    if (H->type != G->type)
      return differ("gives " + child(*H) + " superelement type " + std::to_string(H->type),
                    "gives " + child(*G) + " type " + std::to_string(G->type));
    const KeptMatrix* M = R.matrix(H->transformation);
    const KeptMatrix* N = R.matrix(G->transformation);
    if (M == nullptr || N == nullptr)
      continue; // refused by occurrences_resolve
    const int w = first_apart(*M, rows_of(*N));
    if (w < 0)
      continue;
    const auto W = static_cast<std::size_t>(w);
    const auto [given, held] = values_apart(M->m[W], N->m[W]);
    const auto by = [&](const KeptMatrix& X) {
      return " by the record HSUPTRAN" + at_line(TOP, X.line);
    };
    return differ("places " + child(*H) + by(*M) + " with " + given + " in " + matrix_place(W),
                  "places " + child(*G) + by(*N) + " with " + held + " there");
  }
  return true;
}

//! The hierarchy held by the top's HIERARCH and HSUPTRAN records (TOP, checked for itself by
//! occurrences_resolve) against the files read for it: each record's transformation its own
//! reference (the record family writes it so; another occurrence's would place it there); the
//! type and level of the top's record those of the top's IDENT, and the level of every other
//! that of the IDENT of the file of its type; and the children of each occurrence those the
//! GELMNT2 records of the file of its type give (connections_agree) or, where it holds none,
//! those of the first occurrence of its type (occurrences_alike).
bool held_hierarchy_agrees(const ModelReferences& TOP)
{
  const std::vector<KeptOccurrence>& O = TOP.occurrences;
  for (const KeptOccurrence& H : O) {
    if (H.transformation == H.ref)
      continue;
    gives(occurrence_place(TOP, H), TOP.file, "transformation", H.transformation);
    return refused_as("an occurrence's transformation (word 6) is its own reference, " +
                      std::to_string(H.ref) + ".");
  }
  for (const KeptOccurrence& H : O) {
    const ModelReferences* F = H.ref == 1 ? &TOP : file_of_type(H.type);
    if (F == nullptr || !F->identified)
      continue; // a file without IDENT is refused by its reading
    if (H.ref == 1 && H.type != F->type) {
      gives(occurrence_place(TOP, H), TOP.file, "superelement type", H.type);
      return refused_as("the top's own IDENT record" + at_line(*F, F->ident_line) + " gives type " +
                        std::to_string(F->type) + ".");
    }
    if (H.level != F->level) {
      gives(occurrence_place(TOP, H), TOP.file, "superelement level", H.level);
      return refused_as("the record IDENT" + at_line(*F, F->ident_line) + " of " + F->file +
                        ", read for its type " + std::to_string(H.type) + ", gives level " +
                        std::to_string(F->level) + ".");
    }
  }
  const HeldRecords R(TOP);
  for (const KeptOccurrence& P : O) {
    const ModelReferences* F = P.ref == 1 ? &TOP : file_of_type(P.type);
    if (F != nullptr && !F->connections.empty()) {
      const std::vector<int> kids = children_listed(TOP, P);
      // Of a superelement of level 1 its file's GELMNT2 records are refused as such.
      if (!kids.empty() && !connections_agree(R, P, kids, *F))
        return false;
      continue;
    }
    const KeptOccurrence& A = R.first_of_type(P.type);
    if (&A != &P && !occurrences_alike(R, A, P))
      return false;
  }
  return true;
}

//! The transformation from global axes to those of occurrence IREF as the hierarchy gives it: the
//! product of the HSUPTRAN matrices from the occurrence up to the top's child (QEFSTT's, made
//! here in double) into P, by columns, and into SPREAD how far each of its values can move as
//! the words of the chain move within their rounding (word_rounding of rows 1 to 3 of each
//! matrix; row 4 as written): a product P H whose factors are uncertain by S and U moves by no
//! more than (|P| + S)(|H| + U) - |P| |H|, so that a rotation's rounding is carried into the
//! translations of the chain it turns. False when a record cannot be read or the parents lead
//! nowhere near the top.
bool hierarchy_placement(int IREF, std::array<double, 16>& P, std::array<double, 16>& SPREAD)
{
  P = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  SPREAD = {};
  int ISTAT = 0;
  select_top(ISTAT);
  if (ISTAT != 0)
    return false;
  const int LIMIT = std::max(count_hierarchy(), 0) + 1;
  int cur = IREF;
  for (int step = 0; cur != 1; ++step) {
    if (step > LIMIT)
      return false;
    std::array<float, 8> hier{};
    read_hierarchy(cur, hier, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return false;
    std::array<float, 18> H{};
    read_transformation("HSUPTRAN", helvik::rounded(hier[5]), H, ISTAT);
    if (ISTAT != 0)
      return false;
    std::array<double, 16> Q{};
    std::array<double, 16> S{};
    for (std::size_t j = 0; j < 4; ++j) {
      for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
          const double h = H[2 + 4 * j + k];
          const double u = k < 3 ? word_rounding(h) : 0.0;
          const double p = std::fabs(P[4 * k + i]);
          Q[4 * j + i] += P[4 * k + i] * h;
          S[4 * j + i] += (p + SPREAD[4 * k + i]) * (std::fabs(h) + u) - p * std::fabs(h);
        }
      }
    }
    P = Q;
    SPREAD = S;
    cur = helvik::rounded(hier[6]);
  }
  return true;
}

//! The index the listing gives occurrence REF of type TYPE ("SUPERELEMENT TYPE NO 3 INDEX 2"):
//! its place among the occurrences of its type in the walk over the hierarchy (depth first,
//! children in their order), as the loading numbers them; 0 when the walk cannot be made.
int listing_index(int REF, int TYPE)
{
  std::vector<int> list(static_cast<std::size_t>(MAX_OCCURRENCES));
  int N = 0;
  int ISTAT = 0;
  QEFGLS(1, "ALL", MAX_OCCURRENCES, list, N, ISTAT);
  int index = 0;
  for (int i = 0; i < N && ISTAT == 0; ++i) {
    const int at = list[static_cast<std::size_t>(i)];
    std::array<float, 8> hier{};
    read_hierarchy(at, hier, ISTAT);
    if (ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      ISTAT = 0;
    if (ISTAT == 0 && helvik::rounded(hier[2]) == TYPE)
      ++index;
    if (at == REF)
      return ISTAT == 0 ? index : 0;
  }
  return 0;
}

//! The records that place occurrence REF in the hierarchy, its own first, up to the top's child
//! ("GELMNT2 at line 2 of T2.FEM"): where the top holds the hierarchy, its HSUPTRAN records; else
//! each parent's GELMNT2 of the sub-number that gives the occurrence (its place among the
//! parent's children). Read again from the top's HIERARCH records, on a refusal only. Empty
//! when a record cannot be told.
std::vector<std::string> placing_records(int REF)
{
  const ModelReferences* top = refs.kept.find(1);
  int ISTAT = 0;
  select_top(ISTAT);
  if (top == nullptr || ISTAT != 0)
    return {};
  const bool held = !top->occurrences.empty();
  const ByNumber matrices(top->matrices);
  const int LIMIT = std::max(count_hierarchy(), 0) + 1;
  std::vector<float> hier(HIERARCHY_BUFFER_WORDS);
  const auto read = [&](int OCCURRENCE, std::size_t WORDS) {
    read_hierarchy(OCCURRENCE, std::span<float>(hier).first(WORDS), ISTAT);
    return ISTAT == 0 || ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER;
  };
  std::vector<std::string> out;
  int cur = REF;
  for (int step = 0; cur != 1; ++step) {
    if (step > LIMIT || !read(cur, 8))
      return {};
    const int parent = helvik::rounded(hier[6]);
    if (held) {
      const int t = matrices.at(helvik::rounded(hier[5]));
      if (t < 0)
        return {};
      const KeptMatrix& H = top->matrices[static_cast<std::size_t>(t)];
      out.push_back("HSUPTRAN" + at_line(*top, H.line) + " of " + top->file);
      cur = parent;
      continue;
    }
    // The parent's children, in the order of its GELMNT2 sub-numbers.
    if (!read(parent, hier.size()))
      return {};
    const int n = std::clamp(helvik::rounded(hier[7]), 0, static_cast<int>(hier.size()) - 8);
    int sub = 0;
    for (int k = 1; k <= n && sub == 0; ++k)
      sub = helvik::rounded(hier[static_cast<std::size_t>(7 + k)]) == cur ? k : 0;
    const ModelReferences* P = refs.kept.find(parent);
    if (P == nullptr)
      P = file_of_type(helvik::rounded(hier[2]));
    const KeptConnection* C = P != nullptr && sub > 0 ? connection_of(*P, sub) : nullptr;
    if (C == nullptr)
      return {};
    out.push_back("GELMNT2" + at_line(*P, C->line) + " of " + P->file);
    cur = parent;
  }
  return out;
}

//! The line of a refusal of an RSUPTRAN record that names the records that place its occurrence
//! REF (placing_records): "The record that places it: HSUPTRAN at line 16 of T1.FEM." or "The
//! records that place it, its own first: GELMNT2 at line 2 of T2.FEM and GELMNT2 at line 2 of
//! T1.FEM." Nothing when they cannot be told.
void placed_by(int REF)
{
  const std::vector<std::string> R = placing_records(REF);
  if (R.empty())
    return;
  std::string text =
    R.size() == 1 ? "The record that places it: " : "The records that place it, its own first: ";
  for (std::size_t k = 0; k < R.size(); ++k)
    text.append(k == 0 ? "" : k + 1 == R.size() ? " and " : ", ").append(R[k]);
  put_words_ending_together(text + ".");
}

//! The RSUPTRAN records of M's file, which place occurrence REF, read from it, in place of the
//! hierarchy: each of key 1 (the one the loading reads) and the product the hierarchy gives for
//! the occurrence (the identity for the top), each value within its word's rounding and what the
//! rounding of the chain's words allows the product (hierarchy_placement). Else the first value
//! apart is named, with the value the hierarchy gives and the records that place the occurrence
//! (placed_by): both sides of the disagreement.
bool placements_agree(const ModelReferences& M, int REF)
{
  std::array<double, 16> P{};
  std::array<double, 16> spread{};
  if (!hierarchy_placement(REF, P, spread))
    return true; // the loading's own walk reports a chain it cannot follow
  for (const KeptMatrix& R : M.placements) {
    if (R.ref != 1) {
      record_gives(M, "RSUPTRAN", R.line, "key", std::to_string(R.ref));
      return refused_as(
        "an occurrence's RSUPTRAN record, the one its loads are placed by, has key 1.");
    }
    for (std::size_t k = 0; k < 16; ++k) {
      if (agrees(R.m[k], P[k], spread[k]))
        continue;
      const auto [given, placed] = values_apart(R.m[k], P[k]);
      // The occurrence as the listing names it, with the hierarchy's own number for it.
      const int index = listing_index(REF, M.type);
      const std::string occurrence =
        index > 0 ? "superelement type " + std::to_string(M.type) + " INDEX " +
                      std::to_string(index) + " (occurrence " + std::to_string(REF) + ")"
                  : "occurrence " + std::to_string(REF) + " of type " + std::to_string(M.type);
      record_gives(M, "RSUPTRAN", R.line, given, "in " + matrix_place(k));
      put_words_ending_together("the hierarchy places " + occurrence + " with " + placed +
                                " there (the product of its transformations up to the top).");
      placed_by(REF);
      shell::MSGUSE(2);
      return false;
    }
  }
  return true;
}

//! The warning that M's file, of level 2 or above, holds beams (GELMNT1 type 15) to which the
//! walk over the hierarchy gives no load, as it loads the elements of level-1 superelements only:
//! "*** WARNING: Model file T1.FEM is of superelement level 2: its 4 beams (GELMNT1 type 15,
//! element 501 the first) get no load; only superelements of level 1 are loaded for their
//! elements." ("its beam 91 (GELMNT1 type 15) gets no load" for one), in the listing (severity
//! 0, wrapped between its words) and as one line on standard error. Elements of other types are
//! given no load either, as they are at level 1, and are not named. False, nothing written, when
//! M holds no beam.
bool unloaded_beams(const ModelReferences& M)
{
  int beams = 0;
  const KeptElement* first = nullptr;
  for (const KeptElement& E : M.elements) {
    if (E.type != BEAM_ELEMENT)
      continue;
    ++beams;
    first = first == nullptr ? &E : first;
  }
  if (beams == 0)
    return false;
  const std::string element = std::to_string(first->external);
  const std::string text =
    "*** WARNING: Model file " + M.file + " is of superelement level " + std::to_string(M.level) +
    ": " +
    (beams == 1 ? "its beam " + element + " (GELMNT1 type 15) gets no load"
                : "its " + std::to_string(beams) + " beams (GELMNT1 type 15, element " + element +
                    " the first) get no load") +
    "; only superelements of level 1 are loaded for their elements.";
  put_words_ending_together(text);
  shell::MSGUSE(0);
  int ios = platform::write(platform::UNIT_STDERR, "(A)", text);
  if (ios == 0)
    ios = platform::flush(platform::UNIT_STDERR);
  if (ios != 0) { // the listing holds the warning all the same
    shell::MSGOPR(ios);
    shell::MSGAPP(2, "Cannot write the warning above to standard error.");
    shell::MSGUSE(0);
  }
  return true;
}

//! What the walk over the hierarchy loads of M's file: the elements of a superelement of level 1
//! and the superelements that one of level 2 or above holds. Its level 1 with GELMNT2 records,
//! which would never be followed, is refused naming the file, its level and the records. Its
//! level 2 or above with beams (GELMNT1 type 15, the elements loads are computed for) beside its
//! GELMNT2 records is a file as its writers write it (a top's own nodes and elements besides
//! its superelements): the walk passes the beams over, as it always has, and unloaded_beams says
//! so once for each file (WARNED: the files it was said of).
bool loaded_at_its_level(const ModelReferences& M, std::vector<std::string>& WARNED)
{
  static constexpr std::string_view WALKED = " would not be loaded: a superelement of level 1 is "
                                             "loaded for its elements, one of level 2 or above "
                                             "for the superelements its GELMNT2 records give.";
  if (!M.identified)
    return true;
  if (M.level == 1 && !M.connections.empty()) {
    const std::size_t N = M.connections.size();
    const std::string first = at_line(M, M.connections.front().line);
    record_gives(M, "IDENT", M.ident_line, "superelement level", "1");
    return refused_as(
      (N == 1 ? "its GELMNT2 record" + first
              : "its " + std::to_string(N) + " GELMNT2 records (the first" + first + ")") +
      std::string(WALKED));
  }
  if (M.level >= 2 && std::find(WARNED.begin(), WARNED.end(), M.file) == WARNED.end() &&
      unloaded_beams(M))
    WARNED.push_back(M.file);
  return true;
}

} // namespace

void check_superelement_connections(int ISUP, int& IERR)
{
  const ModelReferences* at = refs.kept.find(ISUP);
  if (at != nullptr && !connections_resolve(*at)) {
    taken_in(at->taken, at->file);
    IERR = -1;
  }
}

void check_superelement_type(int ISUP, int ITYPE, bool TOP, int& IERR)
{
  const ModelReferences* M = refs.kept.find(ISUP);
  if (M == nullptr)
    return;
  if (!types_within_limit(*M)) {
    IERR = -1;
    return;
  }
  if (!M->identified || M->type == ITYPE)
    return; // a file without IDENT is refused by the check of its connections
  record_gives(*M, "IDENT", M->ident_line, "superelement type", std::to_string(M->type));
  refused_as(TOP ? "the file is read for the top superelement, type " + std::to_string(ITYPE) +
                     " (the third value of the MODE card)."
                 : "the file is read for superelement type " + std::to_string(ITYPE) + ".");
  IERR = -1;
}

void check_loaded_hierarchy(int& IERR)
{
  const ModelReferences* top = refs.kept.find(1);
  if (top != nullptr && !top->occurrences.empty() && !held_hierarchy_agrees(*top)) {
    IERR = -1;
    return;
  }
  std::vector<std::string> warned; // the files whose beams get no load, said once each
  for (const ModelReferences& M : refs.kept.kept) {
    if (!M.placements.empty() && !placements_agree(M, M.ref)) {
      IERR = -1;
      return;
    }
    // A top that holds the hierarchy has the file of a type read once, for its first
    // occurrence: its RSUPTRAN says where every occurrence of the type stands.
    for (std::size_t i = 0;
         M.ref != 1 && !M.placements.empty() && top != nullptr && i < top->occurrences.size();
         ++i) {
      const KeptOccurrence& H = top->occurrences[i];
      if (H.type == M.type && H.ref != 1 && H.ref != M.ref && !placements_agree(M, H.ref)) {
        IERR = -1;
        return;
      }
    }
    if (!loaded_at_its_level(M, warned)) {
      IERR = -1;
      return;
    }
  }
}

void check_occurrence_count(int ISUP, int NEXT, int& IERR)
{
  const ModelReferences* at = refs.kept.find(ISUP);
  if (at == nullptr || !at->occurrences.empty() || at->level < 2)
    return;
  const ModelReferences& M = *at;
  const long long N = static_cast<long long>(M.connections.size());
  if (NEXT + N - 1 <= MAX_OCCURRENCES)
    return;
  // The first sub-number beyond the tables, and the record that gives it.
  const int SUB = static_cast<int>(std::max<long long>(MAX_OCCURRENCES - NEXT + 2, 1));
  long long line = 0;
  for (const KeptConnection& C : M.connections)
    if (C.sub == SUB)
      line = C.line;
  record_opening("GELMNT2", M.formatted, line, M.file);
  shell::MSGAPP(1, "gives the hierarchy's occurrence");
  shell::MSGINT(1, MAX_OCCURRENCES + 1);
  shell::MSGAPP(1, "(sub-number");
  shell::MSGINT(1, SUB);
  shell::MSGAPP(1, "of the");
  shell::MSGINT(1, static_cast<int>(N));
  shell::MSGAPP(1, "of occurrence");
  shell::MSGINT(1, ISUP);
  shell::MSGAPP(0, "):");
  beyond_the_tables();
  IERR = -1;
}

void check_superelement_identified(int ISUP, int& IERR)
{
  const ModelReferences* at = refs.kept.find(ISUP);
  if (at != nullptr && !identified(*at)) {
    taken_in(at->taken, at->file);
    IERR = -1;
  }
}

bool connection_refused(int ISUP, int SUB, int TYPE)
{
  const ModelReferences* at = refs.kept.find(ISUP);
  if (at == nullptr)
    return false;
  const KeptConnection* C = connection_of(*at, SUB);
  if (C == nullptr)
    return false;
  if (TYPE > input::SUPERELEMENT_TYPE_LIMIT) {
    type_beyond(*at, record_place(*at, "GELMNT2", C->line), TYPE);
    return true;
  }
  record_opening("GELMNT2", at->formatted, C->line, at->file);
  shell::MSGAPP(1, "gives superelement type");
  shell::MSGINT(1, TYPE);
  shell::MSGAPP(0, ":");
  refused("a superelement of that type holds it: a type cannot contain itself.");
  return true;
}

bool transformation_held(int IPAR, int SUB, int IREF)
{
  const ModelReferences* top = refs.kept.find(1);
  const ModelReferences* parent = refs.kept.find(IPAR);
  if (top == nullptr || parent == nullptr)
    return false;
  const auto T = std::find_if(
    top->matrices.begin(), top->matrices.end(), [&](const KeptMatrix& K) { return K.ref == IREF; });
  const KeptConnection* C = connection_of(*parent, SUB);
  if (T == top->matrices.end() || C == nullptr)
    return false;
  const std::string key = "key " + std::to_string(IREF);
  record_gives(*top, "HSUPTRAN", T->line, key, "again");
  return !refused_as("the hierarchy gives " + key + " to the occurrence that the record GELMNT2" +
                     at_line(*parent, C->line) + (parent == top ? "" : " of " + parent->file) +
                     " places.");
}

std::string hierarchy_holder(std::string_view NAME, int KEY)
{
  const ModelReferences* top = refs.kept.find(1);
  if (top == nullptr)
    return "the hierarchy";
  long long line = 0;
  if (platform::text_eq(NAME, "HIERARCH")) {
    for (const KeptOccurrence& H : top->occurrences)
      if (H.ref == KEY && line == 0)
        line = H.line;
  } else {
    for (const KeptMatrix& T : top->matrices)
      if (T.ref == KEY && line == 0)
        line = T.line;
  }
  if (line > 0)
    return "the hierarchy's record " + std::string(NAME) + at_line(*top, line) + " of " + top->file;
  return "the hierarchy that the GELMNT2 records of " + top->file + " give";
}

void file_asked_by(int ISUP, int SUB)
{
  const ModelReferences* at = refs.kept.find(SUB >= 1 ? ISUP : 1);
  if (at == nullptr)
    return;
  std::string place;
  int type = 0;
  if (SUB >= 1) {
    const KeptConnection* C = connection_of(*at, SUB);
    if (C == nullptr)
      return;
    place = "record GELMNT2" + at_line(*at, C->line);
    type = C->type;
  } else {
    const auto H = std::find_if(at->occurrences.begin(),
                                at->occurrences.end(),
                                [&](const KeptOccurrence& K) { return K.ref == ISUP; });
    if (H == at->occurrences.end())
      return;
    place = occurrence_place(*at, *H);
    type = H->type;
  }
  put_words_ending_together("The file is read for " + place + " of " + at->file +
                            ", which gives superelement type " + std::to_string(type) + ".");
  shell::MSGUSE(2);
}

} // namespace interface
