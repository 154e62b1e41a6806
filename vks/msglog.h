// msglog.h: the one-line print routine of the file system and its message log. Every error
// message of the layers below the MD-files goes to the print unit (SAFE.IW()) through PRTL00 and
// to the log through CMSG00, which appends it with date and time to "HELVIK.MLG" when a log unit
// is set and otherwise echoes it on the print unit.
#ifndef VKS_MSGLOG_H
#define VKS_MSGLOG_H

#include <string_view>

#include "platform/array.h"
#include "platform/text.h"

namespace vks {

//! The most characters one print line carries.
constexpr int PRINT_LINE = 131;

//! PRTL00: writes TEXT(1:N) as one line on the print unit, N = LEN cut to 131 (0 when negative,
//! and never beyond TEXT); LEN above 132 first gives three blank lines and the warning " **
//! WARNING ** From print routine. " with " Next line has" LEN " characters - truncated to" 132.
//! Afterwards TEXT(1:LEN) is blank.
void PRTL00(platform::Chars TEXT, int LEN);

//! CMSG00: logs TEXT(1:LEN). Without a log unit: " ROUTINE CMSG00 CALLED:" and the text after a
//! blank on the print unit. With one: "HELVIK.MLG" in the working folder is opened on it
//! (appending; created when missing), the line " text DATE dd/mm-yyyy TIME hh:mm:ss" is added
//! and the file closed, then the same line goes to the print unit. A log file that cannot be
//! opened, written or closed costs a warning on the print unit and the walk-back lines; the run
//! goes on. No status.
void CMSG00(std::string_view TEXT, int LEN);

//! MSGA00: writes TEXT (120 characters) after a blank on the print unit, then logs it without
//! date and time, or, without a log unit, writes " ROUTINE MSGA00 CALLED:". Returns 0.
int MSGA00(std::string_view TEXT);

//! CMSGIW: logs as CMSG00 the 120-character text held four characters a word in IWORDS(1) to
//! IWORDS((N - 1) / 4), at most fifteen words and never beyond IWORDS.
void CMSGIW(int N, platform::View1<const int> IWORDS);

//! MSGW00: writes " DUMMY ROUTINE MSGW00 CALLED:" on the print unit. Returns 0.
int MSGW00();

//! Logs TEXT(1:LEN) with CMSG00 and prints it with PRTL00 (which blanks it): what the layers
//! below the MD-files do with each line of an error report.
void log_and_print(platform::Chars TEXT, int LEN);

//! Logs and prints, as log_and_print, the operating system's message for ERRNO from column 6 of
//! a blank line.
void log_os_message(int ERRNO);

//! Logs and prints, as log_and_print, the record I/O layer's text of status IOS from column 6 of
//! a blank line.
void log_io_status(int IOS);

//! Sets the log unit (0 at start: no log). The library's setting; this program never sets it.
void set_log_unit(int IUNIT);

//! The log unit back to 0: part of vks::reset().
void reset_msglog();

} // namespace vks

#endif // VKS_MSGLOG_H
