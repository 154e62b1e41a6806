// mdfile.cpp: MAOP02 (opening under a status keyword, the key-block chain written or read) and
// MACL02 (closing one MD-file or all of them, the chain brought up to date first).
//
// Reading a chain from a file trusts nothing in it: every length is checked before words are
// read into the header buffer, pointers are formed in 64 bits, and the walk ends after a bounded
// number of blocks (an "IEXT" block may point back into the chain).
#include "vks/mdfile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "shell/walkback.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/listing_lines.h"
#include "vks/mdword.h"
#include "vks/msglog.h"
#include "vks/packtext.h"
#include "vks/pool.h"
#include "vks/poolctl.h"
#include "vks/status.h"
#include "vks/transfer.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view FILE_NUMBER_FMT = "(/' *** FILE NUMBER IS WRONG',I8,' MAXIMUM',I8)";
constexpr std::string_view FILE_OPEN_FMT = "(/' *** File is open, IFILE:',I8)";
constexpr std::string_view NWS_ZERO_FMT = "(5X,'*** NWS=0 I=',I8,' ILLEGAL FOR STANDARD VERSION ***')";
constexpr std::string_view RENAME_FMT = "('     RENAME failed, IER = ',I10)";
constexpr std::string_view OPENED_FMT = "(5X,'MD-FILE',I5,' OPENED ON UNIT',I4,' WITH INDEX',I4,' MAX LENGTH=',I15,' WORDS',' AND BLOCKSIZE=',I6/17X,' NAME   ',A/17X,' STATUS ',A)";
constexpr std::string_view TAPE_FMT = "(/' *** ADDRESSABLE FILE ON MAGNETIC TAPE',' ILLEGAL FOR STANDARD VERSION ***')";
constexpr std::string_view RESULTS_FMT = "(5X,'MD-FILE',I5,' Is Helvik direct access Results file.')";
constexpr std::string_view NO_EXTENSION_FMT = "(/5X,'Extension file control packet not defined.'/5X,'Unable to open Extension file:',A)";
constexpr std::string_view INTEGER_TYPE_FMT = "(' *** Integer data type in file:',I8,' cannot be processed by this library version.')";
constexpr std::string_view MAOP02_ERROR_FMT = "(///' *** ERROR RETURN FROM MAOP02 ***'/5X,'ERROR FLAG =',I8)";
constexpr std::string_view NOT_OPENED_FMT = "(' *** MD-FILE',I5,' NOT OPENED. UNIT',I4,' INDEX',I4,' STATUS:',I8/17X,' NAME   ',A/17X,' STATUS ',A)";
constexpr std::string_view FOLDER_FMT = "(5X,'The folder of the file could not be synced. Errno:',I6)";
constexpr std::string_view MACL02_ENTER_FMT = "(/5X,'ENTERING MACL02 : IFIL=',I5)";
constexpr std::string_view MACL02_LEAVE_FMT = "(/5X,'LEAVING MACL02 : NW=',I8)";
constexpr std::string_view MACL02_ERROR_FMT = "(///' *** ERROR RETURN FROM MACL02 ***'//5X,'ERROR FLAG =',I5)";
constexpr std::string_view NOT_OPEN_FMT = "(' *** MD-FILE',I5,' IS NOT OPEN.',5X,'NIPREA',I4,' MRC',I12,' KMAX',I12)";
constexpr std::string_view WRITE_BUFFER_FMT = "(' *** Error writing buffer to disk. IST:',I6)";
constexpr std::string_view SYNC_FMT = "(' *** Error syncing file to disk. IST:',I6)";
constexpr std::string_view CLOSE_FMT = "(' *** Error closing file. IST:',I6)";
constexpr std::string_view MACL02_HASH_FMT = "(' MACL02 Undetected error in hashing table.'/8X,'Hash value        ',I8/8X,'Hash table index  ',I8/8X,'Hash table entry L',I8/8X,'Buffer index   LAD',I8/8X,'NRBUF=',I8/8X,'Record address',I12)";
constexpr std::string_view LOOP_FMT = "(5X,'CHAIN OF BUFFERS IS LINKED IN LOOP. N:',I8)";
// clang-format on

