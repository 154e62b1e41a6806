// appmain.cpp: the process start and the main program.
#include "shell/driver/appmain.h"

#include "numerics/machconst.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/driver/driv93.h"
#include "shell/exitrc.h"
#include "shell/files.h"
#include "shell/framework.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/registry.h"
#include "shell/runenv.h"
#include "shell/safe.h"

namespace shell {

namespace {

// AppMain as a registry entry: the registry's routines take six texts, AppMain none.
void appmain_entry(platform::Chars,
                   platform::Chars,
                   platform::Chars,
                   platform::Chars,
                   platform::Chars,
                   platform::Chars)
{
  AppMain();
}

std::string quoted(std::string_view TEXT)
{
  const char q = TEXT.find('"') == std::string_view::npos ? '"' : '\'';
  std::string out(1, q);
  out += TEXT;
  out += q;
  return out;
}

bool needs_quotes(std::string_view TEXT)
{
  return TEXT.find_first_of(" \t/") != std::string_view::npos;
}

std::string command_word(std::string_view ARG)
{
  if (!ARG.empty() && ARG.front() == '/') {
    const std::size_t eq = ARG.find('=');
    if (eq == std::string_view::npos)
      return std::string(ARG);
    const std::string_view value = ARG.substr(eq + 1);
    // A value that already begins with a quote is the user's own quoting.
    if (!value.empty() && (value.front() == '"' || value.front() == '\''))
      return std::string(ARG);
    if (!needs_quotes(value))
      return std::string(ARG);
    return std::string(ARG.substr(0, eq + 1)) + quoted(value);
  }
  return needs_quotes(ARG) ? quoted(ARG) : std::string(ARG);
}

} // namespace

std::string command_line_from_args(int ARGC, const char* const* ARGV)
{
  std::string line;
  for (int i = 1; i < ARGC; ++i) {
    if (ARGV[i] == nullptr)
      continue;
    if (!line.empty())
      line += ' ';
    line += command_word(ARGV[i]);
  }
  return line;
}

std::string argument_string(const char* CMDLINE)
{
  // No blank between the program name and the command line: a command line that begins with
  // a slash follows the name directly, which ends the name's value.
  std::string args = "/NOHEADER /NAME=";
  args += PROGRAM_NAME;
  if (CMDLINE != nullptr)
    args += CMDLINE;
  return args;
}

void WinMain(const char* CMDLINE)
{
  handle_process_signals();
  const std::string program(PROGRAM_NAME);
  RegisterVersionRoutine(PROGID);
  int status = 0;
  RegisterRoutine(appmain_entry, "AppMain", status); // the status is not used
  const std::string args = argument_string(CMDLINE);
  StartFramework(platform::module_instance(), program, args); // the instance handle of the process
  AppMain();                                                  // ends the process
}

void INIT93()
{
  PRGCON.input_unit = INPUT_UNIT;
  PRGCON.listing_unit = LISTING_UNIT;
  LISPAG.MAXLIN = PAGE_LENGTH;
  PRGCON.fem_extension = ".FEM";
  PRGCON.series_extension = ".SER";
  PRGCON.rmax = numerics::RMCONS(2);
  for (int k = 0; k <= 49; ++k)
    shell::SAFE.word(k) = 0;
  shell::SAFE.listing_unit() = PRGCON.listing_unit;
}

void AppMain()
{
  INIT93();
  ProgramTexts ID;
  PROGID(ID.NAME, ID.TITLE, ID.VERSION, ID.UPDATE, ID.NOTES, ID.RELDAT);
  NAMVAL("PUT", "INPNAME", std::string_view("KAVEL.INP"));
  NAMVAL("PUT", "OUTNAME", std::string_view("KAVEL.LIS"));
  const platform::FixedText<5> STYLE("LONG ");
  int input_unit = PRGCON.input_unit;
  int listing_unit = PRGCON.listing_unit;
  IOUNIT(1, input_unit, listing_unit);
  RUNBGN(ID.NAME, ID.TITLE, ID.VERSION, ID.UPDATE, ID.NOTES, ID.RELDAT, STYLE);
  int ISTAT = EXIT_NORMAL;
  DRIV93(ISTAT);
  RUNEND(ID.NAME);
  EXITRC(ISTAT);
}

} // namespace shell
