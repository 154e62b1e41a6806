// transfer.cpp: sector transfers of direct files, record transfers of sequential units, the
// packet's transfer count, commit and close, and direct-access records of a unit.
#include "vks/transfer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/cio.h"
#include "vks/iopack.h"
#include "vks/msglog.h"
#include "vks/status.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view INDU_ZERO_FMT = "('     INDU equal 0 ',I10)";
constexpr std::string_view INDU_AREA_FMT = "('     INDU beyond buffer area ',I10)";
constexpr std::string_view INDI_AREA_FMT = "('     INDI beyond buffer area ',I10)";
constexpr std::string_view SECTOR_SIZE_FMT = "('     Sector size not positive : ',I10)";
constexpr std::string_view MISALIGNED_FMT = "('     Transfer address not at start of sector : ',I10)";
constexpr std::string_view NEGATIVE_COUNT_FMT = "('     Negative word count : ',I10)";
constexpr std::string_view BEYOND_FMT = "('     Transfer beyond the largest word address : ',I10)";
constexpr std::string_view ZERO_WORDS_TEXT = "     Warning: Called with zero words";
constexpr std::string_view WRITE_GENERAL_FMT = "(' ** ERROR ** : Error detected in IOUT00 ')";
constexpr std::string_view READ_GENERAL_FMT = "(' ** ERROR ** : Error detected in IOUT00( module IINP00) ')";
constexpr std::string_view WRITE_FAILED_FMT = "('     Error status from direct access CIO write:',I5,' File',I10,' Pointer',I15,' Length',I10,' Errno:',I10)";
constexpr std::string_view READ_FAILED_FMT = "('     Error status from direct access CIO read:',I5,' File',I5,' Pointer',I15,' Length',I10,' Errno:',I10)";
constexpr std::string_view WRITE_ERROR_FMT = "(' *** ERROR ***  Error detected in IOUT00 ')";
constexpr std::string_view READ_ERROR_FMT = "(' *** ERROR ***  Error detected in IOUT00( module IINP00) ')";

constexpr std::string_view RECORD_AREA_FMT = "('     INDU beyond buffer area ',I10)";
constexpr std::string_view RECORD_WRITE_FAILED_FMT = "('     Error writing on unit : ',I10,'. Status is :',I10)";
constexpr std::string_view RECORD_READ_FAILED_FMT = "('     Error reading on unit:',I10,'. Status is:',I10)";
constexpr std::string_view RECORD_WRITE_ERROR_FMT = "(' *** ERROR ***  Error detected in ITPO00')";
constexpr std::string_view RECORD_READ_ERROR_FMT = "(' *** ERROR ***  Error detected in ITPI00')";
constexpr std::string_view REWIND_FAILED_FMT = "('     Error rewinding unit:',I10,'. Status is:',I10)";
constexpr std::string_view REWIND_ERROR_FMT = "('  ** ERROR **   Error detected in ITPR00')";
constexpr std::string_view BACKSPACE_FAILED_FMT = "('     Error backspaceing unit:',I10,'. Status is:',I10)";
constexpr std::string_view BACKSPACE_ERROR_FMT = "('  ** ERROR **  Error detected in ITPB00')";

constexpr std::string_view COMMIT_FAILED_FMT = "('     Error status from direct access CIO commit:',I5,' File',I10,' Errno:',I10)";
constexpr std::string_view COMMIT_ERROR_FMT = "(' *** ERROR ***  Error detected in ICOM00 ')";
constexpr std::string_view CLOSE_FAILED_FMT = "('     Error status from direct access CIO close:',I5,' File',I10,' Errno:',I10)";
constexpr std::string_view CLOSE_UNIT_FAILED_FMT = "('     Error closing unit:',I10,'. Status is:',I10)";
constexpr std::string_view CLOSE_ERROR_FMT = "(' *** ERROR ***  Error detected in ICLO00 ')";
// clang-format on

using MessageText = platform::FixedText<PRINT_LINE>;

// The words of a sector write that the caller's array lacks come from here, a piece at a time.
constexpr int ZERO_PIECE = 1024;

int& packet(int INDT, int OFFSET)
{
  return shell::SAFE.IPACK(INDT + OFFSET);
}

int print_unit()
{
  return shell::SAFE.IW();
}

// |INDU| as a packet index, or 0 when it names no packet inside the buffer area.
int packet_of(int INDU)
{
  if (INDU == INT_MIN)
    return 0;
  const int K = std::abs(INDU);
  return packet_in_area(K) ? K : 0;
}

int saturated(std::int64_t V)
{
  return static_cast<int>(std::clamp<std::int64_t>(V, INT_MIN, INT_MAX));
}

