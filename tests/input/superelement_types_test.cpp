// superelement_types_test.cpp: the superelement types of the member cards against the types of
// the structure. A structure on cards is type 0: a member card naming another type is an input
// error naming the card type and the type, listed once for each type of each card type, with the
// summary on and off; a type left out by a SELI card counts as the structure's. The types of a
// model are checked once the model is read (tests/driver/superelement_type_run_test.cpp); here
// the same check against a model's types, as the driver calls it.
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

//! An ELIM card of members FROM to THROUGH of superelement type TYPE (blank: "").
std::string elim(std::string_view FROM, std::string_view THROUGH, std::string_view TYPE)
{
  return card("ELIM", {FROM, THROUGH, "", TYPE});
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
  // A type left out by a SELI card counts as one of the structure.
  {"TypeOfASeliCardCounts", geom({card("SELI", {"1."}), elim("1.", "", "1.")}), {}},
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

// The model's types, as the driver gives them after reading the model: a type of the model is
// accepted, another listed with the model's text, each list by its own column; nothing of a
// structure on cards holds (type 0 is no type of this model).
TEST(ModelTypes, RefuseTheTypesTheModelLacks)
{
  input_test::reset_all();
  input_test::TempDir dir;
  input_test::ListingCapture capture(dir);
  auto& M = input::MEMLST;
  M.ELIM.count = 1;
  M.ELIM(1, input::RANGE_TYPE) = 5.0f;
  M.LEG.count = 1; // a blank type field
  M.XMPRT.count = 2;
  M.XMPRT(1, input::RANGE_TYPE) = 1.0f;
  M.XMPRT(2, input::RANGE_TYPE) = 3.0f;
  M.OVLP.count = 1;
  M.OVLP(1, input::OVLP_TYPE) = 1.0f;
  const int TYPES[] = {1, 5};
  bool LOGERR = false;
  EXPECT_TRUE(input::unknown_superelement_types(TYPES, false, LOGERR));
  EXPECT_TRUE(LOGERR);
  const std::string TAIL =
    " IS NOT A TYPE OF THE STRUCTURE: THE MODEL HAS NO ELEMENTS OF THAT TYPE ***";
  const std::vector<std::string> expected = {
    "",
    "    *** ERROR: SUPERELEMENT TYPE 0 ON CARD TYPE LEG" + TAIL,
    "",
    "    *** ERROR: SUPERELEMENT TYPE 3 ON CARD TYPE MPRT" + TAIL,
  };
  EXPECT_EQ(capture.lines(), expected);

  // With type 3 left out by a SELI card only the leg's type remains.
  input::GEOINP.NSELI = 1;
  input::GEOINP.SELI(1) = 3.0f;
  input_test::ListingCapture again(dir);
  LOGERR = false;
  EXPECT_TRUE(input::unknown_superelement_types(TYPES, false, LOGERR));
  EXPECT_EQ(again.lines().size(), 2u);
}

} // namespace

} // namespace input_superelement_types_test
