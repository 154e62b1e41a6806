// model_bench.cpp: loading a generated one-superelement model from its formatted model file
// (GEOSIN, GEOSET) and walking it as the load stage does (per member its element, end nodes,
// geometry number, section and one set membership), for models of 1e3, 1e4 and 6e4 beams with
// 1e3 section records and a set of 100 entries; and the reading alone (GEOSIN: the model file
// copied into the scratch database, as the driver's model load does) of models of 2e4 and 5e4
// beams, formatted and unformatted. The model file is written once per case, outside the timing,
// in a private folder under /tmp.
//
// Figures (RelWithDebInfo, shared 8-core machine at load 27, so noisy), CPU time: 1e3 beams
// 25 ms, 1e4 167 ms, 6e4 826 ms; the slope of log(time) against log(beams) is 0.85 from 1e3 to
// 6e4 and 0.89 from 1e4 to 6e4 (target at most 1.2): sections, sets and concepts are looked
// up in indexes built once per superelement, not searched per member.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "helvik/records.h"
#include "helvik/reset.h"
#include "helvik/rftab.h"
#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/queries.h"
#include "interface/reset.h"
#include "interface/toolkit/reset.h"
#include "interface_toolkit/file_system_support.h"
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/packtext.h"
#include "vks/reset.h"

namespace {

void start_file_system()
{
  shell::SAFE = {};
  vks::reset();
  helvik::reset();
  interface::toolkit::reset_toolkit();
  interface::reset();
  input::EXECTL.IMODE = 1;
  test_support::open_file_system(test_support::Messages::ON_LISTING);
}

void put(std::string_view NAME, std::vector<float> W)
{
  W.insert(W.begin(), static_cast<float>(W.size() + 1));
  int lbuf = static_cast<int>(W.size());
  int ierr = 0;
  helvik::PRES73(NAME, static_cast<int>(W.size()), W, lbuf, ierr);
}

//! T1.FEM, formatted or not: NBEAM beams in a chain of NBEAM + 1 nodes, geometry numbers
//! cycling over 1000 pipes, a set "LEGS" of the first 100 beams.
void write_model(int NBEAM, bool FORMATTED = true)
{
  const std::string_view form = FORMATTED ? "FORMATTED" : "UNFORMATTED";
  platform::OpenSpec spec;
  spec.file = "T1.FEM";
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = FORMATTED;
  platform::open(40, spec);
  int in = 0, out = 40, ierr = 0;
  helvik::SRES73(in, "DEFAULT", out, form, 0, ierr);
  put("IDENT", {1, 1, 0});
  for (int n = 1; n <= NBEAM + 1; ++n) {
    put("GNODE", {static_cast<float>(1000 + n), static_cast<float>(n), 6, 0});
    put("GCOORD", {static_cast<float>(n), static_cast<float>(n % 97), 0, static_cast<float>(n)});
  }
  for (int e = 1; e <= NBEAM; ++e) {
    const float fe = static_cast<float>(e);
    put("GELMNT1", {5000 + fe, fe, 15, 0, fe, fe + 1});
    put("GELREF1", {fe, 0, 0, 0, 0, 0, 0, 0, static_cast<float>(1 + e % 1000), 0, 0, 0});
  }
  for (int g = 1; g <= 1000; ++g)
    put("GPIPE", {static_cast<float>(g), 0.9f, 1.0f, 0.05f});
  std::array<int, vks::PACKED_WORDS> w{};
  std::string legs = "LEGS";
  int nchar = 0, nwords = 0;
  vks::TXPK73(platform::Chars(legs.data(), 4), nchar, std::span<int>(w), nwords, 1);
  std::vector<float> name{1, 104, 0};
  for (int k = 0; k < nwords; ++k)
    name.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(k)]));
  put("TDSETNAM", name);
  std::vector<float> members{1, 1, 2, 0};
  for (int e = 1; e <= 100; ++e)
    members.push_back(static_cast<float>(e));
  put("GSETMEMB", members);
  put("IEND", {0, 0, 0});
  in = 0;
  out = -40;
  helvik::SRES73(in, "DEFAULT", out, form, 0, ierr);
  platform::close(40);
}

