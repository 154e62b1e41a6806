// records_test.cpp: interface records written and read in both sequential forms, byte for byte
// where a file is written; the reader's read-ahead across records and files; text records; the
// identification block; and the writer's failures (values that may not reach a file, a write
// refused by the disk).
#include "interface/records/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/sysquery.h"
#include "shell/driver/reset_process.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace interface_records_test {

namespace {

// One unit serves every test here, so TearDown closes it and a test that opens a second file
// closes the first beforehand.
constexpr int UNIT = 31;
// The form goes to the writer and reader as this number, while the open calls take it as a word;
// open_new and open_old translate between the two.
constexpr int FORMATTED = 1;
constexpr int UNFORMATTED = 0;

//! One header or continuation line as the formatted form writes it.
std::string line(std::string_view name, std::string_view fields)
{
  // The name field is exactly eight columns: a shorter name is filled with blanks and a longer one
  // would be cut. With four fields of 16 columns the line comes to 8 + 64 = 72 characters before
  // the newline, and an empty name makes it a continuation.
  std::string s(name);
  s.resize(8, ' ');
  return s + std::string(fields) + "\n";
}
// Fields of 16 columns as E16.8 writes them after 1P.
constexpr std::string_view ZERO = "  0.00000000E+00";
constexpr std::string_view ONE = "  1.00000000E+00";

//! What one IFRREC call returned.
struct Got {
  // Eight characters with trailing blanks kept, so tests compare with "IEND    ". It is all blank
  // for a later piece of a long record, for a failed read and for the priming read of a fresh
  // process.
  std::string name;
  std::vector<float> values; // RDATA(1..NDATA)
  std::vector<std::string> lines;
  // IEOF is -1 when the record returned is the last of the file. ICOMPL is -1 when the record is
  // finished and 0 when the next call brings more of it. IOSTAT is 0 unless the read failed.
  int NDATA = 0, IEOF = 0, ICOMPL = 0, IOSTAT = 0;
};

// Fixture for a write and read cycle on REC.DAT in a scratch folder. A test makes the file with
// open_new, write and close, or with put_file, then calls open_old and read. The first read after
// opening is a priming call: it returns what was already in the read-ahead and fetches the file's
// first line, so the first record comes from the second read.
class Records : public ::testing::Test {
protected:
  // The reader's read-ahead outlives a file and even a close, so each test starts from a reset
  // process; otherwise its priming read could return a record left by the test before.
  void SetUp() override { shell::reset_process(); }
  void TearDown() override
  {
    // Many tests end with the unit still open after reading. The status is ignored because others
    // have closed it already.
    platform::close(UNIT);
    shell::reset_process();
  }

  // IOS starts at -1 so that a call which left it unset would fail the check. The ASSERT leaves
  // only this helper, not the test that called it.
  void open_new(int form)
  {
    int IOS = -1;
    interface::records::IFOPEN(UNIT,
                               dir_.string() + "/",
                               "REC",
                               ".DAT",
                               "NEW",
                               form == FORMATTED ? "FORMATTED" : "UNFORMATTED",
                               IOS);
    ASSERT_EQ(IOS, 0);
  }
  // Opens for reading only, so a write on this unit is refused. It does not clear the read-ahead,
  // which is why the tests follow it with a priming read.
  void open_old(int form)
  {
    int IOS = -1;
    interface::records::IFOPNR(UNIT,
                               dir_.string() + "/",
                               "REC",
                               ".DAT",
                               "OLD",
                               form == FORMATTED ? "FORMATTED" : "UNFORMATTED",
                               IOS);
    ASSERT_EQ(IOS, 0);
  }
  // Call this after the unit is closed: lines may still wait in the unit's buffer until the close
  // flushes them.
  std::string bytes() const { return test_support::slurp(dir_ / "REC.DAT"); }
  void put_file(std::string_view b) const { test_support::write_bytes(dir_ / "REC.DAT", b); }

  // Passes the whole of v as the record, NDATA being its size, and returns the status unchecked so
  // that the failure tests can use it too. The count of lines goes on in nrecs_ from call to call.
  int write(int form,
            std::string_view name,
            std::vector<float> v,
            std::vector<std::string_view> txt = {})
  {
    int IOS = -1;
    interface::records::IFWREC(UNIT, form, name, v, static_cast<int>(v.size()), txt, nrecs_, IOS);
    return IOS;
  }
  // For closes that must succeed. Tests that provoke a write error call IFCLOS themselves, since
  // the error may show there.
  void close()
  {
    int IOS = -1;
    interface::records::IFCLOS(UNIT, IOS);
    EXPECT_EQ(IOS, 0);
  }

