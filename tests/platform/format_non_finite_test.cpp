// format_non_finite_test.cpp: NaN and infinities in every real edit of the format engine are
// written as asterisks, never as a word, and counted; the first one is placed at the record of
// the unit that takes it, also when it was edited into an internal file first.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/reset.h"
#include "support/scratch.h"

namespace platform_format_non_finite_test {

namespace {

using platform::OpenSpec;
using platform::OpenStatus;
using platform::out_items;
namespace ios = platform::ios;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr float FINF = std::numeric_limits<float>::infinity();
const double DNAN = std::nan("");
const float FNAN = std::nanf("");

// Every real edit with each value that is not finite, in both precisions: the whole field is
// asterisks, and a finite neighbour in the same record is edited as usual.
TEST(NonFiniteEdits, EveryRealEditWritesAsterisksAndCountsTheField)
{
  const std::vector<const char*> formats = {
    "(F8.2)",
    "(F1.0)",
    "(E12.4)",
    "(E12.4E3)",
    "(D12.4)",
    "(G12.4)",
    "(G12.4E3)",
    "(1PE14.6)",
    "(1PF8.2)",
    "(-2PE12.4)",
    "(2PG12.4)",
    "(SP,F8.2)",
    "(SP,E12.4)",
    "(1PD16.8)",
  };
  const std::vector<platform::OutItem> values = {out_items(DNAN)[0],
                                                 out_items(INF)[0],
                                                 out_items(-INF)[0],
                                                 out_items(FNAN)[0],
                                                 out_items(FINF)[0],
                                                 out_items(-FINF)[0]};
  platform::reset();
  long fields = 0;
  for (const char* f : formats) {
    for (const platform::OutItem& v : values) {
      SCOPED_TRACE(std::string(f) + " of " + std::to_string(v.d));
      std::vector<std::string> one;
      ASSERT_EQ(platform::format_records(f, std::vector<platform::OutItem>{v}, one), 0);
      ASSERT_EQ(one.size(), 1U);
      EXPECT_EQ(one[0].find_first_not_of('*'), std::string::npos) << one[0];
      EXPECT_FALSE(one[0].empty());
      EXPECT_EQ(platform::non_finite_edits.fields, ++fields);
    }
  }
  EXPECT_TRUE(platform::non_finite_edits.pending); // no unit has taken one yet

  // A finite value beside it, an integer and a text: edited, not counted.
  std::vector<std::string> mixed;
  ASSERT_EQ(platform::format_records("(1X,A,F6.1,E10.2,I3)", out_items("X=", 1.5f, FNAN, 7), mixed),
            0);
  EXPECT_EQ(mixed, std::vector<std::string>{" X=   1.5**********  7"});
  EXPECT_EQ(platform::non_finite_edits.fields, fields + 1);
  // Reported as a field that does not fit where the caller asks for that.
  mixed.clear();
  EXPECT_EQ(platform::format_records(
              "(F8.2)", out_items(DNAN), mixed, platform::WriteOptions{.report_overflow = true}),
            ios::OUTPUT_CONVERSION);
  platform::reset();
  EXPECT_EQ(platform::non_finite_edits.fields, 0);
  EXPECT_FALSE(platform::non_finite_edits.pending);
}

TEST(NonFiniteEdits, ListDirectedAndInterfaceLinesWriteAsterisks)
{
  platform::reset();
  std::vector<std::string> recs;
  ASSERT_EQ(platform::list_records(out_items(1, FNAN, -INF, 2.5f), recs), 0);
  EXPECT_EQ(
    recs, std::vector<std::string>{"  1 *************** ************************ 2.50000000E+00"});
  EXPECT_EQ(platform::non_finite_edits.fields, 2);

  const std::array<float, 4> V = {1.0f, FNAN, -FINF, 0.0f};
  std::array<char, 72> line{};
  platform::edit_a8_1p4e16_8("BELOAD1", V, line);
  EXPECT_EQ(std::string(line.data(), line.size()),
            " BELOAD1  1.00000000E+00********************************  0.00000000E+00");
  EXPECT_EQ(platform::non_finite_edits.fields, 4);
  platform::reset();
}

class NonFiniteOnUnits : public test_support::FolderTest {};

// The first one is placed at its record of the unit: the second record of a transfer of two,
// after three records; later ones leave it there. The records on the unit are counted.
TEST_F(NonFiniteOnUnits, TheFirstIsPlacedAtItsRecordOfTheUnit)
{
  ASSERT_EQ(platform::open(6, OpenSpec{"KAVEL.LIS", OpenStatus::NEW, true, 0}), ios::OK);
  ASSERT_EQ(platform::open(7, OpenSpec{"S0001.SER", OpenStatus::NEW, true, 0}), ios::OK);
  for (int k = 1; k <= 3; ++k)
    ASSERT_EQ(platform::write(6, "(1X,I3,F8.2)", k, 1.0f * k), ios::OK);
  EXPECT_EQ(platform::records_written(6), 3);
  ASSERT_EQ(platform::write(6, "(1X,F8.2/1X,F8.2)", 4.0f, FNAN), ios::OK);
  ASSERT_EQ(platform::write(7, "(1X,E12.4)", INF), ios::OK);
  ASSERT_EQ(platform::write(6, "(1X,F8.2)", -FINF), ios::OK);
  EXPECT_EQ(platform::records_written(6), 6);
  EXPECT_EQ(platform::records_written(7), 1);
  EXPECT_EQ(platform::records_written(8), 0); // not open
  const platform::NonFiniteEdits& N = platform::non_finite_edits;
  EXPECT_EQ(N.fields, 3);
  EXPECT_FALSE(N.pending);
  EXPECT_EQ(N.unit, 6);
  EXPECT_EQ(N.record, 5);
  EXPECT_EQ(N.file, "KAVEL.LIS");
  ASSERT_EQ(platform::close(6), ios::OK);
  EXPECT_EQ(test_support::slurp("KAVEL.LIS"),
            "   1    1.00\n   2    2.00\n   3    3.00\n     4.00\n ********\n ********\n");
}

// The unit that writes nothing (UNIT_NONE, where the database's lines go while a model file's
// copy names its refusals) edits nothing either: a value that is not finite among its items is
// not counted, so that no later record of a real unit is placed as holding one, and the units
// written before and after it keep their records.
TEST_F(NonFiniteOnUnits, TheUnitThatWritesNothingEditsNothing)
{
  ASSERT_EQ(platform::open(6, OpenSpec{"KAVEL.LIS", OpenStatus::NEW, true, 0}), ios::OK);
  ASSERT_EQ(platform::write(6, "(1X,A)", "BEFORE"), ios::OK);
  EXPECT_EQ(platform::write(platform::UNIT_NONE, "(5X,1P,4E16.8)", FNAN, -FINF, 1.0f, 2.0f),
            ios::OK);
  EXPECT_EQ(platform::write_list(platform::UNIT_NONE, DNAN), ios::OK);
  EXPECT_EQ(platform::write_record(platform::UNIT_NONE, "NOWHERE"), ios::OK);
  EXPECT_EQ(platform::non_finite_edits.fields, 0);
  EXPECT_FALSE(platform::non_finite_edits.pending);
  ASSERT_EQ(platform::write(6, "(1X,A)", "AFTER"), ios::OK);
  EXPECT_EQ(platform::records_written(6), 2);
  ASSERT_EQ(platform::close(6), ios::OK);
  EXPECT_EQ(test_support::slurp("KAVEL.LIS"), " BEFORE\n AFTER\n");
}

// Edited into an internal file, it is placed at the next record a unit takes: the text is made
// to be written there. A block of interface lines places it at the block's first record.
TEST_F(NonFiniteOnUnits, AnInternalFileHandsItToTheNextRecordOfAUnit)
{
  ASSERT_EQ(platform::open(7, OpenSpec{"S0002.SER", OpenStatus::NEW, true, 0}), ios::OK);
  ASSERT_EQ(platform::write(7, "(A)", "HEADER"), ios::OK);
  platform::FixedText<12> text;
  ASSERT_EQ(platform::write_internal(text.chars(), "(F12.3)", DNAN), ios::OK);
  EXPECT_EQ(text.view(), "************");
  EXPECT_TRUE(platform::non_finite_edits.pending);
  ASSERT_EQ(platform::write(7, "(1X,A)", text), ios::OK);
  EXPECT_EQ(platform::non_finite_edits.unit, 7);
  EXPECT_EQ(platform::non_finite_edits.record, 2);

  platform::reset();
  ASSERT_EQ(platform::open(7, OpenSpec{"S0003.SER", OpenStatus::NEW, true, 0}), ios::OK);
  ASSERT_EQ(platform::write(7, "(A)", "HEADER"), ios::OK);
  std::array<char, 2 * 72> block{};
  const std::array<float, 4> fine = {1.0f, 2.0f, 3.0f, 4.0f};
  const std::array<float, 4> bad = {1.0f, FNAN, 3.0f, 4.0f};
  platform::edit_a8_1p4e16_8("BNLOAD", fine, std::span<char, 72>(block.data(), 72));
  platform::edit_a8_1p4e16_8("", bad, std::span<char, 72>(block.data() + 72, 72));
  int done = 0;
  ASSERT_EQ(platform::write_records(7, block.data(), 72, 2, done), ios::OK);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(platform::records_written(7), 3);
  EXPECT_EQ(platform::non_finite_edits.record, 2);
  EXPECT_EQ(platform::non_finite_edits.file, "S0003.SER");
}

} // namespace

} // namespace platform_format_non_finite_test
