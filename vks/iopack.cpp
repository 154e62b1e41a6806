// iopack.cpp: ICAT00 with its name rules, failure reports and byte-order test; ICSC00, ICUK00,
// DAOP00, ISWP00 and TXSW00.
#include "vks/iopack.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/recio.h"
#include "platform/text.h"
#include "shell/charutil.h"
#include "shell/files.h"
#include "shell/registry.h"
#include "shell/safe.h"
#include "shell/sysinfo.h"
#include "vks/cio.h"
#include "vks/listing_lines.h"
#include "vks/msglog.h"
#include "vks/status.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view INDT_LOW_FMT = "('     INDU less equal 0 ',I10)";
constexpr std::string_view INDT_HIGH_FMT = "('     INDU beyond buffer area ',I10)";
constexpr std::string_view NWS_FMT = "('     NWS less equal 0 ',I10)";
constexpr std::string_view ISTAT_FMT = "('     Illegal ISTAT :',I10)";
constexpr std::string_view IORG_FMT = "('     Illegal IORG : ',I10)";
constexpr std::string_view UNIT_FMT = "('     Negative unit number :',I10)";
constexpr std::string_view ARGUMENT_ERROR_FMT = "('  ** ERROR **, ICAT00 has detected an error ')";
constexpr std::string_view DIRECT_FAILED_FMT = "('     Direct access CIO OPEN failed, IOSTAT = ',I10)";
constexpr std::string_view DIRECT_ERROR_FMT = "(' *** ERROR ***, ICAT00 has detected CIO I/O  error:')";
constexpr std::string_view SEQ_FAILED_FMT = "('    Seq. VELDUN OPEN failed, IOSTAT = ',I10)";
constexpr std::string_view SEQ_ERROR_FMT = "(' *** ERROR *** ICAT00 has detected Veldun I/O  error:')";
constexpr std::string_view SEQ_OPENED_FMT = "(' Sequential file opened (CNAME,IU,NWS,STATUS) : ',A,I6,I10,3X,A)";
constexpr std::string_view DIRECT_OPENED_FMT = "(' Direct file opened: ',A)";
constexpr std::string_view DIRECT_VALUES_FMT = "(' (IUINP,NWS,IUIDNT,MXPHYS,STATUS) : ',1X,2I10,I6,I20,3X,A)";
constexpr std::string_view SWAPPED_READ_ONLY_FMT = "(' File is swapped, only read access is allowed.')";
constexpr std::string_view FORCED_FMT = "(' File is swapped (forced)')";
constexpr std::string_view AUTODETECT_FMT = "(' File is swapped (autodetect)')";
constexpr std::string_view NATIVE_FMT = "(' File is native')";
constexpr std::string_view FILE_FMT = "('     File: ',A)";
constexpr std::string_view TMPDIR_FMT = "('     A scratch file, made in the folder that TMPDIR names: ',A)";
constexpr std::string_view NO_TMPDIR_FMT = "('     A scratch file, made in the working folder (TMPDIR is not set)')";
constexpr std::string_view NO_TMPDIR_SEQUENTIAL_FMT = "('     A scratch file, made in /tmp (TMPDIR is not set)')";
constexpr std::string_view RENAME_ERROR_TEXT = " *** ERROR ***, DAOP00 has detected CIO Rename  error:";
// clang-format on

// Names are kept up to the longest path the file primitives take; a longer one is refused as
// too long rather than cut, which would name another file.
constexpr int NAME_LENGTH = CIO_MAX_PATH;
using FileName = platform::FixedText<NAME_LENGTH>;
using MessageText = platform::FixedText<PRINT_LINE>;
using Keyword = platform::FixedText<8>;

// The byte-order state of packet numbers 1 .. 100 (index 0 unused).
struct ByteOrderState {
  std::array<int, BYTE_ORDER_PACKETS + 1> state{};
  ByteOrderState() { state.fill(BO_DETECT); }
};
ByteOrderState byte_order;

int& packet(int INDT, int OFFSET)
{
  return shell::SAFE.IPACK(INDT + OFFSET);
}

int print_unit()
{
  return shell::SAFE.IW();
}

Keyword keyword_of(int ISTAT)
{
  switch (ISTAT) {
  case ST_NEW:
    return "NEW";
  case ST_OLD:
    return "OLD";
  case ST_UNKNOWN:
    return "UNKNOWN";
  case ST_SCRATCH:
    return "SCRATCH";
  default:
    return "READ";
  }
}

