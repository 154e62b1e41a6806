// units.cpp: the unit table of the record I/O layer and the file transport behind it: open,
// close, inquire, rewind, backspace, end-file and flush; formatted sequential records (one line
// each, LF-terminated, bytes as they are) and unformatted sequential records with 4-byte
// little-endian length markers.
//
// Conventions of this layer, beyond what recio.h promises:
// - Units 5 and 6 start connected to standard input and standard output. An open connects them
//   to a file; a close leaves them unconnected (I/O then gives OPEN_REQUIRED) until the next open
//   or close_all_units, which returns the whole table to its start state. UNIT_STAR and
//   UNIT_STDERR cannot be opened (INVALID_UNIT); closing them only flushes them.
// - A write on a regular file makes the record written the last of the file, as on a sequential
//   file: the first write after an open, read or positioning truncates the file there.
// - A formatted unit with a record length writes at most RECL characters of a longer record and
//   reports RECORD_OVERFLOW; reads are not limited by it.
// - After END_OF_FILE the unit stays at its end; a backspace then steps back over the end of the
//   file only (the next read gives END_OF_FILE again), a second one over the last record.
// - Rewind, backspace and end-file on an unconnected unit give OPEN_REQUIRED; flush and close of
//   an unconnected unit do nothing and give 0. Inquire never fails for a unit number: an invalid
//   one has exists = false.
// - Records read through standard input or written to standard output behave as on a file, but
//   the standard streams are never truncated, positioned or closed. Pipes and terminals transfer
//   records but cannot be positioned: rewind gives OS_BASE + ESPIPE, backspace BACKSPACE_ERROR,
//   end-file ENDFILE_ERROR.
// - An existing file that may not be written is opened read-only by OLD and UNKNOWN (writes then
//   give WRITE_TO_READONLY); APPEND, REPLACE and NEW need write access.
// - Output is buffered. It reaches the file at flush, close, close_all_units, exit_process and at
//   the end of the process (an atexit hook, so a return from main loses nothing either).
// - A followed unit (follow_unit: the listing) holds its records in a buffer of its own, written
//   to the descriptor when it is full, at every flush, and by a timer's signal a second after a
//   record came to an empty hold; a stop signal's handler can write what it holds
//   (write_followed_unit; that write-out is write_out.cpp's). Its stream is handed the file only
//   for the other operations: every one first writes out what is held and puts the stream where
//   the descriptor is, and the first write after them flushes the stream, which hands the
//   position back to the descriptor.
// - Each unit keeps its first write or close error: bytes it accepted that did not reach the
//   file. A unit closed with one is listed as lost output, and the end of the process reports
//   every lost file and fails (process.cpp). Statuses that reach the caller before anything is
//   accepted (WRITE_TO_READONLY, a record cut at RECL) are not lost output.
#include "platform/recio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/units_internal.h"
#include "platform/write_out_internal.h"

namespace platform {

int unit_detail::exception_status(int FALLBACK)
{
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return INSUFFICIENT_MEMORY;
  } catch (...) {
    return FALLBACK;
  }
}

