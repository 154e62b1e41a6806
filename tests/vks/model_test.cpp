// model_test.cpp: the buffer pool against an in-memory model. Random word reads and writes over
// several MD-files (named and scratch) and CD-arrays, through a pool of a few small buffers so
// that blocks are reclaimed all the time, with flushes, closes and "OLD" reopens of single
// files, and closes of everything with a new system opening; every read must give what the
// model holds, every end of data must survive a reopen. Each seed also draws the pool's
// parameters: write-behind, the direct-transfer threshold, zeroing of skipped blocks and the
// fill value.
//
// The suite runs a few seeds briefly. For a long run:
//   VKS_MODEL_SECONDS=600 build/vks/vks_tests --gtest_filter='PoolModelTest.*'
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shell/safe.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/control.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/poolctl.h"
#include "vks/reset.h"
#include "vks/sysopen.h"
#include "vks_support.h"

namespace vks_model_test {

namespace {

constexpr int NWR = 64;
constexpr int LENGT = 1400;      // 8 buffers of 64 words behind the packets of 99 CD-arrays
constexpr int REGION = 48 * NWR; // the data words of a file: NWR + 1 .. REGION
constexpr int FIRST_CDA = 11;
constexpr int LAST_CDA = 30;
constexpr int CDA_WORDS = 2000;

struct FileModel {
  std::string name;   // blank for the scratch file
  std::vector<int> w; // w[k]: word k (1-based; w[0] unused)
  int mrc = 0;
};

struct ArrayModel {
  std::vector<int> w = std::vector<int>(CDA_WORDS + 1, 0);
  int mrc = 0;
};

class PoolModel {
public:
  PoolModel(unsigned SEED, std::ostringstream& LOG)
    : rng_(SEED)
    , log_(LOG)
  {
    vks::Parameters& P = vks::parameters;
    P.LASY = pick(0, 1) == 1;
    P.DIRTRA = pick(0, 2) == 0 ? 16000 : 3 * NWR;
    P.LZERO = pick(0, 1) == 1;
    P.IZERO = P.LZERO ? pick(-3, 3) : 0;
    log_ << "LASY " << P.LASY << " DIRTRA " << P.DIRTRA << " LZERO " << P.LZERO << " IZERO "
         << P.IZERO << "\n";
    files_[2].name = "M2.DAT";
    files_[3].name = "M3.DAT";
    files_[4].name = "M4.DAT";
    files_[5].name = ""; // scratch
  }

  // Opens the system and the files afresh ("NEW" when FRESH, else "OLD").
  bool open_all(bool FRESH)
  {
    shell::SAFE.IPSWMD() = -1;
    shell::SAFE.IPSWAL() = -1;
    shell::SAFE.IPSWCD() = -1;
    if (vks_test::open_file_system(NWR, LENGT) != 0)
      return fail("OPEN00");
    for (int f = 2; f <= 5; ++f)
      if (!open_file(f, FRESH))
        return false;
    cdas_.assign(LAST_CDA + 1, ArrayModel{});
    for (ArrayModel& a : cdas_)
      a.w.assign(CDA_WORDS + 1, vks::parameters.IZERO);
    return true;
  }

  bool step(int K)
  {
    step_ = K;
    const int op = pick(0, 99);
    if (op < 38)
      return write();
    if (op < 68)
      return read();
    if (op < 76)
      return flush();
    if (op < 82)
      return reopen();
    if (op < 83)
      return reopen_all();
    if (op < 92)
      return cd_write();
    return cd_read();
  }

  // Reads every file and array whole against the model.
  bool check_all()
  {
    for (int f = 2; f <= 5; ++f)
      if (!compare(f, NWR + 1, files_[f].mrc - NWR))
        return false;
    for (int ia = FIRST_CDA; ia <= LAST_CDA; ++ia)
      if (cdas_[ia].mrc > 0 && !cd_compare(ia, 1, cdas_[ia].mrc))
        return false;
    return true;
  }

private:
  int pick(int LO, int HI) { return std::uniform_int_distribution<int>(LO, HI)(rng_); }