  // One IFRREC call with room for maxdat values and maxlin text lines, its results copied into a
  // Got. A record with more values than maxdat needs further calls.
  Got read(int form, int maxdat = 100, int maxlin = 5)
  {
    // The reader takes lines of four values whole, so up to three can land beyond maxdat: with 10,
    // the third line fills places 9 to 12, and with 9 it ends at 12, which is maxdat + 3. The fill
    // of -7 makes a place that was never written stand out in a comparison.
    std::vector<float> R(static_cast<std::size_t>(maxdat + 3), -7.0f);
    std::vector<platform::FixedText<72>> T(static_cast<std::size_t>(maxlin));
    std::vector<platform::Chars> TC;
    // TC refers to the characters held in T, so T has its full size before this loop and must not
    // grow afterwards.
    for (auto& t : T)
      TC.push_back(t.chars());
    platform::FixedText<8> NAME;
    Got g;
    interface::records::IFRREC(
      UNIT, form, NAME.chars(), R, maxdat, g.NDATA, TC, maxlin, g.IEOF, g.ICOMPL, nrecs_, g.IOSTAT);
    g.name = std::string(NAME.view());
    // NDATA is held within the buffer before it becomes an iterator, so a wrong count shows as a
    // failed comparison and not as a read outside R.
    g.values.assign(R.begin(), R.begin() + std::clamp(g.NDATA, 0, maxdat + 3));
    for (auto& t : T)
      g.lines.emplace_back(t.view());
    return g;
  }

  test_support::ScratchDir dir_{"records"};
  // Counts lines or physical records, not logical ones, and both writer and reader advance it. A
  // test that checks the reader's count sets it to 0 after writing.
  int nrecs_ = 0;
};

TEST_F(Records, OneValueRecordFillsOneLineWithZeros)
{
  open_new(FORMATTED);
  // The vector holds just the one value, so the three zeros that complete the line have to come
  // from the writer.
  const std::vector<float> caller = {0.0f};
  int IOS = -1;
  interface::records::IFWREC(UNIT, FORMATTED, "IEND    ", caller, 1, {}, nrecs_, IOS);
  EXPECT_EQ(IOS, 0);
  close();
  EXPECT_EQ(
    bytes(),
    line("IEND", std::string(ZERO) + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)));
  EXPECT_EQ(nrecs_, 1);
}

// The file does not say how many values were given: five take two lines, and the three zeros that
// fill the second come back as values 6 to 8. The number 123456789 appears as 1.23456792E+08
// because that is the nearest single-precision value.
TEST_F(Records, FiveValuesTakeTwoLinesAndReadBackAsEight)
{
  open_new(FORMATTED);
  EXPECT_EQ(write(FORMATTED, "BNLOAD", {1.f, -2.5f, 3.f, 0.125f, 123456789.f}), 0);
  EXPECT_EQ(write(FORMATTED, "IEND", {0.f}), 0);
  close();
  const std::string expected =
    line("BNLOAD", "  1.00000000E+00 -2.50000000E+00  3.00000000E+00  1.25000000E-01") +
    line("", "  1.23456792E+08" + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)) +
    line("IEND", std::string(ZERO) + std::string(ZERO) + std::string(ZERO) + std::string(ZERO));
  EXPECT_EQ(bytes(), expected);

  open_old(FORMATTED);
  // Writing left the count at 3; reading the same two BNLOAD lines and one IEND line must bring it
  // to 3 again from zero.
  nrecs_ = 0;
  read(FORMATTED); // priming
  const Got g = read(FORMATTED, 8);
  EXPECT_EQ(g.name, "BNLOAD  ");
  EXPECT_EQ(g.NDATA, 8);
  EXPECT_EQ(g.ICOMPL, -1);
  EXPECT_EQ(g.values, (std::vector<float>{1.f, -2.5f, 3.f, 0.125f, 123456789.f, 0.f, 0.f, 0.f}));
  const Got last = read(FORMATTED, 8);
  EXPECT_EQ(last.name, "IEND    ");
  // The end of the file is reported together with the last record and is no error, so a reading
  // loop must use the record before it stops on IEOF.
  EXPECT_EQ(last.IEOF, -1);
  EXPECT_EQ(last.IOSTAT, 0);
  EXPECT_EQ(last.NDATA, 4);
  EXPECT_EQ(nrecs_, 3);
}

