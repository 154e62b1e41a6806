// superelement_type_run_test.cpp: whole runs of the built program on member cards and SELI
// cards and the superelements they name. On the pile of examples/basic, a structure on cards and
// so type 0 index 1, every card that names members by their type and index acts with type 0 and
// index 1 and, with type 1 or index 2, is an input error naming the card type, the type and the
// index (it used to be listed, accepted and do nothing); a blank index is 1, but on COND and
// OVLP, which keep it 0 and so name nothing. SELI of a type the structure lacks is refused as a
// member card is. On the interface example's model (type 1 alone) an ELIM card of type 2, or of
// a blank type, and SELI 5, end the run with an execution error once the model is read; on a
// model of types 5 (twice) and 6 (once) each type and index of the model acts and any other
// ends the run naming the model's types and the type's occurrences. A superelement type is 1 to
// 9 999 999 wherever it is given: a type beyond it on the MODE card is an input error, and in a
// model file's IDENT, GELMNT2 or HIERARCH record it ends the run naming the record, its line, its
// file and the type as read, 9 999 999 itself being read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/card_run_support.h"
#include "driver/hierarchy_models.h"
#include "driver/model_file_run_support.h"
#include "input/input_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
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

//! A card of KEY on members FROM to TO of superelement type T and index I: from column FIRST,
//! FROM, TO and a blank step in fields of WIDTH, then T and I in fields of 5, then the fields
//! REST.
std::string on_members(std::string_view KEY,
                       int FIRST,
                       int WIDTH,
                       std::string_view FROM,
                       std::string_view TO,
                       std::string_view T,
                       std::string_view I,
                       std::initializer_list<input_test::Field> REST)
{
  return laid(KEY, FIRST, {{WIDTH, FROM}, {WIDTH, TO}, {WIDTH, ""}, {5, T}, {5, I}}) +
         laid("", 1, REST);
}