constexpr int FILE_NUMBER_MODULUS = 1 << 30;
// The most key blocks a walk of a chain visits.
constexpr int MAX_KEY_BLOCKS = 10000;
// The header buffer's words.
constexpr int HEADER_WORDS = 1024;

using Key = platform::FixedText<8>;

// Status texts of a failed opening, by status -7 .. -18.
constexpr std::string_view OPEN_STATUS_TEXTS[] = {
  "     File space not available.",       // -7
  "",                                     // -8
  "",                                     // -9
  "     File locked by another user.",    // -10
  "     File not found.",                 // -11
  "     File already exist.",             // -12
  "     File could not be created.",      // -13
  "     File name or path in error.",     // -14
  "     File protection violation.",      // -15
  "     File rename failed.",             // -16
  "     File name too long.",             // -17
  "     File is protected or read only.", // -18
};

struct MDFileState {
  int code = 0;                           // the status code of the last MAOP02
  Key results;                            // "RESULTS" when a "RESULTS" block was read
  std::array<int, HEADER_WORDS> header{}; // words of the block being read
};
MDFileState mdstate;

int print_unit()
{
  return shell::SAFE.IW();
}

int& packet(int INDX, int OFFSET)
{
  return area(INDX + OFFSET);
}

// The status code of a keyword; KEPT for "EMPTY" and other texts.
int status_code(const Key& K, int KEPT)
{
  if (K == "NEW")
    return ST_NEW;
  if (K == "OLD" || K == "EXTEND" || K == "RESTART")
    return ST_OLD;
  if (K == "ANY" || K == "UNKNOWN" || K == "EMPTY")
    return ST_UNKNOWN; // "EMPTY" writes a header, so it must be opened for writing
  if (K == "SCRATCH")
    return ST_SCRATCH;
  if (K == "READ")
    return ST_READ;
  return KEPT;
}

void pack_key(std::string_view TEXT, std::span<int> WORDS)
{
  Key key(TEXT);
  int nchar = 0;
  int nwords = 0;
  TXPK73(key, nchar, WORDS, nwords, 1);
}

// Writes a key block at IPT (advanced): the key, then the length word and DATA.
void write_block(int F, int& IPT, std::string_view KEY, std::span<const int> DATA)
{
  std::array<int, 4 + 8> words{};
  pack_key(KEY, words);
  words[3] = static_cast<int>(DATA.size()) + 1;
  std::copy(DATA.begin(), DATA.end(), words.begin() + 4);
  MAWS02(F, IPT, 4 + static_cast<int>(DATA.size()), words);
}

// The error exit of MAOP02: SAFE's flag := CODE and its lines.
void open_failure(int CODE)
{
  shell::SAFE.IERR() = CODE;
  platform::write(print_unit(), MAOP02_ERROR_FMT, CODE);
}

// The file could not be opened.
void not_opened(int F,
                int INDX,
                int IUNIT,
                int STATUS,
                platform::Chars CNAME,
                platform::Chars CSTAT)
{
  shell::SAFE_Block& S = shell::SAFE;
  S.IERR() = STATUS;
  if (S.IPSWMD() != -1) {
    platform::write(print_unit(),
                    NOT_OPENED_FMT,
                    F,
                    std::abs(IUNIT),
                    INDX + PX_INDT,
                    STATUS,
                    CNAME.trimmed(),
                    CSTAT.trimmed());
    if (STATUS <= -7 && STATUS >= -18 &&
        !OPEN_STATUS_TEXTS[static_cast<std::size_t>(-7 - STATUS)].empty())
      platform::write(
        print_unit(), "(A)", OPEN_STATUS_TEXTS[static_cast<std::size_t>(-7 - STATUS)]);
  }
  CSTAT = "ERROR";
  for (int k = PX_MODE; k <= PX_MRC; ++k)
    packet(INDX, k) = 0;
}

