// pool.cpp: the buffer pool: lookup through the hashing table (IBTS02), getting and reclaiming a
// buffer (IBGT02), buffered and direct reads (IBRD02) and writes (IBWT02), write-behind, the
// trace (TRAC02), and the building of the pool behind the packets (BUOP01).
//
// Layout (word indexes of the buffer area, see area.h): the hashing table at IXHASH with its
// NWHASH entries, then the static buffers of NWR + 5 words up to 200 words below LENGT, then
// the buffers of the extended area. A block is NWR words at a 0-based word address that is a
// multiple of NWR; its hash is (INDX + address) mod NWHASH. An entry holds 0 (no buffer), a LAD
// (exactly one buffer, this one) or -n (n buffers share it: walk the file's chain).
#include "vks/pool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/config.h"
#include "shell/safe.h"
#include "shell/walkback.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/cio.h"
#include "vks/control.h"
#include "vks/iopack.h"
#include "vks/msglog.h"
#include "vks/poolctl.h"
#include "vks/status.h"
#include "vks/transfer.h"

namespace vks {

PoolState pool_state;

namespace {

// clang-format off
constexpr std::string_view CORRUPT_TABLE_FMT = "(' *** ERROR Hashing table is corrupted.',' IXHASH:',I8,' NWHASH:',I8)";
constexpr std::string_view BAD_NWR_FMT = "(' *** ERROR NWR is wrong: ',I8)";
constexpr std::string_view LOOP_FMT = "(5X,'ERROR RETURN FROM IBTS02 ERROR FLAG:',I4/5X,'Chain of buffers is linked in loop. N:',I8)";
constexpr std::string_view FOREIGN_FMT = "(5X,'ERROR RETURN FROM IBTS02 ERROR FLAG:',I4/5X,'A buffer in front of control packet.',' INDX:',I8,' LAD:',I12)";
constexpr std::string_view FREE_BUFFER_FMT = "(' IBGT02 FREE BUFFER: I=',I6,' K=',I6,' LAD=',3I6)";
constexpr std::string_view STOLEN_BUFFER_FMT = "(' IBGT02 STOLEN BUFFER: I=',I6,' K=',I6,' LAD=',3I6)";
constexpr std::string_view IBGT02_WRITE_FMT = "(' *** ERROR FROM IBGT02 ***',' ERROR WRITING BUFFER TO FILE',3I10)";
constexpr std::string_view IBGT02_HASH_FMT = "(' IBGT02 Undetected error in hashing table.',4I6)";
constexpr std::string_view IBRD02_ERROR_FMT = "(///' *** ERROR RETURN FROM IBRD02 ***'//5X,'ERROR FLAG =',I3//5X,'INPUT ARGUMENTS : INDX=',I4,' NW=',I5,' IP=',I15)";
constexpr std::string_view EXTEND_SIZE_FMT = "(5X,'Unable to extend file size.')";
constexpr std::string_view EXTEND_SIZE_BUFFER_FMT = "(5X,'Unable to extend file size.',' Buffer index',I8,' File address',I15,' MRC',I15)";
constexpr std::string_view ASYNC_FMT = "(5X,'Error from finish of asyncronous transfer.'/5X,'IST=',I8,' IU=',I5,' L=',I8)";
constexpr std::string_view FILE_SIZE_FMT = "(A,' Error writing to file',I2,' at pointer',I20,' length',I10,' file size',F8.3,'GB')";
constexpr std::string_view IBWT02_ERROR_FMT = "(//' *** ERROR RETURN FROM IBWT02 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view IBWT02_ARGS_FMT = "(5X,'Input arguments: INDX=',I12,' NW=',I12,' IP=',I12)";
constexpr std::string_view DIRECT_WRITE_FMT = "(5X,'Error from direct transfer. ','IST=',I12,' INDF=',I12,' IP=',I12,' NO=',I12)";
constexpr std::string_view CLEAR_BLOCK_FMT = "(5X,'Error clearing a block on file. ','IST=',I12,' INDF=',I12,' L=',I12,' NWR=',I12)";
constexpr std::string_view EXTEND_FILE_FMT = "(5X,'Unable to extend file. ','IST=',I12,' INDF=',I12,' MRC=',I12,' KMAX=',I12)";
constexpr std::string_view IBWT02_HASH_FMT = "(5X,'Undetected error in hashing table.',4I8)";
constexpr std::string_view TRACE_BUFFER_HEAD_FMT = "(' TEXT OP UNIT INDX    N      IP   IA    LAD     IST ',6X,'MRC     L       IRD    ISKR    IBUF NBUF','   IACCL LADASY')";
constexpr std::string_view TRACE_PACKET_HEAD_FMT = "(' TEXT OP UNIT INDX    N      IP   IA   INDI     IST ',6X,'MRC     INDE    IPF    IPB     IPOS NWTR      NWSI')";
constexpr std::string_view TRACE_BUFFER_FMT = "(1X,A4,I3,3I5,I8,I5,I7,I8,I10,2I8,21X,I8)";
constexpr std::string_view TRACE_PACKET_FMT = "(1X,A4,I3,3I5,I8,I5,I7,I8,I10,4I8,8X,I8)";
constexpr std::string_view TRACE_CHAIN_FMT = "(10X,'BUFFER',I10,' LINKS',2I10,' ADDRESS',I12,' OWNER',I8,' STAMP',I12)";
constexpr std::string_view BUOP01_ENTER_FMT = "(/5X,'ENTERING BUOP01')";
constexpr std::string_view HASH_TABLE_FMT = "(' HASHING TABLE WITH ',I6,' ENTRIES AT INDEX',I5)";
constexpr std::string_view BUFFER_AREA_FMT = "(' BUFFER AREA=',I8,' BUFFER SIZE=',I6,' NUMBER OF BUFFERS=',I5)";
constexpr std::string_view EXTENDED_AREA_FMT = "(' EXTENDED BUFFER AREA=',I12,' BUFFER SIZE=',I6,' NUMBER OF BUFFERS=',I5)";
constexpr std::string_view EXTENDED_SMALL_FMT = "('   * WARNING FROM BUOP01 *',' EXTENDED BUFFER AREA NOT ALLOCATED.'/'     REQUESTED BYTES:',I10/'     OBTAINED BYTES: ',I10)";
constexpr std::string_view BUOP01_ERROR_FMT = "(///' *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =',I3/5X,'Insufficient buffer area: LENGTH=',I6,' NEXT=',I5,' LNGTBF=',I5)";
constexpr std::string_view BUOP01_LEAVE_FMT = "(5X,'LEAVING BUOP01')";
// clang-format on

constexpr std::string_view OP_TEXTS[] =
  {"    ", "IBWT", "IBRD", "IERR", "MAWT", "MARD", "FLSH", "IAWT", "IARD", "ICHK"};

// The clock is renormalised before it reaches the end of the integers; stamps of uses older
// than STAMP_KEEP are then cleared (they all tie as the oldest, which keeps the order of the
// rest).
constexpr int STAMP_LIMIT = INT_MAX - 1;
constexpr int STAMP_KEEP = 1 << 30;

// The top of the buffer area that the buffers leave free (for reserved packets).
constexpr int TOP_FREE = 200;

shell::SAFE_Block& safe()
{
  return shell::SAFE;
}

int print_unit()
{
  return shell::SAFE.IW();
}

int nwr()
{
  return shell::SAFE.NWR();
}

int nwhash()
{
  return area(shell::SAFE.IXHASH() + HX_NWHASH);
}

int hash_of(int INDX, std::int64_t B, int NWHASH)
{
  const std::int64_t h = (static_cast<std::int64_t>(INDX) + B) % NWHASH;
  return static_cast<int>(h < 0 ? h + NWHASH : h);
}

int& entry(int h)
{
  return area(shell::SAFE.IXHASH() + HX_ENTRIES + h);
}

int first_buffer()
{
  return shell::SAFE.next_packet();
}

// The packet index INDT of file INDX's packet and the unit packet of its transfers.
int indt(int INDX)
{
  return INDX + PX_INDT;
}
int indu(int INDX)
{
  return area(INDX + PX_INDU);
}

void trace(int KIND)
{
  if (shell::SAFE.IPSWMD() != 0)
    TRAC02(KIND);
}

// A trace dump after an error: the record's operation becomes "IERR" for the dump.
void trace_dump(int KIND)
{
  TransferRecord& R = pool_state.record;
  const int op = R.OP;
  R.OP = OP_IERR;
  TRAC02(KIND);
  R.OP = op;
}

// The hashing table and the block size are usable: otherwise the lines, the walk-back, and
// SAFE's error flag -255 (the pool is corrupt; nothing may divide by them).
bool pool_sound()
{
  shell::SAFE_Block& S = safe();
  const int IXHASH = S.IXHASH();
  const bool inside = IXHASH > 2 && IXHASH + HX_ENTRIES < shell::SAFE_Block::IPACK_WORDS;
  const int NWHASH = inside ? area(IXHASH + HX_NWHASH) : 0;
  if (!inside || NWHASH <= 0 ||
      static_cast<std::int64_t>(IXHASH) + HX_ENTRIES + NWHASH > shell::SAFE_Block::IPACK_WORDS) {
    platform::write(print_unit(), CORRUPT_TABLE_FMT, IXHASH, NWHASH);
    shell::WALK();
    S.IERR() = -255;
    return false;
  }
  if (S.NWR() <= 0) {
    platform::write(print_unit(), BAD_NWR_FMT, S.NWR());
    shell::WALK();
    S.IERR() = -255;
    return false;
  }
  return true;
}

void move_to_head(int INDX, int L)
{
  if (area(INDX + BF_NEXT) == L)
    return;
  chain_unlink(L);
  chain_push_head(INDX, L);
}

void hash_add(int INDX, int B, int L)
{
  int& e = hash_entry_of(INDX, B);
  if (e == 0)
    e = L;
  else if (e > 0)
    e = -2;
  else
    --e;
}

// Takes buffer L (block B of file INDX, its owner set) out of the hashing table, clears it and
// appends it to the free chain. False when the table does not hold it.
bool discard(int INDX, int B, int L)
{
  if (!hash_remove(INDX, B, L))
    return false;
  free_buffer(L);
  return true;
}

// ---- Lookup ---------------------------------------------------------------------------------

struct Lookup {
  int result = 0;
  bool failed = false; // the pool is corrupt: SAFE's error flag is set
};

// Walks the file's chain for the range IP .. IP + NW - 1: the lookup's last way, when the hashing
// table has not found it. ENTRY is the hashing-table entry of IP's block.
Lookup chain_search(int INDX, int IP, int& NW, int& ENTRY)
{
  shell::SAFE_Block& S = safe();
  const int NWR = nwr();
  Lookup out;
  int count = 0;
  for (int L = area(INDX + BF_NEXT); L > INDX; L = area(L + BF_NEXT)) {
    if (++count > S.NBUF()) {
      S.IERR() = -2;
      platform::write(print_unit(), LOOP_FMT, -2, count);
      return {0, true};
    }
    const std::int64_t d = static_cast<std::int64_t>(area(L + BF_ADDR)) - IP;
    if (d < NW && d + NWR > 0) {
      if (d <= 0) {
        if (ENTRY == 0) {
          ENTRY = L; // the table had lost this buffer
          shell::WALK();
        } else if (ENTRY == -1) {
          ENTRY = L;
        }
        move_to_head(INDX, L);
        NW = 0;
        return {L, false};
      }
      NW = static_cast<int>(d);
      out.result = -L;
    }
    const int next = area(L + BF_NEXT);
    if (next > 0 && next < INDX) {
      S.IERR() = -1;
      platform::write(print_unit(), FOREIGN_FMT, -1, INDX, next);
      shell::WALK();
      S.IPSWMD() = 4;
      trace_dump(0);
      return {0, true};
    }
  }
  return out;
}

Lookup lookup(int INDX, int IP, int& NW)
{
  if (!pool_sound())
    return {0, true};
  const int NWR = nwr();
  const int NWHASH = nwhash();
  const int off = IP % NWR;
  const int b = IP - off;
  int& e = entry(hash_of(INDX, b, NWHASH));
  if (e > 0 && area(e + BF_ADDR) == b && std::abs(area(e + BF_OWNER)) == INDX) {
    const int L = e;
    if (area(INDX + PX_LADASY) == -L)
      finish_write_behind(INDX);
    move_to_head(INDX, L);
    NW = 0;
    return {L, false};
  }
  if (e >= 0) {
    // Probe the following blocks of the range through the table.
    bool walk = false;
    for (std::int64_t bb = static_cast<std::int64_t>(b) + NWR;
         bb - b < static_cast<std::int64_t>(NW) + off && bb <= INT_MAX;
         bb += NWR) {
      const int ee = entry(hash_of(INDX, bb, NWHASH));
      if (ee == 0)
        continue;
      if (ee < 0) {
        walk = true;
        break;
      }
      if (area(ee + BF_ADDR) == bb && std::abs(area(ee + BF_OWNER)) == INDX) {
        NW = static_cast<int>(bb - IP);
        return {-ee, false};
      }
    }
    if (!walk)
      return {0, false};
  }
  return chain_search(INDX, IP, NW, e);
}

// ---- Error reports ---------------------------------------------------------------------------

// The file-size line after a failed write of the block at B: through the print-line routine,
// behind " ***" (or five blanks from IBGT02).
void file_size_line(std::string_view LEAD, int INDX, int B)
{
  const int NWR = nwr();
  const double gb = static_cast<double>((static_cast<std::int64_t>(B) + NWR) / 1024 + 1) *
                    parameters.NBYIN / 1048576.0;
  platform::FixedText<132> text;
  platform::write_internal(text.chars(), FILE_SIZE_FMT, LEAD, INDX / 19, B, NWR, gb);
  PRTL00(text, text.len_trim());
}

int read_failure(int CODE, int INDX, int NW, int IP)
{
  platform::write(print_unit(), IBRD02_ERROR_FMT, CODE, INDX, NW, IP);
  shell::WALK();
  return CODE;
}

void write_failure_head(int CODE)
{
  platform::write(print_unit(), IBWT02_ERROR_FMT, CODE);
}

int write_failure_tail(int CODE, int INDX, int NW, int IP)
{
  platform::write(print_unit(), IBWT02_ARGS_FMT, INDX, NW, IP);
  return CODE;
}

// ---- Write-behind ----------------------------------------------------------------------------

// After a request of an MD-file with LASY on: the least recently used buffer, when modified and
// not the file's only one, is written now and set aside until the next use of the file.
// Returns 0, or -12 / -7 when the write failed (the buffer then stays modified in its chain).
int start_write_behind(int INDX, int& STATUS, int& LAD)
{
  shell::SAFE_Block& S = safe();
  if (!parameters.LASY || area(INDX + PX_LADASY) < 0 || INDX > S.NMDF() * PACKET_WORDS)
    return 0;
  const int X = area(INDX + PX_TAIL);
  if (X < first_buffer())
    return 0;
  const int before = area(X + BF_PREV);
  if (before < first_buffer() || area(X + BF_OWNER) <= 0 || area(X + BF_NEXT) <= 0)
    return 0;
  chain_unlink(X);
  area(X + BF_NEXT) = -INDX;
  area(X + BF_PREV) = -INDX;
  area(INDX + PX_LADASY) = -X;
  IRES00(indu(INDX));
  TransferRecord& R = pool_state.record;
  R.LAD = X;
  trace(7);
  const int NWR = nwr();
  STATUS = IOUT00(indu(INDX), NWR, buffer_data(X, NWR), area(X + BF_ADDR), indt(INDX));
  R.IST = STATUS;
  if (STATUS == NWR)
    return 0;
  // Not written: the buffer keeps its modified block in the chain.
  area(INDX + PX_LADASY) = 0;
  chain_push_tail(INDX, X);
  LAD = X;
  return STATUS == FILE_SPACE ? FILE_SPACE : -12;
}

// ---- Reading ---------------------------------------------------------------------------------

// Reads block B into a new buffer of file INDX. The buffer's LAD, or a negative code (-7, -6,
// -3); a buffer whose read failed is given back.
int read_block(int INDX, int B)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int L = IBGT02(INDX, B, 0);
  if (L < 0)
    return L == FILE_SPACE ? FILE_SPACE : -6;
  area(L + BF_ADDR) = B;
  area(L + BF_OWNER) = -INDX;
  hash_add(INDX, B, L);
  R.LAD = L;
  trace(3);
  const std::span<int> data = buffer_data(L, NWR);
  const int st = IINP00(indu(INDX), NWR, data, B, indt(INDX));
  R.IST = st;
  if (st == NWR)
    return L;
  if (st == -3) { // nothing there yet
    std::fill(data.begin(), data.end(), parameters.IZERO);
    return L;
  }
  if (st > NWR || st < 0) {
    discard(INDX, B, L);
    return -3;
  }
  std::fill(data.begin() + st, data.end(), parameters.IZERO);
  return L;
}

// Copies the words of buffer L from the record's position into A; the record advances.
void copy_out(int L, std::span<int> A)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int off = R.IP % NWR;
  const int n = std::min(R.N, NWR - off);
  const int* data = &area(L + BF_DATA + off);
  std::copy_n(data, n, A.begin() + (R.IA - 1));
  R.LAD = L;
  R.IA += n;
  R.IP += n;
  R.N -= n;
  area(L + BF_STAMP) = next_stamp();
  trace(1);
}

