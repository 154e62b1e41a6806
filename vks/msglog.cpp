// msglog.cpp: PRTL00, the message log HELVIK.MLG (CMSG00, MSGA00, CMSGIW) and MSGW00.
#include "vks/msglog.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "shell/iostxt.h"
#include "shell/safe.h"
#include "shell/walkback.h"
#include "vks/cio.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view LONG_LINE_FMT = "(///' ** WARNING ** From print routine. '/' Next line has ',I4,' characters - truncated to',I4)";
constexpr std::string_view LINE_FMT = "(A)";
constexpr std::string_view BLANK_TEXT_FMT = "(1X,A)";
constexpr std::string_view CMSG00_CALLED_FMT = "(1X,'ROUTINE CMSG00 CALLED:')";
constexpr std::string_view MSGA00_CALLED_FMT = "(1X,'ROUTINE MSGA00 CALLED:')";
constexpr std::string_view MSGW00_CALLED_FMT = "(1X,'DUMMY ROUTINE MSGW00 CALLED:')";
constexpr std::string_view LOG_LINE_FMT = "(1X,A,' DATE',I3,'/',I2.2,'-',I4,' TIME',I3,':',I2.2,':',I2.2)";
constexpr std::string_view NO_OPEN_FMT = "(//' *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO OPEN THE MESSAGE FILE \"HELVIK.MLG\".')";
constexpr std::string_view NO_WRITE_FMT = "(//' *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO WRITE THE MESSAGE FILE \"HELVIK.MLG\".')";
constexpr std::string_view NO_CLOSE_FMT = "(//' *** WARNING ***  \"CMSG00\" WAS NOT ABLE TO CLOSE THE MESSAGE FILE \"HELVIK.MLG\".')";
// clang-format on

constexpr std::string_view LOG_FILE = "HELVIK.MLG";

struct LogState {
  int unit = 0; // the log unit; 0 or negative: no log
};
LogState msglog;

int print_unit()
{
  return shell::SAFE.IW();
}

// TEXT(1:LEN), LEN kept within TEXT.
std::string_view head(std::string_view TEXT, int LEN)
{
  return TEXT.substr(
    0, static_cast<std::size_t>(std::clamp<int>(LEN, 0, static_cast<int>(TEXT.size()))));
}

// The warning FMT and the walk-back lines.
void log_warning(std::string_view FMT)
{
  platform::write(print_unit(), FMT);
  shell::WALK();
}

// Appends LINE to the log file on the log unit and echoes it on the print unit.
void append_to_log(std::string_view LINE)
{
  const int unit = msglog.unit;
  platform::OpenSpec spec;
  spec.file = std::string(LOG_FILE);
  spec.status = platform::OpenStatus::APPEND; // after the last line of an existing log
  if (platform::open(unit, spec) != 0) {
    spec.status = platform::OpenStatus::NEW;
    if (platform::open(unit, spec) != 0) {
      log_warning(NO_OPEN_FMT);
      return;
    }
  }
  if (platform::write(unit, LINE_FMT, LINE) != 0) {
    log_warning(NO_WRITE_FMT);
    platform::close(unit);
    return;
  }
  if (platform::endfile(unit) != 0) {
    log_warning(NO_CLOSE_FMT);
    platform::close(unit);
    return;
  }
  if (platform::close(unit) != 0)
    log_warning(NO_CLOSE_FMT);
  platform::write(print_unit(), LINE_FMT, LINE);
}

} // namespace

void PRTL00(platform::Chars TEXT, int LEN)
{
  if (LEN > PRINT_LINE + 1)
    platform::write(print_unit(), LONG_LINE_FMT, LEN, PRINT_LINE + 1);
  const int n = std::min(std::clamp(LEN, 0, PRINT_LINE), TEXT.size());
  platform::write(print_unit(), LINE_FMT, TEXT.view().substr(0, static_cast<std::size_t>(n)));
  TEXT.sub(1, std::min(LEN, TEXT.size())).fill(' ');
}

void CMSG00(std::string_view TEXT, int LEN)
{
  const std::string_view text = head(TEXT, LEN);
  if (msglog.unit <= 0) {
    platform::write(print_unit(), CMSG00_CALLED_FMT);
    platform::write(print_unit(), BLANK_TEXT_FMT, text);
    return;
  }
  const platform::LocalTime t = platform::local_time();
  platform::FixedText<PRINT_LINE + 40> line;
  platform::write_internal(line.chars(),
                           LOG_LINE_FMT,
                           head(text, PRINT_LINE), // the date and time always fit behind it
                           t.day,
                           t.month,
                           t.year,
                           t.hour,
                           t.minute,
                           t.second);
  append_to_log(line.trimmed());
}

int MSGA00(std::string_view TEXT)
{
  const std::string_view text = head(TEXT, 120);
  platform::write(print_unit(), BLANK_TEXT_FMT, text);
  if (msglog.unit <= 0) {
    platform::write(print_unit(), MSGA00_CALLED_FMT);
    return 0;
  }
  platform::FixedText<121> line;
  platform::write_internal(line.chars(), BLANK_TEXT_FMT, text);
  append_to_log(line.view());
  return 0;
}

void CMSGIW(int N, platform::View1<const int> IWORDS)
{
  platform::FixedText<120> text;
  const int nwords = std::min({(N - 1) / 4, 15, IWORDS.size()});
  for (int i = 1; i <= nwords; ++i)
    std::memcpy(text.data() + 4 * (i - 1), &IWORDS(i), 4); // the characters in storage order
  CMSG00(text.view(), text.size());
}

void log_and_print(platform::Chars TEXT, int LEN)
{
  CMSG00(TEXT.view(), LEN);
  PRTL00(TEXT, LEN);
}

void log_os_message(int ERRNO)
{
  platform::FixedText<PRINT_LINE> text;
  CioErrorText(ERRNO, text.sub(6, PRINT_LINE));
  const char* nul = static_cast<const char*>(std::memchr(text.data(), '\0', PRINT_LINE));
  const int len = nul != nullptr ? static_cast<int>(nul - text.data()) : PRINT_LINE;
  log_and_print(text, len);
}

void log_io_status(int IOS)
{
  platform::FixedText<PRINT_LINE> text;
  shell::IOSTXT(IOS, text.sub(6, PRINT_LINE));
  log_and_print(text, text.len_trim());
}

int MSGW00()
{
  platform::write(print_unit(), MSGW00_CALLED_FMT);
  return 0;
}

void set_log_unit(int IUNIT)
{
  msglog.unit = IUNIT;
}

void reset_msglog()
{
  msglog = {};
}

} // namespace vks
