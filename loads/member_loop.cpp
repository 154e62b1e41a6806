// member_loop.cpp: SULD84 in both forms and OVLP84, the member loop of one occurrence.
// Notation: global x, y of the occurrence; member levels z from the mudplane (model z - MUDP).
#include "loads/member_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "input/blocks/batstr.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "interface/geometry.h"
#include "interface/queries.h"
#include "loads/beam_ends.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/buoyancy.h"
#include "loads/member_flags.h"
#include "loads/member_rotation.h"
#include "loads/member_tasks.h"
#include "loads/property_codes.h"
#include "loads/trace.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view LIMIT_FMT = "('     MAXIMUM NO. OF BASIC ELEMENTS OR NODES EXCEEDED.','  NMEMB1=',I8,' NNOD1=',I8)";
constexpr std::string_view ENDS_FMT = "('     END POINTS WITH ECCENTRICITIES NOT FOUND, MEMBEX(IBELM)=',I6,' IBELM=',I4,' STATUS=',I6)";
constexpr std::string_view GENERAL_BEAM_FMT = "(/'    BASIC ELEMENT NO',I8,'  IS A GENERAL BEAM,',' NO NEW DIAMETER HAS BEEN SPECIFIED,',' THEREFORE NO ',A22,' CALCULATED')";
constexpr std::string_view NO_LOAD_FMT = "(/'    MEMBER        NO',I8,'  RECEIVES NO ',A22)";
constexpr std::string_view CLOSING_FMT = "(//'     MAXIMUM VALID NO. OF BASIC ELEMENTS OR NODES: ','  NMEMB1=',I8,' NNOD1=',I8)";
constexpr std::string_view LIMITS_FMT = "(//'     MAXIMUM VALID NO. OF BASIC ELEMENTS: ',I8,'  OF END NODES: ',I8)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SULD84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view DIAMETER_FMT = "('     ZERO OR NEGATIVE DIAMETER VALUE, MEMBEX(IBELM)=',I6,' IBELM=',I4,' DIA=',G10.4)";
constexpr std::string_view ALLOCATION_FMT = "(5X,' Array allocation error, stat=',I8)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE SULD84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE SULD84')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    ISETYP=',I8,' ITYPE=',I5,' ISEL=',I5,' NBELM=',I8,' NMEMB=',I8,' ILFSAV=',I3,' LOADFS=',I3)";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    LMEMB=',I8,' NWBUF=',I10,' IPEL=',I8)";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS SULD84:'/'    IARBAT(1 - NBELM+2):')";
constexpr std::string_view IARBAT_FMT = "(4X,10I8)";
// clang-format on

constexpr int MAX_ELEMENT_NODES = 20;
constexpr int NO_DIAMETER = 999999; // truncated |DIA| + 0.1 of a section without a diameter

//! The kind text of the pass, 22 characters.
platform::FixedText<22> kind_text(int IMASS, int IDAMP)
{
  if (IMASS == 0 && IDAMP == 0)
    return platform::FixedText<22>("  LOADS");
  if (IMASS == 0)
    return platform::FixedText<22>("DAMPING");
  if (IDAMP == 0)
    return platform::FixedText<22>("ADDED MASS");
  return platform::FixedText<22>("ADDED MASS AND DAMPING");
}

//! The distinct end nodes of the members seen so far: a member's end counts when it is no end
//! of an earlier member (the first member's two ends always count).
struct EndNodeCount {
  std::unordered_set<int> earlier;
  int NMEMB1 = 0;
  int NNOD1 = 0;

  void add(int N1, int N2)
  {
    ++NMEMB1;
    if (NMEMB1 == 1) {
      NNOD1 += 2;
    } else {
      NNOD1 += earlier.contains(N1) ? 0 : 1;
      NNOD1 += earlier.contains(N2) ? 0 : 1;
    }
    earlier.insert(N1);
    earlier.insert(N2);
  }
};

//! The limit message of counts beyond MAX_LOOP_ITEMS.
void list_exceeded(const EndNodeCount& C)
{
  shell::LINCNT(1);
  platform::write(LISTING, LIMIT_FMT, C.NMEMB1, C.NNOD1);
}

bool exceeded(const EndNodeCount& C)
{
  return C.NMEMB1 > MAX_LOOP_ITEMS || C.NNOD1 > MAX_LOOP_ITEMS;
}

//! The closing lines: the counts, or the limits when the counts exceeded them (a count beyond
//! its limit is no valid number).
void list_closing(const EndNodeCount& C)
{
  shell::LINCNT(3);
  if (exceeded(C))
    platform::write(LISTING, LIMITS_FMT, MAX_LOOP_ITEMS, MAX_LOOP_ITEMS);
  else
    platform::write(LISTING, CLOSING_FMT, C.NMEMB1, C.NNOD1);
}

