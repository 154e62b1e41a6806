// example_convergence_test.cpp: the bundled examples are the templates users copy, so the loads
// they list must not hang on how coarsely they are cut, along the members or in time:
// - every example that computes loads is run as it stands and again with twice the segments on
//   every member (the longest segment of each SEGM card halved), and each sea state's maximum
//   base shear (in the frequency domain the amplitude of the harmonic horizontal force of each
//   heading and period) must stay within 1 %;
// - every example whose loads are stepped through a sea state is run as it stands and again with
//   half the step (twice as many steps over the same span), and each sea state's maximum base
//   shear and overturning moment must stay within 1 %. A sea state whose maxima are meant only
//   as those of its listed steps (one step at the crest, a simulated sea whose step also sets
//   its shortest wave) says so in the comment cards just above its card, "OVER THE LISTED
//   PHASES ONLY" (or "TIMES"), and is left out; a time-domain one must say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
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

// -------------------------------------------------------------------------------------------
// The steps of the sea states

//! A card that steps a sea state: its place in the input, the columns of its increment and of
//! its number of steps (0 where the test does not halve its step), and whether the comment cards
//! just above it say that its maxima are those of its listed steps only.
struct SteppedSea {
  std::size_t card = 0;
  std::size_t increment_column = 0;
  std::size_t steps_column = 0;
  bool listed_steps_only = false;
};

//! Whether the comment cards just above card AT of CARDS say that the sea state's maxima are
//! over its listed steps only (the words may run on from one card to the next).
bool says_listed_steps_only(const Lines& CARDS, std::size_t AT)
{
  std::size_t first = AT;
  while (first > 0 && CARDS[first - 1].starts_with("C   "))
    --first;
  std::string words; // the comments' words, one blank between two
  for (std::size_t i = first; i < AT; ++i)
    for (const char c : ' ' + CARDS[i].substr(4))
      if (c != ' ' || (!words.empty() && words.back() != ' '))
        words += c;
  return words.find("OVER THE LISTED PHASES ONLY") != std::string::npos ||
         words.find("OVER THE LISTED TIMES ONLY") != std::string::npos;
}

//! The cards of CARDS that step a sea state, in their order: every SEA card (the numbered form,
//! columns 6-10 blank, gives its increment in columns 61-70 and the number of steps in 71-80; the
//! coded form ten columns to the left) and the LOAS card of a simulated sea.
std::vector<SteppedSea> stepped_seas(const Lines& CARDS)
{
  std::vector<SteppedSea> out;
  for (std::size_t i = 0; i < CARDS.size(); ++i) {
    const std::string& c = CARDS[i];
    SteppedSea s;
    s.card = i;
    if (c.starts_with("SEA ")) {
      const std::string code = c.size() > 5 ? c.substr(5, 5) : "";
      const bool coded = std::strtod(code.c_str(), nullptr) > 0.1;
      s.increment_column = coded ? 51 : 61;
      s.steps_column = coded ? 61 : 71;
    } else if (!c.starts_with("LOAS")) {
      continue;
    }
    s.listed_steps_only = says_listed_steps_only(CARDS, i);
    out.push_back(s);
  }
  return out;
}