TEST_F(Records, NegativeZeroIsWrittenWithoutSignAndNonFiniteValuesNeverReachTheFile)
{
  open_new(FORMATTED);
  EXPECT_EQ(write(FORMATTED, "X", {-0.0f, 1.f}), 0);
  // The bad value is the fifth, on the second line, behind a first line that could be written.
  // Neither the count nor the file may change, so the values have to be checked before the first
  // line goes out.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    const int before = nrecs_;
    EXPECT_EQ(write(FORMATTED, "Y", {1.f, 2.f, 3.f, 4.f, bad}), platform::ios::OUTPUT_CONVERSION);
    EXPECT_EQ(nrecs_, before);
  }
  close();
  EXPECT_EQ(
    bytes(),
    line("X", std::string(ZERO) + std::string(ONE) + std::string(ZERO) + std::string(ZERO)));

  // REC.DAT from the formatted part is still in the folder; the size checked below shows that
  // opening it as NEW starts it afresh.
  open_new(UNFORMATTED);
  EXPECT_EQ(write(UNFORMATTED, "BNWALO", {1.f, 0.f, 0.f, 1.f, -0.0f}), 0);
  close();
  const std::string b = bytes();
  // Words 3 and 4 are 0 and 1, giving 1 * (0 + 1) + 4 = 5 values. The header takes 4 + 24 + 4 = 32
  // bytes, and the fifth value has a record of its own with 4 + 4 + 4 = 12.
  ASSERT_EQ(b.size(), 32u + 12u);
  float last = 1.0f;
  // Skips the header record and the leading length marker of the second one to reach the value
  // itself.
  std::memcpy(&last, b.data() + 32 + 4, 4);
  EXPECT_FALSE(std::signbit(last));
}

TEST_F(Records, DateRecordLayout)
{
  // Host answers and clock are fixed so that the text lines do not depend on the machine or the
  // time of the run.
  platform::HostAnswers host;
  host.computer_name = "HOST1";
  host.user_name = "jdoe";
  host.processor_type = "8664";
  host.version = 5u | (15u << 8) | (12u << 16);
  platform::set_host_answers(&host);
  const platform::LocalTime t{2013, 1, 22, 9, 5, 7, 0};
  platform::set_fixed_time(&t);

  open_new(FORMATTED);
  int IOS = -1;
  interface::records::IFDATE(UNIT, FORMATTED, "Kavel", "6.3-02", "22-JAN-2013", nrecs_, IOS);
  EXPECT_EQ(IOS, 0);
  close();
  // Both overrides point to locals of this test. They are withdrawn before the first ASSERT below,
  // which could otherwise leave the function with them still set.
  platform::set_host_answers(nullptr);
  platform::set_fixed_time(nullptr);

  const std::vector<std::string> lines = test_support::read_lines(dir_ / "REC.DAT");
  // One header and four text lines; the header says so itself in words 3 and 4, with 4 lines of 72
  // characters.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(
    lines[0] + "\n",
    line("DATE", std::string(ONE) + std::string(ZERO) + "  4.00000000E+00  7.20000000E+01"));
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(lines[i].size(), 72u) << "line " << i;
  // Labels in columns 9, 39; texts in 19, 53; everything upper case.
  EXPECT_EQ(lines[1].substr(0, 38), "        DATE:     22-JAN-2013         ");
  EXPECT_EQ(lines[1].substr(38), "TIME:         09:05:07            ");
  EXPECT_EQ(lines[2].substr(0, 38), "        PROGRAM:  TORVA KAVEL         ");
  EXPECT_EQ(lines[2].substr(38), "VERSION:      6.3-02 22-JAN-2013  ");
  // Only the labels of this line are compared, not the computer and installation texts after them.
  EXPECT_EQ(lines[3].substr(8, 10), "COMPUTER: ");
  EXPECT_EQ(lines[3].substr(38, 14), "INSTALLATION: ");
  EXPECT_EQ(lines[4].substr(0, 38), "        USER:     JDOE                ");
  EXPECT_EQ(lines[4].substr(38, 14), "ACCOUNT:      ");
  EXPECT_EQ(nrecs_, 5);
}

