// listing_bench.cpp: a listing-heavy run, 20 000 lines of values in pages of 60 with their
// headings, written to the listing as the program writes it (followed: held, and written out
// within a second of a line) and to a unit that writes only when its 64 KiB buffer is full. The
// first may cost at most 3 % more than the second.
// Measured (Release, one pinned core): the two do the same work, 205.7 and 207.1 million
// instructions a listing (callgrind, the listing's writing only), with the same 51 writes;
// followed adds 64 signal-mask calls and one timer set, and no system call per line or page.
// Time, 100 interleaved repetitions each: on tmpfs the same (1.00); on disk CPU 1.006 at the
// minimum and 1.016 at the median, wall 1.030 and 1.033, with a spread (cv) of 15-20 %.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/recio.h"
#include "shell/lispag.h"

namespace {

constexpr int LISTING = 31;
constexpr int LINES = 20000;

//! The folder of the benchmark's listing, made at the first use and removed at the end.
struct BenchFolder {
  std::filesystem::path path =
    std::filesystem::temp_directory_path() / ("kavel-listing-bench-" + std::to_string(::getpid()));
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder()
  {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& folder()
{
  static const BenchFolder made;
  return made.path;
}

//! One listing of LINES lines on unit LISTING, followed or not, paged as the program pages.
void write_listing(bool FOLLOWED)
{
  platform::OpenSpec spec;
  spec.file = (folder() / "KAVEL.LIS").string();
  spec.status = platform::OpenStatus::REPLACE;
  platform::open(LISTING, spec);
  if (FOLLOWED)
    platform::follow_unit(LISTING);
  shell::LISPAG.IUNPAG = LISTING;
  shell::LISPAG.MAXLIN = 60;
  shell::LISPAG.LINES = 0;
  shell::LISPAG.NPAGE = 0;
  shell::LISPAG.HEADER = " MEMBER LOADS IN GLOBAL AXES";
  for (int k = 1; k <= LINES; ++k) {
    const float x = 0.001f * static_cast<float>(k);
    platform::write(
      LISTING, "(1X,I6,2X,I6,1P,6E13.4)", k, k % 400 + 1, x, -x, 2.0f * x, 1.5e3f, -2.5e-2f, x * x);
    shell::LINCNT(1);
  }
  platform::close(LISTING);
}

void BM_ListingFollowed(benchmark::State& state)
{
  for (auto _ : state)
    write_listing(true);
}
BENCHMARK(BM_ListingFollowed)->Unit(benchmark::kMillisecond);

void BM_ListingWrittenWhenFull(benchmark::State& state)
{
  for (auto _ : state)
    write_listing(false);
}
BENCHMARK(BM_ListingWrittenWhenFull)->Unit(benchmark::kMillisecond);

} // namespace