//! CARDS with the increment of every sea state in SEAS halved and its number of steps doubled
//! (but for those kept to their listed steps).
Lines with_half_the_step(Lines CARDS, const std::vector<SteppedSea>& SEAS)
{
  const auto field = [](std::string& CARD, std::size_t COLUMN, double (*CHANGE)(double)) {
    CARD.resize(std::max(CARD.size(), COLUMN - 1 + FIELD_WIDTH), ' ');
    const double v = std::strtod(CARD.substr(COLUMN - 1, FIELD_WIDTH).c_str(), nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%10.4f", CHANGE(v));
    CARD.replace(COLUMN - 1, FIELD_WIDTH, text);
  };
  for (const SteppedSea& s : SEAS) {
    if (s.steps_column == 0 || s.listed_steps_only)
      continue;
    field(CARDS[s.card], s.increment_column, [](double V) { return V / 2.0; });
    field(CARDS[s.card], s.steps_column, [](double V) { return V * 2.0; });
  }
  return CARDS;
}

//! What the load summary lists for one sea state: its steps and their maxima.
struct SeaMaxima {
  int steps = 0;
  double shear = 0.0;
  double moment = 0.0;
};

//! The sea states of the load summaries of LIS, in their order. A step line is the step's number
//! and its phase (or time) followed by the six totals.
std::vector<SeaMaxima> sea_maxima(const Lines& LIS)
{
  constexpr std::string_view SHEAR = "MAXIMUM BASE SHEAR         =";
  constexpr std::string_view MOMENT = "MAXIMUM OVERTURNING MOMENT =";
  std::vector<SeaMaxima> out;
  SeaMaxima sea;
  for (const std::string& l : LIS) {
    if (l.find("       STEP    PHASE      LX") == 0 || l.find("       STEP    TIME       LX") == 0)
      sea = SeaMaxima{};
    else if (const std::size_t at = l.find(SHEAR); at != std::string::npos)
      sea.shear = number_after(l, at + SHEAR.size());
    else if (const std::size_t at = l.find(MOMENT); at != std::string::npos) {
      sea.moment = number_after(l, at + MOMENT.size());
      out.push_back(sea);
    } else {
      std::istringstream words(l);
      std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
      if (w.size() == 8 && w[0].find_first_not_of("0123456789") == std::string::npos &&
          w[2].find('E') != std::string::npos)
        ++sea.steps;
    }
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
TEST_P(ExampleConvergence, MaximaWithinOnePercentOfHalfTheStep)
{
  const fs::path example = examples_dir() / GetParam().folder;
  const Lines cards = test_support::read_lines(example / "KAVEL.INP");
  ASSERT_FALSE(cards.empty()) << example;
  const std::vector<SteppedSea> seas = stepped_seas(cards);
  if (seas.empty()) {
    EXPECT_EQ(GetParam().shear, Shear::HARMONIC) << "no SEA or LOAS card found";
    return;
  }
  bool halved = false;
  for (const SteppedSea& s : seas) {
    const std::string& card = cards[s.card];
    if (s.listed_steps_only)
      continue;
    ASSERT_NE(s.steps_column, 0u)
      << card << "\n  a simulated sea's step also sets its shortest wave: say in the comment "
      << "cards above it that its maxima are over the listed times only";
    halved = true;
  }
  if (!halved)
    return; // every sea state keeps to its listed steps

  const test_support::RunResult as_given = run(example, "as-given", cards);
  const test_support::RunResult finer = run(example, "half-step", with_half_the_step(cards, seas));
  ASSERT_EQ(as_given.status, 0);
  ASSERT_EQ(finer.status, 0);
  const std::vector<SeaMaxima> coarse = sea_maxima(as_given.listing);
  const std::vector<SeaMaxima> fine = sea_maxima(finer.listing);
  // One table a sea state, for every water depth.
  ASSERT_FALSE(coarse.empty()) << "no load summary in the listing";
  ASSERT_EQ(coarse.size() % seas.size(), 0u)
    << coarse.size() << " tables, " << seas.size() << " sea states";
  ASSERT_EQ(coarse.size(), fine.size());
  for (std::size_t i = 0; i < coarse.size(); ++i) {
    const SteppedSea& s = seas[i % seas.size()];
    if (s.listed_steps_only)
      continue;
    SCOPED_TRACE(cards[s.card]);
    EXPECT_GT(coarse[i].steps, 1) << "one step: say in the comment cards above the sea state "
                                  << "that its maxima are over the listed phases only";
    EXPECT_EQ(fine[i].steps, 2 * coarse[i].steps) << "the step was not halved";
    EXPECT_NEAR(coarse[i].shear, fine[i].shear, TOLERANCE * std::abs(fine[i].shear))
      << "maximum base shear of sea state " << i + 1;
    EXPECT_NEAR(coarse[i].moment, fine[i].moment, TOLERANCE * std::abs(fine[i].moment))
      << "maximum overturning moment of sea state " << i + 1;
  }
}
INSTANTIATE_TEST_SUITE_P(Examples,
                         ExampleConvergence,
                         ::testing::Values(Example{"basic", Shear::MAXIMA},
                                           Example{"kinematics", Shear::MAXIMA},
                                           Example{"frequency", Shear::HARMONIC},
                                           Example{"timedomain", Shear::MAXIMA},
                                           Example{"newwave", Shear::MAXIMA},
                                           Example{"interface", Shear::MAXIMA},
                                           Example{"hierarchy", Shear::MAXIMA}),
                         test_support::CaseName());

} // namespace

} // namespace driver_example_convergence_test
