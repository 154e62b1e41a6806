// cdarea.cpp: areas of CD-arrays in stack order: IACD03 hands out the next elements of a
// CD-array, RECD03 gives the most recent area back, CDRM03 tells the room left. The first free
// element of CD-array IARR is word A(10) - 1 + IARR of the account array.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/alloc_internal.h"
#include "vks/area.h"
#include "vks/cdarray.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view IACD03_ENTER_FMT = "(/5X,'ENTERING IACD03 : IARR=',I6,' NW=',I6)";
constexpr std::string_view IACD03_LEAVE_FMT = "(/5X,'LEAVING IACD03 : IP=',I6)";
constexpr std::string_view NEGATIVE_FMT = "(///' *** WARNING FROM IACD03 ***',' FLAG =',I3,' ALLOCATION POINTER IS NEGATIVE.',' IP=',I6)";
constexpr std::string_view RECD03_ENTER_FMT = "(/5X,'ENTERING RECD03 : IARR=',I6,' IP=',I6,' NW=',I6)";
constexpr std::string_view RECD03_LEAVE_FMT = "(/5X,'LEAVING RECD03')";
constexpr std::string_view AREA_ERROR_FMT = "(///' *** ERROR RETURN FROM ',A6,' ***'//5X,'ERROR FLAG =',I3)";
constexpr std::string_view FIRST_FREE_FMT = "(/5X,'FIRST FREE ELEMENT IN CD-ARRAY:',I6)";
// clang-format on

struct AreaState {
  int last = 0; // IACD03's previous result, returned while the flag is negative
};
AreaState area_state;

int print_unit()
{
  return shell::SAFE.IW();
}

} // namespace

// Takes IARR as given: the range 1 to NCDA must be checked by the caller, as IACD03 does, since
// the number goes straight into a packet address.
int CDRM03(int IARR, int IP)
{
  const int NWR = shell::SAFE.NWR();
  const int BASE = cd_storage.BASE;
  if (NWR <= 3 || BASE <= 0)
    return 0;
  const std::int64_t M = area(BASE + PX_LIMIT);
  const std::int64_t E = area(BASE + PX_MRC);
  const std::int64_t L = area(BASE + CD_STRIDE * IARR);
  // Only whole free blocks of the CD-file count, each giving NWR - 3 data words, plus the words
  // already written from IP on. With NWR = 103, M = 1000, E = 206, L = 150 and IP = 101: 793 / 103
  // = 7 blocks, 700 + 150 - 100 = 750.
  const std::int64_t room = (M - E - 1) / NWR * (NWR - 3) + L - (static_cast<std::int64_t>(IP) - 1);
  return static_cast<int>(std::clamp<std::int64_t>(room, INT_MIN, INT_MAX));
}

// The last word in use, by writing or by allocation, whichever is higher: an area may be handed
// out but not yet written. With 40 words written and first free element 101 the result is 100.
int cd_reach(int IARR)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0 || IARR < 1 || IARR > cd_storage.NCDA || cd_storage.NCDA < ACCOUNT_ARRAY)
    return 0;
  const int word = account(10) - 1 + IARR;
  const int first_free = word >= 1 ? account(word) : 0;
  if (failed()) {
    S.IERR() = -1;
    return 0;
  }
  return std::max(cd_extent(IARR), first_free - 1);
}

// NW = 0 only asks for the first free element and changes nothing in the account.
int IACD03(int IARR, int NW)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return area_state.last;
  const int unit = print_unit();
  const auto enter = [&] { platform::write(unit, IACD03_ENTER_FMT, IARR, NW); };
  if (S.IPSWAL() > 2)
    enter();
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, AREA_ERROR_FMT, "IACD03", CODE);
    enter();
    return 0;
  };
  if (IARR < 1 || IARR > cd_storage.NCDA || NW < 0)
    return fail(-2);
  if (cd_storage.NCDA < ACCOUNT_ARRAY)
    return fail(-1);
  const int T = account(10);
  const int word = T - 1 + IARR;
  int IP = word >= 1 ? account(word) : 0;
  // One test after both reads covers either failing; word < 1 means the second read was skipped.
  if (failed() || word < 1) {
    S.IERR() = 0;
    return fail(-1);
  }
  // Set ahead of the room test, so a request refused with -3 returns 0 itself, yet later calls
  // under the negative flag return this element.
  area_state.last = IP;
  if (NW == 0)
    return IP;
  // A pointer below 1 restarts the array at word 1. The 2 is only printed; the flag is left at 0
  // so that the caller goes on.
  if (IP < 1) {
    enter();
    platform::write(unit, NEGATIVE_FMT, 2, IP);
    IP = 1;
    S.IERR() = 0;
    platform::write(unit, IACD03_LEAVE_FMT, IP);
  }
  // Tested before the account is changed, so a refusal leaves the first free element as it was.
  if (CDRM03(IARR, IP) < NW)
    return fail(-3);
  set_account(
    word, static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(IP) + NW, INT_MAX)));
  if (failed()) {
    S.IERR() = 0;
    return fail(-1);
  }
  area_state.last = IP;
  if (S.IPSWAL() > 2)
    platform::write(unit, IACD03_LEAVE_FMT, IP);
  return IP;
}

void RECD03(int IARR, int IP, int NW)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const auto enter = [&] { platform::write(unit, RECD03_ENTER_FMT, IARR, IP, NW); };
  if (S.IPSWAL() > 2)
    enter();
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, AREA_ERROR_FMT, "RECD03", CODE);
    enter();
  };
  if (IARR < 1 || IARR > cd_storage.NCDA || IP < 1 || NW < 1)
    return fail(-2);
  if (cd_storage.NCDA < ACCOUNT_ARRAY)
    return fail(-1);
  const int word = account(10) - 1 + IARR;
  const int F = word >= 1 ? account(word) : 0;
  if (failed() || word < 1) {
    S.IERR() = 0;
    return fail(-1);
  }
  // Only the area's end is compared with the first free element F. With F = 101, IP = 61 and NW =
  // 40 give D = 0 and F becomes 61; IP = 21 and NW = 40 give D = -40, which changes nothing and
  // raises no error. Areas must therefore be returned last first.
  const std::int64_t D = static_cast<std::int64_t>(IP) + NW - F;
  if (D > 0) {
    fail(-3);
    platform::write(unit, FIRST_FREE_FMT, F);
    return;
  }
  if (D == 0) {
    set_account(word, IP);
    if (failed()) {
      S.IERR() = 0;
      return fail(-1);
    }
  }
  if (S.IPSWAL() > 2)
    platform::write(unit, RECD03_LEAVE_FMT);
}

void reset_cdarea()
{
  area_state = {};
}

} // namespace vks
