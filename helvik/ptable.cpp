// ptable.cpp: pointer tables of the data groups, and CHNK73, the record space handed out in
// chunks that keep the records of one first reference value together on the file.
#include "helvik/ptable.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "interface/toolkit/unit_table.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/mdword.h"

namespace helvik {

namespace {

//! The chunk set of CHNK73: one for the process.
struct ChunkSet {
  platform::FixedText<8> name; // data group that opened it; blank: none
  int file = 0;                // its MD-file; 0: none
  int K = 0;                   // chunks asked for (may pass MAX_CHUNKS)
  int C = 0;                   // chunk size in words
  int NSPI = 1;
  std::array<int, MAX_CHUNKS + 1> next{};      // next free position of chunk k (1 .. 50)
  std::array<int, MAX_CHUNKS + 1> remaining{}; // its words left
};
ChunkSet chunks;

constexpr std::string_view NOT_WRITABLE_FMT = "('     Writing is not allowed on this file.')";
constexpr std::string_view CHUNK_FAIL_FMT =
  "(' *** ERROR CHNK73, FLAG=',I6,' VKS ERROR FLAG=',I6/"
  "'     Error in allocation of result file record.',A,2I8)";

// The status of a failed file-system call, with its lines; 0 while SAFE's flag is not negative.
int allocation_status(std::string_view IDGR, int IFILE, int NW)
{
  const int flag = shell::SAFE.IERR();
  if (flag >= 0)
    return 0;
  if (flag == -319) {
    platform::write(listing(), NOT_WRITABLE_FMT);
    shell::SAFE.IERR() = 0;
    return -rdb::WRITING_NOT_ALLOWED;
  }
  platform::write(
    listing(), CHUNK_FAIL_FMT, -rdb::RECORD_ALLOCATION_ERROR, flag, name8(IDGR), IFILE, NW);
  return -rdb::RECORD_ALLOCATION_ERROR;
}

// Chunk k anew: C words from the file, cut at its end so that it never crosses a multiple of C.
void new_chunk(int k)
{
  int f = chunks.file;
  const int q = vks::IAMS03(f, chunks.C);
  if (shell::SAFE.IERR() < 0)
    return;
  int length = chunks.C;
  const int r = q % chunks.C;
  if (r > 1) {
    const int cut = r - 1;
    length -= cut;
    vks::REMS03(chunks.file, q + length, cut);
  }
  chunks.next[static_cast<std::size_t>(k)] = q;
  chunks.remaining[static_cast<std::size_t>(k)] = length;
}

} // namespace

void reset_chunks()
{
  chunks = ChunkSet{};
}

void close_chunks_of(int IFILE)
{
  if (IFILE < 1 || chunks.file != IFILE)
    return;
  int ip = 0;
  int ierr = 0;
  CHNK73(chunks.name.view(), {}, 0, 0, ip, 0, ierr); // the rest back to the file's account
  if (shell::SAFE.IERR() < 0)
    shell::SAFE.IERR() = 0; // the file closes next: its account goes with it
  chunks = ChunkSet{};
}

void CHNK73(std::string_view IDGR,
            std::span<const int> IREF,
            int /*NREF*/,
            int IFILE,
            int& IP,
            int NW,
            int& IERR)
{
  IERR = 0;
  if (IFILE < 0)
    return;
  if (IFILE == 0) { // give back what no record took, and close the set
    if (chunks.file <= 0)
      return;
    for (int k = 1; k <= std::min(chunks.K, MAX_CHUNKS); ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (chunks.remaining[i] > 0)
        vks::REMS03(chunks.file, chunks.next[i], chunks.remaining[i]);
    }
    IERR = allocation_status(IDGR, chunks.file, NW);
    if (IERR == 0)
      chunks = ChunkSet{};
    return;
  }
  if (chunks.file == 0) {
    chunks = ChunkSet{};
    chunks.name = IDGR;
    chunks.file = IFILE;
    chunks.NSPI = std::max(vks::MDIP02(IFILE), 1);
    chunks.C = shell::SAFE.NWR() * chunks.NSPI;
    IERR = allocation_status(IDGR, IFILE, NW);
    if (IERR != 0)
      return;
  }
  const int I1 = IREF.empty() ? 0 : IREF[0];
  if (IFILE == chunks.file && chunks.C > 0 && I1 >= 1) {
    while (chunks.K < std::min(I1, MAX_CHUNKS)) {
      new_chunk(chunks.K + 1);
      if ((IERR = allocation_status(IDGR, IFILE, NW)) != 0)
        return;
      ++chunks.K;
    }
    chunks.K = std::max(chunks.K, I1);
    if (NW <= 0)
      return;
    if (NW < chunks.C) {
      const int k = chunks.K > MAX_CHUNKS ? (I1 * 50 - 50) / chunks.K + 1 : I1;
      const auto i = static_cast<std::size_t>(k);
      const int words = (NW + chunks.NSPI - 1) / chunks.NSPI * chunks.NSPI;
      while (chunks.remaining[i] < words) { // the rest of the old chunk goes unclaimed
        new_chunk(k);
        if ((IERR = allocation_status(IDGR, IFILE, NW)) != 0)
          return;
      }
      IP = chunks.next[i];
      chunks.next[i] += words;
      chunks.remaining[i] -= words;
      return;
    }
  }
  if (NW <= 0)
    return;
  int f = IFILE;
  const int ip = vks::IAMS03(f, NW);
  if ((IERR = allocation_status(IDGR, IFILE, NW)) != 0)
    return;
  IP = ip;
}

namespace {

// The bytes of the smallest unformatted record: a name of 8 characters and four reals.
constexpr long long UNFORMATTED_RECORD_BYTES = 24;

// The records a sequential file on UNIT can hold: the lines of a formatted file, the size of an
// unformatted one over its smallest record; 0 when the file cannot be found.
long long sequential_records(int UNIT, bool FORMATTED)
{
  platform::InquireResult r;
  if (platform::inquire_unit(UNIT, r) != 0 || r.name.empty())
    return 0;
  // Only a regular file has a size to go by (a device or a pipe may never end).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(r.name, ec))
    return 0;
  const auto bytes = static_cast<long long>(std::filesystem::file_size(r.name, ec));
  if (ec)
    return 0;
  if (!FORMATTED)
    return bytes / UNFORMATTED_RECORD_BYTES;
  std::ifstream in(r.name, std::ios::binary);
  long long lines = 0;
  std::array<char, 65536> buf{};
  for (long long left = bytes; in && left > 0;) {
    in.read(buf.data(), static_cast<std::streamsize>(std::min<long long>(left, buf.size())));
    const auto got = in.gcount();
    lines += std::count(buf.begin(), buf.begin() + got, '\n');
    left -= got;
  }
  return lines + 1;
}

} // namespace

std::string input_file_name()
{
  if (RFTAB.input < 1)
    return "";
  const ResultsFile& f = RFTAB.in();
  if (platform::text_eq(f.kind.view(), "HELVIK"))
    return "MD-file " + std::to_string(f.unit);
  platform::InquireResult r;
  if (platform::inquire_unit(f.unit, r) != 0)
    return "";
  return r.name;
}

long long table_slot_bound()
{
  long long records = 0;
  if (RFTAB.input > 0) {
    ResultsFile& f = RFTAB.in();
    if (platform::text_eq(f.kind.view(), "HELVIK")) {
      if (shell::SAFE.IERR() >= 0) {
        const int eod = vks::IFNW03(f.unit, 1);
        if (shell::SAFE.IERR() < 0)
          shell::SAFE.IERR() = 0;
        else
          records = std::max(eod, 0) / 2; // a record takes its length word and one more
      }
    } else {
      if (f.records < 0)
        f.records = sequential_records(f.unit, platform::text_eq(f.kind.view(), "FORMATTED"));
      records = f.records;
    }
  }
  return std::max(MIN_TABLE_SLOTS, SLOTS_PER_RECORD * records);
}

bool table_within_bound(std::string_view ROUTINE,
                        std::string_view IDGR,
                        long long SLOTS,
                        std::span<const int> IREF)
{
  if (SLOTS <= table_slot_bound())
    return true;
  if (RFTAB.store_refusals_named && platform::text_eq(ROUTINE, "PRES73"))
    return false; // a record's key: the caller names the record and its key
  platform::write(
    listing(), "(' *** ERROR ',A,', ERROR FLAG=',I6)", ROUTINE, -rdb::REFERENCE_TOO_LARGE);
  platform::write(listing(),
                  "('     Maximum reference value exceeded. IDGR: ',A8,' IREF:',3I12)",
                  name8(IDGR),
                  IREF.first(std::min<std::size_t>(IREF.size(), 3)));
  platform::write(listing(), "('     File: ',A)", input_file_name());
  return false;
}

namespace {

//! Slots moved per transfer between tables and scratch areas.
constexpr int PIECE = 300;

constexpr std::string_view PTAB_FLAG_FMT = "(' *** ERROR PTAB73, ERROR FLAG=',I6)";
constexpr std::string_view PTAB_RANGES_FMT =
  "('     Maximum reference value exceeded. IDGR: ',A8,' NTAB:',I8,' ITAB:',A)";

// The geometry of a table: base, ranges and highest values entered, from a header's words.
struct Geometry {
  int IATAB = 0, B = 0, F = 0, H = 0;
  int M1 = 0, M2 = 1, M3 = 1;
  int N1 = 0, N2 = 0, N3 = 0;
};
Geometry geometry(const std::array<int, HEADER_WORDS + 1>& W, int NREF)
{
  Geometry g;
  g.IATAB = W[1];
  g.B = W[2];
  g.F = W[6];
  g.H = W[10];
  g.M1 = W[4];
  g.N1 = W[3];
  if (NREF >= 2) {
    g.M2 = W[15];
    g.N2 = W[13];
  }
  if (NREF >= 3) {
    g.M3 = W[16];
    g.N3 = W[14];
  }
  return g;
}

std::array<int, HEADER_WORDS + 1> header_words(int IND)
{
  std::array<int, HEADER_WORDS + 1> w{};
  for (int k = 1; k <= HEADER_WORDS; ++k)
    w[static_cast<std::size_t>(k)] = PTHEAD.hw(IND, k);
  return w;
}

void restore_header(int IND, const std::array<int, HEADER_WORDS + 1>& W)
{
  for (int k = 1; k <= HEADER_WORDS; ++k)
    PTHEAD.hw(IND, k) = W[static_cast<std::size_t>(k)];
}

// Moves N slots from position FROM of the old table to position TO of the new, in pieces.
bool copy_slots(const Geometry& OLD, int FROM, const Geometry& NEW, int TO, int N)
{
  std::array<int, PIECE> buf{};
  for (int done = 0; done < N;) {
    const int n = std::min(PIECE, N - done);
    const auto piece = std::span<int>(buf).first(static_cast<std::size_t>(n));
    if (OLD.IATAB > 0) {
      int ip = FROM + done;
      vks::NCDR01(OLD.IATAB, ip, n, piece);
      if (shell::SAFE.IERR() < 0)
        return false;
    } else if (!read_int(OLD.F, FROM + done, piece)) {
      return false;
    }
    if (NEW.IATAB > 0) {
      int ip = TO + done;
      vks::NCDW01(NEW.IATAB, ip, n, piece);
      if (shell::SAFE.IERR() < 0)
        return false;
    } else if (!write_int(NEW.F, TO + done, piece)) {
      return false;
    }
    done += n;
  }
  return true;
}

// The status of a failed file-system call in PTAB73: -319 and -219 give -7319 (SAFE's flag
// reset), anything else OTHER; with their lines.
int ptab_failure(int OTHER, std::string_view TEXT, int IND)
{
  const int flag = shell::SAFE.IERR();
  if (flag == -319 || flag == -219) {
    platform::write(listing(), PTAB_FLAG_FMT, -rdb::WRITING_NOT_ALLOWED);
    platform::write(listing(), "('     Writing is not allowed on this file.')");
    shell::SAFE.IERR() = 0;
    return -rdb::WRITING_NOT_ALLOWED;
  }
  if (OTHER == -rdb::TABLE_ALLOCATION_ERROR) {
    platform::write(
      listing(), "(' *** ERROR PTAB73, FLAG=',I6,' VKS ERROR FLAG=',I6)", OTHER, flag);
    platform::write(listing(),
                    "('     Error in allocation of pointer table.',4I8)",
                    IND,
                    PTHEAD.IATAB(IND),
                    PTHEAD.IPTAB(IND),
                    PTHEAD.NWTAB(IND));
  } else {
    platform::write(listing(), PTAB_FLAG_FMT, OTHER);
    platform::write(listing(), "(A)", TEXT);
  }
  return OTHER;
}

// PTAB73 on a sequential output: the declaration record of the table.
void declare(std::string_view IDGR, std::span<const int, 3> IREF, int ICODE, int& IERR)
{
  ResultsFile& out = RFTAB.out();
  const bool formatted = platform::text_eq(out.kind.view(), "FORMATTED");
  const int P = std::max(ICODE / 100, 1);
  const int NREF = ICODE % 10;
  if (formatted && P == 1 && datatype_code(IDGR) >= 0 && !platform::trim(IDGR).empty())
    return;
  std::array<float, 8> R{};
  int n = 4;
  if (NREF < 0) {
    R[0] = static_cast<float>(-1 - NREF);
    R[1] = static_cast<float>(IREF[0]);
  } else {
    n = P == 2 ? std::max(NREF + 3, 4) : std::max(NREF + 2, 4);
    R[0] = static_cast<float>(-n);
    R[1] = static_cast<float>(P == 2 ? ICODE : ICODE % 100);
    R[2] = static_cast<float>(IREF[0]);
    for (int k = 2; k <= NREF; ++k)
      R[static_cast<std::size_t>(k + 1)] =
        static_cast<float>(IREF[static_cast<std::size_t>(k - 1)]);
    if (P == 2)
      R[static_cast<std::size_t>(NREF + 2)] = 24.16f;
  }
  const platform::FixedText<8> name(IDGR);
  int ios = 0;
  const auto head = std::span<const float>(R).first(4);
  const auto rest = std::span<const float>(R).subspan(4, static_cast<std::size_t>(n - 4));
  if (formatted) {
    ios = platform::write(out.unit, "(A8,1P,4E16.8)", name, head);
    if (ios == 0 && n > 4)
      ios = platform::write(out.unit, "(8X,1P,4E16.8)", rest);
  } else {
    const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                             platform::as_bytes_of(head)};
    ios = platform::write_unformatted(out.unit, rec);
    if (ios == 0 && n > 4) {
      const std::array<platform::Bytes, 1> more{platform::as_bytes_of(rest)};
      ios = platform::write_unformatted(out.unit, more);
    }
  }
  if (ios == 0 && P == 2) {
    const platform::FixedText<8> f24("FORMAT24");
    if (out.width < 17) {
      if (formatted) {
        ios = platform::write(out.unit, "(A8,4(8X,F8.2))", f24, 2.0f, 24.16f);
      } else {
        const std::array<float, 4> v{2.0f, 24.16f, 0.0f, 0.0f};
        const std::array<platform::Bytes, 2> rec{platform::Bytes{f24.data(), 8},
                                                 platform::as_bytes_of(std::span<const float>(v))};
        ios = platform::write_unformatted(out.unit, rec);
      }
    } else if (out.width == 24) {
      if (formatted)
        ios = platform::write(out.unit, "(A8,2(8X,F8.2),16X,2(8X,F8.2))", f24, 2.0f, 24.16f);
      else
        out.pending[0] = {2.0f, 24.16f, 0.0f, 0.0f};
    }
    out.width = 24;
  }
  if (ios != 0) { // a declaration that did not reach the file is a lost table
    IERR = formatted ? -rdb::FORMATTED_WRITE_ERROR : -rdb::UNFORMATTED_WRITE_ERROR;
    platform::write(listing(),
                    formatted ? "('     Error writing to formatted results file.')"
                              : "('     Error writing to unformatted results file.')");
    platform::write(listing(), "(I6)", ios);
    error_return("PTAB73", IERR);
    return;
  }
  if (print_level() >= 2)
    platform::write(listing(),
                    "('     Pointer table information stored. IDGR: ',A8,4I8)",
                    name8(IDGR),
                    ICODE,
                    IREF);
}

// A scratch CD-array for a temporary table of IDGR: reserved in the toolkit's table, or freed
// by completing another temporary table first. 0 when none can be had.
int scratch_array(std::string_view IDGR)
{
  platform::FixedText<50> purpose("POINTER TABLE");
  purpose.sub(15, 22) = IDGR;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int num = 0;
    int status = 0;
    interface::toolkit::QEFUAL("PTAB73", purpose.view(), num, status);
    if (status == 0)
      return num;
    int found = 0;
    platform::FixedText<50> other("POINTER TABLE");
    interface::toolkit::QEFUFN("PTAB73", other, found, status);
    if (status != 0)
      return 0;
    int ierr = 0;
    PTCL73(other.view().substr(14, 8), ierr);
    if (ierr < 0)
      return 0;
  }
  return 0;
}

