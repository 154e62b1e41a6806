// superelement_type_run_test.cpp: whole runs of the built program on member cards and their
// superelement types. On the pile of examples/basic, a structure on cards and so type 0, every
// card that names members by their type acts with type 0 and, with type 1, is an input error
// naming the card type and the type (it used to be listed, accepted and do nothing). On the
// interface example's model (type 1 alone) an ELIM card of type 2, or of a blank type, ends the
// run with an execution error once the model is read; a type left out by a SELI card counts as
// one of the structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/model_file_run_support.h"
#include "input/input_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_superelement_type_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using input_test::card;
using input_test::laid;
using test_support::holds;

const fs::path SOURCE(KAVEL_SOURCE_DIR);
const std::string INPUT_ERRORS = " I N P U T   E R R O R S   D E T E C T E D ";
const std::string ABORT = " P R O G R A M   A B O R T ";
const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! The listing of the load stage on: the loads, their summaries and the kinematics, the page
//! headers (date and time) and the CPU time left out.
Lines loading(const Lines& LIS)
{
  Lines out;
  bool in = false;
  for (const std::string& l : LIS) {
    in = in || l.starts_with(" W A V E / C U R R E N T   L O A D I N G");
    if (in && !l.starts_with("1") && l.find("CPU TIME") == std::string::npos)
      out.push_back(l);
  }
  return out;
}

//! CARDS with EXTRA inserted after the first card that begins with AFTER.
Lines with_after(Lines CARDS, std::string_view AFTER, const Lines& EXTRA)
{
  const auto at = std::find_if(
    CARDS.begin(), CARDS.end(), [&](const std::string& c) { return c.starts_with(AFTER); });
  EXPECT_NE(at, CARDS.end()) << AFTER;
  CARDS.insert(at == CARDS.end() ? at : at + 1, EXTRA.begin(), EXTRA.end());
  return CARDS;
}

// ---------------------------------------------------------------------------------------------
// A structure on cards
// ---------------------------------------------------------------------------------------------

// The pile of examples/basic (members 1 to 4 between nodes 1 to 5, 0 to 110 m above the floor in
// 100 m of water, still water at node 4) with what some cards need to act: marine growth rows of
// group 2 (MEMG), segmentation rows of group 2 (MEMS), and a wind profile that the sea state
// uses (CDWN on member 4, which stands out of the water).
Lines pile_job()
{
  Lines job = test_support::read_lines(SOURCE / "examples" / "basic" / "KAVEL.INP");
  job = with_after(
    job,
    "HYDR",
    {laid("MGRW",
          11,
          {{10, "0."}, {10, "200."}, {10, "0.1"}, {10, "0."}, {10, "0."}, {5, "2."}, {5, ""}})});
  job = with_after(job,
                   "LOAD",
                   {card("SEGM", {"0.", "1000.", "0.", "0.", "0.5", "2."}),
                    laid("WIND",
                         6,
                         {{5, "1."},
                          {10, "40."},
                          {10, "0."},
                          {10, "1."},
                          {10, "10."},
                          {10, "0.125"},
                          {5, "1."},
                          {5, "0."}})});
  return test_support::replaced(
    job,
    "SEAO",
    laid("SEAO",
         11,
         {{5, "1."}, {5, "0."}, {5, ""}, {5, ""}, {5, ""}, {5, ""}, {5, ""}, {5, ""}, {5, "1."}}));
}

//! A card of KEY on members FROM to TO of superelement type T: from column FIRST, FROM, TO and
//! a blank step in fields of WIDTH, then T and a blank in fields of 5, then the fields REST.
std::string on_members(std::string_view KEY,
                       int FIRST,
                       int WIDTH,
                       std::string_view FROM,
                       std::string_view TO,
                       std::string_view T,
                       std::initializer_list<input_test::Field> REST)
{
  std::string line = laid(KEY, FIRST, {{WIDTH, FROM}, {WIDTH, TO}, {WIDTH, ""}, {5, T}});
  line.resize(static_cast<std::size_t>(FIRST - 1 + 3 * WIDTH + 10), ' ');
  return line + laid("", 1, REST);
}