  bool fail(const std::string& WHAT)
  {
    log_ << "step " << step_ << ": " << WHAT << " failed, SAFE flag " << shell::SAFE.IERR() << "\n";
    return false;
  }

  bool open_file(int F, bool FRESH)
  {
    FileModel& m = files_[F];
    const bool scratch = m.name.empty();
    const std::string status = scratch ? "SCRATCH" : (FRESH ? "NEW" : "OLD");
    const std::string got = vks_test::open_md(F, m.name, status, 10 + F);
    if (shell::SAFE.IERR() != 0 || (got != "EMPTY" && got != "OLD"))
      return fail("open " + std::to_string(F) + " " + status + " -> " + got);
    const int mrc = shell::SAFE.IPACK(19 * F);
    if (scratch || FRESH) {
      m.w.assign(REGION + 1, vks::parameters.IZERO);
      m.mrc = mrc;
    } else if (mrc != m.mrc) {
      return fail("end of data of file " + std::to_string(F) +
                  " after reopen: " + std::to_string(mrc) + " not " + std::to_string(m.mrc));
    }
    return true;
  }

  int any_file() { return pick(2, 5); }

  bool write()
  {
    const int f = any_file();
    FileModel& m = files_[f];
    const int kind = pick(0, 99);
    int n = kind < 75 ? pick(1, 2 * NWR) : kind < 93 ? pick(1, 8 * NWR) : pick(3 * NWR, 12 * NWR);
    int ip = pick(NWR + 1, REGION);
    if (pick(0, 2) == 0)
      ip = (ip - 1) / NWR * NWR + 1; // on a block boundary: a direct transfer may take it
    n = std::min(n, REGION - ip + 1);
    std::vector<int> a(static_cast<std::size_t>(n));
    for (int& x : a)
      x = static_cast<int>(rng_());
    vks_test::write_md(f, ip, a);
    if (shell::SAFE.IERR() != 0)
      return fail("write " + std::to_string(f) + " at " + std::to_string(ip));
    std::copy(a.begin(), a.end(), m.w.begin() + ip);
    m.mrc = std::max(m.mrc, ip + n - 1);
    return true;
  }

  bool compare(int F, int IP, int N)
  {
    if (N <= 0)
      return true;
    const FileModel& m = files_[F];
    const std::vector<int> got = vks_test::read_md(F, IP, N);
    if (shell::SAFE.IERR() != 0)
      return fail("read " + std::to_string(F) + " at " + std::to_string(IP) + " of " +
                  std::to_string(N));
    for (int k = 0; k < N; ++k)
      if (got[static_cast<std::size_t>(k)] != m.w[static_cast<std::size_t>(IP + k)])
        return fail("word " + std::to_string(IP + k) + " of file " + std::to_string(F) + ": " +
                    std::to_string(got[static_cast<std::size_t>(k)]) + " not " +
                    std::to_string(m.w[static_cast<std::size_t>(IP + k)]));
    return true;
  }

  bool read()
  {
    const int f = any_file();
    const FileModel& m = files_[f];
    if (m.mrc <= NWR)
      return true;
    const int ip = pick(NWR + 1, m.mrc);
    const int n = pick(1, std::min(m.mrc - ip + 1, pick(0, 9) == 0 ? 12 * NWR : 2 * NWR));
    return compare(f, ip, n);
  }

  bool flush()
  {
    const int f = any_file();
    vks::FLSH02(f);
    return shell::SAFE.IERR() == 0 || fail("FLSH02 " + std::to_string(f));
  }

  bool reopen()
  {
    const int f = any_file();
    vks::MACL02(f);
    if (shell::SAFE.IERR() != 0)
      return fail("MACL02 " + std::to_string(f));
    return open_file(f, false);
  }

