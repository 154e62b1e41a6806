// member_flags.cpp: MFLG84, the flags and card indices of the current member from the member
// lists of the analysis input.
#include "loads/member_flags.h"

#include "interface/queries.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "input/blocks/exectl.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/trace.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM MFLG84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view RANGE_FMT =
  "('     WRONG MEMBER RANGE SPECIFICATION ON THE',I5,' CARD OF TYPE *',A6,'*')";
constexpr std::string_view ABOVE_MMAX_FMT =
  "('     2ND MEMBER NUMBER GREATER THAN LARGEST USER',' DEFINED MEMBER NUMBER = ',I10,' FOR THIS SUPERELEMENT')";
constexpr std::string_view NO_SET_FMT =
  "('     SETNAME ',A8,' IS NOT DEFINED ON',' INPUT INTERFACE FILE AS A SET OF ELEMENTS')";
constexpr std::string_view NO_SET_ON_CARDS_FMT =
  "('     SETNAME ',A8,' IS NOT DEFINED: A STRUCTURE ON CARDS HAS NO SETS')";
constexpr std::string_view SET_QUERY_FMT = "('     ERROR IN ROUTINE GEOINS')";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE MFLG84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE MFLG84')";
constexpr std::string_view INPUT_FMT =
  "('    WITH COMMON INPUT PARAMETERS:'/'    MEMBEX(IBELM)=',I6,' IBELM=',I4,' MMAX=',I6)";
constexpr std::string_view LIST_FMT = "(A/(10G10.3))";
constexpr std::string_view OUTPUT_FMT =
  "('    WITH COMMON OUTPUT PARAMETERS:'/' NOLOAD=',I3,' IFLOO=',I3,' IOVLP=',I3,' ISPEC=',I6,' ISDIR=',I6,' ICDWN=',I6,' IMEMGR=',I3,' IMEMSG=',I3)";
constexpr std::string_view IMPRT_FMT = "('    IMPRT: '/(10I3))";

//! How a list converts its card values to integers.
enum class Conversion {
  truncation, // the value truncated
  plus_tenth, // the value plus 0.1, truncated
  nearest,    // the nearest integer
};

int convert(float V, Conversion C)
{
  switch (C) {
  case Conversion::truncation:
    return static_cast<int>(V);
  case Conversion::plus_tenth:
    return static_cast<int>(V + 0.1f);
  case Conversion::nearest:
    return static_cast<int>(std::lround(V));
  }
  return 0;
}

//! A member list as MFLG84 reads it: its kind name for the messages and its conversions.
struct Kind {
  std::string_view name; // 6 characters
  Conversion occurrence; // of the superelement type and index
  Conversion range;      // of the from-member, through-member and step
};

constexpr Kind ELIM{"ELIM  ", Conversion::truncation, Conversion::plus_tenth};
constexpr Kind FLOO{"FLOO  ", Conversion::truncation, Conversion::plus_tenth};
constexpr Kind SPEC{"SPEC  ", Conversion::plus_tenth, Conversion::plus_tenth};
constexpr Kind CDIR{"CDIR  ", Conversion::plus_tenth, Conversion::plus_tenth};
constexpr Kind MPRT{"MPRT  ", Conversion::plus_tenth, Conversion::plus_tenth};
constexpr Kind COND{"COND  ", Conversion::nearest, Conversion::nearest};
constexpr Kind CDWN{"CDWN  ", Conversion::truncation, Conversion::plus_tenth};
constexpr Kind MEMG{"MEMGRW", Conversion::truncation, Conversion::plus_tenth};
constexpr Kind MEMS{"MEMSEG", Conversion::truncation, Conversion::plus_tenth};

void failed(int IERR)
{
  shell::LINCNT(3);
  platform::write(LISTING, ERROR_FMT, IERR);
}

