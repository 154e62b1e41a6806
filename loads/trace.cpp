// trace.cpp: the trace, error-return and non-finite result lines of the load routines.
#include "loads/trace.h"

#include "input/blocks/exectl.h"
#include "interface/files_read.h"
#include "loads/blocks/member_block.h"
#include "platform/recio.h"
#include "shell/lispag.h"

namespace loads {

namespace {

// The leading slash gives a blank line and the inner one splits the text, so a message takes three
// listing lines. The NOT_FINITE formats have the same shape, and the LINCNT(3) calls below must
// change with them.
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";
// clang-format off
constexpr std::string_view NOT_FINITE_FMT = "(/' *** ERROR: ',A,I10,' ARE NOT FINITE IN SEA STATE NO.',I4,', ',A,' NO.',I5/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view NOT_FINITE_SEA_FMT = "(/' *** ERROR: ',A,I10,' ARE NOT FINITE IN SEA STATE NO.',I4/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
constexpr std::string_view NOT_FINITE_MEMBER_FMT = "(/' *** ERROR: ',A,I10,' ARE NOT FINITE'/'     THE INPUT VALUES TOGETHER EXCEED THE RANGE OF SINGLE PRECISION: CHECK THEIR MAGNITUDES')";
// clang-format on
constexpr std::string_view MODEL_FILE_FMT = "('     MODEL FILE: ',A)";

} // namespace

void trace(int LEVEL, int FROM, std::string_view FMT, std::string_view NAME)
{
  // A message appears once LEVEL reaches FROM: with FROM = 2, levels 2 and 3 print and 1 does not.
  // FMT must take one name and fill a single line, since one line is counted.
  if (LEVEL >= FROM) {
    shell::LINCNT(1);
    platform::write(shell::LISTING_UNIT, FMT, NAME);
  }
}

void error_return(std::string_view FMT, std::string_view NAME, int IERR, int IUNIT)
{
  // Only output to the listing unit counts towards its lines; FMT must fill three of them and take
  // the name before the flag.
  if (IUNIT == shell::LISTING_UNIT)
    shell::LINCNT(3);
  platform::write(IUNIT, FMT, NAME, IERR);
}

void ErrorEnding::operator()(int CODE, int& IERR) const
{
  IERR = CODE;
  error_return(ERROR_FMT, routine, CODE);
}

void model_file_line()
{
  const std::string_view FILE = interface::current_model_file();
  // With no current model file, nothing is counted or printed.
  if (FILE.empty())
    return;
  shell::LINCNT(1);
  platform::write(shell::LISTING_UNIT, MODEL_FILE_FMT, FILE);
}

void not_finite_error(std::string_view WHO, int MEMBER, int ISEA, std::string_view STEP, int ISTEP)
{
  shell::LINCNT(3);
  // An empty STEP picks the format that ends at the sea state, and ISTEP is then ignored.
  if (STEP.empty())
    platform::write(shell::LISTING_UNIT, NOT_FINITE_SEA_FMT, WHO, MEMBER, ISEA);
  else
    platform::write(shell::LISTING_UNIT, NOT_FINITE_FMT, WHO, MEMBER, ISEA, STEP, ISTEP);
}

void not_finite_error(std::string_view WHO, int MEMBER)
{
  shell::LINCNT(3);
  platform::write(shell::LISTING_UNIT, NOT_FINITE_MEMBER_FMT, WHO, MEMBER);
}

void member_loads_not_finite()
{
  // ISEA and ISTEP are read from the shared MEMBER block, so call this while they still hold the
  // failing step. ISTEP = 12 prints as PERIOD NO. 12 when LOADFS is 2, otherwise as STEP NO. 12.
  const bool periods = input::EXECTL.LOADFS == 2; // the frequency domain steps through periods
  not_finite_error("THE LOADS OF MEMBER NO.",
                   external_number(),
                   MEMBER.ISEA,
                   periods ? "PERIOD" : "STEP",
                   MEMBER.ISTEP);
}

} // namespace loads