// One PTAB73 on a database: the group and the ranges asked for, the caller's status, the output
// unit, the group's header index, reference count, type and precision P, and whether it had a
// table (old: its header words then).
struct TableRequest {
  std::string_view IDGR;
  std::span<const int, 3> IREF;
  int ICODE = 0;
  int& IERR;
  int out = 0;
  int ind = 0;
  int nref = 0;
  int type = 0;
  int P = 1;
  bool had = false;
  std::array<int, HEADER_WORDS + 1> old{};
};

//! -7312 with PTAB73's lines. Returns false.
bool create_failure(TableRequest& R)
{
  R.IERR = -rdb::TABLE_CREATE_FAILED;
  platform::write(
    listing(),
    "(' *** ERROR PTAB73, FLAG=',I6,' Failure to create pointer table. IDGR: ',A8,4I8)",
    R.IERR,
    name8(R.IDGR),
    R.ICODE,
    R.IREF);
  error_return("PTAB73", R.IERR);
  return false;
}

//! A group without a table: its reference count and type from ICODE when the group type is
//! unknown, and a new active entry for it (-7334 when all are taken).
bool new_table_entry(TableRequest& R, int STATUS)
{
  if (STATUS == rdb::UNKNOWN_GROUP_TYPE) {
    R.nref = R.ICODE % 10;
    R.type = R.ICODE % 100 / 10;
  } else if (STATUS != rdb::NO_POINTER_TABLE) {
    return create_failure(R);
  }
  R.P = std::max(R.ICODE / 100, 1);
  if (R.nref < 0 || R.nref > 3)
    return create_failure(R);
  if (PTHEAD.NACT >= PTHEAD_ENTRIES) {
    R.IERR = -rdb::TOO_MANY_TABLE_HEADERS;
    platform::write(
      listing(), "(' *** ERROR PTAB73, ERROR FLAG=',I6,' NGROUP:',I4)", R.IERR, PTHEAD.NACT);
    platform::write(listing(), "('     Too many pointer tables. IDGR: ',A8)", name8(R.IDGR));
    return false;
  }
  const int entry = PTHEAD.NACT + 1;
  PTHEAD.clear(entry);
  PTHEAD.name[static_cast<std::size_t>(entry)] = R.IDGR;
  PTHEAD.NACT = entry;
  R.ind = PTHEAD_Block::index(entry);
  if (print_level() >= 3) {
    platform::write(listing(),
                    "('     Pointer table to be created. IDGR: ',A8,' IND:',I8)",
                    name8(R.IDGR),
                    R.ind);
    platform::write(listing(),
                    "('     NTAB:',I8,' NREF:',I8,' IREC:',I8,' ITAB:',3I8)",
                    R.ICODE,
                    R.nref,
                    R.type,
                    R.IREF);
  }
  return true;
}

