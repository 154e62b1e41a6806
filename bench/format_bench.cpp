// format_bench.cpp: the format engine on its hot paths: one listing line of mixed fields, one
// card read into a key and six values, and a card deck read record by record.
// Measured (RelWithDebInfo, one core of the build machine): listing line 0.69 us, one card
// 0.45 us, 20 000 cards 7.6 ms; the per-item cost is dominated by the exact decimal expansion
// on output and by from_chars on input, the parsed-format cache lookup is a string compare.
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/recio.h"

namespace {

// A kinematics listing line: level, then four values in exponent form under 1P.
void BM_FormatListingLine(benchmark::State& state)
{
  constexpr std::string_view KIN_FMT = "(1X,F8.2,1P,4E12.4,0P,2X,I4,2X,A8)";
  const float Z = 12.5f;
  const float U = 1.234567f;
  const float W = -0.0345f;
  const float DUDT = 0.98765f;
  const float DWDT = -1.5e-3f;
  const platform::FixedText<8> NAME("MEMBER1");
  std::vector<std::string> records;
  for (auto _ : state) {
    const auto items = platform::out_items(Z, U, W, DUDT, DWDT, 42, NAME);
    records.clear();
    platform::format_records(KIN_FMT, items, records);
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_FormatListingLine);

// A card of the benchmarks: the four-character KEY, six blanks and six F10.0 values (one blank).
std::string card_of(std::string_view KEY)
{
  return std::string(KEY) + "      "
                            "      12.5"
                            "    1.5E+2"
                            "     -3.25"
                            "         7"
                            "          "
                            "   0.00125";
}

// One card: a four-character key, six blanks and six F10.0 values.
void BM_ScanCard(benchmark::State& state)
{
  const std::string card = card_of("WAVE");
  platform::FixedText<4> key;
  float v[6] = {};
  for (auto _ : state) {
    const auto items = platform::in_items(key, std::span<float>(v, 6));
    bool first = true;
    platform::scan_records("(A4,6X,6F10.0)", items, [&](std::string& REC) {
      if (!first)
        return platform::ios::END_OF_FILE;
      first = false;
      REC = card;
      return 0;
    });
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ScanCard);

// A deck of 20 000 cards read one card per transfer, as the card reader does.
void BM_ScanDeck(benchmark::State& state)
{
  const std::string card = card_of("MEMB");
  platform::FixedText<4> key;
  float v[6] = {};
  for (auto _ : state) {
    for (int n = 0; n < 20000; ++n) {
      platform::read_internal(card, "(A4,6X,6F10.0)", key, std::span<float>(v, 6));
    }
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ScanDeck)->Unit(benchmark::kMillisecond);

} // namespace
