// write_out_internal.h: the private side of the followed unit's write-out (write_out.cpp) that
// the unit transport (units.cpp) uses: the hold a followed unit keeps, and the operations on it.
// No other file includes it.
#ifndef PLATFORM_WRITE_OUT_INTERNAL_H
#define PLATFORM_WRITE_OUT_INTERNAL_H

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>

namespace platform::unit_detail {

//! Bytes that a followed unit holds (a page of the listing is about 8 KiB).
constexpr std::size_t HOLD_BYTES = 65536;

//! What a followed unit keeps: its records held (HOLD_BYTES; how many of them are filled is the
//! write-out's), and when they were last written out (without a timer, the next record writes
//! them out once a second has passed).
struct Hold {
  std::unique_ptr<char[]> bytes;
  std::chrono::steady_clock::time_point written{};
};

//! The unit followed now, when there is one.
std::optional<int> followed_unit_number();

//! UNIT, whose stream is FP, is followed from now on, with the hold BYTES (HOLD_BYTES) taken into
//! H. The stream must hold nothing unwritten: the descriptor writes the records from now on.
void start_following(int UNIT, std::FILE* FP, Hold& H, std::unique_ptr<char[]> BYTES);

//! The followed unit is followed no more: its timer and the handlers' view go first, then the
//! hold H. What the hold had must be written out (or given up) before.
void stop_following(Hold& H);

//! Writes out what the followed unit (stream FP, hold H) holds, then N bytes at P (none by
//! default); false (errno set) when they did not all reach the file, or when a handler's
//! write-out failed since the last time. The held bytes are given up either way, as a stream
//! gives up its buffer after a failed write.
bool write_held(std::FILE* FP, Hold& H, const void* P = nullptr, std::size_t N = 0);

//! Takes N bytes at P into the followed unit's hold H, written out first when they do not fit (a
//! record longer than the hold goes to the file at once); the first bytes that come to an empty
//! hold set the timer that writes them out a second later. Returns the bytes taken: N, or 0 when
//! a write-out failed (errno set).
std::size_t hold_bytes(std::FILE* FP, Hold& H, const void* P, std::size_t N);

//! Hands the followed unit's file to its stream FP for an operation other than a write: what H
//! holds is written out, then the stream is put (when SEEKABLE) where the descriptor's writes
//! left the file. False (errno set) when that failed.
bool hand_to_stream(std::FILE* FP, bool SEEKABLE, Hold& H);

} // namespace platform::unit_detail

#endif // PLATFORM_WRITE_OUT_INTERNAL_H