// With too few lines or lines too short, IFIDTX blanks the lines it was told of and writes no part
// of the identification.
TEST_F(Records, IdentificationNeedsFourLinesOf72)
{
  struct Case {
    int nlines;
    int length;
  };
  for (const Case c : {Case{3, 72}, Case{4, 71}}) {
    // Four strings are handed over even when the count given is 3, so the fourth shows whether the
    // count is obeyed and not the size of the list.
    std::vector<std::string> store(4, std::string(static_cast<std::size_t>(c.length), 'x'));
    std::vector<platform::Chars> lines;
    for (auto& s : store)
      lines.emplace_back(s.data(), c.length);
    interface::records::IFIDTX("KAVEL", "1", "2", c.nlines, lines);
    for (int i = 0; i < c.nlines; ++i)
      EXPECT_EQ(store[static_cast<std::size_t>(i)],
                std::string(static_cast<std::size_t>(c.length), ' '))
        << c.nlines << " lines of " << c.length;
    if (c.nlines < 4) {
      EXPECT_EQ(store[3], std::string(static_cast<std::size_t>(c.length), 'x')); // untouched
    }
  }
}

TEST_F(Records, PrimingWithTheIdentificationLeavesItInTheReadAhead)
{
  put_file(
    line("IKAVEL", std::string(ONE) + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)) +
    line("IEND", std::string(ZERO) + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)));
  open_old(FORMATTED);
  const Got prime = read(FORMATTED);
  EXPECT_EQ(prime.name, "        ");
  // In a fresh process the read-ahead holds a blank name and four ones. This is no record of the
  // file and must be thrown away.
  EXPECT_EQ(prime.values, (std::vector<float>{1.f, 1.f, 1.f, 1.f})); // the start read-ahead
  EXPECT_EQ(prime.IEOF, 0);
  const Got first = read(FORMATTED);
  EXPECT_EQ(first.name, "IKAVEL  ");
  EXPECT_EQ(first.values, (std::vector<float>{1.f, 0.f, 0.f, 0.f}));
  EXPECT_EQ(first.IEOF, 0);
  const Got last = read(FORMATTED);
  EXPECT_EQ(last.name, "IEND    ");
  EXPECT_EQ(last.IEOF, -1);
  EXPECT_EQ(last.ICOMPL, -1);
}

TEST_F(Records, LastRecordComesWithTheEndOfFileAndItsValuesSoFar)
{
  // A record of two lines at the end of the file: returned whole with IEOF -1.
  put_file(
    line("A", std::string(ONE) + std::string(ONE) + std::string(ONE) + std::string(ONE)) +
    line("", std::string(ZERO) + "  2.00000000E+00" + std::string(ZERO) + std::string(ZERO)));
  open_old(FORMATTED);
  read(FORMATTED);
  // The second line has a blank name and so belongs to A. The reader looks for a further line,
  // meets the end of the file and returns both lines, 8 values, with the 2.0 in sixth place.
  const Got g = read(FORMATTED);
  EXPECT_EQ(g.name, "A       ");
  EXPECT_EQ(g.IEOF, -1);
  EXPECT_EQ(g.IOSTAT, 0);
  EXPECT_EQ(g.ICOMPL, -1);
  EXPECT_EQ(g.NDATA, 8);
  EXPECT_EQ(g.values[5], 2.f);
}

// Twenty values read with room for 8 come as 8, 8 and 4. Only the first piece carries the name, so
// a caller has to remember it until ICOMPL is -1.
TEST_F(Records, LongRecordComesInPieces)
{
  open_new(FORMATTED);
  std::vector<float> v(20);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<float>(i + 1);
  EXPECT_EQ(write(FORMATTED, "BIG", v), 0);
  EXPECT_EQ(write(FORMATTED, "IEND", {0.f}), 0);
  close();
  open_old(FORMATTED);
  read(FORMATTED, 8);
  const Got a = read(FORMATTED, 8);
  EXPECT_EQ(a.name, "BIG     ");
  EXPECT_EQ(a.ICOMPL, 0);
  EXPECT_EQ(a.NDATA, 8);
  EXPECT_EQ(a.values, std::vector<float>(v.begin(), v.begin() + 8));
  const Got b = read(FORMATTED, 8);
  EXPECT_EQ(b.name, "        ");
  EXPECT_EQ(b.ICOMPL, 0);
  EXPECT_EQ(b.values, std::vector<float>(v.begin() + 8, v.begin() + 16));
  const Got c = read(FORMATTED, 8);
  EXPECT_EQ(c.name, "        ");
  EXPECT_EQ(c.ICOMPL, -1);
  EXPECT_EQ(c.NDATA, 4);
  EXPECT_EQ(c.values, std::vector<float>(v.begin() + 16, v.end()));
  EXPECT_EQ(read(FORMATTED, 8).name, "IEND    ");
}

