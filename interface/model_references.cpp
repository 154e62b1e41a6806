// model_references.cpp: the references between the records of each superelement's model file,
// kept as the reading stores them, and their check before the load stage walks the model.
//
// Word numbers are those of the records as the reader gives them (word 1 the length word):
// GNODE 2 external, 3 internal node number; GCOORD 2 internal node number; GELMNT1 2 external,
// 3 internal element number, 4 element type, 6 on its nodes' internal numbers; GELREF1 2 the
// internal element number, 10 geometry, 11 fixation, 12 eccentricity, 13 unit-vector number,
// a negative one followed after word 13 by one number per node; a section, GUNIVEC or GECCEN
// record 2 its own number; GSETMEMB 2 the set's number, 4 its members' kind (1 nodes, 2
// elements), 6 on the members' internal numbers.
//
// Cost (callgrind, the generated jackets of tools/count_model_job.sh, one Airy step): keeping the
// references as the records are stored and checking them take 10.3 million instructions of a
// 20 000-beam job (5.8 and 4.5; 0.54 % of its 1.92e9 formatted, 0.78 % of its 1.32e9
// unformatted) and 25.3 million of a 50 000-beam job (0.77 % of its 3.30e9 unformatted).
#include "interface/model_references.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "helvik/status.h"
#include "interface/geomod.h"
#include "interface/kept_per_superelement.h"
#include "interface/model_db.h"
#include "interface/queries.h"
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

//! An element as its GELMNT1 record gives it; its nodes are NODES(first .. first + count - 1)
//! of the references kept.
struct KeptElement {
  int external = 0;
  int internal = 0;
  int type = 0;
  int first = 0;
  int count = 0;
};

//! The words of a GELREF1 record that the load stage reads: the internal element number, and
//! words 10 to 21 (the four numbers that may be given per node and the lists of a two-node
//! element after them) as the record holds them, 0 where it ends: they are made integers only
//! for the beams the check looks at.
struct KeptElementReferences {
  int element = 0;
  std::array<float, 12> words{}; // words 10 .. 21
  int word(int K) const { return as_int(words[static_cast<std::size_t>(K - 10)]); }
};

//! What one superelement's records give and hold.
struct ModelReferences {
  int ref = 0;
  std::string file;                           // the model file, for the messages
  std::vector<std::array<int, 2>> nodes;      // GNODE: internal, external number
  std::vector<int> coordinates;               // GCOORD: internal node number
  std::vector<KeptElement> elements;          // GELMNT1
  std::vector<int> element_nodes;             // the elements' nodes, one after the other
  std::vector<KeptElementReferences> gelrefs; // GELREF1
  std::vector<int> sections;                  // the geometry numbers GEOSEC can read
  std::vector<int> unit_vectors;              // GUNIVEC
  std::vector<int> eccentricities;            // GECCEN
  int set_records = 0;                        // GSETMEMB
};

//! The references kept, and those of the records being copied.
KeptPerSuperelement<ModelReferences> refs;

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
constexpr std::uint64_t GUNIVEC = name_word("GUNIVEC");
constexpr std::uint64_t GECCEN = name_word("GECCEN");
constexpr std::uint64_t GSETMEMB = name_word("GSETMEMB");
// The section records GEOSEC reads a geometry number from.
constexpr std::array<std::uint64_t, 8> SECTIONS = {name_word("GBARM"),
                                                   name_word("GIORH"),
                                                   name_word("GUSYI"),
                                                   name_word("GCHAN"),
                                                   name_word("GBOX"),
                                                   name_word("GPIPE"),
                                                   name_word("GLSEC"),
                                                   name_word("GBEAMG")};

void note_element(ModelReferences& M, std::span<const float> W)
{
  KeptElement E{int_word(W, 2), int_word(W, 3), int_word(W, 4), 0, 0};
  int NNOD = 0;
  int st = 0;
  NNODEL(E.type, NNOD, st); // an invalid type: no nodes here, the geometry access refuses it
  E.first = static_cast<int>(M.element_nodes.size());
  E.count = std::max(0, std::min(NNOD, static_cast<int>(W.size()) - 5));
  for (int k = 1; k <= E.count; ++k)
    M.element_nodes.push_back(int_word(W, 5 + k));
  M.elements.push_back(E);
}

