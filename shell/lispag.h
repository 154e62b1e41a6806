// lispag.h: page control of the printed listing. Every writer of the listing reports its lines
// to LINCNT (or first asks for room with a negative count); a full page starts a new one with
// the page header and the next page number.
#ifndef SHELL_LISPAG_H
#define SHELL_LISPAG_H

#include "platform/text.h"
#include "shell/prgcon.h"

namespace shell {

//! The page length of the listing: INIT93 sets MAXLIN to it.
constexpr int PAGE_LENGTH = 60;
//! The page length PGIN81 sets when none was set before the input stage.
constexpr int PAGE_LENGTH_UNSET = 63;
//! LINCNT(NEW_PAGE) always starts a new page: the count passes any page length.
constexpr int NEW_PAGE = 100;

//! LISPAG: the page state of the listing.
struct LISPAG_Block {
  int LINES = 0;             // lines on the current page, the header and its blank line included
  int MAXLIN = 0;            // page length; INIT93 makes it PAGE_LENGTH
  int NPAGE = 0;             // current page number, 0 before the first page
  int IUNPAG = LISTING_UNIT; // unit that receives the page header
  long header_record = 0;    // the current page header's record on IUNPAG (0 before the first)
  platform::FixedText<117> HEADER{}; // page-header text, filled by the card reader
};
extern LISPAG_Block LISPAG;

//! LINCNT: N >= 0 counts N lines just written (or about to be) and starts a new page when the
//! page is then full (LINES >= MAXLIN); N < 0 asks for room for |N| lines on one page and starts
//! a new page when LINES + |N| >= MAXLIN, without counting them. LINCNT(100) always starts a new
//! page. Cannot fail.
void LINCNT(int N);

//! NEWPAG: starts a new page on unit IUNPAG: the carriage control "1", the 117 characters of
//! HEADER, " PAGE :" and the page number in 6 columns, then an empty record; LINES becomes 2.
//! The first real that was not finite, when it is on the page that ends, is placed first.
//! Cannot fail (a write status of the unit is not looked at: the unit keeps it, and the end of the
//! run reports the listing as lost).
void NEWPAG();

//! PGIN81: sets the pages up for the input stage: blank HEADER, LINES 0, NPAGE 0, IUNPAG 6, and
//! MAXLIN 63 only when it is not positive (INIT93 has normally set 60).
void PGIN81();

} // namespace shell

#endif // SHELL_LISPAG_H
