// write_out.cpp: the write-out of the followed unit (the listing): its records held in a buffer
// of its own and written to the descriptor when it is full, at every flush, and by a timer's
// signal a second after a record came to an empty hold, so that a run's listing can be followed
// while it runs; a stop signal's handler can write what it holds (write_followed_unit). The
// unit transport (units.cpp) hands the unit's stream and hold to it (write_out_internal.h).
#include "platform/recio.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <pthread.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include "platform/write_out_internal.h"

namespace platform {

namespace unit_detail {

namespace {

// How long records may stay held.
constexpr auto FOLLOW_PERIOD = std::chrono::seconds(1);
// The real-time signal of the followed unit's timer, above the first one free for programs.
// Nothing else in the process uses it; one sent from outside writes out early, nothing more.
constexpr int WRITE_OUT_SIGNAL_ABOVE_SIGRTMIN = 1;

// The followed unit as the signal handlers see it: its descriptor, the bytes it holds, and of
// those, the ones taken for writing out. Bytes [0, filled) of the hold are records; [0, claimed)
// of them have gone, or are going, to the file. A record is published (filled moved over it) only
// once it is in place, and the handlers run between any two statements, so these are lock-free
// atomics (safe in a handler) rather than plain members of the unit. Every write-out first moves
// claimed over the bytes it writes with a compare-exchange: a byte is written by whoever moved
// claimed over it, and by nobody else. Only the writing thread starts the hold again from its
// beginning (write_held), after the scope that holds the outside signals has ended: a handler
// may run between its two stores, and it is their order that keeps this safe. filled goes to 0
// first, so a handler then finds claimed >= filled and nothing to claim; claimed follows. The
// other order would let a handler claim and write again bytes already written.
struct FollowedUnitState {
  int unit = 0; // the unit's number while fd >= 0
  std::atomic<int> fd{-1};
  std::atomic<const char*> bytes{nullptr};
  std::atomic<std::size_t> filled{0};
  std::atomic<std::size_t> claimed{0};
  std::atomic<int> failed{0};         // errno of a failed write-out by a handler, to be kept
  std::atomic<bool> timer_set{false}; // the timer will write out what comes to the hold now
  pthread_t writer{};                 // the thread that follows the unit and writes its records
  bool timer_made = false;            // the timer exists in this process
  bool timer_works = true;            // false: the records write out the hold once a second
  timer_t timer{};
};
static_assert(std::atomic<int>::is_always_lock_free &&
              std::atomic<const char*>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
FollowedUnitState followed_unit;

//! Writes N bytes at P to descriptor FD with write(2) alone (safe in a signal handler): 0, or the
//! errno of the failure.
int write_all(int FD, const char* P, std::size_t N) noexcept
{
  while (N > 0) {
    const ssize_t w = ::write(FD, P, N);
    if (w < 0 && errno == EINTR)
      continue;
    if (w < 0)
      return errno;
    if (w == 0)
      return ENOSPC; // a device that takes nothing more
    P += w;
    N -= static_cast<std::size_t>(w);
  }
  return 0;
}

//! Claims what the followed unit holds that nobody has claimed, and writes it to the file: 0, or
//! the errno of the failure (the bytes are given up either way). Safe in a signal handler.
int write_out_unclaimed() noexcept
{
  const int fd = followed_unit.fd.load(std::memory_order_acquire);
  const char* bytes = followed_unit.bytes.load(std::memory_order_acquire);
  if (fd < 0 || bytes == nullptr)
    return 0;
  std::size_t from = followed_unit.claimed.load(std::memory_order_acquire);
  std::size_t to = 0;
  do {
    to = followed_unit.filled.load(std::memory_order_acquire);
    if (from >= to)
      return 0;
  } while (!followed_unit.claimed.compare_exchange_weak(
    from, to, std::memory_order_acq_rel, std::memory_order_acquire));
  return write_all(fd, bytes + from, to - from);
}

//! The timer's signal: what the hold has gone without a write-out for a second goes now. Only on
//! the thread that follows the unit: the same signal sent to another thread from outside does
//! nothing. A failure is kept for the unit's next operation to report.
extern "C" void on_write_out_due(int)
{
  if (!::pthread_equal(::pthread_self(), followed_unit.writer))
    return;
  const int saved = errno;
  followed_unit.timer_set.store(false, std::memory_order_relaxed);
  if (const int err = write_out_unclaimed(); err != 0) {
    int none = 0;
    followed_unit.failed.compare_exchange_strong(none, err);
  }
  errno = saved;
}

//! A child of fork has no timer: it makes its own when its records need one.
void forget_timer_in_child()
{
  followed_unit.timer_made = false;
  followed_unit.timer_set.store(false, std::memory_order_relaxed);
}

//! Sets the followed unit's timer, made first in this process, to write out what comes to the
//! hold a second from now; false when no timer can be had.
bool set_write_out_timer()
{
  FollowedUnitState& f = followed_unit;
  const int SIG = SIGRTMIN + WRITE_OUT_SIGNAL_ABOVE_SIGRTMIN;
  if (!handle_write_out_signal())
    return false;
  if (!f.timer_made) {
    struct sigevent ev {};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = SIG;
    ev._sigev_un._tid = ::gettid(); // this thread: the one that writes the unit
    if (::timer_create(CLOCK_MONOTONIC, &ev, &f.timer) != 0)
      return false;
    f.timer_made = true;
  }
  struct itimerspec once {};
  once.it_value.tv_sec = std::chrono::seconds(FOLLOW_PERIOD).count();
  f.timer_set.store(true, std::memory_order_relaxed);
  if (::timer_settime(f.timer, 0, &once, nullptr) != 0) {
    f.timer_set.store(false, std::memory_order_relaxed);
    return false;
  }
  return true;
}

//! The followed unit's timer is deleted; a signal of it still on its way finds nothing to do.
void delete_write_out_timer()
{
  FollowedUnitState& f = followed_unit;
  if (f.timer_made)
    ::timer_delete(f.timer);
  f.timer_made = false;
  f.timer_set.store(false, std::memory_order_relaxed);
}

//! A clock read without a system call, fine to the few milliseconds that a second needs.
std::chrono::steady_clock::time_point coarse_now()
{
  struct timespec ts {};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(ts.tv_sec) +
                                               std::chrono::nanoseconds(ts.tv_nsec));
}

} // namespace

std::optional<int> followed_unit_number()
{
  if (followed_unit.fd.load(std::memory_order_relaxed) < 0)
    return std::nullopt;
  return followed_unit.unit;
}

void start_following(int UNIT, std::FILE* FP, Hold& H, std::unique_ptr<char[]> BYTES)
{
  const OutsideSignalsHeld held;
  H.bytes = std::move(BYTES);
  H.written = coarse_now();
  followed_unit.unit = UNIT;
  followed_unit.writer = ::pthread_self();
  followed_unit.timer_works = true;
  followed_unit.bytes.store(H.bytes.get(), std::memory_order_release);
  followed_unit.filled.store(0, std::memory_order_release);
  followed_unit.claimed.store(0, std::memory_order_release);
  followed_unit.failed.store(0);
  followed_unit.fd.store(fileno(FP), std::memory_order_release);
}

void stop_following(Hold& H)
{
  const OutsideSignalsHeld held;
  delete_write_out_timer();
  followed_unit.fd.store(-1, std::memory_order_release);
  followed_unit.bytes.store(nullptr, std::memory_order_release);
  followed_unit.filled.store(0, std::memory_order_release);
  followed_unit.claimed.store(0, std::memory_order_release);
  followed_unit.failed.store(0);
  followed_unit.unit = 0;
  H.bytes.reset();
}

// The outside signals are held while bytes are claimed and written: a stop signal's handler on
// this thread then comes after, and finds only what is held since.
bool write_held(std::FILE* FP, Hold& H, const void* P, std::size_t N)
{
  FollowedUnitState& f = followed_unit;
  int err = 0;
  if (N > 0 ||
      f.claimed.load(std::memory_order_relaxed) < f.filled.load(std::memory_order_relaxed)) {
    const OutsideSignalsHeld held;
    err = write_out_unclaimed();
    if (err == 0 && N > 0)
      err = write_all(fileno(FP), static_cast<const char*>(P), N);
  }
  // Everything held has gone: the hold starts again at its beginning. The outside signals are
  // no longer held here; the order of the two stores is what makes this safe (filled first, so
  // that a write-out in between finds nothing to claim): keep it.
  f.filled.store(0, std::memory_order_release);
  f.claimed.store(0, std::memory_order_release);
  if (const int late = f.failed.exchange(0); err == 0)
    err = late;
  H.written = coarse_now();
  errno = err;
  return err == 0;
}

bool hand_to_stream(std::FILE* FP, bool SEEKABLE, Hold& H)
{
  if (!write_held(FP, H))
    return false;
  if (!SEEKABLE)
    return true;
  const off_t pos = ::lseek(fileno(FP), 0, SEEK_CUR);
  return pos >= 0 && fseeko(FP, pos, SEEK_SET) == 0;
}

// Without a timer, a record written a second after the last write-out writes out the hold.
std::size_t hold_bytes(std::FILE* FP, Hold& H, const void* P, std::size_t N)
{
  FollowedUnitState& f = followed_unit;
  std::size_t filled = f.filled.load(std::memory_order_relaxed);
  if (filled + N > HOLD_BYTES) {
    if (N > HOLD_BYTES)
      return write_held(FP, H, P, N) ? N : 0;
    if (!write_held(FP, H))
      return 0;
    filled = 0;
  }
  if (N > 0)
    std::memcpy(H.bytes.get() + filled, P, N);
  f.filled.store(filled + N, std::memory_order_release);
  if (f.timer_works) {
    if (!f.timer_set.load(std::memory_order_relaxed))
      f.timer_works = set_write_out_timer();
  } else if (coarse_now() - H.written >= FOLLOW_PERIOD && !write_held(FP, H)) {
    return 0;
  }
  if (f.failed.load(std::memory_order_relaxed) != 0) {
    errno = f.failed.exchange(0);
    return 0;
  }
  return N;
}

} // namespace unit_detail

bool handle_write_out_signal()
{
  const int SIG = SIGRTMIN + unit_detail::WRITE_OUT_SIGNAL_ABOVE_SIGRTMIN;
  struct sigaction old {};
  if (::sigaction(SIG, nullptr, &old) != 0)
    return false;
  if (old.sa_handler == unit_detail::on_write_out_due)
    return true;
  static bool fork_handled = false; // a child of fork forgets the parent's timer
  if (!fork_handled && ::pthread_atfork(nullptr, nullptr, unit_detail::forget_timer_in_child) != 0)
    return false;
  fork_handled = true;
  struct sigaction act {};
  act.sa_handler = unit_detail::on_write_out_due;
  act.sa_flags = SA_RESTART;
  act.sa_mask = outside_signals();
  return ::sigaction(SIG, &act, nullptr) == 0;
}

void write_followed_unit() noexcept
{
  const int saved = errno;
  unit_detail::write_out_unclaimed(); // nothing more can be done from a handler about a failure
  errno = saved;
}

} // namespace platform
