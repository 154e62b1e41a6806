// messag.h: the message module. Messages are assembled line by line in a buffer of 24 lines
// of 80 characters (MSGPUT, MSGAPP, MSGINT, "$$" fields filled by MSGSUI and MSGSUT, status
// texts by MSGOPR) and written with a level by MSGUSE to the message unit (the listing).
// MSGSYS reports a system error and ends the run; MSGILL reports misuse of the module and,
// unless announced as harmless with "NO ABORT", ends the run. No routine returns a status.
#ifndef SHELL_MESSAG_H
#define SHELL_MESSAG_H

#include <array>
#include <string_view>

#include "platform/array.h"
#include "platform/text.h"

namespace shell {

//! The size of the message buffer: MESSAGE_LINES lines of MESSAGE_LENGTH characters, counted
//! as MESSAGE_CHARS characters one line after the other when "$$" fields are looked for.
constexpr int MESSAGE_LINES = 24;
constexpr int MESSAGE_LENGTH = 80;
constexpr int MESSAGE_CHARS = MESSAGE_LINES * MESSAGE_LENGTH;

//! The message module's common data.
struct MSGCOM_Block {
  platform::Array1<platform::FixedText<MESSAGE_LENGTH>, MESSAGE_LINES> MSGLIN{}; // the buffer
  int MSGUNI = 0;               // unit of the message lines
  int MSGFRM = 0;               // framework-output switch
  int MAXMSG = MESSAGE_LINES;   // lines of the buffer
  int LENMSG = MESSAGE_LENGTH;  // characters per line
  int NMSG = 0;                 // lines in use
  int JSCAN = 1;                // "$$" scan position, 1 .. MESSAGE_CHARS
  int LENBUF = MESSAGE_CHARS;   // characters of the buffer
  int NSTARS = 5;               // width of the asterisk prefix
  int MSTARU = 3;               // highest level used
  int LEVDEF = 0;               // default level
  int LEVFRM = 0;               // lowest level for framework output
  std::array<int, 11> LEVOFF{}; // suppression counters, levels 0 .. 10
  int IWAR = 2;                 // warning threshold of the level
  int IERR = 4;                 // error threshold of the level
};
extern MSGCOM_Block MSGCOM;

//! MESSAG: sets the module up for message unit IUNIT. MSTARU above 10 becomes 10 and an
//! NSTARS below MSTARU becomes MSTARU, each with a non-fatal report; both corrections reach the
//! caller. Empties the buffer, resets the levels and the thresholds (4, 2).
void MESSAG(int IUNIT, int& NSTARS, int& MSTARU);

//! MSGPUT: TEXT as new buffer line(s); longer than 80 characters it continues on further lines
//! marked " &" and "& ". A full buffer is reported (not fatal) and emptied first.
void MSGPUT(std::string_view TEXT);

//! MSGAPP: appends TEXT to the last line after NBLANK blanks, wrapping at a blank onto new
//! lines at column 78 - NSTARS.
void MSGAPP(int NBLANK, std::string_view TEXT);

//! MSGINT: appends the digits of IVAL (no leading blanks) as MSGAPP does.
void MSGINT(int NBLANK, int IVAL);

//! append_unbroken: TEXT appended as MSGAPP appends it where it fits the last line whole (or the
//! buffer is empty, or TEXT blank), else begun on a new line by MSGPUT: a phrase that reads wrong
//! when cut ("outside 1 to 2.") stays whole.
void append_unbroken(int NBLANK, std::string_view TEXT);

//! MSGSUI: IVAL right-justified into the next "$$" field ("*" when it does not fit); appended
//! after one blank when no field is left.
void MSGSUI(int IVAL);

//! MSGSUT: TEXT into the next "$$" field ("*" when longer than the field); appended after one
//! blank when no field is left.
void MSGSUT(std::string_view TEXT);

//! MSGOPR: a new buffer line with the text of I/O status IOSTAT.
void MSGOPR(int IOSTAT);

//! MSGPOP: takes buffer line 1 out into TEXT, LEN its trimmed length; an empty buffer gives a
//! blank TEXT and LEN -1.
void MSGPOP(platform::Chars TEXT, int& LEN);

//! MSGUSE: writes the buffer with the level of ISEV (-1 or 99 the default level, 0 .. 98 and
//! 100 .. the level clipped to MSTARU, -100 a special end) and empties it.
void MSGUSE(int ISEV);

//! MSGSYS: system error in routine NAME: writes the buffer under the system-error line, shows
//! the error box, winds up and ends the process with exit status 1.
[[noreturn]] void MSGSYS(std::string_view NAME);

//! MSGILL: reports illegal use of the module by NAME on the listing unit and ends the process
//! with exit status 1, unless MSGILL("NO ABORT") was called just before.
void MSGILL(std::string_view NAME, std::string_view TEXT = {}, int IVAL = 0);

//! MSGLVL: OPTION "OFF" suppresses levels 0 .. LEVEL, "ON" lifts one suppression of them,
//! "RESET" lifts all; any other option is fatal (MSGILL).
void MSGLVL(std::string_view OPTION, int LEVEL);

//! MSGSEV: sets the error and warning thresholds of the level; ignored (with a non-fatal
//! report) unless IWAR < IERR.
void MSGSEV(int IERR, int IWAR);

//! MSGICK: I = 0 marks the module initialised; any other I checks it (fatal when not).
void MSGICK(int I);

//! FINDLC: finds the next "$$" field from JSCAN: its ROW and COL, WIDTH, NDEC (digits after
//! the point or letter) and TYPE ('I', 'F', 'E', 'G'; blank when no field is left).
void FINDLC(int& ROW, int& COL, int& WIDTH, int& NDEC, char& TYPE);

//! MSGOUT: line writer (CODE -1) and message end (CODE 0 .. 2 note, warning, error; plus 100;
//! 110 the special end). Only 102 shows a message box: the message's lines (at most 24), one
//! box line each without leading blanks.
void MSGOUT(int CODE, int MODE, std::string_view TEXT);

//! MSGWRT: writes TEXT on the message unit, one record per line-feed-separated piece.
void MSGWRT(std::string_view TEXT);

//! KOLLTX: the framework's text output, missing in this program: a system error.
void KOLLTX(int MODE, std::string_view TEXT);

} // namespace shell

#endif // SHELL_MESSAG_H
