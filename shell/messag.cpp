// messag.cpp: the message module: the line buffer, "$$" fields, levels and the line writer.
#include "shell/messag.h"

#include <algorithm>
#include <string>

#include "platform/recio.h"
#include "shell/exitrc.h"
#include "shell/framework.h"
#include "shell/iostxt.h"
#include "shell/lispag.h"
#include "shell/reset.h"
#include "shell/runenv.h"
#include "shell/walkback.h"

namespace shell {

MSGCOM_Block MSGCOM;

namespace {

constexpr int MAX_LEVEL = 10;

// State of the module beside MSGCOM.
struct MessagState {
  bool initialised = false;
  bool abort = true; // cleared by MSGILL("NO ABORT") for the next report only
  platform::Array1<platform::FixedText<MESSAGE_LENGTH>, MESSAGE_LINES> box_lines{};
  int box_count = 0;
  int unit_open = -1; // -1 not asked yet, else 0 or 1: is MSGUNI open (asked once)
};
MessagState messag_state;

// Empties the buffer. The lines are blanked too, so that no "$$" field of an earlier message
// can take a value meant for the next one.
void empty_buffer()
{
  MSGCOM.NMSG = 0;
  MSGCOM.JSCAN = 1;
  for (int i = 1; i <= MESSAGE_LINES; ++i)
    MSGCOM.MSGLIN(i).fill();
}

// The last column MSGAPP fills before it wraps: room is left for the level's asterisks.
int wrap_column()
{
  return std::min(78 - MSGCOM.NSTARS, MESSAGE_LENGTH);
}

// Adds TEXT as the next buffer line; false when the buffer is full.
bool add_line(std::string_view TEXT)
{
  if (MSGCOM.NMSG >= MESSAGE_LINES)
    return false;
  MSGCOM.MSGLIN(++MSGCOM.NMSG) = TEXT;
  return true;
}

// The overflow check before a new line (MSGPUT, MSGOPR): a full buffer is reported and emptied.
void clear_when_full(std::string_view NAME)
{
  if (MSGCOM.NMSG >= MESSAGE_LINES) {
    MSGILL("NO ABORT");
    MSGILL(NAME, "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", MSGCOM.NMSG);
    empty_buffer();
  }
}

// Character J (1 .. MESSAGE_CHARS) of the buffer, counted line by line.
char& buffer_char(int J)
{
  const int row = (J - 1) / MESSAGE_LENGTH + 1;
  return MSGCOM.MSGLIN(row)(J - MESSAGE_LENGTH * (row - 1));
}

bool is_field_letter(char C)
{
  return C == '.' || C == 'E' || C == 'F' || C == 'G';
}

// Puts TEXT (exactly WIDTH characters) into the field at ROW, COL.
void fill_field(int ROW, int COL, int WIDTH, std::string_view TEXT)
{
  const int start = MESSAGE_LENGTH * (ROW - 1) + COL;
  for (int k = 0; k < WIDTH && start + k <= MESSAGE_CHARS; ++k)
    buffer_char(start + k) =
      k < static_cast<int>(TEXT.size()) ? TEXT[static_cast<std::size_t>(k)] : ' ';
}

int framework_mode(int LEVEL)
{
  if (MSGCOM.MSGFRM == 0)
    return -1;
  return (MSGCOM.LEVFRM == -1 || LEVEL >= MSGCOM.LEVFRM) ? 2 : -1;
}

//! The next "$$" field of the buffer as FINDLC finds it; TYPE ' ' when there is none.
struct Field {
  int row = 0;
  int col = 0;
  int width = 0;
  int ndec = 0;
  char type = ' ';
};

Field next_field()
{
  Field f;
  FINDLC(f.row, f.col, f.width, f.ndec, f.type);
  return f;
}

//! Whether TEXT, appended with no blank before it, opens with a mark that closes what stands
//! before it (":", ";", ",", "."), which must not begin a line.
bool closes_before(int NBLANK, std::string_view TEXT)
{
  return NBLANK <= 0 && !TEXT.empty() &&
         std::string_view(":;,.").find(TEXT[0]) != std::string_view::npos;
}

//! TEXT begun on a new line; where it opens with a closing mark (closes_before) the last word of
//! the last line goes with it, so that no line opens with the mark ("... remove line 7." once
//! began a line with ":").
void put_on_new_line(int NBLANK, std::string_view TEXT)
{
  if (closes_before(NBLANK, TEXT) && MSGCOM.NMSG > 0) {
    platform::FixedText<MESSAGE_LENGTH>& line = MSGCOM.MSGLIN(MSGCOM.NMSG);
    const int last = line.len_trim();
    int blank = last;
    while (blank >= 1 && line(blank) != ' ')
      --blank;
    int kept = blank;
    while (kept >= 1 && line(kept) == ' ')
      --kept;
    if (blank < last && kept >= 1) { // a word after a blank, and words before it
      const std::string word(line.view().substr(static_cast<std::size_t>(blank),
                                                static_cast<std::size_t>(last - blank)));
      line.sub(kept + 1, last).fill();
      MSGPUT(word + std::string(TEXT));
      return;
    }
  }
  MSGPUT(TEXT);
}

} // namespace

void MESSAG(int IUNIT, int& NSTARS, int& MSTARU)
{
  if (MSTARU > MAX_LEVEL) {
    MSGILL("NO ABORT");
    MSGILL("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", MAX_LEVEL);
    MSTARU = MAX_LEVEL;
  }
  if (NSTARS < MSTARU) {
    MSGILL("NO ABORT");
    MSGILL("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", MSTARU);
    NSTARS = MSTARU;
  }
  MSGCOM.MSGUNI = IUNIT;
  MSGCOM.MSGFRM = 0;
  MSGCOM.LEVFRM = 0;
  MSGCOM.MAXMSG = MESSAGE_LINES;
  MSGCOM.LENMSG = MESSAGE_LENGTH;
  empty_buffer();
  MSGCOM.LENBUF = MESSAGE_CHARS;
  MSGCOM.NSTARS = NSTARS;
  MSGCOM.MSTARU = MSTARU;
  MSGCOM.LEVDEF = 0;
  MSGLVL("RESET", 0);
  MSGSEV(4, 2);
  MSGICK(0);
}

void MSGPUT(std::string_view TEXT)
{
  MSGICK(1);
  clear_when_full("MSGPUT");
  const int len = platform::len_trim(TEXT);
  if (len <= MESSAGE_LENGTH) {
    add_line(TEXT.substr(0, static_cast<std::size_t>(len)));
    return;
  }
  // Continued lines: "... &" / "& ... &" / "& ..."; what does not fit the buffer is dropped.
  const auto piece = [&](int FIRST, int COUNT) {
    return std::string(
      TEXT.substr(static_cast<std::size_t>(FIRST - 1), static_cast<std::size_t>(COUNT)));
  };
  if (!add_line(piece(1, 78) + " &"))
    return;
  int next = 79;
  while (len - next + 1 > 78) {
    if (!add_line("& " + piece(next, 76) + " &"))
      return;
    next += 76;
  }
  add_line("& " + piece(next, len - next + 1));
}

void append_unbroken(int NBLANK, std::string_view TEXT)
{
  MSGICK(1);
  const int last = MSGCOM.NMSG == 0 ? 0 : MSGCOM.MSGLIN(MSGCOM.NMSG).len_trim();
  const int len = platform::len_trim(TEXT);
  if (MSGCOM.NMSG == 0 || len == 0 || last + std::max(NBLANK, 0) + len <= wrap_column())
    MSGAPP(NBLANK, TEXT); // a blank TEXT adds nothing
  else
    put_on_new_line(NBLANK, TEXT.substr(0, static_cast<std::size_t>(len)));
}

void MSGAPP(int NBLANK, std::string_view TEXT)
{
  MSGICK(1);
  int last = 0;
  if (MSGCOM.NMSG == 0) {
    MSGCOM.NMSG = 1;
    MSGCOM.MSGLIN(1).fill();
  } else {
    last = MSGCOM.MSGLIN(MSGCOM.NMSG).len_trim();
  }
  const int len = platform::len_trim(TEXT);
  if (len == 0)
    return;
  const std::string_view text = TEXT.substr(0, static_cast<std::size_t>(len));
  const int s = last + std::max(NBLANK, 0) + 1;
  const int r = wrap_column();
  platform::FixedText<MESSAGE_LENGTH>& line = MSGCOM.MSGLIN(MSGCOM.NMSG);
  if (s + len - 1 <= r) {
    line.sub(s, s + len - 1) = text;
    return;
  }
  if (s > r) {
    put_on_new_line(NBLANK, text);
    return;
  }
  const int k = r - s + 1; // characters that fit
  int cut = 0;             // characters kept on this line
  if (text[static_cast<std::size_t>(k - 1)] == ' ') {
    cut = k;
  } else {
    for (int b = k - 1; b >= 1; --b) {
      if (text[static_cast<std::size_t>(b - 1)] == ' ') {
        cut = b;
        break;
      }
    }
  }
  if (cut == 0) {
    put_on_new_line(NBLANK, text);
    return;
  }
  line.sub(s, s + cut - 1) = text.substr(0, static_cast<std::size_t>(cut));
  MSGPUT(text.substr(static_cast<std::size_t>(cut)));
}

void MSGINT(int NBLANK, int IVAL)
{
  MSGICK(1);
  platform::FixedText<20> num;
  platform::write_internal(num.chars(), "(I20)", IVAL);
  const std::string_view v = num.view();
  MSGAPP(NBLANK, v.substr(v.find_first_not_of(' ')));
}

void FINDLC(int& ROW, int& COL, int& WIDTH, int& NDEC, char& TYPE)
{
  const int from = std::max(MSGCOM.JSCAN, 1); // 0 (and anything below) scans from the start
  int j = from;
  for (;; ++j) {
    if (j > MESSAGE_CHARS || (j == MESSAGE_CHARS && is_field_letter(buffer_char(j)))) {
      MSGILL("NO ABORT");
      MSGILL("FINDLC", "$$ FIELD NOT FOUND, J=", MSGCOM.JSCAN);
      TYPE = ' ';
      return;
    }
    const char c = buffer_char(j);
    if (c == '$' || (is_field_letter(c) && buffer_char(j + 1) == '$'))
      break;
  }
  ROW = (j - 1) / MESSAGE_LENGTH + 1;
  COL = j - MESSAGE_LENGTH * (ROW - 1);
  int p = j;
  while (p <= MESSAGE_CHARS && buffer_char(p) == '$')
    ++p;
  const int lead = p - j;
  if (p > MESSAGE_CHARS || !is_field_letter(buffer_char(p))) {
    TYPE = 'I';
    WIDTH = lead;
    NDEC = 0;
  } else {
    TYPE = buffer_char(p) == '.' ? 'F' : buffer_char(p);
    ++p;
    const int after = p;
    while (p <= MESSAGE_CHARS && buffer_char(p) == '$')
      ++p;
    NDEC = p - after;
    WIDTH = p - j;
    if (p <= MESSAGE_CHARS && is_field_letter(buffer_char(p))) {
      MSGCOM.JSCAN = p;
      MSGILL("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", 0);
    }
  }
  MSGCOM.JSCAN = p;
}

void MSGSUI(int IVAL)
{
  const Field f = next_field();
  if (f.type == ' ') {
    MSGINT(1, IVAL);
    return;
  }
  std::string field(static_cast<std::size_t>(f.width), ' ');
  const std::string fmt = "(I" + std::to_string(f.width) + ")";
  if (platform::write_internal(platform::Chars(field.data(), f.width), fmt, IVAL) != 0)
    field.assign(static_cast<std::size_t>(f.width), '*');
  fill_field(f.row, f.col, f.width, field);
}

void MSGSUT(std::string_view TEXT)
{
  const Field f = next_field();
  if (f.type == ' ') {
    MSGAPP(1, TEXT);
    return;
  }
  const std::string_view text = platform::trim(TEXT);
  if (static_cast<int>(text.size()) > f.width)
    fill_field(f.row, f.col, f.width, std::string(static_cast<std::size_t>(f.width), '*'));
  else
    fill_field(f.row, f.col, f.width, text);
}

void MSGOPR(int IOSTAT)
{
  clear_when_full("MSGOPR");
  platform::FixedText<MESSAGE_LENGTH> text;
  IOSTXT(IOSTAT, text);
  add_line(text.view());
}

void MSGPOP(platform::Chars TEXT, int& LEN)
{
  if (MSGCOM.NMSG <= 0) {
    TEXT.fill();
    LEN = -1;
    return;
  }
  TEXT = MSGCOM.MSGLIN(1).view();
  LEN = MSGCOM.MSGLIN(1).len_trim();
  for (int i = 2; i <= MSGCOM.NMSG; ++i)
    MSGCOM.MSGLIN(i - 1) = MSGCOM.MSGLIN(i);
  MSGCOM.MSGLIN(MSGCOM.NMSG).fill(); // the freed line holds nothing stale
  --MSGCOM.NMSG;
  MSGCOM.JSCAN = std::max(MSGCOM.JSCAN - MESSAGE_LENGTH, 1);
}

void MSGUSE(int ISEV)
{
  const bool special = ISEV == -100;
  int level = MSGCOM.LEVDEF;
  if (special) {
    level = 0;
  } else if (ISEV < -1) {
    MSGILL("NO ABORT");
    MSGILL("MSGUSE", "ILLEGAL VALUE OF ISEV=", ISEV);
  } else if (ISEV >= 0 && ISEV <= 98) {
    level = std::min(ISEV, MSGCOM.MSTARU);
  } else if (ISEV >= 100) {
    level = std::min(ISEV - 100, MSGCOM.MSTARU);
  }
  level = std::clamp(level, 0, MAX_LEVEL);
  if (MSGCOM.LEVOFF[static_cast<std::size_t>(level)] > 0) {
    empty_buffer();
    return;
  }
  const int mode = special ? -1 : framework_mode(level);
  if (MSGCOM.NMSG == 0) {
    MSGCOM.JSCAN = 1;
    return;
  }
  platform::FixedText<100> text;
  std::string first(static_cast<std::size_t>(std::max(MSGCOM.NSTARS - level, 0)), ' ');
  first.append(static_cast<std::size_t>(level), '*');
  first += ' ';
  const platform::FixedText<MESSAGE_LENGTH>& line1 = MSGCOM.MSGLIN(1);
  first += line1.len_trim() > 0 ? line1.trimmed() : std::string_view(" ");
  text = first;
  MSGOUT(-1, mode, text);
  // A negative NSTARS passes MESSAG when MSTARU is as low: it indents by nothing.
  const std::string indent(static_cast<std::size_t>(std::max(MSGCOM.NSTARS + 1, 0)), ' ');
  for (int i = 2; i <= MSGCOM.NMSG; ++i) {
    text = indent + std::string(MSGCOM.MSGLIN(i).view());
    MSGOUT(-1, mode, text);
  }
  int code = 110;
  if (!special) {
    code = level >= MSGCOM.IERR ? 2 : (level >= MSGCOM.IWAR ? 1 : 0);
    if (ISEV >= 99)
      code += 100;
  }
  MSGOUT(code, mode, " ");
  empty_buffer();
}

void MSGSYS(std::string_view NAME)
{
  const int mode = framework_mode(MSGCOM.NSTARS);
  const std::string stars(static_cast<std::size_t>(std::max(MSGCOM.NSTARS, 0)), '*');
  platform::FixedText<100> text(" " + stars + " SYSTEM ERROR IN ROUTINE: " + std::string(NAME) +
                                " " + stars);
  MSGOUT(-1, mode, text);
  // A negative NSTARS passes MESSAG when MSTARU is as low: it indents by nothing.
  const std::string indent(static_cast<std::size_t>(std::max(MSGCOM.NSTARS + 1, 0)), ' ');
  for (int i = 1; i <= MSGCOM.NMSG; ++i) {
    text = indent + std::string(MSGCOM.MSGLIN(i).view());
    MSGOUT(-1, mode, text);
  }
  MSGOUT(-1, mode, " ");
  MSGOUT(102, mode, " ");
  empty_buffer();
  WINDUP();
  WALK();
  EXITRC(1);
}

void MSGILL(std::string_view NAME, std::string_view TEXT, int IVAL)
{
  if (platform::text_eq(NAME, "NO ABORT")) {
    messag_state.abort = false;
    return;
  }
  int iunit = 0;
  int ounit = 0;
  IOUNIT(2, iunit, ounit);
  platform::write(ounit, "(A)", "***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
  platform::write(ounit, "(2A)", "      SUBROUTINE: ", NAME);
  platform::write(ounit, "('      ',A,1X,I8)", TEXT, IVAL);
  if (MSGCOM.NMSG > 0) {
    platform::write(ounit, "(A)", "      CONTENTS OF MESSAGE BUFFER:");
    for (int i = 1; i <= MSGCOM.NMSG; ++i) {
      const platform::FixedText<MESSAGE_LENGTH>& line = MSGCOM.MSGLIN(i);
      platform::write(ounit, "('      ',A)", line.len_trim() > 0 ? line.trimmed() : " ");
    }
  } else {
    platform::write(ounit, "(A)", "      MESSAGE BUFFER IS EMPTY.");
  }
  platform::write(ounit, "(A)", " ");
  if (messag_state.abort) {
    WINDUP();
    WALK();
    EXITRC(1);
  }
  messag_state.abort = true;
}

void MSGLVL(std::string_view OPTION, int LEVEL)
{
  const int top = std::min(LEVEL, MAX_LEVEL);
  if (platform::text_eq(OPTION, "OFF")) {
    for (int l = 0; l <= top; ++l)
      ++MSGCOM.LEVOFF[static_cast<std::size_t>(l)];
  } else if (platform::text_eq(OPTION, "ON")) {
    for (int l = 0; l <= top; ++l) {
      int& off = MSGCOM.LEVOFF[static_cast<std::size_t>(l)];
      if (off == 0) {
        MSGILL("NO ABORT");
        MSGILL("MSGLVL", "ILLEGAL \"ON: CALL. LEVEL=", LEVEL);
        return;
      }
      --off;
    }
  } else if (platform::text_eq(OPTION, "RESET")) {
    for (int l = 0; l <= std::min(MSGCOM.MSTARU, MAX_LEVEL); ++l)
      MSGCOM.LEVOFF[static_cast<std::size_t>(l)] = 0;
  } else {
    MSGILL("MSGLVL", "ILLEGAL VALUE OF OPTION = " + std::string(OPTION), 0);
  }
}

void MSGSEV(int IERR, int IWAR)
{
  if (IWAR < IERR) {
    MSGCOM.IERR = IERR;
    MSGCOM.IWAR = IWAR;
    return;
  }
  MSGILL("NO ABORT");
  MSGILL("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", IERR);
}

void MSGICK(int I)
{
  if (I == 0) {
    messag_state.initialised = true;
    return;
  }
  if (!messag_state.initialised)
    MSGILL("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0);
}

void MSGOUT(int CODE, int MODE, std::string_view TEXT)
{
  if (CODE < -1)
    return;
  if (CODE == -1) {
    const int len = std::clamp(platform::len_trim(TEXT), 1, 127);
    const std::string_view text =
      TEXT.substr(0, std::min<std::size_t>(TEXT.size(), static_cast<std::size_t>(len)));
    if (MODE >= 0)
      KOLLTX(MODE, TEXT);
    int window = 0;
    if (TextWindowOpen(window) == 1)
      TextWindowOut(text);
    // The box keeps the message's lines also without a text window, which this program never
    // opens: the error box of a system error showed no text, its cause only in the listing.
    if (messag_state.box_count < messag_state.box_lines.size())
      messag_state.box_lines(++messag_state.box_count) = text;
    MSGWRT(TEXT);
    return;
  }
  const int kind = CODE % 100;
  if (kind < 0 || kind > 2)
    return;
  if (CODE >= 102) {
    // One box line per kept line, without the listing's indentation.
    std::string kept;
    for (int i = 1; i <= messag_state.box_count; ++i) {
      std::string_view line = messag_state.box_lines(i).trimmed();
      line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
      if (i > 1)
        kept += '\n';
      kept += line;
    }
    ShowMessageBox(MB_ERROR, kept.empty() ? std::string_view(" ") : std::string_view(kept));
  }
  messag_state.box_count = 0;
}

void MSGWRT(std::string_view TEXT)
{
  if (MSGCOM.MSGUNI <= 0)
    return;
  if (messag_state.unit_open < 0) {
    platform::InquireResult r;
    platform::inquire_unit(MSGCOM.MSGUNI, r);
    messag_state.unit_open = r.opened ? 1 : 0;
  }
  if (messag_state.unit_open == 0)
    return;
  std::string_view rest = platform::trim(TEXT);
  for (;;) {
    const std::size_t lf = rest.find('\n');
    const std::string_view piece = rest.substr(0, lf);
    if (piece.empty())
      platform::write(MSGCOM.MSGUNI, "(A)", " ");
    else
      platform::write(MSGCOM.MSGUNI, "(1X,100A)", piece);
    // A message on the paged listing takes its line like every other listing line.
    if (MSGCOM.MSGUNI == LISPAG.IUNPAG && LISPAG.NPAGE > 0)
      LINCNT(1);
    if (lf == std::string_view::npos)
      break;
    rest = rest.substr(lf + 1);
  }
}

void KOLLTX(int, std::string_view)
{
  MSGPUT("This routine was missing when linking");
  MSGPUT("this program. ");
  MSGSYS("KOLLTX");
}

void detail::reset_messag()
{
  MSGCOM = {};
  messag_state = {};
}

} // namespace shell