// The header of a new or reused file.
void write_header(int F,
                  int INDX,
                  int IUNIT0,
                  int& LENGTH,
                  platform::Chars CNAME,
                  platform::Chars CSTAT)
{
  const int NSPI = parameters.NSPI;
  const int P = packet(INDX, PX_MODE) % 1000;
  packet(INDX, PX_MODE) = NSPI * 1000 + P;
  const int MRC = packet(INDX, PX_MRC);
  const Key status(CSTAT.view());
  int ipt = 1;
  if (NSPI <= 1 && status != "NEW") {
    const std::array<int, 2> data{MRC, P};
    write_block(F, ipt, status.view(), data);
  } else if (NSPI <= 1) {
    const std::array<int, 4> data{MRC, P, NSPI, 0};
    write_block(F, ipt, "HELVIK", data);
  } else {
    std::array<int, 8> data{}; // the form of a library of wider integers: NSPI + 4 data words
    data[1] = P;
    data[2] = NSPI;
    data[3] = MRC;
    const int n = std::min(NSPI + 4, static_cast<int>(data.size()));
    write_block(F,
                ipt,
                status == "NEW" ? std::string_view("HELVIK") : status.view(),
                std::span<const int>(data).first(static_cast<std::size_t>(n)));
  }
  if (status == "NEW") {
    std::array<int, 4 + PACKED_WORDS> words{};
    pack_key("FILENAME", words);
    int nchar = 0;
    int nwords = 0;
    TXPK73(CNAME, nchar, std::span<int>(words).subspan(4), nwords, 1);
    words[3] = nwords + 1;
    MAWS02(F, ipt, 4 + nwords, words);
  }
  if (IUNIT0 > 0)
    ALMD03(F, shell::SAFE.NWR(), IUNIT0, LENGTH, status.view(), ipt);
  const std::array<int, 4> end{};
  write_block(F, ipt, "IEND", end);
  if (shell::SAFE.IERR() >= 0)
    CSTAT = "EMPTY";
}

// Reads NW words at IPT of file F into the header buffer from word FIRST (0-based); false when
// they do not fit or the read failed.
bool read_words(int F, std::int64_t IPT, int NW, int FIRST = 0)
{
  if (NW < 0 || FIRST + NW > HEADER_WORDS || IPT < 1 || IPT > INT_MAX)
    return false;
  int ip = static_cast<int>(IPT);
  MARS02(F, ip, NW, std::span<int>(mdstate.header).subspan(static_cast<std::size_t>(FIRST)));
  return shell::SAFE.IERR() >= 0;
}

// One key block as a walk sees it: the key, its word count n and the length word L.
struct Block {
  Key key;
  int n = 0;
  int L = 0;
  bool ok = false;
};

Block read_key_block(int F, std::int64_t IPT)
{
  Block b;
  if (!read_words(F, IPT, 6))
    return b;
  std::span<int> head(mdstate.header.data(), 6);
  TXSW00(F, head);
  int nchar = 0;
  int nwords = 0;
  TXPK73(b.key, nchar, head, nwords, 2);
  b.n = nwords;
  if (nchar < 1 || nwords < 1 || nwords > 5)
    return b; // no key of 8 characters: the walk ends
  b.L = mdstate.header[static_cast<std::size_t>(nwords)];
  b.ok = true;
  return b;
}

// The "HELVIK" block's data words in the header buffer: MRC and the mode word; false for an
// integer width that this library cannot process.
bool take_helvik(int INDX, int L, int& FILE_NSPI)
{
  const int NSPI = parameters.NSPI;
  const auto d = [](int K) { return mdstate.header[static_cast<std::size_t>(K)]; };
  int& MRC = packet(INDX, PX_MRC);
  int& mode = packet(INDX, PX_MODE);
  if (L >= 2)
    MRC = d(1);
  if (L >= 3)
    mode = d(2);
  FILE_NSPI = L > 3 ? d(3) : 1;
  if (L < 3 || L > 10)
    return false;
  if (L == 3) {
    if (NSPI == 2) {
      MRC = static_cast<int>((static_cast<std::int64_t>(d(1)) + 1) / 2);
      mode = 1000 + d(2);
    }
    return true;
  }
  const int f = d(3);
  if (f != NSPI) {
    if (f != 1)
      return false;
    MRC = static_cast<int>((static_cast<std::int64_t>(d(1)) + 1) / std::max(1, NSPI));
    mode = 1000 + d(2);
  } else if (f == 2 && L > 4) {
    mode = 2000 + d(2);
    MRC = d(4);
  }
  return true;
}

