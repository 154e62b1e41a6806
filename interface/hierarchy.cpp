// hierarchy.cpp: the HIERARCH, HSUPTRAN and RSUPTRAN records of a loaded superelement
// hierarchy, occurrence indices and result-file names.
// Notation: a transformation is a 4 x 4 homogeneous matrix by columns; rows 1-3 of columns 1-3
// the rotation, rows 1-3 of column 4 the translation, row 4 (0, 0, 0, 1). H(x) takes points of
// occurrence x into the axes of its parent.
#include "interface/hierarchy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/records.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "interface/hierarchy_checks.h"
#include "interface/model_db.h"
#include "numerics/matkit.h"
#include "shell/messag.h"

namespace interface {

namespace {

constexpr int HSUPTRAN_WORDS = 18;

//! A message line with one "$$$$$" status field, written with severity -1.
void report_status(std::string_view TEXT, int STATUS)
{
  shell::MSGPUT(TEXT);
  shell::MSGSUI(STATUS);
  shell::MSGUSE(-1);
}

} // namespace

int count_hierarchy()
{
  int NREC = 0;
  int IERR = 0;
  count_records("HIERARCH", NREC, IERR);
  if (IERR < 0)
    return IERR;
  return IERR == 0 ? NREC : 0;
}

void CREHIR(int IPAR, int IREF, int NEXT, int& NSUB, int MAXW, std::span<float> RBUF, int& IERR)
{
  IERR = 0;
  NSUB = 0;
  const int CAP = std::min(MAXW, static_cast<int>(RBUF.size()));
  if (CAP < 8) {
    shell::MSGPUT("ERROR FROM CREHIR, SIZE OF RBUF TOO SMALL.");
    shell::MSGUSE(-1);
    IERR = -1;
    return;
  }
  int ISTAT = 0;
  select_superelement(IREF, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_NOT_FOUND) {
    report_status("ERROR FROM CSEL73, IERR= $$$$$", ISTAT);
    IERR = -1;
    return;
  }
  std::array<float, 5> ident{};
  read_first("IDENT", ident, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
    report_status("ERROR FROM GREC73, IERR= $$$$$", ISTAT);
    IERR = -1;
    return;
  }
  const int LEVEL = static_cast<int>(std::lround(ident[1]));
  const int ITYPE = static_cast<int>(std::lround(ident[2]));
  if (LEVEL <= 1) {
    if (IREF == 0) {
      IERR = 1;
      return;
    }
  } else {
    int NREC = 0;
    count_records("GELMNT2", NREC, ISTAT);
    if (ISTAT < 0) {
      report_status("ERROR FROM GNRC73, IERR= $$$$$", ISTAT);
      IERR = -1;
      return;
    }
    NSUB = ISTAT == 0 ? NREC : 0;
    if (CAP < NSUB + 8) {
      shell::MSGPUT("ERROR FROM CREHIR, SIZE OF RBUF TOO SMALL.");
      shell::MSGUSE(-1);
      IERR = -1;
      return;
    }
  }
  const int ME = std::max(IREF, 1);
  const auto W = [&](int K) -> float& { return RBUF[static_cast<std::size_t>(K - 1)]; };
  W(1) = static_cast<float>(NSUB + 8);
  W(2) = static_cast<float>(ME);
  W(3) = static_cast<float>(ITYPE);
  W(4) = 0.f;
  W(5) = static_cast<float>(LEVEL);
  W(6) = static_cast<float>(ME);
  W(7) = static_cast<float>(IPAR);
  W(8) = static_cast<float>(NSUB);
  for (int K = 1; K <= NSUB; ++K)
    W(8 + K) = static_cast<float>(NEXT + K - 1);
  store_with_top("HIERARCH", NSUB + 8, RBUF, ISTAT);
  if (ISTAT != 0) {
    report_status(ISTAT == -1 ? "ERROR FROM PSEL73, IERR= $$$$$" : "ERROR FROM PRES73, IERR= $$$$$",
                  ISTAT);
    IERR = -1;
    return;
  }
  select_superelement(IREF, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_NOT_FOUND) {
    report_status("ERROR FROM CSEL73, IERR= $$$$$", ISTAT);
    IERR = -1;
  }
}

void CREHSU(int IPAR, int IREF, int ITYPE, int ISIB, int& IERR)
{
  IERR = 0;
  int ISTAT = 0;
  select_superelement(IPAR, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_NOT_FOUND) {
    report_status("ERROR FROM CSEL73, IERR= $$$$$", ISTAT);
    IERR = -1;
    return;
  }
  std::array<float, HIERARCHY_BUFFER_WORDS> rec{};
  find_child_connection(ISIB, rec, ISTAT);
  if (ISTAT != 0) {
    report_status("ERROR FROM GREC73, IERR= $$$$$", ISTAT);
    IERR = -1;
    return;
  }
  if (static_cast<int>(std::lround(rec[3])) != ITYPE) {
    shell::MSGPUT("ERROR FROM CREHSU");
    shell::MSGUSE(-1);
    IERR = -1;
    return;
  }
  std::array<float, HSUPTRAN_WORDS> H{};
  H[0] = static_cast<float>(HSUPTRAN_WORDS);
  H[1] = static_cast<float>(IREF);
  // Words 6-17 of GELMNT2 are rows 1-3 of the four columns; row 4 is (0, 0, 0, 1).
  for (int J = 0; J < 4; ++J) {
    for (int I = 0; I < 3; ++I)
      H[static_cast<std::size_t>(2 + 4 * J + I)] = rec[static_cast<std::size_t>(5 + 3 * J + I)];
    H[static_cast<std::size_t>(2 + 4 * J + 3)] = J == 3 ? 1.f : 0.f;
  }
  // A key the top holds already (an HSUPTRAN record of the top's file) is named below, not by
  // the database's lines.
  const bool named = helvik::RFTAB.store_refusals_named;
  helvik::RFTAB.store_refusals_named = true;
  store_with_top("HSUPTRAN", HSUPTRAN_WORDS, H, ISTAT);
  helvik::RFTAB.store_refusals_named = named;
  if (ISTAT == helvik::rdb::RECORD_ALREADY_ESTABLISHED && transformation_held(IPAR, ISIB, IREF)) {
    IERR = -2;
    return;
  }
  if (ISTAT != 0) {
    report_status("ERROR FROM PRES73, IERR= $$$$$", ISTAT);
    IERR = -1;
    return;
  }
  select_superelement(IREF, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_NOT_FOUND) {
    report_status("ERROR FROM CSEL73, IERR= $$$$$", ISTAT);
    IERR = -1;
  }
}

void QEFSTT(int IREF, int IANC, platform::View2<float> T, int& IERR)
{
  IERR = 0;
  numerics::MATIDN(T, 4, 4);
  if (IREF == IANC)
    return;
  std::array<float, 4 * 4> prod{};
  int CUR = IREF;
  // A chain longer than the references there are would be a cycle in the records.
  const int LIMIT = std::max(count_hierarchy(), 0) + 1;
  for (int STEP = 0; STEP <= LIMIT; ++STEP) {
    std::array<float, 8> hier{};
    int ISTAT = 0;
    read_hierarchy(CUR, hier, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      IERR = -1;
      return;
    }
    const int ITRN = static_cast<int>(std::lround(hier[5]));
    const int IPAR = static_cast<int>(std::lround(hier[6]));
    if (CUR == 1) { // the top has no transformation of its own
      IERR = -2;
      return;
    }
    std::array<float, HSUPTRAN_WORDS> H{};
    read_transformation("HSUPTRAN", ITRN, H, ISTAT);
    if (ISTAT != 0) { // never multiply by a matrix that was not read
      IERR = -1;
      return;
    }
    const platform::View2<const float> HM(H.data() + 2, 4, 4);
    platform::View2<float> P(prod.data(), 4, 4);
    numerics::MATPRD(platform::View2<const float>(T), HM, P, 4, 4, 4);
    numerics::MATCPY(platform::View2<const float>(P), T, 4, 4);
    if (IPAR == IANC)
      return;
    if (IPAR == 1 || IPAR == CUR) {
      IERR = -2;
      return;
    }
    CUR = IPAR;
  }
  IERR = -2;
}

void CRERSU(int IREF, std::string_view ROPT, int& IERR)
{
  IERR = 0;
  int ISTAT = 0;
  select_superelement(IREF, ISTAT);
  bool has_data = true;
  if (ISTAT == helvik::rdb::REFERENCE_NOT_FOUND)
    has_data = false;
  else if (ISTAT != 0) {
    IERR = -1;
    return;
  }
  const std::string_view OPT = platform::trim(ROPT);
  if ((OPT == "IFDATA" && !has_data) || (OPT == "IFEMPTY" && has_data))
    return;
  if (has_data) {
    int NREC = 0;
    count_records("RSUPTRAN", NREC, ISTAT);
    if (ISTAT == 0 && NREC > 0)
      return;
  }
  std::array<float, 16> T{};
  QEFSTT(IREF, 1, platform::View2<float>(T.data(), 4, 4), ISTAT);
  if (ISTAT != 0) {
    IERR = -1;
    return;
  }
  std::array<float, 8> hier{};
  if (!has_data) {
    read_hierarchy(IREF, hier, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      IERR = -1;
      return;
    }
  }
  std::array<float, HSUPTRAN_WORDS> R{};
  R[0] = static_cast<float>(HSUPTRAN_WORDS);
  R[1] = 1.f;
  for (std::size_t K = 0; K < 16; ++K)
    R[2 + K] = T[K];
  store_with_occurrence(IREF, has_data, hier[4], hier[2], R, ISTAT);
  if (ISTAT != 0)
    IERR = -1;
}

void UPDIND(int IREF, int& INDX, int& IERR)
{
  IERR = 0;
  INDX = 0;
  select_top(IERR);
  if (IERR != 0)
    return;
  std::array<float, 8> hier{};
  read_hierarchy(IREF, hier, IERR);
  if (IERR == helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    IERR = 0;
  if (IERR != 0)
    return;
  INDX = static_cast<int>(std::lround(hier[3]));
  if (INDX >= 1)
    return;
  const int ITYPE = static_cast<int>(std::lround(hier[2]));
  int highest = 0;
  for_each_record(
    "HIERARCH",
    [&](std::span<const float> W) {
      const int REF = static_cast<int>(std::lround(W[1]));
      if (REF != IREF && static_cast<int>(std::lround(W[2])) == ITYPE)
        highest = std::max(highest, static_cast<int>(std::lround(W[3])));
    },
    IERR);
  if (IERR != 0)
    return;
  INDX = highest + 1;
  update_occurrence_index(IREF, INDX, IERR);
}

void QEFRNM(int IREF, int ITYPE, platform::Chars FNAME, int& IERR)
{
  IERR = 0;
  if (IREF < 1) {
    IERR = -2;
    return;
  }
  if (ITYPE < 1) {
    IERR = -3;
    return;
  }
  // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) of "R" + string.
  std::string name = std::string("R").append(std::to_string(ITYPE));
  if (IREF != 1) {
    const std::string tail = std::string("H").append(std::to_string(IREF));
    name = static_cast<int>(name.size() + tail.size()) <= FNAME.size() ? name + tail : tail;
  }
  if (static_cast<int>(name.size()) > FNAME.size()) {
    IERR = -1;
    return;
  }
  FNAME = name;
}

namespace {

//! The children of the HIERARCH record REC read whole into its buffer: its word 8, within the
//! words the buffer holds. A hierarchy whose loading the tables hold (MAX_OCCURRENCES
//! occurrences in all) has fewer children to an occurrence than that; every one is walked (a
//! clamp of 992 once left the rest of a top of 993 to 999 children unloaded at a normal end).
int children_read(std::span<const float> REC)
{
  return std::clamp(static_cast<int>(std::lround(REC[7])), 0, static_cast<int>(REC.size()) - 8);
}

//! Which occurrences a walk lists.
enum class Qualify { FIRST_LEVEL, HIGHER_LEVEL, ALL };

//! The preorder walk of QEFGLS and GESLST below IHREF. IERR: 0; 1 when LIST overflowed
//! (CAP entries kept); a read status; -1 a cycle. FAILED_AT: the reference being read.
void walk(int IHREF,
          Qualify Q,
          bool START_BY_CHILDREN,
          int CAP,
          std::span<int> LIST,
          int& NLIST,
          int& FAILED_AT,
          int& IERR)
{
  IERR = 0;
  NLIST = 0;
  FAILED_AT = IHREF;
  select_top(IERR);
  if (IERR != 0)
    return;
  const int NHIER = count_hierarchy();
  if (NHIER < 0) {
    IERR = NHIER;
    return;
  }
  if (NHIER == 0)
    return;
  const auto qualifies = [&](int LEVEL, int NSUB, bool START) {
    if (Q == Qualify::ALL)
      return true;
    const bool first = START && START_BY_CHILDREN ? NSUB == 0 : LEVEL == 1;
    return Q == Qualify::FIRST_LEVEL ? first : !first;
  };
  const auto add = [&](int REF) {
    if (NLIST >= CAP) {
      IERR = 1;
      return false;
    }
    LIST[static_cast<std::size_t>(NLIST++)] = REF;
    return true;
  };
  // The path from the start: each entry a reference and the next child position to visit.
  std::vector<std::pair<int, int>> path;
  std::vector<float> rec(HIERARCHY_BUFFER_WORDS);
  int visited = 0;
  const auto enter = [&](int REF, bool START) {
    FAILED_AT = REF;
    int ISTAT = 0;
    read_hierarchy(REF, rec, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      IERR = ISTAT;
      return false;
    }
    if (++visited > NHIER) { // more visits than occurrences: the records form a cycle
      IERR = -1;
      return false;
    }
    const int LEVEL = static_cast<int>(std::lround(rec[4]));
    const int NSUB = children_read(rec);
    if (qualifies(LEVEL, NSUB, START) && !add(REF))
      return false;
    path.emplace_back(REF, 1);
    return true;
  };
  if (!enter(IHREF, true))
    return;
  while (!path.empty()) {
    const int REF = path.back().first;
    int& K = path.back().second;
    // Re-read the current record (the buffer holds the last one entered).
    int ISTAT = 0;
    FAILED_AT = REF;
    read_hierarchy(REF, rec, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      IERR = ISTAT;
      return;
    }
    const int NSUB = children_read(rec);
    int CHILD = 0;
    while (K <= NSUB && CHILD == 0) {
      CHILD = static_cast<int>(std::lround(rec[static_cast<std::size_t>(7 + K)]));
      ++K;
    }
    if (CHILD == 0) {
      path.pop_back();
      continue;
    }
    if (!enter(CHILD, false))
      return;
  }
}

void walk_failed(std::string_view TEXT, int FAILED_AT)
{
  shell::MSGPUT(TEXT);
  shell::MSGSUI(FAILED_AT);
  shell::MSGUSE(2);
}

} // namespace

void QEFGLS(int IHREF,
            std::string_view OPTION,
            int MAXLST,
            std::span<int> LIST,
            int& NLIST,
            int& IERR)
{
  const std::string_view OPT = platform::trim(OPTION);
  const Qualify Q = OPT == "FIRST-LEVEL"    ? Qualify::FIRST_LEVEL
                    : OPT == "HIGHER-LEVEL" ? Qualify::HIGHER_LEVEL
                                            : Qualify::ALL;
  const int CAP = std::clamp(MAXLST, 0, static_cast<int>(LIST.size()));
  int FAILED_AT = 0;
  walk(IHREF, Q, true, CAP, LIST, NLIST, FAILED_AT, IERR);
  if (IERR != 0 && IERR != 1) {
    walk_failed("ERROR RETURN FROM QEFGLS, IHA = $$$$$$$ ", FAILED_AT);
    NLIST = 0;
  }
}

void GESLST(int IHREF, std::span<int> LIST, int& NLIST, int& IERR)
{
  IERR = 0;
  NLIST = 0;
  select_top(IERR);
  if (IERR != 0) {
    walk_failed("ERROR RETURN FROM GESLST, IHA = $$$$$$$ ", IHREF);
    return;
  }
  const int NHIER = count_hierarchy();
  if (NHIER == 1) { // a model of one superelement
    if (LIST.empty()) {
      IERR = -2;
      return;
    }
    LIST[0] = 1;
    NLIST = 1;
    return;
  }
  int FAILED_AT = 0;
  walk(IHREF,
       Qualify::FIRST_LEVEL,
       false,
       static_cast<int>(LIST.size()),
       LIST,
       NLIST,
       FAILED_AT,
       IERR);
  if (IERR == 1) {
    shell::MSGPUT("GESLST: more level-1 superelement occurrences than");
    shell::MSGAPP(1, "the geometry tables hold:");
    shell::MSGINT(1, static_cast<int>(LIST.size()));
    shell::MSGUSE(2);
    IERR = -2;
    NLIST = 0;
  } else if (IERR != 0) {
    walk_failed("ERROR RETURN FROM GESLST, IHA = $$$$$$$ ", FAILED_AT);
    NLIST = 0;
  }
}

void reset_hierarchy() {}

} // namespace interface
