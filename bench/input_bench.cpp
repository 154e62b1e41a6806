// input_bench.cpp: the card reader over an input of 20 000 member-list cards (ELIM in GEOM,
// half by member range, half by set name, which takes the second read of the set-name form),
// each card echoed to the listing and listed again by the input summary; and the reset of the
// data blocks. The listing goes to the null device.
// Measured on the development machine (RelWithDebInfo): about 20 ms per input of 20 000 cards
// for the reader alone, about 47 ms with the summary.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "input/blocks/blocks.h"
#include "input/inpr81.h"
#include "platform/recio.h"
#include "shell/lispag.h"

namespace {

std::filesystem::path member_list_input()
{
  const auto file = std::filesystem::temp_directory_path() / "kavel_input_bench.inp";
  std::ofstream out(file, std::ios::binary);
  out << "KAVEL\nGEOM\n";
  for (int i = 1; i <= 20000; ++i) {
    // Member fields right-aligned in columns 11-20 and 21-30; type and index 1.
    std::string from = std::to_string(i) + ".";
    std::string thru = std::to_string(i + 9) + ".";
    std::string card = i % 2 == 0
                         ? "ELIM" + std::string(16 - from.size(), ' ') + from +
                             std::string(10 - thru.size(), ' ') + thru + "        1.        1."
                         : "ELIM      SET" + std::to_string(i);
    out << card << '\n';
  }
  out << "END\n";
  return file;
}

void BM_INPR81_MemberList(benchmark::State& state)
{
  const auto file = member_list_input();
  platform::OpenSpec lis;
  lis.file = "/dev/null";
  lis.status = platform::OpenStatus::OLD;
  platform::open(6, lis);
  platform::OpenSpec inp;
  inp.file = file.string();
  inp.status = platform::OpenStatus::READ;
  for (auto _ : state) {
    state.PauseTiming();
    input::reset_blocks();
    shell::LISPAG = {};
    shell::LISPAG.MAXLIN = 60;
    platform::open(5, inp);
    state.ResumeTiming();
    bool CHKONL = false;
    int IERR = 0;
    input::INPR81(CHKONL, IERR);
    benchmark::DoNotOptimize(IERR);
    state.PauseTiming();
    platform::close(5);
    state.ResumeTiming();
  }
  platform::close(6);
  std::filesystem::remove(file);
}

// The reset of the analysis data blocks, as the test fixtures and the card-reader fuzz target
// run it, after an input that filled a few entries of two member lists. Measured on the
// development machine (RelWithDebInfo): 35 to 55 ms when the block was built afresh (7 MB of
// member lists allocated and touched again), 5 us since the lists clear only the rows reached.
void BM_reset_blocks(benchmark::State& state)
{
  for (auto _ : state) {
    state.PauseTiming();
    input::MEMLST.ELIM.count = 3;
    input::MEMLST.ELIM(3, 5) = 1.0f;
    input::MEMLST.CDIR(2, input::CDIR_CM3) = 1.0f;
    state.ResumeTiming();
    input::reset_blocks();
  }
}

} // namespace

BENCHMARK(BM_INPR81_MemberList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reset_blocks)->Unit(benchmark::kMicrosecond);