struct CardCase {
  const char* name;
  const char* set; // the data set the card belongs to
  std::function<std::string(std::string_view, std::string_view)> of; // with type T and index I
  const char* key;         // the card type the error names
  bool acts = true;        // with type 0 the loads or their listing change
  bool index_kept = false; // a blank index stays 0 (else it is 1)
};
void PrintTo(const CardCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const CardCase CARD_CASES[] = {
  {"ELIM",
   "GEOM",
   [](auto T, auto I) {
     return card("ELIM", {"1.", "3.", "", T, I});
   },
   "ELIM"},
  {"FLOO",
   "GEOM",
   [](auto T, auto I) {
     return card("FLOO", {"1.", "4.", "", T, I});
   },
   "FLOO"},
  {"LEG",
   "GEOM",
   [](auto T, auto I) {
     return card("LEG", {"0.5", "1.", "4.", T, I});
   },
   "LEG"},
  // The overlap of member ends is listed and has no effect on the loads.
  {"OVLP",
   "GEOM",
   [](auto T, auto I) {
     return card("OVLP", {"1.", "2.", T, I});
   },
   "OVLP",
   false,
   true},
  {"COND",
   "GEOM",
   [](auto T, auto I) {
     return laid("COND",
                 11,
                 {{5, ""},
                  {5, ""},
                  {10, "1."},
                  {10, "3."},
                  {5, "1."},
                  {5, T},
                  {5, I},
                  {5, ""},
                  {10, "4."},
                  {10, "4."}});
   },
   "COND",
   true,
   true},
  {"SPEC",
   "HYDR",
   [](auto T, auto I) {
     return on_members("SPEC",
                       6,
                       5,
                       "1.",
                       "3.",
                       T,
                       I,
                       {{10, "-1."}, {10, "1.2"}, {10, "-1."}, {10, "-1."}, {10, "-1."}});
   },
   "SPEC/SPEX"},
  {"CDIR",
   "HYDR",
   [](auto T, auto I) {
     return on_members("CDIR",
                       6,
                       5,
                       "1.",
                       "3.",
                       T,
                       I,
                       {{5, "1.5"}, {5, "-1."}, {5, "1.5"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "CDIR/CDIX"},
  {"MEMG",
   "HYDR",
   [](auto T, auto I) {
     return on_members("MEMG", 11, 10, "1.", "4.", T, I, {{5, "2."}});
   },
   "MEMG"},
  {"SPEX",
   "HYDR",
   [](auto T, auto I) {
     return on_members("SPEX",
                       11,
                       10,
                       "1.",
                       "3.",
                       T,
                       I,
                       {{10, "-1."}, {5, "1.2"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "SPEC/SPEX"},
  {"CDIX",
   "HYDR",
   [](auto T, auto I) {
     return on_members("CDIX",
                       11,
                       10,
                       "1.",
                       "3.",
                       T,
                       I,
                       {{5, "1.5"}, {5, "-1."}, {5, "1.5"}, {5, "-1."}, {5, "-1."}, {5, "-1."}});
   },
   "CDIR/CDIX"},
  {"CDWN",
   "HYDR",
   [](auto T, auto I) {
     return on_members("CDWN", 11, 10, "4.", "", T, I, {{5, "2.0"}, {5, ""}, {5, "2.0"}});
   },
   "CDWN"},
  {"MPRT",
   "LOAD",
   [](auto T, auto I) {
     return card("MPRT", {"1.", "", "", T, I, "1.", "1."});
   },
   "MPRT"},
  {"MEMS",
   "LOAD",
   [](auto T, auto I) {
     return on_members("MEMS", 11, 10, "1.", "4.", T, I, {{5, "2."}});
   },
   "MEMS"},
};

class CardStructureTypes : public ::testing::TestWithParam<CardCase> {};

//! The error line of INDEX of type 0 on card type KEY of a structure on cards.
std::string index_on_cards(std::string_view INDEX, std::string_view KEY)
{
  return "    *** ERROR: SUPERELEMENT INDEX " + std::string(INDEX) + " OF TYPE 0 ON CARD TYPE " +
         std::string(KEY) +
         " NAMES NO SUPERELEMENT OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0, INDEX 1 ***";
}

TEST_P(CardStructureTypes, TypeZeroIndexOneActsAndAnotherIsAnInputError)
{
  const CardCase& c = GetParam();
  const Lines job = pile_job();
  test_support::ScratchDir dir{"kavel-setype"};
  const auto run = [&](std::string_view T, std::string_view I) {
    fs::remove(dir.path() / "KAVEL.LIS");
    return test_support::run_cards(KAVEL_EXE, dir.path(), with_after(job, c.set, {c.of(T, I)}));
  };
  const auto refused = [&](const test_support::RunResult& R, const std::string& LINE) {
    EXPECT_EQ(R.status, 2);
    EXPECT_EQ(std::ranges::count(R.listing, LINE), 1) << LINE;
    EXPECT_TRUE(R.listing.empty() || R.listing.back() == INPUT_ERRORS);
  };
  const auto base = test_support::run_cards(KAVEL_EXE, dir.path(), job);
  ASSERT_EQ(base.status, 0);

  const auto zero = run("0.", "1.");
  EXPECT_EQ(zero.status, 0);
  ASSERT_FALSE(zero.listing.empty());
  EXPECT_EQ(zero.listing.back(), NORMAL_END);
  if (c.acts) {
    EXPECT_NE(loading(zero.listing), loading(base.listing)) << "the card of type 0 changes nothing";
  }

  refused(run("1.", "1."),
          "    *** ERROR: SUPERELEMENT TYPE 1 ON CARD TYPE " + std::string(c.key) +
            " IS NOT A TYPE OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0 ***");
  refused(run("0.", "2."), index_on_cards("2", c.key));

  // A blank index: 1 by default, or kept 0, which names nothing (COND with a blank index was
  // accepted and did nothing).
  const auto blank = run("", "");
  if (c.index_kept) {
    refused(blank, index_on_cards("0", c.key));
  } else {
    EXPECT_EQ(blank.status, 0);
    EXPECT_EQ(loading(blank.listing), loading(zero.listing));
  }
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

//! The error line of TYPE on card type KEY of a model of TYPES ("TYPE 1", "TYPES 5, 6").
std::string model_error(std::string_view TYPE,
                        std::string_view KEY,
                        std::string_view TYPES = "TYPE 1")
{
  return "    *** ERROR: SUPERELEMENT TYPE " + std::string(TYPE) + " ON CARD TYPE " +
         std::string(KEY) +
         " IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT TYPE, ONLY OF " +
         std::string(TYPES) + " ***";
}

const std::string ELIM_OF_TYPE_2 = card("ELIM", {"501.", "504.", "", "2."});

const ModelCase MODEL_CASES[] = {
  // It used to end normally with every load as without the card.
  {"ElimOfATypeTheModelLacks", {ELIM_OF_TYPE_2}, 3, model_error("2", "ELIM")},
  // A blank type field reads 0, the type of a structure on cards.
  {"ElimOfABlankType", {card("ELIM", {"501.", "504."})}, 3, model_error("0", "ELIM")},
  {"LegOfATypeTheModelLacks", {card("LEG", {"0.5", "1.", "4.", "3."})}, 3, model_error("3", "LEG")},
  // A type left out is no type of the model for that (ELIM and SELI of type 2 ended normally
  // with the example's loads), nor SELI 5 alone.
  {"ElimOfATypeLeftOut", {ELIM_OF_TYPE_2, card("SELI", {"2."})}, 3, model_error("2", "SELI")},
  {"SeliOfATypeTheModelLacks", {card("SELI", {"5."})}, 3, model_error("5", "SELI")},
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

// ---------------------------------------------------------------------------------------------
// A model of two types, one of them twice
// ---------------------------------------------------------------------------------------------

//! Writes into DIR a model of the top superelement T1.FEM (type 1, no elements of its own) over
//! two occurrences of type 5 (T5.FEM) and one of type 6 (T6.FEM), 20 m apart along x: each a pile
//! of two members, 501 and 502 or 601 and 602, from the floor 100 m down to 10 m above still
//! water, of the example's section (1 m).
void write_two_types(const fs::path& DIR)
{
  using model_test::connection;
  const auto at = [](float X) {
    return std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, X, 0, 100}; // z - 100
  };
  ASSERT_EQ(model_test::write_model_file((DIR / "T1.FEM").string(),
                                         true,
                                         {{"IDENT", {2, 1, 0}},
                                          {"GELMNT2", connection(1, 5, at(0))},
                                          {"GELMNT2", connection(2, 5, at(20))},
                                          {"GELMNT2", connection(3, 6, at(40))}}),
            0);
  for (const int TYPE : {5, 6}) {
    const float E = 100.0f * static_cast<float>(TYPE); // elements 501, 502 or 601, 602
    const std::vector<float> REF = {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0};
    std::vector<float> ref1 = {1}, ref2 = {2};
    ref1.insert(ref1.end(), REF.begin(), REF.end());
    ref2.insert(ref2.end(), REF.begin(), REF.end());
    ASSERT_EQ(model_test::write_model_file((DIR / ("T" + std::to_string(TYPE) + ".FEM")).string(),
                                           true,
                                           {{"IDENT", {1, static_cast<float>(TYPE), 0}},
                                            {"GNODE", {101, 1, 6, 0}},
                                            {"GNODE", {102, 2, 6, 0}},
                                            {"GNODE", {103, 3, 6, 0}},
                                            {"GCOORD", {1, 0, 0, 0}},
                                            {"GCOORD", {2, 0, 0, 90}},
                                            {"GCOORD", {3, 0, 0, 110}},
                                            {"GELMNT1", {E + 1, 1, 15, 0, 1, 2}},
                                            {"GELMNT1", {E + 2, 2, 15, 0, 2, 3}},
                                            {"GELREF1", ref1},
                                            {"GELREF1", ref2},
                                            {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}}),
              0);
  }
  shell::reset_process(); // the writer's files and units closed, as the run starts
}

//! The error line of INDEX of TYPE on card type KEY of the model of two types, whose type TYPE
//! has the occurrences HAS ("INDEX 1", "INDICES 1 TO 2").
std::string two_types_index_error(std::string_view INDEX,
                                  std::string_view TYPE,
                                  std::string_view KEY,
                                  std::string_view HAS)
{
  return "    *** ERROR: SUPERELEMENT INDEX " + std::string(INDEX) + " OF TYPE " +
         std::string(TYPE) + " ON CARD TYPE " + std::string(KEY) +
         " NAMES NO SUPERELEMENT OF THE STRUCTURE: TYPE " + std::string(TYPE) + " HAS " +
         std::string(HAS) + " (THE MODEL HAS TYPES 5, 6) ***";
}

//! A COND card of members FROM to TO of type T and index I, spaced 2 m (2 diameters).
std::string cond_of(std::string_view FROM,
                    std::string_view TO,
                    std::string_view T,
                    std::string_view I)
{
  return laid("COND",
              11,
              {{5, ""},
               {5, ""},
               {10, FROM},
               {10, TO},
               {5, "1."},
               {5, T},
               {5, I},
               {5, ""},
               {10, "2."},
               {10, "2."}});
}

const ModelCase TWO_TYPE_CASES[] = {
  {"ElimOfTheSecondOccurrence", {card("ELIM", {"501.", "502.", "", "5.", "2."})}, 0, "", true},
  // A blank index of a range card is 1.
  {"ElimOfTheTypeOnce", {card("ELIM", {"601.", "602.", "", "6."})}, 0, "", true},
  {"ElimOfAThirdOccurrence",
   {card("ELIM", {"501.", "502.", "", "5.", "3."})},
   3,
   two_types_index_error("3", "5", "ELIM", "INDICES 1 TO 2")},
  {"FlooOfASecondOccurrenceOfTheTypeOnce",
   {card("FLOO", {"601.", "602.", "", "6.", "2."})},
   3,
   two_types_index_error("2", "6", "FLOO", "INDEX 1")},
  {"CondOfTheSecondOccurrence", {cond_of("501.", "502.", "5.", "2.")}, 0, "", true},
  // COND keeps a blank index 0, which names no occurrence (it was accepted and did nothing).
  {"CondOfABlankIndex",
   {cond_of("501.", "502.", "5.", "")},
   3,
   two_types_index_error("0", "5", "COND", "INDICES 1 TO 2")},
  // The top holds no elements: its type is none of the structure's.
  {"ElimOfTheTopsType",
   {card("ELIM", {"501.", "502.", "", "1.", "1."})},
   3,
   model_error("1", "ELIM", "TYPES 5, 6")},
  {"SeliOfTheTopsType", {card("SELI", {"1."})}, 3, model_error("1", "SELI", "TYPES 5, 6")},
  {"SeliOfAModelsType", {card("SELI", {"6."})}, 0, "", true},
  {"ElimOfATypeLeftOut",
   {card("SELI", {"6."}), card("ELIM", {"601.", "602.", "", "6.", "1."})},
   0,
   "",
   true},
};

class TwoTypes : public ::testing::TestWithParam<ModelCase> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }

  //! The interface example's cards with GEOM cards EXTRA, run on the model of two types.
  test_support::RunResult run(const Lines& EXTRA = {})
  {
    const fs::path dir = dir_.path() / std::to_string(runs_++);
    fs::create_directories(dir);
    write_two_types(dir);
    return test_support::run_cards(
      KAVEL_EXE,
      dir,
      with_after(
        test_support::read_lines(SOURCE / "examples" / "interface" / "KAVEL.INP"), "GEOM", EXTRA));
  }

  test_support::ScratchDir dir_{"kavel-two-types"};
  int runs_ = 0;
};

TEST_P(TwoTypes, EachTypeAndIndexOfTheModelActsAndAnotherIsRefused)
{
  const ModelCase& c = GetParam();
  const auto base = run();
  ASSERT_EQ(base.status, 0);
  EXPECT_EQ(std::ranges::count_if(base.listing,
                                  [](const std::string& l) {
                                    return l.find(" ACTUAL SUPERELEMENTS OF THAT TYPE )") !=
                                           std::string::npos;
                                  }),
            3);
  const auto r = run(c.geom);
  EXPECT_EQ(r.status, c.status);
  ASSERT_FALSE(r.listing.empty());
  if (c.status != 0) {
    EXPECT_EQ(std::ranges::count(r.listing, c.error), 1) << c.error;
    EXPECT_EQ(r.listing.back(), ABORT);
    EXPECT_FALSE(holds(r.listing, "W A T E R   D E P T H :"));
    return;
  }
  EXPECT_EQ(r.listing.back(), NORMAL_END);
  EXPECT_FALSE(holds(r.listing, "*** ERROR"));
  EXPECT_NE(loading(r.listing), loading(base.listing)) << "the card changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         TwoTypes,
                         ::testing::ValuesIn(TWO_TYPE_CASES),
                         test_support::CaseName());

// ---------------------------------------------------------------------------------------------
// Types at their limit
// ---------------------------------------------------------------------------------------------

// A superelement type is 1 to 9 999 999: it is part of its files' names (a letter and 7 digits
// at most), and a model file's single-precision word holds every whole number only up to 2^24. A
// type of 8 digits was refused only when its loads were written, after the model was read, and
// one above 2^24 was read as another: a GELMNT2 of type 16 777 217 opened T16777216.FEM and
// loaded it. Each record that gives a type now refuses one beyond the limit where it is
// written, naming the record, its line, its file and the type as read; 9 999 999 is read, and
// its listing prints the type as **** (I4).

//! The record that gives the type of the case.
enum class Gives { IDENT, GELMNT2, HIERARCH };

struct TypeCase {
  const char* name;
  Gives record;
  const char* written; // the type as a formatted file writes it (E16.8 field)
  float type;          // as an unformatted file holds it
  const char* refusal; // its first line, "{line/record}" the place; empty: the type is read
};
void PrintTo(const TypeCase& C, std::ostream* OS)
{
  *OS << C.name;
}

const std::string TYPES_RUN = "superelement types run from 1 to 9999999 (7 digits at most)";
const std::string AS_READ =
  "; the type is as read: a word holds whole numbers beyond 16777216 only rounded.";

const TypeCase TYPE_CASES[] = {
  {"IdentAtTheLimit", Gives::IDENT, "9999999.", 9999999.f, ""},
  {"IdentOfEightDigits",
   Gives::IDENT,
   "10000000.",
   1e7f,
   "Record IDENT {1/1} of T9999999.FEM gives superelement type 10000000:"},
  {"IdentBeyondAWord",
   Gives::IDENT,
   "16777217.",
   16777217.f,
   "Record IDENT {1/1} of T9999999.FEM gives superelement type 16777216:"},
  {"ConnectionAtTheLimit", Gives::GELMNT2, "9.999999E+06", 9999999.f, ""},
  {"ConnectionOfEightDigits",
   Gives::GELMNT2,
   "1.0000000E+07",
   1e7f,
   "Record GELMNT2 {2/2} of T1.FEM gives superelement type 10000000:"},
  {"ConnectionBeyondAWord",
   Gives::GELMNT2,
   "16777217.",
   16777217.f,
   "Record GELMNT2 {2/2} of T1.FEM gives superelement type 16777216:"},
  {"OccurrenceAtTheLimit", Gives::HIERARCH, "9999999.", 9999999.f, ""},
  {"OccurrenceOfEightDigits",
   Gives::HIERARCH,
   "10000000.",
   1e7f,
   "HIERARCH record 2 {5/5} of T1.FEM gives superelement type 10000000:"},
  {"OccurrenceBeyondAWord",
   Gives::HIERARCH,
   "16777217.",
   16777217.f,
   "HIERARCH record 2 {5/5} of T1.FEM gives superelement type 16777216:"},
};

//! Field K (1 to 4) of line LINE (from 1) of the formatted model file FILE replaced by TEXT,
//! right-aligned in its 16 columns.
void write_field(const fs::path& FILE, std::size_t LINE, int K, std::string_view TEXT)
{
  Lines lines = test_support::read_lines(FILE);
  ASSERT_LT(LINE - 1, lines.size());
  std::string& l = lines[LINE - 1];
  l.replace(static_cast<std::size_t>(8 + 16 * (K - 1)),
            16,
            std::string(16 - TEXT.size(), ' ').append(TEXT));
  std::ofstream out(FILE, std::ios::trunc);
  for (const std::string& x : lines)
    out << x << '\n';
  ASSERT_TRUE(out.flush());
}

class TypeLimit : public ::testing::TestWithParam<TypeCase> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-type-limit"};
};

// The pile of the interface example as a superelement of the case's type, placed where it stands
// (the IDENT case: the top of the MODE card's type 9999999, of that type in its IDENT), with the
// file the type as read names beside it: the one the loading would open.
TEST_P(TypeLimit, BeyondTheLimitIsRefusedWhereItIsWritten)
{
  using hierarchy_models::pile;
  const TypeCase& c = GetParam();
  const int as_read = static_cast<int>(c.type);
  const std::string child = "T" + std::to_string(as_read) + ".FEM";
  hierarchy_models::NamedFiles files;
  // Where the type stands in the files: the file, its line and its field.
  std::string file = "T1.FEM";
  std::size_t line = 0;
  int field = 0;
  switch (c.record) {
  case Gives::IDENT:
    files = {{"T9999999.FEM", pile(as_read)}};
    file = "T9999999.FEM", line = 1, field = 2;
    break;
  case Gives::GELMNT2:
    files = {{"T1.FEM",
              {{"IDENT", {2, 1, 0}},
               {"GELMNT2", model_test::connection(1, as_read, hierarchy_models::moved_by(0))}}},
             {child, pile(as_read)}};
    line = 2, field = 3;
    break;
  case Gives::HIERARCH:
    files = {{"T1.FEM",
              {{"IDENT", {2, 1, 0}},
               hierarchy_models::hierarch(1, 1, 2, 1, {2}),
               hierarchy_models::hierarch(2, as_read, 1, 1, {}),
               hierarchy_models::hsuptran(2, hierarchy_models::moved_by(0))}},
             {child, pile(as_read)}};
    line = 5, field = 3; // its length word first
    break;
  }
  Lines input = test_support::read_lines(hierarchy_models::INTERFACE_INPUT);
  if (c.record == Gives::IDENT)
    input = test_support::replaced(input, "MODE", card("MODE", {"0.", "1.", "9999999."}));
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    const fs::path D = dir_.path() / (formatted ? "formatted" : "unformatted");
    fs::create_directories(D);
    for (const auto& [name, recs] : files)
      ASSERT_EQ(model_test::write_model_file((D / name).string(), formatted, recs), 0) << name;
    shell::reset_process(); // the writer's files and units closed, as the run starts
    if (formatted)
      write_field(D / file, line, field, c.written);
    const test_support::RunResult r = test_support::run_cards(KAVEL_EXE, D, input);
    ASSERT_FALSE(r.listing.empty());
    if (*c.refusal == '\0') {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.listing.back(), NORMAL_END);
      EXPECT_TRUE(holds(r.listing, "MAXIMUM BASE SHEAR         = 8.8393E+04"));
      EXPECT_TRUE(holds(r.listing, " SUPERELEMENT TYPE NO****   INDEX  1"));
      continue;
    }
    const std::string said = model_test::placed(c.refusal, formatted) + " " + TYPES_RUN +
                             (as_read >= 16777216 ? AS_READ : ".");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(hierarchy_models::said(r, said)) << said;
    EXPECT_FALSE(holds(r.listing, "W A T E R   D E P T H :")) << "refused as the model is read";
    EXPECT_FALSE(fs::exists(D / ("PILEL" + std::to_string(as_read) + ".FEM")));
  }
}

INSTANTIATE_TEST_SUITE_P(Records,
                         TypeLimit,
                         ::testing::ValuesIn(TYPE_CASES),
                         test_support::CaseName());

// The top's type on the MODE card: beyond the limit an input error naming the card and the value
// as given (the record form's EXEC record: record_load_case_test); before, the run read the model
// and refused the type only where its loads file was named. A value of 2^24 or more is quoted as
// the card's real holds it, which a line after the error says: 16777217 was quoted as 16777216
// without a word.
TEST(TopType, BeyondTheLimitIsAnInputError)
{
  struct Case {
    const char* value;
    const char* quoted; // the value as the error line gives it (I11, or 1PE11.4 beyond an int)
    bool as_read;       // the line after it: the value is as read
  };
  const Case cases[] = {
    {"10000000.", "   10000000", false},
    {"16777216.", "   16777216", true},
    {"16777217.", "   16777216", true},
    {"2.15E9", " 2.1500E+09", true},
  };
  test_support::ScratchDir dir{"kavel-top-type"};
  const Lines example = test_support::read_lines(SOURCE / "examples" / "interface" / "KAVEL.INP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const test_support::RunResult r = test_support::run_cards(
      KAVEL_EXE,
      dir.path(),
      test_support::replaced(example, "MODE", card("MODE", {"0.", "1.", c.value})));
    EXPECT_EQ(r.status, 2);
    const std::string error =
      "    *** ERROR: THE VALUE OF ISETOP ON CARD TYPE MODE =" + std::string(c.quoted) +
      " IS NO SUPERELEMENT TYPE: TYPES RUN FROM 1 TO 9999999 ***";
    const auto at = std::find(r.listing.begin(), r.listing.end(), error);
    ASSERT_NE(at, r.listing.end()) << error;
    ASSERT_NE(at + 1, r.listing.end());
    EXPECT_EQ(*(at + 1) == "        THE VALUE IS AS READ: A SINGLE-PRECISION REAL HOLDS WHOLE "
                           "NUMBERS BEYOND 16777216 ONLY ROUNDED",
              c.as_read)
      << *(at + 1);
    EXPECT_FALSE(holds(r.listing, "NAMES OF INPUT INTERFACE FILES READ:"));
  }
}

} // namespace

} // namespace driver_superelement_type_run_test