// Lays the pool over the COUNT words just read directly from word START into A from A(IA0):
// a modified buffer's words replace the file's. 0, or a negative code.
int overlay(int INDX, int START, int COUNT, std::span<int> A, int IA0)
{
  const int NWR = nwr();
  const std::int64_t end = static_cast<std::int64_t>(START) + COUNT;
  int pos = START;
  while (pos < end) {
    int n = static_cast<int>(end - pos);
    const Lookup f = lookup(INDX, pos, n);
    if (f.failed)
      return shell::SAFE.IERR();
    if (f.result == 0)
      break;
    if (f.result < 0) {
      pos += n;
      continue;
    }
    const int L = f.result;
    const int owner = area(L + BF_OWNER);
    if (owner == 0)
      return FILE_SPACE; // a buffer without owner in the file's chain
    const int off = pos % NWR;
    const int take = static_cast<int>(std::min<std::int64_t>(NWR - off, end - pos));
    if (owner > 0)
      std::copy_n(&area(L + BF_DATA + off), take, A.begin() + (IA0 - 1 + (pos - START)));
    area(L + BF_STAMP) = next_stamp();
    pos += take;
  }
  return 0;
}

// A request of at least DIRTRA words that starts on a block or sector boundary.
bool direct_allowed(int INDX, int N, int IP)
{
  const int NWR = nwr();
  const int DIRTRA = parameters.DIRTRA;
  if (N < DIRTRA || DIRTRA < 0 || N < NWR)
    return false;
  const int NWSI = area(INDX + PX_NWSI);
  return NWSI > 1 ? IP % NWSI == 0 : IP % NWR == 0;
}