TEST_F(Records, CapacityNotAMultipleOfFourLosesNoValues)
{
  // Room for 10 values: the third line (values 9-12) is read whole and all of it is returned.
  open_new(FORMATTED);
  std::vector<float> v(16);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<float>(i + 1);
  EXPECT_EQ(write(FORMATTED, "BIG", v), 0);
  close();
  open_old(FORMATTED);
  read(FORMATTED, 10);
  const Got a = read(FORMATTED, 10);
  // NDATA may exceed the capacity passed in, so a caller's buffer needs room for a whole last
  // line. The next call goes on at value 13, and the two calls return 12 + 4 = 16.
  EXPECT_EQ(a.NDATA, 12);
  EXPECT_EQ(a.ICOMPL, 0);
  const Got b = read(FORMATTED, 10);
  EXPECT_EQ(b.NDATA, 4);
  EXPECT_EQ(b.values, std::vector<float>(v.begin() + 12, v.end()));
  EXPECT_EQ(b.IEOF, -1);
}

TEST_F(Records, TextLinesBeyondTheCapacityAreCutAndDropped)
{
  std::vector<std::string> text;
  for (char c = 'a'; c < 'a' + 7; ++c)
    text.push_back(std::string(72, c));
  const std::vector<std::string_view> views(text.begin(), text.end());
  for (int form : {FORMATTED, UNFORMATTED}) {
    SCOPED_TRACE(form == FORMATTED ? "formatted" : "unformatted");
    shell::reset_process();
    open_new(form);
    // Word 3 gives the number of text lines, 7, and word 4 the length at which the last one is
    // cut, 10.
    EXPECT_EQ(write(form, "TEXT", {1.f, 0.f, 7.f, 10.f}, views), 0);
    EXPECT_EQ(write(form, "IEND", {0.f}), 0);
    close();
    if (form == FORMATTED) {
      const auto lines = test_support::read_lines(dir_ / "REC.DAT");
      // One header, seven text lines and IEND, so index 7 is the last text line.
      ASSERT_EQ(lines.size(), 9u);
      EXPECT_EQ(lines[7], std::string(10, 'g') + std::string(62, ' ')); // last line cut at NC
    }
    open_old(form);
    read(form);
    const Got g = read(form, 100, 5);
    EXPECT_EQ(g.name, "TEXT    ");
    EXPECT_EQ(g.NDATA, 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(g.lines[static_cast<std::size_t>(i)], text[static_cast<std::size_t>(i)]);
    // The fifth line is written with 72 characters, but as the last one that fits it is cut at 10
    // like the record's own last line.
    EXPECT_EQ(g.lines[4], std::string(10, 'e') + std::string(62, ' '));
    EXPECT_EQ(read(form).name, "IEND    "); // lines 6 and 7 were read and dropped
    platform::close(UNIT);
  }
}

TEST_F(Records, NameAndDescriptionRecordsInBothForms)
{
  // One name line of 12 characters, two description lines of 70 (64 on file).
  const std::string name = "SET-NUMBER-1";
  const std::string d1(70, 'p'), d2(70, 'q');
  const std::vector<std::string_view> txt = {name, d1, d2};
  for (int form : {FORMATTED, UNFORMATTED}) {
    SCOPED_TRACE(form == FORMATTED ? "formatted" : "unformatted");
    shell::reset_process();
    open_new(form);
    // Words 3 and 4 pack a line count and a length as 100 * lines + length: 112 is one name line
    // of 12 characters, 270 two description lines of 70.
    EXPECT_EQ(write(form, "TDSETNAM", {4.f, 7.f, 112.f, 270.f}, txt), 0);
    EXPECT_EQ(write(form, "IEND", {0.f}), 0);
    close();
    const std::string b = bytes();
    if (form == UNFORMATTED) {
      EXPECT_EQ(b.size(), 32u + (8u + 12u) + 2u * (8u + 64u) + 32u);
    }
    open_old(form);
    read(form);
    const Got g = read(form);
    EXPECT_EQ(g.name, "TDSETNAM");
    EXPECT_EQ(g.lines[0], name + std::string(60, ' '));
    EXPECT_EQ(g.lines[1], std::string(64, 'p') + std::string(8, ' '));
    EXPECT_EQ(g.lines[2], std::string(64, 'q') + std::string(8, ' '));
    EXPECT_EQ(read(form).name, "IEND    ");
    platform::close(UNIT);
  }
}

TEST_F(Records, UnformattedWaveLoadsCarryTheirValuesInOneRecord)
{
  // BNWALO with I3 = 6, I4 = 10: 10 * (6 + 1) + 4 = 74 values, a header and one record of 70.
  std::vector<float> v(74);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = 0.5f * static_cast<float>(i);
  // The two counts replace values of the ramp, because the writer and the reader both work out the
  // length of the record from them.
  v[2] = 6.f;
  v[3] = 10.f;
  open_new(UNFORMATTED);
  EXPECT_EQ(write(UNFORMATTED, "BNWALO", v), 0);
  EXPECT_EQ(write(UNFORMATTED, "IEND", {0.f}), 0);
  EXPECT_EQ(nrecs_, 3);
  close();
  const std::string b = bytes();
  ASSERT_EQ(b.size(), (4u + 24u + 4u) + (4u + 280u + 4u) + (4u + 24u + 4u));
  std::uint32_t len = 0;
  // The marker in front of the second record gives its length in bytes: 70 values of 4 bytes are
  // 280.
  std::memcpy(&len, b.data() + 32, 4);
  EXPECT_EQ(len, 280u);

  open_old(UNFORMATTED);
  read(UNFORMATTED);
  const Got g = read(UNFORMATTED);
  EXPECT_EQ(g.name, "BNWALO  ");
  EXPECT_EQ(g.NDATA, 74);
  EXPECT_EQ(g.values, v);
  EXPECT_EQ(read(UNFORMATTED).name, "IEND    ");

  // A header whose counts ask for more values than the buffer holds is a read failure.
  platform::close(UNIT);
  open_old(UNFORMATTED);
  read(UNFORMATTED);
  // The 70 values follow in one record that cannot be returned in pieces as formatted lines can,
  // so 74 values against room for 40 give an error and a blank name.
  const Got small = read(UNFORMATTED, 40);
  EXPECT_EQ(small.IOSTAT, platform::ios::RECORD_TOO_LONG);
  EXPECT_EQ(small.name, "        ");
}

// Nine significant digits, one before the point and eight after it, are enough to recover any
// single-precision value exactly, so the comparisons need no tolerance.
TEST_F(Records, FormattedToUnformattedRoundTripKeepsEveryValue)
{
  // Values at the ends of the single-precision range and with all 9 significant digits.
  const std::vector<std::vector<float>> records = {
    {1.0f},
    {-3.40282347e38f, 1.17549435e-38f, 1.4e-45f, 0.1f, 1.0f / 3.0f, -123456.789f},
    {16777217.0f, -2.0e-20f, 9.99999944e-1f},
  };
  open_new(FORMATTED);
  for (const auto& r : records)
    EXPECT_EQ(write(FORMATTED, "RVAL", r), 0);
  close();

  // Copy record by record into the unformatted form, then read that back.
  open_old(FORMATTED);
  read(FORMATTED);
  std::vector<Got> formatted;
  for (std::size_t i = 0; i < records.size(); ++i)
    formatted.push_back(read(FORMATTED));
  platform::close(UNIT);
  int IOS = -1;
  interface::records::IFOPEN(UNIT, dir_.string() + "/", "REC", ".BIN", "NEW", "UNFORMATTED", IOS);
  ASSERT_EQ(IOS, 0);
  // The values go out as they were read, zero fill included: records of 1, 6 and 3 values are
  // written with 4, 8 and 4. That is why the whole vectors can be compared at the end.
  for (const Got& g : formatted)
    EXPECT_EQ(write(UNFORMATTED, g.name, g.values), 0);
  close();
  interface::records::IFOPNR(UNIT, dir_.string() + "/", "REC", ".BIN", "OLD", "UNFORMATTED", IOS);
  ASSERT_EQ(IOS, 0);
  read(UNFORMATTED);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Got u = read(UNFORMATTED);
    EXPECT_EQ(u.name, "RVAL    ");
    // The record read back may be longer than the original because of the fill, but never shorter;
    // stopping here keeps the loop below within u.values.
    ASSERT_GE(u.values.size(), records[i].size());
    for (std::size_t j = 0; j < records[i].size(); ++j)
      EXPECT_EQ(u.values[j], records[i][j]) << "record " << i << " value " << j;
    EXPECT_EQ(u.values, formatted[i].values);
  }
}

