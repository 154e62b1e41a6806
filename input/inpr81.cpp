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
#include "input/blocks/tables.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/dates.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/registry.h"
#include "shell/safe.h"

#include "input/card81.h"
#include "input/limits.h"
#include "input/summ81.h"

namespace input {

namespace {

constexpr int INPUT = 5;
constexpr int LISTING = 6;

// The record form of the input begins with this identification.
constexpr std::string_view RECORD_FORM_ID = "IKAVEL  ";

constexpr std::string_view CARD_FMT = "(A100)";
// Page header text: date, time, system, program name, version and build date.
constexpr std::string_view HEADER_FMT =
  "('DATE:',1X,A11,1X,'TIME:',1X,A8,3X,'TORVA',1X,':',1X,A7,'VERSION:',1X,A8,A11)";
constexpr std::string_view TITLE_FMT = "(//' K A V E L   I N P U T   P R O C E S S O R :'/)";
constexpr std::string_view KAVEL_FMT = "(/15X,'*** DATA SET KAVEL ***'//)";
constexpr std::string_view WRONGID_FMT = "(/10X,'CARD NO',I4,' ERROR: WRONG KEY WORD *',A8,'*')";
constexpr std::string_view RECFORM_FMT =
  "(/10X,'CARD NO',I4,' ERROR: INPUT IN RECORD FORM CANNOT BE READ BY THIS VERSION')";
constexpr std::string_view BLANK_FMT = "(/10X,'CARD NO',I4,' ERROR: BLANK LINE FOUND')";
constexpr std::string_view ECHO_FMT = "(15X,'CARD NO',I4,4X,A90)";
constexpr std::string_view SETEND_FMT = "(15X,'*** END OF DATA SET',I4,' CARDS READ ***'//)";
constexpr std::string_view SETBEG_FMT = "(/15X,'*** DATA SET ',A4,' *** '//)";
constexpr std::string_view INPEND_FMT = "(/15X,'*** END OF DATA SET',I4,' CARDS READ ***'///"
                                        "10X,'***** END OF DATA INPUT ',I4,' CARDS READ *****')";
constexpr std::string_view EOF_FMT = "(/10X,'END OF FILE ECOUNTERED  ')";
constexpr std::string_view FINISHED_FMT = "(//' D A T A C H E C K I N G   F I N I S H E D')";

constexpr std::string_view SET_NAMES[5] = {"", "KAVE", "GEOM", "HYDR", "LOAD"};

//! The next line of unit 5 as a card of 100 columns. False at the end of the file; a line that
//! cannot be read ends the input as the end of the file does.
bool next_card(platform::FixedText<100>& CARD)
{
  CARD.fill(' ');
  return platform::read(INPUT, CARD_FMT, CARD.chars()) == platform::ios::OK;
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

bool blank(std::string_view T)
{
  return platform::len_trim(T) == 0;
}

} // namespace

void INPR81(bool& LOGCHK, int& IERR)
{
  // Reader state.
  int ISET = 1;                   // current data set
  platform::FixedText<4> INFORCE; // set whose header was last listed
  platform::FixedText<4> CID;     // keyword in force
  int NCARD = 0;
  int NSET = 0; // lines since the last header
  bool LOGERR = false;
  SEAINP.KINSCA = 1.0f;
  reset_CARD81();

  shell::PGIN81();
  fill_page_header();
  shell::NEWPAG();
  LIMT81();
  shell::NEWPAG();

  platform::write(LISTING, TITLE_FMT);
  shell::LINCNT(4);

  platform::FixedText<100> CARD;
  bool at_eof = false;
  if (!next_card(CARD)) {
    at_eof = true;
  } else {
    NCARD = 1;
    CID = CARD.view().substr(0, 4);
    const std::string_view ID = CARD.view().substr(0, 8);
    bool record_form = false;
    if (ID == "KAVEL   " || ID == "KR207   ") {
      platform::write(LISTING, KAVEL_FMT);
      shell::LINCNT(4);
    } else if (ID == RECORD_FORM_ID) {
      // The record form is not read by this version: the input ends here as erroneous.
      record_form = true;
      platform::write(LISTING, RECFORM_FMT, NCARD);
      shell::LINCNT(2);
      LOGERR = true;
    } else {
      // Listed, but not an input error: the cards are read in KAVE all the same.
      platform::write(LISTING, WRONGID_FMT, NCARD, ID);
      shell::LINCNT(2);
    }
    INFORCE = "KAVE";

    while (!record_form) {
      if (!next_card(CARD)) {
        at_eof = true;
        break;
      }
      if (NCARD < INT_MAX)
        NCARD += 1;
      if (NSET < INT_MAX)
        NSET += 1;

      if (blank(CARD.view().substr(0, 80))) {
        // An error, and then a continuation card of the keyword in force.
        platform::write(LISTING, BLANK_FMT, NCARD);
        shell::LINCNT(2);
        LOGERR = true;
      }

      const std::string_view KEY = CARD.view().substr(0, 4);
      if (KEY == "C   ") {
        platform::write(LISTING, ECHO_FMT, NCARD, CARD.view().substr(0, 90));
        shell::LINCNT(1);
        continue;
      }
      if (KEY == "END ") {
        shell::LINCNT(-5);
        platform::write(LISTING, INPEND_FMT, NSET, NCARD);
        shell::LINCNT(5);
        break;
      }
      if (KEY == "GEOM")
        ISET = 2;
      else if (KEY == "HYDR")
        ISET = 3;
      else if (KEY == "LOAD")
        ISET = 4;

      if (INFORCE == SET_NAMES[ISET]) {
        // A data card, also a header card of the set already open.
        platform::write(LISTING, ECHO_FMT, NCARD, CARD.view().substr(0, 90));
        shell::LINCNT(1);
        if (!blank(KEY))
          CID = KEY;
        CARD81(ISET, CID.view(), NCARD, CARD.view(), LOGCHK, LOGERR);
        continue;
      }

      // The card opens another data set.
      shell::LINCNT(-3);
      platform::write(LISTING, SETEND_FMT, NSET);
      shell::LINCNT(3);
      NSET = 0;
      if (LOGCHK)
        shell::NEWPAG();
      else
        shell::LINCNT(-4);
      platform::write(LISTING, SETBEG_FMT, SET_NAMES[ISET]);
      shell::LINCNT(4);
      INFORCE = SET_NAMES[ISET];
    }
  }

  // The tables are completed whatever ended the input.
  int ITAB = 0;
  TABF81(ITAB);
  if (ITAB < 0)
    LOGERR = true;

  if (at_eof) {
    platform::write(LISTING, EOF_FMT);
    shell::LINCNT(2);
    LOGERR = true;
  }

  if (LOGERR) {
    IERR = -1; // no summary of an erroneous input
  } else {
    // The summary runs at the print level of its own section; a negative level there switches
    // the summary off. The input section's level is restored afterwards.
    DBGRST();
    DBGSEL(10);
    if (shell::print_level() >= 0) {
      bool SUMERR = false;
      SUMM81(LOGCHK, SUMERR);
      if (SUMERR)
        IERR = -1;
    }
    DBGRST();
    DBGSEL(1);
  }

  if (!LOGCHK) {
    platform::write(LISTING, FINISHED_FMT);
    shell::LINCNT(3);
  }
}

} // namespace input