//! A group with a table (completed first when temporary, IERR 7310): nothing more when the
//! ranges asked for are its own, or smaller (7333); else its header words kept to go on.
bool existing_table(TableRequest& R)
{
  const std::span<const int, 3> IREF = R.IREF;
  R.P = R.type == 4 ? 1 : std::max(PTHEAD.NRTAB(R.ind) / 100, 1);
  if (R.nref < 0 || R.nref > 3)
    return create_failure(R);
  if (PTHEAD.NWALL(R.ind) < 0) {
    PTCL73(R.IDGR, R.IERR);
    if (R.IERR < 0)
      return false;
  }
  R.old = header_words(R.ind);
  R.had = true;
  R.IERR = rdb::TABLE_EXISTS;
  if (print_level() >= 1)
    platform::write(listing(), "(' Pointer table already exists. IDGR: ',A8)", name8(R.IDGR));
  const auto& old = R.old;
  const int nref = R.nref;
  const bool shrink = (IREF[0] > 0 && IREF[0] < old[3]) ||
                      (nref >= 2 && IREF[1] > 0 && IREF[1] < old[13]) ||
                      (nref == 3 && IREF[2] > 0 && IREF[2] < old[14]);
  if (shrink) {
    R.IERR = rdb::TABLE_REDUCTION_IGNORED;
    if (print_level() >= 0) {
      platform::write(listing(), "('     WARNING PTAB73, IDGR: ',A8)", name8(R.IDGR));
      platform::write(listing(), "('     Attempt to reduce pointer table size is ignored.')");
    }
    return false;
  }
  const bool same =
    IREF[0] == old[4] && (nref < 2 || IREF[1] == old[15]) && (nref < 3 || IREF[2] == old[16]);
  if (same) {
    if (print_level() >= 1)
      platform::write(
        listing(), "('     Pointer table already has requested size. IDGR: ',A8)", name8(R.IDGR));
    return false;
  }
  return true;
}

