// dates.cpp: date and time texts, the date form converter and the time counters.
#include "shell/dates.h"

#include <string>
#include <string_view>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "shell/charutil.h"

namespace shell {

namespace {

constexpr std::string_view MONTHS = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Month M (1 .. 12) as its three letters; blanks for any other number.
std::string_view month_letters(int M)
{
  if (M < 1 || M > 12)
    return "   ";
  return MONTHS.substr(static_cast<std::size_t>(3 * (M - 1)), 3);
}

// Length of a date text: counted up to the first blank after its first character.
int date_length(std::string_view IN)
{
  const std::string_view t = platform::trim(IN);
  const std::size_t b = t.find(' ', 1);
  return static_cast<int>(b == std::string_view::npos ? t.size() : b);
}

} // namespace

void DATTXT(platform::Chars TEXT)
{
  TEXT.fill();
  DATFMT(platform::date_ccyymmdd(), TEXT);
}

void TIMTXT(platform::Chars TEXT)
{
  const std::string t = platform::time_hhmmss(); // hhmmss.sss
  const std::string_view v(t);
  std::string out;
  out += v.substr(0, 2);
  out += ':';
  out += v.substr(2, 2);
  out += ':';
  out += v.substr(4, 2);
  TEXT = out;
}

void DATFMT(std::string_view IN, platform::Chars OUT)
{
  const int len = date_length(IN);
  const auto piece = [&](int FIRST, int LAST) {
    return IN.substr(static_cast<std::size_t>(FIRST - 1),
                     static_cast<std::size_t>(LAST - FIRST + 1));
  };
  if (len == 8 || len == 6) {
    // Compact (CCYYMMDD or YYMMDD) to printed form (DD-MON-CCYY or DD-MON-YY).
    const int y = len - 4; // digits of the year
    if (OUT.size() < len + 3)
      return;
    int m = 0;
    if (platform::read_internal(piece(y + 1, y + 2), "(I2)", m) != 0)
      m = 0;
    OUT.sub(1, 2) = piece(y + 3, y + 4);
    OUT(3) = '-';
    OUT.sub(4, 6) = month_letters(m);
    OUT(7) = '-';
    OUT.sub(8, 7 + y) = piece(1, y);
  } else if (len == 11 || len == 9) {
    // Printed form to compact form.
    const int y = len - 7;
    if (OUT.size() < y + 4)
      return;
    std::string day(piece(1, 2));
    if (day[0] == ' ')
      day[0] = '0';
    const std::size_t at = MONTHS.find(piece(4, 6));
    const int m = at == std::string_view::npos ? 0 : (static_cast<int>(at) + 1 + 2) / 3;
    platform::FixedText<2> mm;
    platform::write_internal(mm.chars(), "(I2.2)", m);
    OUT.sub(1, y) = piece(8, 7 + y);
    OUT.sub(y + 1, y + 2) = mm.view();
    OUT.sub(y + 3, y + 4) = day;
  }
}

void CPUTIM(int& T)
{
  const float seconds = static_cast<float>(platform::cpu_seconds());
  T = static_cast<int>(seconds * 100.0f) - T;
}

void IOTIM(int& T)
{
  T = -T;
}

void TIMBGN(int, std::string_view) {}

void TIMEND(int, std::string_view) {}

} // namespace shell