// The default name: PREFIX and the unit in four digits (more when the unit needs them).
void default_name(std::string_view PREFIX, int IU, FileName& NAME)
{
  platform::FixedText<12> digits;
  platform::write_internal(digits.chars(), "(I12.4)", IU);
  shell::STRJN3(
    PREFIX, digits.view().substr(static_cast<std::size_t>(shell::NBLPOS(digits) - 1)), "", NAME);
}

int argument_error(std::string_view FMT, int VALUE, int CODE)
{
  MessageText text;
  platform::write_internal(text.chars(), FMT, VALUE);
  platform::write(print_unit(), ARGUMENT_ERROR_FMT);
  log_and_print(text, PRINT_LINE);
  return CODE;
}

// The failure exit of a direct open: the handle's status (or -7 for a full disk) and errno.
int direct_open_failure(int HANDLE, int ERRNO)
{
  int status = HANDLE > 0 ? -HANDLE : HANDLE;
  if (file_space_errno(ERRNO))
    status = FILE_SPACE;
  MessageText text;
  platform::write_internal(text.chars(), DIRECT_FAILED_FMT, status);
  platform::write(print_unit(), DIRECT_ERROR_FMT);
  log_and_print(text, PRINT_LINE);
  log_os_message(ERRNO);
  return status;
}

int sequential_open_failure(int IOS)
{
  MessageText text;
  platform::write_internal(text.chars(), SEQ_FAILED_FMT, IOS);
  platform::write(print_unit(), SEQ_ERROR_FMT);
  log_and_print(text, PRINT_LINE);
  log_io_status(IOS);
  return file_space_status(IOS) ? FILE_SPACE : -IOS;
}

// After an open failure: the file's name (none for a name that did not fit), and for a scratch
// file named under the run's temporary-file name, the folder it was made in and the variable
// that names it: a TMPDIR that names no folder, a file or a folder that cannot be written is
// found here. A sequential scratch file is made by the record I/O layer under a name of its own,
// in TMPDIR or else /tmp: only its folder is named.
void name_the_file(const FileName& NAME, bool IN_TMPDIR, bool SEQUENTIAL_SCRATCH = false)
{
  if (NAME.len_trim() > 0 && !SEQUENTIAL_SCRATCH)
    platform::write(print_unit(), FILE_FMT, NAME.trimmed());
  if (!IN_TMPDIR)
    return;
  platform::FixedText<NAME_LENGTH> dir;
  shell::ENVVAR("TMPDIR", dir);
  if (dir.len_trim() > 0)
    platform::write(print_unit(), TMPDIR_FMT, dir.trimmed());
  else
    platform::write(print_unit(), SEQUENTIAL_SCRATCH ? NO_TMPDIR_SEQUENTIAL_FMT : NO_TMPDIR_FMT);
}

// Opens the sequential unit IU; 0 or the record I/O status.
int open_sequential(int IU, const FileName& NAME, Keyword& KEY, int& ISTAT)
{
  platform::OpenSpec spec;
  spec.formatted = false;
  spec.file = std::string(NAME.trimmed());
  int istat = 0;
  if (KEY == "SCRATCH") {
    spec.status = platform::OpenStatus::SCRATCH;
    istat = ST_SCRATCH;
  } else if (KEY == "READ") {
    KEY = "OLD";
    spec.status = platform::OpenStatus::READ;
  } else {
    if (KEY == "NEW" && NAME.len_trim() > 0) {
      int ires = 0; // a backup that cannot be made shows in the open that follows
      shell::RENFIL(NAME, spec.file + ".bak", ires);
    }
    platform::parse_open_status(KEY.view(), spec.status);
  }
  const int ios = platform::open(IU, spec);
  if (ios == 0)
    ISTAT = istat;
  return ios;
}

// The file at HANDLE was written in the other byte order: its first word, the header of the
// packed 8-character key (8 * 256 + 3), reads 65 536 or more, and its second holds "HELV".
bool written_swapped(int HANDLE)
{
  std::array<int, 2> words{};
  int err = 0;
  int moved = 0;
  CioTransfer(HANDLE, 0, 0, 2, words, err, moved);
  int magic = 0;
  std::memcpy(&magic, "HELV", 4);
  return moved == 2 && words[1] == magic && words[0] >= 65536;
}