//! A temporary table (a range not given) of group code CODE: records are collected in a
//! scratch CD-array until the ranges are known. (A type-1 group is collected the same way: its
//! in-memory form without ranges has no settled growth.)
bool temporary_table(TableRequest& R, int CODE)
{
  const int ind = R.ind;
  const int num = scratch_array(R.IDGR);
  if (num == 0) {
    R.IERR = -rdb::SCRATCH_NOT_LOCATED;
    platform::write(
      listing(), "(' *** ERROR PTAB73, FLAG=',I6,' Scratch array not available.')", R.IERR);
    return false;
  }
  PTHEAD.IATAB(ind) = num;
  PTHEAD.IPTAB(ind) = vks::IACD03(num, 0);
  if (shell::SAFE.IERR() < 0) {
    R.IERR = ptab_failure(-rdb::TABLE_ALLOCATION_ERROR, "", ind);
    return false;
  }
  if (R.nref <= 1) {
    int ip = PTHEAD.IPTAB(ind);
    vks::SCDW00(num, ip, 0);
  }
  PTHEAD.NWTAB(ind) = PTHEAD.IDSEQ(ind) = PTHEAD.IPSEQ(ind) = 0;
  for (int k = 13; k <= 18; ++k)
    PTHEAD.hw(ind, k) = 0;
  PTHEAD.traversal(ind) = PTHEAD.order;
  PTHEAD.NWALL(ind) = -1;
  PTHEAD.IFTAB(ind) = R.out;
  PTHEAD.NRTAB(ind) = CODE;
  PTHEAD.header_position(ind) = 0;
  return true;
}