namespace {

// Status numbers of the run environment's table that recio.h does not name; the one for a
// failed allocation is shared with units_items.cpp, as is the mapping of exceptions.
using unit_detail::exception_status;
using unit_detail::INSUFFICIENT_MEMORY;
using unit_detail::report_lost_output;
constexpr int NOT_OPEN_FOR_READING = 612; // FILE NOT OPEN FOR READING OR FILE LOCKED

// Output buffer of a file unit, owned by the unit and handed to its stream: a record costs one
// memcpy and the kernel sees 64 KiB writes. (Given no buffer, setvbuf leaves the C library's own,
// of one file-system block: a loads file then went out in 4 KiB calls.)
constexpr std::size_t FILE_BUFFER = 65536;
// Records up to this many bytes, with their line end or length markers, are put together on the
// stack and go to the stream in one call; longer ones piece by piece.
constexpr std::size_t SMALL_RECORD = 512;
// Bytes of records that write_unformatted_records puts together before it calls the stream.
constexpr std::size_t BLOCK_BYTES = 4096;
// Characters a line read gathers before they join the record, and bytes a backspace reads back
// at a time.
constexpr std::size_t SCAN_BLOCK = 4096;

enum class Last {
  NONE,  // just opened or positioned
  READ,  // the last transfer read
  WRITE, // the last transfer wrote (the stream may hold unwritten bytes)
};

struct Unit {
  std::FILE* fp = nullptr;
  bool std_stream = false; // standard input, output or error: never closed, positioned, truncated
  bool read_only = false;
  bool write_only = false; // standard output and error
  bool formatted = true;
  bool scratch = false;
  bool regular = false;  // a regular file: truncation and backspace work
  bool seekable = false; // the stream can be positioned (not a pipe or terminal)
  bool direct = false;   // records by number only (pread and pwrite on the descriptor)
  int recl = 0;
  std::string name;
  bool has_id = false; // dev/ino identify the file
  dev_t dev = 0;
  ino_t ino = 0;
  Last last = Last::NONE;
  bool at_eof = false; // a read met the end of the file; the unit stays there
  // A regular file's size in bytes as last asked of the system, which bounds the length an
  // unformatted record may claim; -1 unknown. Any write through the unit makes it unknown. A
  // record that claims more is held to the size asked once more: only the file's own size may
  // refuse it, and the system is asked only for such a record, not for every one.
  off_t known_size = -1;
  bool pending_lf = false; // the record before the position has no LF yet (last line of a file)
  int first_error = 0;     // the first write or close error: output that did not reach the file
  long records = 0;        // formatted records written (or tried) since the open
  int fail_countdown = 0;  // tests: writes until the injected failure (0: none)
  int fail_errno = 0;      // tests: the error of the injected failure
  // The stream's buffer (files only; the standard streams keep theirs). It must outlive the
  // stream: close_unit frees it only after fclose.
  std::unique_ptr<char[]> buffer;
  // follow_unit: the records held and when they last went out (write_out.cpp).
  bool followed = false;
  unit_detail::Hold hold;
};

// The unit table. Units 5, 6, STAR and STDERR are put in on first use and by close_all_units.
struct UnitTableState {
  std::map<int, Unit> units;
  bool started = false;
  bool exit_hook = false;       // close_at_exit registered with atexit
  std::vector<LostOutput> lost; // units closed with a write or close error, in order
  // Tests: failures injected into files not open yet, by file name: (NTH, ERR) from the open.
  std::map<std::string, std::pair<int, int>> armed;
  int open_errno = 0; // the operating system's reason of the last open that failed in a call
};
UnitTableState unit_table;

constexpr std::string_view STANDARD_OUTPUT = "standard output";

//! The last component of a file name (after the last '/').
std::string_view base_name(std::string_view FILE)
{
  const auto slash = FILE.rfind('/');
  return slash == std::string_view::npos ? FILE : FILE.substr(slash + 1);
}

// The end of a process that returns from main or calls std::exit itself: every unit written out,
// and lost output reported and turned into a failing status as exit_process does.
void close_at_exit()
{
  close_all_units();
  if (report_lost_output())
    std::_Exit(1); // stdout and stderr are flushed; the status must not read as success
}

Unit std_unit(std::FILE* fp, bool input)
{
  Unit u;
  u.fp = fp;
  u.std_stream = true;
  u.read_only = input;
  u.write_only = !input;
  return u;
}

void start_table()
{
  if (unit_table.started)
    return;
  unit_table.units.clear();
  unit_table.units.emplace(UNIT_INPUT, std_unit(stdin, true));
  unit_table.units.emplace(UNIT_OUTPUT, std_unit(stdout, false));
  unit_table.units.emplace(UNIT_STAR, std_unit(stdout, false));
  unit_table.units.emplace(UNIT_STDERR, std_unit(stderr, false));
  unit_table.started = true;
  if (!unit_table.exit_hook) {
    // Registered after unit_table was constructed, so it runs before unit_table is destroyed: a
    // program that returns from main still writes out its units and removes its scratch files.
    std::atexit(close_at_exit);
    unit_table.exit_hook = true;
  }
}

//! Whether output lost on u is worth a report: not for scratch files and files deleted at close
//! (their content was meant to go), nor for standard error (nobody to tell).
bool reportable(const Unit& u, bool removed)
{
  if (u.scratch || removed)
    return false;
  return !(u.std_stream && u.fp == stderr);
}

std::string output_name(const Unit& u)
{
  return u.std_stream ? std::string(STANDARD_OUTPUT) : u.name;
}

//! Adds NAME with STATUS to LOST unless the name is there already (its first status stays).
void add_lost(std::vector<LostOutput>& LOST, std::string NAME, int STATUS)
{
  for (const LostOutput& l : LOST)
    if (l.name == NAME)
      return;
  LOST.push_back(LostOutput{std::move(NAME), STATUS});
}

//! Keeps ST as the unit's first write or close error when it is one; returns ST.
int keep_error(Unit& u, int ST)
{
  if (ST != ios::OK && u.first_error == ios::OK)
    u.first_error = ST;
  return ST;
}

//! Tests: true (with errno set) when this write of u is the one to fail.
bool injected_failure(Unit& u)
{
  if (u.fail_countdown <= 0 || --u.fail_countdown > 0)
    return false;
  errno = u.fail_errno;
  return true;
}

bool valid_unit(int UNIT)
{
  return UNIT >= 0 || UNIT == UNIT_STAR || UNIT == UNIT_STDERR;
}

//! The connected unit UNIT, or nullptr with IOS set (INVALID_UNIT or OPEN_REQUIRED).
Unit* connected(int UNIT, int& IOS)
{
  start_table();
  if (!valid_unit(UNIT)) {
    IOS = ios::INVALID_UNIT;
    return nullptr;
  }
  auto it = unit_table.units.find(UNIT);
  if (it == unit_table.units.end()) {
    IOS = ios::OPEN_REQUIRED;
    return nullptr;
  }
  IOS = ios::OK;
  return &it->second;
}

//! The status of an operating-system failure: the table's number where it has one, else
//! OS_BASE + errno; FALLBACK when errno tells nothing.
int os_status(int ERR, int FALLBACK)
{
  switch (ERR) {
  case 0:
    return FALLBACK;
  case ENOENT:
    return ios::FILE_NOT_FOUND;
  case EEXIST:
    return ios::FILE_EXISTS;
  case EACCES:
  case EPERM:
    return ios::ACCESS_NOT_ALLOWED;
  case EROFS:
  case ETXTBSY:
    return ios::READ_ONLY;
  case EMFILE:
  case ENFILE:
    return ios::TOO_MANY_OPEN_FILES;
  case ENOSPC:
  case EDQUOT:
    return ios::NO_SPACE;
  case ENAMETOOLONG:
  case ENOTDIR:
  case ELOOP:
    return ios::FILE_NAME_ERROR;
  case ENOMEM:
    return INSUFFICIENT_MEMORY;
  case EISDIR:
    return ios::OPEN_FAILURE; // a folder is no file of records
  default:
    return ios::OS_BASE + ERR;
  }
}

void put_le32(unsigned char* b, std::uint32_t v)
{
  for (int k = 0; k < 4; ++k)
    b[k] = static_cast<unsigned char>((v >> (8 * k)) & 0xFFu);
}

std::uint32_t get_le32(const unsigned char* b)
{
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | b[k];
  return v;
}

// ---------------------------------------------------------------------------------------------
// Transport primitives on one unit
// ---------------------------------------------------------------------------------------------

//! Writes out what the followed unit u holds (write_out.cpp); false with errno set when it did
//! not all reach the file.
bool write_held(Unit& u)
{
  return unit_detail::write_held(u.fp, u.hold);
}

//! Writes out what the stream (and a followed unit's hold) has buffered; false with errno set
//! when it did not all reach the file.
bool flush_stream(Unit& u)
{
  return u.followed ? write_held(u) : std::fflush(u.fp) == 0;
}

//! Hands the followed unit u's file to its stream for an operation other than a write.
bool hand_to_stream(Unit& u)
{
  return unit_detail::hand_to_stream(u.fp, u.seekable, u.hold);
}

//! Writes N bytes at P into u's stream (a followed unit's hold); returns the bytes taken, N
//! unless a write failed. The program runs in one thread and a stream belongs to one unit, so
//! the stream's lock is not taken: with several short records per load step, the lock cost as
//! much as the copy.
std::size_t put_bytes(Unit& u, const void* P, std::size_t N)
{
  return u.followed ? unit_detail::hold_bytes(u.fp, u.hold, P, N) : fwrite_unlocked(P, 1, N, u.fp);
}

//! u is followed no more: its timer and hold go (what the hold had must be written out, or
//! given up, before).
void stop_following(Unit& u)
{
  unit_detail::stop_following(u.hold);
  u.followed = false;
}

//! Makes the stream ready for a read: a pending write is written out first.
int prepare_read(Unit& u)
{
  if (u.write_only)
    return NOT_OPEN_FOR_READING;
  if (u.at_eof)
    return ios::END_OF_FILE;
  if (u.last == Last::WRITE) {
    if (u.followed && !hand_to_stream(u))
      return keep_error(u, os_status(errno, ios::WRITE_ERROR));
    // A stream must be positioned (or flushed, when it cannot be) between output and input.
    if ((u.seekable ? fseeko(u.fp, 0, SEEK_CUR) : std::fflush(u.fp)) != 0)
      return os_status(errno, ios::READ_ERROR);
  }
  u.last = Last::READ;
  return ios::OK;
}

//! Makes the stream ready for a write. The first write after anything else cuts a regular file
//! at the position, so that the record written becomes the last one.
int prepare_write(Unit& u)
{
  if (u.read_only)
    return ios::WRITE_TO_READONLY;
  if (u.seekable && u.last != Last::WRITE) {
    if (fseeko(u.fp, 0, SEEK_CUR) != 0)
      return keep_error(u, os_status(errno, ios::WRITE_ERROR));
    if (u.regular) {
      const off_t pos = ftello(u.fp);
      if (pos < 0 || ftruncate(fileno(u.fp), pos) != 0)
        return keep_error(u, os_status(errno, ios::WRITE_ERROR));
    }
  }
  // A followed unit's records go by its descriptor: the stream hands it its position.
  if (u.followed && u.last != Last::WRITE && std::fflush(u.fp) != 0)
    return keep_error(u, os_status(errno, ios::WRITE_ERROR));
  u.last = Last::WRITE;
  u.at_eof = false;
  u.known_size = -1;
  if (u.pending_lf) {
    // The file's last line had no LF: end it before the new record.
    errno = 0;
    if (put_bytes(u, "\n", 1) != 1)
      return keep_error(u, os_status(errno, ios::WRITE_ERROR));
    u.pending_lf = false;
  }
  return ios::OK;
}

//! Reads one line, without its LF and one trailing CR. A last line without LF is a record. A line
//! of more than MAX_RECORD characters gives RECORD_TOO_LONG after its first MAX_RECORD.
int read_line(Unit& u, std::string& REC)
{
  REC.clear();
  // Characters gather in a small block and join REC a block at a time.
  std::array<char, SCAN_BLOCK> block; // filled before it is read
  std::size_t n = 0;
  bool any = false;
  int st = ios::OK;
  for (;;) {
    const int c = getc_unlocked(u.fp);
    if (c == EOF) {
      if (std::ferror(u.fp)) {
        const int err = errno;
        std::clearerr(u.fp);
        return os_status(err, ios::READ_ERROR);
      }
      std::clearerr(u.fp);
      if (!any) {
        u.at_eof = true;
        return ios::END_OF_FILE;
      }
      u.pending_lf = true;
      break;
    }
    any = true;
    if (c == '\n')
      break;
    if (REC.size() + n >= static_cast<std::size_t>(MAX_RECORD)) {
      std::ungetc(c, u.fp); // the unit stays after the characters returned
      st = ios::RECORD_TOO_LONG;
      break;
    }
    block[n++] = static_cast<char>(c);
    if (n == block.size()) {
      REC.append(block.data(), n);
      n = 0;
    }
  }
  REC.append(block.data(), n);
  if (st == ios::OK && !REC.empty() && REC.back() == '\r')
    REC.pop_back();
  return st;
}

//! The record RECORD of u (UNIT) holds the first real that was not finite when one is edited and
//! not yet placed: it is placed there.
void locate_non_finite(const Unit& u, int UNIT, long RECORD)
{
  NonFiniteEdits& N = non_finite_edits;
  if (!N.pending)
    return;
  N.pending = false;
  N.unit = UNIT;
  N.record = RECORD;
  N.file = output_name(u);
}

//! Writes one record and its LF; a record longer than RECL is cut there (RECORD_OVERFLOW).
int write_line(Unit& u, std::string_view REC)
{
  int st = ios::OK;
  if (u.recl > 0 && REC.size() > static_cast<std::size_t>(u.recl)) {
    REC = REC.substr(0, static_cast<std::size_t>(u.recl));
    st = ios::RECORD_OVERFLOW;
  }
  errno = 0;
  bool ok = !injected_failure(u);
  if (ok && REC.size() < SMALL_RECORD) {
    // The record and its LF in one call.
    std::array<char, SMALL_RECORD> line; // filled up to the LF before it is written
    std::memcpy(line.data(), REC.data(), REC.size());
    line[REC.size()] = '\n';
    ok = put_bytes(u, line.data(), REC.size() + 1) == REC.size() + 1;
  } else if (ok) {
    ok = put_bytes(u, REC.data(), REC.size()) == REC.size() && put_bytes(u, "\n", 1) == 1;
  }
  if (!ok) {
    const int err = errno;
    std::clearerr(u.fp);
    return keep_error(u, os_status(err, ios::WRITE_ERROR));
  }
  return st;
}

//! Writes out the stream's buffer. A unit that only reads has nothing to write (and a flush of
//! an input stream would drop what standard input has read ahead).
int flush_unit(Unit& u)
{
  if (u.read_only)
    return ios::OK;
  if (injected_failure(u) || !flush_stream(u)) {
    const int err = errno;
    std::clearerr(u.fp);
    return keep_error(u, os_status(err, ios::WRITE_ERROR));
  }
  return ios::OK;
}

//! Flushes and disconnects u (the standard streams stay open); removes the file when asked. A
//! unit that lost output, before or at its close, is listed in the table's lost output.
int close_unit(Unit& u, bool remove_file)
{
  int st = ios::OK;
  if (u.std_stream) {
    if (u.write_only)
      st = flush_unit(u);
  } else {
    // The records still buffered go out first, so that their failure tells its cause (a full
    // disk, a file size limit) like any other write.
    st = flush_unit(u);
    if (u.followed) {
      // What the flush left held (a failure injected before it) goes out with the close, as a
      // stream's buffer does; then the handler's view goes, before the descriptor and the hold.
      if (!write_held(u) && st == ios::OK)
        st = keep_error(u, os_status(errno, ios::WRITE_ERROR));
      stop_following(u);
    }
    if (std::fclose(u.fp) != 0 && st == ios::OK)
      st = keep_error(u, errno == ENOSPC || errno == EDQUOT ? ios::NO_SPACE : ios::CLOSE_ERROR);
    u.fp = nullptr;
    u.buffer.reset(); // the stream is gone: nothing writes into its buffer any more
    if ((remove_file || u.scratch) && !u.name.empty()) {
      if (::unlink(u.name.c_str()) != 0 && st == ios::OK && errno != ENOENT)
        st = ios::CLOSE_ERROR;
    }
  }
  if (u.first_error != ios::OK && reportable(u, remove_file))
    add_lost(unit_table.lost, output_name(u), u.first_error);
  return st;
}

//! The unit other than SELF connected to the file with DEV/INO, or the table's end.
std::map<int, Unit>::iterator find_file(dev_t DEV, ino_t INO, int SELF)
{
  for (auto it = unit_table.units.begin(); it != unit_table.units.end(); ++it) {
    if (it->first != SELF && it->second.has_id && it->second.dev == DEV && it->second.ino == INO)
      return it;
  }
  return unit_table.units.end();
}

//! A new unique scratch file in $TMPDIR (or /tmp), created exclusively. Returns the descriptor.
int make_scratch(std::string& NAME, int& IOS)
{
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir != nullptr && dir[0] != '\0' ? std::string(dir) : std::string("/tmp");
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  NAME = base + "/kavelXXXXXX";
  const int fd = ::mkostemp(NAME.data(), O_CLOEXEC);
  if (fd < 0) {
    unit_table.open_errno = errno;
    IOS = os_status(errno, ios::OPEN_FAILURE);
    NAME.clear();
    return -1;
  }
  IOS = ios::OK;
  return fd;
}

//! Opens the named file by its status; returns the descriptor or -1 with IOS set.
int open_named(const std::string& NAME, OpenStatus STATUS, bool& READ_ONLY, int& IOS)
{
  int flags = O_CLOEXEC;
  bool may_fall_back = false; // open read-only when writing is not allowed
  switch (STATUS) {
  case OpenStatus::OLD:
    flags |= O_RDWR;
    may_fall_back = true;
    break;
  case OpenStatus::READ:
    flags |= O_RDONLY;
    break;
  case OpenStatus::APPEND:
    flags |= O_RDWR;
    break;
  case OpenStatus::NEW:
    flags |= O_RDWR | O_CREAT | O_EXCL;
    break;
  case OpenStatus::UNKNOWN:
    flags |= O_RDWR | O_CREAT;
    may_fall_back = true;
    break;
  case OpenStatus::REPLACE:
    flags |= O_RDWR | O_CREAT | O_TRUNC;
    break;
  case OpenStatus::SCRATCH:
    IOS = ios::OPEN_KEYWORD_ERROR;
    return -1;
  }
  READ_ONLY = STATUS == OpenStatus::READ;
  int fd = ::open(NAME.c_str(), flags, 0666);
  if (fd < 0 && may_fall_back && (errno == EACCES || errno == EROFS)) {
    // An existing file without write permission is still opened, for reading only; writes then
    // give WRITE_TO_READONLY.
    fd = ::open(NAME.c_str(), O_RDONLY | O_CLOEXEC);
    READ_ONLY = fd >= 0;
  }
  if (fd < 0) {
    unit_table.open_errno = errno;
    IOS = os_status(errno, ios::OPEN_FAILURE);
    return -1;
  }
  IOS = ios::OK;
  return fd;
}

int open_unit(int UNIT, const OpenSpec& SPEC)
{
  start_table();
  unit_table.open_errno = 0;
  if (UNIT < 0)
    return ios::INVALID_UNIT; // STAR and STDERR are never reconnected
  if (SPEC.recl < 0 || (SPEC.direct && (SPEC.formatted || SPEC.recl == 0)))
    return ios::OPEN_KEYWORD_ERROR;

  const bool scratch = SPEC.status == OpenStatus::SCRATCH;
  std::string name;
  struct stat st_name {};
  bool name_exists = false;
  if (!scratch) {
    name = std::string(trim(SPEC.file));
    if (name.empty() || name.find('\0') != std::string::npos)
      return ios::FILE_NAME_ERROR;
    name_exists = ::stat(name.c_str(), &st_name) == 0;
  }

  auto self = unit_table.units.find(UNIT);
  if (name_exists) {
    if (find_file(st_name.st_dev, st_name.st_ino, UNIT) != unit_table.units.end())
      return ios::DUPLICATE_FILE;
    if (self != unit_table.units.end() && self->second.has_id &&
        self->second.dev == st_name.st_dev && self->second.ino == st_name.st_ino &&
        self->second.formatted == SPEC.formatted && self->second.direct == SPEC.direct) {
      // The same file again in the same form: the connection and its position stay.
      self->second.recl = SPEC.recl;
      return ios::OK;
    }
  }
  if (self != unit_table.units.end()) {
    close_unit(self->second, false); // what it lost stays listed
    unit_table.units.erase(self);
  }

  // The stream's buffer, taken before anything is opened: a failed allocation leaves nothing
  // to undo.
  auto buffer = std::make_unique_for_overwrite<char[]>(FILE_BUFFER);
  int st = ios::OK;
  bool read_only = false;
  const int fd = scratch ? make_scratch(name, st) : open_named(name, SPEC.status, read_only, st);
  if (fd < 0)
    return st;

  struct stat st_fd {};
  if (::fstat(fd, &st_fd) != 0) {
    st = os_status(errno, ios::OPEN_FAILURE);
    ::close(fd);
    if (scratch)
      ::unlink(name.c_str());
    return st;
  }
  if (S_ISDIR(st_fd.st_mode)) {
    ::close(fd);
    unit_table.open_errno = EISDIR;
    return ios::OPEN_FAILURE;
  }
  std::FILE* fp = ::fdopen(fd, read_only ? "r" : "r+");
  if (fp == nullptr) {
    st = os_status(errno, ios::OPEN_FAILURE);
    ::close(fd);
    if (scratch)
      ::unlink(name.c_str());
    return st;
  }
  Unit u;
  u.fp = fp;
  // Without a buffer of its own the stream keeps the C library's (a file-system block), so the
  // buffer is given; should that fail, the stream simply stays with its own.
  if (std::setvbuf(fp, buffer.get(), _IOFBF, FILE_BUFFER) == 0)
    u.buffer = std::move(buffer);
  u.read_only = read_only;
  u.formatted = SPEC.formatted;
  u.scratch = scratch;
  u.regular = S_ISREG(st_fd.st_mode);
  u.seekable = ::lseek(fd, 0, SEEK_CUR) >= 0;
  u.recl = SPEC.recl;
  u.direct = SPEC.direct;
  u.name = name;
  u.has_id = true;
  u.dev = st_fd.st_dev;
  u.ino = st_fd.st_ino;

  if (SPEC.status == OpenStatus::APPEND && u.regular && st_fd.st_size > 0) {
    // After the last record. A last line without LF gets its LF before the next record.
    if (fseeko(fp, 0, SEEK_END) != 0) {
      st = os_status(errno, ios::OPEN_FAILURE);
      std::fclose(fp); // before u, and the buffer with it, goes
      return st;
    }
    if (SPEC.formatted) {
      unsigned char lastc = 0;
      if (::pread(fd, &lastc, 1, st_fd.st_size - 1) == 1 && lastc != '\n')
        u.pending_lf = true;
    }
  }
  const std::string opened_name(base_name(trim(SPEC.file)));
  if (auto a = unit_table.armed.find(opened_name); a != unit_table.armed.end()) {
    u.fail_countdown = a->second.first;
    u.fail_errno = a->second.second;
    unit_table.armed.erase(a);
  }
  unit_table.units.emplace(UNIT, std::move(u));
  return ios::OK;
}

// ---------------------------------------------------------------------------------------------
// Positioning
// ---------------------------------------------------------------------------------------------

//! Syncs the stream with its file and returns the position (or -1).
off_t sync_position(Unit& u, int& IOS)
{
  IOS = ios::OK;
  if (u.last == Last::WRITE && !(u.followed ? hand_to_stream(u) : std::fflush(u.fp) == 0)) {
    IOS = keep_error(u, os_status(errno, ios::WRITE_ERROR));
    return -1;
  }
  const off_t pos = ftello(u.fp);
  if (pos < 0)
    IOS = os_status(errno, ios::BACKSPACE_ERROR);
  return pos;
}

int set_position(Unit& u, off_t POS, int FAIL)
{
  if (u.followed && !write_held(u))
    return keep_error(u, os_status(errno, ios::WRITE_ERROR));
  // fflush drops what the stream has read ahead: a seek inside that buffer would otherwise keep
  // bytes that an end-file has since cut off.
  if (std::fflush(u.fp) != 0 || fseeko(u.fp, POS, SEEK_SET) != 0)
    return os_status(errno, FAIL);
  u.last = Last::NONE;
  return ios::OK;
}

//! The start of the formatted record that ends just before POS.
int formatted_record_start(int FD, off_t POS, off_t& START)
{
  // The byte before POS is the LF of that record, unless the file's last line has none.
  std::array<char, SCAN_BLOCK> buf{};
  off_t end = POS;
  bool first = true;
  while (end > 0) {
    const off_t from = std::max<off_t>(0, end - static_cast<off_t>(buf.size()));
    const auto n = static_cast<std::size_t>(end - from);
    if (::pread(FD, buf.data(), n, from) != static_cast<ssize_t>(n))
      return os_status(errno, ios::BACKSPACE_ERROR);
    std::size_t k = n;
    if (first) {
      first = false;
      if (buf[k - 1] == '\n')
        --k; // the record's own LF
    }
    while (k > 0) {
      if (buf[k - 1] == '\n') {
        START = from + static_cast<off_t>(k);
        return ios::OK;
      }
      --k;
    }
    end = from;
  }
  START = 0;
  return ios::OK;
}

int backspace_unit(Unit& u)
{
  if (u.std_stream || !u.regular)
    return ios::BACKSPACE_ERROR;
  if (u.at_eof) {
    u.at_eof = false; // back over the end of the file only
    return ios::OK;
  }
  int st = ios::OK;
  const off_t pos = sync_position(u, st);
  if (pos < 0)
    return st;
  if (pos == 0)
    return set_position(u, 0, ios::BACKSPACE_ERROR); // at the first record: nothing to do
  off_t start = 0;
  if (u.formatted) {
    st = formatted_record_start(fileno(u.fp), pos, start);
    if (st != ios::OK)
      return st;
  } else {
    unsigned char m[4];
    if (pos < 8 || ::pread(fileno(u.fp), m, 4, pos - 4) != 4)
      return ios::BACKSPACE_ERROR;
    const std::uint32_t len = get_le32(m);
    if (static_cast<off_t>(len) > pos - 8)
      return ios::BAD_UNFORMATTED;
    start = pos - 8 - static_cast<off_t>(len);
    unsigned char lead[4];
    if (::pread(fileno(u.fp), lead, 4, start) != 4 || get_le32(lead) != len)
      return ios::BAD_UNFORMATTED;
  }
  st = set_position(u, start, ios::BACKSPACE_ERROR);
  if (st == ios::OK)
    u.pending_lf = false;
  return st;
}

// ---------------------------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------------------------

Unit* formatted_unit(int UNIT, int& IOS)
{
  Unit* u = connected(UNIT, IOS);
  if (u != nullptr && (!u->formatted || u->direct)) {
    IOS = ios::MIXED_ACCESS;
    return nullptr;
  }
  return u;
}

Unit* unformatted_unit(int UNIT, int& IOS)
{
  Unit* u = connected(UNIT, IOS);
  if (u != nullptr && (u->formatted || u->direct)) {
    IOS = ios::MIXED_ACCESS;
    return nullptr;
  }
  return u;
}

Unit* direct_unit(int UNIT, int REC, int& IOS)
{
  Unit* u = connected(UNIT, IOS);
  if (u != nullptr && !u->direct) {
    IOS = ios::MIXED_ACCESS;
    return nullptr;
  }
  if (u != nullptr && REC < 1) {
    IOS = ios::RECORD_OUT_OF_RANGE;
    return nullptr;
  }
  return u;
}

//! Direct records go straight to the descriptor; the stream's buffer is never used for them.
int write_direct_unit(Unit& u, int REC, std::span<const Bytes> PIECES)
{
  std::size_t total = 0;
  for (const Bytes& piece : PIECES)
    total += piece.n;
  const std::size_t recl = static_cast<std::size_t>(u.recl);
  if (total > recl)
    return ios::RECORD_OVERFLOW;
  if (u.read_only)
    return ios::WRITE_TO_READONLY;
  std::vector<unsigned char> record(recl, 0);
  std::size_t at = 0;
  for (const Bytes& piece : PIECES) {
    if (piece.n > 0)
      std::memcpy(record.data() + at, piece.p, piece.n);
    at += piece.n;
  }
  const off_t start = static_cast<off_t>(REC - 1) * static_cast<off_t>(recl);
  const int fd = fileno(u.fp);
  errno = 0;
  if (injected_failure(u))
    return keep_error(u, os_status(errno, ios::WRITE_ERROR));
  std::size_t done = 0;
  while (done < recl) {
    const ssize_t n =
      ::pwrite(fd, record.data() + done, recl - done, start + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return keep_error(u, os_status(n < 0 ? errno : ENOSPC, ios::WRITE_ERROR));
    done += static_cast<std::size_t>(n);
  }
  return ios::OK;
}

int read_direct_unit(Unit& u, int REC, std::span<const MutBytes> PIECES)
{
  std::size_t total = 0;
  for (const MutBytes& piece : PIECES)
    total += piece.n;
  const std::size_t recl = static_cast<std::size_t>(u.recl);
  if (total > recl)
    return ios::TOO_MUCH_DATA;
  if (u.write_only)
    return NOT_OPEN_FOR_READING;
  const int fd = fileno(u.fp);
  const off_t start = static_cast<off_t>(REC - 1) * static_cast<off_t>(recl);
  struct stat sb {};
  if (::fstat(fd, &sb) != 0)
    return os_status(errno, ios::READ_ERROR);
  if (sb.st_size < start + static_cast<off_t>(recl))
    return ios::NO_SUCH_RECORD;
  off_t at = start;
  for (const MutBytes& piece : PIECES) {
    std::size_t done = 0;
    auto* p = static_cast<unsigned char*>(piece.p);
    while (done < piece.n) {
      const ssize_t n = ::pread(fd, p + done, piece.n - done, at + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        return os_status(errno, ios::READ_ERROR);
      if (n == 0)
        return ios::NO_SUCH_RECORD; // the file was cut meanwhile
      done += static_cast<std::size_t>(n);
    }
    at += static_cast<off_t>(piece.n);
  }
  return ios::OK;
}

//! Reads exactly N bytes; 0, END_OF_FILE when none were there, BAD_UNFORMATTED when some were.
int read_exact(Unit& u, void* p, std::size_t N)
{
  const std::size_t got = std::fread(p, 1, N, u.fp);
  if (got == N)
    return ios::OK;
  if (std::ferror(u.fp)) {
    const int err = errno;
    std::clearerr(u.fp);
    return os_status(err, ios::READ_ERROR);
  }
  std::clearerr(u.fp);
  return got == 0 ? ios::END_OF_FILE : ios::BAD_UNFORMATTED;
}

//! Whether a record of LEN bytes (and its two length markers) that begins at START lies within
//! the regular file of u: held to the size known, which is asked of the system only when it is
//! unknown or too small for the record, so that reading a file costs no system call a record.
bool within_file(Unit& u, off_t START, std::uint32_t LEN)
{
  const auto fits = [&] { return static_cast<off_t>(LEN) <= u.known_size - START - 8; };
  if (u.known_size >= 0 && fits())
    return true;
  struct stat sb {};
  if (::fstat(fileno(u.fp), &sb) != 0)
    return true; // no size to hold it to: the read itself finds the end
  u.known_size = sb.st_size;
  return fits();
}

int read_unformatted_unit(Unit& u, std::span<const MutBytes> PIECES, std::size_t* RECLEN)
{
  int st = prepare_read(u);
  if (st != ios::OK)
    return st;
  const off_t start = ftello(u.fp);
  unsigned char m[4];
  st = read_exact(u, m, 4);
  if (st == ios::END_OF_FILE) {
    u.at_eof = true;
    return st;
  }
  auto fail = [&](int code) {
    if (start >= 0)
      set_position(u, start, code); // a bad record leaves the unit where it began
    return code;
  };
  if (st != ios::OK)
    return fail(st);
  const std::uint32_t len = get_le32(m);
  if (u.regular && start >= 0 && !within_file(u, start, len))
    return fail(ios::BAD_UNFORMATTED);
  std::size_t left = len;
  bool short_record = false;
  for (const MutBytes& piece : PIECES) {
    const std::size_t n = std::min(piece.n, left);
    if (n > 0) {
      st = read_exact(u, piece.p, n);
      if (st != ios::OK)
        return fail(st == ios::END_OF_FILE ? ios::BAD_UNFORMATTED : st);
    }
    left -= n;
    if (n < piece.n) {
      short_record = true;
      break;
    }
  }
  if (left > 0 && fseeko(u.fp, static_cast<off_t>(left), SEEK_CUR) != 0)
    return fail(os_status(errno, ios::READ_ERROR));
  unsigned char tail[4];
  st = read_exact(u, tail, 4);
  if (st != ios::OK || get_le32(tail) != len)
    return fail(st == ios::OK || st == ios::END_OF_FILE ? ios::BAD_UNFORMATTED : st);
  if (RECLEN != nullptr)
    *RECLEN = len;
  return short_record ? ios::TOO_MUCH_DATA : ios::OK;
}

int write_unformatted_unit(Unit& u, std::span<const Bytes> PIECES)
{
  std::size_t total = 0;
  for (const Bytes& piece : PIECES)
    total += piece.n;
  if (total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return ios::RECORD_OVERFLOW; // the length marker holds a signed 32-bit count
  int st = prepare_write(u);
  if (st != ios::OK)
    return st;
  unsigned char m[4];
  put_le32(m, static_cast<std::uint32_t>(total));
  errno = 0;
  bool ok = !injected_failure(u);
  if (ok && total + 8 <= SMALL_RECORD) {
    // Markers and bytes put together: one call per record (an interface line is 32 bytes).
    std::array<unsigned char, SMALL_RECORD> rec; // filled up to total + 8 before it is written
    std::memcpy(rec.data(), m, 4);
    std::size_t n = 4;
    for (const Bytes& piece : PIECES) {
      if (piece.n > 0)
        std::memcpy(rec.data() + n, piece.p, piece.n);
      n += piece.n;
    }
    std::memcpy(rec.data() + n, m, 4);
    n += 4;
    ok = put_bytes(u, rec.data(), n) == n;
  } else if (ok) {
    ok = std::fwrite(m, 1, 4, u.fp) == 4;
    for (const Bytes& piece : PIECES) {
      if (ok && piece.n > 0)
        ok = std::fwrite(piece.p, 1, piece.n, u.fp) == piece.n;
    }
    ok = ok && std::fwrite(m, 1, 4, u.fp) == 4;
  }
  if (!ok) {
    const int err = errno;
    std::clearerr(u.fp);
    return keep_error(u, os_status(err, ios::WRITE_ERROR));
  }
  return ios::OK;
}

//! NREC records of SIZE bytes each (SIZE at most BLOCK_BYTES), laid out one after another by
//! PACK(to, k) for record k (0-based) and put together in a block on the stack as far as it holds
//! them: one call of the stream per block. NDONE counts the records the stream took whole; a
//! failure of the stream or an injected one ends the writing with the unit's kept error.
template<class Pack>
int write_in_blocks(Unit& u, std::size_t SIZE, int NREC, int& NDONE, Pack PACK)
{
  std::array<unsigned char, BLOCK_BYTES> block; // filled up to n before it is written
  while (NDONE < NREC) {
    // As many whole records as the block holds, up to the one an injected failure falls on.
    std::size_t n = 0;
    int taken = 0;
    bool injected = false;
    errno = 0;
    while (NDONE + taken < NREC && n + SIZE <= block.size()) {
      if (injected_failure(u)) {
        injected = true;
        break;
      }
      PACK(block.data() + n, NDONE + taken);
      n += SIZE;
      ++taken;
    }
    const int err = injected ? errno : 0;
    if (n > 0) {
      const std::size_t put = put_bytes(u, block.data(), n);
      if (put != n) {
        const int werr = errno;
        std::clearerr(u.fp);
        NDONE += static_cast<int>(put / SIZE); // the records the stream took whole
        return keep_error(u, os_status(werr, ios::WRITE_ERROR));
      }
      NDONE += taken;
    }
    if (injected)
      return keep_error(u, os_status(err, ios::WRITE_ERROR));
  }
  return ios::OK;
}

//! NREC records of RECLEN bytes from DATA, framed by their markers and put together in a block
//! on the stack as far as it holds them: one call of the stream per block.
int write_unformatted_block(Unit& u,
                            const unsigned char* DATA,
                            std::size_t RECLEN,
                            int NREC,
                            int& NDONE)
{
  NDONE = 0;
  if (RECLEN > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return ios::RECORD_OVERFLOW; // the length marker holds a signed 32-bit count
  int st = prepare_write(u);
  if (st != ios::OK)
    return st;
  const std::size_t framed = RECLEN + 8;
  if (framed > BLOCK_BYTES) { // long records: one by one
    for (; NDONE < NREC; ++NDONE) {
      const Bytes piece[] = {{DATA + static_cast<std::size_t>(NDONE) * RECLEN, RECLEN}};
      if ((st = write_unformatted_unit(u, piece)) != ios::OK)
        return st;
    }
    return ios::OK;
  }
  unsigned char m[4];
  put_le32(m, static_cast<std::uint32_t>(RECLEN));
  return write_in_blocks(u, framed, NREC, NDONE, [&](unsigned char* TO, int K) {
    std::memcpy(TO, m, 4);
    std::memcpy(TO + 4, DATA + static_cast<std::size_t>(K) * RECLEN, RECLEN);
    std::memcpy(TO + 4 + RECLEN, m, 4);
  });
}

//! NREC formatted records of RECLEN characters from DATA, each with its LF, put together in a
//! block on the stack as far as it holds them: one call of the stream per block.
int write_line_block(Unit& u, const char* DATA, std::size_t RECLEN, int NREC, int& NDONE)
{
  NDONE = 0;
  int st = prepare_write(u);
  if (st != ios::OK)
    return st;
  const std::size_t line = RECLEN + 1;
  if (line > BLOCK_BYTES || (u.recl > 0 && RECLEN > static_cast<std::size_t>(u.recl))) {
    // Long or cut records: one by one.
    int cut = ios::OK;
    for (; NDONE < NREC; ++NDONE) {
      st = write_line(u, std::string_view(DATA + static_cast<std::size_t>(NDONE) * RECLEN, RECLEN));
      if (st == ios::RECORD_OVERFLOW)
        cut = st;
      else if (st != ios::OK)
        return st;
    }
    return cut;
  }
  return write_in_blocks(u, line, NREC, NDONE, [&](unsigned char* TO, int K) {
    std::memcpy(TO, DATA + static_cast<std::size_t>(K) * RECLEN, RECLEN);
    TO[RECLEN] = '\n';
  });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Public operations
// ---------------------------------------------------------------------------------------------

bool parse_open_status(std::string_view WORD, OpenStatus& STATUS)
{
  struct Entry {
    std::string_view word;
    OpenStatus status;
  };
  static constexpr std::array<Entry, 7> WORDS{{
    {"OLD", OpenStatus::OLD},
    {"NEW", OpenStatus::NEW},
    {"UNKNOWN", OpenStatus::UNKNOWN},
    {"SCRATCH", OpenStatus::SCRATCH},
    {"READ", OpenStatus::READ},
    {"APPEND", OpenStatus::APPEND},
    {"REPLACE", OpenStatus::REPLACE},
  }};
  std::string_view w = WORD;
  while (!w.empty() && w.back() == ' ')
    w.remove_suffix(1);
  for (const Entry& e : WORDS) {
    if (w == e.word) {
      STATUS = e.status;
      return true;
    }
  }
  return false;
}

int open(int UNIT, const OpenSpec& SPEC)
{
  try {
    return open_unit(UNIT, SPEC);
  } catch (...) {
    return exception_status(ios::OPEN_FAILURE);
  }
}

int open_errno()
{
  return unit_table.open_errno;
}

int close(int UNIT, bool DELETE)
{
  try {
    start_table();
    if (!valid_unit(UNIT))
      return ios::INVALID_UNIT;
    auto it = unit_table.units.find(UNIT);
    if (it == unit_table.units.end())
      return ios::OK;
    const int st = close_unit(it->second, DELETE);
    if (UNIT >= 0)
      unit_table.units.erase(it); // STAR and STDERR stay
    else
      it->second.first_error = ios::OK; // listed now; the stream goes on
    return st;
  } catch (...) {
    return exception_status(ios::CLOSE_ERROR);
  }
}

void close_all_units()
{
  try {
    for (auto& [number, u] : unit_table.units)
      close_unit(u, false);
    unit_table.units.clear();
    unit_table.armed.clear();
    unit_table.open_errno = 0;
    unit_table.started = false;
    std::fflush(stdout);
    std::fflush(stderr);
    start_table();
  } catch (...) {
    // Nothing to report to: the table is left as far as it got.
  }
}

std::vector<LostOutput> lost_output()
{
  std::vector<LostOutput> lost = unit_table.lost;
  for (const auto& [number, u] : unit_table.units)
    if (u.first_error != ios::OK && reportable(u, false))
      add_lost(lost, output_name(u), u.first_error);
  return lost;
}

void fail_unit_write(int UNIT, int NTH, int ERR)
{
  int st = ios::OK;
  if (Unit* u = connected(UNIT, st)) {
    u->fail_countdown = std::max(NTH, 0);
    u->fail_errno = ERR;
  }
}

void fail_file_write(std::string_view FILE, int NTH, int ERR)
{
  const std::string name(base_name(FILE));
  if (NTH > 0)
    unit_table.armed[name] = {NTH, ERR};
  else
    unit_table.armed.erase(name);
}

int follow_unit(int UNIT)
{
  try {
    int st = ios::OK;
    Unit* u = formatted_unit(UNIT, st);
    if (u == nullptr)
      return st;
    if (u->std_stream)
      return ios::INVALID_UNIT;
    if (u->read_only)
      return ios::WRITE_TO_READONLY;
    if (u->followed)
      return ios::OK;
    auto hold = std::make_unique_for_overwrite<char[]>(unit_detail::HOLD_BYTES);
    // The unit followed so far is followed no more; what it holds goes to its file first.
    if (const std::optional<int> f = unit_detail::followed_unit_number(); f) {
      const auto it = unit_table.units.find(*f);
      if (it != unit_table.units.end()) {
        if (!write_held(it->second))
          keep_error(it->second, os_status(errno, ios::WRITE_ERROR));
        stop_following(it->second);
      }
    }
    // The stream's own buffer is emptied once, and the stream hands its position to the
    // descriptor, which writes the records from now on.
    if (std::fflush(u->fp) != 0)
      return keep_error(*u, os_status(errno, ios::WRITE_ERROR));
    unit_detail::start_following(UNIT, u->fp, u->hold, std::move(hold));
    u->followed = true;
    return ios::OK;
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

void unit_detail::forget_lost_output()
{
  unit_table.lost.clear();
}

int inquire_unit(int UNIT, InquireResult& R)
{
  try {
    start_table();
    R = InquireResult{};
    R.unit = UNIT;
    R.exists = valid_unit(UNIT);
    if (!R.exists)
      return ios::OK;
    auto it = unit_table.units.find(UNIT);
    if (it == unit_table.units.end())
      return ios::OK;
    const Unit& u = it->second;
    R.opened = true;
    R.name = u.name;
    R.formatted = u.formatted;
    R.scratch = u.scratch;
    R.read_only = u.read_only;
    R.recl = u.recl;
    return ios::OK;
  } catch (...) {
    return exception_status(ios::OS_BASE + EINVAL);
  }
}

int inquire_file(std::string_view NAME, InquireResult& R)
{
  try {
    start_table();
    R = InquireResult{};
    R.unit = -1;
    const std::string name(trim(NAME));
    if (name.empty() || name.find('\0') != std::string::npos)
      return ios::OK;
    R.name = name;
    struct stat sb {};
    if (::stat(name.c_str(), &sb) != 0)
      return ios::OK;
    R.exists = true;
    auto it = find_file(sb.st_dev, sb.st_ino, std::numeric_limits<int>::min());
    if (it == unit_table.units.end())
      return ios::OK;
    const Unit& u = it->second;
    R.opened = true;
    R.unit = it->first;
    R.formatted = u.formatted;
    R.scratch = u.scratch;
    R.read_only = u.read_only;
    R.recl = u.recl;
    return ios::OK;
  } catch (...) {
    return exception_status(ios::OS_BASE + EINVAL);
  }
}

int rewind(int UNIT)
{
  try {
    int st = ios::OK;
    Unit* u = connected(UNIT, st);
    if (u == nullptr)
      return st;
    if (u->std_stream)
      return u->write_only ? flush_unit(*u) : ios::OS_BASE + ESPIPE;
    if (u->last == Last::WRITE && (st = flush_unit(*u)) != ios::OK)
      return st;
    st = set_position(*u, 0, ios::OS_BASE + ESPIPE);
    if (st == ios::OK) {
      u->at_eof = false;
      u->pending_lf = false;
    }
    return st;
  } catch (...) {
    return exception_status(ios::READ_ERROR);
  }
}

int backspace(int UNIT)
{
  try {
    int st = ios::OK;
    Unit* u = connected(UNIT, st);
    return u == nullptr ? st : backspace_unit(*u);
  } catch (...) {
    return exception_status(ios::BACKSPACE_ERROR);
  }
}

int endfile(int UNIT)
{
  try {
    int st = ios::OK;
    Unit* u = connected(UNIT, st);
    if (u == nullptr)
      return st;
    if (u->read_only)
      return ios::WRITE_TO_READONLY;
    if (u->std_stream || !u->regular)
      return u->std_stream ? flush_unit(*u) : ios::ENDFILE_ERROR;
    const off_t pos = sync_position(*u, st);
    if (pos < 0)
      return st;
    if ((st = set_position(*u, pos, ios::ENDFILE_ERROR)) != ios::OK)
      return st;
    u->known_size = -1;
    if (ftruncate(fileno(u->fp), pos) != 0)
      return os_status(errno, ios::ENDFILE_ERROR);
    u->at_eof = true;
    return ios::OK;
  } catch (...) {
    return exception_status(ios::ENDFILE_ERROR);
  }
}

int flush(int UNIT)
{
  try {
    start_table();
    if (!valid_unit(UNIT))
      return ios::INVALID_UNIT;
    auto it = unit_table.units.find(UNIT);
    return it == unit_table.units.end() ? ios::OK : flush_unit(it->second);
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

int read_record(int UNIT, std::string& REC)
{
  try {
    int st = ios::OK;
    Unit* u = formatted_unit(UNIT, st);
    if (u == nullptr)
      return st;
    st = prepare_read(*u);
    return st != ios::OK ? st : read_line(*u, REC);
  } catch (...) {
    return exception_status(ios::READ_ERROR);
  }
}

int write_record(int UNIT, std::string_view REC)
{
  if (UNIT == UNIT_NONE)
    return ios::OK;
  try {
    int st = ios::OK;
    Unit* u = formatted_unit(UNIT, st);
    if (u == nullptr)
      return st;
    st = prepare_write(*u);
    if (st != ios::OK)
      return st;
    ++u->records;
    locate_non_finite(*u, UNIT, u->records);
    return write_line(*u, REC);
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

int write_records(int UNIT, const char* DATA, std::size_t RECLEN, int NREC, int& NDONE)
{
  NDONE = 0;
  try {
    int st = ios::OK;
    Unit* u = formatted_unit(UNIT, st);
    if (u == nullptr || NREC <= 0)
      return st;
    // The records are edited before they come here: one that is not finite is placed at the
    // first of the block.
    locate_non_finite(*u, UNIT, u->records + 1);
    st = write_line_block(*u, DATA, RECLEN, NREC, NDONE);
    u->records += NDONE + (st != ios::OK && st != ios::RECORD_OVERFLOW && NDONE < NREC ? 1 : 0);
    return st;
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

long records_written(int UNIT)
{
  const auto it = unit_table.units.find(UNIT);
  return it == unit_table.units.end() ? 0 : it->second.records;
}

int write_unformatted(int UNIT, std::span<const Bytes> PIECES)
{
  try {
    int st = ios::OK;
    Unit* u = unformatted_unit(UNIT, st);
    return u == nullptr ? st : write_unformatted_unit(*u, PIECES);
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

int write_unformatted_records(int UNIT, const void* DATA, std::size_t RECLEN, int NREC, int& NDONE)
{
  NDONE = 0;
  try {
    int st = ios::OK;
    Unit* u = unformatted_unit(UNIT, st);
    if (u == nullptr || NREC <= 0)
      return st;
    return write_unformatted_block(
      *u, static_cast<const unsigned char*>(DATA), RECLEN, NREC, NDONE);
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

int read_unformatted(int UNIT, std::span<const MutBytes> PIECES, std::size_t* RECLEN)
{
  try {
    int st = ios::OK;
    Unit* u = unformatted_unit(UNIT, st);
    return u == nullptr ? st : read_unformatted_unit(*u, PIECES, RECLEN);
  } catch (...) {
    return exception_status(ios::READ_ERROR);
  }
}

int write_direct(int UNIT, int REC, std::span<const Bytes> PIECES)
{
  try {
    int st = ios::OK;
    Unit* u = direct_unit(UNIT, REC, st);
    return u == nullptr ? st : write_direct_unit(*u, REC, PIECES);
  } catch (...) {
    return exception_status(ios::WRITE_ERROR);
  }
}

int read_direct(int UNIT, int REC, std::span<const MutBytes> PIECES)
{
  try {
    int st = ios::OK;
    Unit* u = direct_unit(UNIT, REC, st);
    return u == nullptr ? st : read_direct_unit(*u, REC, PIECES);
  } catch (...) {
    return exception_status(ios::READ_ERROR);
  }
}

} // namespace platform
