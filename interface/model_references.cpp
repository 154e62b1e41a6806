// model_references.cpp: the references between the records of each superelement's model file,
// kept as the reading stores them, and their check before the load stage walks the model.
// What is kept (model_references_kept.h) serves the hierarchy's checks too (hierarchy_checks.cpp).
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
// formatted, +0.015 % unformatted) and 0.35 million for 50 000 (+0.007 %, +0.011 %).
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
#include "interface/blank_readings.h"
#include "interface/geomod.h"
#include "interface/model_db.h"
#include "interface/model_references_kept.h"
#include "interface/model_refusals.h"
#include "interface/queries.h"
#include "interface/toolkit/directory.h"
#include "platform/text.h"
#include "shell/messag.h"

namespace interface {

// The records kept, their state and the messages shared with the hierarchy's checks.
using namespace kept;

namespace {

//! Word K (1-based) of a record read again from the database, rounded as the queries read it;
//! 0 beyond it.
int db_word(std::span<const float> W, int K)
{
  return K >= 1 && K <= static_cast<int>(W.size())
           ? helvik::rounded(W[static_cast<std::size_t>(K - 1)])
           : 0;
}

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
  // The blank lines the copy left to the check, noted for this record (note_lists_blank_lines).
  if (!M.lists_blank.empty() && M.lists_blank.back().gelref == ListsBlankLines::UNNOTED &&
      M.lists_blank.back().line == R.line)
    M.lists_blank.back().gelref = M.gelrefs.size();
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
  KeptMatrix K{int_word(W, 2), static_cast<int>(W.size()), header_line(M), {}};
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
  // The blank lines of a record not stored are left behind; the others go with their references.
  std::erase_if(M.lists_blank,
                [](const ListsBlankLines& B) { return B.gelref == ListsBlankLines::UNNOTED; });
  for (ListsBlankLines B : A.lists_blank) {
    if (B.gelref == ListsBlankLines::UNNOTED)
      continue;
    B.gelref += M.gelrefs.size();
    M.lists_blank.push_back(B);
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

//! GELREF1 record R of M gives beam E the geometry number GEONO, below 1, as QEFGF1 gives it to
//! the member tables (word 10, or word 14, the first of its list, when word 10 is negative): a
//! loaded beam has no section without one. "Record GELREF1 at line 20 of T1.FEM gives beam 501 no
//! geometry number:" and "word 10 is 0 (or blank): a beam needs the number of its section
//! record." (severity 2; "(or blank)" for a 0 of a formatted file, where a blank field reads 0).
//! Returns false.
bool no_geometry_number(const ModelReferences& M,
                        const KeptElementReferences& R,
                        const KeptElement& E,
                        int GEONO)
{
  record_opening("GELREF1", M.formatted, R.line, M.file);
  shell::MSGAPP(1, "gives beam");
  shell::MSGINT(1, E.external);
  shell::append_unbroken(1, "no geometry number:");
  // One piece, so that its colon is never left alone on a line.
  std::string word =
    R.word(10) < 0 ? "word 14, the first of the list for its negative word 10, is " : "word 10 is ";
  word += std::to_string(GEONO);
  word += GEONO == 0 && M.formatted ? " (or blank):" : ":";
  shell::MSGPUT(word);
  shell::append_unbroken(1, "a beam needs the number of its section record.");
  shell::MSGUSE(2);
  return false;
}

//! The words 10 to 13 of GELREF1 record R that are negative, each of which asks for a list.
int negative_words(const KeptElementReferences& R)
{
  int negative = 0;
  for (int k = 10; k <= 13; ++k)
    negative += R.word(k) < 0 ? 1 : 0;
  return negative;
}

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
  const int negative = negative_words(R);
  const int reads = 13 + negative * E.count;
  if (R.held >= reads)
    return true;
  record_opening("GELREF1", M.formatted, R.line, M.file);
  shell::MSGAPP(0, ", key");
  shell::MSGINT(1, R.element);
  shell::MSGAPP(0, ", holds");
  shell::MSGINT(1, R.held - 1);
  shell::MSGAPP(1, R.held - 1 == 1 ? "value:" : "values:");
  // In pieces that wrap at their blanks (a piece longer than a line was cut within a word), each
  // negative word whole with its name: the message's last word never alone on a line.
  shell::MSGPUT("the program reads");
  shell::MSGAPP(1, std::to_string(reads - 1) + ": after word 13 a list of");
  shell::MSGAPP(1, std::to_string(E.count) + (E.count == 1 ? " value" : " values"));
  shell::MSGAPP(1, "(one per node of element type " + std::to_string(E.type) + ") for");
  shell::MSGAPP(1, negative == 1 ? "its negative word" : "each of its negative words");
  int said = 0;
  for (int k = 10; k <= 13; ++k) {
    if (R.word(k) >= 0)
      continue;
    ++said;
    std::string word = said > 1 && said == negative ? "and " : "";
    word.append(std::to_string(k)).append(" (").append(WHAT[static_cast<std::size_t>(k - 10)]);
    word += said == negative ? ")." : said + 1 == negative ? ")" : "),";
    shell::append_unbroken(1, word);
  }
  shell::MSGUSE(2);
  return false;
}

//! GELREF1 record R of M, of element E (of a type of the element table), copied before E's
//! GELMNT1 record with the blank lines B: read as the copy reads those of a record whose lines it
//! knows (blank_lines_taken, model_files.cpp), its values filling the lines of word 2 to its
//! lists' last word, four a line (a list of one value where E's type has no node, as the copy
//! counts it). Its blank lines after it (taken by the copy, each four zeros at the end of its
//! words), up to those lines, are its last lines of zeros: HELD, its words, holds them and no
//! more. A blank line within those lines, in a record of more lines than they, may move the
//! values read a line on: refused as the copy refuses it, with the readings the program would
//! read (blank_readings, a beam's numbers held by the model's records: SECTIONS, UNIT_VECTORS,
//! ECCENTRICITIES), and false.
[[gnu::noinline]] bool lists_blank_lines_read(const ModelReferences& M,
                                              const KeptElementReferences& R,
                                              const KeptElement& E,
                                              const ListsBlankLines& B,
                                              const Numbers& SECTIONS,
                                              const Numbers& UNIT_VECTORS,
                                              const Numbers& ECCENTRICITIES,
                                              int& HELD)
{
  const auto last_of = [&E](std::span<const float> W) {
    return 13 + negative_list_words(W) * std::max(E.count, 1);
  };
  const int last = last_of(B.words);
  const int fill = (last + 2) / 4;
  const int lines = (std::max(static_cast<int>(B.words.size()), 1) - 1) / 4; // the file's lines
  if (B.within != 0 && lines > fill && B.within < fill) {
    const bool beam = E.type == BEAM_ELEMENT;
    RecordReading reading;
    reading.last = last_of;
    reading.read = [&](std::span<const float> W) {
      const int end = last_of(W);
      if (static_cast<int>(W.size()) < end || !references_read(W, beam))
        return false;
      for (int k = 2; k <= end; ++k)
        if (!helvik::whole_word(W[static_cast<std::size_t>(k - 1)]))
          return false;
      if (!beam)
        return true;
      // The beam's numbers as the check below reads them: each held by a record.
      KeptElementReferences r;
      r.held = static_cast<int>(W.size());
      std::copy_n(
        W.begin() + 9, std::min<std::size_t>(W.size() - 9, r.words.size()), r.words.begin());
      const int geono = r.word(10) < 0 ? r.word(14) : r.word(10);
      if (!SECTIONS.has(geono))
        return false;
      int transno = r.word(13);
      if (transno < 0) {
        int first = 14;
        for (int k = 10; k <= 12; ++k)
          first += r.word(k) < 0 ? 2 : 0;
        transno = first <= 21 ? r.word(first) : 0;
      }
      if (transno != 0 && !UNIT_VECTORS.has(transno))
        return false;
      for (int k = 1; k <= 2; ++k) {
        int ecc = r.word(12);
        if (ecc < 0)
          ecc = r.word(13 + k + (r.word(10) == -1 ? 2 : 0) + (r.word(11) == -1 ? 2 : 0));
        if (ecc >= 1 && !ECCENTRICITIES.has(ecc))
          return false;
      }
      return true;
    };
    const std::vector<BlankReading> readings =
      blank_readings("GELREF1", B.words, B.blanks, B.after, reading);
    blank_line_inserted(
      "GELREF1", M.formatted, R.line, B.blanks, M.file, lines, last - 1, fill, readings);
    return false;
  }
  HELD = 1 + 4 * (lines + std::clamp(fill - lines, 0, B.after));
  return true;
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
  const Numbers sections(M.sections);
  const Numbers unit_vectors(M.unit_vectors);
  const Numbers eccentricities(M.eccentricities);
  std::size_t blank = 0; // the records of blank lines, in the order of their references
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
    const KeptElement& E =
      M.elements[static_cast<std::size_t>(element_at[static_cast<std::size_t>(e)])];
    // A record copied before its element, whose blank lines the copy could not read: they are
    // read now, its words held with its blank lines after it.
    while (blank < M.lists_blank.size() &&
           M.lists_blank[blank].gelref < static_cast<std::size_t>(r))
      ++blank;
    if (blank < M.lists_blank.size() &&
        M.lists_blank[blank].gelref == static_cast<std::size_t>(r)) {
      KeptElementReferences read = R;
      if (!lists_blank_lines_read(
            M, R, E, M.lists_blank[blank], sections, unit_vectors, eccentricities, read.held) ||
          !lists_held(M, read, E))
        return false;
    } else if (!lists_held(M, R, E)) {
      return false;
    }
    if (gelref_at[static_cast<std::size_t>(e)] < 0) // the first record is the one read
      gelref_at[static_cast<std::size_t>(e)] = r;
  }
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
    // of the list after word 13. Below 1 (0 written, or a blank field) the beam has no section,
    // which the member tables cannot do without. A section whose diameter GEOSEC cannot read
    // makes a general beam, as the member set-up says.
    const int geono = R.word(10) < 0 ? R.word(14) : R.word(10);
    if (geono < 1)
      return no_geometry_number(M, R, E, geono);
    if (!sections.has(geono))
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
  C.lists_blank.clear();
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

bool note_lists_blank_lines(std::span<const float> W, std::span<const int> BLANKS, int AFTER)
{
  if (!refs.kept.started || helvik::RFTAB.input <= 0)
    return false;
  std::vector<ListsBlankLines>& L = refs.kept.copying.lists_blank;
  if (L.empty() || L.back().gelref != ListsBlankLines::UNNOTED) // one not stored is replaced
    L.emplace_back();
  L.back() = {ListsBlankLines::UNNOTED,
              helvik::RFTAB.in().record.line,
              BLANKS.empty() ? 0 : BLANKS.front(),
              AFTER,
              std::vector<int>(BLANKS.begin(), BLANKS.end()),
              std::vector<float>(W.begin(), W.end())};
  return true;
}

int copied_element_nodes(int INTERNAL, int* TYPE)
{
  if (!refs.kept.started)
    return -1;
  const std::vector<KeptElement>& E = refs.kept.copying.elements;
  const auto nodes = [TYPE](const KeptElement& K) {
    if (TYPE != nullptr)
      *TYPE = K.type;
    return K.known ? K.count : -1;
  };
  if (INTERNAL >= 1 && INTERNAL <= static_cast<int>(E.size()) &&
      E[static_cast<std::size_t>(INTERNAL - 1)].internal == INTERNAL)
    return nodes(E[static_cast<std::size_t>(INTERNAL - 1)]);
  const auto at = std::find_if(
    E.begin(), E.end(), [INTERNAL](const KeptElement& K) { return K.internal == INTERNAL; });
  return at == E.end() ? -1 : nodes(*at);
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

void note_taken_header(std::string_view NAME,
                       long long LINE,
                       long long AT,
                       std::string_view HEADER,
                       bool FORMATTED,
                       long long COUNT)
{
  if (!refs.kept.started || refs.kept.copying.taken.at != 0)
    return;
  refs.kept.copying.taken = {std::string(NAME), LINE, AT, std::string(HEADER), FORMATTED, COUNT};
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
      taken_in(at->taken, at->file);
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