// The direct read of the request's whole blocks into A, the pool laid over it. 0 when done
// (the record advanced), 1 when the file holds nothing there (read buffered instead), or a
// negative code.
int direct_read(int INDX, std::span<int> A)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int off = R.IP % NWR;
  const int nd = static_cast<int>((static_cast<std::int64_t>(R.N) + off) / NWR * NWR - off);
  trace(5);
  int got = 0;
  int st = 0;
  while (got < nd) {
    st = IINP00(indu(INDX),
                nd - got,
                A.subspan(static_cast<std::size_t>(R.IA - 1 + got)),
                R.IP + got,
                indt(INDX));
    R.IST = st;
    if (st == -3)
      break;
    if (st < 1)
      return -1;
    got += st;
  }
  if (got > 0) {
    const int code = overlay(INDX, R.IP, got, A, R.IA);
    if (code < 0)
      return code;
    R.IP += got;
    R.IA += got;
    R.N -= got;
  }
  return st == -3 ? 1 : 0;
}

// ---- Writing ---------------------------------------------------------------------------------

// Copies the record's next words from A into buffer L, which becomes modified; MRC rises.
void copy_in(int INDX, int L, std::span<int> A)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int off = R.IP % NWR;
  const int n = std::min(R.N, NWR - off);
  std::copy_n(A.begin() + (R.IA - 1), n, &area(L + BF_DATA + off));
  area(L + BF_OWNER) = INDX;
  area(L + BF_STAMP) = next_stamp();
  R.LAD = L;
  R.IA += n;
  R.IP += n;
  R.N -= n;
  int& MRC = area(INDX + PX_MRC);
  MRC = std::max(MRC, R.IP);
  trace(1);
}