//! Trace lines of the entry (levels 4 and 5).
void entry_trace(int level)
{
  if (level >= 4) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 5) {
    const TypeBlock& T = type_block;
    const auto& X = input::EXECTL;
    shell::LINCNT(2);
    platform::write(
      LISTING, INPUT_FMT, T.ISETYP, T.ITYPE, T.ISEL, T.NBELM, T.NMEMB, X.ILFSAV, X.LOADFS);
  }
}

//! Trace lines of the exit (levels 4, 6 and 7).
void exit_trace(int level)
{
  if (level >= 6) {
    shell::LINCNT(2);
    platform::write(LISTING, OUTPUT_FMT, MEMBER.LMEMB, MEMBER.NWBUF, 0); // IPEL: never set
  }
  if (level >= 7) {
    const int n = std::clamp(type_block.NBELM, 0, input::BATSTR_Block::MAX_MEMBERS);
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
      numbers.push_back(input::BATSTR.member_number(i));
    shell::LINCNT(2 + (n + 9) / 10);
    platform::write(LISTING, INTERNAL_FMT);
    if (!numbers.empty())
      platform::write(LISTING, IARBAT_FMT, numbers);
  }
  if (level >= 4) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

//! The end nodes and end points of member IBELM (N1, N2 its end nodes), z from the mudplane.
//! False when the end points with eccentricities cannot be had (reported).
bool set_ends(int IBELM, int N1, int N2)
{
  CurrentMember& M = MEMBER;
  const float MUDP = input::GEOINP.MUDP;
  for (int i = 1; i <= 3; ++i) {
    M.XNOD1(i) = tables.XYZNOD(N1, i);
    M.XNOD2(i) = tables.XYZNOD(N2, i);
  }
  M.XNOD1(3) -= MUDP;
  M.XNOD2(3) -= MUDP;
  if (input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES) != 0) {
    M.P1 = M.XNOD1;
    M.P2 = M.XNOD2;
    return true;
  }
  std::array<float, 3> E1{}, E2{};
  const int ISTAT = beam_end_points(IBELM, E1, E2);
  if (ISTAT != 0) {
    // Any status of the query, positive ones too, leaves the member without its ends: the
    // occurrence fails rather than losing the rest of its members without a word.
    shell::LINCNT(1);
    platform::write(LISTING, ENDS_FMT, tables.MEMBEX(IBELM), IBELM, ISTAT);
    return false;
  }
  for (int i = 1; i <= 3; ++i) {
    M.P1(i) = E1[static_cast<std::size_t>(i - 1)];
    M.P2(i) = E2[static_cast<std::size_t>(i - 1)];
  }
  M.P1(3) -= MUDP;
  M.P2(3) -= MUDP;
  return true;
}

//! One member IBELM of the loop, from its flags on: the member set up and given to the task of
//! the pass, or reported and counted out when it receives nothing. IERR -1 or -2 on failure.
void one_member(int IBELM, bool direct, const platform::FixedText<22>& KIND, int& IERR)
{
  CurrentMember& M = MEMBER;
  const auto& X = input::EXECTL;
  const bool first_pass = X.IFPASS != 0;
  int ISTAT = 0;

  // Flags and cards, property codes.
  M.DIA = tables.DIAM(IBELM);
  MFLG84(ISTAT);
  if (ISTAT < 0) {
    IERR = -1;
    return;
  }
  GETCON(IBELM, ISTAT);
  if (ISTAT < 0) {
    IERR = -1;
    return;
  }
  if (M.KPROP(1) == 1 && M.IFLOO == 0)
    M.IFLOO = static_cast<int>(std::lround(M.VPROP(1))); // flooded by property code 500

  // A general beam section: flooded, its diameter from a SPEC card when one gives it.
  bool no_diameter = false;
  if (M.DIA < 0.0f) {
    M.DIA = std::fabs(M.DIA);
    M.IFLOO = 1;
    no_diameter = static_cast<int>(M.DIA + 0.1f) == NO_DIAMETER;
    if (M.ISPEC > 0 && input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM) >= 0.0f) {
      M.DIA = input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM);
      no_diameter = false;
    } else if (no_diameter) {
      M.NOLOAD = 1;
      if (first_pass) {
        shell::LINCNT(2);
        platform::write(LISTING, GENERAL_BEAM_FMT, tables.MEMBEX(IBELM), KIND);
      }
    }
  }
  if (M.NOLOAD == 1) {
    if (first_pass && !no_diameter) {
      shell::LINCNT(2);
      platform::write(LISTING, NO_LOAD_FMT, tables.MEMBEX(IBELM), KIND);
    }
    --M.LMEMB;
    return;
  }
  if (M.DIA <= 0.0f) {
    IERR = -2;
    return;
  }

  // Axes, and the task of the pass.
  if (M.IOVLP >= 0)
    OVLP84(ISTAT);
  if (ISTAT >= 0)
    MROT84(ISTAT);
  const bool mass_pass = X.IMASS != 0 || X.IDAMP != 0;
  if (ISTAT >= 0 && (X.IMASS > 0 || X.IDAMP > 0))
    AMAS84(ISTAT);
  if (ISTAT < 0) {
    IERR = -1;
    return;
  }
  if (mass_pass)
    return;
  if (X.LOADFS == 1 || X.LOADFS == 3) {
    if (direct && X.LOADFS == 3)
      DETL84_direct(ISTAT);
    else
      DETL84(ISTAT);
  } else if (X.LOADFS == 2) {
    FRQL84(ISTAT);
  }
  if (ISTAT >= 0 && tables.DIAM(IBELM) != NOT_A_BEAM)
    COBUOY(tables.DIAM(IBELM), tables.SECARE(IBELM), ISTAT);
  if (ISTAT < 0)
    IERR = -1;
}

