// units_records_test.cpp: the record transport of file units: formatted lines as bytes (LF on
// writing, one CR stripped on reading, a last line without LF), sequential positioning (rewind,
// backspace, end-file, writes that end the file, append), and unformatted records with their
// length markers.
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/recio.h"
#include "platform/reset.h"
#include "support/scratch.h"

namespace platform_units_records_test {

namespace {

namespace fs = std::filesystem;
using platform::OpenSpec;
using platform::OpenStatus;
namespace ios = platform::ios;

using test_support::slurp;
using test_support::write_bytes;

// Each test runs in a fresh temporary directory.
class Records : public test_support::FolderTest {
protected:
  static int open(int unit, const std::string& file, OpenStatus st, bool formatted = true)
  {
    return platform::open(unit, OpenSpec{file, st, formatted, 0});
  }
  //! The records of UNIT up to its end, then the status that ended them.
  static std::string records(int unit)
  {
    std::string all, rec;
    int st = 0;
    while ((st = platform::read_record(unit, rec)) == ios::OK)
      all += "[" + rec + "]";
    return all + "<" + std::to_string(st) + ">";
  }
};

TEST_F(Records, ReadingTakesBytesLinesAndStripsOneCR)
{
  struct ReadCase {
    const char* what;
    std::string bytes;
    std::string records; // each record in brackets, then the ending status
  };
  const ReadCase cases[] = {
    {"LF lines", "A\nB C  \n", "[A][B C  ]<24>"},
    {"CR LF lines", "A\r\nB\r\n", "[A][B]<24>"},
    {"one CR only", "X\r\r\n\r\n", "[X\r][]<24>"},
    {"inner CR kept", "A\rB\n", "[A\rB]<24>"},
    {"last line without LF", "A\nlast", "[A][last]<24>"},
    {"last line CR without LF", "A\nlast\r", "[A][last]<24>"},
    {"empty lines", "\n\n", "[][]<24>"},
    {"empty file", "", "<24>"},
    {"byte 0x92 and NUL stay", std::string("it\x92s\0!\n", 7), std::string("[it\x92s\0!]<24>", 12)},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes("in.dat", c.bytes);
    ASSERT_EQ(open(10, "in.dat", OpenStatus::READ), ios::OK);
    EXPECT_EQ(records(10), c.records);
    std::string rec = "untouched";
    EXPECT_EQ(platform::read_record(10, rec), ios::END_OF_FILE); // and stays there
    EXPECT_EQ(platform::close(10), ios::OK);
  }
}

TEST_F(Records, WritingPutsEachRecordWithAnLF)
{
  ASSERT_EQ(open(10, "out.lis", OpenStatus::NEW), ios::OK);
  const std::string long_rec(300, 'L');
  EXPECT_EQ(platform::write_record(10, "1PAGE  "), ios::OK); // trailing blanks are kept
  EXPECT_EQ(platform::write_record(10, ""), ios::OK);
  EXPECT_EQ(platform::write_record(10, "don\x92t"), ios::OK); // one byte, not UTF-8
  EXPECT_EQ(platform::write_record(10, long_rec), ios::OK);
  EXPECT_EQ(platform::flush(10), ios::OK);
  // flush makes it visible on disk while the unit stays open.
  EXPECT_EQ(slurp("out.lis"), "1PAGE  \n\ndon\x92t\n" + long_rec + "\n");
  EXPECT_EQ(platform::close(10), ios::OK);
}

TEST_F(Records, WriteAfterReadEndsTheFileThere)
{
  write_bytes("f.dat", "R1\nR2\nR3\n");
  ASSERT_EQ(open(10, "f.dat", OpenStatus::OLD), ios::OK);
  std::string rec;
  ASSERT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(platform::write_record(10, "NEW"), ios::OK);
  EXPECT_EQ(platform::read_record(10, rec), ios::END_OF_FILE); // nothing after the record written
  EXPECT_EQ(platform::backspace(10), ios::OK);                 // back over the end of the file
  EXPECT_EQ(platform::backspace(10), ios::OK);                 // back over NEW
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(rec, "NEW");
  EXPECT_EQ(platform::write_record(10, "MORE"), ios::OK);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("f.dat"), "R1\nNEW\nMORE\n");
  // A first write right after the open replaces the whole file, as on a sequential file.
  ASSERT_EQ(open(10, "f.dat", OpenStatus::OLD), ios::OK);
  EXPECT_EQ(platform::write_record(10, "ONLY"), ios::OK);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("f.dat"), "ONLY\n");
}