struct WriteFault {
  int code = 0;
  int status = 0;
  int value = 0; // block address, or the hashing-table entry
  int lad = 0;
};

// The direct write of the request's whole blocks from A: the buffers of the range are
// discarded first. 0 done, 1 the first block is in a buffer (write it buffered), or a
// negative code with FAULT filled.
int direct_write(int INDX, std::span<int> A, WriteFault& FAULT)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int off = R.IP % NWR;
  const int nd = static_cast<int>((static_cast<std::int64_t>(R.N) + off) / NWR * NWR - off);
  for (;;) {
    int n = nd;
    const Lookup f = lookup(INDX, R.IP, n);
    if (f.failed)
      return shell::SAFE.IERR();
    if (f.result > 0)
      return 1;
    if (f.result == 0)
      break;
    const int L = -f.result;
    const int B = area(L + BF_ADDR);
    if (!discard(INDX, B, L)) {
      FAULT = {-255, 0, hash_entry_of(INDX, B), L};
      return -255;
    }
  }
  trace(5);
  int done = 0;
  while (done < nd) {
    const int st = IOUT00(
      indu(INDX),
      nd - done,
      A.subspan(static_cast<std::size_t>(R.IA - 1 + done), static_cast<std::size_t>(nd - done)),
      R.IP + done,
      indt(INDX));
    R.IST = st;
    if (st < 1) {
      FAULT = {st == FILE_SPACE ? FILE_SPACE : -1, st, R.IP + done, nd - done};
      return FAULT.code;
    }
    done += st;
  }
  R.IP += nd;
  R.IA += nd;
  R.N -= nd;
  int& MRC = area(INDX + PX_MRC);
  MRC = std::max(MRC, R.IP);
  return 0;
}