// The integer-type failure.
void integer_type_failure(int F, int IFILE, platform::Chars CSTAT)
{
  CSTAT = "ERROR";
  open_failure(-204);
  platform::write(print_unit(), INTEGER_TYPE_FMT, F);
  platform::FixedText<PRINT_LINE> text;
  platform::write_internal(text.chars(), INTEGER_TYPE_FMT, IFILE);
  PRTL00(text, text.len_trim());
}

// Reads the chain of an "OLD", "EXTEND" or "READ" file. HEADER_MRC receives the end of
// data of its "HELVIK" block (-1 when it has none); while the walk goes on, the end of data
// is kept at least at the first block, so that the chain stays readable even where the header
// still records an end of data of 0 (a file cut off before its first flush).
void read_chain(int F,
                int IFILE,
                int INDX,
                int IUNIT0,
                int& LENGTH,
                platform::Chars CNAME,
                platform::Chars CSTAT,
                int& HEADER_MRC)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int NWR = S.NWR();
  packet(INDX, PX_MRC) = NWR; // the first block may be read before the end of data is known
  std::int64_t ipt = 1;
  int file_nspi = 1;
  for (int blocks = 0; blocks < MAX_KEY_BLOCKS && S.IERR() >= 0; ++blocks) {
    const Block b = read_key_block(F, ipt);
    if (!b.ok)
      return;
    const std::int64_t after = ipt + b.n + static_cast<std::int64_t>(b.L);
    if (b.key == "HELVIK") {
      ipt += b.n;
      if (b.L >= 1 && b.L <= 10 && !read_words(F, ipt, b.L))
        return;
      const bool usable = take_helvik(INDX, b.L, file_nspi);
      HEADER_MRC = packet(INDX, PX_MRC);
      packet(INDX, PX_MRC) = std::max(HEADER_MRC, NWR);
      if (!usable)
        return integer_type_failure(F, IFILE, CSTAT);
      ipt += b.L;
      if (platform::text_eq(CSTAT.view(), "OLD") && (HEADER_MRC <= ipt || HEADER_MRC <= NWR))
        CSTAT = "EMPTY";
    } else if (b.key == "FILENAME") {
      ipt = after;
    } else if (b.key == "ALLOCATE") {
      if (IUNIT0 > 0) {
        int ip = static_cast<int>(ipt);
        ALMD03(F, NWR, IUNIT0, LENGTH, CSTAT.view(), ip);
        ipt = std::max<std::int64_t>(ip, after);
      } else {
        ipt = after;
      }
    } else if (b.key == "EXTEND") {
      ipt += b.n;
      if (b.L < 5 || !read_words(F, ipt, std::min(b.L, HEADER_WORDS)))
        return;
      int& limit = packet(INDX, PX_LIMIT);
      limit = mdstate.header[1];
      if (platform::text_eq(CSTAT.view(), "READ") || mdstate.code == ST_READ)
        limit = -std::abs(limit);
      std::span<int> name(mdstate.header.data() + 5, static_cast<std::size_t>(b.L - 5));
      TXSW00(F, name);
      int nchar = 0;
      int nwords = 0;
      TXPK73(CNAME, nchar, name, nwords, 2);
      // No routine of this system defines an extension file: its packet is never there.
      platform::write(print_unit(), NO_EXTENSION_FMT, CNAME.trimmed());
      return open_failure(FILE_SPACE);
    } else if (b.key == "RESULTS") {
      if (S.IPSWMD() > 0)
        platform::write(print_unit(), RESULTS_FMT, F);
      mdstate.results = "RESULTS";
      ipt = after;
    } else if (b.key == "IEXT") {
      if (b.L < 3 || !read_words(F, ipt + b.n, std::min(b.L, 4)))
        return;
      ipt = file_nspi == 2 ? mdstate.header[1] : mdstate.header[2];
    } else {
      return;
    }
  }
}

