// cio.cpp: the file primitives over the POSIX file services: open by status code, positioned
// word transfers (pread and pwrite, continued until done), byte reversal of the words read from a
// file of the other byte order, commit, close, rename; the system's message texts and memory
// blocks for the buffer area; and the faults that tests feign.
#include "vks/cio.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/recio.h"

namespace vks {

namespace {

// The swap flag of each handle (index = descriptor), grown when a handle is first flagged or
// opened; a handle beyond its end has flag 0.
struct CioState {
  std::vector<unsigned char> swap;
  CioFaults faults{};
};
CioState cio;

// True when the fault counter C comes due with this call.
bool fault_due(int& C)
{
  if (C <= 0)
    return false;
  return --C == 0;
}

void set_flag(int HANDLE, int FLAG)
{
  if (HANDLE < 0)
    return;
  const auto h = static_cast<std::size_t>(HANDLE);
  if (h >= cio.swap.size()) {
    if (FLAG == 0)
      return;
    cio.swap.resize(h + 1, 0);
  }
  cio.swap[h] = FLAG != 0 ? 1 : 0;
}

// PATH without its trailing blanks and NULs, at least one character kept.
std::string_view cut_path(std::string_view PATH)
{
  std::size_t n = PATH.size();
  while (n > 1 && (PATH[n - 1] == ' ' || PATH[n - 1] == '\0'))
    --n;
  return PATH.substr(0, n);
}

// The path as a C string; false when it holds a NUL (the system would see another name).
bool c_path(std::string_view PATH, std::string& OUT)
{
  if (PATH.find('\0') != std::string_view::npos)
    return false;
  OUT.assign(PATH);
  return true;
}

std::uint32_t reversed(std::uint32_t W)
{
  return (W >> 24) | ((W >> 8) & 0x0000ff00u) | ((W << 8) & 0x00ff0000u) | (W << 24);
}

// Reverses the bytes of the first NWORDS words of BUFFER.
void reverse_words(std::span<int> BUFFER, std::size_t NWORDS)
{
  for (std::size_t i = 0; i < NWORDS && i < BUFFER.size(); ++i)
    BUFFER[i] = static_cast<int>(reversed(static_cast<std::uint32_t>(BUFFER[i])));
}

// One system write, or the fault a test asked for.
ssize_t sys_pwrite(int FD, const char* P, std::size_t N, off_t OFF)
{
  if (fault_due(cio.faults.fail_write)) {
    errno = cio.faults.write_errno;
    return -1;
  }
  if (fault_due(cio.faults.short_write) && N > 1)
    N /= 2;
  return ::pwrite(FD, P, N, OFF);
}

ssize_t sys_pread(int FD, char* P, std::size_t N, off_t OFF)
{
  if (fault_due(cio.faults.interrupt_read)) {
    errno = EINTR;
    return -1;
  }
  return ::pread(FD, P, N, OFF);
}

// Writes N bytes at OFF, continuing after short and interrupted writes. Returns the bytes
// written (N) or -1 with errno.
std::int64_t write_all(int FD, const char* P, std::size_t N, off_t OFF)
{
  std::size_t done = 0;
  while (done < N) {
    const ssize_t r = sys_pwrite(FD, P + done, N - done, OFF + static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    if (r == 0) { // no progress and no error: the device takes nothing more
      errno = EIO;
      return -1;
    }
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

// Reads up to N bytes at OFF, continuing after short and interrupted reads until N bytes or the
// end of the file. Returns the bytes read or -1 with errno.
std::int64_t read_all(int FD, char* P, std::size_t N, off_t OFF)
{
  std::size_t done = 0;
  while (done < N) {
    const ssize_t r = sys_pread(FD, P + done, N - done, OFF + static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    if (r == 0)
      break; // end of file
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

} // namespace

void CioAlloc(std::int64_t NBYTES, const void* BASE, std::int64_t& OFFSET)
{
  OFFSET = 0;
  if (NBYTES <= 0)
    return;
  void* p = std::malloc(static_cast<std::size_t>(NBYTES));
  if (p == nullptr)
    return;
  OFFSET = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p) -
                                     reinterpret_cast<std::intptr_t>(BASE));
}

void* cio_block(const void* BASE, std::int64_t OFFSET)
{
  if (OFFSET == 0)
    return nullptr;
  return reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(BASE) +
                                 static_cast<std::intptr_t>(OFFSET));
}

void CioFree(const void* BASE, std::int64_t& OFFSET)
{
  std::free(cio_block(BASE, OFFSET));
  OFFSET = 0;
}

void CioErrorText(int ERRNO, platform::Chars TEXT)
{
  TEXT.fill('\0');
  const char* msg = std::strerror(ERRNO);
  const std::size_t n = std::min(std::strlen(msg), static_cast<std::size_t>(TEXT.size()));
  std::copy_n(msg, n, TEXT.data());
}

void CioOpen(int MODE, int& ERRNO, int& HANDLE, std::int64_t& LENGTH, std::string_view PATH)
{
  ERRNO = 0;
  HANDLE = 0;
  LENGTH = 0;
  const std::string_view cut = cut_path(PATH);
  if (static_cast<int>(cut.size()) > CIO_MAX_PATH) {
    HANDLE = -1;
    return;
  }
  std::string path;
  int flags = O_CLOEXEC;
  mode_t perm = 0666; // named files: read-write for everybody, under the user's umask
  switch (MODE) {
  case CIO_NEW:
    flags |= O_RDWR | O_CREAT | O_EXCL;
    break;
  case CIO_OLD:
    flags |= O_RDWR;
    break;
  case CIO_UNKNOWN:
    flags |= O_RDWR | O_CREAT;
    break;
  case CIO_SCRATCH:
    // Intermediate data nobody else needs: the owner's only, and never through a link.
    flags |= O_RDWR | O_CREAT | O_EXCL;
    perm = 0600;
    break;
  case CIO_READ:
    flags |= O_RDONLY;
    break;
  default:
    ERRNO = EINVAL;
    HANDLE = -1;
    return;
  }
  if (!c_path(cut, path)) {
    ERRNO = EINVAL;
    HANDLE = -1;
    return;
  }
  if (fault_due(cio.faults.fail_open)) {
    ERRNO = cio.faults.open_errno;
    HANDLE = -1;
    return;
  }
  int fd = -1;
  {
    // A scratch file has a name only between its creation and its removal: a stop signal that
    // comes meanwhile waits, so that it never finds the file named.
    std::optional<platform::OutsideSignalsHeld> held;
    if (MODE == CIO_SCRATCH)
      held.emplace();
    do {
      fd = ::open(path.c_str(), flags, perm);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      ERRNO = errno;
      HANDLE = fd;
      return;
    }
    // A scratch file has no name from the start: nobody else can open it, and it goes when the
    // descriptor is closed, whatever ends the run.
    if (MODE == CIO_SCRATCH && ::unlink(path.c_str()) != 0) {
      ERRNO = errno;
      ::close(fd);
      HANDLE = -1;
      return;
    }
  }
  // Every failure from here gives the descriptor back and reports the first error.
  const auto give_up = [&](int ERR) {
    ::close(fd);
    ERRNO = ERR;
    HANDLE = -1;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return give_up(errno);
  if (S_ISDIR(st.st_mode))
    return give_up(EISDIR);
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0)
    return give_up(errno);
  const std::int64_t words = static_cast<std::int64_t>(end) / 4;
  if (words > 2147483647) // beyond the word addresses of a packet
    return give_up(EOVERFLOW);
  HANDLE = fd;
  LENGTH = words;
  set_flag(fd, 0);
}

void CioTransfer(int HANDLE,
                 int DIRECTION,
                 std::int64_t ADDR,
                 int COUNT,
                 std::span<int> BUFFER,
                 int& ERRNO,
                 int& MOVED)
{
  ERRNO = 0;
  MOVED = 0;
  if (ADDR < 0 || ADDR > INT64_MAX / 4) {
    ERRNO = EINVAL;
    MOVED = -1;
    return;
  }
  const off_t offset = static_cast<off_t>(ADDR * 4);
  std::int64_t n = std::clamp(COUNT, 0, CIO_MAX_WORDS);
  n = std::min<std::int64_t>(n, static_cast<std::int64_t>(BUFFER.size()));
  const auto nbytes = static_cast<std::size_t>(n) * 4u;
  const bool swapped = cio_swap_flag(HANDLE) != 0;
  std::int64_t r = 0;
  if (DIRECTION == 1) {
    if (swapped) {
      // A file of the other byte order is only read: writing native words into it would mix
      // the two orders, and reversing the caller's words afterwards would change them.
      ERRNO = EBADF;
      MOVED = -1;
      return;
    }
    r = write_all(HANDLE, reinterpret_cast<const char*>(BUFFER.data()), nbytes, offset);
  } else {
    r = read_all(HANDLE, reinterpret_cast<char*>(BUFFER.data()), nbytes, offset);
    if (r > 0 && swapped)
      reverse_words(BUFFER, static_cast<std::size_t>((r + 3) / 4));
  }
  if (r < 0) {
    ERRNO = errno;
    MOVED = -1;
    return;
  }
  MOVED = static_cast<int>(r / 4);
}

void CioCommit(int HANDLE, int& ERRNO, int& RESULT)
{
  ERRNO = 0;
  if (fault_due(cio.faults.fail_sync)) {
    RESULT = -1;
    ERRNO = cio.faults.sync_errno;
    return;
  }
  do {
    RESULT = ::fsync(HANDLE);
  } while (RESULT < 0 && errno == EINTR);
  if (RESULT < 0)
    ERRNO = errno;
}

void CioSyncFolder(std::string_view PATH, int& ERRNO, int& RESULT)
{
  ERRNO = 0;
  RESULT = 0;
  const std::string_view cut = cut_path(PATH);
  const std::size_t slash = cut.rfind('/');
  std::string folder;
  if (slash == std::string_view::npos)
    folder = ".";
  else if (!c_path(cut.substr(0, slash == 0 ? 1 : slash), folder)) {
    ERRNO = EINVAL;
    RESULT = -1;
    return;
  }
  if (fault_due(cio.faults.fail_folder_sync)) {
    ERRNO = cio.faults.sync_errno;
    RESULT = -1;
    return;
  }
  int fd = -1;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    ERRNO = errno;
    RESULT = -1;
    return;
  }
  do {
    RESULT = ::fsync(fd);
  } while (RESULT < 0 && errno == EINTR);
  if (RESULT < 0)
    ERRNO = errno;
  ::close(fd);
}

void CioClose(int HANDLE, int& ERRNO, int& RESULT)
{
  ERRNO = 0;
  set_flag(HANDLE, 0);
  RESULT = ::close(HANDLE);
  if (RESULT == 0 && fault_due(cio.faults.fail_close)) {
    RESULT = -1;
    errno = EIO;
  }
  if (RESULT < 0)
    ERRNO = errno;
}

void CioSetSwap(int HANDLE, int FLAG)
{
  set_flag(HANDLE, FLAG);
}

int cio_swap_flag(int HANDLE)
{
  if (HANDLE < 0 || static_cast<std::size_t>(HANDLE) >= cio.swap.size())
    return 0;
  return cio.swap[static_cast<std::size_t>(HANDLE)];
}

void CioRename(std::string_view OLD, std::string_view NEW, int& ERRNO, int& RESULT)
{
  ERRNO = 0;
  RESULT = 0;
  const std::string_view old_cut = cut_path(OLD);
  const std::string_view new_cut = cut_path(NEW);
  if (static_cast<int>(old_cut.size()) > CIO_MAX_PATH ||
      static_cast<int>(new_cut.size()) > CIO_MAX_PATH) {
    RESULT = -17;
    return;
  }
  std::string old_path;
  std::string new_path;
  if (!c_path(old_cut, old_path) || !c_path(new_cut, new_path)) {
    ERRNO = EINVAL;
    RESULT = -1;
    return;
  }
  if (::access(old_path.c_str(), F_OK) != 0) {
    if (errno == ENOENT) {
      RESULT = 1;
      return;
    }
    // Whether the old file is there cannot be told: nothing is renamed, and that is no success.
    ERRNO = errno;
    RESULT = -1;
    return;
  }
  if (::access(old_path.c_str(), W_OK) != 0) {
    ERRNO = errno;
    RESULT = -18;
    return;
  }
  if (::access(new_path.c_str(), F_OK) == 0 && ::unlink(new_path.c_str()) != 0) {
    ERRNO = errno;
    RESULT = -16;
    return;
  }
  RESULT = ::rename(old_path.c_str(), new_path.c_str());
  if (RESULT < 0)
    ERRNO = errno;
}

void set_cio_faults(const CioFaults& FAULTS)
{
  cio.faults = FAULTS;
}

void reset_cio()
{
  std::fill(cio.swap.begin(), cio.swap.end(), 0);
  cio.faults = {};
}

} // namespace vks