bool ends_with_qeb(const FileName& NAME)
{
  FileName upper = NAME;
  shell::UPCASE(upper.chars());
  const std::string_view t = upper.trimmed();
  return t.size() >= 5 && t.substr(t.size() - 4) == ".QEB";
}

// The name the file gets: CNAME, the default for a blank one, under the temporary-file prefix
// for a scratch file whose given name holds no "/". False when it does not fit in NAME.
bool effective_name(std::string_view CNAME, int IU, bool SCRATCH, FileName& NAME)
{
  if (platform::len_trim(CNAME) > NAME_LENGTH)
    return false;
  NAME = CNAME;
  if (NAME.len_trim() == 0)
    default_name(SCRATCH ? "SCR" : "VKS", IU, NAME);
  if (SCRATCH && CNAME.find('/') == std::string_view::npos) {
    platform::FixedText<80> prefix;
    shell::TMPNAM(prefix.chars());
    platform::FixedText<10> count;
    if ((shell::GetFlagPair() & 1u) != 0)
      platform::write_internal(
        count.chars(), "(I10.10)", static_cast<long long>(shell::GetInitCount() % 10000000000ull));
    if (prefix.len_trim() + NAME.len_trim() + count.len_trim() > NAME_LENGTH)
      return false;
    shell::STRJN3(prefix, NAME, count, NAME);
  }
  return true;
}

} // namespace

bool packet_in_area(int INDT)
{
  return INDT >= 1 && INDT <= shell::SAFE_Block::IPACK_WORDS - (PACKET_WORDS - 1);
}

int ICAT00(int INDT, int NWS, int& MXPHYS, int IU, std::string_view CNAME, int& ISTAT, int IORG)
{
  if (INDT <= 0)
    return argument_error(INDT_LOW_FMT, INDT, -1);
  if (!packet_in_area(INDT))
    return argument_error(INDT_HIGH_FMT, INDT, -1);
  if (NWS <= 0)
    return argument_error(NWS_FMT, NWS, -2);
  if (ISTAT < ST_NEW || ISTAT > ST_READ || ISTAT == 4)
    return argument_error(ISTAT_FMT, ISTAT, -3);
  if (IORG != ORG_SEQUENTIAL && IORG != ORG_DIRECT)
    return argument_error(IORG_FMT, IORG, -4);
  if (IU < 0)
    return argument_error(UNIT_FMT, IU, -5);

  Keyword key = keyword_of(ISTAT);
  FileName name;
  const bool in_tmpdir = ISTAT == ST_SCRATCH && CNAME.find('/') == std::string_view::npos;
  if (!effective_name(CNAME, IU, ISTAT == ST_SCRATCH, name)) {
    const int status = IORG == ORG_DIRECT ? direct_open_failure(-1, ENAMETOOLONG)
                                          : sequential_open_failure(platform::ios::FILE_NAME_ERROR);
    name_the_file(FileName(), in_tmpdir); // the name it would have had does not fit
    return status;
  }
  int end = 0;
  int handle = IU;
  if (IORG == ORG_SEQUENTIAL) {
    const int ios = open_sequential(IU, name, key, ISTAT);
    if (ios != 0) {
      const int status = sequential_open_failure(ios);
      name_the_file(name, in_tmpdir, key == "SCRATCH");
      return status;
    }
    end = key == "OLD" ? -1 : 0;
    MXPHYS = SEQUENTIAL_LIMIT;
    if (shell::SAFE.IPSWSA() >= 0)
      platform::write(print_unit(), SEQ_OPENED_FMT, name.trimmed(), IU, NWS, key);
  } else {
    int err = 0;
    std::int64_t length = 0;
    CioOpen(ISTAT, err, handle, length, name);
    if (handle < 0) {
      const int status = direct_open_failure(handle, err);
      name_the_file(name, in_tmpdir);
      return status;
    }
    CioSetSwap(handle, 0);
    end = static_cast<int>(length); // CioOpen refuses longer files
    if (ISTAT != ST_SCRATCH)
      ISTAT = length > 0 ? 3 : 4;
    if ((key == "OLD" || key == "READ") && length == 0) {
      end = -1;
      ISTAT = 0;
    }
    MXPHYS = DIRECT_LIMIT;
    if (shell::SAFE.IPSWMD() >= 0) {
      platform::write(print_unit(), DIRECT_OPENED_FMT, name.trimmed());
      platform::write(print_unit(), DIRECT_VALUES_FMT, IU, NWS, handle, length, key);
      count_listing_lines(print_unit(), 2);
    }
  }

  // The byte order. A swapped file found in this packet before is tested afresh.
  const int IPAK = (INDT + PACKET_WORDS - 1) / PACKET_WORDS;
  if (ISWP00(0, IPAK) == BO_SWAPPED)
    ISWP00(BO_DETECT, IPAK);
  // Only a direct file can be tested: the handle word of a sequential one is a unit number.
  if (IORG == ORG_DIRECT && (key == "READ" || key == "OLD") && ends_with_qeb(name) &&
      ISWP00(0, IPAK) == BO_DETECT && written_swapped(handle)) {
    ISWP00(BO_SWAPPED, IPAK);
    CioSetSwap(handle, 1);
    if (key == "OLD") {
      ISTAT = 6;
      platform::write(print_unit(), SWAPPED_READ_ONLY_FMT);
    }
  }
  if (shell::SAFE.IPSWMD() >= 0) {
    const int state = ISWP00(0, IPAK);
    if (state == BO_FORCED)
      platform::write(print_unit(), FORCED_FMT);
    else if (state == BO_SWAPPED)
      platform::write(print_unit(), AUTODETECT_FMT);
    else if (state < 0)
      platform::write(print_unit(), NATIVE_FMT);
    count_listing_lines(print_unit(), 1);
  }

  packet(INDT, PK_NWS) = NWS;
  packet(INDT, PK_END) = end;
  packet(INDT, PK_RECPOS) = 1;
  packet(INDT, PK_IUINP) = IU;
  packet(INDT, PK_IORG) = IORG;
  packet(INDT, PK_COUNT) = -1;
  packet(INDT, PK_IUIDNT) = handle;
  return 0;
}