// A buffer for block B of a buffered write: read first when the write covers part of a block
// inside the file; a new block beyond the end is not read, and with LZERO the skipped blocks
// from KMAX up to it are written with IZERO. The LAD, or a negative code with FAULT filled.
int write_block(int INDX, int B, int KMAX, bool PARTIAL, WriteFault& FAULT)
{
  const int NWR = nwr();
  TransferRecord& R = pool_state.record;
  const int L = IBGT02(INDX, B, 0);
  if (L < 0) {
    FAULT = {L == FILE_SPACE ? FILE_SPACE : -6, L, B, 0};
    return FAULT.code;
  }
  area(L + BF_ADDR) = B;
  area(L + BF_OWNER) = -INDX;
  hash_add(INDX, B, L);
  R.LAD = L;
  const std::span<int> data = buffer_data(L, NWR);
  int got = 0;
  if (B < KMAX && PARTIAL) {
    trace(3);
    const int st = IINP00(indu(INDX), NWR, data, B, indt(INDX));
    R.IST = st;
    if (st > NWR || (st < 0 && st != -3)) {
      discard(INDX, B, L);
      FAULT = {-3, st, B, 0};
      return -3;
    }
    got = std::max(st, 0);
  }
  std::fill(data.begin() + got, data.end(), parameters.IZERO);
  area(L + BF_OWNER) = INDX;
  trace(1);
  if (B > KMAX && parameters.LZERO) {
    for (int k = KMAX; k < B; k += NWR) {
      trace(4);
      const int st = IOUT00(indu(INDX), NWR, data, k, indt(INDX));
      R.IST = st;
      if (st != NWR) {
        area(L + BF_OWNER) = -INDX;
        discard(INDX, B, L);
        FAULT = {st == FILE_SPACE ? FILE_SPACE : -2, st, k, 0};
        return FAULT.code;
      }
    }
  }
  return L;
}

// The report of a failed write (codes of IBWT02), then the code.
int report_write_failure(int INDX, int NW, int IP, const WriteFault& F)
{
  TransferRecord& R = pool_state.record;
  const int NWR = nwr();
  const int MRC = area(INDX + PX_MRC);
  switch (F.code) {
  case -1:
    write_failure_head(-1);
    platform::write(print_unit(), DIRECT_WRITE_FMT, F.status, indu(INDX), F.value, F.lad);
    trace_dump(0);
    shell::WALK();
    break;
  case -2:
    write_failure_head(-2);
    platform::write(print_unit(), CLEAR_BLOCK_FMT, F.status, indu(INDX), F.value, NWR);
    trace_dump(0);
    shell::WALK();
    file_size_line(" ***", INDX, F.value);
    break;
  case -3:
    write_failure_head(-3);
    trace_dump(0);
    shell::WALK();
    break;
  case -6:
    write_failure_head(-6);
    write_failure_head(F.value);
    break;
  case FILE_SPACE:
    write_failure_head(FILE_SPACE);
    platform::write(
      print_unit(), EXTEND_FILE_FMT, FILE_SPACE, indu(INDX), MRC, area(INDX + PX_LIMIT));
    file_size_line(" ***", INDX, F.value);
    break;
  case -12:
    write_failure_head(-12);
    file_size_line(" ***", INDX, F.value);
    break;
  case -255:
    write_failure_head(-255);
    platform::write(print_unit(),
                    IBWT02_HASH_FMT,
                    F.value,
                    F.lad,
                    hash_of(INDX, area(F.lad + BF_ADDR), nwhash()),
                    shell::SAFE.IXHASH());
    shell::WALK();
    break;
  default:
    write_failure_head(F.code);
    break;
  }
  R.OP = OP_IBWT;
  return write_failure_tail(F.code, INDX, NW, IP);
}

// ---- Victims ---------------------------------------------------------------------------------

// The candidate for reuse: the pool's lowest buffer, then the older of it and each file's (and
// each CD-array's) least recently used buffer; ties keep the earlier one.
int choose_victim(int& LAST_PACKET)
{
  shell::SAFE_Block& S = safe();
  const int first = first_buffer();
  int cand = first;
  const auto consider = [&](int P) {
    const int t = area(P + PX_TAIL);
    if (t >= first && area(t + BF_STAMP) < area(cand + BF_STAMP))
      cand = t;
    LAST_PACKET = P;
  };
  for (int k = 1; k <= S.NMDF(); ++k) {
    const int P = PACKET_WORDS * k;
    if (area(P + PX_NWSI) >= 0)
      consider(P);
  }
  if (S.NCDF() >= 1 && cd_storage.master > 0) {
    consider(cd_storage.master);
    for (int ia = 1; ia <= cd_storage.NCDA; ++ia)
      consider(cd_storage.BASE + CD_STRIDE * ia);
  }
  return cand;
}

} // namespace

// ---- Public helpers ----------------------------------------------------------------------------

bool pool_built()
{
  const int IXHASH = shell::SAFE.IXHASH();
  return IXHASH > 2 && IXHASH + HX_ENTRIES < shell::SAFE_Block::IPACK_WORDS &&
         shell::SAFE.NWR() > 0 && area(IXHASH + HX_NWHASH) > 0;
}

int static_buffer_count()
{
  shell::SAFE_Block& S = safe();
  if (S.NWR() <= 0 || first_buffer() <= 0)
    return 0;
  return std::max(0, (S.LENGT() - first_buffer() - 197) / (S.NWR() + BUFFER_EXTRA));
}

int buffer_lad(int J)
{
  const int step = nwr() + BUFFER_EXTRA;
  const int nstatic = static_buffer_count();
  if (J < nstatic)
    return first_buffer() + J * step;
  return area(shell::SAFE.IXHASH()) + (J - nstatic) * step;
}

void finish_write_behind(int INDX)
{
  const int lad = area(INDX + PX_LADASY);
  if (lad >= 0)
    return;
  const int X = -lad;
  if (ICHK00(indu(INDX), indt(INDX)) >= 0)
    IWAT00(indu(INDX));
  area(INDX + PX_LADASY) = 0;
  area(X + BF_OWNER) = -INDX;
  chain_push_tail(INDX, X);
}

int hash_index(int INDX, int B)
{
  return hash_of(INDX, B, nwhash());
}

int& hash_entry_of(int INDX, int B)
{
  return entry(hash_of(INDX, B, nwhash()));
}

bool hash_remove(int INDX, int B, int LAD)
{
  int& e = hash_entry_of(INDX, B);
  if (e == LAD)
    e = 0;
  else if (e < 0)
    ++e;
  else
    return false;
  return true;
}

