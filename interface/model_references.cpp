// model_references.cpp: the references between the records of each superelement's model file,
// kept as the reading stores them, and their check before the load stage walks the model.
//
// Word numbers are those of the records as the reader gives them (word 1 the length word):
// GNODE 2 external, 3 internal node number; GCOORD 2 internal node number; GELMNT1 2 external,
// 3 internal element number, 4 element type, 6 on its nodes' internal numbers; GELREF1 2 the
// internal element number, 10 geometry, 11 fixation, 12 eccentricity, 13 unit-vector number,
// a negative one followed after word 13 by one number per node; a section, GUNIVEC or GECCEN
// record 2 its own number; GSETMEMB 2 the set's number, 4 its members' kind (1 nodes, 2
// elements), 6 on the members' internal numbers; IDENT 2 the superelement's level; GELMNT2 2 the
// sub-number of a superelement it holds, 4 that superelement's type; HIERARCH 2 the occurrence, 5
// its level, 6 its transformation (HSUPTRAN), 7 its parent, 8 the number of its children, 9 on
// their references; HSUPTRAN 2 its own number. The concept records (first value their number of
// values) are read from the database when checked: SCONCEPT 2 the concept; SCONMESH 2 the concept,
// 3 the number of groups, 4 on the groups (kind, count, members); SCONPLIS 2 the concept, 3 the
// number of pairs, 4 on the pairs (1, property selector); SPROSELE 2 the selector, 3 the number of
// pairs, 4 on the pairs (type code, property record); a property record (SPROHYDR ...) 2 its own
// number. TDSETNAM 2 the set it names (its name read from the database when checked).
//
// Cost (callgrind, the generated jackets of tools/count_model_job.sh, one Airy step): keeping the
// references as the records are stored and checking them take 10.3 million instructions of a
// 20 000-beam job (5.8 and 4.5; 0.54 % of its 1.92e9 formatted, 0.78 % of its 1.32e9
// unformatted) and 25.3 million of a 50 000-beam job (0.77 % of its 3.30e9 unformatted). The
// record types beside the nodes' and elements' are told by one search of a sorted table made
// from the record directory once a run, and the levels, connections and concepts are looked at
// only where a file has such records: 0.2 million instructions more for 20 000 beams (+0.011 %
// formatted, +0.015 % unformatted) and 0.35 million for 50 000 (+0.007 %, +0.011 %). The
// hierarchy's check against its files (check_loaded_hierarchy, check_superelement_type) reads
// what is kept of the IDENT, GELMNT2, HIERARCH, HSUPTRAN and RSUPTRAN records: about 100
// instructions of a one-file job, 10 000 of a job of 50 occurrences (tools/hierarchy_job.py).
#include "interface/model_references.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "input/blocks/exectl.h"
#include "input/summary.h"
#include "interface/geomod.h"
#include "interface/hierarchy.h"
#include "interface/kept_per_superelement.h"
#include "interface/model_db.h"
#include "interface/model_files.h"
#include "interface/queries.h"
#include "interface/toolkit/directory.h"
#include "platform/recio.h"
#include "shell/messag.h"

