// property_codes.cpp: GETCON, the hydrodynamic property codes of the current member.
#include "loads/property_codes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "interface/queries.h"
#include "loads/blocks/member_block.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM GETCON'/'     ERROR FLAG = ',I5)";

constexpr int FIRST_CODE = 500; // flooded; 501 .. 506 the coefficients
constexpr int MAX_VALUES = 200; // values of one concept's SPROHYDR properties

} // namespace

void GETCON(int IBELM, int& IERR)
{
  IERR = 0;
  CurrentMember& M = MEMBER;
  M.KPROP.fill(0);
  const auto failed = [&] {
    IERR = -1;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
  };

  int ICON = 0;
  int IRELATED = 0; // the concept that the member's concept record names (word 5)
  int ISTAT = 0;
  interface::GEOCON(IBELM, 2, ICON, IRELATED, ISTAT);
  if (ISTAT != 0)
    return failed();
  if (ICON == 0)
    IRELATED = 0; // in no concept: nothing related either

  std::array<float, MAX_VALUES> values{};
  for (const int concept_no : {IRELATED, ICON}) {
    int NDATA = 0;
    interface::GETCAT(concept_no, "SPROHYDR", values, MAX_VALUES, NDATA, ISTAT);
    if (ISTAT != 0)
      return failed();
    for (int k = 0; k + 1 < NDATA; k += 2) {
      const long code = std::lround(values[static_cast<std::size_t>(k)]);
      if (code < FIRST_CODE || code >= FIRST_CODE + kPropertyCodes)
        continue;
      const int i = static_cast<int>(code) - FIRST_CODE + 1;
      M.KPROP(i) = 1;
      M.VPROP(i) = values[static_cast<std::size_t>(k + 1)];
    }
  }
}

} // namespace loads
