// superelement_types_test.cpp: the superelement types and indices of the member cards, and the
// types of the SELI cards, against the superelements of the structure. A structure on cards is
// type 0 with the one index 1: a member card naming another type, or another index (a blank
// index of COND and OVLP, which keep it 0), and a SELI card naming another type, are input
// errors naming the card type, the type and the index, listed once for each type (and index) of
// each card type, with the summary on and off; a type left out by a SELI card is held to the
// structure's types as any other; a member card naming a set (by name, or by a member-from below
// 1) is an input error too, as such a structure has no sets. The superelements of a model are
// checked once the model is read (tests/driver/superelement_type_run_test.cpp); here the same
// check against a model's types and occurrences, as the driver calls it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "input/blocks/geoinp.h"
#include "input/blocks/memlst.h"
#include "input/input_support.h"
#include "input/summary_support.h"
#include "input/superelement_types.h"
#include "support/case_names.h"

namespace input_superelement_types_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::Input;

//! The error line of TYPE on card type KEY of a structure on cards.
std::string on_cards(std::string_view TYPE, std::string_view KEY)
{
  return "    *** ERROR: SUPERELEMENT TYPE " + std::string(TYPE) + " ON CARD TYPE " +
         std::string(KEY) + " IS NOT A TYPE OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0 ***";
}

//! The error line of INDEX of TYPE on card type KEY of a structure on cards.
std::string index_on_cards(std::string_view INDEX, std::string_view TYPE, std::string_view KEY)
{
  return "    *** ERROR: SUPERELEMENT INDEX " + std::string(INDEX) + " OF TYPE " +
         std::string(TYPE) + " ON CARD TYPE " + std::string(KEY) +
         " NAMES NO SUPERELEMENT OF THE STRUCTURE: A STRUCTURE ON CARDS IS TYPE 0, INDEX 1 ***";
}

//! The error line of set NAME on card type KEY of a structure on cards.
std::string set_on_cards(std::string_view NAME, std::string_view KEY)
{
  return "    *** ERROR: SET " + std::string(NAME) + " ON CARD TYPE " + std::string(KEY) +
         " IS NOT DEFINED: A STRUCTURE ON CARDS HAS NO SETS ***";
}

//! The error line of a member-from FROM below 1 on card type KEY of a structure on cards.
std::string from_on_cards(std::string_view FROM, std::string_view KEY)
{
  return "    *** ERROR: MEMBER FROM " + std::string(FROM) + " ON CARD TYPE " + std::string(KEY) +
         " NAMES A SET, AS EVERY MEMBER FROM BELOW 1 DOES: A STRUCTURE ON CARDS HAS NO SETS ***";
}

//! An ELIM card of members FROM to THROUGH of superelement type TYPE and index INDEX (blank: "").
std::string elim(std::string_view FROM,
                 std::string_view THROUGH,
                 std::string_view TYPE,
                 std::string_view INDEX = "")
{
  return card("ELIM", {FROM, THROUGH, "", TYPE, INDEX});
}

//! A COND card of members 1 to 4 of superelement type TYPE and index INDEX (blank: "").
std::string cond(std::string_view TYPE, std::string_view INDEX)
{
  return laid("COND",
              11,
              {{5, ""},
               {5, ""},
               {10, "1."},
               {10, "4."},
               {5, "1."},
               {5, TYPE},
               {5, INDEX},
               {5, ""},
               {10, "5."},
               {10, "5."}});
}

struct TypeCase {
  const char* name;
  Input input;
  std::vector<std::string> errors; // the error lines, in order; none: accepted
};
void PrintTo(const TypeCase& C, std::ostream* OS)
{
  *OS << C.name;
}

Input geom(std::vector<std::string> GEOM, std::vector<std::string> HYDR = {})
{
  Input in;
  in.geom = std::move(GEOM);
  in.hydr = std::move(HYDR);
  return in;
}