// Adds M words to the transfer count of packet INDI unless a wait is pending there.
void count_words(int INDI, std::int64_t M)
{
  int& count = packet(INDI, PK_COUNT);
  if (count >= 0)
    count = saturated(count + M);
}

// The text goes to the log as it is and to the print unit behind " *** ".
void log_then_print_starred(MessageText& TEXT)
{
  CMSG00(TEXT.view(), PRINT_LINE);
  TEXT.sub(1, 5) = " *** ";
  PRTL00(TEXT, PRINT_LINE);
}

// A full disk or quota: SAFE's error flag and the status become FILE_SPACE.
int file_space(int STATUS, bool FULL)
{
  if (!FULL)
    return STATUS;
  shell::SAFE.IERR() = FILE_SPACE;
  return FILE_SPACE;
}

// The general error exit of IOUT00 and IINP00: the line, then the text, logged and printed.
int general_error(bool WRITE, MessageText& TEXT, int STATUS)
{
  platform::write(print_unit(), WRITE ? WRITE_GENERAL_FMT : READ_GENERAL_FMT);
  log_then_print_starred(TEXT);
  return STATUS;
}

template<class... A>
int general_error(bool WRITE, std::string_view FMT, int STATUS, const A&... a)
{
  MessageText text;
  platform::write_internal(text.chars(), FMT, a...);
  return general_error(WRITE, text, STATUS);
}

// A failed direct transfer: its lines, then the status (-7 for a full disk).
int transfer_failure(bool WRITE, int MOVED, int HANDLE, int IP, int NW, int ERRNO)
{
  const int status = WRITE && MOVED == 0 ? -100 : MOVED;
  MessageText text;
  platform::write_internal(
    text.chars(), WRITE ? WRITE_FAILED_FMT : READ_FAILED_FMT, status, HANDLE, IP, NW, ERRNO);
  platform::write(print_unit(), WRITE ? WRITE_ERROR_FMT : READ_ERROR_FMT);
  log_then_print_starred(text);
  log_os_message(ERRNO);
  return file_space(status, file_space_errno(ERRNO));
}

// Writes NWW words at IP: A's words as far as A reaches, zeros after them. MOVED and ERRNO as
// CioTransfer's; one system transfer when A holds them all.
void write_sectors(int HANDLE, std::int64_t IP, int NWW, std::span<int> A, int& ERRNO, int& MOVED)
{
  const int from_a =
    static_cast<int>(std::min<std::int64_t>(NWW, static_cast<std::int64_t>(A.size())));
  MOVED = 0;
  ERRNO = 0;
  if (from_a > 0) {
    CioTransfer(HANDLE, 1, IP, from_a, A, ERRNO, MOVED);
    if (MOVED != from_a)
      return;
  }
  if (MOVED >= NWW)
    return;
  std::array<int, ZERO_PIECE> zeros{};
  while (MOVED < NWW) {
    const int n = std::min(NWW - MOVED, ZERO_PIECE);
    int moved = 0;
    CioTransfer(HANDLE, 1, IP + MOVED, n, zeros, ERRNO, moved);
    if (moved != n) {
      MOVED = moved < 0 ? moved : MOVED + moved;
      return;
    }
    MOVED += n;
  }
}

int sector_transfer(bool WRITE, int INDU, int NW, std::span<int> A, int IP, int INDI)
{
  const int K = packet_of(INDU);
  if (INDU == 0)
    return general_error(WRITE, INDU_ZERO_FMT, -1, 0);
  if (K == 0)
    return general_error(WRITE, INDU_AREA_FMT, -1, INDU);
  if (!packet_in_area(INDI))
    return general_error(WRITE, INDI_AREA_FMT, -1, INDI);
  const int NWS = packet(K, PK_NWS);
  if (NWS <= 0)
    return general_error(WRITE, SECTOR_SIZE_FMT, -1, NWS);
  if (IP % NWS != 0)
    return general_error(WRITE, MISALIGNED_FMT, -1, IP);
  if (NW == 0) {
    MessageText text(ZERO_WORDS_TEXT);
    return general_error(WRITE, text, 0);
  }
  if (NW < 0)
    return general_error(WRITE, NEGATIVE_COUNT_FMT, -1, NW);
  // Whole sectors are written, so that the file stays sector-aligned.
  const std::int64_t nww = WRITE ? (static_cast<std::int64_t>(NW) + NWS - 1) / NWS * NWS : NW;
  if (static_cast<std::int64_t>(IP) + nww > INT_MAX)
    return general_error(WRITE, BEYOND_FMT, -1, IP);

  const int handle = packet(K, PK_IUIDNT);
  const int E = packet(K, PK_END);
  std::int64_t wanted = nww;
  if (!WRITE && E >= 0) {
    const std::int64_t there = static_cast<std::int64_t>(E) - IP; // words up to the end of data
    if (there <= 0)
      return -3; // END of DATA: nothing there, and nothing said
    wanted = std::min<std::int64_t>(wanted, there);
  }
  if (!WRITE) // never more than the array holds
    wanted = std::min<std::int64_t>(wanted, static_cast<std::int64_t>(A.size()));
  const int count = static_cast<int>(wanted);

  int err = 0;
  int M = 0;
  if (WRITE)
    write_sectors(handle, IP, count, A, err, M);
  else
    CioTransfer(handle, 0, IP, count, A, err, M);
  if (!WRITE && M == 0)
    return -3;
  if (M <= 0 || (WRITE && M != count))
    return transfer_failure(WRITE, M <= 0 ? M : -1, handle, IP, NW, err);

  count_words(INDI, M);
  const std::int64_t last = static_cast<std::int64_t>(IP) + M;
  int& end = packet(K, PK_END);
  if (end < 0 && last > -static_cast<std::int64_t>(end))
    end = saturated(-last);
  else if (end >= 0 && WRITE && last > end)
    end = saturated(last);
  return M;
}

