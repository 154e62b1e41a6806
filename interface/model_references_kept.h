// model_references_kept.h: what the reading keeps of each superelement's model file as it stores
// the records (model_references.cpp), for the two checks that read it: that of the references
// between the records (model_references.cpp) and the hierarchy's (hierarchy_checks.cpp). The
// records kept, the one state that holds them (model_references_kept.cpp), and the messages whose
// lines the refusals of both share. No other file includes it.
#ifndef INTERFACE_MODEL_REFERENCES_KEPT_H
#define INTERFACE_MODEL_REFERENCES_KEPT_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "helvik/words.h"
#include "interface/kept_per_superelement.h"

namespace interface::kept {

//! V as an integer. The copy has refused a model record whose integer words (those of every
//! group kept here) are not whole numbers within the int range (not_integral of
//! model_files.cpp), so that the conversion is exact without a rounding call, which took most
//! of the reading's share of the check; a value outside the range or not a number counts 0.
inline int as_int(float V)
{
  return V > -helvik::MOST_WORD && V < helvik::MOST_WORD ? static_cast<int>(V) : 0;
}

//! Word K (1-based) of W as an integer; 0 beyond it.
inline int int_word(std::span<const float> W, int K)
{
  return K <= static_cast<int>(W.size()) ? as_int(W[static_cast<std::size_t>(K - 1)]) : 0;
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

//! The wholly blank lines (empty records) of a GELREF1 record whose lists' length the copy did
//! not know, its element's GELMNT1 record coming after it (note_lists_blank_lines): its first
//! blank line within it, counted from its header (0: none), every one (blanks) with its words
//! as held (words), for the readings of a refusal, and the blank lines after it, which
//! the copy took as four zeros each at the end of its words. The check reads them once the
//! element's nodes are known, as the copy reads those of a record whose lines it knows. gelref:
//! the index of its references among the superelement's, noted with them; until then (UNNOTED)
//! the record is known by the line (record) of its header.
struct ListsBlankLines {
  static constexpr std::size_t UNNOTED = static_cast<std::size_t>(-1);
  std::size_t gelref = UNNOTED;
  long long line = 0;
  int within = 0;
  int after = 0;
  std::vector<int> blanks;  // every blank line within it, counted from its header
  std::vector<float> words; // its words as the file holds them, each blank line four zeros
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

//! A HSUPTRAN or RSUPTRAN record: its key (word 2), its words (its length word among them), the
//! line (record) of its header and its 4 x 4 matrix by columns (words 3-18; 0 where the record
//! ends before).
struct KeptMatrix {
  int ref = 0;
  int words = 0;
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
//! none): the text record, its header's line, the line taken in and the header's name, the
//! file's form and the record's count of lines.
struct TakenLine {
  std::string record;
  long long line = 0;
  long long at = 0;
  std::string header;
  bool formatted = true;
  long long count = 0;
};

//! A header read as a table's declaration under the name of a record the program reads by the
//! place of its words (LINE 0: none): its name, its line (record) and its first number, negative.
struct DeclaredLine {
  std::string record;
  long long line = 0;
  float first = 0.0f;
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
  std::vector<ListsBlankLines> lists_blank;   // GELREF1 of blank lines, its lists not known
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
  std::vector<KeptMatrix> matrices;           // HSUPTRAN, whole
  std::vector<KeptMatrix> placements;         // RSUPTRAN
  TakenLine taken;                            // the first header a text record took in
  DeclaredLine declared;     // the first header of a record read by place read as a declaration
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
extern ReferenceState refs; // defined once, in model_references_kept.cpp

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

//! The first fault of the transformation that record W of a GELMNT2 (CONNECTION) or HSUPTRAN
//! record gives, held against a rotation, or kind NONE (hierarchy_checks.cpp, beside the rule by
//! which transformation words are read).
TransformationFault transformation_fault(std::span<const float> W, bool CONNECTION);

//! The second line of a refusal, "no GCOORD record holds it." (severity 2), written with the
//! first that the caller has put, and a line AFTER it when one is given. Returns false, the
//! check's answer.
bool no_record_holds(std::string_view RECORD,
                     std::string_view WHAT = "it",
                     std::string_view AFTER = {});

//! A refusal's second line TEXT (severity 2). Returns false.
bool refused(std::string_view TEXT);

//! "Node 3 (internal) of T1.FEM is within the count of its records:" and that no RECORD holds
//! it (WHAT "Node", "Element" or "Superelement"; KIND "internal" or "sub-number"), then AFTER
//! when given.
bool counted_missing(std::string_view WHAT,
                     int N,
                     std::string_view FILE,
                     std::string_view RECORD,
                     std::string_view KIND = "internal",
                     std::string_view AFTER = {});

//! The first line of a refusal, "A SCONMESH record of T1.FEM gives concept 3:" (OPENING "A
//! SCONMESH record", WHAT "concept"), put for the second.
void gives(std::string_view OPENING, std::string_view FILE, std::string_view WHAT, int N);

//! "A SCONMESH record of T1.FEM gives concept 3:" (OPENING "A SCONMESH record", WHAT
//! "concept") and that no RECORD holds it.
bool given_missing(std::string_view OPENING,
                   std::string_view FILE,
                   std::string_view WHAT,
                   int N,
                   std::string_view RECORD);

//! A refusal's opening on record NAME of FILE whose header the copy found at LINE, in the file's
//! form (FORMATTED or not): "Record GELMNT2 at line 6 of T1.FEM" ("at record 6" unformatted).
void record_opening(std::string_view NAME, bool FORMATTED, long long LINE, std::string_view FILE);

//! After a refusal that names FILE, or a record of it: the text record of FILE that took in by
//! its count line (record) T.at, which reads as a header, as one of its text lines, when one did
//! (T.at 0: nothing), since the record so lost may be what the refusal misses: "The TDSETNAM
//! record at line 11 of T1.FEM took in line 13, which reads as a GCOORD header, as a text line:
//! its count of lines may be one too many." (severity 2). The lines its count took from that line
//! on, those beyond the text's own before it, are how many too many: "... its count of lines may
//! be 999999999 too many." (a count of 1000000000 after one line of its own).
void taken_in(const TakenLine& T, std::string_view FILE);

//! After a refusal that names FILE, or a record of it: the header of a record the program reads
//! by the place of its words that was read as a table's declaration, its first number negative
//! and of a declaration's layout, when one was (D.line 0: nothing), since the record so lost may
//! be what the refusal misses: "The IDENT record at record 1 of T1.FEM was read as a table's
//! declaration, not as a record: its first number, -1, is negative." (severity 2).
void declared_in(const DeclaredLine& D, std::string_view FILE);

//! After a refusal that names FILE, or a record of it: taken_in's line of T and declared_in's of
//! D, the records of FILE so lost.
void records_lost(const TakenLine& T, const DeclaredLine& D, std::string_view FILE);

//! After a refusal of superelement M's records: records_lost's lines of M's file.
void records_lost(const ModelReferences& M);

} // namespace interface::kept

#endif // INTERFACE_MODEL_REFERENCES_KEPT_H