//! Whether entry K of list L (of kind KIND) names the current member: 1 yes, 0 no, or -1 with
//! IERR set and the lines printed.
template<class List>
int names(const List& L, int K, const Kind& KIND, int& IERR)
{
  const TypeBlock& T = type_block;
  if (convert(L(K, input::RANGE_TYPE), KIND.occurrence) != T.ISETYP ||
      convert(L(K, input::RANGE_INDEX), KIND.occurrence) != T.ISEL)
    return 0; // another occurrence: its range is not looked at
  const int F = convert(L(K, input::RANGE_FROM), KIND.range);
  if (F < 1) {
    int status = 0;
    interface::GEOINS(L.name(K).view(), MEMBER.IBELM, 2, status);
    if (status == 1)
      return 1;
    if (status == 2) {
      IERR = -4;
      failed(IERR);
      shell::LINCNT(1);
      // A structure on cards has no model file, hence no sets, to name.
      platform::write(
        LISTING, input::EXECTL.IMODE == 0 ? NO_SET_ON_CARDS_FMT : NO_SET_FMT, L.name(K));
      model_file_line(); // the file of the type that lacks it
      return -1;
    }
    if (status == -1) {
      IERR = -5;
      failed(IERR);
      shell::LINCNT(1);
      platform::write(LISTING, SET_QUERY_FMT);
      return -1;
    }
    return 0;
  }
  int R = convert(L(K, input::RANGE_THROUGH), KIND.range);
  int S = convert(L(K, input::RANGE_STEP), KIND.range);
  if (R == 0)
    R = F;
  if (S == 0)
    S = 1;
  if (R < F || R > T.MMAX) {
    IERR = R < F ? -1 : -2;
    failed(IERR);
    shell::LINCNT(R < F ? 1 : 2);
    platform::write(LISTING, RANGE_FMT, K, KIND.name);
    if (IERR == -2)
      platform::write(LISTING, ABOVE_MMAX_FMT, T.MMAX);
    return -1;
  }
  // Walking F, F + S, ... while k < (R - F + S) div S names exactly the members below; a
  // negative step walks F alone when R = F and nothing otherwise.
  const long m = tables.MEMBEX(MEMBER.IBELM);
  if (S < 0)
    return R == F && m == F ? 1 : 0;
  return m >= F && m <= R && (m - F) % S == 0 ? 1 : 0;
}

//! The index of the first entry of L that names the member (0: none), or -1 after a failure.
template<class List>
int first_naming(const List& L, const Kind& KIND, int& IERR)
{
  for (int K = 1; K <= L.count; ++K) {
    const int n = names(L, K, KIND, IERR);
    if (n != 0)
      return n < 0 ? -1 : K;
  }
  return 0;
}

template<class List>
void print_list(std::string_view LABEL, const List& L)
{
  if (L.count < 1)
    return;
  std::vector<float> values;
  for (int K = 1; K <= L.count; ++K)
    for (int J = 1; J <= List::COLUMNS; ++J)
      values.push_back(L(K, J));
  shell::LINCNT(1 + static_cast<int>((values.size() + 9) / 10));
  platform::write(LISTING, LIST_FMT, LABEL, values);
}

} // namespace