// The restart form of the walk (HEADER_MRC as for read_chain).
void read_chain_restart(int F,
                        int INDX,
                        int IUNIT0,
                        int& LENGTH,
                        platform::Chars CSTAT,
                        int& HEADER_MRC)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int NWR = S.NWR();
  packet(INDX, PX_MRC) = NWR;
  std::int64_t ipt = 1;
  for (int blocks = 0; blocks < MAX_KEY_BLOCKS && S.IERR() >= 0; ++blocks) {
    const Block b = read_key_block(F, ipt);
    if (!b.ok)
      return;
    const std::int64_t after = ipt + b.n + static_cast<std::int64_t>(b.L);
    if (b.key == "HELVIK") {
      ipt += b.n;
      if (b.L < 1 || b.L > 10 || !read_words(F, ipt, b.L))
        return;
      const auto d = [](int K) { return mdstate.header[static_cast<std::size_t>(K)]; };
      int& MRC = packet(INDX, PX_MRC);
      int& mode = packet(INDX, PX_MODE);
      if (b.L >= 2)
        MRC = d(1);
      if (b.L >= 3)
        mode = d(2);
      if (b.L > 4 && d(3) == 2) {
        mode = 2000 + d(2);
        MRC = d(4);
      }
      HEADER_MRC = MRC;
      MRC = std::max(HEADER_MRC, NWR);
      ipt += b.L;
      if (HEADER_MRC <= ipt)
        CSTAT = "EMPTY";
    } else if (b.key == "FILENAME") {
      ipt = after;
    } else if (b.key == "ALLOCATE") {
      if (IUNIT0 > 0) {
        int ip = static_cast<int>(ipt);
        const int before = packet(INDX, PX_MRC);
        ALMD03(F, NWR, IUNIT0, LENGTH, "RESTART", ip);
        if (packet(INDX, PX_MRC) != before) // the account's high-water mark gave it
          HEADER_MRC = packet(INDX, PX_MRC);
      }
      return;
    } else {
      return;
    }
  }
}

// Syncs the folder of a file just created or renamed; false (with the lines) when it failed.
bool sync_folder(std::string_view NAME, int& STATUS)
{
  int err = 0;
  int result = 0;
  CioSyncFolder(NAME, err, result);
  if (result == 0)
    return true;
  platform::write(print_unit(), FOLDER_FMT, err);
  STATUS = file_space_errno(err) ? FILE_SPACE : -13;
  return false;
}

