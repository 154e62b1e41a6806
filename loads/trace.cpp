// trace.cpp: the trace and error-return lines of the load routines.
#include "loads/trace.h"

#include "platform/recio.h"
#include "shell/lispag.h"

namespace loads {

namespace {

constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";

} // namespace

void trace(int LEVEL, int FROM, std::string_view FMT, std::string_view NAME)
{
  if (LEVEL >= FROM) {
    shell::LINCNT(1);
    platform::write(shell::LISTING_UNIT, FMT, NAME);
  }
}

void error_return(std::string_view FMT, std::string_view NAME, int IERR, int IUNIT)
{
  if (IUNIT == shell::LISTING_UNIT)
    shell::LINCNT(3);
  platform::write(IUNIT, FMT, NAME, IERR);
}

void ErrorEnding::operator()(int CODE, int& IERR) const
{
  IERR = CODE;
  error_return(ERROR_FMT, routine, CODE);
}

} // namespace loads
