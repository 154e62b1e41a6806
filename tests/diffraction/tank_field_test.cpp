// tank_field_test.cpp: the registration of the tank's field with the kinematics: what the hook
// calls is the diffraction routines, calls through it allocate nothing below the trace levels,
// and the kinematics library includes nothing of the diffraction library.
#include "diffraction/tank_field.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diffraction/flow.h"
#include "diffraction/reset.h"
#include "waves/tank_field.h"

// Every allocation of this test program is counted while counting is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Kept out of line: inlined into a caller, GCC takes the free() for a mismatch with new.
[[gnu::noinline]] void* operator new(std::size_t n)
{
  if (counting)
    ++allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n))
    return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept
{
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

namespace diffraction_tank_field_test {

namespace {

constexpr int LISTING = 6;

class TankFieldHook : public ::testing::Test {
protected:
  void SetUp() override
  {
    diffraction::reset();
    waves::register_tank_field({});
  }
  void TearDown() override { waves::register_tank_field({}); }
};

TEST_F(TankFieldHook, InstallRegistersTheDiffractionRoutines)
{
  EXPECT_FALSE(waves::tank_field_installed());
  EXPECT_EQ(waves::tank_field().scattered, nullptr);
  diffraction::install_tank_field();
  ASSERT_TRUE(waves::tank_field_installed());
  EXPECT_EQ(waves::tank_field().scattered, &diffraction::tank_scattered_factors);
  EXPECT_EQ(waves::tank_field().current, &diffraction::FLOW);
  diffraction::install_tank_field(); // again: the same
  EXPECT_EQ(waves::tank_field().current, &diffraction::FLOW);

  // Half a field is no field.
  waves::register_tank_field({&diffraction::tank_scattered_factors, nullptr});
  EXPECT_FALSE(waves::tank_field_installed());
}

TEST_F(TankFieldHook, CallsThroughTheHookAllocateNothing)
{
  diffraction::install_tank_field();
  const waves::TankField& field = waves::tank_field();
  std::complex<float> SX, SY, SZ;
  float RVX = 0.0f, RVY = 0.0f;
  allocations = 0;
  counting = true;
  for (int i = 0; i < 20; ++i) {
    const float x = -40.0f + 4.0f * static_cast<float>(i);
    field.scattered(x, 12.0f, 0.0f, 0.0f, 10.0f, 0.05f, 0.3f, 50, LISTING, 5, SX, SY, SZ);
    float A = 10.0f;
    field.current(x, 12.0f, 0.0f, 0.0f, A, 0.3f, RVX, RVY, LISTING, 5);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // The counter counts: a vector's buffer is one allocation.
  counting = true;
  std::vector<int> probe(10);
  counting = false;
  EXPECT_EQ(allocations.load(), 1);
}

TEST(TankFieldLayering, KinematicsIncludeNothingOfTheDiffractionLibrary)
{
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  if (src == nullptr)
    GTEST_SKIP() << "KAVEL_TEST_SOURCE_DIR is set by CTest only";
  const std::filesystem::path dir = std::filesystem::path(src) / "waves";
  int files = 0;
  std::vector<std::string> above;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp")
      continue;
    ++files;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("#include \"diffraction/"))
        above.push_back(entry.path().filename().string() + ": " + line);
  }
  EXPECT_GT(files, 3); // the folder was found and read
  EXPECT_EQ(above, std::vector<std::string>{});
}

} // namespace

} // namespace diffraction_tank_field_test