// The bytes are appended to a file after one good record, so the fault is met while the reader
// looks for the end of that record.
struct BadLine {
  const char* name;
  std::string bytes;
};
// GoogleTest finds this overload by the type's namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const BadLine& c, std::ostream* os)
{
  *os << c.name;
}

class StrictReader
  : public Records
  , public ::testing::WithParamInterface<BadLine> {};

// Record A is itself readable, yet it is not returned: the line after it fails in the read-ahead
// of the same call. IEOF stays 0, so a caller that tests only for the end of the file would miss
// the failure.
TEST_P(StrictReader, UnreadableLineIsAFailureWithABlankName)
{
  put_file(line("A", std::string(ONE) + std::string(ONE) + std::string(ONE) + std::string(ONE)) +
           GetParam().bytes);
  open_old(FORMATTED);
  read(FORMATTED);
  const Got g = read(FORMATTED);
  EXPECT_NE(g.IOSTAT, 0);
  EXPECT_EQ(g.name, "        ");
  EXPECT_EQ(g.ICOMPL, -1);
  EXPECT_EQ(g.IEOF, 0);
}

// The cases are a bad continuation, a line of binary bytes and a header whose second field is
// text. The binary string is given its length, 14, because it contains a zero byte that would
// otherwise end it.
INSTANTIATE_TEST_SUITE_P(
  Lines,
  StrictReader,
  ::testing::Values(
    BadLine{"letters_in_a_field", line("", "  1.0 abc      ")},
    BadLine{"binary", std::string("\x01\x02\xff\xfe\x00\x10garbage\x7f", 14) + "\n"},
    BadLine{"second_field_text", line("B", std::string(ONE) + "      NOT A NUMBER")}),
  test_support::CaseName());

