// rftab.cpp: the results-file table: selection of the input and output files (SRES73) with the
// walk of a database's key-block chain, the opening of a database MD-file (OPEN73) and the
// closing of the selected files (CLOS73).
#include "helvik/rftab.h"

#include <array>
#include <cstdlib>
#include <span>

#include "helvik/blocks.h"
#include "helvik/ptable.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "shell/files.h"
#include "shell/runenv.h"
#include "shell/safe.h"
#include "vks/iopack.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

constexpr std::string_view MAINT_FMT =
  "('     Maintenance file is veldun unit',I4,' Printswitch',I4)";
constexpr std::string_view INPUT_UNIT_FMT = "('     Input  result file is ',A,' Veldun unit',I4)";
constexpr std::string_view OUTPUT_UNIT_FMT = "('     Output result file is ',A,' Veldun unit',I4)";
constexpr std::string_view INPUT_MD_FMT = "('     Input  result file is ',A,' MD-file',I4)";
constexpr std::string_view OUTPUT_MD_FMT = "('     Output result file is ',A,' MD-file',I4)";
constexpr std::string_view EMPTY_FMT = "('     MD-file:',I5,' is empty.')";
constexpr std::string_view RESULTS_FMT = "('     MD-file:',I5,' is direct access Results file.')";
constexpr std::string_view OPEN_FAIL_FMT = "(' Error from OPEN73: Could not open file.')";
constexpr std::string_view FILE_NAME_FMT = "(' File name: ',A)";
constexpr std::string_view ILLEGAL_FMT = "(' Illegal MD-file number=',I5)";
constexpr std::string_view OLD_EMPTY_FMT = "(' Warning from OPEN73: Old file is empty.')";
constexpr std::string_view CLOS_RELEASE_FMT =
  "('     CLOS73, Release of data group, IDGR: ',A8,4I8)";
constexpr std::string_view CLOS_SCRATCH_FMT =
  "(' *** ERROR CLOS73, FLAG=',I6,' Scratch array not located.')";
constexpr std::string_view CLOS_FAIL_FMT =
  "(' *** ERROR CLOS73, FLAG=',I6,' Error closing direct access results file.')";

//! The most key blocks a walk follows: a chain of an outside file that loops through its
//! "IEXT" blocks must not hold the run.
constexpr int MAX_KEY_BLOCKS = 1000;

bool is_kind(std::string_view A, std::string_view B)
{
  return platform::text_eq(A, B);
}

// The data-group state, set up once: no active groups, traversal order 1, the base CD-array.
void set_up_groups()
{
  if (PTHEAD.base_cd != 0)
    return;
  PTHEAD.NACT = 0;
  PTHEAD.order = 1;
  PTHEAD.cached_in = 0;
  PTHEAD.name[0].fill();
  PTHEAD.base_cd = shell::SAFE.NCDA() >= 50 ? 45 : 7;
}

// One key block at P of MD-file F: the key, the words of the packed key NW and the length
// word L, and the first two data words. False when the read failed (SAFE's flag is then
// negative).
struct KeyBlock {
  platform::FixedText<8> key;
  int NW = 0;
  int L = 0;
  std::array<int, 6> words{};
};
bool read_key_block(int F, int P, KeyBlock& B)
{
  int ip = P;
  vks::MARS02(F, ip, 6, B.words);
  if (shell::SAFE.IERR() < 0)
    return false;
  vks::TXSW00(F, std::span<int>(B.words));
  int nchar = 0;
  vks::TXPK73(B.key, nchar, std::span<int>(B.words), B.NW, 2);
  B.L = B.NW >= 1 && B.NW <= 5 ? B.words[static_cast<std::size_t>(B.NW)] : 0;
  return true;
}

// Single data word K (1-based) of the block at P.
int data_word(int F, const KeyBlock& B, int P, int K)
{
  std::array<int, 1> w{};
  int ip = P + B.NW + K;
  vks::MARS02(F, ip, 1, w);
  return w[0];
}

