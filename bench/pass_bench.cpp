// pass_bench.cpp: a whole deterministic load pass of the program: a generated jacket given on
// cards (33 bays of 3.5 m on a 20 m square: 4 legs D 1.2 m, 4 diagonals D 0.6 m and 4
// horizontals D 0.5 m per bay, 396 members, 20 segments each) in 100 m of water, 20 Airy sea
// states (H = 4 + 0.5 s m, T = 8 + 0.3 s s) of 72 steps of 5 degrees. The built program runs the
// job in a fresh folder; the time is the run's wall time. bench/morison_pass.py does the same
// Morison sums as a numpy script, for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/recio.h"

namespace {

namespace fs = std::filesystem;

// One card: the keyword in columns 1-4, then the values by FMT.
template<typename... V>
std::string card(std::string_view FMT, const V&... values)
{
  std::vector<std::string> records;
  const auto items = platform::out_items(values...);
  if (platform::format_records(FMT, items, records) != 0 || records.size() != 1)
    std::abort();
  return records.front();
}

std::vector<std::string> jacket_job()
{
  const float corner[4][2] = {{-10.f, -10.f}, {10.f, -10.f}, {10.f, 10.f}, {-10.f, 10.f}};
  std::vector<std::string> cards = {"KAVEL", "TITL JACKET OF 33 BAYS, 20 AIRY SEA STATES", "GEOM"};
  for (int level = 0; level <= 33; ++level)
    for (int c = 0; c < 4; ++c)
      cards.push_back(card("(A4,6X,4F10.2)",
                           "NODE",
                           static_cast<float>(4 * level + c + 1),
                           corner[c][0],
                           corner[c][1],
                           3.5f * static_cast<float>(level)));
  int member = 0;
  auto memb = [&](int n1, int n2, int category) {
    cards.push_back(card("(A4,6X,4F10.1)",
                         "MEMB",
                         static_cast<float>(++member),
                         static_cast<float>(n1),
                         static_cast<float>(n2),
                         static_cast<float>(category)));
  };
  for (int bay = 0; bay < 33; ++bay) {
    const int below = 4 * bay + 1;
    const int above = below + 4;
    for (int c = 0; c < 4; ++c)
      memb(below + c, above + c, 1); // legs
    for (int c = 0; c < 4; ++c)
      memb(below + c, above + (c + 1) % 4, 2); // diagonals
    for (int c = 0; c < 4; ++c)
      memb(above + c, above + (c + 1) % 4, 3); // horizontals
  }
  cards.push_back(card("(A4,6X,2F10.2)", "DIAM", 1.f, 1.2f));
  cards.push_back(card("(A4,6X,2F10.2)", "DIAM", 2.f, 0.6f));
  cards.push_back(card("(A4,6X,2F10.2)", "DIAM", 3.f, 0.5f));
  cards.push_back("HYDR");
  cards.push_back(card("(A4,6X,5F10.2)", "COEF", 0.f, 200.f, 0.7f, 0.f, 2.f));
  cards.push_back("LOAD");
  cards.push_back(card("(A4,6X,F10.1)", "DPTH", 100.f));
  cards.push_back(card("(A4,6X,F10.1)", "MSEG", 1000.f));
  for (int s = 0; s < 20; ++s) {
    const float H = 4.f + 0.5f * static_cast<float>(s);
    const float T = 8.f + 0.3f * static_cast<float>(s);
    // The numbered form: number, theory, H, T, phase, time, increment, steps.
    cards.push_back(card("(A4,6X,F5.0,F5.1,6F10.2)",
                         "SEA ",
                         static_cast<float>(s + 1),
                         1.1f,
                         H,
                         T,
                         0.f,
                         0.f,
                         5.f,
                         -72.f));
  }
  cards.push_back("END");
  return cards;
}

void DeterministicPass(benchmark::State& state)
{
  const fs::path dir = fs::temp_directory_path() / "kavel-pass-bench";
  fs::remove_all(dir);
  fs::create_directories(dir / "no-ini");
  {
    std::ofstream in(dir / "KAVEL.INP");
    for (const std::string& c : jacket_job())
      in << c << '\n';
  }
  const std::string cmd = "cd '" + dir.string() + "' && KAVEL_INI_DIR='" +
                          (dir / "no-ini").string() +
                          "' '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the run failed (see kavel-pass-bench/KAVEL.LIS)");
      break;
    }
  }
  state.counters["member_steps"] = 396.0 * 20.0 * 72.0;
}
BENCHMARK(DeterministicPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