void note_element_references(ModelReferences& M, std::span<const float> W)
{
  KeptElementReferences R;
  R.element = int_word(W, 2);
  if (W.size() > 9)
    std::copy_n(
      W.begin() + 9, std::min<std::size_t>(W.size() - 9, R.words.size()), R.words.begin());
  M.gelrefs.push_back(R);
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
  append(M.element_nodes, A.element_nodes);
  append(M.nodes, A.nodes);
  append(M.coordinates, A.coordinates);
  append(M.gelrefs, A.gelrefs);
  append(M.sections, A.sections);
  append(M.unit_vectors, A.unit_vectors);
  append(M.eccentricities, A.eccentricities);
  M.set_records += A.set_records;
}

// ---------------------------------------------------------------------------------------------
// The check
// ---------------------------------------------------------------------------------------------

// The section records named when a geometry number is missing (those GEOSEC reads).
constexpr std::string_view SECTION_RECORDS =
  "GBARM, GIORH, GUSYI, GCHAN, GBOX, GPIPE, GLSEC or GBEAMG";

//! The second line of a refusal, "no GCOORD record holds it." (severity 2), written with the
//! first that the caller has put, and a third naming the record types KINDS when given. Returns
//! false, the check's answer.
bool no_record_holds(std::string_view RECORD, std::string_view KINDS = {})
{
  shell::MSGPUT("no");
  shell::MSGAPP(1, RECORD);
  shell::MSGAPP(1, "record holds it.");
  if (!KINDS.empty())
    shell::MSGPUT(KINDS);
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

//! "Element 501 (internal 1) of T1.FEM gives geometry number 7:" and that no RECORD holds it
//! (one of KINDS when given).
bool reference_missing(const KeptElement& E,
                       std::string_view FILE,
                       std::string_view WHAT,
                       int N,
                       std::string_view RECORD,
                       std::string_view KINDS = {})
{
  element_of(E, FILE);
  shell::MSGAPP(1, "gives");
  shell::MSGAPP(1, WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(0, ":");
  return no_record_holds(RECORD, KINDS);
}

//! "Node 3 (internal) of T1.FEM is within the count of its records:" and that no RECORD holds
//! it (WHAT "Node" or "Element").
bool counted_missing(std::string_view WHAT, int N, std::string_view FILE, std::string_view RECORD)
{
  shell::MSGPUT(WHAT);
  shell::MSGINT(1, N);
  shell::MSGAPP(1, "(internal) of");
  shell::MSGAPP(1, FILE);
  shell::MSGAPP(1, "is within the count of its records:");
  return no_record_holds(RECORD);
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
  explicit Numbers(const std::vector<int>& V)
    : sorted(V)
  {
    std::sort(sorted.begin(), sorted.end());
  }
  bool has(int N) const { return std::binary_search(sorted.begin(), sorted.end(), N); }
};

//! The members of the sets of superelement M (selected in the database): each node member held
//! by a GNODE record of NODES, each element member by a GELMNT1 record of ELEMENTS.
bool sets_resolve(const ModelReferences& M, const Held& NODES, const Held& ELEMENTS)
{
  // The superelement is selected for the walk; the geometry access selects the occurrence it
  // walks (GEOCUR) whatever was selected before.
  int ISTAT = 0;
  select_superelement(M.ref, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return true; // the geometry access reports a superelement it cannot select
  int bad_set = 0;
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
        bad_member = member;
        bad_kind = kind;
        return;
      }
    }
  });
  if (bad_kind == 0)
    return true;
  int st = 0;
  platform::FixedText<80> name = set_name(bad_set, st);
  if (st != 0)
    name = platform::FixedText<80>(); // a name read cleanly or none
  shell::MSGPUT("Set");
  if (!name.trimmed().empty()) // a set without its TDSETNAM record goes by its number alone
    shell::MSGAPP(1, name.trimmed());
  shell::MSGAPP(1, "(number");
  shell::MSGINT(1, bad_set);
  shell::MSGAPP(0, ") of");
  shell::MSGAPP(1, M.file);
  shell::MSGAPP(1, "has member");
  shell::MSGINT(1, bad_member);
  shell::MSGAPP(1, "(internal):");
  return no_record_holds(bad_kind == 1 ? "GNODE" : "GELMNT1");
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
    const KeptElement& E = M.elements[static_cast<std::size_t>(e)];
    if (E.internal >= 1 && E.internal <= NEL)
      element_at[static_cast<std::size_t>(E.internal)] = e;
    for (int k = 0; k < E.count; ++k) {
      const int node = M.element_nodes[static_cast<std::size_t>(E.first + k)];
      if (!gnode.has(node))
        return node_missing(E, FILE, node, "GNODE");
      if (!gcoord.has(node))
        return node_missing(E, FILE, node, "GCOORD");
    }
  }
  for (int r = 0; r < static_cast<int>(M.gelrefs.size()); ++r) {
    const int e = M.gelrefs[static_cast<std::size_t>(r)].element;
    if (e < 1 || e > NEL || element_at[static_cast<std::size_t>(e)] < 0) {
      shell::MSGPUT("A GELREF1 record of");
      shell::MSGAPP(1, FILE);
      shell::MSGAPP(1, "gives element");
      shell::MSGINT(1, e);
      shell::MSGAPP(1, "(internal):");
      return no_record_holds("GELMNT1");
    }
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
    // of the list after word 13. 0 is no section, the member tables' own refusal.
    const int geono = R.word(10) < 0 ? R.word(14) : R.word(10);
    if (geono > 0 && !sections.has(geono))
      return reference_missing(E, FILE, "geometry number", geono, "beam section", SECTION_RECORDS);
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
  if (M.set_records == 0)
    return true;
  Held gelmnt1{std::vector<unsigned char>(static_cast<std::size_t>(NEL) + 1, 0)};
  for (int e = 1; e <= NEL; ++e)
    if (element_at[static_cast<std::size_t>(e)] >= 0)
      gelmnt1.set(e);
  return sets_resolve(M, gnode, gelmnt1);
}