  bool reopen_all()
  {
    vks::MACL02(0);
    if (shell::SAFE.IERR() != 0)
      return fail("MACL02 0");
    return open_all(false) && check_all();
  }

  bool cd_write()
  {
    const int ia = pick(FIRST_CDA, LAST_CDA);
    ArrayModel& m = cdas_[static_cast<std::size_t>(ia)];
    const int ip = pick(1, CDA_WORDS);
    const int n = std::min(pick(1, 150), CDA_WORDS - ip + 1);
    std::vector<int> a(static_cast<std::size_t>(n));
    for (int& x : a)
      x = static_cast<int>(rng_());
    int p = ip;
    vks::NCDW01(ia, p, n, a);
    if (shell::SAFE.IERR() != 0 || p != ip + n)
      return fail("NCDW01 " + std::to_string(ia) + " at " + std::to_string(ip));
    std::copy(a.begin(), a.end(), m.w.begin() + ip);
    m.mrc = std::max(m.mrc, ip + n - 1);
    return true;
  }

  bool cd_compare(int IA, int IP, int N)
  {
    const ArrayModel& m = cdas_[static_cast<std::size_t>(IA)];
    std::vector<int> a(static_cast<std::size_t>(N), 0);
    int p = IP;
    vks::NCDR01(IA, p, N, a);
    if (shell::SAFE.IERR() != 0)
      return fail("NCDR01 " + std::to_string(IA) + " at " + std::to_string(IP));
    for (int k = 0; k < N; ++k)
      if (a[static_cast<std::size_t>(k)] != m.w[static_cast<std::size_t>(IP + k)])
        return fail("CD word " + std::to_string(IP + k) + " of array " + std::to_string(IA));
    return true;
  }

  bool cd_read()
  {
    const int ia = pick(FIRST_CDA, LAST_CDA);
    const ArrayModel& m = cdas_[static_cast<std::size_t>(ia)];
    if (m.mrc == 0)
      return true;
    const int ip = pick(1, m.mrc);
    return cd_compare(ia, ip, pick(1, std::min(150, m.mrc - ip + 1)));
  }

  std::mt19937 rng_;
  std::ostringstream& log_;
  std::array<FileModel, 6> files_{};
  std::vector<ArrayModel> cdas_;
  int step_ = 0;
};

class PoolModelTest : public vks_test::FileSystemTest {};

// Runs SEEDS seeds of STEPS operations, or seeds until SECONDS have passed.
void run_model(unsigned FIRST_SEED, int SEEDS, int STEPS, double SECONDS)
{
  const auto start = std::chrono::steady_clock::now();
  long long operations = 0;
  for (unsigned seed = FIRST_SEED;; ++seed) {
    const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (SECONDS > 0 ? elapsed >= SECONDS : seed >= FIRST_SEED + static_cast<unsigned>(SEEDS))
      break;
    shell::SAFE = {};
    vks::reset();
    std::ostringstream log;
    PoolModel model(seed, log);
    ASSERT_TRUE(model.open_all(true)) << "seed " << seed << "\n" << log.str();
    for (int k = 0; k < STEPS; ++k, ++operations)
      ASSERT_TRUE(model.step(k)) << "seed " << seed << "\n" << log.str();
    ASSERT_TRUE(model.check_all()) << "seed " << seed << "\n" << log.str();
    vks::MACL02(0);
    ASSERT_EQ(shell::SAFE.IERR(), 0) << "seed " << seed;
  }
  if (SECONDS > 0)
    std::printf("model run: %lld operations in %.0f s\n", operations, SECONDS);
}

TEST_F(PoolModelTest, RandomTransfersMatchTheModel)
{
  if (const char* s = std::getenv("VKS_MODEL_SECONDS"))
    return run_model(1000, 0, 4000, std::atof(s));
  run_model(1, 12, 1500, 0);
}

} // namespace

} // namespace vks_model_test