//! A complete table of M1 x M2 x M3 slots and group code CODE: its header record written
//! (PHED73), its cleared slots on the output file (two references in single precision: the
//! first chunk of CHNK73 too). The old header stays on a failure before the slots are there.
bool complete_table(TableRequest& R, int CODE, int M1, int M2, int M3)
{
  const int ind = R.ind;
  const int nref = R.nref;
  PTHEAD.IFTAB(ind) = R.out;
  PTHEAD.NWALL(ind) = M1;
  PTHEAD.range2(ind) = nref >= 2 ? M2 : 0;
  PTHEAD.range3(ind) = nref >= 3 ? M3 : 0;
  PTHEAD.NRTAB(ind) = CODE;
  PTHEAD.IATAB(ind) = PTHEAD.NWTAB(ind) = PTHEAD.IPSEQ(ind) = PTHEAD.header_position(ind) = 0;
  PTHEAD.IPTAB(ind) = 0; // a new place, never the old base: the old table's neighbours stay
  PTHEAD.highest2(ind) = PTHEAD.highest3(ind) = PTHEAD.cursor2(ind) = PTHEAD.cursor3(ind) = 0;
  PTHEAD.IDSEQ(ind) = nref == 2 ? 1 : 0;
  PTHEAD.traversal(ind) = PTHEAD.order;
  int st = 0;
  PHED73(R.IDGR, ind, nref, st);
  if (st != 0) {
    R.IERR = st;
    if (R.had)
      restore_header(ind, R.old);
    return false;
  }
  int ip = PTHEAD.IPTAB(ind);
  vks::MDCI02(R.out, ip, static_cast<int>(static_cast<long long>(M1) * M2 * M3) + 1, 0);
  if (shell::SAFE.IERR() < 0) {
    R.IERR = ptab_failure(-rdb::TABLE_ALLOCATION_ERROR, "", ind);
    if (R.had)
      restore_header(ind, R.old);
    return false;
  }
  if (nref == 2 && R.type == 0 && R.P == 1) {
    const std::array<int, 1> first{std::min(M1, MAX_CHUNKS)};
    CHNK73(R.IDGR, first, 2, R.out, ip, 0, st);
    if (st < 0) {
      R.IERR = st;
      return false;
    }
  }
  return true;
}