//! The references kept given back to the heap: once checked they serve no one, and the load
//! stage's allocations ran slower beside them (the QEFBLN calls of 20 000 beams took 4.6 million
//! instructions more while 1.6 MB of them stayed).
void release_references()
{
  refs.kept = std::vector<ModelReferences>();
  refs.copying = ModelReferences{};
}

} // namespace

void start_model_references(int ISUP, bool FRESH, std::string_view FILE)
{
  ModelReferences& C = refs.copying;
  C.file.assign(FILE);
  C.nodes.clear(); // the room stays for the next file
  C.coordinates.clear();
  C.elements.clear();
  C.element_nodes.clear();
  C.gelrefs.clear();
  C.sections.clear();
  C.unit_vectors.clear();
  C.eccentricities.clear();
  C.set_records = 0;
  refs.start(ISUP, FRESH);
}

void note_model_record(const platform::FixedText<8>& NAME, std::span<const float> W)
{
  if (!refs.started)
    return;
  // The name's eight characters as one word, read at once where the byte order allows.
  std::uint64_t key = 0;
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(&key, NAME.data(), sizeof key);
  else
    key = name_word(NAME.view());
  ModelReferences& M = refs.copying;
  if (key == GCOORD) {
    M.coordinates.push_back(int_word(W, 2));
  } else if (key == GNODE) {
    M.nodes.push_back({int_word(W, 3), int_word(W, 2)});
  } else if (key == GELMNT1) {
    note_element(M, W);
  } else if (key == GELREF1) {
    note_element_references(M, W);
  } else if (key == GUNIVEC) {
    M.unit_vectors.push_back(int_word(W, 2));
  } else if (key == GECCEN) {
    M.eccentricities.push_back(int_word(W, 2));
  } else if (key == GSETMEMB) {
    ++M.set_records; // its members are read whole from the database when checked
  } else if (std::find(SECTIONS.begin(), SECTIONS.end(), key) != SECTIONS.end()) {
    M.sections.push_back(int_word(W, 2));
  }
}

void keep_model_references()
{
  refs.keep(join);
}

void check_model_references(int& IERR)
{
  std::vector<int> checked;
  for (int POS = 1; POS <= GEOMOD.NHIER; ++POS) {
    const int DATA = GEOMOD.IDATA1(POS);
    if (DATA == 0 || std::find(checked.begin(), checked.end(), DATA) != checked.end())
      continue;
    checked.push_back(DATA);
    const ModelReferences* at = refs.find(DATA);
    if (at == nullptr)
      continue; // its records did not come through the reading
    if (!references_resolve(*at)) {
      IERR = -1;
      break;
    }
  }
  release_references();
}

void reset_model_references()
{
  refs.reset();
}

} // namespace interface