const TypeCase CASES[] = {
  // Two ELIM cards of type 1 give one line; ELIM of type 2, FLOO of type 1 and the wide-field
  // CDIX (a card of the CDIR list) of type 3 one each, in the order of the data sets.
  {"EachTypeOfEachCardOnce",
   geom({elim("1.", "", "1."),
         elim("1.", "", "2."),
         elim("2.", "", "1."),
         card("FLOO", {"1.", "", "", "1."})},
        {laid("CDIX", 11, {{10, "1."}, {10, ""}, {10, ""}, {5, "3."}, {5, ""}, {5, "1.2"}})}),
   {on_cards("1", "ELIM"),
    on_cards("2", "ELIM"),
    on_cards("1", "FLOO"),
    on_cards("3", "CDIR/CDIX")}},
  // Type 0 written or left blank is the structure on cards.
  {"ZeroOrBlankIsTheStructure", geom({elim("1.", "", "0."), elim("1.", "", "")}), {}},
  // A type left out by a SELI card is held to the structure's types as any other (SELI 1 made
  // ELIM of type 1 accepted, and both did nothing); SELI 0 leaves the structure out.
  {"SeliTypeTheStructureLacks",
   geom({card("SELI", {"1."}), elim("1.", "", "1.")}),
   {on_cards("1", "ELIM"), on_cards("1", "SELI")}},
  {"SeliOfTheStructuresType", geom({card("SELI", {"0."}), elim("1.", "", "0.")}), {}},
  // The one index of a structure on cards is 1; a blank index of a range card is 1 by default,
  // that of COND and OVLP stays 0 and names nothing (COND with a blank index did nothing). Each
  // type and index of each card type once; an index of a type the structure lacks is not looked
  // at.
  {"IndexOne",
   geom({elim("1.", "", "0.", "1."),
         elim("2.", "", "", ""),
         cond("0.", "1."),
         card("OVLP", {"1.", "2.", "0.", "1."})}),
   {}},
  {"IndexesTheStructureLacks",
   geom({elim("1.", "", "0.", "2."),
         elim("2.", "", "0.", "2."),
         elim("3.", "", "1.", "3."),
         cond("0.", ""),
         cond("0.", "-1."),
         card("OVLP", {"1.", "2."})}),
   {index_on_cards("2", "0", "ELIM"),
    on_cards("1", "ELIM"),
    index_on_cards("0", "0", "OVLP"),
    index_on_cards("0", "0", "COND"),
    index_on_cards("-1", "0", "COND")}},
  // -1 on a SPEC card: the load stage's conversion (the value plus 0.1, truncated) took it for
  // the structure's 0, so that the card acted on a type the structure does not have.
  {"MinusOneIsNotZero",
   geom({},
        {laid("SPEC",
              6,
              {{5, "1."}, {5, ""}, {5, ""}, {5, "-1."}, {5, ""}, {10, "-1."}, {10, "1.2"}})}),
   {on_cards("-1", "SPEC/SPEX")}},
  // The leg's and the overlap's types stand in their own columns.
  {"LegAndOverlap",
   geom({card("LEG", {"0.5", "1.", "2.", "4."}), card("OVLP", {"1.", "2.", "5."})}),
   {on_cards("4", "LEG"), on_cards("5", "OVLP")}},
  // A structure on cards has no sets: a set name on a member card ended the run only when the
  // loads were computed (a CHCK run passed it), and so did a member-from below 1 given as a
  // number, which names a set too. Each name once for each card type, in the order of the lists.
  {"SetsOfAStructureOnCards",
   [] {
     Input in = geom({"ELIM      LEGSET",
                      "ELIM      DECK",
                      "ELIM      LEGSET",
                      elim("0.", "", ""),
                      elim("-2.", "", ""),
                      "FLOO      LEGSET"});
     in.load = {"MPRT      DECK"};
     return in;
   }(),
   {set_on_cards("LEGSET", "ELIM"),
    set_on_cards("DECK", "ELIM"),
    from_on_cards("0", "ELIM"),
    from_on_cards("-2", "ELIM"),
    set_on_cards("LEGSET", "FLOO"),
    set_on_cards("DECK", "MPRT")}},
  // With a MODE card the sets are the model's, known once it is read.
  {"SetsOfAModelWaitForTheModel",
   [] {
     Input in = geom({"ELIM      LEGSET"});
     in.kave = {card("MODE", {"0.", "0.", "1."})};
     return in;
   }(),
   {}},
  // With a MODE card the types are the model's, known once it is read.
  {"ModelFilesWaitForTheModel",
   [] {
     Input in = geom({elim("1.", "", "2.")});
     in.kave = {card("MODE", {"0.", "0.", "1."})};
     return in;
   }(),
   {}},
};

class MemberCardTypes
  : public ::testing::TestWithParam<std::tuple<TypeCase, bool /* summary off */>> {};

TEST_P(MemberCardTypes, AreTypesOfTheStructure)
{
  const auto& [c, off] = GetParam();
  const auto run =
    input_test::run_input((off ? summary_test::summary_off(c.input) : c.input).text());
  EXPECT_EQ(run.IERR, c.errors.empty() ? 0 : -1);
  EXPECT_EQ(run.lines_with("*** ERROR"), c.errors);
}

