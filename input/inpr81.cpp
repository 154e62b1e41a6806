// inpr81.cpp: the card input reader. One pass over unit 5: the identification card, the data
// sets with their header cards, comments, blank lines and continuations, and the END card. Every
// line read is numbered (the number of every message) and echoed; data cards go to CARD81.
#include "input/inpr81.h"

#include <climits>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/dbgsel.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/seainp.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/dates.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/registry.h"
#include "shell/safe.h"

#include "input/card81.h"
#include "input/keywords.h"
#include "input/limits.h"
#include "input/reader_state.h"
#include "input/reci81.h"
#include "input/summ81.h"
#include "input/summary.h"
#include "input/tables.h"
#include "input/units.h"

namespace input {

namespace {

// The record form of the input begins with this identification.
constexpr std::string_view RECORD_FORM_ID = "IKAVEL  ";

constexpr std::string_view CARD_FMT = "(A)"; // the whole card, CARD_COLUMNS characters
// Page header text: date, time, system, program name, version and build date.
constexpr std::string_view HEADER_FMT =
  "('DATE:',1X,A11,1X,'TIME:',1X,A8,3X,'TORVA',1X,':',1X,A7,'VERSION:',1X,A8,A11)";
constexpr std::string_view TITLE_FMT = "(//' K A V E L   I N P U T   P R O C E S S O R :'/)";
constexpr std::string_view KAVEL_FMT = "(/15X,'*** DATA SET KAVEL ***'//)";
constexpr std::string_view WRONGID_FMT = "(/10X,'CARD NO',I4,' ERROR: WRONG KEY WORD *',A8,'*')";
constexpr std::string_view BLANK_FMT = "(/10X,'CARD NO',I4,' ERROR: BLANK LINE FOUND')";
constexpr std::string_view ECHO_FMT = "(15X,'CARD NO',I4,4X,A90)";
constexpr std::string_view SETEND_FMT = "(15X,'*** END OF DATA SET',I4,' CARDS READ ***'//)";
constexpr std::string_view SETBEG_FMT = "(/15X,'*** DATA SET ',A4,' *** '//)";
constexpr std::string_view INPEND_FMT = "(/15X,'*** END OF DATA SET',I4,' CARDS READ ***'///"
                                        "10X,'***** END OF DATA INPUT ',I4,' CARDS READ *****')";
constexpr std::string_view EOF_FMT = "(/10X,'END OF FILE ECOUNTERED  ')";
constexpr std::string_view TOO_LONG_FMT =
  "(/10X,'CARD NO',I4,' ERROR: LINE LONGER THAN',I8,' CHARACTERS; THE INPUT ENDS HERE')";
constexpr std::string_view FINISHED_FMT = "(//' D A T A C H E C K I N G   F I N I S H E D')";

constexpr std::string_view SET_NAMES[5] = {"", "KAVE", "GEOM", "HYDR", "LOAD"};

// Section codes of the debug table.
constexpr int SECTION_INPUT = 1;
constexpr int SECTION_SUMMARY = 10;

using CardText = platform::FixedText<CARD_COLUMNS>;

//! The reader's state for the one call.
struct Reader {
  int ISET = SET_KAVE;            // current data set
  platform::FixedText<4> INFORCE; // set whose header was last listed
  platform::FixedText<4> CID;     // keyword in force
  int NCARD = 0;                  // lines read: the number of every message
  int NSET = 0;                   // lines since the last header
  bool LOGERR = false;
};

//! How the cards came to their end.
enum class InputEnd {
  END_CARD,    // the END card
  END_OF_FILE, // the file ended first: an input error
  RECORD_FORM  // the record form, read by RECI81 to its end
};

// Writes one listing item and counts its lines on the page.
template<class... A>
void list(int NLINES, std::string_view FMT, const A&... a)
{
  platform::write(LISTING_UNIT, FMT, a...);
  shell::LINCNT(NLINES);
}

//! The next line of unit 5 as a card, blank-padded. False at the end of the file; a line that
//! cannot be read ends the input as the end of the file does. Counts the line. A line beyond
//! the record reader's limit is named in the listing with the number it would have had, since
//! the end of the file listed after it is not the cause.
bool next_card(Reader& R, CardText& CARD)
{
  CARD.fill(' ');
  const int IOS = platform::read(INPUT_UNIT, CARD_FMT, CARD.chars());
  if (IOS == platform::ios::RECORD_TOO_LONG)
    list(2, TOO_LONG_FMT, R.NCARD < INT_MAX ? R.NCARD + 1 : R.NCARD, platform::MAX_RECORD);
  if (IOS != platform::ios::OK)
    return false;
  if (R.NCARD < INT_MAX)
    R.NCARD += 1;
  if (R.NSET < INT_MAX)
    R.NSET += 1;
  return true;
}

//! The page-header text of the listing, from the program identification and the clock.
void fill_page_header()
{
  // The identification texts of the program, in the sizes the main program keeps them.
  shell::ProgramTexts ID;
  shell::GetVersionTexts(
    "VERSION_0", ID.NAME, ID.TITLE, ID.VERSION, ID.UPDATE, ID.NOTES, ID.RELDAT);
  platform::FixedText<11> DATE;
  platform::FixedText<8> TIME;
  shell::DATTXT(DATE);
  shell::TIMTXT(TIME);
  platform::write_internal(
    shell::LISPAG.HEADER.chars(), HEADER_FMT, DATE, TIME, ID.NAME, ID.VERSION, ID.RELDAT);
}

//! The listing up to the first card: the page header, the limitations page alone on page 1,
//! and the title of the input on page 2.
void open_listing()
{
  shell::PGIN81();
  fill_page_header();
  shell::NEWPAG();
  LIMT81();
  shell::NEWPAG();
  list(4, TITLE_FMT);
}

bool blank(std::string_view T)
{
  return platform::len_trim(T) == 0;
}

//! The identification card (the first line). False for the record form, whose records the
//! rest of the file holds; a wrong identification is listed, and the cards are read in KAVE all
//! the same.
bool identification_card(Reader& R, const CardText& CARD)
{
  R.CID = CARD.view().substr(0, 4);
  R.INFORCE = SET_NAMES[SET_KAVE];
  const std::string_view ID = CARD.view().substr(0, 8);
  if (ID == "KAVEL   " || ID == "KR207   ") {
    list(4, KAVEL_FMT);
    return true;
  }
  if (ID == RECORD_FORM_ID)
    return false;
  list(2, WRONGID_FMT, R.NCARD, ID); // listed, but not an input error
  return true;
}

//! A data card of the set in force (also a header card of the set already open): echoed and
//! decoded; a card with blank columns 1-4 continues the keyword in force.
void data_card(Reader& R, const CardText& CARD, bool& LOGCHK)
{
  list(1, ECHO_FMT, R.NCARD, CARD.view().substr(0, 90));
  const std::string_view KEY = CARD.view().substr(0, 4);
  if (!blank(KEY))
    R.CID = KEY;
  CARD81(R.ISET, R.CID.view(), R.NCARD, CARD.view(), LOGCHK, R.LOGERR);
}

//! A header card that opens another data set: the set before it is closed with its card count,
//! and the new set starts on a new page in a data-check run.
void open_data_set(Reader& R, bool LOGCHK)
{
  shell::LINCNT(-3);
  list(3, SETEND_FMT, R.NSET);
  R.NSET = 0;
  if (LOGCHK)
    shell::NEWPAG();
  else
    shell::LINCNT(-4);
  list(4, SETBEG_FMT, SET_NAMES[R.ISET]);
  R.INFORCE = SET_NAMES[R.ISET];
}

//! The cards after the identification, up to the END card or the end of the file.
InputEnd read_cards(Reader& R, bool& LOGCHK)
{
  CardText CARD;
  for (;;) {
    if (!next_card(R, CARD))
      return InputEnd::END_OF_FILE;
    if (blank(CARD.view().substr(0, 80))) {
      // An error, and then a continuation card of the keyword in force.
      list(2, BLANK_FMT, R.NCARD);
      R.LOGERR = true;
    }
    const std::string_view KEY = CARD.view().substr(0, 4);
    if (KEY == "C   ") {
      list(1, ECHO_FMT, R.NCARD, CARD.view().substr(0, 90));
      continue;
    }
    if (KEY == "END ") {
      shell::LINCNT(-5);
      list(5, INPEND_FMT, R.NSET, R.NCARD);
      return InputEnd::END_CARD;
    }
    if (KEY == "GEOM")
      R.ISET = SET_GEOM;
    else if (KEY == "HYDR")
      R.ISET = SET_HYDR;
    else if (KEY == "LOAD")
      R.ISET = SET_LOAD;
    if (R.INFORCE == SET_NAMES[R.ISET])
      data_card(R, CARD, LOGCHK);
    else
      open_data_set(R, LOGCHK);
  }
}

//! The whole input from its first line on. The record form sets IERR itself: its errors do not
//! keep the summary from running.
InputEnd read_input(Reader& R, bool& LOGCHK, int& IERR)
{
  CardText CARD;
  if (!next_card(R, CARD))
    return InputEnd::END_OF_FILE;
  R.NSET = 0; // the identification card opens KAVE and is not one of its cards
  if (!identification_card(R, CARD)) {
    RECI81(LOGCHK, IERR);
    return InputEnd::RECORD_FORM;
  }
  return read_cards(R, LOGCHK);
}

//! The input summary, at the print level of its own section: a negative level there switches it
//! off, but not the checks and write-backs that protect the later stages. The input section's
//! level is restored afterwards. IERR -1 when the summary (or those checks) finds an error.
void run_summary(bool& LOGCHK, int& IERR)
{
  DBGRST();
  DBGSEL(SECTION_SUMMARY);
  bool SUMERR = false;
  if (shell::print_level() >= 0)
    SUMM81(LOGCHK, SUMERR);
  else
    summary_guards(SUMERR);
  if (SUMERR)
    IERR = -1;
  DBGRST();
  DBGSEL(SECTION_INPUT);
}

} // namespace

void INPR81(bool& LOGCHK, int& IERR)
{
  Reader R;
  SEAINP.KINSCA = 1.0f;
  reset(); // the decoder's work data and the keyword tables as at the start of a run

  open_listing();
  const InputEnd END = read_input(R, LOGCHK, IERR);

  // The tables are completed whatever ended the input.
  int ITAB = 0;
  TABF81(ITAB);
  if (ITAB < 0)
    R.LOGERR = true;

  if (END == InputEnd::END_OF_FILE) {
    list(2, EOF_FMT);
    R.LOGERR = true;
  }

  if (R.LOGERR)
    IERR = -1; // no summary of an erroneous input
  else
    run_summary(LOGCHK, IERR);

  if (!LOGCHK)
    list(3, FINISHED_FMT);
}

} // namespace input