std::string effective_file_name(std::string_view CNAME, int IU, int ISTAT)
{
  FileName name;
  if (!effective_name(CNAME, IU, ISTAT == ST_SCRATCH, name))
    return {};
  return std::string(name.trimmed());
}

int ICSC00(int& IU, int NWS, int& MXPHYS)
{
  const int INDT = shell::SAFE.next_packet();
  int ISTAT = ST_SCRATCH;
  const int status =
    ICAT00(INDT, NWS, MXPHYS, IU > 0 ? IU : -IU, "", ISTAT, IU > 0 ? ORG_DIRECT : ORG_SEQUENTIAL);
  IU = INDT;
  return status;
}

int ICUK00(int& IU, int NWS, int& MXPHYS, std::string_view CNAME)
{
  const int INDT = shell::SAFE.next_packet();
  int ISTAT = ST_UNKNOWN;
  const int status = ICAT00(
    INDT, NWS, MXPHYS, IU > 0 ? IU : -IU, CNAME, ISTAT, IU > 0 ? ORG_DIRECT : ORG_SEQUENTIAL);
  IU = INDT;
  return status;
}

int DAOP00(std::string_view CNAME, int ISTAT)
{
  const std::string_view name = platform::trim(CNAME);
  if (ISTAT != ST_NEW || name.empty())
    return 0;
  int err = 0;
  int result = 0;
  CioRename(name, std::string(name) + ".bak", err, result);
  if (result >= 0)
    return 0;
  MessageText text(RENAME_ERROR_TEXT);
  log_and_print(text, PRINT_LINE);
  log_os_message(err);
  return -205;
}

int ISWP00(int IVAL, int IPAK)
{
  if (IPAK < 1 || IPAK > BYTE_ORDER_PACKETS)
    return -1; // no state kept: native
  int& state = byte_order.state[static_cast<std::size_t>(IPAK)];
  if (IVAL != 0)
    state = IVAL;
  return state;
}

int TXSW00(int IPAK, platform::View1<int> IWORDS)
{
  if (ISWP00(0, IPAK) <= 0 || IWORDS.size() < 1)
    return 0;
  const int N = IWORDS(1) % 256;
  for (int I = 2; I <= N && I <= IWORDS.size(); ++I) {
    char c[4];
    std::memcpy(c, &IWORDS(I), 4);
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
    std::memcpy(&IWORDS(I), c, 4);
  }
  return N;
}

void reset_iopack()
{
  byte_order.state.fill(BO_DETECT);
}

} // namespace vks