namespace interface {

namespace {

//! V as an integer. The copy has refused a model record whose integer words (those of every
//! group kept here) are not whole numbers within the int range (not_integral of
//! model_files.cpp), so that the conversion is exact without a rounding call, which took most
//! of the reading's share of the check; a value outside the range or not a number counts 0.
int as_int(float V)
{
  return V > -2147483520.0f && V < 2147483520.0f ? static_cast<int>(V) : 0;
}

//! Word K (1-based) of W as an integer; 0 beyond it.
int int_word(std::span<const float> W, int K)
{
  return K <= static_cast<int>(W.size()) ? as_int(W[static_cast<std::size_t>(K - 1)]) : 0;
}

//! Word K (1-based) of a record read again from the database, rounded as the queries read it;
//! 0 beyond it.
int db_word(std::span<const float> W, int K)
{
  return K >= 1 && K <= static_cast<int>(W.size())
           ? helvik::rounded(W[static_cast<std::size_t>(K - 1)])
           : 0;
}

//! An element as its GELMNT1 record gives it; its nodes are NODES(first .. first + count - 1)
//! of the references kept. known: its type is one of the element table's.
struct KeptElement {
  int external = 0;
  int internal = 0;
  int type = 0;
  int first = 0;
  int count = 0;
  bool known = false;
};

//! The words of a GELREF1 record that the load stage reads: the internal element number, and
//! words 10 to 21 (the four numbers that may be given per node and the lists of a two-node
//! element after them) as the record holds them, 0 where it ends: they are made integers only
//! for the beams the check looks at. The record's words (its length word among them, whole
//! lines) and the line (record) of its header, for the lists its negative words ask for.
struct KeptElementReferences {
  int element = 0;
  int held = 0;
  std::array<float, 12> words{}; // words 10 .. 21
  long long line = 0;
  int word(int K) const { return as_int(words[static_cast<std::size_t>(K - 10)]); }
};

//! A HIERARCH record of a file that holds the hierarchy: the occurrence, its level,
//! transformation and parent, its children CHILDREN(first .. first + count - 1) of the
//! references kept, and the line (record) of its header, for the messages.
struct KeptOccurrence {
  int ref = 0;
  int type = 0;
  int level = 0;
  int transformation = 0;
  int parent = 0;
  int first = 0;
  int count = 0;
  int listed = 0; // the count its word 8 gives (count: those of its words read with its header)
  int words = 0;  // its words read with its header
  long long line = 0;
};

//! The first GELMNT2 or HSUPTRAN record of a file whose transformation is no rotation
//! (transformation_fault): the record, its number (sub-number, or the HSUPTRAN's own), the line
//! (record) of its header, what is wrong and the value found.
struct TransformationFault {
  enum Kind : unsigned char { NONE, SHORT, LENGTH, ANGLE, ROW4, FAR };
  Kind kind = NONE;
  bool connection = true; // GELMNT2, else HSUPTRAN
  int number = 0;
  int i = 0; // the column (LENGTH, ANGLE), the word count (SHORT), the word (ROW4, FAR)
  int j = 0; // the second column (ANGLE)
  float value = 0.f;
  long long line = 0;
  bool formatted = true;
};

//! A GELMNT2 record: the sub-number and the type of the superelement it holds, and the line
//! (record) of its header; its transformation, words 6-17 (rows 1-3 of the four columns).
struct KeptConnection {
  int sub = 0;
  int type = 0;
  long long line = 0;
  std::array<float, 12> place{};
};

//! A HSUPTRAN or RSUPTRAN record: its key (word 2), the line (record) of its header and its
//! 4 x 4 matrix by columns (words 3-18; 0 where the record ends before).
struct KeptMatrix {
  int ref = 0;
  long long line = 0;
  std::array<float, 16> m{};
};

//! A GSETMEMB record: its set, its place among the set's records and its members' kind (the
//! database's keys), the line (record) of its header in the file of its form, and whether its
//! last line holds a value other than 0 after its count (runs_on: the writer pads with zeros).
struct KeptSetRecord {
  int set = 0;
  int index = 0;
  int kind = 0;
  long long line = 0;
  bool formatted = true;
  bool runs_on = false;
};

//! A TDSETNAM record: the set it names (word 2) and the line (record) of its header in the file
//! of its form. Its name is read from the database when checked.
struct KeptSetName {
  int set = 0;
  long long line = 0;
  bool formatted = true;
};

//! A line (record) that a text record's count took in although it reads as a header (AT 0:
//! none): the text record, its header's line, the line taken in and the header's name.
struct TakenLine {
  std::string record;
  long long line = 0;
  long long at = 0;
  std::string header;
  bool formatted = true;
};

//! What one superelement's records give and hold.
struct ModelReferences {
  int ref = 0;
  std::string file;                           // the model file, for the messages
  int level = 0;                              // IDENT word 2, of its first IDENT record
  int type = 0;                               // IDENT word 3, of the same
  long long ident_line = 0;                   // the line (record) of that IDENT's header
  bool identified = false;                    // an IDENT record came
  std::vector<std::array<int, 2>> nodes;      // GNODE: internal, external number
  std::vector<int> coordinates;               // GCOORD: internal node number
  std::vector<KeptElement> elements;          // GELMNT1
  std::vector<int> element_nodes;             // the elements' nodes, one after the other
  std::vector<KeptElementReferences> gelrefs; // GELREF1
  std::vector<int> sections;                  // the geometry numbers of the section records
  std::vector<int> unit_vectors;              // GUNIVEC
  std::vector<int> eccentricities;            // GECCEN
  int set_records = 0;                        // GSETMEMB
  std::vector<KeptSetRecord> set_places;      // GSETMEMB, where each came
  std::vector<KeptSetName> set_names;         // TDSETNAM
  int concept_records = 0;                    // SCONCEPT, SCONMESH, SCONPLIS, SPROSELE
  std::vector<KeptConnection> connections;    // GELMNT2
  std::vector<KeptOccurrence> occurrences;    // HIERARCH
  std::vector<int> children;                  // their children, one after the other
  std::vector<int> transformations;           // HSUPTRAN
  std::vector<KeptMatrix> matrices;           // HSUPTRAN, whole
  std::vector<KeptMatrix> placements;         // RSUPTRAN
  TakenLine taken;                            // the first header a text record took in
  TransformationFault fault; // the first GELMNT2 or HSUPTRAN that gives no rotation
  bool formatted = true;     // the file's form, for the places of HIERARCH and GELMNT2 records
};

//! What the check keeps of a record type beside the four of every node and element.
enum class Kind : unsigned char {
  UNIT_VECTOR,
  ECCENTRICITY,
  SET,
  SET_NAME,
  IDENT,
  CONNECTION,
  OCCURRENCE,
  TRANSFORMATION,
  PLACEMENT,
  CONCEPT,
  SECTION
};

struct NamedKind {
  std::uint64_t name = 0;
  Kind kind = Kind::SECTION;
};

//! The references kept, those of the records being copied, and the record types looked at
//! beside GNODE, GCOORD, GELMNT1 and GELREF1 by name (sorted; made at the first copy).
struct ReferenceState {
  KeptPerSuperelement<ModelReferences> kept;
  std::vector<NamedKind> kinds;
};
ReferenceState refs;

//! A record name (8 characters, blank-padded) as one word, so that a name is told by one
//! comparison per group looked at.
constexpr std::uint64_t name_word(std::string_view NAME)
{
  std::uint64_t w = 0;
  for (std::size_t i = 8; i-- > 0;)
    w = w << 8 | static_cast<unsigned char>(i < NAME.size() ? NAME[i] : ' ');
  return w;
}

constexpr std::uint64_t GNODE = name_word("GNODE");
constexpr std::uint64_t GCOORD = name_word("GCOORD");
constexpr std::uint64_t GELMNT1 = name_word("GELMNT1");
constexpr std::uint64_t GELREF1 = name_word("GELREF1");

//! The record types looked at beside the four above: those named here, and every section: a
//! model type to which the record directory gives a key of kind SECT (the geometry number a
//! beam's GELREF1 names). TDSECT, a section's name and description, is none, as the section
//! lookup (QEFSEC) never returns it.
std::vector<NamedKind> record_kinds()
{
  std::vector<NamedKind> K = {{name_word("GUNIVEC"), Kind::UNIT_VECTOR},
                              {name_word("GECCEN"), Kind::ECCENTRICITY},
                              {name_word("GSETMEMB"), Kind::SET},
                              {name_word("TDSETNAM"), Kind::SET_NAME},
                              {name_word("IDENT"), Kind::IDENT},
                              {name_word("GELMNT2"), Kind::CONNECTION},
                              {name_word("HIERARCH"), Kind::OCCURRENCE},
                              {name_word("HSUPTRAN"), Kind::TRANSFORMATION},
                              {name_word("RSUPTRAN"), Kind::PLACEMENT},
                              {name_word("SCONCEPT"), Kind::CONCEPT},
                              {name_word("SCONMESH"), Kind::CONCEPT},
                              {name_word("SCONPLIS"), Kind::CONCEPT},
                              {name_word("SPROSELE"), Kind::CONCEPT}};
  // The directory's own walk, its place put back as it was for a walk of another caller.
  const toolkit::QEFDIR_State walk = toolkit::QEFDIR_STATE;
  toolkit::DirEntry e;
  for (int IOPT = 1; e.ierr != 1 && IOPT <= toolkit::QEFDIR_SLOTS + 1;) {
    toolkit::directory_entry(IOPT == 1 ? 1 : 2, e);
    ++IOPT;
    if (e.ierr != 0 || e.categ.trimmed() != "MODL" || e.name.trimmed() == "TDSECT")
      continue;
    const int NKEY = std::clamp(e.nkeya + e.nkeyb, 0, toolkit::QEFDIR_KEYS);
    for (int k = 0; k < NKEY; ++k)
      if (e.keytxt[static_cast<std::size_t>(k)].trimmed() == "SECT") {
        K.push_back({name_word(e.name.trimmed()), Kind::SECTION});
        break;
      }
  }
  toolkit::QEFDIR_STATE = walk;
  std::sort(
    K.begin(), K.end(), [](const NamedKind& A, const NamedKind& B) { return A.name < B.name; });
  return K;
}

void note_element(ModelReferences& M, std::span<const float> W)
{
  KeptElement E{int_word(W, 2), int_word(W, 3), int_word(W, 4), 0, 0, false};
  int NNOD = 0;
  int st = 0;
  NNODEL(E.type, NNOD, st); // an invalid type: no nodes here, the check refuses it
  E.known = st == 0;
  E.first = static_cast<int>(M.element_nodes.size());
  // Its type's nodes, each 0 where the record ends before it (as GEOELE reads them; the copy
  // refuses a record short of its nodes, and the check one that names node 0).
  E.count = std::max(NNOD, 0);
  for (int k = 1; k <= E.count; ++k)
    M.element_nodes.push_back(int_word(W, 5 + k));
  M.elements.push_back(E);
}

//! The line (record) of the header of the record being copied, and the file's form kept in M.
long long header_line(ModelReferences& M)
{
  if (helvik::RFTAB.input <= 0)
    return 0;
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  M.formatted = in.kind.trimmed() != "UNFORMATTED";
  return in.record.line;
}

void note_element_references(ModelReferences& M, std::span<const float> W)
{
  KeptElementReferences R;
  R.element = int_word(W, 2);
  R.held = static_cast<int>(W.size());
  if (W.size() > 9)
    std::copy_n(
      W.begin() + 9, std::min<std::size_t>(W.size() - 9, R.words.size()), R.words.begin());
  R.line = header_line(M);
  M.gelrefs.push_back(R);
}

void note_occurrence(ModelReferences& M, std::span<const float> W)
{
  KeptOccurrence H{int_word(W, 2), int_word(W, 3), int_word(W, 5), int_word(W, 6), int_word(W, 7)};
  H.line = header_line(M);
  H.first = static_cast<int>(M.children.size());
  H.listed = int_word(W, 8);
  H.words = static_cast<int>(W.size());
  H.count = std::clamp(H.listed, 0, std::max(static_cast<int>(W.size()) - 8, 0));
  for (int k = 1; k <= H.count; ++k)
    M.children.push_back(int_word(W, 8 + k));
  M.occurrences.push_back(H);
}

//! A HSUPTRAN or RSUPTRAN record W into TO.
void note_matrix(ModelReferences& M, std::vector<KeptMatrix>& TO, std::span<const float> W)
{
  KeptMatrix K{int_word(W, 2), header_line(M), {}};
  for (std::size_t k = 0; k < K.m.size() && k + 2 < W.size(); ++k)
    K.m[k] = W[k + 2];
  TO.push_back(K);
}

void note_connection(ModelReferences& M, std::span<const float> W)
{
  KeptConnection C{int_word(W, 2), int_word(W, 4), header_line(M), {}};
  for (std::size_t k = 0; k < C.place.size() && k + 5 < W.size(); ++k)
    C.place[k] = W[k + 5];
  M.connections.push_back(C);
}

// ---------------------------------------------------------------------------------------------
// Transformation words at the precision their writers print them: the one rule of every check
// that tests or compares them (a rotation's columns, a HSUPTRAN's row 4, a HSUPTRAN against its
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

//! What record W of a GELMNT2 (CONNECTION) or HSUPTRAN record gives as its transformation, held
//! against a rotation: GELMNT2 words 6 to 14 the rotation by columns (three rows each), 15 to 17
//! the translation, so 17 words at least; HSUPTRAN words 3 to 18 the four columns of rows 1 to
//! 4, row 4 (words 6, 10, 14, 18) 0, 0, 0, 1 (each within its rounding, agrees); the translation
//! within input::LENGTH_LIMIT. The first fault found, or kind NONE.
TransformationFault transformation_fault(std::span<const float> W, bool CONNECTION)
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

//! Record W of a GELMNT2 (CONNECTION) or HSUPTRAN record, held against a rotation: the first of
//! M's records that is not one is kept, with the line of its header.
void note_transformation(ModelReferences& M, std::span<const float> W, bool CONNECTION)
{
  if (M.fault.kind != TransformationFault::NONE)
    return;
  TransformationFault F = transformation_fault(W, CONNECTION);
  if (F.kind == TransformationFault::NONE)
    return;
  F.number = int_word(W, 2);
  F.line = header_line(M);
  F.formatted = M.formatted;
  M.fault = F;
}

//! M grown by the records of A.
void join(ModelReferences& M, const ModelReferences& A)
{
  const auto append = [](auto& TO, const auto& FROM) {
    TO.insert(TO.end(), FROM.begin(), FROM.end());
  };
  const int shift = static_cast<int>(M.element_nodes.size());
  for (KeptElement E : A.elements) {
    E.first += shift;
    M.elements.push_back(E);
  }
  const int shift_children = static_cast<int>(M.children.size());
  for (KeptOccurrence H : A.occurrences) {
    H.first += shift_children;
    M.occurrences.push_back(H);
  }
  if (!M.identified) {
    M.level = A.level;
    M.type = A.type;
    M.ident_line = A.ident_line;
    M.identified = A.identified;
  }
  if (!A.connections.empty() || !A.occurrences.empty())
    M.formatted = A.formatted;
  if (M.taken.at == 0)
    M.taken = A.taken;
  if (M.fault.kind == TransformationFault::NONE)
    M.fault = A.fault;
  append(M.element_nodes, A.element_nodes);
  append(M.children, A.children);
  append(M.nodes, A.nodes);
  append(M.coordinates, A.coordinates);
  append(M.gelrefs, A.gelrefs);
  append(M.sections, A.sections);
  append(M.unit_vectors, A.unit_vectors);
  append(M.eccentricities, A.eccentricities);
  append(M.connections, A.connections);
  append(M.transformations, A.transformations);
  append(M.matrices, A.matrices);
  append(M.placements, A.placements);
  append(M.set_places, A.set_places);
  append(M.set_names, A.set_names);
  M.set_records += A.set_records;
  M.concept_records += A.concept_records;
}

// ---------------------------------------------------------------------------------------------
// The check
// ---------------------------------------------------------------------------------------------

//! The second line of a refusal, "no GCOORD record holds it." (severity 2), written with the
//! first that the caller has put, and a line AFTER it when one is given. Returns false, the
//! check's answer.
bool no_record_holds(std::string_view RECORD,
                     std::string_view WHAT = "it",
                     std::string_view AFTER = {})
{
  shell::MSGPUT("no");
  shell::MSGAPP(1, RECORD);
  shell::MSGAPP(1, "record holds");
  shell::MSGAPP(1, WHAT);
  shell::MSGAPP(0, ".");
  if (!AFTER.empty()) { // its first word opens the line, the rest wraps at blanks
    const std::size_t cut = std::min(AFTER.find(' '), AFTER.size());
    shell::MSGPUT(AFTER.substr(0, cut));
    if (cut < AFTER.size())
      shell::MSGAPP(1, AFTER.substr(cut + 1));
  }
  shell::MSGUSE(2);
  return false;
}

//! A refusal's second line TEXT (severity 2). Returns false.
bool refused(std::string_view TEXT)
{
  shell::MSGPUT(TEXT);
  shell::MSGUSE(2);
  return false;
}

//! The opening of a refusal on element E of FILE: "Element 504 (internal 4) of T1.FEM".
void element_of(const KeptElement& E, std::string_view FILE)
{
  shell::MSGPUT("Element");
  shell::MSGINT(1, E.external);
  shell::MSGAPP(1, "(internal");
  shell::MSGINT(1, E.internal);
  shell::MSGAPP(0, ") of");
  shell::MSGAPP(1, FILE);
}

//! "Element 504 (internal 4) of T1.FEM uses node 5 (internal):" and that no RECORD holds it.
bool node_missing(const KeptElement& E, std::string_view FILE, int NODE, std::string_view RECORD)
{
  element_of(E, FILE);
  shell::MSGAPP(1, "uses node");
  shell::MSGINT(1, NODE);
  shell::MSGAPP(1, "(internal):");
  return no_record_holds(RECORD);
}

//! "Element 501 (internal 1) of T1.FEM gives geometry number 7:" and that no RECORD holds it.
bool reference_missing(const KeptElement& E,
                       std::string_view FILE,
                       std::string_view WHAT,
                       int N,
                       std::string_view RECORD)
{
  element_of(E, FILE);
  shell::MSGAPP(1, "gives");
  shell::MSGAPP(1, WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(0, ":");
  return no_record_holds(RECORD);
}

//! "Node 3 (internal) of T1.FEM is within the count of its records:" and that no RECORD holds
//! it (WHAT "Node", "Element" or "Superelement"; KIND "internal" or "sub-number"), then AFTER
//! when given.
bool counted_missing(std::string_view WHAT,
                     int N,
                     std::string_view FILE,
                     std::string_view RECORD,
                     std::string_view KIND = "internal",
                     std::string_view AFTER = {})
{
  shell::MSGPUT(WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(1, "(");
  shell::MSGAPP(0, KIND);
  shell::MSGAPP(0, ") of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "is within the count of its records:");
  return no_record_holds(RECORD, "it", AFTER);
}

void record_opening(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE);

//! GELREF1 record R of M, of element E (of a type of the element table), holds the lists that
//! its negative words 10 to 13 (geometry, fixation, eccentricity, unit vector) ask for: after
//! word 13, one value per node of E's type for each, in that order (the lists read of a beam,
//! QEFGF1 and QEFBLN, and kept for any other). A record holds whole lines, a short last line
//! read with zeros (the copy's rule). Else "Record GELREF1 at line 20 of T1.FEM, key 1, holds
//! 12 values:" and "the program reads 14: after word 13 a list of 2 values (one per node of
//! element type 15) for its negative word 12 (eccentricity)." (severity 2). Returns whether it
//! holds them.
bool lists_held(const ModelReferences& M, const KeptElementReferences& R, const KeptElement& E)
{
  static constexpr std::array<std::string_view, 4> WHAT = {
    "geometry", "fixation", "eccentricity", "unit vector"};
  int negative = 0;
  for (int k = 10; k <= 13; ++k)
    negative += R.word(k) < 0 ? 1 : 0;
  const int reads = 13 + negative * E.count;
  if (R.held >= reads)
    return true;
  record_opening("GELREF1", M.formatted, R.line, M.file);
  shell::MSGAPP(0, ", key");
  shell::MSGINT(1, R.element);
  shell::MSGAPP(0, ", holds");
  shell::MSGINT(1, R.held - 1);
  shell::MSGAPP(1, R.held - 1 == 1 ? "value:" : "values:");
  std::string lists = std::to_string(reads - 1) + ": after word 13 a list of " +
                      std::to_string(E.count) + (E.count == 1 ? " value" : " values") +
                      " (one per node of element type " + std::to_string(E.type) + ") for " +
                      (negative == 1 ? "its negative word " : "each of its negative words ");
  int said = 0;
  for (int k = 10; k <= 13; ++k) {
    if (R.word(k) >= 0)
      continue;
    if (++said > 1)
      lists += said == negative ? " and " : ", ";
    lists.append(std::to_string(k)).append(" (").append(WHAT[static_cast<std::size_t>(k - 10)]);
    lists += ")";
  }
  shell::MSGPUT("the program reads");
  shell::MSGAPP(1, lists + ".");
  shell::MSGUSE(2);
  return false;
}

//! The first line of a refusal, "A SCONMESH record of T1.FEM gives concept 3:" (OPENING "A
//! SCONMESH record", WHAT "concept"), put for the second.
void gives(std::string_view OPENING, std::string_view FILE, std::string_view WHAT, int N)
{
  shell::MSGPUT(OPENING);
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "gives");
  shell::MSGAPP(1, WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(0, ":");
}

//! "A SCONMESH record of T1.FEM gives concept 3:" (OPENING "A SCONMESH record", WHAT
//! "concept") and that no RECORD holds it.
bool given_missing(std::string_view OPENING,
                   std::string_view FILE,
                   std::string_view WHAT,
                   int N,
                   std::string_view RECORD)
{
  gives(OPENING, FILE, WHAT, N);
  return no_record_holds(RECORD);
}

//! "Set LEGS (number 1) of T1.FEM has member 9 (internal):" (OPENING "Set LEGS (number 1)")
//! and that no RECORD holds it (then AFTER, when given).
bool member_missing(std::string_view OPENING,
                    std::string_view FILE,
                    int N,
                    std::string_view RECORD,
                    std::string_view AFTER = {})
{
  shell::MSGPUT(OPENING);
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "has member");
  shell::MSGINT(1, N);
  shell::MSGAPP(1, "(internal):");
  return no_record_holds(RECORD, "it", AFTER);
}

//! A flag per internal number 1 .. size - 1; a number outside is held by no record.
struct Held {
  std::vector<unsigned char> flag;
  bool has(int N) const
  {
    return N >= 1 && N < static_cast<int>(flag.size()) && flag[static_cast<std::size_t>(N)] != 0;
  }
  void set(int N)
  {
    if (N >= 1 && N < static_cast<int>(flag.size()))
      flag[static_cast<std::size_t>(N)] = 1;
  }
};

//! A sorted copy of the numbers a group's records hold.
struct Numbers {
  std::vector<int> sorted;
  Numbers() = default;
  explicit Numbers(const std::vector<int>& V)
    : sorted(V)
  {
    std::sort(sorted.begin(), sorted.end());
  }
  bool has(int N) const { return std::binary_search(sorted.begin(), sorted.end(), N); }
};

//! The numbers (word 2) that the records of GROUP of the selected superelement hold. False when
//! the database cannot give them (the load stage's queries report it).
bool numbers_of(std::string_view GROUP, Numbers& N)
{
  N.sorted.clear();
  const int ISTAT =
    each_whole_record(GROUP, [&](std::span<const float> W) { N.sorted.push_back(db_word(W, 2)); });
  std::sort(N.sorted.begin(), N.sorted.end());
  return ISTAT == 0;
}

//! "Set LEGS (number 1) of T1.FEM" (its TDSETNAM record's name, the number alone without one).
std::string set_opening(int SET)
{
  int st = 0;
  platform::FixedText<80> name = set_name(SET, st);
  if (st != 0)
    name = platform::FixedText<80>(); // a name read cleanly or none
  std::string opening = "Set";
  if (!name.trimmed().empty()) // a set without its TDSETNAM record goes by its number alone
    opening.append(" ").append(name.trimmed());
  return opening.append(" (number ").append(std::to_string(SET)).append(")");
}

void record_opening(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE);

//! Name TEXT as the cards' set lookup takes it: left-justified, without trailing blanks.
std::string_view left_justified(std::string_view TEXT)
{
  const std::string_view t = platform::trim(TEXT);
  return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

//! The sets of superelement M (selected in the database) each of a name of its own: a card names
//! a set by its name (ELIM BRACES), and a name that two TDSETNAM records give two sets would
//! take the members of both. Else the later record is refused (severity 2) naming the name, both
//! records and their lines: "Record TDSETNAM at line 37 of T1.FEM gives set 2 the name BRACES:"
//! and "the record TDSETNAM at line 33 gives it to set 1: a card that names a set would take the
//! members of both." Names are compared as the set lookup takes them (left_justified); a blank
//! one names no set. Each name is read from the database (set_name); one that cannot be read is
//! left to the load stage's lookup, which reports it.
bool set_names_differ(const ModelReferences& M)
{
  struct Named {
    std::string name;
    std::size_t at = 0; // in M.set_names, the file's order
  };
  std::vector<Named> named;
  for (std::size_t k = 0; k < M.set_names.size(); ++k) {
    int st = 0;
    const platform::FixedText<80> name = set_name(M.set_names[k].set, st);
    if (st < 0)
      return true;
    // 7304, a record longer than the read: its name read all the same.
    if (const std::string_view n = left_justified(name.view()); !n.empty())
      named.push_back({std::string(n), k});
  }
  std::sort(named.begin(), named.end(), [](const Named& A, const Named& B) {
    return A.name != B.name ? A.name < B.name : A.at < B.at;
  });
  // The first record in the file that gives a name again (the second of its name: a third comes
  // later), and the one before it, the first that gave it.
  const Named* again = nullptr;
  for (std::size_t k = 1; k < named.size(); ++k)
    if (named[k].name == named[k - 1].name && (again == nullptr || named[k].at < again->at))
      again = &named[k];
  if (again == nullptr)
    return true;
  const Named* before = again - 1;
  const KeptSetName& A = M.set_names[again->at];
  const KeptSetName& B = M.set_names[before->at];
  record_opening("TDSETNAM", A.formatted, A.line, M.file);
  shell::MSGAPP(1, "gives set");
  shell::MSGINT(1, A.set);
  shell::MSGAPP(1, "the name");
  shell::MSGAPP(1, again->name);
  shell::MSGAPP(0, ":");
  shell::MSGPUT("the record TDSETNAM at");
  shell::MSGAPP(1, B.formatted ? "line" : "record");
  shell::MSGINT(1, static_cast<int>(std::min<long long>(B.line, INT_MAX)));
  shell::MSGAPP(1, "gives it to set");
  shell::MSGINT(1, B.set);
  shell::MSGAPP(0, ": a card that names a set would take the members of both.");
  shell::MSGUSE(2);
  return false;
}

//! Each GSETMEMB record of superelement M ends where its count does: the values its last line
//! holds after the count are the writer's padding, zeros. One that holds another value is
//! refused (severity 2) naming the set, the record and its line: "Set LEGS (number 1) of T1.FEM
//! has a GSETMEMB record at line 35 whose last line holds a value other than 0 after its count:"
//! and "the count is short of the members written, or the members run on.".
bool set_records_end(const ModelReferences& M)
{
  const auto at = std::find_if(
    M.set_places.begin(), M.set_places.end(), [](const KeptSetRecord& P) { return P.runs_on; });
  if (at == M.set_places.end())
    return true;
  shell::MSGPUT(set_opening(at->set));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, M.file);
  shell::MSGAPP(1, "has a GSETMEMB record at");
  shell::MSGAPP(1, at->formatted ? "line" : "record");
  shell::MSGINT(1, static_cast<int>(std::min<long long>(at->line, INT_MAX)));
  shell::MSGAPP(1, "whose last line holds a value other than 0 after its count:");
  return refused("the count is short of the members written, or the members run on.");
}

//! The members of the sets of superelement M (selected in the database): each node member held
//! by a GNODE record of NODES, each element member by a GELMNT1 record of ELEMENTS. A member 0
//! within a record's count is held by none: no writer counts the zeros that pad a record's last
//! line (the count is the record's own length), so a 0 comes of a count larger than the members
//! written, or of a record one line short that took in the header of the record after it. Its
//! refusal names the set's record and its line.
bool sets_resolve(const ModelReferences& M, const Held& NODES, const Held& ELEMENTS)
{
  if (!set_records_end(M))
    return false;
  int bad_set = 0;
  int bad_index = 0;
  int bad_member = 0;
  int bad_kind = 0;
  each_whole_record("GSETMEMB", [&](std::span<const float> W) {
    if (bad_kind != 0)
      return;
    const int kind = int_word(W, 4);
    if (kind != 1 && kind != 2)
      return;
    const Held& held = kind == 1 ? NODES : ELEMENTS;
    for (int k = 6; k <= static_cast<int>(W.size()); ++k) {
      const int member = int_word(W, k);
      if (!held.has(member)) {
        bad_set = int_word(W, 2);
        bad_index = int_word(W, 3);
        bad_member = member;
        bad_kind = kind;
        return;
      }
    }
  });
  if (bad_kind == 0)
    return true;
  const std::string opening = set_opening(bad_set);
  const std::string_view record = bad_kind == 1 ? "GNODE" : "GELMNT1";
  const auto place = std::find_if(M.set_places.begin(), M.set_places.end(), [&](const auto& P) {
    return P.set == bad_set && P.index == bad_index && P.kind == bad_kind;
  });
  if (bad_member != 0 || place == M.set_places.end())
    return member_missing(opening, M.file, bad_member, record);
  const std::string after =
    std::string("The count of its GSETMEMB record at ")
      .append(place->formatted ? "line " : "record ")
      .append(std::to_string(place->line))
      .append(" may be larger than the members written, or the record after it was taken in.");
  return member_missing(opening, M.file, 0, record, after);
}

//! The structural concepts of superelement M (selected in the database): the concept of each
//! SCONMESH record held by a SCONCEPT record and each element of its groups of elements (kind 2;
//! 0 is none) by a GELMNT1 record of ELEMENTS; the concept of each SCONPLIS record held by a
//! SCONCEPT record and each property selector its pairs give (first value 1) by a SPROSELE
//! record; each property record a SPROSELE pair gives (a type code of a property record) by a
//! record of that type. These are what the member set-up reads (GEOCON, GETCAT).
bool concepts_resolve(const ModelReferences& M, const Held& ELEMENTS)
{
  const std::string_view FILE = M.file;
  Numbers concepts;
  Numbers selectors;
  if (!numbers_of("SCONCEPT", concepts) || !numbers_of("SPROSELE", selectors))
    return true;
  // The first reference no record holds: its refusal, written once the walks are done.
  std::function<bool()> refusal;
  each_whole_record("SCONMESH", [&](std::span<const float> W) {
    if (refusal)
      return;
    const int ICON = db_word(W, 2);
    if (!concepts.has(ICON)) {
      refusal = [=] {
        return given_missing("A SCONMESH record", FILE, "concept", ICON, "SCONCEPT");
      };
      return;
    }
    const int NW = static_cast<int>(W.size());
    const int NGROUP = db_word(W, 3);
    int pos = 4;
    for (int g = 1; g <= NGROUP && pos + 1 <= NW; ++g) {
      const int kind = db_word(W, pos);
      const int count = std::clamp(db_word(W, pos + 1), 0, NW);
      for (int m = pos + 2; kind == 2 && m < pos + 2 + count && m <= NW; ++m) {
        const int element = db_word(W, m);
        if (element != 0 && !ELEMENTS.has(element)) {
          refusal = [=] {
            return member_missing("Concept " + std::to_string(ICON), FILE, element, "GELMNT1");
          };
          return;
        }
      }
      pos += 2 + count;
    }
  });
  each_whole_record("SCONPLIS", [&](std::span<const float> W) {
    if (refusal)
      return;
    const int ICON = db_word(W, 2);
    if (!concepts.has(ICON)) {
      refusal = [=] {
        return given_missing("A SCONPLIS record", FILE, "concept", ICON, "SCONCEPT");
      };
      return;
    }
    const int NPAIR = db_word(W, 3);
    for (int p = 0; p < NPAIR && 5 + 2 * p <= static_cast<int>(W.size()); ++p) {
      const int selector = db_word(W, 5 + 2 * p);
      if (db_word(W, 4 + 2 * p) == 1 && !selectors.has(selector)) {
        refusal = [=] {
          return given_missing(
            "Concept " + std::to_string(ICON), FILE, "property selector", selector, "SPROSELE");
        };
        return;
      }
    }
  });
  // The numbers of each property record type, read when a selector first names it.
  std::array<Numbers, 16> properties;
  std::array<bool, 16> read{};
  each_whole_record("SPROSELE", [&](std::span<const float> W) {
    if (refusal)
      return;
    const int NPAIR = db_word(W, 3);
    for (int p = 0; p < NPAIR && 5 + 2 * p <= static_cast<int>(W.size()); ++p) {
      const int code = db_word(W, 4 + 2 * p);
      const std::string_view type = property_record(code);
      if (type.empty())
        continue; // a code of no property record matches nothing
      const auto c = static_cast<std::size_t>(code);
      if (!read[c]) {
        numbers_of(type, properties[c]);
        read[c] = true;
      }
      const int property = db_word(W, 5 + 2 * p);
      if (!properties[c].has(property)) {
        const int selector = db_word(W, 2);
        refusal = [=] {
          return given_missing(
            "Property selector " + std::to_string(selector), FILE, type, property, type);
        };
        return;
      }
    }
  });
  return refusal ? refusal() : true;
}

//! The references of one superelement's records; false after the error of the first one that
//! no record holds.
bool references_resolve(const ModelReferences& M)
{
  const std::string_view FILE = M.file;
  // The load stage reads nodes 1 to the GNODE records and elements 1 to the GELMNT1 records; a
  // number beyond the records' count was refused as the file was read, but for a GCOORD record
  // of a node no GNODE record lists, which is passed over.
  const int NNOD = static_cast<int>(M.nodes.size());
  const int NEL = static_cast<int>(M.elements.size());
  if (NEL == 0) { // every load 0, the listing's "0 BASIC ELEMENTS"
    shell::MSGPUT("Model file");
    shell::MSGAPP(1, FILE);
    shell::MSGAPP(1, "gives no element to load:");
    return no_record_holds("GELMNT1", "one");
  }
  Held gnode{std::vector<unsigned char>(static_cast<std::size_t>(NNOD) + 1, 0)};
  Held gcoord{std::vector<unsigned char>(static_cast<std::size_t>(NNOD) + 1, 0)};
  for (const auto& n : M.nodes)
    gnode.set(n[0]);
  for (const int n : M.coordinates)
    gcoord.set(n);
  // The position among the kept elements of each internal number, and of its GELREF1 record.
  std::vector<int> element_at(static_cast<std::size_t>(NEL) + 1, -1);
  std::vector<int> gelref_at(static_cast<std::size_t>(NEL) + 1, -1);
  for (int e = 0; e < NEL; ++e) {
    const int internal = M.elements[static_cast<std::size_t>(e)].internal;
    if (internal >= 1 && internal <= NEL)
      element_at[static_cast<std::size_t>(internal)] = e;
  }
  // The elements held, for the sets and the concepts, read from the database with the
  // superelement selected (the geometry access selects the occurrence it walks, GEOCUR, whatever
  // was selected before). False when it cannot be selected: the geometry access reports it.
  Held gelmnt1;
  const auto select_with_elements = [&] {
    int ISTAT = 0;
    select_superelement(M.ref, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return false;
    if (gelmnt1.flag.empty()) {
      gelmnt1.flag.assign(static_cast<std::size_t>(NEL) + 1, 0);
      for (int e = 1; e <= NEL; ++e)
        if (element_at[static_cast<std::size_t>(e)] >= 0)
          gelmnt1.set(e);
    }
    return true;
  };
  // The sets first: one whose count is a line too large took in the header of the record after
  // it, and is named before what that record held is found missing below.
  if (M.set_names.size() > 1 && select_with_elements() && !set_names_differ(M))
    return false;
  if (M.set_records > 0 && select_with_elements() && !sets_resolve(M, gnode, gelmnt1))
    return false;
  for (int e = 0; e < NEL; ++e) {
    const KeptElement& E = M.elements[static_cast<std::size_t>(e)];
    if (!E.known) { // the geometry access could give neither its nodes nor its kind
      element_of(E, FILE);
      shell::MSGAPP(1, "gives element type");
      shell::MSGINT(1, E.type);
      shell::MSGAPP(0, ":");
      return refused("the element table holds no such type.");
    }
    for (int k = 0; k < E.count; ++k) {
      const int node = M.element_nodes[static_cast<std::size_t>(E.first + k)];
      if (!gnode.has(node))
        return node_missing(E, FILE, node, "GNODE");
      if (!gcoord.has(node))
        return node_missing(E, FILE, node, "GCOORD");
    }
  }
  for (int r = 0; r < static_cast<int>(M.gelrefs.size()); ++r) {
    const KeptElementReferences& R = M.gelrefs[static_cast<std::size_t>(r)];
    const int e = R.element;
    if (e < 1 || e > NEL || element_at[static_cast<std::size_t>(e)] < 0) {
      shell::MSGPUT("A GELREF1 record of");
      shell::MSGAPP(1, FILE);
      shell::MSGAPP(1, "gives element");
      shell::MSGINT(1, e);
      shell::MSGAPP(1, "(internal):");
      return no_record_holds("GELMNT1");
    }
    const int at = element_at[static_cast<std::size_t>(e)];
    if (!lists_held(M, R, M.elements[static_cast<std::size_t>(at)]))
      return false;
    if (gelref_at[static_cast<std::size_t>(e)] < 0) // the first record is the one read
      gelref_at[static_cast<std::size_t>(e)] = r;
  }
  const Numbers sections(M.sections);
  const Numbers unit_vectors(M.unit_vectors);
  const Numbers eccentricities(M.eccentricities);
  for (const KeptElement& E : M.elements) {
    if (E.type != BEAM_ELEMENT)
      continue; // the load stage reads no references of other elements
    const int r =
      E.internal >= 1 && E.internal <= NEL ? gelref_at[static_cast<std::size_t>(E.internal)] : -1;
    if (r < 0) {
      element_of(E, FILE);
      shell::MSGAPP(1, "is a beam without references:");
      return no_record_holds("GELREF1");
    }
    const KeptElementReferences& R = M.gelrefs[static_cast<std::size_t>(r)];
    const auto missing = [&](std::string_view WHAT, int N, std::string_view RECORD) {
      return reference_missing(E, FILE, WHAT, N, RECORD);
    };
    // The geometry number as QEFGF1 gives it to the member tables: a negative one by the first
    // of the list after word 13. 0 is no section, the member tables' own refusal. A section
    // whose diameter GEOSEC cannot read makes a general beam, as the member set-up says.
    const int geono = R.word(10) < 0 ? R.word(14) : R.word(10);
    if (geono > 0 && !sections.has(geono))
      return missing("geometry number", geono, "beam section");
    // The unit-vector number as QEFGF1 gives it to the member axes: a negative one by the first
    // of its list, after the lists (two numbers each) of the negative words 10 to 12.
    // A number from the list must be held, 0 too.
    const bool listed = R.word(13) < 0;
    int transno = R.word(13);
    if (listed) {
      int first = 14;
      for (int k = 10; k <= 12; ++k)
        first += R.word(k) < 0 ? 2 : 0;
      transno = first <= 21 ? R.word(first) : 0;
    }
    if ((listed || transno > 0) && !unit_vectors.has(transno))
      return missing("unit vector", transno, "GUNIVEC");
    // The eccentricity of each end as QEFBLN reads it: a negative word 12 by the list after
    // word 13 and the lists of words 10 and 11 when those are -1; 0 is none.
    for (int k = 1; k <= 2; ++k) {
      int ecc = R.word(12);
      if (ecc < 0) {
        int pos = 13 + k;
        pos += R.word(10) == -1 ? 2 : 0;
        pos += R.word(11) == -1 ? 2 : 0;
        ecc = R.word(pos);
      }
      if (ecc >= 1 && !eccentricities.has(ecc))
        return missing("eccentricity", ecc, "GECCEN");
    }
  }
  // Numbers within the counts that no record holds (a record given twice): the load stage
  // reads every one.
  for (int e = 1; e <= NEL; ++e)
    if (element_at[static_cast<std::size_t>(e)] < 0)
      return counted_missing("Element", e, FILE, "GELMNT1");
  for (int n = 1; n <= NNOD; ++n) {
    if (!gnode.has(n))
      return counted_missing("Node", n, FILE, "GNODE");
    if (!gcoord.has(n))
      return counted_missing("Node", n, FILE, "GCOORD");
  }
  return M.concept_records == 0 || !select_with_elements() || concepts_resolve(M, gelmnt1);
}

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

//! A refusal's opening on record NAME of FILE whose header the copy found at LINE, in the file's
//! form (FORMATTED or not): "Record GELMNT2 at line 6 of T1.FEM" ("at record 6" unformatted).
void record_opening(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE)
{
  shell::MSGPUT("Record");
  shell::MSGAPP(1, NAME);
  shell::MSGAPP(1, FORMATTED ? "at line" : "at record");
  shell::MSGINT(1, static_cast<int>(std::min<long long>(LINE, 2147483647)));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, FILE);
}

//! M's GELMNT2 and HSUPTRAN records each give a transformation whose rotation is one (its columns
//! of length 1 and at right angles, ROTATION_TOLERANCE) and, of a HSUPTRAN, whose row 4 is 0, 0,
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
                     : "a HSUPTRAN record holds 18, its transformation in words 3 to 18.");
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

//! A float word holds every whole number up to 2^24, and above it only some (16777217 is read
//! as 16777216).
constexpr int WHOLE_IN_A_WORD = 16777216;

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
  if (TYPE >= WHOLE_IN_A_WORD) {
    shell::MSGAPP(0, "; the type is as read: a word holds whole numbers beyond");
    shell::MSGINT(1, WHOLE_IN_A_WORD);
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
  std::vector<std::pair<int, int>> by_ref;
  for (int i = 0; i < static_cast<int>(O.size()); ++i)
    by_ref.emplace_back(O[static_cast<std::size_t>(i)].ref, i);
  std::sort(by_ref.begin(), by_ref.end());
  const auto at = [&](int REF) {
    const auto p = std::lower_bound(by_ref.begin(), by_ref.end(), std::make_pair(REF, -1));
    return p != by_ref.end() && p->first == REF ? p->second : -1;
  };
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

//! The hierarchy a file holds in its HIERARCH records (the loading reads no GELMNT2 then), as
//! the walks over it read it: each occurrence's level 1 with no child, or above with one at
//! least; every child it lists held by a HIERARCH record, never the top (reference 1), and
//! listed once in all the records; every occurrence but the top listed among the children of
//! the one its parent names, with its transformation held by a HSUPTRAN record, and reached
//! from the top through the children (records that lead round in a cycle are not). A place 0
//! among the children holds none.
bool occurrences_resolve(const ModelReferences& M)
{
  if (!occurrence_counts_hold(M))
    return false;
  const std::vector<KeptOccurrence>& O = M.occurrences;
  // The records by reference (a reference is held once: the copy passes over a repeat).
  std::vector<std::pair<int, int>> by_ref;
  for (int i = 0; i < static_cast<int>(O.size()); ++i)
    by_ref.emplace_back(O[static_cast<std::size_t>(i)].ref, i);
  std::sort(by_ref.begin(), by_ref.end());
  const auto at = [&](int REF) {
    const auto p = std::lower_bound(by_ref.begin(), by_ref.end(), std::make_pair(REF, -1));
    return p != by_ref.end() && p->first == REF ? p->second : -1;
  };
  const Numbers transformations(M.transformations);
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
    if (!transformations.has(H.transformation))
      return given_missing(
        occurrence_place(M, H), M.file, "transformation", H.transformation, "HSUPTRAN");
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

//! The levels and connections of superelement M, read by the hierarchy's loading (QEFHIR): a
//! file that holds the hierarchy by its HIERARCH records (occurrences_resolve); any other, its
//! IDENT level 1 (a superelement of elements), or 2 and above with GELMNT2 records whose
//! sub-numbers are 1 to their count (the loading finds each child by its sub-number) and give
//! a superelement type of 1 or above.
bool connections_resolve(const ModelReferences& M)
{
  const std::string_view FILE = M.file;
  if (!transformations_hold(M))
    return false;
  if (!M.occurrences.empty())
    return occurrences_resolve(M);
  if (!identified(M))
    return false;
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

//! A refusal's second line TEXT, wrapped between its words (severity 2). Returns false.
bool refused_as(std::string_view TEXT)
{
  put_words(TEXT);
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
  put_words("Record " + std::string(RECORD) + at_line(M, LINE) + " of " + M.file + " gives " +
            std::string(WHAT) + " " + VALUE + ":");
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

//! The hierarchy held by the top's HIERARCH and HSUPTRAN records (TOP, checked for itself by
//! occurrences_resolve) against the files read for it: each record's transformation its own
//! reference (the record family writes it so; another occurrence's would place it there); the
//! type and level of the top's record those of the top's IDENT, and the level of every other
//! that of the IDENT of the file of its type; and where the file of an occurrence's type holds
//! GELMNT2 records, one for each child it lists, the k-th child (places 0 passed over) of the
//! type of the GELMNT2 of sub-number k and its HSUPTRAN matrix that record's transformation.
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
  std::vector<std::pair<int, int>> by_ref;
  for (int i = 0; i < static_cast<int>(O.size()); ++i)
    by_ref.emplace_back(O[static_cast<std::size_t>(i)].ref, i);
  std::sort(by_ref.begin(), by_ref.end());
  const auto occurrence = [&](int REF) -> const KeptOccurrence* {
    const auto p = std::lower_bound(by_ref.begin(), by_ref.end(), std::make_pair(REF, -1));
    return p != by_ref.end() && p->first == REF ? &O[static_cast<std::size_t>(p->second)] : nullptr;
  };
  const auto matrix = [&](int REF) -> const KeptMatrix* {
    for (const KeptMatrix& K : TOP.matrices)
      if (K.ref == REF)
        return &K;
    return nullptr;
  };
  for (const KeptOccurrence& P : O) {
    const ModelReferences* F = P.ref == 1 ? &TOP : file_of_type(P.type);
    if (F == nullptr || F->connections.empty())
      continue; // the hierarchy is the HIERARCH records' alone
    int listed = 0;
    for (int k = 0; k < P.count; ++k)
      listed += TOP.children[static_cast<std::size_t>(P.first + k)] != 0 ? 1 : 0;
    const int NSUB = static_cast<int>(F->connections.size());
    if (listed == 0)
      continue; // a superelement of level 1: its file's GELMNT2 records are refused as such
    if (listed != NSUB) {
      shell::MSGPUT(occurrence_place(TOP, P));
      shell::MSGAPP(1, "of");
      shell::MSGAPP(1, TOP.file);
      shell::MSGAPP(1, "lists");
      shell::MSGINT(1, listed);
      shell::MSGAPP(1, listed == 1 ? "child:" : "children:");
      return refused_as(F->file + ", read for its type " + std::to_string(P.type) + ", holds " +
                        std::to_string(NSUB) +
                        (NSUB == 1 ? " GELMNT2 record" : " GELMNT2 records") +
                        ", one for each superelement it holds.");
    }
    int sub = 0;
    for (int k = 0; k < P.count; ++k) {
      const int child = TOP.children[static_cast<std::size_t>(P.first + k)];
      if (child == 0)
        continue;
      ++sub;
      const auto C = std::find_if(F->connections.begin(),
                                  F->connections.end(),
                                  [&](const KeptConnection& X) { return X.sub == sub; });
      if (C == F->connections.end())
        return sub_number_missing(*F, sub);
      const KeptOccurrence* H = occurrence(child);
      if (H == nullptr)
        continue; // refused by occurrences_resolve
      const std::string connection = "the record GELMNT2" + at_line(*F, C->line) + " of " +
                                     F->file + ", sub-number " + std::to_string(sub) +
                                     " of occurrence " + std::to_string(P.ref) + ",";
      if (H->type != C->type) {
        gives(occurrence_place(TOP, *H), TOP.file, "superelement type", H->type);
        return refused_as(connection + " gives type " + std::to_string(C->type) + " for it.");
      }
      const KeptMatrix* M = matrix(H->transformation);
      if (M == nullptr)
        continue; // refused by occurrences_resolve
      for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t i = 0; i < 3; ++i) {
          const float given = M->m[4 * j + i];
          const float connected = C->place[3 * j + i];
          if (agrees(given, connected, word_rounding(connected)))
            continue;
          const auto [g, c] = values_apart(given, connected);
          record_gives(TOP, "HSUPTRAN", M->line, g, "in " + matrix_place(4 * j + i));
          return refused_as(connection + " gives " + c + " there.");
        }
      }
    }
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

//! The RSUPTRAN records of M's file, which place occurrence REF, read from it, in place of the
//! hierarchy: each of key 1 (the one the loading reads) and the product the hierarchy gives for
//! the occurrence (the identity for the top), each value within its word's rounding and what the
//! rounding of the chain's words allows the product (hierarchy_placement).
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
      record_gives(M, "RSUPTRAN", R.line, given, "in " + matrix_place(k));
      return refused_as("the hierarchy places occurrence " + std::to_string(REF) + " of type " +
                        std::to_string(M.type) + " with " + placed +
                        " there (the product of its transformations up to the top).");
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
  put_words(text);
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

//! The references kept given back to the heap: once checked they serve no one, and the load
//! stage's allocations ran slower beside them (the QEFBLN calls of 20 000 beams took 4.6 million
//! instructions more while 1.6 MB of them stayed).
void release_references()
{
  refs.kept.kept = std::vector<ModelReferences>();
  refs.kept.copying = ModelReferences{};
}

} // namespace

void start_model_references(int ISUP, bool FRESH, std::string_view FILE)
{
  if (refs.kinds.empty())
    refs.kinds = record_kinds();
  ModelReferences& C = refs.kept.copying;
  C.file.assign(FILE);
  C.level = 0;
  C.type = 0;
  C.ident_line = 0;
  C.identified = false;
  C.nodes.clear(); // the room stays for the next file
  C.coordinates.clear();
  C.elements.clear();
  C.element_nodes.clear();
  C.gelrefs.clear();
  C.sections.clear();
  C.unit_vectors.clear();
  C.eccentricities.clear();
  C.set_records = 0;
  C.set_places.clear();
  C.set_names.clear();
  C.concept_records = 0;
  C.connections.clear();
  C.occurrences.clear();
  C.children.clear();
  C.transformations.clear();
  C.matrices.clear();
  C.placements.clear();
  C.fault = TransformationFault{};
  C.formatted = true;
  refs.kept.start(ISUP, FRESH);
}

void note_model_record(const platform::FixedText<8>& NAME, std::span<const float> W)
{
  if (!refs.kept.started)
    return;
  // The name's eight characters as one word, read at once where the byte order allows.
  std::uint64_t key = 0;
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(&key, NAME.data(), sizeof key);
  else
    key = name_word(NAME.view());
  ModelReferences& M = refs.kept.copying;
  // The records of every node and element first: they are nearly all of a model's.
  if (key == GCOORD) {
    M.coordinates.push_back(int_word(W, 2));
    return;
  }
  if (key == GNODE) {
    M.nodes.push_back({int_word(W, 3), int_word(W, 2)});
    return;
  }
  if (key == GELMNT1)
    return note_element(M, W);
  if (key == GELREF1)
    return note_element_references(M, W);
  const auto at = std::lower_bound(refs.kinds.begin(),
                                   refs.kinds.end(),
                                   key,
                                   [](const NamedKind& K, std::uint64_t N) { return K.name < N; });
  if (at == refs.kinds.end() || at->name != key)
    return; // a record of no group the check looks at
  switch (at->kind) {
  case Kind::UNIT_VECTOR:
    M.unit_vectors.push_back(int_word(W, 2));
    break;
  case Kind::ECCENTRICITY:
    M.eccentricities.push_back(int_word(W, 2));
    break;
  case Kind::SET: {
    ++M.set_records; // its members are read whole from the database when checked
    const long long line = header_line(M);
    const bool runs_on = helvik::RFTAB.input > 0 && helvik::RFTAB.in().record.runs_on;
    M.set_places.push_back(
      {int_word(W, 2), int_word(W, 3), int_word(W, 4), line, M.formatted, runs_on});
    break;
  }
  case Kind::SET_NAME: {
    const long long line = header_line(M);
    M.set_names.push_back({int_word(W, 2), line, M.formatted});
    break;
  }
  case Kind::IDENT:
    if (!M.identified) { // the first is the one the loading reads
      M.level = int_word(W, 2);
      M.type = int_word(W, 3);
      M.ident_line = header_line(M);
      M.identified = true;
    }
    break;
  case Kind::CONNECTION:
    note_connection(M, W);
    note_transformation(M, W, true);
    break;
  case Kind::OCCURRENCE:
    note_occurrence(M, W);
    break;
  case Kind::TRANSFORMATION:
    M.transformations.push_back(int_word(W, 2));
    note_matrix(M, M.matrices, W);
    note_transformation(M, W, false);
    break;
  case Kind::PLACEMENT:
    note_matrix(M, M.placements, W);
    break;
  case Kind::CONCEPT:
    ++M.concept_records; // read whole from the database when checked
    break;
  case Kind::SECTION:
    M.sections.push_back(int_word(W, 2));
    break;
  }
}

void note_model_record_rest(const platform::FixedText<8>& NAME)
{
  // Its first piece ended on a whole line: the rest's last line holds its padding.
  static constexpr std::uint64_t SET = name_word("GSETMEMB");
  ModelReferences& M = refs.kept.copying;
  if (refs.kept.started && helvik::RFTAB.input > 0 && !M.set_places.empty() &&
      name_word(NAME.view()) == SET)
    M.set_places.back().runs_on = helvik::RFTAB.in().record.runs_on;
}

void keep_model_references()
{
  refs.kept.keep(join);
}

void check_superelement_connections(int ISUP, int& IERR)
{
  const ModelReferences* at = refs.kept.find(ISUP);
  if (at != nullptr && !connections_resolve(*at))
    IERR = -1;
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

namespace {

//! After a refusal of M's references: the text record that took in a line reading as a header,
//! when one did, whose lost record may be what the refusal misses: "The TDSETNAM record at line
//! 12 of T1.FEM took in line 15, which reads as a GCOORD header, as a text line: its count of
//! lines may be one too many." (severity 2).
void taken_in(const ModelReferences& M)
{
  const TakenLine& T = M.taken;
  if (T.at == 0)
    return;
  const std::string_view unit = T.formatted ? "line" : "record";
  shell::MSGPUT("The");
  shell::MSGAPP(1, T.record);
  shell::MSGAPP(1, "record at");
  shell::MSGAPP(1, unit);
  shell::MSGINT(1, static_cast<int>(std::min<long long>(T.line, INT_MAX)));
  shell::MSGAPP(1, "of");
  shell::MSGAPP(1, M.file);
  shell::MSGAPP(1, "took in");
  shell::MSGAPP(1, unit);
  shell::MSGINT(1, static_cast<int>(std::min<long long>(T.at, INT_MAX)));
  shell::MSGAPP(0, ", which reads as a");
  shell::MSGAPP(1, T.header);
  shell::MSGAPP(1, "header, as a text line: its count of lines may be one too many.");
  shell::MSGUSE(2);
}

} // namespace

void note_taken_header(std::string_view NAME,
                       long long LINE,
                       long long AT,
                       std::string_view HEADER,
                       bool FORMATTED)
{
  if (!refs.kept.started || refs.kept.copying.taken.at != 0)
    return;
  refs.kept.copying.taken = {std::string(NAME), LINE, AT, std::string(HEADER), FORMATTED};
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
  if (at != nullptr && !identified(*at))
    IERR = -1;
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
  put_words("The file is read for " + place + " of " + at->file +
            ", which gives superelement type " + std::to_string(type) + ".");
  shell::MSGUSE(2);
}

void check_model_references(int& IERR)
{
  std::vector<int> checked;
  for (int POS = 1; POS <= GEOMOD.NHIER; ++POS) {
    // The superelement that holds the occurrence's data; when none does (no file of its type
    // gave nodes), its own records, as its file gave them.
    int DATA = GEOMOD.IDATA1(POS);
    if (DATA == 0)
      DATA = GEOMOD.IHIERA(POS);
    if (DATA == 0 || std::find(checked.begin(), checked.end(), DATA) != checked.end())
      continue;
    checked.push_back(DATA);
    const ModelReferences* at = refs.kept.find(DATA);
    if (at == nullptr)
      continue; // its records did not come through the reading
    if (!references_resolve(*at)) {
      taken_in(*at);
      IERR = -1;
      break;
    }
  }
  release_references();
}

void reset_model_references()
{
  refs.kept.reset();
  refs.kinds.clear();
}

} // namespace interface