//! The old table's slots copied into the new one, the header switched to it (its highest
//! references, cursors and order kept), then the old place given back.
bool move_old_slots(TableRequest& R)
{
  const int ind = R.ind;
  const int nref = R.nref;
  const auto& old = R.old;
  const Geometry g0 = geometry(old, nref);
  const Geometry g1 = geometry(header_words(ind), nref);
  bool ok = true;
  if (nref <= 1) {
    ok = copy_slots(g0, g0.B, g1, g1.B, (old[4] < 0 ? old[5] : g0.N1) + 1);
  } else if (nref == 2) {
    for (int i1 = 1; ok && i1 <= g0.N1; ++i1)
      ok = copy_slots(g0, g0.B + g0.M2 * (i1 - 1) + 1, g1, g1.B + g1.M2 * (i1 - 1) + 1, g0.N2);
  } else {
    for (int i1 = 1; ok && i1 <= g0.N1; ++i1)
      for (int i2 = 1; ok && i2 <= g0.N2; ++i2)
        ok = copy_slots(g0,
                        g0.B + ((i1 - 1) * g0.M2 + i2 - 1) * g0.M3 + 1,
                        g1,
                        g1.B + ((i1 - 1) * g1.M2 + i2 - 1) * g1.M3 + 1,
                        g0.N3);
  }
  if (!ok) {
    R.IERR = ptab_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.", ind);
    restore_header(ind, old); // the old table is whole: it stays the data group's table
    return false;
  }
  for (const int k : {3, 13, 14, 5, 17, 18, 9})
    PTHEAD.hw(ind, k) = old[static_cast<std::size_t>(k)];
  if (old[4] < 0) {
    int st = 0;
    interface::toolkit::QEFUFR(old[1], st);
  } else if (g0.IATAB > 0) {
    vks::RECD03(g0.IATAB, g0.B, g0.M1 * g0.M2 * g0.M3 + 1);
  } else {
    const int first = g0.H > 0 ? g0.H : g0.B;
    vks::REMI03(g0.F, first, g0.B + g0.M1 * g0.M2 * g0.M3 - first + 1);
  }
  if (shell::SAFE.IERR() < 0) {
    R.IERR = ptab_failure(-rdb::TABLE_RELEASE_FAILED, "     Error releasing pointer table.", ind);
    return false;
  }
  if (shell::SAFE.IERR() > 0)
    shell::SAFE.IERR() = 0;
  return true;
}

//! -7335 for ranges beyond the table's bound; the entry made for the group goes again.
void ranges_too_large(TableRequest& R)
{
  R.IERR = -rdb::REFERENCE_TOO_LARGE;
  if (!R.had) {
    PTHEAD.clear(PTHEAD.NACT);
    --PTHEAD.NACT;
  }
}

} // namespace