void member_loop(bool direct, int& IERR)
{
  IERR = 0;
  CurrentMember& M = MEMBER;
  const TypeBlock& T = type_block;
  const int level = shell::print_level();
  entry_trace(level);

  const auto& X = input::EXECTL;
  const platform::FixedText<22> KIND = kind_text(X.IMASS, X.IDAMP);
  M.LMEMB = 0;
  M.NWBUF = 0;
  EndNodeCount ends;
  try {
    ends.earlier.reserve(static_cast<std::size_t>(2 * std::max(T.NMEMB, 0)));
  } catch (const std::bad_alloc&) {
    IERR = -1;
    shell::LINCNT(1);
    platform::write(LISTING, ALLOCATION_FMT, 1);
  } catch (const std::length_error&) {
    IERR = -1;
    shell::LINCNT(1);
    platform::write(LISTING, ALLOCATION_FMT, 1);
  }

  const int NBELM = std::min(T.NBELM, tables.elements());
  for (int IBELM = 1; IBELM <= NBELM && IERR == 0; ++IBELM) {
    M.IBELM = IBELM;
    const int N1 = tables.INOD1(IBELM);
    const int N2 = tables.INOD2(IBELM);
    int IELX = 0, ITYP = 0, NENOD = 0;
    std::array<int, MAX_ELEMENT_NODES> NODES{};
    interface::GEOELE(IBELM, IELX, ITYP, NENOD, NODES);
    M.ITYP = ITYP; // kept for the member's steps, which need the type only
    if (ITYP == interface::BEAM_ELEMENT) {
      try {
        ends.add(N1, N2);
      } catch (const std::bad_alloc&) {
        IERR = -1;
        shell::LINCNT(1);
        platform::write(LISTING, ALLOCATION_FMT, 1);
        break;
      }
      if (exceeded(ends)) {
        // Reported and ended as a failure of the pass: a run stopped here would end without
        // its closing lines and with its loads files unfinished. The structure-load driver
        // refuses such a type before its loop (member_counts_within_limits).
        IERR = -3;
        list_exceeded(ends);
        break;
      }
    }
    if (N1 == 0 && N2 == 0)
      continue; // no member
    ++M.LMEMB;
    if (!set_ends(IBELM, N1, N2)) {
      IERR = -1;
      break;
    }
    one_member(IBELM, direct, KIND, IERR);
  }

  M.ITYP = 0; // a member loaded outside this loop looks its type up again
  list_closing(ends);
  if (IERR < 0) {
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
    if (IERR == -2) {
      shell::LINCNT(1);
      platform::write(LISTING, DIAMETER_FMT, tables.MEMBEX(M.IBELM), M.IBELM, M.DIA);
      model_file_line();
    }
  }
  exit_trace(level);
}

} // namespace

void SULD84(int& IERR)
{
  member_loop(false, IERR);
}

void SULD84_direct(int& IERR)
{
  member_loop(true, IERR);
}

bool member_counts_within_limits()
{
  EndNodeCount C;
  const int NBELM = std::min(type_block.NBELM, tables.elements());
  try {
    for (int i = 1; i <= NBELM; ++i) {
      if (tables.INOD1(i) == 0 && tables.INOD2(i) == 0)
        continue; // no beam
      C.add(tables.INOD1(i), tables.INOD2(i));
    }
  } catch (const std::bad_alloc&) {
    shell::LINCNT(1);
    platform::write(LISTING, ALLOCATION_FMT, 1);
    return false;
  }
  if (!exceeded(C))
    return true;
  list_exceeded(C);
  list_closing(C);
  return false;
}

void OVLP84(int& /*IERR*/) {}

} // namespace loads
