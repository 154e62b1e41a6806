// files.cpp: the general opener of sequential files with its status words and backups, the
// printed-file opener, the closer, the name joiner, the renamer and the temporary-file name.
#include "shell/files.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "shell/charutil.h"
#include "shell/reset.h"
#include "shell/sysinfo.h"

namespace shell {

namespace {

// The run's temporary-file name, fixed on the first TMPNAM call.
struct TmpnamState {
  bool fixed = false;
  platform::FixedText<80> name{};
  bool reserved = false; // the file of that name was created by this run
  bool exit_hook = false;
};
TmpnamState tmpnam_state;

// What the last OPNFIL tried and could not do, for the message of a failed open.
struct OpenAttempt {
  platform::FixedText<255> file{}; // the name it opened, prefix, name and extension joined
  int backup_errno = 0;            // why the file it replaces could not be kept as its backup
  int open_errno = 0;              // why the open itself failed in the system, 0 otherwise
};
OpenAttempt open_attempt;

// Where the reservation of the temporary-file name stands, for the stop signals' handler.
enum Reservation : int {
  NOT_RESERVED,
  RESERVING, // from before the exclusive create until the outcome is recorded
  RESERVED,  // the file of that name is this run's
};

// What the stop signals' handler reads: the reserved file's name (a NUL-ended copy, read only in
// state RESERVED), the state of the reservation, the thread that runs the program, and whether
// the process is being stopped. A handler may run between any two statements of any thread, so
// the shared state is lock-free atomics.
struct StopSignalState {
  std::array<char, 81> path{};
  std::atomic<int> reservation{NOT_RESERVED};
  std::atomic<int> stopping{0};
  pthread_t runner{}; // set before the handler is installed
};
static_assert(std::atomic<int>::is_always_lock_free);
StopSignalState stop_signal_state;

// Ends the process by SIG as it would end without a handler.
void end_by_signal(int SIG)
{
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIG, &dfl, nullptr);
  ::raise(SIG); // waits: the handler holds SIG while it runs
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIG);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr); // the process ends here
}

// A stop signal ends the run as it would without a handler, but first writes out what the
// listing holds, so that the run's listing is there up to its last line, and removes the
// reservation, which is otherwise removed only at the exit of the process. Only
// async-signal-safe calls.
//
// The work is done on the thread that runs the program, which writes the listing and makes the
// reservation: a signal that lands on another thread (a BLAS library starts its own) is sent on
// to it. There the handler never cuts a write-out of the listing or the making of a reservation
// in two, since those hold the outside signals; a signal that comes meanwhile waits for them to
// end. The handler itself holds every other outside signal and ends the process without
// returning, so a second stop signal, of any kind, is never handled; should it be entered twice
// all the same, the second time does nothing.
extern "C" void on_stop_signal(int SIG)
{
  StopSignalState& s = stop_signal_state;
  if (!::pthread_equal(::pthread_self(), s.runner)) {
    ::pthread_kill(s.runner, SIG);
    return;
  }
  if (s.stopping.exchange(1) != 0)
    return;
  platform::write_followed_unit();
  // A reservation made on another thread, which holds the signals meanwhile: its outcome is
  // a moment away.
  while (s.reservation.load() == RESERVING) {
  }
  if (s.reservation.load() == RESERVED)
    ::unlink(s.path.data());
  end_by_signal(SIG);
}