void PTAB73(std::string_view IDGR, std::span<const int, 3> IREF, int ICODE, int& IERR)
{
  IERR = 0;
  if (RFTAB.output_is("FORMATTED") || RFTAB.output_is("UNFORMATTED"))
    return declare(IDGR, IREF, ICODE, IERR);
  if (!RFTAB.output_is("HELVIK"))
    return;
  TableRequest R{.IDGR = IDGR, .IREF = IREF, .ICODE = ICODE, .IERR = IERR};
  R.out = RFTAB.out().unit;
  int status = 0;
  LOCO73(IDGR, R.ind, R.nref, R.type, status);
  if (!(R.ind == 0 ? new_table_entry(R, status) : existing_table(R)))
    return;
  const int nref = R.nref;
  const int code = 100 * R.P + 10 * R.type + nref;
  const int M1 = IREF[0];
  const int M2 = nref >= 2 ? IREF[1] : 1;
  const int M3 = nref >= 3 ? IREF[2] : 1;
  if (nref >= 2 && static_cast<long long>(M1) * M2 * M3 > 2147300000LL) {
    platform::write(listing(), PTAB_FLAG_FMT, -rdb::REFERENCE_TOO_LARGE);
    platform::write(listing(), PTAB_RANGES_FMT, name8(IDGR), ICODE, listed_whole(IREF).trimmed());
    return ranges_too_large(R);
  }
  const bool temporary = M1 <= 0 || (nref >= 2 && M2 <= 0) || (nref == 3 && M3 <= 0);
  if (!temporary &&
      !table_within_bound("PTAB73", IDGR, static_cast<long long>(M1) * M2 * M3 + 1, IREF))
    return ranges_too_large(R);
  if (!(temporary ? temporary_table(R, code) : complete_table(R, code, M1, M2, M3)))
    return;
  const auto& old = R.old;
  if (R.had && old[4] != 0 && (old[2] != 0 || old[1] > 0) && !move_old_slots(R))
    return;
  const int ind = R.ind;
  if (print_level() >= 2) {
    platform::write(
      listing(), "('     Pointer table created. IDGR: ',A8,' IND:',I8)", name8(IDGR), ind);
    platform::write(listing(), "('     NREF:',I8,'ITAB:',3I8)", nref, IREF);
  }
  if (!(platform::text_eq(IDGR, "PTAB")) && PTHEAD.header_slot(ind) > 0) {
    if (!put_int(
          R.out, PTHEAD.header_slot(ind), PTHEAD.IATAB(ind) == 0 ? PTHEAD.header_position(ind) : 0))
      IERR = ptab_failure(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.", ind);
  }
}

void PTCL73(std::string_view IDGR, int& IERR)
{
  IERR = 0;
  if (!RFTAB.output_is("HELVIK"))
    return;
  int ind = 0, nref = 0, type = 0, status = 0;
  LOCO73(IDGR, ind, nref, type, status);
  if (ind == 0 || PTHEAD.NWALL(ind) >= 0)
    return;
  const int out = RFTAB.out().unit;
  const std::array<int, HEADER_WORDS + 1> old = header_words(ind);
  const int scratch = PTHEAD.IATAB(ind);
  const int start = PTHEAD.IPTAB(ind);
  const auto fail = [&](int STATUS, std::string_view TEXT) {
    IERR = STATUS;
    platform::write(listing(), "(' *** ERROR FROM PTCL73, ERROR FLAG=',I6)", IERR);
    platform::write(listing(), "(A)", TEXT);
    restore_header(ind, old); // still a temporary table: nothing collected is lost
  };
  PTHEAD.NWALL(ind) = PTHEAD.NWTAB(ind);
  if (nref >= 2)
    PTHEAD.range2(ind) = PTHEAD.highest2(ind);
  if (nref == 3)
    PTHEAD.range3(ind) = PTHEAD.highest3(ind);
  PTHEAD.IFTAB(ind) = out;
  PTHEAD.header_position(ind) = 0;
  PTHEAD.IPTAB(ind) = 0;
  int st = 0;
  PHED73(IDGR, ind, nref, st);
  if (st != 0) {
    IERR = st;
    restore_header(ind, old);
    return;
  }
  Geometry from;
  from.IATAB = scratch;
  Geometry to;
  to.F = out;
  if (nref <= 1) {
    if (!copy_slots(from, start, to, PTHEAD.IPTAB(ind), PTHEAD.NWTAB(ind) + 1))
      return fail(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.");
  } else {
    const long long slots = static_cast<long long>(PTHEAD.NWALL(ind)) * PTHEAD.range2(ind) *
                            (nref == 3 ? PTHEAD.range3(ind) : 1);
    int ip = PTHEAD.IPTAB(ind);
    vks::MDCI02(out, ip, static_cast<int>(slots) + 1, 0);
    if (shell::SAFE.IERR() < 0)
      return fail(-rdb::TABLE_ALLOCATION_ERROR, "     Error in allocation of pointer table.");
    const int count = old[5];
    const int nspi = std::max(vks::MDIP02(out), 1);
    std::array<int, PIECE> pos{};
    for (int done = 0; done < count;) {
      const int n = std::min(PIECE, count - done);
      int cp = start + 1 + done;
      vks::NCDR01(scratch, cp, n, std::span<int>(pos).first(static_cast<std::size_t>(n)));
      if (shell::SAFE.IERR() < 0)
        return fail(-rdb::TABLE_READ_ERROR, "     Error reading from pointer table.");
      for (int k = 0; k < n; ++k) {
        const int R = pos[static_cast<std::size_t>(k)];
        std::array<int, 6> head{};
        const int words = std::max(nref, type) + 1;
        if (R < 1 ||
            !read_single(
              out, R, std::span<int>(head).first(static_cast<std::size_t>(std::min(words, 6)))))
          return fail(-rdb::TABLE_READ_ERROR, "     Error reading from pointer table.");
        const int i1 = rounded(to_real(head[1]));
        const int i2 = rounded(to_real(head[type == 5 ? 5 : 2]));
        const int i3 = nref == 3 ? rounded(to_real(head[3])) : 1;
        if (i1 < 1 || i1 > PTHEAD.NWALL(ind) || i2 < 1 || i2 > PTHEAD.range2(ind) || i3 < 1 ||
            (nref == 3 && i3 > PTHEAD.range3(ind)))
          continue; // a record whose references lie outside what was entered: damaged
        const int slot = nref == 2
                           ? PTHEAD.IPTAB(ind) + PTHEAD.range2(ind) * (i1 - 1) + i2
                           : PTHEAD.IPTAB(ind) +
                               ((i1 - 1) * PTHEAD.range2(ind) + i2 - 1) * PTHEAD.range3(ind) + i3;
        const int value = int_at(out, slot);
        if (shell::SAFE.IERR() < 0)
          return fail(-rdb::TABLE_READ_ERROR, "     Error reading from pointer table.");
        if (value <= 0) {
          if (!put_int(out, slot, R))
            return fail(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.");
          PTHEAD.IPSEQ(ind) = slot;
        } else if (type == 5 && nref == 2) {
          // To the end of the chain, then R behind it.
          int x = value;
          std::array<int, 1> link{};
          for (int steps = 0;; ++steps) {
            // x is a link word of the file, any int: the word before it is found in 64 bits,
            // and one before the lowest int is a read that fails.
            const long long before = static_cast<long long>(x) - nspi;
            if (steps > count || before < INT_MIN ||
                !read_single(out, static_cast<int>(before), link)) {
              IERR = -rdb::GENERAL_FAILURE;
              platform::write(listing(), "(' *** ERROR FROM PTCL73, ERROR FLAG=',I6)", IERR);
              platform::write(
                listing(), "('     Error in chaining of records. IDGR:',A8)", name8(IDGR));
              platform::write(listing(),
                              "(8I10)",
                              ind,
                              PTHEAD.IATAB(ind),
                              PTHEAD.IPTAB(ind),
                              PTHEAD.NWTAB(ind),
                              PTHEAD.IFTAB(ind),
                              slot,
                              value,
                              R);
              restore_header(ind, old);
              return;
            }
            if (link[0] == 0)
              break;
            x = link[0];
          }
          std::array<int, 1> r{R};
          std::array<int, 1> zero{0};
          if (!write_single(out, x - nspi, r) || !write_single(out, R - nspi, zero))
            return fail(-rdb::TABLE_WRITE_ERROR, "     Error writing to pointer table.");
          PTHEAD.IPSEQ(ind) = x - nspi;
        } else {
          IERR = rdb::RECORD_ALREADY_ESTABLISHED;
          if (print_level() >= 1)
            platform::write(listing(),
                            "('     Record is already established. IDGR:',A8,4I8,/,5X,5I10)",
                            name8(IDGR),
                            nref,
                            i1,
                            i2,
                            i3,
                            ind,
                            PTHEAD.IATAB(ind),
                            PTHEAD.IFTAB(ind),
                            slot,
                            value);
        }
      }
      done += n;
    }
  }
  PTHEAD.IDSEQ(ind) = 0;
  int fr = 0;
  interface::toolkit::QEFUFR(scratch, fr);
  if (fr < 0) {
    IERR = -rdb::SCRATCH_NOT_LOCATED;
    platform::write(
      listing(), "(' *** ERROR PTCL73, FLAG=',I6,' Scratch array not available.')", IERR);
    return;
  }
  PTHEAD.IATAB(ind) = 0;
  if (!platform::text_eq(IDGR, "PTAB") && PTHEAD.header_slot(ind) > 0 &&
      !put_int(out, PTHEAD.header_slot(ind), PTHEAD.header_position(ind))) {
    IERR = -rdb::TABLE_WRITE_ERROR;
    platform::write(listing(), "('     Error writing to pointer table.')");
    return;
  }
  if (print_level() >= 2)
    platform::write(
      listing(), "('     Pointer table completed. IDGR: ',A8,I8)", name8(IDGR), PTHEAD.NWTAB(ind));
}

platform::FixedText<36> listed_whole(std::span<const int, 3> V)
{
  platform::FixedText<36> text;
  int col = 0;
  for (const int M : V) {
    const bool narrow = M >= -999999 && M <= 9999999;
    const int width = narrow ? 8 : 12;
    platform::write_internal(text.sub(col + 1, col + width), narrow ? "(I8)" : "(I12)", M);
    col += width;
  }
  return text;
}

} // namespace helvik
