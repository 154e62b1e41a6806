// toolkit.cpp: the toolkit's start, its file extensions and its integer stack.
#include "interface/toolkit/toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "interface/toolkit/unit_table.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/runenv.h"
#include "shell/safe.h"
#include "vks/sysopen.h"

namespace interface::toolkit {

ToolkitStart toolkit_start;
QEFEXT_Block QEFEXT_TABLE;
IPSTAK_Block IPSTAK;

namespace {

// Severities of the message module: 0 a plain line, 2 an error, 5 clipped to the highest.
constexpr int PLAIN = 0;
constexpr int ERROR = 2;
constexpr int SEVERE = 5;

void refusal(std::string_view SECOND, std::string_view THIRD)
{
  shell::MSGPUT("*****    QEFTOOL ACCESS IS REFUSED      *****");
  shell::MSGPUT(SECOND);
  shell::MSGPUT(THIRD);
  shell::MSGUSE(PLAIN);
  shell::LINCNT(3);
}

void banner()
{
  platform::FixedText<8> id;
  platform::FixedText<40> title;
  platform::FixedText<8> vers;
  platform::FixedText<8> t4;
  platform::FixedText<8> t5;
  platform::FixedText<11> bdate;
  QEFIDN(id, title, vers, t4, t5, bdate);
  shell::MSGPUT("Qeftool    version $$$$$$$$ $$$$$$$$$$$");
  shell::MSGSUT(vers.trimmed());
  shell::MSGSUT(bdate.trimmed());
  shell::MSGUSE(PLAIN);
  shell::MSGPUT(" ");
  shell::MSGUSE(PLAIN);
  shell::LINCNT(2); // the message module leaves the count of its lines to its callers
}

// The file system's opening for the toolkit: NFILES CD-arrays on the units ICDU, NMD MD-files
// (those with a positive unit opened now), no save files, default buffer and block sizes.
void open_file_system(int NFILES,
                      std::span<const int, 2> ICDU,
                      int NMD,
                      std::span<const int> MDLIST)
{
  std::vector<int> units(static_cast<std::size_t>(std::max(NMD, 0)), 0);
  std::vector<int> blocks(units.size(), 1); // 1: the block size is the buffer size
  for (std::size_t i = 0; i < units.size() && i < MDLIST.size(); ++i)
    units[i] = std::max(MDLIST[i], 0);
  int nsf = 0;
  int nwr = 0; // below 2: the file system keeps its buffer size
  vks::OPEN00(NFILES, NMD, nsf, nwr, {}, blocks, ICDU, units, {});
}

[[noreturn]] void stack_error(std::string_view ROUTINE, std::string_view TEXT, int CODE)
{
  shell::MSGPUT(TEXT);
  shell::MSGSUI(CODE);
  shell::MSGUSE(ERROR);
  shell::MSGSYS(ROUTINE);
}

} // namespace

void reset_toolkit_start()
{
  toolkit_start = {};
  QEFEXT_TABLE = {};
  IPSTAK.depth = 0;
  IPSTAK.entry.fill(0);
}

void QEFTOL(int LUNIT,
            int IPRINT,
            int& NFILES,
            std::span<const int, 2> ICDU,
            int NMD,
            std::span<const int> MDLIST,
            int& IERR)
{
  if (toolkit_start.started) { // one start per process: later calls repeat its outcome
    IERR = toolkit_start.status;
    return;
  }
  toolkit_start.started = true;
  int input_unit = 5;
  shell::IOUNIT(1, input_unit, LUNIT);
  banner();

  if (NMD > QEFTOL_MAX_MD) {
    shell::MSGPUT("*****    QEFTOOL ACCESS IS REFUSED      *****");
    shell::MSGPUT("*****   TOO MANY MD-FILES SPECIFIED     *****");
    shell::MSGPUT("*****      NMD= $$$$$$$, MAX= $$$$$     *****");
    shell::MSGSUI(NMD);
    shell::MSGSUI(QEFTOL_MAX_MD);
    shell::MSGUSE(PLAIN);
    shell::LINCNT(3);
    IERR = -1;
  } else {
    IERR = 0;
    shell::SAFE_Block& S = shell::SAFE;
    S.IW() = IPRINT;
    if (IPRINT == -1) {
      S.IPSWCD() = S.IPSWMD() = S.IPSWAL() = S.IPSWSA() = -1;
      S.IW() = LUNIT;
    }
    if (NFILES == 10)
      NFILES = 30;
    build_unit_table(NFILES);
    const int nmd = std::max(NMD, 0);
    std::vector<int> listed(static_cast<std::size_t>(nmd), 0);
    for (std::size_t i = 0; i < listed.size() && i < MDLIST.size(); ++i)
      listed[i] = MDLIST[i];
    set_md_file_units(listed); // the units of the files the caller opens later, too
    open_file_system(NFILES, ICDU, nmd, listed);
    S.IW() = LUNIT;
    if (S.IERR() < 0) {
      refusal("*****    CANNOT INITIATE I/O SYSTEM     *****",
              "*****        (  HELVIK/VKS  )           *****");
      IERR = S.IERR();
    }
  }
  if (IERR != 0) {
    shell::MSGPUT("ERROR RETURN FROM QEFTOL, ERROR FLAG = $$$$$$ ");
    shell::MSGSUI(IERR);
    shell::MSGUSE(ERROR);
    shell::LINCNT(1);
  }
  toolkit_start.status = IERR;
}

void QEFEXT(std::string_view FTYPE, platform::Chars EXT)
{
  struct Kind {
    std::string_view name;
    platform::FixedText<20>& ext;
  };
  const Kind kinds[] = {{"FEM", QEFEXT_TABLE.FEM},
                        {"QEF", QEFEXT_TABLE.QEF},
                        {"QEU", QEFEXT_TABLE.QEU},
                        {"QEB", QEFEXT_TABLE.QEB}};
  for (const Kind& k : kinds) {
    if (FTYPE.substr(0, 3) == k.name) {
      EXT = k.ext.view();
      return;
    }
  }
  const std::string_view type = platform::trim(FTYPE);
  for (const Kind& k : kinds) {
    if (type.size() == 7 && type.starts_with("SET-") && type.substr(4) == k.name) {
      k.ext = EXT.view().substr(0, std::min(EXT.size(), 20));
      return;
    }
  }
  shell::MSGPUT("QEFEXT called with unknown file type:");
  shell::MSGAPP(1, type);
  shell::MSGUSE(SEVERE);
  EXT.fill();
}

void IPINIT()
{
  IPSTAK.depth = 0;
}

void IPUSH(int IVAL)
{
  if (IPSTAK.depth < 0)
    stack_error("IPUSH", "ERROR RETURN FROM IPUSH, ERROR FLAG= $$$$$", -1);
  if (IPSTAK.depth >= IPSTAK_SIZE)
    stack_error("IPUSH", "ERROR RETURN FROM IPUSH, ERROR FLAG= $$$$$", -2);
  ++IPSTAK.depth;
  IPSTAK.entry[static_cast<std::size_t>(IPSTAK.depth)] = IVAL;
}

void IPOP(int& IVAL)
{
  if (IPSTAK.depth < 1)
    stack_error("IPOP", "ERROR RETURN FROM IPOP, ERROR FLAG= $$$$$ ", -1);
  if (IPSTAK.depth > IPSTAK_SIZE)
    stack_error("IPOP", "ERROR RETURN FROM IPOP, ERROR FLAG= $$$$$ ", -2);
  IVAL = IPSTAK.entry[static_cast<std::size_t>(IPSTAK.depth)];
  --IPSTAK.depth;
}

bool IPEMPT()
{
  return IPSTAK.depth < 1;
}

} // namespace interface::toolkit
