// carderr.cpp: the card-error lines of the input reader (ERCN81 is in input/blocks/ercn81.cpp).
#include "input/carderr.h"

#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

namespace input {

namespace {

constexpr int LISTING = 6;

// Every line begins with 6 blanks; the card number takes 4 columns, a keyword 4 characters.
constexpr std::string_view ERFM_FMT =
  "(6X,'*** ERROR CARD NO',I4,': DATA NOT ACCORDING TO FORMAT :',1X,A40)";
constexpr std::string_view ERMR_FMT =
  "(6X,'*** ERROR CARD NO',I4,': WRONG MEMBER RANGE DEFINITION, CARD TYPE *',A4,'*')";
constexpr std::string_view ERKW_FMT = "(6X,'*** ERROR CARD NO ',I4,': UNKNOWN KEYWORD * ',A4,' *')";

} // namespace

void ERFM81(std::string_view FMT, int NCARD, bool& LOGERR)
{
  const platform::FixedText<40> TEXT(FMT); // a format text of 40 characters, blank-padded
  platform::write(LISTING, ERFM_FMT, NCARD, TEXT);
  shell::LINCNT(1);
  LOGERR = true;
}

void ERMR81(int NCARD, std::string_view KEY, bool& LOGERR)
{
  platform::write(LISTING, ERMR_FMT, NCARD, KEY);
  shell::LINCNT(1);
  LOGERR = true;
}

void ERKW81(int NCARD, std::string_view KEY, bool& LOGERR)
{
  platform::write(LISTING, ERKW_FMT, NCARD, KEY);
  shell::LINCNT(1);
  LOGERR = true;
}

} // namespace input