TEST_F(Records, RewindBackspaceAndEndfile)
{
  write_bytes("f.dat", "R1\nR2\r\nR3\nR4");
  ASSERT_EQ(open(10, "f.dat", OpenStatus::OLD), ios::OK);
  std::string rec;
  EXPECT_EQ(platform::backspace(10), ios::OK); // at the first record: nothing happens
  EXPECT_EQ(records(10), "[R1][R2][R3][R4]<24>");
  EXPECT_EQ(platform::backspace(10), ios::OK); // over the end of the file: EOF again
  EXPECT_EQ(platform::read_record(10, rec), ios::END_OF_FILE);
  EXPECT_EQ(platform::backspace(10), ios::OK);
  EXPECT_EQ(platform::backspace(10), ios::OK); // over R4, which has no LF
  EXPECT_EQ(platform::backspace(10), ios::OK); // over R3
  EXPECT_EQ(records(10), "[R3][R4]<24>");
  EXPECT_EQ(platform::rewind(10), ios::OK);
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(platform::backspace(10), ios::OK); // over R2 with its CR
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(rec, "R2");
  EXPECT_EQ(platform::endfile(10), ios::OK); // cuts after R2
  EXPECT_EQ(platform::read_record(10, rec), ios::END_OF_FILE);
  EXPECT_EQ(platform::rewind(10), ios::OK);
  EXPECT_EQ(records(10), "[R1][R2]<24>");
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("f.dat"), "R1\nR2\r\n");
}

TEST_F(Records, WritingAfterALastLineWithoutLFStartsANewLine)
{
  write_bytes("f.dat", "R1\nR2");
  ASSERT_EQ(open(10, "f.dat", OpenStatus::OLD), ios::OK);
  EXPECT_EQ(records(10), "[R1][R2]<24>");
  EXPECT_EQ(platform::write_record(10, "R3"), ios::OK);
  EXPECT_EQ(platform::close(10), ios::OK);
  EXPECT_EQ(slurp("f.dat"), "R1\nR2\nR3\n");
}

TEST_F(Records, AppendWritesAfterTheLastRecord)
{
  struct AppendCase {
    const char* before;
    const char* after;
  };
  const AppendCase cases[] = {
    {"one\ntwo\n", "one\ntwo\nthree\n"},
    {"one", "one\nthree\n"}, // the unterminated last record stays a record of its own
    {"", "three\n"},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.before);
    write_bytes("log.dat", c.before);
    ASSERT_EQ(open(10, "log.dat", OpenStatus::APPEND), ios::OK);
    std::string rec;
    EXPECT_EQ(platform::read_record(10, rec), ios::END_OF_FILE);
    EXPECT_EQ(platform::write_record(10, "three"), ios::OK);
    EXPECT_EQ(platform::close(10), ios::OK);
    EXPECT_EQ(slurp("log.dat"), c.after);
  }
}