TEST_F(Records, ReaderTakesShortLinesBlankFieldsAndCrLf)
{
  put_file("HEAD     1.5\r\n" // short line with CRLF: the rest reads as zero
           "                                     2.0\n" // continuation, first field blank
           "IEND\n");
  open_old(FORMATTED);
  read(FORMATTED);
  const Got g = read(FORMATTED);
  EXPECT_EQ(g.IOSTAT, 0);
  EXPECT_EQ(g.name, "HEAD    ");
  // HEAD has one number and three absent fields, which read as zero. In the continuation the blank
  // first field is zero as well and 2.0 stands in the second, so it becomes value 6.
  EXPECT_EQ(g.values, (std::vector<float>{1.5f, 0.f, 0.f, 0.f, 0.f, 2.f, 0.f, 0.f}));
  const Got e = read(FORMATTED);
  EXPECT_EQ(e.name, "IEND    ");
  EXPECT_EQ(e.values, (std::vector<float>{0.f, 0.f, 0.f, 0.f}));
}

// The read-ahead belongs to the process and not to the unit or file, so closing one file and
// opening another does not empty it. A reader that took its first call for data would find a
// record of the previous file.
TEST_F(Records, ReadAheadCarriesOverToTheNextFileUntilItIsPrimed)
{
  put_file(
    line("A", std::string(ONE) + std::string(ONE) + std::string(ONE) + std::string(ONE)) +
    line("LAST", "  5.00000000E+00" + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)));
  open_old(FORMATTED);
  read(FORMATTED);
  read(FORMATTED); // A; LAST waits in the read-ahead
  platform::close(UNIT);
  open_old(FORMATTED);
  const Got prime = read(FORMATTED); // the second file's priming returns the first file's LAST
  EXPECT_EQ(prime.name, "LAST    ");
  EXPECT_EQ(prime.values, (std::vector<float>{5.f, 0.f, 0.f, 0.f}));
  EXPECT_EQ(read(FORMATTED).name, "A       ");
}