// A and B are one file: the same name spelt twice ("A", "./A") or two links of it. Links are
// not followed, so a symbolic link and its target are two files.
bool same_file(const std::string& A, const std::string& B)
{
  struct stat sa {};
  struct stat sb {};
  return ::lstat(A.c_str(), &sa) == 0 && ::lstat(B.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void remove_reserved_tmpfile()
{
  const platform::OutsideSignalsHeld held;
  stop_signal_state.reservation.store(NOT_RESERVED);
  if (tmpnam_state.reserved) {
    const std::string name(tmpnam_state.name.trimmed());
    ::unlink(name.c_str());
    tmpnam_state.reserved = false;
  }
}

// Status words and the open each one makes.
struct StatusWord {
  std::string_view word;
  platform::OpenStatus status;
  bool backup;
};
constexpr StatusWord STATUS_WORDS[] = {
  {"OLD", platform::OpenStatus::OLD, false},
  {"READ", platform::OpenStatus::READ, false},
  {"APPEND", platform::OpenStatus::APPEND, false},
  {"NEW", platform::OpenStatus::NEW, true},
  {"PRINT", platform::OpenStatus::NEW, true},
  {"SCRATCH", platform::OpenStatus::SCRATCH, false},
  {"UNKNOWN", platform::OpenStatus::UNKNOWN, false},
};

} // namespace

void STRJN3(std::string_view A, std::string_view B, std::string_view C, platform::Chars OUT)
{
  std::string joined;
  joined += platform::trim(A);
  joined += platform::trim(B);
  joined += platform::trim(C);
  OUT = joined;
}

void OPNFIL(int IUNIT,
            std::string_view PREFIX,
            std::string_view NAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IERR)
{
  const StatusWord* sw = nullptr;
  for (const StatusWord& s : STATUS_WORDS)
    if (platform::text_eq(STATUS, s.word))
      sw = &s;
  if (sw == nullptr) {
    // An unknown status word must not pass for a successful open.
    IERR = platform::ios::OPEN_KEYWORD_ERROR;
    return;
  }

  platform::FixedText<255> full;
  STRJN3(PREFIX, NAME, EXT, full);
  open_attempt = {};
  open_attempt.file = full;

  platform::FixedText<20> form(FORM);
  int recl = 0;
  const std::size_t eq = form.view().find('=');
  if (eq != std::string_view::npos) {
    const int at = static_cast<int>(eq) + 1;
    if (platform::read_internal(form.sub(at + 1, at + 4).view(), "(I4)", recl) != 0)
      recl = 0;
    form.sub(at, 20).fill();
  }
  bool formatted = true;
  if (platform::text_eq(form, "UNFORMATTED") || platform::text_eq(form, "IEEE-UNFORMATTED")) {
    formatted = false;
  } else if (!platform::text_eq(form, "FORMATTED") && !platform::text_eq(form, "")) {
    IERR = platform::ios::OPEN_KEYWORD_ERROR;
    return;
  }

  if (sw->backup && full.len_trim() > 0) {
    // Keep one backup of the file this open replaces; a missing file needs none. The outcome
    // shows in the open that follows.
    int ren = 0;
    const std::string bak = std::string(full.trimmed()) + ".bak";
    errno = 0;
    RENFIL(full, bak, ren);
    // The rename is RENFIL's last call: errno holds its reason.
    if (ren < 0)
      open_attempt.backup_errno = ren == -2 ? ENAMETOOLONG : (errno != 0 ? errno : EIO);
  }

  platform::OpenSpec spec;
  spec.file = std::string(full.trimmed());
  spec.status = sw->status;
  spec.formatted = formatted;
  spec.recl = recl;
  IERR = platform::open(IUNIT, spec);
  if (IERR != 0)
    open_attempt.open_errno = platform::open_errno();
  if (IERR == 0 && sw->status != platform::OpenStatus::APPEND)
    IERR = platform::rewind(IUNIT);
}

void open_failure_reason(platform::Chars TEXT)
{
  const OpenAttempt& A = open_attempt;
  std::string path(A.file.trimmed());
  std::error_code ec;
  if (!path.empty() && path.front() != '/') {
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec)
      path = (here / path).string();
  }
  std::string text = path;
  if (A.backup_errno != 0)
    text += " exists and could not be kept as " + path + ".bak: " + std::strerror(A.backup_errno);
  else if (A.open_errno != 0)
    text += std::string(": ") + std::strerror(A.open_errno);
  TEXT.fill(' ');
  TEXT.assign(text);
}

void PRTOPN(int IUNIT,
            std::string_view PREFIX,
            std::string_view NAME,
            std::string_view EXT,
            std::string_view STATUS,
            int& IERR)
{
  const std::string_view status = platform::text_eq(STATUS, "NEW") ? "PRINT" : STATUS;
  OPNFIL(IUNIT, PREFIX, NAME, EXT, status, "FORMATTED", IERR);
}

void CLSUNI(int IUNIT, int& IERR)
{
  IERR = platform::close(IUNIT);
}

void RENFIL(std::string_view OLD, std::string_view NEW, int& IERR)
{
  const std::string_view o = platform::trim(OLD);
  const std::string_view n = platform::trim(NEW);
  std::vector<int> ow(o.begin(), o.end());
  std::vector<int> nw(n.begin(), n.end());
  CioRenameWords(ow, static_cast<int>(ow.size()), nw, static_cast<int>(nw.size()), IERR);
}