//! A private folder under /tmp made the working folder, with the listing on /dev/null, for the
//! object's life.
class BenchFolder {
public:
  BenchFolder()
  {
    dir_ = (std::filesystem::temp_directory_path() / "kavel-model-bench-XXXXXX").string();
    made_ = ::mkdtemp(dir_.data()) != nullptr;
    if (!made_)
      return;
    std::filesystem::current_path(dir_);
    platform::OpenSpec lis;
    lis.file = "/dev/null";
    lis.status = platform::OpenStatus::UNKNOWN;
    platform::open(6, lis);
  }
  ~BenchFolder()
  {
    if (!made_)
      return;
    platform::close(6);
    std::filesystem::current_path(home_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool made() const { return made_; }

private:
  std::filesystem::path home_ = std::filesystem::current_path();
  std::string dir_;
  bool made_ = false;
};

void BM_LoadAndWalkModel(benchmark::State& state)
{
  const int NBEAM = static_cast<int>(state.range(0));
  const BenchFolder folder;
  if (!folder.made()) {
    state.SkipWithError("no folder");
    return;
  }
  start_file_system();
  write_model(NBEAM);
  vks::MACL02(0);
  for (auto _ : state) {
    start_file_system();
    int ierr = 0;
    interface::GEOSIN("", 1, 1, 4, ierr);
    interface::GEOSET("", 1, 1, ierr);
    int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = 0;
    interface::GEOSEL(1, isetyp, nsel, nbelm, nnod, nload);
    interface::GEOCUR(1, 1);
    float sum = 0.f;
    for (int e = 1; e <= nbelm; ++e) {
      int ielx = 0, ityp = 0, nenod = 0, inodx = 0, nval = 0, istat = 0;
      std::array<int, 27> nodes{};
      interface::GEOELE(e, ielx, ityp, nenod, nodes);
      std::array<float, 3> xyz{};
      interface::GEONOD(nodes[0], inodx, xyz);
      std::array<int, 2> geono{};
      interface::QEFGF1("GEONO", e, 2, nval, geono, ierr);
      float diam = 0, area = 0;
      platform::FixedText<8> sectyp;
      interface::GEOSEC(geono[0], diam, area, sectyp);
      interface::GEOINS("LEGS", e, 2, istat);
      sum += diam + xyz[2] + static_cast<float>(istat);
    }
    benchmark::DoNotOptimize(sum);
    shell::SAFE.IERR() = 0;
    vks::MACL02(0);
  }
  state.SetComplexityN(NBEAM);
}
BENCHMARK(BM_LoadAndWalkModel)
  ->Arg(1000)
  ->Arg(10000)
  ->Arg(60000)
  ->Unit(benchmark::kMillisecond)
  ->Iterations(1)
  ->Repetitions(1)
  ->Complexity(benchmark::oN);

// The driver's copy of a model file into the scratch database (GEOSIN), formatted and
// unformatted; the file is written once per case, outside the timing.
void BM_ReadModelIntoDatabase(benchmark::State& state)
{
  const int NBEAM = static_cast<int>(state.range(0));
  const bool FORMATTED = state.range(1) != 0;
  const BenchFolder folder;
  if (!folder.made()) {
    state.SkipWithError("no folder");
    return;
  }
  start_file_system();
  write_model(NBEAM, FORMATTED);
  vks::MACL02(0);
  std::error_code ec;
  const auto bytes = std::filesystem::file_size("T1.FEM", ec);
  for (auto _ : state) {
    state.PauseTiming();
    start_file_system();
    state.ResumeTiming();
    int ierr = 0;
    interface::GEOSIN("", 1, 1, 4, ierr);
    state.PauseTiming();
    if (ierr != 0 || shell::SAFE.IERR() != 0) {
      state.SkipWithError("the model file was not read");
      break;
    }
    vks::MACL02(0);
    state.ResumeTiming();
  }
  if (!ec)
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
  state.SetLabel(FORMATTED ? "formatted" : "unformatted");
}
BENCHMARK(BM_ReadModelIntoDatabase)
  ->ArgNames({"beams", "formatted"})
  ->ArgsProduct({{20000, 50000}, {1, 0}})
  ->Unit(benchmark::kMillisecond);

} // namespace
