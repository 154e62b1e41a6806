// prgcon.cpp: the program constants and the program identification.
#include "shell/prgcon.h"

#include <cctype>
#include <string>

namespace shell {

PRGCON_Block PRGCON;

void release_date(std::string_view BUILD_DATE, platform::Chars RELDAT)
{
  // "Mmm dd yyyy": month 1-3, day 5-6, year 8-11.
  std::string date(BUILD_DATE.substr(0, 11));
  date.resize(11, ' ');
  std::string month = date.substr(0, 3);
  for (char& c : month)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string day = date.substr(4, 2);
  if (day[0] == ' ')
    day[0] = '0'; // the compiler pads a one-digit day with a blank; the date reads DD
  RELDAT = day + "-" + month + "-" + date.substr(7, 4);
}

void PROGID(platform::Chars NAME,
            platform::Chars TITLE,
            platform::Chars VERSION,
            platform::Chars UPDATE,
            platform::Chars NOTES,
            platform::Chars RELDAT)
{
  NAME = PROGRAM_NAME;
  TITLE.fill(' ');
  VERSION = PROGRAM_VERSION;
  UPDATE.fill(' ');
  NOTES.fill(' ');
  release_date(__DATE__, RELDAT);
}

} // namespace shell