// The failure tail of the record routines: the text to the log and, behind " *** ", to the
// print unit; then the status text likewise.
int record_failure(std::string_view LINE_FMT, MessageText& TEXT, int IOS, bool WRITE)
{
  platform::write(print_unit(), LINE_FMT);
  log_then_print_starred(TEXT);
  log_io_status(IOS);
  return file_space(-IOS, WRITE && file_space_status(IOS));
}

int record_transfer(bool WRITE, int INDU, std::span<int> A)
{
  const int K = packet_of(INDU);
  if (K == 0) {
    MessageText text;
    platform::write_internal(text.chars(), RECORD_AREA_FMT, INDU);
    platform::write(print_unit(), WRITE ? RECORD_WRITE_ERROR_FMT : RECORD_READ_ERROR_FMT);
    log_then_print_starred(text);
    return -1;
  }
  const int len = std::max(packet(K, PK_NWS), 0);
  const int unit = packet(K, PK_IUINP);
  const std::int64_t P = packet(K, PK_RECPOS);
  const std::size_t from_a = std::min(static_cast<std::size_t>(len), A.size());
  int ios = 0;
  if (WRITE) {
    std::array<platform::Bytes, 2> pieces{platform::Bytes{A.data(), from_a * 4}};
    std::vector<int> zeros; // only when A ends before the record does
    std::size_t npieces = 1;
    if (from_a < static_cast<std::size_t>(len)) {
      zeros.assign(static_cast<std::size_t>(len) - from_a, 0);
      pieces[1] = platform::Bytes{zeros.data(), zeros.size() * 4};
      npieces = 2;
    }
    ios = platform::write_unformatted(unit, std::span(pieces).first(npieces));
  } else {
    const platform::MutBytes piece{A.data(), from_a * 4};
    ios = platform::read_unformatted(unit, std::span<const platform::MutBytes>(&piece, 1));
  }
  if (ios != 0) {
    MessageText text;
    platform::write_internal(
      text.chars(), WRITE ? RECORD_WRITE_FAILED_FMT : RECORD_READ_FAILED_FMT, unit, ios);
    return record_failure(WRITE ? RECORD_WRITE_ERROR_FMT : RECORD_READ_ERROR_FMT, text, ios, WRITE);
  }
  count_words(K, len);
  const std::int64_t last = P + len - 1;
  int& end = packet(K, PK_END);
  if (WRITE)
    end = saturated(last);
  else if (end < 0 && last > -static_cast<std::int64_t>(end))
    end = saturated(-last);
  packet(K, PK_RECPOS) = saturated(P + len);
  return len;
}

} // namespace

int IOUT00(int INDU, int NW, std::span<int> A, int IP, int INDI)
{
  return sector_transfer(INDU > 0, INDU, NW, A, IP, INDI);
}

int IINP00(int INDU, int NW, std::span<int> A, int IP, int INDI)
{
  return sector_transfer(INDU < 0, INDU, NW, A, IP, INDI);
}

int ITPO00(int INDU, std::span<int> A)
{
  return record_transfer(INDU > 0, INDU, A);
}

int ITPI00(int INDU, std::span<int> A)
{
  return record_transfer(INDU < 0, INDU, A);
}

