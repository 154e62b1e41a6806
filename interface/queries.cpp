// queries.cpp: element, section, set and concept queries on the selected superelement, and the
// element-type table.
// Set-up that would scan a group once per member (sections by geometry number, set membership,
// concept membership) reads the group once per data-holding superelement into an index that
// gives the same answer as the scan: the first record in the group's order wins.
#include "interface/queries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/records.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "input/blocks/batstr.h"
#include "interface/batch_model.h"
#include "shell/charutil.h"
#include "shell/messag.h"

namespace interface {

namespace {

using helvik::rounded;

// Nodes per element type 1 .. 70; -2 marks an invalid type (70 itself has -1 nodes).
// clang-format off
constexpr std::array<int, 71> NODES_OF_TYPE = {
  -2,                                           // 0 unused
  -2, 2, 3, -2, 4, 6, -2, 8, 4, 2,              // 1-10
   1, 2, 2, -2, 2, 2, 2, 1, 1, 20,              // 11-20
   8, 0, 3, 4, 3, 6, 6, 8, 8, 15,               // 21-30
  10, 6, 4, 6, 8, 18, 15, 12, -2, 2,            // 31-40
   3, 4, 6, 8, 1, 2, 1, -2, -2, -2,             // 41-50
   2, 4, -2, -2, 6, 8, 16, 18, 3, 4,            // 51-60
   9, -2, -2, -2, -2, -2, -2, -2, -2, -1};      // 61-70
// clang-format on

// The reference fields of GELREF1, words 3 .. 13 in this order.
constexpr std::array<std::string_view, 11> GF1_OPTIONS = {"MATNO",
                                                          "ADDNO",
                                                          "INTNO",
                                                          "MINTNO",
                                                          "STRANO",
                                                          "STRENO",
                                                          "STREPONO",
                                                          "GEONO",
                                                          "FIXNO",
                                                          "ECCNO",
                                                          "TRANSNO"};

// The section types that carry a geometry number (key SECT at word 2), in the record
// directory's order; "SECTION" searches them in this order with GBEAMG last.
constexpr std::array<std::string_view, 20> SECTION_TYPES = {
  "GELTH",   "GBEAMG",  "GIORH",    "GUSYI",    "GCHAN",    "GBOX",   "GPIPE",
  "GBARM",   "GTONP",   "GDOBO",    "GLSEC",    "GIORHR",   "GCHANR", "GLSECR",
  "TSLAYER", "GSLAYER", "GSLPLATE", "GSLSTIFF", "GSEPSPEC", "GECC"};

// The load types of the record directory; the load case is the first key (word 2) of each.
constexpr std::array<std::string_view, 20> LOAD_TYPES = {
  "TDLOAD",  "BGRAV",   "BNLOAD", "BNDISPL", "BRIGAC", "BRIGVE", "BRIGDI",
  "BNTEMP",  "BNACCLO", "BNWALO", "BNLOAX",  "BEUSLO", "BEUVLO", "BELLO2",
  "BELOAD1", "BEWALO1", "BELLAX", "BEISTE",  "BSELL",  "BNINCO"};

// Property type codes of SPROSELE pairs: the record type of code K is PROPERTY_RECORDS[K].
constexpr std::array<std::string_view, 10> PROPERTY_RECORDS = {"",
                                                               "",
                                                               "SPROSECT",
                                                               "SPROMATR",
                                                               "SPROSEGM",
                                                               "SPROHYDR",
                                                               "SPROCODE",
                                                               "SPROORIE",
                                                               "SPROECCE",
                                                               "SPROPILE"};

int property_code(std::string_view NAME)
{
  for (std::size_t k = 0; k < PROPERTY_RECORDS.size(); ++k)
    if (!PROPERTY_RECORDS[k].empty() && platform::text_eq(NAME, PROPERTY_RECORDS[k]))
      return static_cast<int>(k);
  return -1;
}

constexpr int RECORD_WORDS = 2000;

//! The record of GROUP with the one reference IREF into BUF. ISTAT as GRES73.
int get_by_ref(std::string_view GROUP, int IREF, std::span<float> BUF, int& NW)
{
  const std::array<int, 1> ref{IREF};
  int ISTAT = 0;
  helvik::GRES73(GROUP, NW, ref, 1, BUF, static_cast<int>(BUF.size()), ISTAT);
  NW = std::clamp(NW, 0, static_cast<int>(BUF.size()));
  return ISTAT;
}

//! The rest of the record of GROUP that GREC73 cut to the NW words of BUF (7304): BUF grows to
//! the record's length and its words from NW + 1 on are fetched by the record's references.
//! The records of a loaded model hold no more words than its file gave them. ISTAT as GREM73.
int whole_record(std::string_view GROUP, std::vector<float>& BUF, int& NW)
{
  int ind = 0, nref = 0, type = 0, st = 0;
  helvik::LOCI73(GROUP, ind, nref, type, st);
  const int L = rounded(BUF[0]);
  if (type == 5 || L <= NW) // a chained record is not found by its references: as cut
    return 0;
  std::array<int, 3> refs = helvik::record_refs(BUF, nref, type);
  if (nref == 0) // a record of no references: the place GREC73 read it from
    refs[0] = ind > 0 ? helvik::PTHEAD.hw(ind, 5) : 0;
  BUF.resize(static_cast<std::size_t>(L));
  int more = 0;
  int ISTAT = 0;
  helvik::GREM73(GROUP,
                 more,
                 refs,
                 std::max(nref, 1),
                 NW + 1,
                 std::span<float>(BUF).subspan(static_cast<std::size_t>(NW)),
                 L - NW,
                 ISTAT);
  if (ISTAT != 0)
    return ISTAT;
  NW += std::clamp(more, 0, L - NW);
  return 0;
}

//! Reads every record of GROUP in order, calling VISIT with its words, the whole record however
//! long. ISTAT: 0 (also for no records), or a failure.
template<class F>
int each_record(std::string_view GROUP, std::vector<float>& buf, F VISIT)
{
  int ISTAT = 0;
  helvik::RWND73(GROUP, 0, ISTAT);
  if (ISTAT == helvik::rdb::END_OF_GROUP_TYPE || ISTAT == helvik::rdb::NO_POINTER_TABLE ||
      ISTAT == helvik::rdb::UNKNOWN_GROUP_TYPE)
    return 0;
  if (ISTAT != 0)
    return ISTAT;
  for (;;) {
    platform::FixedText<8> name(GROUP);
    int NW = 0;
    int MAXW = static_cast<int>(buf.size());
    helvik::GREC73(name, NW, buf, MAXW, ISTAT);
    if (ISTAT == helvik::rdb::END_OF_GROUP_TYPE)
      return 0;
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return ISTAT;
    NW = std::clamp(NW, 0, static_cast<int>(buf.size()));
    if (ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER && NW >= 1 &&
        (ISTAT = whole_record(GROUP, buf, NW)) != 0)
      return ISTAT;
    VISIT(std::span<const float>(buf).first(static_cast<std::size_t>(NW)));
  }
}

//! Word K (1-based) of W, 0 beyond it.
float word(std::span<const float> W, int K)
{
  return K >= 1 && K <= static_cast<int>(W.size()) ? W[static_cast<std::size_t>(K - 1)] : 0.f;
}

// ---------------------------------------------------------------------------------------------
// Indexes over the selected superelement
// ---------------------------------------------------------------------------------------------

struct SetIndex {
  bool exists[2] = {false, false};      // members of kind 1 (nodes), 2 (elements) listed
  std::unordered_set<int> members[2]{}; // by kind
};

struct ConceptEntry {
  int ICON = 0;
};

struct Indexes {
  int selected = -1; // the superelement the indexes were built for; -1 none
  bool sections_built = false;
  // Geometry number -> (section type position, record words) of the first record found.
  std::unordered_map<int, std::pair<int, std::vector<float>>> sections{};
  std::array<std::unordered_map<int, std::vector<float>>, SECTION_TYPES.size()> by_type{};
  bool sets_built = false;
  int sets_status = 0; // 2 no sets, -1 a failure, 0 built
  std::unordered_map<std::string, SetIndex> sets{};
  bool concepts_built = false;
  int concepts_status = 0;
  std::array<std::unordered_map<int, int>, 3> concept_of{}; // by kind 0 .. 2: item -> concept
};

struct QueryState {
  std::vector<float> gelref{}; // QEFGF1's record
  int gelref_nw = 0;
  int gelref_element = 0; // 0: none read
  int node_count = -1;    // of that element's type; -1 not known yet
  Indexes index{};
};
QueryState Q;

void check_selection()
{
  const int sel = helvik::RFTAB.input > 0 ? helvik::RFTAB.in().selected : -1;
  if (sel != Q.index.selected) {
    forget_model_indexes();
    Q.index.selected = sel;
  }
}

int build_sections()
{
  Indexes& X = Q.index;
  std::vector<float> buf(1024);
  for (std::size_t t = 0; t < SECTION_TYPES.size(); ++t) {
    const int ISTAT = each_record(SECTION_TYPES[t], buf, [&](std::span<const float> W) {
      const int geono = rounded(word(W, 2));
      X.by_type[t].try_emplace(geono, W.begin(), W.end());
    });
    if (ISTAT < 0)
      return ISTAT;
  }
  X.sections_built = true;
  return 0;
}

//! The position of section type NAME in SECTION_TYPES, -1 when it is none.
int section_type(std::string_view NAME)
{
  for (std::size_t t = 0; t < SECTION_TYPES.size(); ++t)
    if (platform::text_eq(NAME, SECTION_TYPES[t]))
      return static_cast<int>(t);
  return -1;
}

// The name under which a set is found: left-justified, its first SET_NAME_LENGTH characters
// (the length of a set name on a card), trailing blanks dropped. Sets whose names agree in
// those characters are found as one.
constexpr std::size_t SET_NAME_LENGTH = 8;
std::string set_key(std::string_view NAME)
{
  std::string_view s = platform::trim(NAME);
  s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
  return std::string(platform::trim(s.substr(0, std::min(s.size(), SET_NAME_LENGTH))));
}

void build_sets()
{
  Indexes& X = Q.index;
  X.sets_built = true;
  X.sets_status = 0;
  int NREC = 0;
  std::array<int, 3> ext{};
  int NREF = 0;
  int ISTAT = 0;
  helvik::GNRC73("GSETMEMB", NREC, ext, NREF, ISTAT);
  if (ISTAT == helvik::rdb::NO_POINTER_TABLE || ISTAT == helvik::rdb::UNKNOWN_GROUP_TYPE ||
      (ISTAT == 0 && NREC == 0)) {
    X.sets_status = 2;
    return;
  }
  if (ISTAT != 0) {
    X.sets_status = -1;
    return;
  }
  // The names of the set references met, read once each.
  std::unordered_map<int, std::string> names;
  std::vector<float> buf(RECORD_WORDS);
  bool failed = false;
  ISTAT = each_record("GSETMEMB", buf, [&](std::span<const float> W) {
    if (failed)
      return;
    const int kind = rounded(word(W, 4));
    if (kind != 1 && kind != 2)
      return;
    const int ref = rounded(word(W, 2));
    auto it = names.find(ref);
    if (it == names.end()) {
      int st = 0;
      const platform::FixedText<80> tname = set_name(ref, st);
      if (st < 0) {
        failed = true;
        return;
      }
      it = names.emplace(ref, set_key(tname.view())).first;
    }
    SetIndex& S = X.sets[it->second];
    S.exists[kind - 1] = true;
    for (int k = 6; k <= static_cast<int>(W.size()); ++k)
      S.members[kind - 1].insert(rounded(word(W, k)));
  });
  if (failed || ISTAT < 0)
    X.sets_status = -1;
}

void build_concepts()
{
  Indexes& X = Q.index;
  X.concepts_built = true;
  X.concepts_status = 0;
  std::vector<float> buf(RECORD_WORDS);
  const int ISTAT = each_record("SCONMESH", buf, [&](std::span<const float> W) {
    const int ICON = rounded(word(W, 2));
    const int NGROUP = rounded(word(W, 3));
    int pos = 4;
    std::array<bool, 3> seen{};
    for (int g = 1; g <= NGROUP && pos + 1 <= static_cast<int>(W.size()); ++g) {
      const int kind = rounded(word(W, pos));
      const int count = std::max(rounded(word(W, pos + 1)), 0);
      // Only the first group of each kind in a record is looked at.
      if (kind >= 0 && kind <= 2 && !seen[static_cast<std::size_t>(kind)]) {
        seen[static_cast<std::size_t>(kind)] = true;
        for (int m = 0; m < count && pos + 2 + m <= static_cast<int>(W.size()); ++m)
          X.concept_of[static_cast<std::size_t>(kind)].try_emplace(rounded(word(W, pos + 2 + m)),
                                                                   ICON);
      }
      // The count is the file's, up to INT_MAX: a group reaching past the record's end ends its
      // walk, so the step is taken no further than that.
      pos += 2 + std::min(count, static_cast<int>(W.size()));
    }
  });
  if (ISTAT < 0)
    X.concepts_status = -1;
}

//! The element's node count from its type (GELMNT1 word 4). -4 / -5 as QEFGF1.
int node_count_of(int IEL, int& NNOD)
{
  std::array<float, 1> w{};
  const std::array<int, 1> ref{IEL};
  int NW = 0;
  int ISTAT = 0;
  helvik::GREM73("GELMNT1", NW, ref, 1, 4, w, 1, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return -4;
  int st = 0;
  NNODEL(rounded(w[0]), NNOD, st);
  return st != 0 ? -5 : 0;
}

} // namespace

std::string_view property_record(int CODE)
{
  return CODE >= 0 && CODE < static_cast<int>(PROPERTY_RECORDS.size())
           ? PROPERTY_RECORDS[static_cast<std::size_t>(CODE)]
           : std::string_view();
}

platform::FixedText<80> set_name(int ISREF, int& ISTAT)
{
  platform::FixedText<80> name;
  int nname = 0;
  int ntext = 0;
  const std::array<int, 1> iref{ISREF};
  helvik::GTXT73("TDSETNAM", iref, 1, name, nname, 0, {}, ntext, ISTAT);
  return name;
}

int each_whole_record(std::string_view GROUP,
                      const std::function<void(std::span<const float>)>& VISIT)
{
  std::vector<float> buf(RECORD_WORDS);
  return each_record(GROUP, buf, VISIT);
}

void forget_model_indexes()
{
  Indexes& X = Q.index;
  X.selected = -1;
  X.sections_built = false;
  X.sections.clear();
  for (auto& m : X.by_type)
    m.clear();
  X.sets_built = false;
  X.sets.clear();
  X.concepts_built = false;
  for (auto& m : X.concept_of)
    m.clear();
}

void reset_queries()
{
  Q.gelref.clear();
  Q.gelref_nw = 0;
  Q.gelref_element = 0;
  Q.node_count = -1;
  forget_model_indexes();
}

void ELTCHK(int ITYP, int& IROW, int& IERR)
{
  IERR = 0;
  IROW = 0;
  if (ITYP >= 1 && ITYP <= 70 && NODES_OF_TYPE[static_cast<std::size_t>(ITYP)] != -2)
    IROW = ITYP;
  else if (ITYP >= 100 && ITYP <= 163)
    IROW = 71;
  else
    IERR = -1;
}

void NNODEL(int ITYP, int& NNOD, int& IERR)
{
  NNOD = 0;
  int IROW = 0;
  ELTCHK(ITYP, IROW, IERR);
  if (IERR != 0)
    return;
  NNOD = IROW <= 70 ? NODES_OF_TYPE[static_cast<std::size_t>(IROW)]
                    : 21 + std::popcount(static_cast<unsigned>(ITYP - 100));
}

void QEFGF1(std::string_view OPTION,
            int IELNO,
            int MXVAL,
            int& NVAL,
            std::span<int> IVAL,
            int& IERR)
{
  IERR = 0;
  NVAL = 0;
  if (IELNO != 0) {
    if (batch_model()) {
      if (!batch_member(IELNO)) {
        IERR = -1;
        return;
      }
      // A member's references: geometry number = its position; nothing else given.
      Q.gelref.assign(13, 0.f);
      Q.gelref[0] = 13.f;
      Q.gelref[1] = static_cast<float>(IELNO);
      Q.gelref[9] = static_cast<float>(IELNO);
      Q.gelref_nw = 13;
    } else {
      Q.gelref.resize(420);
      const int ISTAT = get_by_ref("GELREF1", IELNO, Q.gelref, Q.gelref_nw);
      if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
        Q.gelref_element = 0;
        IERR = -1;
        return;
      }
    }
    Q.gelref_element = IELNO;
    Q.node_count = -1;
  } else if (Q.gelref_element == 0) {
    shell::MSGPUT("QEFGF1 called with IELNO = 0, but no data has");
    shell::MSGAPP(1, "been read. Call QEFGF1 with a positive element");
    shell::MSGAPP(1, "number first.");
    shell::MSGUSE(5);
    IERR = -3;
    return;
  }
  const int IOPT = shell::ABBMAT(OPTION, GF1_OPTIONS, static_cast<int>(GF1_OPTIONS.size()));
  if (IOPT <= 0) {
    shell::MSGPUT("QEFGF1 called with illegal OPTION:");
    shell::MSGAPP(1, platform::trim(OPTION));
    shell::MSGUSE(5);
    IERR = -2;
    return;
  }
  const std::span<const float> W(Q.gelref.data(), static_cast<std::size_t>(Q.gelref_nw));
  const int CAP = std::min(MXVAL, static_cast<int>(IVAL.size()));
  const auto need_room = [&] {
    if (CAP >= 1)
      return true;
    shell::MSGPUT("QEFGF1 called with illegal value of MXVAL: $$$$$$$");
    shell::MSGSUI(MXVAL);
    shell::MSGAPP(0, ". The value must be positive.");
    shell::MSGUSE(5);
    IERR = -6;
    NVAL = 0;
    return false;
  };
  const int V = rounded(word(W, 2 + IOPT));
  if (IOPT <= 7 || V > 0) {
    if (!need_room())
      return;
    IVAL[0] = V;
    NVAL = 1;
    return;
  }
  if (V == 0)
    return;
  if (Q.node_count < 0) {
    int NNOD = 0;
    const int st = node_count_of(Q.gelref_element, NNOD);
    if (st != 0) {
      IERR = st;
      return;
    }
    Q.node_count = std::max(NNOD, 0);
  }
  // The list of this option follows word 13 and the lists of the earlier negative options.
  int first = 14;
  for (int k = 8; k < IOPT; ++k)
    if (rounded(word(W, 2 + k)) < 0)
      first += Q.node_count;
  if (!need_room())
    return;
  NVAL = std::min(CAP, Q.node_count);
  for (int i = 0; i < NVAL; ++i)
    IVAL[static_cast<std::size_t>(i)] = rounded(word(W, first + i));
  if (NVAL < Q.node_count)
    IERR = 1;
}

void QEFBLN(int IELNO, float& BLEN, platform::View2<float> XYZ, int& IERR)
{
  IERR = 0;
  BLEN = 0.f;
  if (batch_model()) {
    if (!batch_member(IELNO)) {
      IERR = -1;
      return;
    }
    const auto& B = input::BATSTR;
    const int ENDS[2] = {B.end1(IELNO), B.end2(IELNO)};
    for (int k = 1; k <= 2; ++k) {
      std::array<float, 3> p{};
      if (batch_node(ENDS[k - 1]))
        batch_node_xyz(ENDS[k - 1], p);
      for (int i = 1; i <= 3; ++i)
        XYZ(i, k) = p[static_cast<std::size_t>(i - 1)];
    }
  } else {
    const auto failed = [&](std::string_view GROUP, int ISTAT) {
      IERR = ISTAT;
      shell::MSGPUT("Error status from QEFTOOL routine $$$$$$ is $$$$$$");
      shell::MSGSUT("GRES73");
      shell::MSGSUI(ISTAT);
      platform::FixedText<helvik::STATUS_TEXT_LENGTH> text;
      helvik::EMSG73(ISTAT, text);
      shell::MSGPUT(text.trimmed());
      shell::MSGPUT("when processing datatype $$$$$$$$");
      shell::MSGSUT(GROUP);
      shell::MSGUSE(5);
    };
    std::array<float, 100> el{};
    int NW = 0;
    int ISTAT = get_by_ref("GELMNT1", IELNO, el, NW);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return failed("GELMNT1", ISTAT);
    if (rounded(el[3]) != BEAM_ELEMENT) {
      shell::MSGPUT("Element number $$$$$$$$ has no length since it is not a beam");
      shell::MSGSUI(rounded(el[1]));
      shell::MSGUSE(1);
      return;
    }
    const int NODE[2] = {rounded(el[5]), rounded(el[6])};
    std::array<float, 420> ref{}; // on the stack: one heap block a beam cost the load stage
    int NWREF = 0;
    ISTAT = get_by_ref("GELREF1", IELNO, ref, NWREF);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return failed("GELREF1", ISTAT);
    for (int k = 1; k <= 2; ++k) {
      std::array<float, 5> c{};
      ISTAT = get_by_ref("GCOORD", NODE[k - 1], c, NW);
      if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
        return failed("GCOORD", ISTAT);
      int ecc = rounded(ref[11]);
      if (ecc < 0) { // per node: after the lists of words 10 and 11 when those are -1
        int pos = 13 + k;
        if (rounded(ref[9]) == -1)
          pos += 2;
        if (rounded(ref[10]) == -1)
          pos += 2;
        ecc = pos <= NWREF ? rounded(ref[static_cast<std::size_t>(pos - 1)]) : 0;
      }
      std::array<float, 5> e{};
      if (ecc >= 1) {
        ISTAT = get_by_ref("GECCEN", ecc, e, NW);
        if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
          return failed("GECCEN", ISTAT);
      }
      for (int i = 1; i <= 3; ++i)
        XYZ(i, k) = c[static_cast<std::size_t>(1 + i)] + e[static_cast<std::size_t>(1 + i)];
    }
  }
  const float dx = XYZ(1, 2) - XYZ(1, 1);
  const float dy = XYZ(2, 2) - XYZ(2, 1);
  const float dz = XYZ(3, 2) - XYZ(3, 1);
  BLEN = std::sqrt(dx * dx + dy * dy + dz * dz);
}

void GETCAT(int ICON,
            std::string_view PROPNM,
            std::span<float> IDATA,
            int NRARR,
            int& NDATA,
            int& IERR)
{
  IERR = 0;
  NDATA = 0;
  if (batch_model())
    return;
  const auto failed = [&](bool FULL) {
    shell::MSGPUT("GETCAT: Error from QEFTOOL:");
    if (FULL)
      shell::MSGPUT("NDATA NOW GREATER THAN NRARR !");
    shell::MSGUSE(1);
    IERR = -1;
  };
  std::array<float, 200> plis{};
  int NW = 0;
  int ISTAT = get_by_ref("SCONPLIS", ICON, plis, NW);
  if (ISTAT >= helvik::rdb::REFERENCE_OUTSIDE_TABLE)
    return; // no property list
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return failed(false);
  const int CAP = std::min(NRARR, static_cast<int>(IDATA.size()));
  const int CODE = property_code(PROPNM);
  const int NPAIR = std::max(rounded(word(plis, 3)), 0);
  std::vector<float> sel(RECORD_WORDS);
  std::vector<float> prop(RECORD_WORDS);
  for (int p = 0; p < NPAIR && 5 + 2 * p <= NW; ++p) {
    if (rounded(word(plis, 4 + 2 * p)) != 1) {
      shell::MSGPUT("Only selectors are treated in SCONPLIS");
      shell::MSGUSE(1);
      IERR = -1;
      return;
    }
    int NWS = 0;
    ISTAT = get_by_ref("SPROSELE", rounded(word(plis, 5 + 2 * p)), sel, NWS);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return failed(false);
    const int NSEL = std::max(rounded(word(sel, 3)), 0);
    for (int q = 0; q < NSEL && 5 + 2 * q <= NWS; ++q) {
      if (CODE < 0 || rounded(word(sel, 4 + 2 * q)) != CODE)
        continue;
      int NWP = 0;
      ISTAT = get_by_ref(PROPNM, rounded(word(sel, 5 + 2 * q)), prop, NWP);
      if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
        return failed(false);
      for (int k = 4; k <= NWP; ++k) {
        if (NDATA >= CAP)
          return failed(true);
        IDATA[static_cast<std::size_t>(NDATA++)] = word(prop, k);
      }
    }
  }
}

void QEFSEC(std::string_view SECNAM,
            int IGEONO,
            platform::Chars RNAME,
            int& NW,
            std::span<float> RBUF,
            int MAXW)
{
  NW = 0;
  RNAME.fill();
  if (IGEONO == 0)
    return;
  const bool any = platform::text_eq(SECNAM, "SECTION");
  const int named = any ? -1 : section_type(SECNAM);
  if (!any && named < 0) {
    shell::MSGPUT("QEFSEC called with illegal value of OPTION:");
    shell::MSGAPP(1, platform::trim(SECNAM));
    shell::MSGUSE(5);
    return;
  }
  const int CAP = std::clamp(MAXW, 0, static_cast<int>(RBUF.size()));
  if (batch_model()) {
    if (!batch_member(IGEONO) ||
        (!any && SECTION_TYPES[static_cast<std::size_t>(named)] != "GPIPE"))
      return;
    // A tube of the member's diameter, inner diameter the same and no wall: area 0.
    const float D = input::BATSTR.member_diameter(IGEONO);
    const std::array<float, 5> rec{5.f, static_cast<float>(IGEONO), D, D, 0.f};
    NW = std::min(CAP, 5);
    std::copy_n(rec.begin(), NW, RBUF.begin());
    RNAME = "GPIPE";
    return;
  }
  check_selection();
  if (!Q.index.sections_built && build_sections() < 0)
    return;
  const auto take = [&](int t) {
    const auto& m = Q.index.by_type[static_cast<std::size_t>(t)];
    const auto it = m.find(IGEONO);
    if (it == m.end())
      return false;
    NW = std::min(CAP, static_cast<int>(it->second.size()));
    std::copy_n(it->second.begin(), NW, RBUF.begin());
    RNAME = SECTION_TYPES[static_cast<std::size_t>(t)];
    return true;
  };
  if (!any) {
    take(named);
    return;
  }
  const int GBEAMG = section_type("GBEAMG");
  for (int t = 0; t < static_cast<int>(SECTION_TYPES.size()); ++t)
    if (t != GBEAMG && take(t))
      return;
  take(GBEAMG);
}

void QEFNLC(int& NLCMAX, int& IERR)
{
  IERR = 0;
  NLCMAX = 0;
  if (batch_model())
    return;
  for (const std::string_view T : LOAD_TYPES) {
    int NREC = 0;
    std::array<int, 3> ext{};
    int NREF = 0;
    int ISTAT = 0;
    helvik::GNRC73(T, NREC, ext, NREF, ISTAT);
    if (ISTAT < 0) {
      IERR = ISTAT;
      return;
    }
    if (ISTAT == 0 && NREC > 0)
      NLCMAX = std::max(NLCMAX, ext[0]);
  }
}

void GEOINS(std::string_view SETNAM, int IEL, int ITYP, int& ISTAT)
{
  ISTAT = 2;
  if (batch_model())
    return;
  check_selection();
  if (!Q.index.sets_built)
    build_sets();
  if (Q.index.sets_status != 0) {
    ISTAT = Q.index.sets_status;
    return;
  }
  if (ITYP != 1 && ITYP != 2)
    return;
  const auto it = Q.index.sets.find(set_key(SETNAM));
  if (it == Q.index.sets.end() || !it->second.exists[ITYP - 1])
    return;
  ISTAT = it->second.members[ITYP - 1].contains(IEL) ? 1 : 0;
}

void GEOCON(int IEL, int ITYP, int& ICON, int& IVAL, int& ISTAT)
{
  ISTAT = 0;
  ICON = 0;
  if (batch_model())
    return;
  check_selection();
  if (!Q.index.concepts_built)
    build_concepts();
  if (Q.index.concepts_status != 0) {
    ISTAT = -1;
    return;
  }
  if (ITYP < 0 || ITYP > 2)
    return;
  const auto& m = Q.index.concept_of[static_cast<std::size_t>(ITYP)];
  const auto it = m.find(IEL);
  if (it == m.end())
    return;
  std::array<float, 5> rec{};
  int NW = 0;
  const int st = get_by_ref("SCONCEPT", it->second, rec, NW);
  if (st != 0 && st != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
    ISTAT = -1;
    return;
  }
  ICON = it->second;
  IVAL = rounded(rec[4]);
}

} // namespace interface