void MFLG84(int& IERR)
{
  CurrentMember& M = MEMBER;
  const TypeBlock& T = type_block;
  const auto& LISTS = input::MEMLST;
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, INPUT_FMT, tables.MEMBEX(M.IBELM), M.IBELM, T.MMAX);
    print_list("    ELIM:", LISTS.ELIM);
    print_list("    FLOO:", LISTS.FLOO);
    print_list("    OVLP:", LISTS.OVLP);
    print_list("    SPEC:", LISTS.SPEC);
    print_list("    CDIR:", LISTS.CDIR);
    print_list("    XMPRT:", LISTS.XMPRT);
    print_list("    CDWN:", LISTS.CDWN);
    print_list("    GROW:", LISTS.MEMG);
    print_list("    SEGMS:", LISTS.MEMS);
  }

  // Start values.
  M.NOLOAD = 0;
  M.IFLOO = 0;
  M.IOVLP = -1;
  M.ISPEC = 0;
  M.ISDIR = 0;
  M.ICDWN = 0;
  M.IMEMGR = 0;
  M.IMEMSG = 0;

  // Elimination.
  int K = first_naming(LISTS.ELIM, ELIM, IERR);
  if (K < 0)
    return;
  if (K > 0)
    M.NOLOAD = 1;

  // Dry members (unless wind or a tank needs them) and members on or under the mudplane.
  const float ZTOP = input::SEATAB.max_crest + input::SEATAB.DEPTH;
  if (M.P1(3) >= ZTOP && M.P2(3) >= ZTOP && input::TANKCM.tank_flag != 1 &&
      input::SEAINP.wind_flag != 1)
    M.NOLOAD = 1;
  if (M.P1(3) <= 1.0e-6f && M.P2(3) <= 1.0e-6f)
    M.NOLOAD = 1;

  // Flooding.
  K = first_naming(LISTS.FLOO, FLOO, IERR);
  if (K < 0)
    return;
  if (K > 0)
    M.IFLOO = 1;

  // Overlap: member numbers only.
  const auto& OVLP = LISTS.OVLP;
  for (int L = 1; L <= OVLP.count; ++L) {
    if (static_cast<int>(OVLP(L, input::OVLP_MEMBER) + 0.1f) == tables.MEMBEX(M.IBELM) &&
        static_cast<int>(OVLP(L, input::OVLP_TYPE) + 0.1f) == T.ISETYP &&
        static_cast<int>(OVLP(L, input::OVLP_INDEX) + 0.1f) == T.ISEL) {
      M.IOVLP = static_cast<int>(OVLP(L, input::OVLP_END) + 0.1f);
      break;
    }
  }

  // Special properties and directional coefficients.
  if ((K = first_naming(LISTS.SPEC, SPEC, IERR)) < 0)
    return;
  M.ISPEC = K;
  if ((K = first_naming(LISTS.CDIR, CDIR, IERR)) < 0)
    return;
  M.ISDIR = K;

  // Member-load print: every entry.
  const auto& XMPRT = LISTS.XMPRT;
  for (int L = 1; L <= XMPRT.count && L <= M.IMPRT.size(); ++L) {
    const int n = names(XMPRT, L, MPRT, IERR);
    if (n < 0)
      return;
    M.IMPRT(L) = n == 1 ? static_cast<int>(XMPRT(L, input::XMPRT_PRINT_CODE) + 0.1f) : 0;
  }

  // Conductor array.
  if ((K = first_naming(LISTS.COND, COND, IERR)) < 0)
    return;
  M.ICOND = K;

  // Air drag.
  if ((K = first_naming(LISTS.CDWN, CDWN, IERR)) < 0)
    return;
  M.ICDWN = K;

  // Marine growth and segmentation rows.
  if ((K = first_naming(LISTS.MEMG, MEMG, IERR)) < 0)
    return;
  if (K > 0)
    M.IMEMGR = static_cast<int>(std::lround(LISTS.MEMG(K, input::MEMG_IMEM)));
  if ((K = first_naming(LISTS.MEMS, MEMS, IERR)) < 0)
    return;
  if (K > 0)
    M.IMEMSG = static_cast<int>(std::lround(LISTS.MEMS(K, input::MEMS_IMEM)));

  if (level >= 7) {
    std::vector<int> imprt;
    for (int L = 1; L <= XMPRT.count && L <= M.IMPRT.size(); ++L)
      imprt.push_back(M.IMPRT(L));
    shell::LINCNT(3 + static_cast<int>((imprt.size() + 9) / 10));
    platform::write(LISTING,
                    OUTPUT_FMT,
                    M.NOLOAD,
                    M.IFLOO,
                    M.IOVLP,
                    M.ISPEC,
                    M.ISDIR,
                    M.ICDWN,
                    M.IMEMGR,
                    M.IMEMSG);
    platform::write(LISTING, IMPRT_FMT, imprt);
  }
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace loads
