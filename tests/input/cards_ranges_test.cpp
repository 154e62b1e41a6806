// cards_ranges_test.cpp: the member-range cards: numeric and set-name forms, the step and
// index defaults, the range check, and the lists with their own column rules (COND, MPRT,
// APIM, CDWN). Expected values are the card fields placed as the keyword's format reads them.
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/memlst.h"
#include "input/input_support.h"
#include "input/keywords.h"

namespace input_cards_ranges_test {

namespace {

using input::MEMLST;
using input::SET_GEOM;
using input::SET_HYDR;
using input::SET_LOAD;
using input_test::card;
using input_test::laid;
using input_test::place;

class RangeCards : public input_test::CardTest {};

TEST_F(RangeCards, NumericFormTakesStepAndIndexDefaults)
{
  decode(SET_GEOM, card("ELIM", {"10.", "20.", "0.", "3.", "0."}));
  decode(SET_GEOM, card("FLOO", {"7.", "", "2.", "1.", "4."}));
  EXPECT_FALSE(LOGERR);
  const auto& E = MEMLST.ELIM;
  ASSERT_EQ(E.count, 1);
  EXPECT_EQ(E(1, input::RANGE_FROM), 10.0f);
  EXPECT_EQ(E(1, input::RANGE_THROUGH), 20.0f);
  EXPECT_EQ(E(1, input::RANGE_STEP), 1.0f); // step 0 -> 1
  EXPECT_EQ(E(1, input::RANGE_TYPE), 3.0f);
  EXPECT_EQ(E(1, input::RANGE_INDEX), 1.0f); // index 0 -> 1
  EXPECT_EQ(E.name(1).view(), std::string(8, ' '));
  const auto& F = MEMLST.FLOO;
  ASSERT_EQ(F.count, 1);
  EXPECT_EQ(F(1, input::RANGE_THROUGH),
            0.0f); // through 0: the single member "from", no range error
  EXPECT_EQ(F(1, input::RANGE_STEP), 2.0f);
  EXPECT_EQ(F(1, input::RANGE_INDEX), 4.0f);
}

TEST_F(RangeCards, SetNameFormWhenTheNumericReadFails)
{
  decode(SET_GEOM, "ELIM      LEGSET");
  std::string longname = "ELIM      VERYLONGSETNAME OTHER";
  place(longname, 41, "        2.");
  decode(SET_GEOM, longname);
  EXPECT_FALSE(LOGERR);
  const auto& E = MEMLST.ELIM;
  ASSERT_EQ(E.count, 2);
  EXPECT_EQ(E.name(1).view(), "LEGSET  ");
  for (int j = input::RANGE_FROM; j <= input::RANGE_STEP; ++j)
    EXPECT_EQ(E(1, j), 0.0f) << "column " << j; // from, through, step of a set name
  EXPECT_EQ(E(1, input::RANGE_INDEX), 1.0f);
  EXPECT_EQ(E.name(2).view(), "VERYLONG");  // the first word, cut at 8 characters
  EXPECT_EQ(E(2, input::RANGE_TYPE), 2.0f); // value 4 of the set-name form: columns 41-50
}

TEST_F(RangeCards, SetNameFieldsOfEachForm)
{
  // SPEC and CDIR name their set in columns 6-20, the wide forms in columns 11-40.
  std::string spec = "SPEC LEGS";
  place(spec, 21, "   1.").append("     ").append("      2.50");
  decode(SET_HYDR, spec);
  std::string cdix = "CDIX      BRACES";
  place(cdix, 41, "   2.   3.  0.7");
  decode(SET_HYDR, cdix);
  std::string mprt = "MPRT      NODES";
  place(mprt, 41, "        1.        1.        5.       12.");
  decode(SET_LOAD, mprt);
  EXPECT_FALSE(LOGERR);

  ASSERT_EQ(MEMLST.SPEC.count, 1);
  EXPECT_EQ(MEMLST.SPEC.name(1).view(), "LEGS    ");
  EXPECT_EQ(MEMLST.SPEC(1, input::RANGE_TYPE), 1.0f); // superelement type
  EXPECT_EQ(MEMLST.SPEC(1, input::SPEC_DIAM), 2.5f);  // DIAM
  ASSERT_EQ(MEMLST.CDIR.count, 1);
  EXPECT_EQ(MEMLST.CDIR.name(1).view(), "BRACES  ");
  EXPECT_EQ(MEMLST.CDIR(1, input::RANGE_TYPE), 2.0f);
  EXPECT_EQ(MEMLST.CDIR(1, input::RANGE_INDEX), 3.0f);
  EXPECT_FLOAT_EQ(MEMLST.CDIR(1, input::CDIR_CD1), 0.7f); // CD1
  ASSERT_EQ(MEMLST.XMPRT.count, 1);
  EXPECT_EQ(MEMLST.XMPRT.name(1).view(), "NODES   ");
  EXPECT_EQ(MEMLST.XMPRT(1, input::XMPRT_SEA), 5.0f);   // sea-state number
  EXPECT_EQ(MEMLST.XMPRT(1, input::XMPRT_STEP), 12.0f); // step
}

TEST_F(RangeCards, ReversedRangeIsReportedAndStored)
{
  decode(SET_GEOM, card("ELIM", {"20.", "10."}));
  decode(SET_HYDR, card("MEMG", {"9.", "3."}));
  // MPRT has no range check.
  decode(SET_LOAD, card("MPRT", {"9.", "3."}));
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(MEMLST.ELIM.count, 1);
  EXPECT_EQ(MEMLST.ELIM(1, 2), 10.0f);
  EXPECT_EQ(MEMLST.MEMG.count, 1);
  EXPECT_EQ(MEMLST.XMPRT.count, 1);
  const auto L = trimmed_listing();
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   1: WRONG MEMBER RANGE DEFINITION, CARD TYPE *ELIM*",
    "      *** ERROR CARD NO   2: WRONG MEMBER RANGE DEFINITION, CARD TYPE *MEMG*",
  };
  EXPECT_EQ(L, expected);
}

TEST_F(RangeCards, FailedSetNameReadListsTheSetNameFormat)
{
  std::string bad = "ELIM      LEGSET";
  place(bad, 45, "X"); // a letter in a value field of the set-name form too
  decode(SET_GEOM, bad);
  std::string badmemb = card("MEMB", {"1."});
  place(badmemb, 25, "Q");
  decode(SET_GEOM, badmemb);
  EXPECT_TRUE(LOGERR);
  EXPECT_EQ(MEMLST.ELIM.count, 0);
  const std::vector<std::string> expected = {
    "      *** ERROR CARD NO   1: DATA NOT ACCORDING TO FORMAT : (10X,A30,4E10.2)",
    "      *** ERROR CARD NO   2: DATA NOT ACCORDING TO FORMAT : (10X,7E10.2)",
  };
  EXPECT_EQ(trimmed_listing(), expected);
}

TEST_F(RangeCards, CondStoresItsRangeAsReadAndItsSpacings)
{
  // (10X,2F5.2,2E10.2,4F5.2,2E10.2): values 3-7 the range, 9-10 DX, DY.
  std::string cond = "COND";
  place(cond, 11, "   1.   2.       30.       40.   0.   5.   0.   8.       1.5       2.5");
  decode(SET_GEOM, cond);
  std::string named = "COND";
  place(named, 11, "   1.   2.CONDUCTORS");
  place(named, 46, "   6.   7.   8.       3.5       4.5");
  decode(SET_GEOM, named);
  EXPECT_FALSE(LOGERR);
  const auto& L = MEMLST.COND;
  ASSERT_EQ(L.count, 2);
  EXPECT_EQ(L(1, input::RANGE_FROM), 30.0f);
  EXPECT_EQ(L(1, input::RANGE_THROUGH), 40.0f);
  EXPECT_EQ(L(1, input::RANGE_STEP), 0.0f); // no step default
  EXPECT_EQ(L(1, input::RANGE_TYPE), 5.0f);
  EXPECT_EQ(L(1, input::RANGE_INDEX), 0.0f); // no index default
  EXPECT_EQ(L(1, input::COND_DX), 1.5f);
  EXPECT_EQ(L(1, input::COND_DY), 2.5f);
  EXPECT_EQ(L.name(1).view(), std::string(8, ' '));
  EXPECT_EQ(L.name(2).view(), "CONDUCTO");
  EXPECT_EQ(L(2, input::RANGE_TYPE), 6.0f);
  EXPECT_EQ(L(2, input::RANGE_INDEX), 7.0f);
  EXPECT_EQ(L(2, input::COND_DX), 3.5f);
  EXPECT_EQ(L(2, input::COND_DY), 4.5f);
}

TEST_F(RangeCards, ApimAndCdwnColumns)
{
  // APIM (10X,F5.2,2E10.2,9F5.2): value 1 unused; 2-6 the range; 7-12 as read.
  decode(SET_HYDR,
         laid("APIM",
              11,
              {{5, "9."},
               {10, "5."},
               {10, "0."},
               {5, "0."},
               {5, "2."},
               {5, "0."},
               {5, "0.01"},
               {5, "1.1"},
               {5, "0.7"},
               {5, "0.8"},
               {5, "1.6"},
               {5, "1.7"}}));
  // CDWN (10X,3F10.0,5F5.0): value 7 is read and not used.
  decode(
    SET_HYDR,
    laid(
      "CDWN",
      11,
      {{10, "4."}, {10, "8."}, {10, ""}, {5, "1."}, {5, ""}, {5, "1.2"}, {5, "9.9"}, {5, "0.9"}}));
  EXPECT_FALSE(LOGERR);
  const auto& A = MEMLST.APIM;
  ASSERT_EQ(A.count, 1);
  EXPECT_EQ(A(1, input::RANGE_FROM), 5.0f);
  EXPECT_EQ(A(1, input::RANGE_TYPE), 2.0f);
  EXPECT_EQ(A(1, input::RANGE_STEP), 0.0f); // no defaults
  EXPECT_EQ(A(1, input::RANGE_INDEX), 0.0f);
  EXPECT_FLOAT_EQ(A(1, input::APIM_ROUGH), 0.01f);
  EXPECT_FLOAT_EQ(A(1, input::APIM_CML), 1.7f);
  const auto& W = MEMLST.CDWN;
  ASSERT_EQ(W.count, 1);
  EXPECT_EQ(W(1, input::RANGE_STEP), 1.0f);
  EXPECT_FLOAT_EQ(W(1, input::CDWN_CDX), 1.2f); // CDX
  EXPECT_FLOAT_EQ(W(1, input::CDWN_CDZ), 0.9f); // CDZ
}

TEST_F(RangeCards, SpecAndSpexShareOneList)
{
  decode(SET_HYDR, card("SPEC", {"1.", "2."}, 5, 6));
  decode(SET_HYDR, card("SPEX", {"3.", "4."}));
  EXPECT_EQ(MEMLST.SPEC.count, 2);
  EXPECT_EQ(MEMLST.SPEC(1, input::RANGE_FROM), 1.0f);
  EXPECT_EQ(MEMLST.SPEC(2, input::RANGE_FROM), 3.0f);
}

} // namespace

} // namespace input_cards_ranges_test