INSTANTIATE_TEST_SUITE_P(Cards,
                         MemberCardTypes,
                         ::testing::Combine(::testing::ValuesIn(CASES), ::testing::Bool()),
                         [](const auto& INFO) {
                           return std::string(std::get<0>(INFO.param).name) +
                                  (std::get<1>(INFO.param) ? "_SummaryOff" : "_SummaryOn");
                         });

// The model's superelements, as the driver gives them after reading the model (type 1 once,
// type 5 twice): a type and index of the model are accepted, another type listed with the
// model's types, another index with its type's occurrences, each list by its own columns and
// conversion; nothing of a structure on cards holds (type 0 is no type of this model).
TEST(ModelTypes, RefuseTheSuperelementsTheModelLacks)
{
  input_test::reset_all();
  input_test::TempDir dir;
  input_test::ListingCapture capture(dir);
  auto& M = input::MEMLST;
  M.ELIM.count = 3;
  M.ELIM(1, input::RANGE_TYPE) = 5.0f;
  M.ELIM(1, input::RANGE_INDEX) = 2.0f;
  M.ELIM(2, input::RANGE_TYPE) = 5.0f;
  M.ELIM(2, input::RANGE_INDEX) = 3.0f;
  M.ELIM(3, input::RANGE_TYPE) = 1.0f;
  M.ELIM(3, input::RANGE_INDEX) = 2.0f;
  M.LEG.count = 1; // a blank type field
  M.LEG(1, input::LEG_INDEX) = 1.0f;
  M.XMPRT.count = 2;
  M.XMPRT(1, input::RANGE_TYPE) = 1.0f;
  M.XMPRT(1, input::RANGE_INDEX) = 1.0f;
  M.XMPRT(2, input::RANGE_TYPE) = 3.0f;
  M.XMPRT(2, input::RANGE_INDEX) = 1.0f;
  M.OVLP.count = 1;
  M.OVLP(1, input::OVLP_TYPE) = 1.0f; // index 0
  // Fractions of a record: MEMG truncates them, so 2.5 is index 2 and 0.5 index 0.
  M.MEMG.count = 2;
  M.MEMG(1, input::RANGE_TYPE) = 5.0f;
  M.MEMG(1, input::RANGE_INDEX) = 2.5f;
  M.MEMG(2, input::RANGE_TYPE) = 5.0f;
  M.MEMG(2, input::RANGE_INDEX) = 0.5f;
  const input::SuperelementType TYPES[] = {{1, 1}, {5, 2}};
  bool LOGERR = false;
  EXPECT_TRUE(input::unknown_superelements(TYPES, false, LOGERR));
  EXPECT_TRUE(LOGERR);
  const std::string TAIL = " IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT "
                           "TYPE, ONLY OF TYPES 1, 5 ***";
  const auto index = [](std::string_view I, std::string_view T, std::string_view KEY) {
    return "    *** ERROR: SUPERELEMENT INDEX " + std::string(I) + " OF TYPE " + std::string(T) +
           " ON CARD TYPE " + std::string(KEY) + " NAMES NO SUPERELEMENT OF THE STRUCTURE: TYPE " +
           std::string(T) + (T == "1" ? " HAS INDEX 1" : " HAS INDICES 1 TO 2") +
           " (THE MODEL HAS TYPES 1, 5) ***";
  };
  const std::vector<std::string> expected = {
    "",
    index("3", "5", "ELIM"),
    "",
    index("2", "1", "ELIM"),
    "",
    "    *** ERROR: SUPERELEMENT TYPE 0 ON CARD TYPE LEG" + TAIL,
    "",
    index("0", "1", "OVLP"),
    "",
    index("0", "5", "MEMG"),
    "",
    "    *** ERROR: SUPERELEMENT TYPE 3 ON CARD TYPE MPRT" + TAIL,
  };
  EXPECT_EQ(capture.lines(), expected);

  // A SELI card names a type of the model, or is refused as a member card is.
  input::GEOINP.NSELI = 2;
  input::GEOINP.SELI(1) = 5.0f;
  input::GEOINP.SELI(2) = 3.0f;
  input_test::ListingCapture again(dir);
  LOGERR = false;
  EXPECT_TRUE(input::unknown_superelements(TYPES, false, LOGERR));
  const std::vector<std::string> lines = again.lines();
  EXPECT_EQ(lines.size(), expected.size() + 2);
  EXPECT_EQ(
    std::ranges::count(lines, "    *** ERROR: SUPERELEMENT TYPE 3 ON CARD TYPE SELI" + TAIL), 1);
}

} // namespace

} // namespace input_superelement_types_test