void free_buffer(int LAD)
{
  area(LAD + BF_OWNER) = 0;
  area(LAD + BF_ADDR) = 0;
  area(LAD + BF_STAMP) = 0;
  if (area(LAD + BF_NEXT) > 0 && area(LAD + BF_PREV) > 0)
    chain_unlink(LAD);
  chain_push_tail(shell::SAFE.IXHASH(), LAD);
}

bool write_back(int INDX, int LAD, int& STATUS)
{
  const int NWR = nwr();
  STATUS = IOUT00(indu(INDX), NWR, buffer_data(LAD, NWR), area(LAD + BF_ADDR), indt(INDX));
  pool_state.record.IST = STATUS;
  if (STATUS != NWR)
    return false;
  area(LAD + BF_OWNER) = -INDX;
  return true;
}

int next_stamp()
{
  if (pool_state.IACCL >= STAMP_LIMIT) {
    const int shift = pool_state.IACCL - STAMP_KEEP;
    const int nbuf = shell::SAFE.NBUF();
    for (int j = 0; j < nbuf; ++j) {
      int& stamp = area(buffer_lad(j) + BF_STAMP);
      stamp = std::max(0, stamp - shift);
    }
    pool_state.IACCL = STAMP_KEEP;
  }
  return pool_state.IACCL++;
}

// ---- The routines ------------------------------------------------------------------------------

int IBTS02(int INDX, int IP, int& NW)
{
  return lookup(INDX, IP, NW).result;
}

int IBGT02(int INDX, int B, int LADW)
{
  shell::SAFE_Block& S = safe();
  const int IXHASH = S.IXHASH();
  int L = LADW;
  if (L < 1) {
    const int head = area(IXHASH + BF_NEXT);
    if (head > IXHASH && area(IXHASH + BF_PREV) > IXHASH) {
      if (S.IPSWMD() < -3)
        platform::write(print_unit(),
                        FREE_BUFFER_FMT,
                        INDX,
                        area(head + BF_OWNER),
                        head,
                        area(head + BF_NEXT),
                        area(head + BF_PREV));
      chain_unlink(head);
      chain_push_head(INDX, head);
      return head;
    }
    int last_packet = 0;
    L = choose_victim(last_packet);
    if (S.NCDF() >= 1 && S.IPSWMD() < -3)
      platform::write(print_unit(),
                      STOLEN_BUFFER_FMT,
                      INDX,
                      last_packet,
                      L,
                      area(L + BF_NEXT),
                      area(L + BF_PREV));
  }

  // Reclaim L. A write-behind pending on its owner file is finished first; the older of L and
  // that buffer is reused.
  int O = std::abs(area(L + BF_OWNER));
  if (O != 0 && area(O + PX_LADASY) != 0) {
    const int X = -area(O + PX_LADASY);
    if (ICHK00(indu(O), indt(O)) >= 0)
      IWAT00(indu(O));
    area(O + PX_LADASY) = 0;
    area(X + BF_OWNER) = -O;
    if (area(L + BF_STAMP) < area(X + BF_STAMP)) {
      chain_push_tail(O, X);
    } else {
      area(X + BF_NEXT) = 0;
      area(X + BF_PREV) = 0;
      L = X;
      O = std::abs(area(L + BF_OWNER));
    }
  }
  const int NWR = nwr();
  if (area(L + BF_OWNER) > 0) {
    int st = 0;
    if (!write_back(O, L, st)) {
      platform::write(print_unit(), IBGT02_WRITE_FMT, st, B, NWR);
      S.IPSWMD() = 3;
      trace_dump(0);
      S.IPSWMD() = 0;
      shell::WALK();
      if (st == FILE_SPACE)
        S.IERR() = FILE_SPACE;
      file_size_line("      ", O, area(L + BF_ADDR));
      return st == INT_MIN ? -INT_MAX : -std::abs(st);
    }
  }
  if (O != 0) {
    const int h = hash_of(O, area(L + BF_ADDR), nwhash());
    const int e = entry(h);
    if (e != L && e >= 0) {
      platform::write(print_unit(), IBGT02_HASH_FMT, h, IXHASH, e, L);
      shell::WALK();
      HCHK02();
      return -255;
    }
    hash_remove(O, area(L + BF_ADDR), L);
  }
  if (area(L + BF_NEXT) > 0 && area(L + BF_PREV) > 0)
    chain_unlink(L);
  area(L + BF_OWNER) = 0;
  area(L + BF_ADDR) = 0;
  area(L + BF_STAMP) = 0;
  chain_push_head(INDX, L);
  return L;
}