void open_file(int IFILE, int NWS, int IUNIT, platform::Chars CNAME, platform::Chars CSTAT)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  const int F = IFILE % FILE_NUMBER_MODULUS;
  const int IUNIT0 = IUNIT;
  if (F < 1 || F > S.NMDF()) {
    S.IERR() = -202;
    platform::write(unit, FILE_NUMBER_FMT, F, S.NMDF());
    return open_failure(-202);
  }
  const int INDX = PACKET_WORDS * F;
  const int INDT = INDX + PX_INDT;
  const Key status(CSTAT.view());
  mdstate.code = status_code(status, mdstate.code);
  const int code = mdstate.code;
  // Open while its length limit is set (also before anything is written): another opening
  // would lose its descriptor and leave its buffers behind.
  if (packet(INDX, PX_LIMIT) != 0) {
    platform::write(unit, FILE_OPEN_FMT, F);
    return open_failure(-208);
  }
  int block = NWS;
  if (NWS < 0) {
    block = NWS == INT_MIN ? INT_MAX : -NWS;
  } else if (NWS == 0) {
    platform::write(unit, NWS_ZERO_FMT, F);
    return open_failure(-206);
  } else if (NWS == 1) {
    block = S.NWR();
  }
  if (status == "NEW") {
    const int ier = DAOP00(CNAME.view(), code);
    if (ier < 0) {
      platform::FixedText<PRINT_LINE> text;
      platform::write_internal(text.chars(), RENAME_FMT, ier);
      PRTL00(text, text.len_trim());
      return open_failure(-205);
    }
  }
  int length = 0;
  int code2 = code;
  const int st = ICAT00(INDT, block, length, std::abs(IUNIT), CNAME.view(), code2, ORG_DIRECT);
  if (st < 0)
    return not_opened(F, INDX, IUNIT, st, CNAME, CSTAT);
  const bool read_only = status == "READ" || code == ST_READ || code2 == ST_READ;
  const bool durable = code != ST_SCRATCH && !read_only;
  // A named file created here (or whose old one was moved to the backup name) keeps its entry.
  if (durable && (code == ST_NEW || code2 == 4)) {
    int status_sync = 0;
    if (!sync_folder(effective_file_name(CNAME.view(), std::abs(IUNIT), code), status_sync)) {
      ICLO00(INDT);
      return not_opened(F, INDX, IUNIT, status_sync, CNAME, CSTAT);
    }
  }
  if (S.IPSWMD() >= 0) {
    platform::write(
      unit, OPENED_FMT, F, std::abs(IUNIT), INDT, length, block, CNAME.trimmed(), CSTAT.trimmed());
    count_listing_lines(unit, 3);
  }
  packet(INDX, PX_NWTR) = -1;
  if (packet(INDX, PX_MODE) == 0)
    packet(INDX, PX_MODE) = parameters.NIPRL;
  packet(INDX, PX_NWSI) = NWS;
  packet(INDX, PX_LIMIT) = length;
  packet(INDX, PX_INDU) = INDT;
  packet(INDX, PX_HEAD) = INDX;
  packet(INDX, PX_TAIL) = INDX;
  packet(INDX, PX_LADASY) = 0;
  packet(INDX, PX_MRC) = 0;
  set_durable_file(F, durable);
  if (length == SEQUENTIAL_LIMIT) {
    platform::write(unit, TAPE_FMT);
    return open_failure(-203);
  }
  if (read_only) {
    packet(INDX, PX_LIMIT) = -std::abs(length);
    if (code2 == ST_READ && code == ST_OLD) {
      shell::MSGPUT("Only Reading is allowed from existing file ");
      shell::MSGUSE(2);
    }
  }
  if (NWS < 0)
    return;
  int header_mrc = -1;
  if (status == "OLD" || status == "EXTEND" || status == "READ")
    read_chain(F, IFILE, INDX, IUNIT0, length, CNAME, CSTAT, header_mrc);
  else if (status == "RESTART")
    read_chain_restart(F, INDX, IUNIT0, length, CSTAT, header_mrc);
  if (header_mrc >= 0)
    packet(INDX, PX_MRC) = header_mrc;
  if (status == "OLD" || status == "EXTEND" || status == "READ" || status == "RESTART")
    return;
  if (status == "NEW" || status == "SCRATCH" || status == "UNKNOWN" || status == "EMPTY")
    return write_header(F, INDX, IUNIT0, length, CNAME, CSTAT);
}

// ---- Closing -----------------------------------------------------------------------------------

void close_failure(int CODE)
{
  shell::SAFE.IERR() = CODE;
  platform::write(print_unit(), MACL02_ERROR_FMT, CODE);
}

// A failed sync or close: -7 for a full disk, else -3.
void sync_failure(std::string_view FMT, int STATUS)
{
  platform::write(print_unit(), FMT, STATUS);
  close_failure(STATUS == FILE_SPACE ? FILE_SPACE : -3);
}

// Writes a named file's data blocks and syncs them before its header changes.
bool write_data_first(int INDX)
{
  finish_write_behind(INDX);
  const WriteBack w = write_modified(INDX, true);
  if (w.code == -204) {
    platform::write(print_unit(), LOOP_FMT, w.count);
    close_failure(-204);
    return false;
  }
  if (w.code != 0) {
    platform::write(print_unit(), WRITE_BUFFER_FMT, w.status);
    close_failure(w.status == FILE_SPACE ? FILE_SPACE : -2);
    return false;
  }
  if (const int st = sync_file(INDX); st != 0) {
    sync_failure(SYNC_FMT, st);
    return false;
  }
  return true;
}

