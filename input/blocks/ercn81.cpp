// ercn81.cpp: the card-count error line.
#include "input/blocks/ercn81.h"

#include <string_view>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace input {

namespace {

constexpr int LISTING = 6;

// 6 blanks; the card number and the maximum take 4 columns each, the keyword 4 characters.
constexpr std::string_view ERCN_FMT =
  "(6X,'*** ERROR CARD NO',I4,': ALREADY ',I4,' CARD(S) OF TYPE *',A4,'* HAVE BEEN INPUT')";

} // namespace

void ERCN81(int NCARD, int MAX, std::string_view KEY, bool& LOGERR)
{
  platform::write(LISTING, ERCN_FMT, NCARD, MAX, KEY);
  shell::LINCNT(1);
  LOGERR = true;
}

} // namespace input