struct CardCase {
  const char* name;
  const char* set;                                 // the data set the card belongs to
  std::function<std::string(std::string_view)> of; // the card with superelement type T
  const char* key;                                 // the card type the error names
  bool acts = true;                                // with type 0 the loads or their listing change
};
void PrintTo(const CardCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const CardCase CARD_CASES[] = {
  {"ELIM",
   "GEOM",
   [](auto T) {
     return card("ELIM", {"1.", "3.", "", T});
   },
   "ELIM"},
  {"FLOO",
   "GEOM",
   [](auto T) {
     return card("FLOO", {"1.", "4.", "", T});
   },
   "FLOO"},
  {"LEG",
   "GEOM",
   [](auto T) {
     return card("LEG", {"0.5", "1.", "4.", T});
   },
   "LEG"},
  // The overlap of member ends is listed and has no effect on the loads.
  {"OVLP",
   "GEOM",
   [](auto T) {
     return card("OVLP", {"1.", "2.", T});
   },
   "OVLP",
   false},
  {"COND",
   "GEOM",
   [](auto T) {
     return laid("COND",
                 11,
                 {{5, ""},
                  {5, ""},
                  {10, "1."},
                  {10, "3."},
                  {5, "1."},
                  {5, T},
                  {5, "1."},
                  {5, ""},
                  {10, "4."},
                  {10, "4."}});
   },
   "COND"},
  {"SPEC",
   "HYDR",
   [](auto T) {
     return on_members("SPEC",
                       6,
                       5,
                       "1.",
                       "3.",
                       T,
                       {{10, "-1."}, {10, "1.2"}, {10, "-1."}, {10, "-1."}, {10, "-1."}});
   },
   "SPEC/SPEX"},
  {"CDIR",
   "HYDR",
   [](auto T) {
     return on_members("CDIR",
                       6,
                       5,
                       "1.",
                       "3.",
                       T,
                       {{5, "1.5"}, {5, "-1."}, {5, "1.5"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "CDIR/CDIX"},
  {"MEMG",
   "HYDR",
   [](auto T) {
     return on_members("MEMG", 11, 10, "1.", "4.", T, {{5, "2."}});
   },
   "MEMG"},
  {"SPEX",
   "HYDR",
   [](auto T) {
     return on_members("SPEX",
                       11,
                       10,
                       "1.",
                       "3.",
                       T,
                       {{10, "-1."}, {5, "1.2"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "SPEC/SPEX"},
  {"CDIX",
   "HYDR",
   [](auto T) {
     return on_members("CDIX",
                       11,
                       10,
                       "1.",
                       "3.",
                       T,
                       {{5, "1.5"}, {5, "-1."}, {5, "1.5"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "CDIR/CDIX"},
  {"CDWN",
   "HYDR",
   [](auto T) {
     return on_members("CDWN", 11, 10, "4.", "", T, {{5, "2.0"}, {5, ""}, {5, "2.0"}});
   },
   "CDWN"},
  {"MPRT",
   "LOAD",
   [](auto T) {
     return card("MPRT", {"1.", "", "", T, "", "1.", "1."});
   },
   "MPRT"},
  {"MEMS",
   "LOAD",
   [](auto T) {
     return on_members("MEMS", 11, 10, "1.", "4.", T, {{5, "2."}});
   },
   "MEMS"},
};

class CardStructureTypes : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardStructureTypes, TypeZeroActsAndTypeOneIsAnInputError)
{
  const CardCase& c = GetParam();
  const Lines job = pile_job();
  test_support::ScratchDir base_dir{"kavel-setype-base"};
  const auto base = test_support::run_cards(KAVEL_EXE, base_dir.path(), job);
  ASSERT_EQ(base.status, 0);

  test_support::ScratchDir zero_dir{"kavel-setype-0"};
  const auto zero =
    test_support::run_cards(KAVEL_EXE, zero_dir.path(), with_after(job, c.set, {c.of("0.")}));
  EXPECT_EQ(zero.status, 0);
  ASSERT_FALSE(zero.listing.empty());
  EXPECT_EQ(zero.listing.back(), NORMAL_END);
  if (c.acts) {
    EXPECT_NE(loading(zero.listing), loading(base.listing)) << "the card of type 0 changes nothing";
  }

  test_support::ScratchDir one_dir{"kavel-setype-1"};
  const auto one =
    test_support::run_cards(KAVEL_EXE, one_dir.path(), with_after(job, c.set, {c.of("1.")}));
  EXPECT_EQ(one.status, 2);
  const std::string line = "    *** ERROR: SUPERELEMENT TYPE 1 ON CARD TYPE " + std::string(c.key) +
                           " IS NOT A TYPE OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0 ***";
  EXPECT_EQ(std::ranges::count(one.listing, line), 1) << line;
  ASSERT_FALSE(one.listing.empty());
  EXPECT_EQ(one.listing.back(), INPUT_ERRORS);
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         CardStructureTypes,
                         ::testing::ValuesIn(CARD_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// A model
// ---------------------------------------------------------------------------------------------

// The interface example as it stands: its input and its model T1.FEM, the pile as elements 501
// to 504 of superelement type 1, the only type.
using ModelTypes = test_support::ExampleModelRun;

struct ModelCase {
  const char* name;
  Lines geom;        // cards after GEOM
  int status;        // the exit status
  std::string error; // the error line of a refused run
  bool acts = false; // the loads differ from those of the example
};
void PrintTo(const ModelCase& C, std::ostream* OS)
{
  *OS << C.name;
}

std::string model_error(std::string_view TYPE, std::string_view KEY)
{
  return "    *** ERROR: SUPERELEMENT TYPE " + std::string(TYPE) + " ON CARD TYPE " +
         std::string(KEY) +
         " IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT TYPE ***";
}

const std::string ELIM_OF_TYPE_2 = card("ELIM", {"501.", "504.", "", "2."});

const ModelCase MODEL_CASES[] = {
  // It used to end normally with every load as without the card.
  {"ElimOfATypeTheModelLacks", {ELIM_OF_TYPE_2}, 3, model_error("2", "ELIM")},
  // A blank type field reads 0, the type of a structure on cards.
  {"ElimOfABlankType", {card("ELIM", {"501.", "504."})}, 3, model_error("0", "ELIM")},
  {"LegOfATypeTheModelLacks", {card("LEG", {"0.5", "1.", "4.", "3."})}, 3, model_error("3", "LEG")},
  // A type left out counts as one of the structure: the loads are the example's.
  {"ElimOfATypeLeftOut", {ELIM_OF_TYPE_2, card("SELI", {"2."})}, 0, ""},
  {"ElimOfTheModelsType", {card("ELIM", {"501.", "503.", "", "1."})}, 0, "", true},
};

class ModelCardTypes
  : public ModelTypes
  , public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelCardTypes, AreTypesOfTheModel)
{
  const ModelCase& c = GetParam();
  const Outcome example = run();
  ASSERT_EQ(example.status, 0);
  const Outcome r = run(c.geom);
  EXPECT_EQ(r.status, c.status);
  ASSERT_FALSE(r.listing.empty());
  if (c.status != 0) {
    EXPECT_EQ(std::ranges::count(r.listing, c.error), 1) << c.error;
    EXPECT_EQ(r.listing.back(), ABORT);
    // Refused once the model is read, before the first water depth.
    EXPECT_FALSE(has(r.listing, "W A T E R   D E P T H :"));
    return;
  }
  EXPECT_EQ(r.listing.back(), NORMAL_END);
  EXPECT_FALSE(has(r.listing, "*** ERROR"));
  if (c.acts)
    EXPECT_NE(loading(r.listing), loading(example.listing));
  else
    EXPECT_EQ(loading(r.listing), loading(example.listing));
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         ModelCardTypes,
                         ::testing::ValuesIn(MODEL_CASES),
                         test_support::CaseName());

} // namespace

} // namespace driver_superelement_type_run_test