// Closing one file: every buffer of its chain written when modified and given back.
bool release_buffers(int INDX)
{
  shell::SAFE_Block& S = shell::SAFE;
  int count = 0;
  for (int L = area(INDX + BF_NEXT); L > INDX;) {
    const int next = area(L + BF_NEXT);
    // A buffer that is not the file's (one given back already: the chain came round) ends the
    // walk as a loop does, before anything is done with it.
    if (++count > S.NBUF() || std::abs(area(L + BF_OWNER)) != INDX) {
      platform::write(print_unit(), LOOP_FMT, count);
      close_failure(-204);
      return false;
    }
    if (area(L + BF_OWNER) > 0) {
      pool_state.record.LAD = L;
      if (S.IPSWMD() != 0)
        TRAC02(2);
      int st = 0;
      if (!write_back(INDX, L, st)) {
        platform::write(print_unit(), WRITE_BUFFER_FMT, st);
        close_failure(st == FILE_SPACE ? FILE_SPACE : -2);
        return false;
      }
    }
    const int B = area(L + BF_ADDR);
    if (!hash_remove(INDX, B, L)) {
      S.IERR() = -255;
      const int h = hash_index(INDX, B);
      platform::write(print_unit(),
                      MACL02_HASH_FMT,
                      h,
                      S.IXHASH(),
                      hash_entry_of(INDX, B),
                      L,
                      area(L + BF_OWNER),
                      B);
      TransferRecord& R = pool_state.record;
      const int op = R.OP;
      R.OP = OP_IERR;
      R.INDX = INDX;
      TRAC02(9);
      R.OP = op;
      HCHK02();
      shell::WALK();
      close_failure(-255);
      return false;
    }
    free_buffer(L);
    L = next;
  }
  return true;
}

void close_one(int F, bool CORRUPT)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int INDX = PACKET_WORDS * F;
  const int limit = packet(INDX, PX_LIMIT);
  if (limit == 0) {
    S.IERR() = 209;
    if (S.IPSWMD() >= 0)
      platform::write(
        print_unit(), NOT_OPEN_FMT, F, packet(INDX, PX_MODE), packet(INDX, PX_MRC), limit);
    packet(INDX, PX_MRC) = 0;
    return;
  }
  const bool buffered = packet(INDX, PX_NWSI) >= 0;
  const bool durable = durable_file(F) && limit > 0 && buffered;
  if (!CORRUPT) {
    if (durable && !write_data_first(INDX))
      return;
    if (limit > 0 && packet(INDX, PX_MRC) >= 6 && buffered) {
      write_back_account(F, update_header(F));
      if (S.IERR() < 0)
        return;
    }
    if (buffered) {
      finish_write_behind(INDX);
      if (!release_buffers(INDX))
        return;
      if (durable)
        if (const int st = sync_file(INDX); st != 0)
          return sync_failure(SYNC_FMT, st);
    }
  }
  // The unit is closed; its descriptor is gone whatever the close reports.
  const int st = ICLO00(INDX + PX_INDT);
  packet(INDX, PX_LIMIT) = 0;
  packet(INDX, PX_MRC) = 0;
  set_durable_file(F, false);
  if (st != 0)
    sync_failure(CLOSE_FMT, st);
}

// Closing all, first of all: the key chain of file K brought up to date ("HELVIK" and "SCRATCH"
// blocks, the account at the "ALLOCATE" block).
void update_chain(int K)
{
  shell::SAFE_Block& S = shell::SAFE;
  std::int64_t ipt = 1;
  int first_nspi = 0; // 0 until the first block is seen
  for (int blocks = 0; blocks < MAX_KEY_BLOCKS && S.IERR() >= 0; ++blocks) {
    const Block b = read_key_block(K, ipt);
    if (!b.ok || mdstate.header[1] == 0 || b.key.len_trim() == 0 || b.L < 1)
      return;
    const std::int64_t after = ipt + b.n + static_cast<std::int64_t>(b.L);
    if (b.key == "HELVIK" || b.key == "SCRATCH") {
      const int fN = update_header(K, static_cast<int>(ipt));
      if (first_nspi == 0)
        first_nspi = fN;
    } else if (b.key == "ALLOCATE") {
      write_back_account(K, first_nspi == 0 ? 1 : first_nspi);
      return;
    } else if (b.key != "FILENAME" && b.key != "UNKNOWN") {
      return;
    }
    if (first_nspi == 0)
      first_nspi = 1;
    if (after > INT_MAX)
      return;
    ipt = after;
  }
}