int IBRD02(int INDX, int NW, std::span<int> A, int& IP)
{
  TransferRecord& R = pool_state.record;
  R = {INDX, NW, IP - 1, 1, 0, 0, OP_IBRD};
  trace(0);
  const int IP0 = IP;
  if (static_cast<std::int64_t>(IP) + NW - 1 > static_cast<std::int64_t>(area(INDX + PX_MRC)) + 1)
    return read_failure(-20, INDX, NW, IP0);
  if (NW < 0 || static_cast<std::size_t>(NW) > A.size())
    return read_failure(-4, INDX, NW, IP0);
  if (!pool_sound())
    return shell::SAFE.IERR();
  const int NWR = nwr();
  bool buffered_only = false; // after the file held nothing for a direct read
  while (R.N > 0) {
    // The later blocks of the range matter only to a direct read: otherwise the lookup asks
    // for this block alone (a request of many blocks costs one probe a block, not a probe of
    // the whole rest of the range for each).
    const bool may_direct = !buffered_only && direct_allowed(INDX, R.N, R.IP);
    int n = may_direct ? R.N : std::min(R.N, NWR - R.IP % NWR);
    const Lookup f = lookup(INDX, R.IP, n);
    if (f.failed)
      return shell::SAFE.IERR();
    int L = f.result;
    if (L <= 0) {
      if (area(INDX + PX_LADASY) < 0) {
        finish_write_behind(INDX);
        continue;
      }
      if (may_direct) {
        const int st = direct_read(INDX, A);
        if (st < 0) {
          if (st == FILE_SPACE) {
            platform::write(print_unit(), EXTEND_SIZE_FMT);
            return read_failure(FILE_SPACE, INDX, NW, IP0);
          }
          return st == -1 ? read_failure(-1, INDX, NW, IP0) : st;
        }
        if (st == 1) {
          buffered_only = true;
          if (L == 0) { // the file held nothing: noted whatever the switch
            shell::SAFE_Block& S = shell::SAFE;
            const int md = S.IPSWMD();
            S.IPSWMD() = -3;
            TRAC02(4);
            S.IPSWMD() = md;
          }
        }
        continue;
      }
      L = read_block(INDX, R.IP - R.IP % NWR);
      if (L < 0) {
        if (L == FILE_SPACE)
          platform::write(print_unit(), EXTEND_SIZE_FMT);
        return read_failure(L, INDX, NW, IP0);
      }
    }
    copy_out(L, A);
  }
  if (R.N < 0)
    return read_failure(-4, INDX, NW, IP0);
  IP = IP0 + NW;
  int st = 0;
  int lad = 0;
  const int wb = start_write_behind(INDX, st, lad);
  if (wb < 0) {
    if (wb == FILE_SPACE)
      platform::write(print_unit(),
                      EXTEND_SIZE_BUFFER_FMT,
                      area(lad + BF_OWNER),
                      area(lad + BF_ADDR),
                      area(INDX + PX_MRC));
    read_failure(wb, INDX, NW, IP0);
    if (wb == -12) {
      platform::write(print_unit(), ASYNC_FMT, st, indu(INDX), lad);
      file_size_line(" ***", INDX, area(lad + BF_ADDR));
    }
    return wb;
  }
  return NW;
}

int IBWT02(int INDX, int NW, std::span<int> A, int& IP)
{
  TransferRecord& R = pool_state.record;
  R = {INDX, NW, IP - 1, 1, 0, 0, OP_IBWT};
  trace(0);
  const int IP0 = IP;
  WriteFault fault;
  if (NW < 0 || static_cast<std::size_t>(NW) > A.size()) {
    fault.code = -4;
    return report_write_failure(INDX, NW, IP0, fault);
  }
  if (!pool_sound())
    return shell::SAFE.IERR();
  const int NWR = nwr();
  while (R.N > 0) {
    const int off = R.IP % NWR;
    const int b = R.IP - off;
    const int MRC = area(INDX + PX_MRC);
    const std::int64_t kmax = MRC <= 0 ? 0 : (static_cast<std::int64_t>(MRC - 1) / NWR + 1) * NWR;
    const int KMAX = static_cast<int>(std::min<std::int64_t>(kmax, INT_MAX));
    const bool may_direct = (!parameters.LZERO || b <= KMAX) && direct_allowed(INDX, R.N, R.IP);
    int n =
      may_direct ? R.N + off : NWR; // as in reading: the rest of the range only for a direct write
    const Lookup f = lookup(INDX, b, n);
    if (f.failed)
      return shell::SAFE.IERR();
    int L = f.result;
    if (L <= 0) {
      if (area(INDX + PX_LADASY) < 0) {
        finish_write_behind(INDX);
        continue;
      }
      if (MRC < 0) {
        fault.code = -9;
        return report_write_failure(INDX, NW, IP0, fault);
      }
      if (may_direct) {
        const int st = direct_write(INDX, A, fault);
        if (st < 0) {
          if (fault.code == 0)
            return st; // a corrupted pool, reported by the lookup
          return report_write_failure(INDX, NW, IP0, fault);
        }
        if (st == 0)
          continue;
      }
      L = write_block(INDX, b, KMAX, off > 0 || R.N < NWR, fault);
      if (L < 0)
        return report_write_failure(INDX, NW, IP0, fault);
    }
    copy_in(INDX, L, A);
  }
  if (R.N < 0) {
    fault.code = -4;
    return report_write_failure(INDX, NW, IP0, fault);
  }
  IP = IP0 + NW;
  int st = 0;
  int lad = 0;
  const int wb = start_write_behind(INDX, st, lad);
  if (wb < 0) {
    fault = {wb, st, area(lad + BF_ADDR), lad};
    return report_write_failure(INDX, NW, IP0, fault);
  }
  return NW;
}

void TRAC02(int KIND)
{
  shell::SAFE_Block& S = safe();
  const TransferRecord& R = pool_state.record;
  const int md = std::abs(S.IPSWMD());
  const int cd = std::abs(S.IPSWCD());
  const bool dump = R.OP == OP_IERR;
  const bool packet_op = R.OP == OP_IAWT || R.OP == OP_IARD || R.OP == OP_ICHK;
  if (!dump && !(packet_op ? md > 2 : (md > 2 || cd > 2)))
    return;
  const int unit = print_unit();
  if (pool_state.trace_lines % 25 == 0)
    platform::write(unit, packet_op ? TRACE_PACKET_HEAD_FMT : TRACE_BUFFER_HEAD_FMT);
  pool_state.trace_lines = (pool_state.trace_lines + 1) % 25;
  const std::string_view op = R.OP >= 0 && R.OP <= OP_ICHK ? OP_TEXTS[R.OP] : "????";
  const int INDX = R.INDX;
  const bool packet_known = INDX > -PX_INDT && INDX <= shell::SAFE_Block::IPACK_WORDS;
  const auto word = [&](int OFFSET) { return packet_known ? area(INDX + OFFSET) : 0; };
  if (packet_op)
    platform::write(unit,
                    TRACE_PACKET_FMT,
                    op,
                    KIND,
                    word(PX_INDU),
                    INDX,
                    R.N,
                    R.IP,
                    R.IA,
                    R.LAD,
                    R.IST,
                    word(PX_MRC),
                    word(PX_TAIL),
                    word(PX_HEAD),
                    word(PX_IPOS),
                    word(PX_NWTR),
                    word(PX_NWSI));
  else
    platform::write(unit,
                    TRACE_BUFFER_FMT,
                    op,
                    KIND,
                    word(PX_INDU),
                    INDX,
                    R.N,
                    R.IP,
                    R.IA,
                    R.LAD,
                    R.IST,
                    word(PX_MRC),
                    word(PX_TAIL),
                    word(PX_HEAD),
                    word(PX_LADASY));
  if (!(dump || md > 3 || cd > 3) || !packet_known || !pool_built())
    return;
  int count = 0;
  for (int L = area(INDX + BF_NEXT); L > INDX && count <= S.NBUF(); L = area(L + BF_NEXT), ++count)
    platform::write(unit,
                    TRACE_CHAIN_FMT,
                    L,
                    area(L + BF_PREV),
                    area(L + BF_NEXT),
                    area(L + BF_ADDR),
                    area(L + BF_OWNER),
                    area(L + BF_STAMP));
}