// The value lines of a record go to the file together; whichever line fails, in either form,
// the lines before it are in the file and none after it.
TEST_F(Records, FailingWriteStopsTheRecordAndKeepsTheLinesBefore)
{
  for (const int form : {FORMATTED, UNFORMATTED}) {
    for (int nth = 1; nth <= 4; ++nth) {
      SCOPED_TRACE(std::to_string(form) + ": line " + std::to_string(nth));
      shell::reset_process();
      open_new(form);
      // Makes the nth write on the unit from here on fail as a full disk would, so it has to be
      // set after the open and before the record.
      platform::fail_unit_write(UNIT, nth, ENOSPC);
      nrecs_ = 0;
      // Four lines: header, two continuations, one text line.
      const std::string t(72, 't');
      // Word 3 asks for one text line and word 4 for 72 characters. Nine values fill three lines,
      // so failures 1 to 3 hit value lines and failure 4 the text line.
      const int IOS = write(form, "TEXT", {1.f, 0.f, 1.f, 72.f, 9.f, 0.f, 0.f, 0.f, 7.f}, {t});
      EXPECT_EQ(IOS, platform::ios::NO_SPACE);
      // The failing line is counted although it is not in the file: with nth = 3 the count is 3
      // and the file holds two lines.
      EXPECT_EQ(nrecs_, nth); // stopped at the failing line
      int CIOS = 0;
      interface::records::IFCLOS(UNIT, CIOS);
      (void)CIOS; // the unit keeps the error; what matters is what reached the file
      const std::size_t lines = static_cast<std::size_t>(nth - 1);
      if (form == FORMATTED)
        EXPECT_EQ(test_support::read_lines(dir_ / "REC.DAT").size(), lines);
      else // value lines of 8 + 24 + 8 bytes
        EXPECT_EQ(bytes().size(), 32 * lines);
    }
  }
}

// A status of 0 from IFWREC does not mean that the line is on the disk, as it may still be
// buffered. A caller has to check the status of the close as well.
TEST_F(Records, FailingFlushShowsAtTheClose)
{
  open_new(FORMATTED);
  EXPECT_EQ(write(FORMATTED, "IEND", {0.f}), 0);
  platform::fail_unit_write(UNIT, 1, ENOSPC); // the close's flush
  int IOS = 0;
  interface::records::IFCLOS(UNIT, IOS);
  EXPECT_NE(IOS, 0);
}

TEST_F(Records, ReadOnlyOpenAndOpenFailures)
{
  int IOS = -1;
  interface::records::IFOPNR(UNIT, dir_.string() + "/", "MISSING", ".DAT", "OLD", "FORMATTED", IOS);
  EXPECT_EQ(IOS, platform::ios::FILE_NOT_FOUND);

  put_file(
    line("IEND", std::string(ZERO) + std::string(ZERO) + std::string(ZERO) + std::string(ZERO)));
  open_old(FORMATTED); // "OLD" becomes "READ": writing is refused
  // The refusal shows in the status of the write, and the close for reading below still succeeds.
  EXPECT_NE(write(FORMATTED, "X", {1.f}), 0);
  interface::records::IFCLSR(UNIT, IOS);
  EXPECT_EQ(IOS, 0);
}

// Each refusal comes before any output, so the file stays empty and the count at 0: no values at
// all, five values claimed from a vector of four, and a text header naming three lines when one is
// given.
TEST_F(Records, WriterRefusesRecordsItCannotWriteWhole)
{
  open_new(FORMATTED);
  const std::vector<float> v = {1.f, 0.f, 3.f, 72.f};
  int IOS = -1;
  interface::records::IFWREC(UNIT, FORMATTED, "IEND", v, 0, {}, nrecs_, IOS); // NDATA 0
  EXPECT_EQ(IOS, platform::ios::OUTPUT_CONVERSION);
  interface::records::IFWREC(UNIT, FORMATTED, "IEND", v, 5, {}, nrecs_, IOS); // beyond RDATA
  EXPECT_EQ(IOS, platform::ios::OUTPUT_CONVERSION);
  const std::string one(72, 'x');
  const std::vector<std::string_view> txt = {one};
  interface::records::IFWREC(
    UNIT, FORMATTED, "TEXT", v, 4, txt, nrecs_, IOS); // 3 lines named, 1 given
  EXPECT_EQ(IOS, platform::ios::OUTPUT_CONVERSION);
  close();
  EXPECT_EQ(bytes(), "");
  EXPECT_EQ(nrecs_, 0);
}

} // namespace

} // namespace interface_records_test
