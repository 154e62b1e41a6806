// runenv.cpp: run start and run stop, the listing and input openers, and the named-value
// store, the unit registry and the program-name store.
#include "shell/runenv.h"

#include <array>
#include <span>
#include <string>

#include "platform/recio.h"
#include "shell/banner.h"
#include "shell/cmdline.h"
#include "shell/config.h"
#include "shell/exitrc.h"
#include "shell/files.h"
#include "shell/framework.h"
#include "shell/iostxt.h"
#include "shell/prgcon.h"
#include "shell/reset.h"

namespace shell {

namespace {

constexpr int MAX_NAMED_VALUES = 100;

struct NamedValue {
  platform::FixedText<90> name{};
  platform::FixedText<90> value{};
};

// The three stores of the run.
struct RunStores {
  std::array<NamedValue, MAX_NAMED_VALUES> entries{};
  int count = 0;
  int input_unit = INPUT_UNIT;
  int listing_unit = LISTING_UNIT;
  platform::FixedText<20> program{};
};
RunStores run_stores;

NamedValue* find_named(std::string_view NAME)
{
  const platform::FixedText<90> key(NAME);
  for (int i = 0; i < run_stores.count; ++i)
    if (run_stores.entries[static_cast<std::size_t>(i)].name == key)
      return &run_stores.entries[static_cast<std::size_t>(i)];
  return nullptr;
}

// The end of a failed listing or input open: the error box with the name, unless in batch mode
// the box with the status text and the one with the file's path and what failed (a working
// folder that cannot be written leaves the listing found there, which cannot be kept as its
// backup: FILE ALREADY EXISTS), and exit status 1.
template<int N>
[[noreturn]] void open_failure(std::string_view FILE, int IOS)
{
  platform::FixedText<600> reason;
  open_failure_reason(reason); // before any other open
  platform::FixedText<N> text(std::string("Error opening ") + std::string(platform::trim(FILE)));
  ShowMessageBox(MB_ERROR, text.trimmed());
  platform::FixedText<72> status;
  IOSTXT(IOS, status);
  text = status.view();
  if (!ISBTCH()) {
    ShowMessageBox(MB_ERROR, text.trimmed());
    ShowMessageBox(MB_ERROR, reason.trimmed());
  }
  EXITRC(1);
}

} // namespace

void NAMVAL(std::string_view OPTION, std::string_view NAME, platform::Chars VALUE)
{
  if (platform::text_eq(OPTION, "GET")) {
    VALUE.fill();
    if (const NamedValue* e = find_named(NAME))
      VALUE = e->value.view();
  } else if (platform::text_eq(OPTION, "PUT")) {
    NAMVAL(OPTION, NAME, VALUE.view());
  }
}

void NAMVAL(std::string_view OPTION, std::string_view NAME, std::string_view VALUE)
{
  if (!platform::text_eq(OPTION, "PUT"))
    return;
  NamedValue* e = find_named(NAME);
  if (e == nullptr) {
    if (run_stores.count >= MAX_NAMED_VALUES)
      return; // the store is full: ignored without a message
    e = &run_stores.entries[static_cast<std::size_t>(run_stores.count++)];
  }
  e->name = NAME;
  e->value = VALUE;
}

void IOUNIT(int MODE, int& IUNIT, int& OUNIT)
{
  if (MODE == 1) {
    run_stores.input_unit = IUNIT;
    run_stores.listing_unit = OUNIT;
  } else if (MODE == 2) {
    IUNIT = run_stores.input_unit;
    OUNIT = run_stores.listing_unit;
  }
}

void PRGNAM(std::string_view OPTION, platform::Chars NAME)
{
  if (!OPTION.empty() && (OPTION[0] == 'P' || OPTION[0] == 'p')) {
    PRGNAM(OPTION, NAME.view());
    return;
  }
  NAME = run_stores.program.view();
}

void PRGNAM(std::string_view OPTION, std::string_view NAME)
{
  if (!OPTION.empty() && (OPTION[0] == 'P' || OPTION[0] == 'p') && platform::len_trim(NAME) > 0)
    run_stores.program = NAME;
}

void OPNLIS(std::string_view NAME, int OUNIT)
{
  int ios = 0;
  platform::FixedText<90> outname;
  NAMVAL("GET", "OUTNAME", outname);
  platform::FixedText<90> shown;
  if (outname.len_trim() == 0) {
    PRTOPN(OUNIT, "", NAME, ".MLG", "NEW", ios);
    STRJN3(NAME, ".MLG", "", shown);
  } else if (platform::text_eq(outname, "NOOPEN")) {
    return;
  } else {
    platform::InquireResult r;
    platform::inquire_file(outname.trimmed(), r);
    if (r.opened)
      return;
    PRTOPN(OUNIT, "", outname, "", "NEW", ios);
    shown = outname;
  }
  if (ios != 0)
    open_failure<90>(shown.trimmed(), ios);
  // A listing that cannot be followed (no memory for its hold) is still written, only later:
  // nothing is lost, so the run goes on without a word.
  platform::follow_unit(OUNIT);
}

void OPNINP(std::string_view, int IUNIT)
{
  int ios = 0;
  platform::FixedText<256> inpname;
  NAMVAL("GET", "INPNAME", inpname);
  if (inpname.len_trim() == 0)
    return;
  OPNFIL(IUNIT, "", inpname, "", "READ", "FORMATTED", ios);
  if (ios != 0)
    open_failure<256>(inpname.trimmed(), ios);
}

void RUNBGN(std::string_view NAME,
            std::string_view TITLE,
            std::string_view VERSION,
            std::string_view UPDATE,
            std::string_view NOTES,
            std::string_view RELDAT,
            std::string_view STYLE)
{
  int iunit = 0;
  int ounit = 0;
  IOUNIT(2, iunit, ounit);
  PRGNAM("PUT", NAME);
  int cfg = 0;
  CFGRED(99, NAME, cfg); // a missing configuration leaves it empty; the run goes on
  OPNLIS(NAME, ounit);
  OPNINP(NAME, iunit);
  BANNER(ounit, NAME, TITLE, VERSION, UPDATE, NOTES, RELDAT, STYLE);

  std::array<platform::FixedText<132>, 40> values{};
  int nv = 0;
  CFGGET("GET", "INSTALLATION", std::span<platform::FixedText<132>>(values), 40, nv);
  // The values joined by single blanks on one line of 80; a value with no room is left out.
  // Without values the line stays blank (the unused values hold the filler ",").
  platform::FixedText<80> line;
  if (nv >= 1)
    line = values[0].view();
  for (int i = 2; i <= nv; ++i) {
    const int used = line.len_trim();
    if (used + 2 <= 80)
      line.sub(used + 2, 80) = values[static_cast<std::size_t>(i - 1)].view();
  }
  if (line.len_trim() > 0)
    NAMVAL("PUT", "INSTALLATION", line.view());
}

void RUNEND(std::string_view)
{
  int iunit = 0;
  int ounit = 0;
  IOUNIT(2, iunit, ounit);
  int ios = 0;
  CLSUNI(ounit, ios);
  platform::FixedText<90> inpfile;
  NAMVAL("GET", "INPFILE", inpfile);
  if (inpfile.len_trim() > 0)
    CLSUNI(iunit, ios);
}

void detail::reset_run_stores()
{
  run_stores = {};
}

} // namespace shell