void BUOP01()
{
  shell::SAFE_Block& S = safe();
  const int unit = print_unit();
  if (S.IPSWAL() >= 2)
    platform::write(unit, BUOP01_ENTER_FMT);
  const int NWR = S.NWR();
  const int NBYIN = parameters.NBYIN;
  ExtendedArea& X = pool_state.extended;
  if (!X.asked) {
    X.asked = true;
    int size = 0;
    shell::GETMSZ("VKSBUF", size);
    if (size > 0 && NBYIN > 0)
      parameters.LENEXT =
        parameters.LENEXT == 0 ? size / NBYIN : std::max(parameters.LENEXT, size / NBYIN);
  }

  // The extended area: allocated once, cut into buffers; fewer than 3 are not used.
  int E = 0;
  if (NWR > 0 && NBYIN > 0 && parameters.LENEXT > NWR) {
    const std::int64_t bytes = static_cast<std::int64_t>(parameters.LENEXT) * NBYIN;
    if (X.words == nullptr) {
      // Its indexes must stay integers above the buffer area's own.
      const std::int64_t words =
        std::min<std::int64_t>(bytes / 4, INT_MAX - EXTENDED_FIRST - (NWR + BUFFER_EXTRA));
      std::int64_t offset = 0;
      CioAlloc(words * 4, &shell::SAFE, offset);
      if (offset != 0) {
        X.offset = offset;
        X.words = static_cast<int*>(cio_block(&shell::SAFE, offset));
        X.nwords = static_cast<int>(words);
      }
    }
    if (X.words != nullptr) {
      E = X.nwords / (NWR + BUFFER_EXTRA);
      if (E < 3) {
        platform::write(unit, EXTENDED_SMALL_FMT, bytes, static_cast<std::int64_t>(X.nwords) * 4);
        CioFree(&shell::SAFE, X.offset);
        X.words = nullptr;
        X.nwords = 0;
        E = 0;
      }
    }
  }

  const int NEXT = S.next_packet();
  const int LENGT = S.LENGT();
  const std::int64_t estimate =
    NWR > 0 ? (static_cast<std::int64_t>(LENGT) - NEXT - 3 - 3LL * E - TOP_FREE + 1) / (NWR + 8)
            : 0;
  if (estimate < 3 || NEXT < 1) {
    S.IERR() = -5;
    platform::write(unit, BUOP01_ERROR_FMT, -5, LENGT, NEXT, NWR + BUFFER_EXTRA);
    platform::write(unit, BUFFER_AREA_FMT, LENGT, NWR, estimate);
    platform::write(unit, BUOP01_LEAVE_FMT);
    return;
  }
  // NWHASH: the smallest odd number from 3 * (buffers) on that no odd number from 3 up to its
  // rounded square root + 1 divides.
  int NWHASH = static_cast<int>(3 * (estimate + E));
  if (NWHASH % 2 == 0)
    ++NWHASH;
  for (;; NWHASH += 2) {
    const int top = static_cast<int>(std::lround(std::sqrt(static_cast<double>(NWHASH)))) + 1;
    bool prime = true;
    for (int d = 3; d <= top && d < NWHASH; d += 2)
      if (NWHASH % d == 0) {
        prime = false;
        break;
      }
    if (prime)
      break;
  }
  const int IXHASH = NEXT + 2;
  S.IXHASH() = IXHASH;
  std::fill_n(&area(NEXT), NWHASH + 5, 0);
  area(IXHASH + BF_NEXT) = IXHASH;
  area(IXHASH + BF_PREV) = IXHASH;
  area(IXHASH + HX_NWHASH) = NWHASH;
  const int next2 = NEXT + NWHASH + 5;
  const int step = NWR + BUFFER_EXTRA;
  const int nstatic = std::max(0, (LENGT - next2 - TOP_FREE + 1) / step);
  S.next_packet() = next2 + 2;
  area(IXHASH) = E > 0 ? EXTENDED_FIRST + 2 : 0;
  S.NBUF() = nstatic + E;
  for (int j = 0; j < nstatic + E; ++j) {
    const int L = buffer_lad(j);
    area(L + BF_ADDR) = 0;
    area(L + BF_OWNER) = 0;
    area(L + BF_STAMP) = 0;
    chain_push_tail(IXHASH, L);
  }
  pool_state.IACCL = 1;
  if (S.IPSWAL() >= 0) {
    platform::write(unit, HASH_TABLE_FMT, NWHASH, IXHASH);
    platform::write(unit, BUFFER_AREA_FMT, LENGT, NWR, nstatic);
    if (E > 0)
      platform::write(unit, EXTENDED_AREA_FMT, X.nwords, NWR, E);
  }
}

void reset_pool()
{
  ExtendedArea& X = pool_state.extended;
  if (X.words != nullptr)
    CioFree(&shell::SAFE, X.offset);
  pool_state = {};
}

} // namespace vks