// The walk of MD-file F's key-block chain at the selection of a database: tells whether it
// holds a results database. INPUT: a file without one gives 7341 in IERR.
void walk_chain(int F, bool INPUT, int& IERR)
{
  const auto no_results = [&] {
    if (INPUT) {
      IERR = rdb::NOT_A_RESULTS_DATABASE;
      if (print_level() >= 1)
        platform::write(listing(), EMPTY_FMT, F);
    }
  };
  int p = 1;
  int NSPI = 1;
  for (int n = 0; n < MAX_KEY_BLOCKS; ++n) {
    KeyBlock b;
    if (!read_key_block(F, p, b)) {
      shell::SAFE.IERR() = 0;
      no_results();
      return;
    }
    if (INPUT && (b.L < 1 || b.L > 100)) {
      shell::SAFE.IERR() = 0;
      no_results();
      return;
    }
    const std::string_view key = b.key.trimmed();
    if (key == "HELVIK" || key == "SCRATCH" || key == "ALLOCATE" || key == "FILENAME" ||
        key == "EXTEND") {
      if (key == "HELVIK")
        NSPI = b.L > 3 ? data_word(F, b, p, 3) : 1;
      p = step_position(p, static_cast<long long>(b.NW) + b.L);
    } else if (key == "IEXT") {
      p = data_word(F, b, p, NSPI == 2 ? 1 : 2);
    } else if (key == "RESULTS") {
      if (print_level() >= 1)
        platform::write(listing(), RESULTS_FMT, F);
      return;
    } else {
      no_results();
      return;
    }
    if (shell::SAFE.IERR() < 0 || p < 1) {
      shell::SAFE.IERR() = 0;
      no_results();
      return;
    }
  }
  no_results();
}

// Frees slot S: unit 0, kind and last record name blank, no superelement selected.
void free_slot(int S)
{
  ResultsFile& f = RFTAB.slot[static_cast<std::size_t>(S)];
  f.unit = 0;
  f.kind.fill();
  f.last_name.fill();
  f.selected = -1;
  f.header_table = 0;
  f.records = -1;
}

// Slot of |UNIT| and KIND, and the first free slot on the way (0: none).
void find_slot(int UNIT, std::string_view KIND, int& FOUND, int& FREE)
{
  FOUND = FREE = 0;
  for (int s = 1; s <= RFTAB_SLOTS; ++s) {
    const ResultsFile& f = RFTAB.slot[static_cast<std::size_t>(s)];
    if (f.unit == std::abs(UNIT) && is_kind(f.kind.view(), KIND) && !f.kind.trimmed().empty()) {
      FOUND = s;
      return;
    }
    if (FREE == 0 && f.unit == 0 && f.kind.trimmed().empty())
      FREE = s;
  }
}

// Registers slot S for UNIT and KIND.
void register_slot(int S, int UNIT, std::string_view KIND)
{
  ResultsFile& f = RFTAB.slot[static_cast<std::size_t>(S)];
  f.unit = UNIT;
  f.kind = KIND;
  f.last_name.fill();
  f.selected = -1;
  f.header_table = 0;
  f.width = 0;
  f.record_size = 0;
  f.size_declared = false;
  f.records = -1;
  f.lines_read = 0;
  f.ahead_line = 0;
  f.record = {};
  f.blank_within = 0;
  f.blank_after = 0;
  f.before = {};
  f.refusal = {};
  f.continuations_left = false;
  f.refusals_named = false;
  f.lines_due = 0;
  f.due_line = {};
  f.taken = {};
  if (RFTAB.unpointed.slot == S)
    RFTAB.unpointed = {};
  if (RFTAB.head_field.slot == S)
    RFTAB.head_field = {};
  if (RFTAB.declared.slot == S)
    RFTAB.declared = {};
  if (RFTAB.record_declared.slot == S)
    RFTAB.record_declared = {};
  if (RFTAB.unheaded.slot == S)
    RFTAB.unheaded = {};
  if (RFTAB.count_tail.slot == S)
    RFTAB.count_tail = {};
  f.pending = {};
}