TEST_F(Records, TwentyThousandCardsReadQuickly)
{
  std::string cards;
  for (int i = 0; i < 20000; ++i)
    cards += "GEOM    1.0       2.0       3.0       4.0       5.0       6.0       7.0\r\n";
  write_bytes("big.inp", cards);
  ASSERT_EQ(open(5, "big.inp", OpenStatus::READ), ios::OK);
  const auto t0 = std::chrono::steady_clock::now();
  std::string rec, last;
  int n = 0;
  while (platform::read_record(5, rec) == ios::OK) {
    ++n;
    last.swap(rec);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(n, 20000);
  EXPECT_EQ(last.size(), 71u); // the CR is gone
  // A few milliseconds normally; one second leaves room for sanitizers and a loaded machine.
  EXPECT_LT(s, 1.0);
}

// A record of more than MAX_RECORD characters is refused: its first MAX_RECORD come back with
// RECORD_TOO_LONG, the unit stays after them, and the next read goes on from there. A file
// without line ends, such as /dev/zero, cannot make a read exhaust memory.
TEST_F(Records, RecordPastTheLimitIsRefused)
{
  const std::size_t limit = platform::MAX_RECORD;
  write_bytes("long.txt",
              std::string(limit, 'a') + "\n" + std::string(limit, 'b') + "bc\r\nnext\n");
  ASSERT_EQ(open(11, "long.txt", OpenStatus::READ), ios::OK);
  std::string rec;
  EXPECT_EQ(platform::read_record(11, rec), ios::OK); // exactly the limit
  EXPECT_EQ(rec.size(), limit);
  EXPECT_EQ(platform::read_record(11, rec), ios::RECORD_TOO_LONG);
  EXPECT_EQ(rec.size(), limit);
  EXPECT_EQ(rec.find_first_not_of('b'), std::string::npos);
  EXPECT_EQ(platform::read_record(11, rec), ios::OK);
  EXPECT_EQ(rec, "bc"); // the rest of the long record, its CR stripped
  EXPECT_EQ(platform::read_record(11, rec), ios::OK);
  EXPECT_EQ(rec, "next");

  ASSERT_EQ(open(12, "/dev/zero", OpenStatus::READ), ios::OK);
  EXPECT_EQ(platform::read_record(12, rec), ios::RECORD_TOO_LONG);
  EXPECT_EQ(rec.size(), limit);
  char c = 'x';
  EXPECT_EQ(platform::read(12, "(A1)", platform::Chars(&c, 1)), ios::RECORD_TOO_LONG);
}

TEST_F(Records, PipeUnitsTransferButDoNotPosition)
{
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  ASSERT_EQ(open(10, "pipe", OpenStatus::UNKNOWN), ios::OK); // read and write: no wait for a peer
  EXPECT_EQ(platform::write_record(10, "THROUGH"), ios::OK);
  std::string rec;
  EXPECT_EQ(platform::read_record(10, rec), ios::OK);
  EXPECT_EQ(rec, "THROUGH");
  EXPECT_EQ(platform::backspace(10), ios::BACKSPACE_ERROR);
  EXPECT_EQ(platform::rewind(10), ios::OS_BASE + ESPIPE);
  EXPECT_EQ(platform::endfile(10), ios::ENDFILE_ERROR);
  EXPECT_EQ(platform::close(10), ios::OK);
}

// Unformatted records --------------------------------------------------------------------------

TEST_F(Records, UnformattedRecordsRoundTripWithMarkers)
{
  ASSERT_EQ(open(20, "u.bin", OpenStatus::NEW, false), ios::OK);
  const std::int32_t n = 3;
  const float v[3] = {1.5f, -2.0f, 1e-7f};
  const double d = 9.81;
  const platform::Bytes r1[] = {platform::as_bytes_of(n),
                                platform::as_bytes_of(std::span<const float>(v))};
  const platform::Bytes r2[] = {platform::as_bytes_of(d)};
  EXPECT_EQ(platform::write_unformatted(20, r1), ios::OK);
  EXPECT_EQ(platform::write_unformatted(20, r2), ios::OK);
  EXPECT_EQ(platform::write_unformatted(20, {}), ios::OK); // an empty record
  EXPECT_EQ(platform::flush(20), ios::OK);
  const std::string bytes = slurp("u.bin");
  ASSERT_EQ(bytes.size(), (4 + 16 + 4) + (4 + 8 + 4) + (4 + 0 + 4));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x10\0\0\0", 4)); // 16, little-endian
  EXPECT_EQ(bytes.substr(20, 4), std::string("\x10\0\0\0", 4));
  EXPECT_EQ(bytes.substr(24, 4), std::string("\x08\0\0\0", 4));
  EXPECT_EQ(bytes.substr(40, 8), std::string(8, '\0'));

  EXPECT_EQ(platform::rewind(20), ios::OK);
  std::int32_t n2 = 0;
  float v2[3] = {};
  double d2 = 0.0;
  std::size_t len = 99;
  const platform::MutBytes i1[] = {platform::as_mut_bytes_of(n2),
                                   platform::as_mut_bytes_of(std::span<float>(v2))};
  const platform::MutBytes i2[] = {platform::as_mut_bytes_of(d2)};
  EXPECT_EQ(platform::read_unformatted(20, i1, &len), ios::OK);
  EXPECT_EQ(len, 16u);
  EXPECT_EQ(n2, 3);
  EXPECT_EQ(std::memcmp(v, v2, sizeof(v)), 0);
  EXPECT_EQ(platform::read_unformatted(20, i2), ios::OK);
  EXPECT_EQ(d2, 9.81);
  EXPECT_EQ(platform::read_unformatted(20, {}, &len), ios::OK);
  EXPECT_EQ(len, 0u);
  EXPECT_EQ(platform::read_unformatted(20, i2), ios::END_OF_FILE);

  // Backspace steps back by the trailing marker: over the end, the empty record, then r2.
  EXPECT_EQ(platform::backspace(20), ios::OK);
  EXPECT_EQ(platform::backspace(20), ios::OK);
  EXPECT_EQ(platform::backspace(20), ios::OK);
  d2 = 0.0;
  EXPECT_EQ(platform::read_unformatted(20, i2), ios::OK);
  EXPECT_EQ(d2, 9.81);
  // A write after a backspace and a read ends the file after it.
  EXPECT_EQ(platform::backspace(20), ios::OK);
  EXPECT_EQ(platform::backspace(20), ios::OK);
  EXPECT_EQ(platform::write_unformatted(20, r2), ios::OK);
  EXPECT_EQ(platform::rewind(20), ios::OK);
  EXPECT_EQ(platform::read_unformatted(20, i2), ios::OK); // the shorter reads of r2 ...
  EXPECT_EQ(platform::read_unformatted(20, i2), ios::END_OF_FILE);
  EXPECT_EQ(platform::close(20), ios::OK);
  EXPECT_EQ(fs::file_size("u.bin"), 16u);
}

TEST_F(Records, UnformattedShortAndLongRecords)
{
  ASSERT_EQ(open(20, "u.bin", OpenStatus::NEW, false), ios::OK);
  const std::int32_t a[4] = {1, 2, 3, 4};
  const std::int32_t tail = 77;
  const platform::Bytes r1[] = {platform::as_bytes_of(std::span<const std::int32_t>(a))};
  const platform::Bytes r2[] = {platform::as_bytes_of(tail)};
  ASSERT_EQ(platform::write_unformatted(20, r1), ios::OK);
  ASSERT_EQ(platform::write_unformatted(20, r2), ios::OK);
  ASSERT_EQ(platform::rewind(20), ios::OK);
  // A longer record: the rest is skipped; the next read gets the next record.
  std::int32_t first = 0;
  std::size_t len = 0;
  const platform::MutBytes one[] = {platform::as_mut_bytes_of(first)};
  EXPECT_EQ(platform::read_unformatted(20, one, &len), ios::OK);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(len, 16u);
  // A shorter record: what it holds is stored, then TOO_MUCH_DATA; the unit is past the record.
  std::int32_t x = -1, y = -1;
  const platform::MutBytes two[] = {platform::as_mut_bytes_of(x), platform::as_mut_bytes_of(y)};
  EXPECT_EQ(platform::read_unformatted(20, two), ios::TOO_MUCH_DATA);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(platform::read_unformatted(20, one), ios::END_OF_FILE);
}

TEST_F(Records, CorruptedUnformattedFilesGiveBadUnformatted)
{
  std::string good;
  good += std::string("\x04\0\0\0", 4) + "ABCD" + std::string("\x04\0\0\0", 4);
  struct BadCase {
    const char* what;
    std::string bytes;
  };
  const BadCase cases[] = {
    {"trailing marker differs",
     std::string("\x04\0\0\0", 4) + "ABCD" + std::string("\x05\0\0\0", 4)},
    {"length beyond the file", std::string("\xff\xff\xff\x7f", 4) + "ABCD"},
    {"marker cut short", std::string("\x04\0", 2)},
    {"record cut short", std::string("\x04\0\0\0", 4) + "AB"},
    {"trailing marker missing", std::string("\x04\0\0\0", 4) + "ABCD"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes("bad.bin", good + c.bytes);
    ASSERT_EQ(open(20, "bad.bin", OpenStatus::READ, false), ios::OK);
    char buf[4] = {};
    const platform::MutBytes in[] = {platform::MutBytes{buf, 4}};
    EXPECT_EQ(platform::read_unformatted(20, in), ios::OK);
    EXPECT_EQ(std::string(buf, 4), "ABCD");
    EXPECT_EQ(platform::read_unformatted(20, in), ios::BAD_UNFORMATTED);
    EXPECT_EQ(platform::read_unformatted(20, in), ios::BAD_UNFORMATTED); // stays at the bad one
    EXPECT_EQ(platform::rewind(20), ios::OK);
    EXPECT_EQ(platform::read_unformatted(20, in), ios::OK);
    EXPECT_EQ(platform::close(20), ios::OK);
  }
  // A backspace whose trailing marker does not match its leading one.
  write_bytes("bad.bin", std::string("\x04\0\0\0", 4) + "ABCD" + std::string("\x02\0\0\0", 4));
  ASSERT_EQ(open(20, "bad.bin", OpenStatus::OLD, false), ios::OK);
  char buf[4] = {};
  const platform::MutBytes in[] = {platform::MutBytes{buf, 4}};
  EXPECT_EQ(platform::read_unformatted(20, in), ios::BAD_UNFORMATTED);
  EXPECT_EQ(platform::rewind(20), ios::OK);
  EXPECT_EQ(platform::endfile(20), ios::OK);
  EXPECT_EQ(fs::file_size("bad.bin"), 0u);
}

// The file's size that bounds a record's length is kept between reads: a record written through
// the unit, or added to the file by another writer, after the size was taken is still read.
TEST_F(Records, RecordsAddedAfterTheFileSizeWasTakenAreRead)
{
  const std::string rec1 = std::string("\x04\0\0\0", 4) + "ABCD" + std::string("\x04\0\0\0", 4);
  const std::string rec2 = std::string("\x04\0\0\0", 4) + "EFGH" + std::string("\x04\0\0\0", 4);
  write_bytes("grow.bin", rec1);
  ASSERT_EQ(open(20, "grow.bin", OpenStatus::OLD, false), ios::OK);
  char buf[4] = {};
  const platform::MutBytes in[] = {platform::MutBytes{buf, 4}};
  EXPECT_EQ(platform::read_unformatted(20, in), ios::OK); // the size taken: one record
  {
    std::ofstream more("grow.bin", std::ios::binary | std::ios::app);
    more << rec2;
  }
  EXPECT_EQ(platform::read_unformatted(20, in), ios::OK);
  EXPECT_EQ(std::string(buf, 4), "EFGH");
  // Through the unit: a record written at the end, then read from the start.
  const platform::Bytes out[] = {platform::Bytes{"IJKL", 4}};
  EXPECT_EQ(platform::write_unformatted(20, out), ios::OK);
  EXPECT_EQ(platform::rewind(20), ios::OK);
  for (const char* want : {"ABCD", "EFGH", "IJKL"}) {
    EXPECT_EQ(platform::read_unformatted(20, in), ios::OK);
    EXPECT_EQ(std::string(buf, 4), want);
  }
  EXPECT_EQ(platform::read_unformatted(20, in), ios::END_OF_FILE);
  EXPECT_EQ(platform::close(20), ios::OK);
}

// ------------------------------------------------------------------------------------------
// Direct-access records

TEST_F(Records, DirectRecordsAreReadAndWrittenByNumber)
{
  const OpenSpec spec{"D.DAT", OpenStatus::NEW, false, 8, true};
  ASSERT_EQ(platform::open(20, spec), ios::OK);
  const std::int32_t one[2] = {11, 12};
  const std::int32_t three[1] = {33}; // shorter than the record: zero bytes follow
  EXPECT_EQ(platform::write_direct(20, 3, std::array{platform::as_bytes_of(three)}), ios::OK);
  EXPECT_EQ(platform::write_direct(20, 1, std::array{platform::as_bytes_of(one)}), ios::OK);
  std::int32_t got[2] = {-1, -1};
  EXPECT_EQ(platform::read_direct(20, 1, std::array{platform::as_mut_bytes_of(got)}), ios::OK);
  EXPECT_EQ(got[0], 11);
  EXPECT_EQ(got[1], 12);
  EXPECT_EQ(platform::read_direct(20, 3, std::array{platform::as_mut_bytes_of(got)}), ios::OK);
  EXPECT_EQ(got[0], 33);
  EXPECT_EQ(got[1], 0);
  // Record 2 lies inside the file (never written: zeros); record 4 lies beyond it.
  EXPECT_EQ(platform::read_direct(20, 2, std::array{platform::as_mut_bytes_of(got)}), ios::OK);
  EXPECT_EQ(got[0], 0);
  EXPECT_EQ(platform::read_direct(20, 4, std::array{platform::as_mut_bytes_of(got)}),
            ios::NO_SUCH_RECORD);
  // Refusals: a record number below 1, more than a record, sequential transfers.
  EXPECT_EQ(platform::write_direct(20, 0, std::array{platform::as_bytes_of(one)}),
            ios::RECORD_OUT_OF_RANGE);
  const std::int32_t three_words[3] = {1, 2, 3};
  EXPECT_EQ(platform::write_direct(20, 1, std::array{platform::as_bytes_of(three_words)}),
            ios::RECORD_OVERFLOW);
  std::int32_t big[3] = {};
  EXPECT_EQ(platform::read_direct(20, 1, std::array{platform::as_mut_bytes_of(big)}),
            ios::TOO_MUCH_DATA);
  EXPECT_EQ(platform::write_unformatted(20, std::array{platform::as_bytes_of(one)}),
            ios::MIXED_ACCESS);
  EXPECT_EQ(platform::close(20), ios::OK);
  EXPECT_EQ(fs::file_size("D.DAT"), 24u);

  // A unit opened sequentially refuses records by number; a direct open needs its length.
  ASSERT_EQ(open(21, "S.DAT", OpenStatus::NEW, false), ios::OK);
  EXPECT_EQ(platform::write_direct(21, 1, std::array{platform::as_bytes_of(one)}),
            ios::MIXED_ACCESS);
  EXPECT_EQ(platform::open(22, OpenSpec{"E.DAT", OpenStatus::NEW, false, 0, true}),
            ios::OPEN_KEYWORD_ERROR);
  EXPECT_EQ(platform::open(22, OpenSpec{"E.DAT", OpenStatus::NEW, true, 8, true}),
            ios::OPEN_KEYWORD_ERROR);
}

TEST_F(Records, AFailingDirectWriteIsReportedAndKept)
{
  ASSERT_EQ(platform::open(20, OpenSpec{"D.DAT", OpenStatus::NEW, false, 4, true}), ios::OK);
  platform::fail_unit_write(20, 2, ENOSPC);
  const std::int32_t w[1] = {5};
  EXPECT_EQ(platform::write_direct(20, 1, std::array{platform::as_bytes_of(w)}), ios::OK);
  EXPECT_EQ(platform::write_direct(20, 2, std::array{platform::as_bytes_of(w)}), ios::NO_SPACE);
  EXPECT_EQ(fs::file_size("D.DAT"), 4u); // the failed record never reached the file
  int kept = 0;                          // the unit keeps its first error
  for (const platform::LostOutput& l : platform::lost_output())
    if (l.name.ends_with("D.DAT"))
      kept = l.status;
  EXPECT_EQ(kept, ios::NO_SPACE);
  EXPECT_EQ(platform::close(20), ios::OK);
  platform::reset(); // the lost output is listed until the platform's reset
}

} // namespace

} // namespace platform_units_records_test