void close_all(bool CORRUPT)
{
  shell::SAFE_Block& S = shell::SAFE;
  // A failure on one file's header costs neither the other files' buffers nor their closing:
  // it is kept aside (the worst code stays) while the rest goes on.
  int kept = 0;
  const auto keep_failure = [&] {
    kept = std::min(kept, S.IERR());
    S.IERR() = 0;
  };
  if (!CORRUPT) {
    for (int k = 1; k <= S.NMDF(); ++k) {
      const int INDX = PACKET_WORDS * k;
      if (packet(INDX, PX_LIMIT) <= 0 || packet(INDX, PX_NWSI) < 0)
        continue;
      const bool durable = durable_file(k);
      if (durable && !write_data_first(INDX)) {
        keep_failure(); // its header stays as it is: the data under it did not all reach the disk
        continue;
      }
      if (packet(INDX, PX_MRC) >= 6)
        update_chain(k);
      if (S.IERR() < 0) {
        keep_failure();
        continue;
      }
      if (durable) {
        const WriteBack w = write_modified(INDX, false);
        if (w.code != 0) {
          platform::write(print_unit(), WRITE_BUFFER_FMT, w.status);
          close_failure(w.status == FILE_SPACE ? FILE_SPACE : -2);
          keep_failure();
        } else if (const int st = sync_file(INDX); st != 0) {
          sync_failure(SYNC_FMT, st);
          keep_failure();
        }
      }
    }
    CLOS02();
    if (S.IERR() < 0) { // buffers that could not be written: the units stay open for a retry
      S.IERR() = std::min(kept, S.IERR());
      return;
    }
  }
  int worst = 0;
  for (int k = 1; k <= S.NMDF(); ++k) {
    const int INDX = PACKET_WORDS * k;
    if (packet(INDX, PX_LIMIT) != 0) {
      const int st = ICLO00(INDX + PX_INDT);
      worst = std::min(worst, st);
      packet(INDX, PX_LIMIT) = 0;
    }
    packet(INDX, PX_MRC) = 0;
    set_durable_file(k, false);
  }
  if (S.NCDF() == 2) {
    for (const int INDX : {cd_storage.master, cd_storage.BASE}) {
      if (INDX <= 0)
        continue;
      worst = std::min(worst, ICLO00(INDX + PX_INDT));
      area(INDX + PX_INDT + PK_IORG) = 0; // closed: never closed again
      packet(INDX, PX_LIMIT) = 0;
    }
    S.NCDF() = 0;
  }
  if (worst != 0)
    sync_failure(CLOSE_FMT, worst);
  if (kept < 0)
    S.IERR() = std::min(kept, S.IERR());
}

} // namespace

void MAOP02(int IFILE, int NWS, int IUNIT, platform::Chars CNAME, platform::Chars CSTAT)
{
  shell::SAFE_Block& S = shell::SAFE;
  cd_storage.mode = 2;
  if (S.IERR() < 0)
    return;
  mdstate.results.fill();
  open_file(IFILE, NWS, IUNIT, CNAME, CSTAT);
  if (mdstate.results == "RESULTS")
    CSTAT = "RESULTS";
  cd_storage.mode = 2;
}

void MACL02(int IFILE)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  const int saved = S.IERR();
  const bool corrupt = saved == -255;
  if (saved < 0 && !corrupt)
    S.IERR() = 0; // an earlier error must not cost the modified buffers
  const int F = IFILE % FILE_NUMBER_MODULUS;
  if (S.IPSWMD() > 2)
    platform::write(unit, MACL02_ENTER_FMT, F);
  if (F < 0 || F > S.NMDF()) {
    S.IERR() = -201;
    platform::write(unit, FILE_NUMBER_FMT, F, S.NMDF());
    close_failure(-201);
  } else if (F == 0) {
    close_all(corrupt);
  } else {
    close_one(F, corrupt);
  }
  if (S.IPSWMD() > 0)
    platform::write(unit, MACL02_LEAVE_FMT, pool_state.record.N);
  if (saved < 0)
    S.IERR() = S.IERR() < 0 ? std::min(saved, S.IERR()) : saved;
}

void reset_mdfile()
{
  mdstate.code = 0;
  mdstate.results.fill();
  mdstate.header.fill(0);
}

} // namespace vks