// A file being written becomes the input: its temporary tables are completed first, in the
// order of the list, so that it can be read by references.
void complete_for_reading(int IFIN, int IFOUT, int& IERR)
{
  if (RFTAB.output == 0 || RFTAB.out().unit != IFIN ||
      !is_kind(RFTAB.out().kind.view(), RFTAB.in().kind.view()))
    return;
  for (int i = 1; i <= PTHEAD.NACT && IERR >= 0; ++i) {
    const int ind = PTHEAD_Block::index(i);
    const int f = PTHEAD.IFTAB(ind);
    if (PTHEAD.NWALL(ind) < 0 && (f == IFIN || f == IFOUT) &&
        !PTHEAD.name[static_cast<std::size_t>(i)].trimmed().empty())
      PTCL73(PTHEAD.name[static_cast<std::size_t>(i)].view(), IERR);
  }
}

void select_input(int& IFIN, std::string_view KINDIN, int IFOUT, int& IERR)
{
  if (RFTAB.input > 0 && is_kind(RFTAB.in().kind.view(), KINDIN) && RFTAB.in().unit == IFIN)
    return;
  int found = 0;
  int free = 0;
  find_slot(IFIN, KINDIN, found, free);
  if (found > 0) {
    if (IFIN >= 0) {
      RFTAB.input = found;
      complete_for_reading(IFIN, IFOUT, IERR);
    } else {
      free_slot(found);
      RFTAB.input = 0;
    }
    return;
  }
  if (free == 0) {
    IERR = rdb::GENERAL_FAILURE;
    return;
  }
  if (is_kind(KINDIN, "FORMATTED") || is_kind(KINDIN, "UNFORMATTED")) {
    register_slot(free, IFIN, KINDIN);
    RFTAB.input = free;
    if (print_level() >= 1)
      platform::write(listing(), INPUT_UNIT_FMT, KINDIN, IFIN);
    complete_for_reading(IFIN, IFOUT, IERR);
  } else if (is_kind(KINDIN, "HELVIK")) {
    register_slot(free, IFIN, KINDIN);
    RFTAB.input = free;
    if (PTHEAD.base_cd == 0) {
      set_up_groups();
      walk_chain(IFIN, true, IERR);
    }
    if (print_level() >= 1)
      platform::write(listing(), INPUT_MD_FMT, KINDIN, IFIN);
    if (IERR == 0)
      complete_for_reading(IFIN, IFOUT, IERR);
  } else if (is_kind(KINDIN, "DEFAULT")) {
  } else if (is_kind(KINDIN, "CURRENT")) {
    IFIN = RFTAB.input > 0 ? RFTAB.in().unit : 0;
  } else if (RFTAB.input > 0) {
    RFTAB.in().unit = 0;
    RFTAB.in().kind.fill();
    RFTAB.input = 0;
  }
}

