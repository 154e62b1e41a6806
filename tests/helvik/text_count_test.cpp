// text_count_test.cpp: the count of lines of a text record (TEXT, DATE: word 4, the third number
// of its header; a TDSETNAM's name lines, word 3) read from a formatted and an unformatted
// sequential file. A whole count is read, up to 2147483520, the largest real below 2^31, taken
// whole (rounded, it was 2^31 - 1); one with a fraction, of 2^31 or more in size, or not a number,
// is refused as the header is read, before a line is taken by it: the refusal kept for a caller
// that names it, or the reader's own line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/status.h"
#include "helvik_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace helvik_text_count_test {

namespace {

using test_support::PrintTo;

struct TextCount {
  const char* name;
  const char* record; // TEXT or DATE; TDSETNAM (its name lines of 24 characters, 100 x lines + 24)
  float count;        // TEXT, DATE: its word 4; TDSETNAM: word 3
  int lines;          // text lines after its header, before IEND
  bool formatted;     // the form the file is written in
  // What reading its first record gives: refused (-7326 formatted, -7327 unformatted), or read
  // with that many text lines; refused short at the file's end when its count runs past it.
  bool refused;
  long long short_of = 0; // the count a record refused short gives, 0: none
};

constexpr float NAN_COUNT = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_COUNT = std::numeric_limits<float>::infinity();

const TextCount CASES[] = {
  {"TwoLines", "TEXT", 2.0f, 2, true, false},
  {"TwoLinesUnformatted", "TEXT", 2.0f, 2, false, false},
  {"NoLine", "DATE", 0.0f, 0, true, false},
  {"TwoPointFour", "TEXT", 2.4f, 2, true, true},
  {"TwoPointSix", "TEXT", 2.6f, 2, true, true},
  {"DateFourPointSix", "DATE", 4.6f, 4, true, true},
  {"AHalfUnformatted", "TEXT", 2.5f, 3, false, true},
  {"TwoToThe31", "TEXT", 2147483648.0f, 1, true, true},
  {"NotANumber", "TEXT", NAN_COUNT, 1, false, true},
  {"Infinite", "DATE", INF_COUNT, 1, false, true},
  // A set's name lines (word 3): 124 one line of 24 characters.
  {"SetNameLine", "TDSETNAM", 124.0f, 1, true, false},
  {"SetNameLineUnformatted", "TDSETNAM", 124.0f, 1, false, false},
  {"SetNameLinesWithAFraction", "TDSETNAM", 199.6f, 1, true, true},
  {"SetNameLinesWithAHalfUnformatted", "TDSETNAM", 124.5f, 1, false, true},
  // The largest whole count below 2^31: read by its count whole, past the file's end.
  {"LargestWhole", "TEXT", 2147483520.0f, 1, true, false, 2147483520LL},
};

class TextCountRead
  : public helvik_test::DatabaseTest
  , public ::testing::WithParamInterface<TextCount> {
protected:
  //! Writes the case's file: the text record, its lines and IEND, in its form.
  void write_file(const TextCount& C)
  {
    const bool set = platform::text_eq(C.record, "TDSETNAM");
    std::vector<std::string> lines;
    for (int k = 1; k <= C.lines; ++k) {
      std::string l = "LINE " + std::to_string(k);
      l.resize(set ? 24 : 72, ' ');
      lines.push_back(l);
    }
    const std::array<float, 4> head =
      set ? std::array<float, 4>{4, 1, C.count, 0} : std::array<float, 4>{1, 0, C.count, 72};
    if (C.formatted) {
      std::ofstream f("X.FEM");
      std::array<char, 72> h{};
      platform::edit_a8_1p4e16_8(platform::FixedText<8>(C.record).view(), head, h);
      f << std::string(h.data(), h.size()) << '\n';
      for (const std::string& l : lines)
        f << (set ? std::string(8, ' ') : std::string()) << l << '\n';
      f << "IEND                4.00            0.00            0.00            0.00\n";
      return;
    }
    std::ofstream f("X.FEM", std::ios::binary);
    const auto record = [&f](const std::string& B) {
      const auto n = static_cast<std::int32_t>(B.size());
      f.write(reinterpret_cast<const char*>(&n), sizeof n);
      f.write(B.data(), static_cast<std::streamsize>(B.size()));
      f.write(reinterpret_cast<const char*>(&n), sizeof n);
    };
    const auto header = [&record](std::string NAME, const std::array<float, 4>& V) {
      NAME.resize(8, ' ');
      NAME.append(reinterpret_cast<const char*>(V.data()), sizeof V);
      record(NAME);
    };
    header(C.record, head);
    for (const std::string& l : lines)
      record(l);
    header("IEND", {4, 0, 0, 0});
  }

  void open_input(bool FORMATTED)
  {
    platform::OpenSpec spec;
    spec.file = "X.FEM";
    spec.status = platform::OpenStatus::READ;
    spec.formatted = FORMATTED;
    ASSERT_EQ(platform::open(21, spec), 0);
    int in = 21, out = 0, ierr = 0;
    helvik::SRES73(in, FORMATTED ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_P(TextCountRead, IsWholeOrRefusedBeforeALineIsTaken)
{
  const TextCount& c = GetParam();
  const bool set = platform::text_eq(c.record, "TDSETNAM");
  write_file(c);
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "refusals named by the caller" : "the reader's own line");
    open_input(c.formatted);
    helvik::RFTAB.in().refusals_named = named;
    std::vector<float> buf(1200);
    platform::FixedText<8> name;
    int nw = 0;
    int ierr = 0;
    int maxw = 1200;
    helvik::GREC73(name, nw, buf, maxw, ierr);
    const helvik::ResultsFile& in = helvik::RFTAB.in();
    EXPECT_EQ(name.trimmed(), c.record);
    if (c.refused) {
      EXPECT_EQ(ierr, c.formatted ? -7326 : -7327);
      EXPECT_EQ(nw, 0);
      EXPECT_EQ(in.refusal.kind, helvik::ReadRefusal::TEXT_COUNT_NOT_WHOLE);
      EXPECT_EQ(in.refusal.record.line, 1);
      EXPECT_EQ(in.refusal.at, set ? 3 : 4);                                 // the count's word
      EXPECT_EQ(std::memcmp(&in.refusal.word, &c.count, sizeof c.count), 0); // NaN included
      EXPECT_EQ(in.lines_read, 1); // its header alone: no line taken by the count
      EXPECT_EQ(listed("     Text line count is no whole number. IDGR: " +
                       std::string(platform::FixedText<8>(c.record).view())),
                !named);
    } else if (c.short_of > 0) {
      EXPECT_EQ(ierr, c.formatted ? -7326 : -7327);
      EXPECT_EQ(in.refusal.kind, helvik::ReadRefusal::SHORT_RECORD);
      EXPECT_EQ(in.refusal.record.count, c.short_of);
      EXPECT_TRUE(in.refusal.record.text_lines);
      EXPECT_EQ(in.refusal.record.held, c.lines + 1); // its line and IEND's, both text
    } else {
      // A name record: no table of its group on the input (NO_POINTER_TABLE).
      EXPECT_EQ(ierr, set ? helvik::rdb::NO_POINTER_TABLE : 0);
      // The length word and the header's, 19 words a packed line of 72; the set's header, 7 a
      // line of 24.
      EXPECT_EQ(nw, set ? 4 + c.lines * 7 : 5 + c.lines * 19);
      helvik::GREC73(name, nw, buf, maxw, ierr);
      EXPECT_EQ(name.trimmed(), "IEND");
      EXPECT_EQ(ierr, 7301);
    }
    if (!c.refused) {
      EXPECT_FALSE(listed("Text line count"));
    }
    int in_slot = -21, out = 0, st = 0;
    helvik::SRES73(in_slot, c.formatted ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, st);
    ASSERT_EQ(platform::close(21), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts,
                         TextCountRead,
                         ::testing::ValuesIn(CASES),
                         test_support::CaseName());

} // namespace

} // namespace helvik_text_count_test
