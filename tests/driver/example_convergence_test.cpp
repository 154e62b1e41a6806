// example_convergence_test.cpp: the bundled examples are the templates users copy, so their
// segmentation must be fine enough for the loads they list: every example that computes loads
// is run as it stands and again with twice the segments on every member (the longest segment of
// each SEGM card halved), and each sea state's maximum base shear (in the frequency domain the
// amplitude of the harmonic horizontal force of each heading and period) must stay within 1 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "support/case_names.h"
#include "support/reference_listing.h"
#include "support/scratch.h"

namespace driver_example_convergence_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr double TOLERANCE = 0.01;

// The SEGM card's longest segment SLMAX: its fifth value, (10X,7E10.2).
constexpr std::size_t SLMAX_COLUMN = 51;
constexpr std::size_t FIELD_WIDTH = 10;

fs::path examples_dir()
{
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  return fs::path(src != nullptr ? src : KAVEL_SOURCE_DIR) / "examples";
}

//! What an example's listing gives as its base shear.
enum class Shear {
  MAXIMA,   // "MAXIMUM BASE SHEAR" of each sea state
  HARMONIC, // the horizontal harmonic force of each heading and period
};

struct Example {
  const char* folder;
  Shear shear;
};
void PrintTo(const Example& e, std::ostream* os)
{
  *os << test_support::case_name(e.folder);
}

//! CARDS with the SLMAX of every SEGM card halved; COUNT the cards that give one.
Lines with_twice_the_segments(Lines CARDS, int& COUNT)
{
  COUNT = 0;
  for (std::string& card : CARDS) {
    if (!card.starts_with("SEGM") || card.size() < SLMAX_COLUMN)
      continue;
    const std::string field = card.substr(SLMAX_COLUMN - 1, FIELD_WIDTH);
    const double slmax = std::strtod(field.c_str(), nullptr);
    if (slmax <= 0.0)
      continue;
    ++COUNT;
    char half[16];
    std::snprintf(half, sizeof half, "%10.4f", slmax / 2.0);
    card.resize(std::max(card.size(), SLMAX_COLUMN - 1 + FIELD_WIDTH), ' ');
    card.replace(SLMAX_COLUMN - 1, FIELD_WIDTH, half);
  }
  return CARDS;
}

double number_after(const std::string& LINE, std::size_t AT)
{
  return std::strtod(LINE.c_str() + AT, nullptr);
}

//! The base shears of a listing, in its order.
std::vector<double> base_shears(const Lines& LIS, Shear WHAT)
{
  std::vector<double> out;
  if (WHAT == Shear::MAXIMA) {
    constexpr std::string_view SHEAR = "MAXIMUM BASE SHEAR         =";
    for (const std::string& l : LIS)
      if (const std::size_t at = l.find(SHEAR); at != std::string::npos)
        out.push_back(number_after(l, at + SHEAR.size()));
    return out;
  }
  // "       X  2.3238E+04  1.1215E+05    0.0000E+00 ...": real and imaginary parts of the force
  // along x, then the line of y.
  double x2 = 0.0;
  for (const std::string& l : LIS) {
    if (l.size() < 32 || l.find_first_not_of(' ') != 7 || (l[7] != 'X' && l[7] != 'Y'))
      continue;
    char* end = nullptr;
    const double re = std::strtod(l.c_str() + 8, &end);
    const double im = std::strtod(end, nullptr);
    if (l[7] == 'X')
      x2 = re * re + im * im;
    else
      out.push_back(std::sqrt(x2 + re * re + im * im));
  }
  return out;
}

class ExampleConvergence : public ::testing::TestWithParam<Example> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }

  //! Runs CARDS in the folder NAME with the example's model files beside them.
  test_support::RunResult run(const fs::path& EXAMPLE, const char* NAME, const Lines& CARDS)
  {
    const fs::path dir = dir_ / NAME;
    fs::create_directory(dir);
    for (const fs::directory_entry& e : fs::directory_iterator(EXAMPLE))
      if (e.path().extension() == ".FEM")
        fs::copy_file(e.path(), dir / e.path().filename());
    return test_support::run_cards(KAVEL_EXE, dir, CARDS);
  }

  test_support::ScratchDir dir_{"kavel-convergence"};
};

TEST_P(ExampleConvergence, BaseShearWithinOnePercentOfTwiceTheSegments)
{
  const fs::path example = examples_dir() / GetParam().folder;
  const Lines cards = test_support::read_lines(example / "KAVEL.INP");
  ASSERT_FALSE(cards.empty()) << example;
  int segm = 0;
  const Lines doubled = with_twice_the_segments(cards, segm);
  ASSERT_GT(segm, 0) << GetParam().folder << " bounds no segment length on a SEGM card";

  const test_support::RunResult as_given = run(example, "as-given", cards);
  const test_support::RunResult finer = run(example, "twice", doubled);
  ASSERT_EQ(as_given.status, 0);
  ASSERT_EQ(finer.status, 0);
  const std::vector<double> coarse = base_shears(as_given.listing, GetParam().shear);
  const std::vector<double> fine = base_shears(finer.listing, GetParam().shear);
  ASSERT_FALSE(coarse.empty()) << "no base shear in the listing";
  ASSERT_EQ(coarse.size(), fine.size());
  bool changed = false;
  for (std::size_t i = 0; i < coarse.size(); ++i) {
    EXPECT_NEAR(coarse[i], fine[i], TOLERANCE * std::abs(fine[i])) << "base shear " << i + 1;
    changed = changed || coarse[i] != fine[i];
  }
  EXPECT_TRUE(changed) << "twice the segments changed nothing: is the segmentation capped?";
}
INSTANTIATE_TEST_SUITE_P(Examples,
                         ExampleConvergence,
                         ::testing::Values(Example{"basic", Shear::MAXIMA},
                                           Example{"kinematics", Shear::MAXIMA},
                                           Example{"frequency", Shear::HARMONIC},
                                           Example{"timedomain", Shear::MAXIMA},
                                           Example{"newwave", Shear::MAXIMA},
                                           Example{"interface", Shear::MAXIMA}),
                         test_support::CaseName());

} // namespace

} // namespace driver_example_convergence_test