void select_output(int& IFOUT, std::string_view KINDOUT, int& IERR)
{
  if (RFTAB.output > 0 && is_kind(RFTAB.out().kind.view(), KINDOUT) && RFTAB.out().unit == IFOUT)
    return;
  int found = 0;
  int free = 0;
  find_slot(IFOUT, KINDOUT, found, free);
  if (found > 0) {
    if (IFOUT >= 0) {
      RFTAB.output = found;
    } else {
      free_slot(found);
      RFTAB.output = 0;
    }
    return;
  }
  if (free == 0) {
    IERR = rdb::GENERAL_FAILURE;
    return;
  }
  if (is_kind(KINDOUT, "FORMATTED") || is_kind(KINDOUT, "UNFORMATTED")) {
    register_slot(free, IFOUT, KINDOUT);
    RFTAB.output = free;
    if (is_kind(KINDOUT, "UNFORMATTED"))
      RFTAB.out().record_size = 1024;
    if (print_level() >= 1)
      platform::write(listing(), OUTPUT_UNIT_FMT, KINDOUT, IFOUT);
  } else if (is_kind(KINDOUT, "HELVIK")) {
    register_slot(free, IFOUT, KINDOUT);
    RFTAB.output = free;
    if (PTHEAD.base_cd == 0) {
      set_up_groups();
      int ignored = 0; // the output walk only reports a results database
      walk_chain(IFOUT, false, ignored);
    }
    if (print_level() >= 1)
      platform::write(listing(), OUTPUT_MD_FMT, KINDOUT, IFOUT);
  } else if (is_kind(KINDOUT, "DEFAULT")) {
  } else if (is_kind(KINDOUT, "CURRENT")) {
    IFOUT = RFTAB.output > 0 ? RFTAB.out().unit : 0;
  } else if (RFTAB.output > 0) {
    RFTAB.out().unit = 0;
    RFTAB.out().kind.fill();
    RFTAB.output = 0;
  }
}

} // namespace

void SRES73(int& IFIN,
            std::string_view KINDIN,
            int& IFOUT,
            std::string_view KINDOUT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  RFTAB.IPRINT = IPRINT;
  if (IPRINT >= 3) {
    platform::write(listing(), MAINT_FMT, listing(), IPRINT);
    platform::write(listing(), INPUT_UNIT_FMT, KINDIN, IFIN);
    platform::write(listing(), OUTPUT_UNIT_FMT, KINDOUT, IFOUT);
  }
  if (!RFTAB.started) {
    for (int s = 1; s <= RFTAB_SLOTS; ++s)
      free_slot(s);
    RFTAB.started = true;
  }
  select_input(IFIN, KINDIN, IFOUT, IERR);
  if (IERR == rdb::GENERAL_FAILURE || IERR < 0)
    return;
  const int in_status = IERR;
  IERR = 0;
  select_output(IFOUT, KINDOUT, IERR);
  if (IERR == 0)
    IERR = in_status;
}

void OPEN73(int IFILE,
            std::string_view PREFIX,
            std::string_view NAME,
            std::string_view EXT,
            platform::Chars STATUS)
{
  platform::FixedText<512> name;
  shell::STRJN3(PREFIX, NAME, EXT, name);
  const auto refuse = [&] {
    STATUS = "ERROR";
    platform::write(listing(), OPEN_FAIL_FMT);
    platform::write(listing(), FILE_NAME_FMT, name.trimmed());
  };
  if (IFILE > interface::toolkit::md_file_units.count || IFILE < 1) {
    refuse();
    platform::write(listing(), ILLEGAL_FMT, IFILE);
    return;
  }
  close_chunks_of(IFILE);
  vks::MACL02(IFILE);
  if (shell::SAFE.IERR() > 0)
    shell::SAFE.IERR() = 0;
  platform::FixedText<7> request(STATUS.view().substr(0, std::min(STATUS.size(), 7)));
  const int unit = interface::toolkit::md_file_units.unit[static_cast<std::size_t>(IFILE)];
  vks::MAOP02(IFILE, 1, unit, name, STATUS);
  if (shell::SAFE.IERR() < 0) {
    refuse();
    shell::SAFE.IERR() = 0;
    return;
  }
  const bool reading = request == "OLD" || request == "READ";
  if (reading && platform::text_eq(STATUS.view(), "EMPTY")) {
    platform::write(listing(), OLD_EMPTY_FMT);
    platform::write(listing(), FILE_NAME_FMT, name.trimmed());
  }
  int status = 0;
  int zero = 0;
  int file = IFILE;
  if (reading) {
    SRES73(file, "HELVIK", zero, "DEFAULT", 0, status);
    STATUS = "RESULTS";
  } else {
    SRES73(zero, "DEFAULT", file, "HELVIK", 0, status);
  }
  if (status < 0)
    refuse();
}