void CioRenameWords(std::span<const int> OLDW,
                    int OLDLEN,
                    std::span<const int> NEWW,
                    int NEWLEN,
                    int& IERR)
{
  if (OLDLEN < 0 || NEWLEN < 0 || OLDLEN > 255 || NEWLEN > 255 ||
      OLDLEN > static_cast<int>(OLDW.size()) || NEWLEN > static_cast<int>(NEWW.size())) {
    IERR = -2;
    return;
  }
  std::string o;
  std::string n;
  for (int i = 0; i < OLDLEN; ++i)
    o += static_cast<char>(OLDW[static_cast<std::size_t>(i)]);
  for (int i = 0; i < NEWLEN; ++i)
    n += static_cast<char>(NEWW[static_cast<std::size_t>(i)]);

  std::error_code ec;
  const auto st = std::filesystem::symlink_status(o, ec);
  if (o.empty() || ec || !std::filesystem::exists(st)) {
    IERR = 1;
    return;
  }
  // Removing a NEW that is OLD itself would destroy the file the caller keeps; renaming a
  // file onto itself changes nothing and succeeds.
  if (!same_file(o, n))
    std::filesystem::remove(n, ec); // a failed removal shows as a failed rename
  IERR = std::rename(o.c_str(), n.c_str()) == 0 ? 0 : -1;
}

void TMPNAM(platform::Chars NAME)
{
  TmpnamState& s = tmpnam_state;
  if (!s.fixed) {
    platform::FixedText<80> dir;
    ENVVAR("TMPDIR", dir);
    if (dir.len_trim() > 0 && dir.len_trim() < 80)
      dir(dir.len_trim() + 1) = '/';
    platform::FixedText<20> user;
    USRNAM(user);
    if (user.len_trim() == 0)
      user = "TMP";
    const int pid = platform::process_id() & 0x7fffffff;
    platform::FixedText<10> digits;
    platform::write_internal(digits.chars(), "(I10.10)", pid);
    int number = 0;
    if (platform::read_internal(digits.sub(7, 10).view(), "(I4)", number) != 0)
      number = 0;

    // The name is predictable, and TMPDIR is a shared folder: reserve it by creating the file
    // exclusively (no link followed); a name already present gives way to the next number.
    platform::FixedText<80> first;
    for (int attempt = 0; attempt < 10000; ++attempt) {
      platform::FixedText<4> four;
      platform::write_internal(four.chars(), "(I4.4)", (number + attempt) % 10000);
      platform::FixedText<80> candidate;
      STRJN3(dir, user, four, candidate);
      if (attempt == 0)
        first = candidate;
      const std::string path(candidate.trimmed());
      int fd = -1;
      int err = 0;
      {
        // Created and recorded as one step: a stop signal that comes meanwhile waits for it.
        const platform::OutsideSignalsHeld held;
        stop_signal_state.path.fill('\0');
        path.copy(stop_signal_state.path.data(), stop_signal_state.path.size() - 1);
        stop_signal_state.reservation.store(RESERVING);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        err = errno;
        if (fd >= 0)
          ::close(fd);
        stop_signal_state.reservation.store(fd >= 0 ? RESERVED : NOT_RESERVED);
      }
      if (fd >= 0) {
        s.name = candidate;
        s.reserved = true;
        break;
      }
      if (err != EEXIST) {
        s.name = first; // cannot be reserved here (no such folder, no access): the name stays
        break;
      }
      s.name = first;
    }
    s.fixed = true;
    if (s.reserved && !s.exit_hook) {
      std::atexit(remove_reserved_tmpfile);
      s.exit_hook = true;
    }
  }
  NAME = s.name.view();
}

void handle_process_signals()
{
  // A file-size limit then fails the write (EFBIG), which the run reports as lost output,
  // instead of ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  stop_signal_state.runner = ::pthread_self();
  for (const int SIG : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction old {};
    // A signal ignored by whoever started the run (nohup) stays ignored.
    if (::sigaction(SIG, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
      continue;
    struct sigaction act {};
    act.sa_handler = on_stop_signal;
    act.sa_flags = SA_RESTART; // a thread that only sends the signal on goes on undisturbed
    act.sa_mask = platform::outside_signals();
    ::sigaction(SIG, &act, nullptr);
  }
  // The listing's write-out timer signal: handled from the start, so that one sent from outside
  // before the listing's first timer does not end the run.
  platform::handle_write_out_signal();
}

void detail::reset_open_attempt()
{
  open_attempt = {};
}

void detail::reset_tmpnam()
{
  remove_reserved_tmpfile();
  const bool hook = tmpnam_state.exit_hook;
  tmpnam_state = {};
  tmpnam_state.exit_hook = hook;
}

} // namespace shell