int ITPR00(int INDU)
{
  const int K = packet_of(INDU);
  if (K == 0)
    return -1;
  const int unit = packet(K, PK_IUINP);
  const int ios = platform::rewind(unit);
  if (ios == 0) {
    packet(K, PK_RECPOS) = 1;
    return 0;
  }
  MessageText text;
  platform::write_internal(text.chars(), REWIND_FAILED_FMT, unit, ios);
  platform::write(print_unit(), REWIND_ERROR_FMT);
  text.sub(1, 5) = " *** ";
  log_and_print(text, PRINT_LINE);
  log_io_status(ios);
  return -ios;
}

int ITPB00(int INDU)
{
  const int K = packet_of(INDU);
  if (K == 0)
    return -1;
  const int unit = packet(K, PK_IUINP);
  const int ios = platform::backspace(unit);
  if (ios == 0) {
    const int len = std::max(packet(K, PK_NWS), 0);
    packet(K, PK_RECPOS) = std::max(1, packet(K, PK_RECPOS) - len);
    return 0;
  }
  MessageText text;
  platform::write_internal(text.chars(), BACKSPACE_FAILED_FMT, unit, ios);
  platform::write(print_unit(), BACKSPACE_ERROR_FMT);
  log_and_print(text, PRINT_LINE);
  log_io_status(ios);
  return -ios;
}

int IRES00(int INDU)
{
  if (const int K = packet_of(INDU))
    packet(K, PK_COUNT) = 0;
  return 0;
}

int IRST00(int INDU)
{
  return IRES00(INDU);
}

int IWAT00(int INDU)
{
  if (const int K = packet_of(INDU))
    packet(K, PK_COUNT) = -1;
  return 0;
}

int ICHK00(int INDU, int INDI)
{
  const int K = packet_of(INDU);
  if (K == 0 || !packet_in_area(INDI) || packet(K, PK_COUNT) < 0)
    return 0;
  const int count = packet(INDI, PK_COUNT);
  packet(INDI, PK_COUNT) = 0;
  return count;
}

int IFIN00(int INDU)
{
  const int K = packet_of(INDU);
  if (K == 0)
    return 0;
  if (packet(K, PK_COUNT) >= 0)
    packet(K, PK_COUNT) = 0;
  const int end = packet(K, PK_END);
  return end == INT_MIN ? INT_MAX : std::abs(end);
}

int ICOM00(int INDU)
{
  const int K = packet_of(INDU);
  if (K == 0 || packet(K, PK_IORG) != ORG_DIRECT)
    return 0;
  const int handle = packet(K, PK_IUIDNT);
  int err = 0;
  int result = 0;
  CioCommit(handle, err, result);
  if (result >= 0)
    return 0;
  MessageText text;
  platform::write_internal(text.chars(), COMMIT_FAILED_FMT, result, handle, err);
  platform::write(print_unit(), COMMIT_ERROR_FMT);
  log_then_print_starred(text);
  log_os_message(err);
  return file_space(result, file_space_errno(err));
}

int ICLO00(int INDU)
{
  const int K = packet_of(INDU);
  if (K == 0)
    return 0;
  const int org = packet(K, PK_IORG);
  const int handle = packet(K, PK_IUIDNT);
  if (org == ORG_SEQUENTIAL) {
    const int ios = platform::close(handle);
    if (ios == 0)
      return 0;
    MessageText text;
    platform::write_internal(text.chars(), CLOSE_UNIT_FAILED_FMT, handle, ios);
    return record_failure(CLOSE_ERROR_FMT, text, ios, true);
  }
  if (org != ORG_DIRECT)
    return 0; // never opened: its handle word is no descriptor of ours
  int err = 0;
  int result = 0;
  CioClose(handle, err, result);
  if (result >= 0)
    return 0;
  MessageText text;
  platform::write_internal(text.chars(), CLOSE_FAILED_FMT, result, handle, err);
  platform::write(print_unit(), CLOSE_ERROR_FMT);
  log_then_print_starred(text);
  log_os_message(err);
  return file_space(result, file_space_errno(err));
}

int IDTR00(int MODE, int IU, int IREC, std::span<int> A, int NW)
{
  if (MODE != 1 && MODE != 2)
    return -999;
  const bool write = MODE == 1;
  if (NW < 0 || static_cast<std::size_t>(NW) > A.size())
    return write ? platform::ios::RECORD_OVERFLOW : platform::ios::TOO_MUCH_DATA;
  const std::span<int> words = A.first(static_cast<std::size_t>(NW));
  const int st = write
                   ? platform::write_direct(IU, IREC, std::array{platform::as_bytes_of(words)})
                   : platform::read_direct(IU, IREC, std::array{platform::as_mut_bytes_of(words)});
  if (st == platform::ios::END_OF_FILE || st == platform::ios::NO_SUCH_RECORD)
    return -3;
  return st;
}

} // namespace vks