void CLOS73(int IOPT, int& IERR)
{
  IERR = 0;
  const bool out_db = RFTAB.output_is("HELVIK");
  const bool in_db = RFTAB.input_is("HELVIK");
  bool failed = false;
  if (out_db || in_db) {
    int ip = 0;
    CHNK73("", {}, 0, 0, ip, 0, IERR);
    failed = IERR < 0;
    IERR = 0;
    for (int i = PTHEAD.NACT; i >= 1; --i) {
      const int ind = PTHEAD_Block::index(i);
      if (print_level() >= 3)
        platform::write(listing(),
                        CLOS_RELEASE_FMT,
                        PTHEAD.name_at(ind),
                        PTHEAD.ref_count(ind),
                        ind,
                        PTHEAD.NWALL(ind));
      if (PTHEAD.NWALL(ind) < 0 && PTHEAD.IATAB(ind) > 0) { // a temporary table's scratch array
        int status = 0;
        interface::toolkit::QEFUFR(PTHEAD.IATAB(ind), status);
        if (status < 0) {
          IERR = -rdb::SCRATCH_NOT_LOCATED;
          platform::write(listing(), CLOS_SCRATCH_FMT, IERR);
          return;
        }
      }
      PTHEAD.name[static_cast<std::size_t>(i)].fill();
      for (int k = 1; k <= HEADER_WORDS; ++k)
        if (k != 11 && k != 12)
          PTHEAD.hw(ind, k) = 0;
    }
    PTHEAD.NACT = 0;
    PTHEAD.cached_in = PTHEAD.cached_out = 0;
    const auto close_md = [&](int S) {
      const int flag = shell::SAFE.IERR();
      shell::SAFE.IERR() = 0;
      vks::MACL02(RFTAB.slot[static_cast<std::size_t>(S)].unit);
      if (shell::SAFE.IERR() < 0)
        failed = true;
      else
        shell::SAFE.IERR() = flag; // a warning of the closing (+209, not open) is no failure
      if (shell::SAFE.IERR() > 0)
        shell::SAFE.IERR() = 0;
      free_slot(S);
    };
    if (out_db && in_db && RFTAB.out().unit == RFTAB.in().unit) {
      const int s_in = RFTAB.input;
      close_md(RFTAB.output);
      free_slot(s_in);
      RFTAB.input = RFTAB.output = 0;
    } else {
      if (out_db) {
        close_md(RFTAB.output);
        RFTAB.output = 0;
      }
      if (in_db) {
        close_md(RFTAB.input);
        RFTAB.input = 0;
      }
    }
  }
  // Formatted files are closed here; a close that loses what was written is a failure.
  for (int* s : {&RFTAB.output, &RFTAB.input}) {
    if (*s > 0 && is_kind(RFTAB.slot[static_cast<std::size_t>(*s)].kind.view(), "FORMATTED")) {
      if (platform::close(RFTAB.slot[static_cast<std::size_t>(*s)].unit) != 0)
        failed = true;
      const int freed = *s;
      free_slot(freed);
      if (RFTAB.input == freed)
        RFTAB.input = 0;
      if (RFTAB.output == freed)
        RFTAB.output = 0;
    }
  }
  if (failed) {
    IERR = -rdb::CLOSE_ERROR;
    platform::write(listing(), CLOS_FAIL_FMT, IERR);
    return;
  }
  if (IOPT < 0) {
    platform::FixedText<8> id;
    platform::FixedText<40> title;
    platform::FixedText<20> vers;
    platform::FixedText<20> t4;
    platform::FixedText<20> t5;
    platform::FixedText<11> date;
    interface::toolkit::QEFIDN(id, title, vers, t4, t5, date);
    shell::RUNEND(id.view().substr(0, 7));
  }
}

} // namespace helvik
