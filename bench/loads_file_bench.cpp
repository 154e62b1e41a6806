// loads_file_bench.cpp: writing the loads interface file: a fixed stream of 20 000 BELOAD1
// records (15 values each: the header words, the segment's ends and two points' intensities of
// wave loads, 4 lines a record) through IFWREC in the unformatted and the formatted form, and
// the unformatted stream's bytes written raw (64 KiB fwrite calls) for comparison. Each
// iteration writes the whole stream over the file of the last one (truncated at the open) in
// the temporary folder and closes it; bytes_per_second is the file's size over the CPU time.
//
// Figures on the development machine (one core, a shared disk; medians of 3, wall / CPU time):
//                 before           after
//   unformatted   13.2 / 10.3 ms   4.9 / 2.5 ms   (raw bytes 3.4 - 4.1 / 1.2 - 1.3 ms)
//   formatted     78.5 / 51.6 ms   11.6 / 6.9 ms  (6.8 x faster)
// Before: the C library's own 4 KiB stream buffer, four fwrite calls per unformatted line and
// every formatted line through the format engine. After: a 64 KiB buffer of the unit's, the
// lines of a record in one block and one call, the formatted line edited directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "interface/records/records.h"
#include "platform/recio.h"

namespace {

namespace fs = std::filesystem;

constexpr int UNIT = 4;
constexpr int RECORDS = 20000;
constexpr int NVAL = 15;

//! The fixed record stream: load case, 1, 0, 0, element, the segment's ends, 6, 0, and the
//! intensities at its two points (N/m, both signs, some exactly zero).
std::vector<std::array<float, 16>> record_stream()
{
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> force(-2.0e4f, 2.0e4f);
  std::vector<std::array<float, 16>> recs(RECORDS);
  for (int r = 0; r < RECORDS; ++r) {
    auto& v = recs[static_cast<std::size_t>(r)];
    v = {static_cast<float>(1 + r % 1440),
         1.0f,
         0.0f,
         0.0f,
         static_cast<float>(1 + r / 1440),
         0.0f,
         5.5f,
         6.0f,
         0.0f};
    for (int k = 9; k < NVAL; ++k)
      v[static_cast<std::size_t>(k)] = (k == 10 || k == 13) ? 0.0f : force(rng);
  }
  return recs;
}

fs::path bench_file(const char* name)
{
  const fs::path dir = fs::temp_directory_path() / "kavel-loads-bench";
  fs::create_directories(dir);
  return dir / name;
}

void write_stream(benchmark::State& state, int IFORM, const char* name)
{
  const auto recs = record_stream();
  const fs::path file = bench_file(name);
  for (auto _ : state) {
    const platform::OpenSpec spec{file.string(), platform::OpenStatus::REPLACE, IFORM == 1, 0};
    if (platform::open(UNIT, spec) != 0) {
      state.SkipWithError("cannot open the file");
      return;
    }
    int NRECS = 0, IOS = 0;
    for (const auto& v : recs) {
      interface::records::IFWREC(UNIT, IFORM, "BELOAD1", v, NVAL, {}, NRECS, IOS);
      if (IOS != 0)
        break;
    }
    if (platform::close(UNIT) != 0 || IOS != 0) {
      state.SkipWithError("a write failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(file)));
}

void LoadsFileUnformatted(benchmark::State& state)
{
  write_stream(state, 0, "unformatted.fem");
}
BENCHMARK(LoadsFileUnformatted)->Unit(benchmark::kMillisecond);

void LoadsFileFormatted(benchmark::State& state)
{
  write_stream(state, 1, "formatted.fem");
}
BENCHMARK(LoadsFileFormatted)->Unit(benchmark::kMillisecond);

//! The bytes of the unformatted stream, made once, written with 64 KiB fwrite calls.
void LoadsFileRawBytes(benchmark::State& state)
{
  const fs::path made = bench_file("unformatted.fem");
  std::vector<char> bytes;
  {
    const auto recs = record_stream();
    platform::open(UNIT, {made.string(), platform::OpenStatus::REPLACE, false, 0});
    int NRECS = 0, IOS = 0;
    for (const auto& v : recs)
      interface::records::IFWREC(UNIT, 0, "BELOAD1", v, NVAL, {}, NRECS, IOS);
    platform::close(UNIT);
    std::FILE* in = std::fopen(made.string().c_str(), "rb");
    if (in == nullptr) {
      state.SkipWithError("cannot read the stream back");
      return;
    }
    bytes.resize(fs::file_size(made));
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    if (got != bytes.size()) {
      state.SkipWithError("cannot read the stream back");
      return;
    }
  }
  const fs::path file = bench_file("raw.bin");
  constexpr std::size_t CHUNK = 65536;
  for (auto _ : state) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
      state.SkipWithError("cannot open the file");
      return;
    }
    bool ok = true;
    for (std::size_t at = 0; at < bytes.size() && ok; at += CHUNK) {
      const std::size_t n = std::min(CHUNK, bytes.size() - at);
      ok = std::fwrite(bytes.data() + at, 1, n, out) == n;
    }
    if (std::fclose(out) != 0 || !ok) {
      state.SkipWithError("a write failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadsFileRawBytes)->Unit(benchmark::kMillisecond);

} // namespace
