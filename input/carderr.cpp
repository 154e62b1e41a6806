// carderr.cpp: the card-error lines of the input reader.
#include "input/carderr.h"

#include <cmath>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/units.h"

namespace input {

namespace {

// Every line begins with 6 blanks; the card number and the maximum take 4 columns each, a
// keyword 4 characters.
constexpr std::string_view ERFM_FMT =
  "(6X,'*** ERROR CARD NO',I4,': DATA NOT ACCORDING TO FORMAT :',1X,A40)";
constexpr std::string_view ERCN_FMT =
  "(6X,'*** ERROR CARD NO',I4,': ALREADY ',I4,' CARD(S) OF TYPE *',A4,'* HAVE BEEN INPUT')";
constexpr std::string_view ERMR_FMT =
  "(6X,'*** ERROR CARD NO',I4,': WRONG MEMBER RANGE DEFINITION, CARD TYPE *',A4,'*')";
// A value is written after "= ": a negative one (-0 too) in one column more for its sign.
constexpr std::string_view VALUE_FMT =
  "(6X,'*** ERROR CARD NO',I4,': VALUE',I3,' = ',1P,E10.4,0P,1X,A,', CARD TYPE *',A4,'*')";
constexpr std::string_view NEGATIVE_VALUE_FMT =
  "(6X,'*** ERROR CARD NO',I4,': VALUE',I3,' = ',1P,E11.4,0P,1X,A,', CARD TYPE *',A4,'*')";
constexpr std::string_view HEIGHT_FMT =
  "(6X,'*** ERROR CARD NO',I4,': WRONG HEIGHT RANGE DEFINITION, Z2 NOT ABOVE Z1, CARD TYPE *',A4,'*')";
constexpr std::string_view ERKW_FMT = "(6X,'*** ERROR CARD NO ',I4,': UNKNOWN KEYWORD * ',A4,' *')";

// One card-error line: written by FMT, counted on the page, and the input marked as in error.
template<class... ARGS>
void error_line(bool& LOGERR, std::string_view FMT, const ARGS&... VALUES)
{
  platform::write(LISTING_UNIT, FMT, VALUES...);
  shell::LINCNT(1);
  LOGERR = true;
}

} // namespace

void ERFM81(std::string_view FMT, int NCARD, bool& LOGERR)
{
  const platform::FixedText<40> TEXT(FMT); // a format text of 40 characters, blank-padded
  error_line(LOGERR, ERFM_FMT, NCARD, TEXT);
}

void ERCN81(int NCARD, int MAX, std::string_view KEY, bool& LOGERR)
{
  error_line(LOGERR, ERCN_FMT, NCARD, MAX, KEY);
}

void ERMR81(int NCARD, std::string_view KEY, bool& LOGERR)
{
  error_line(LOGERR, ERMR_FMT, NCARD, KEY);
}

void card_value_error(int NCARD,
                      int I,
                      float VALUE,
                      std::string_view WHY,
                      std::string_view KEY,
                      bool& LOGERR)
{
  error_line(
    LOGERR, std::signbit(VALUE) ? NEGATIVE_VALUE_FMT : VALUE_FMT, NCARD, I, VALUE, WHY, KEY);
}

void height_range_error(int NCARD, std::string_view KEY, bool& LOGERR)
{
  error_line(LOGERR, HEIGHT_FMT, NCARD, KEY);
}

void ERKW81(int NCARD, std::string_view KEY, bool& LOGERR)
{
  error_line(LOGERR, ERKW_FMT, NCARD, KEY);
}

} // namespace input
