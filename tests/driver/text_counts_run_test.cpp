// text_counts_run_test.cpp: whole runs of the built program on a model file with a text record
// (TEXT, DATE, or a TDSETNAM's name or description lines) whose count of lines is wrong,
// formatted and unformatted, in a one-file model (the interface example's T1.FEM) and in a
// hierarchy's file (the leaf T2.FEM of the hierarchy example, the same pile as type 2 under a top
// that places it twice). A count with a fraction is refused as its header is read, before a line is
// taken, as every whole-number word is: rounded, TEXT 2.4 read 2 lines without a word and 2.6 took
// in the next GNODE, which was then named missing. A whole count one too many takes in the header
// of the record after it as a text line (a text may hold anything), and the refusal that the record
// so lost leads to, whatever that record (GNODE, GCOORD, IDENT, GELMNT1, a section, IEND), is
// followed by a line naming the text record and the line it took in (once it came only after a
// refusal of the references, never after the node numbers' check, the missing IDENT or the
// copy's own refusals). Each case is held to its refusal's lines and the text record's line as
// listed, and to exit status 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/card_run_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_text_counts_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::PrintTo;

const std::string NORMAL = " P R O G R A M   N O R M A L   E N D ";
const fs::path EXAMPLES = fs::path(KAVEL_SOURCE_DIR) / "examples";

//! A field of 16 columns holding TEXT at its right.
std::string field(std::string_view TEXT)
{
  return std::string(16 - TEXT.size(), ' ').append(TEXT);
}

//! The header of a text record NAME (TEXT, DATE) whose count of lines (word 4) is written COUNT,
//! then LINES lines of text of 72 characters.
Lines text_record(std::string_view NAME, std::string_view COUNT, int LINES)
{
  std::string header(NAME);
  header.resize(8, ' ');
  header +=
    field("1.00000000E+00") + field("0.00000000E+00") + field(COUNT) + field("7.20000000E+01");
  Lines out{header};
  for (int k = 1; k <= LINES; ++k) {
    std::string line = "THE DESCRIPTION, LINE " + std::to_string(k);
    line.resize(72, ' ');
    out.push_back(line);
  }
  return out;
}

//! A TDSETNAM record of set 1 whose header gives its name lines as COUNT (word 3, 100 x lines +
//! characters) and its description lines as DESCRIPTION (word 4), then one name line of 24
//! characters.
Lines set_name(std::string_view COUNT, std::string_view DESCRIPTION = "0.00000000E+00")
{
  return {"TDSETNAM" + field("4.00000000E+00") + field("1.00000000E+00") + field(COUNT) +
            field(DESCRIPTION),
          "        BRACES" + std::string(18, ' ')};
}

//! Writes LINES as the unformatted model file PATH, each line one record (4-byte counts, as the
//! format's writer frames them on this little-endian machine): a line of numbers after column 8
//! its name and four reals, any other its characters (from column 9 where columns 1-8 are blank:
//! a name line). NOT_FINITE, when not 0 (a NaN or an infinity), is the count of the text
//! record's header instead of the number written there.
void write_unformatted(const fs::path& PATH, const Lines& LINES, float NOT_FINITE = 0.0f)
{
  std::ofstream out(PATH, std::ios::binary | std::ios::trunc);
  const auto record = [&out](const std::string& BYTES) {
    const auto n = static_cast<std::int32_t>(BYTES.size());
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    out.write(BYTES.data(), static_cast<std::streamsize>(BYTES.size()));
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
  };
  for (const std::string& l : LINES) {
    std::string name = l.substr(0, std::min<std::size_t>(8, l.size()));
    name.resize(8, ' ');
    if (l.size() > 8 && l.find_first_not_of(" +-.0123456789E", 8) != std::string::npos) {
      record(name == std::string(8, ' ') ? l.substr(8) : l);
      continue;
    }
    std::array<float, 4> v{};
    for (std::size_t k = 0; k < 4 && 8 + 16 * k < l.size(); ++k)
      v[k] = std::stof(l.substr(8 + 16 * k, 16));
    if (NOT_FINITE != 0.0f && (name == "TEXT    " || name == "DATE    "))
      v[2] = NOT_FINITE;
    std::string bytes = name;
    bytes.append(reinterpret_cast<const char*>(v.data()), sizeof v);
    record(bytes);
  }
  EXPECT_TRUE(out.good()) << PATH;
}

// A text record put before a record of the pile, and what the run lists: the refusal's lines and,
// where the count took in a header, the text record's line, as a one-file model's listing has
// them (T1.FEM); a hierarchy's lists them of T2.FEM, the same pile with the same lines.
struct TextCount {
  const char* name;
  Lines text;              // the text record
  const char* before;      // the record it goes before: its name and its first field as written
  const char* first;       // (an empty name: before IEND)
  Lines formatted;         // the run's first message on, formatted
  Lines unformatted{};     // unformatted, when another than formatted's (lines become records)
  int forms = 3;           // 1 formatted only (a field without its point), 2 unformatted only
  float not_finite = 0.0f; // unformatted, the count stored: a NaN or an infinity (0: as written)
};

const TextCount TEXT_COUNTS[] = {
  // Counts with a fraction: refused at the header, before a line is taken, by the rounded count
  // neither read short without a word (2.4) nor taking in the GNODE (2.6) or the IDENT (4.6).
  {"TextOfTwoPointFour",
   text_record("TEXT", "2.40000000E+00", 2),
   "GNODE",
   "1.05000000E+02",
   {"    ** Record TEXT at line 6 of T1.FEM holds no integer in its word 4."},
   {"    ** Record TEXT at record 6 of T1.FEM holds no integer in its word 4."}},
  {"TextOfTwoPointSix",
   text_record("TEXT", "2.60000000E+00", 2),
   "GNODE",
   "1.05000000E+02",
   {"    ** Record TEXT at line 6 of T1.FEM holds no integer in its word 4."},
   {"    ** Record TEXT at record 6 of T1.FEM holds no integer in its word 4."}},
  {"DateOfFourPointSix",
   text_record("DATE", "4.60000000E+00", 4),
   "IDENT",
   "1.00000000E+00",
   {"    ** Record DATE at line 1 of T1.FEM holds no integer in its word 4."},
   {"    ** Record DATE at record 1 of T1.FEM holds no integer in its word 4."}},
  // A set's name lines 199.6: rounded to two lines of 72 characters, it took in the GCOORD.
  {"SetNameCountWithAFraction",
   set_name("1.99600000E+02"),
   "GCOORD",
   "5.00000000E+00",
   {"    ** Record TDSETNAM at line 11 of T1.FEM holds no integer in its word 3."},
   {"    ** Record TDSETNAM at record 11 of T1.FEM holds no integer in its word 3."}},
  // Its description lines 200.6 (word 4), before the IEND: rounded to two lines, they took in
  // the IEND header.
  {"SetDescriptionCountWithAFraction",
   set_name("1.24000000E+02", "2.00600000E+02"),
   "",
   "",
   {"    ** Record TDSETNAM at line 33 of T1.FEM holds no integer in its word 4."},
   {"    ** Record TDSETNAM at record 33 of T1.FEM holds no integer in its word 4."}},
  // Written without its point, 3 reads 3.0E-08.
  {"TextCountWithoutItsPoint",
   text_record("TEXT", "3", 3),
   "GNODE",
   "1.05000000E+02",
   {"    ** Record TEXT at line 6 of T1.FEM holds no integer in its word 4.",
    "       It reads 3.0E-08: a number written without a decimal point is read with",
    "       8 implied decimals; write 3. or 3.0."},
   {},
   1},
  {"TextCountNotFinite",
   text_record("TEXT", "2.00000000E+00", 2),
   "GNODE",
   "1.05000000E+02",
   {},
   {"    ** Record TEXT at record 6 of T1.FEM holds a value that is not finite."},
   2,
   std::numeric_limits<float>::quiet_NaN()},
  // An infinite count is told as a NaN is, not as a fraction.
  {"TextCountInfinite",
   text_record("TEXT", "2.00000000E+00", 2),
   "GNODE",
   "1.05000000E+02",
   {},
   {"    ** Record TEXT at record 6 of T1.FEM holds a value that is not finite."},
   2,
   std::numeric_limits<float>::infinity()},
  // Whole counts one too many: the header after the text lines taken in, its record lost. A
  // GNODE or a GCOORD among the others leaves the internal numbers short, the copy's refusal;
  // the last GCOORD and the section leave a reference unheld; the IDENT the file's level and
  // type; a GELMNT1 its continuation where a header is due; IEND the file's end.
  {"GnodeLost",
   text_record("TEXT", "3.00000000E+00", 2),
   "GNODE",
   "1.03000000E+02",
   {"    ** Record GNODE at line 9 of T1.FEM has the internal number 5",
    "       outside 1 to 4.",
    "    ** The TEXT record at line 4 of T1.FEM took in line 7, which reads as a",
    "       GNODE header, as a text line: its count of lines may be one too many."},
   {"    ** Record GNODE at record 9 of T1.FEM has the internal number 5",
    "       outside 1 to 4.",
    "    ** The TEXT record at record 4 of T1.FEM took in record 7, which reads as a",
    "       GNODE header, as a text line: its count of lines may be one too many."}},
  {"GcoordLostAmongOthers",
   text_record("TEXT", "3.00000000E+00", 2),
   "GCOORD",
   "3.00000000E+00",
   {"    ** Record GCOORD at line 14 of T1.FEM has the internal number 5",
    "       outside 1 to 4.",
    "    ** The TEXT record at line 9 of T1.FEM took in line 12, which reads as a",
    "       GCOORD header, as a text line: its count of lines may be one too many."},
   {"    ** Record GCOORD at record 14 of T1.FEM has the internal number 5",
    "       outside 1 to 4.",
    "    ** The TEXT record at record 9 of T1.FEM took in record 12, which reads as a",
    "       GCOORD header, as a text line: its count of lines may be one too many."}},
  {"LastGcoordLost",
   text_record("DATE", "3.00000000E+00", 2),
   "GCOORD",
   "5.00000000E+00",
   {"    ** Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
    "       no GCOORD record holds it.",
    "    ** The DATE record at line 11 of T1.FEM took in line 14, which reads as a",
    "       GCOORD header, as a text line: its count of lines may be one too many."},
   {"    ** Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
    "       no GCOORD record holds it.",
    "    ** The DATE record at record 11 of T1.FEM took in record 14, which reads as",
    "       a GCOORD header, as a text line: its count of lines may be one too many."}},
  {"IdentLost",
   text_record("DATE", "5.00000000E+00", 4),
   "IDENT",
   "1.00000000E+00",
   {"    ** Model file T1.FEM gives no superelement level and type:",
    "       no IDENT record holds them.",
    "    ** The DATE record at line 1 of T1.FEM took in line 6, which reads as an",
    "       IDENT header, as a text line: its count of lines may be one too many."},
   {"    ** Model file T1.FEM gives no superelement level and type:",
    "       no IDENT record holds them.",
    "    ** The DATE record at record 1 of T1.FEM took in record 6, which reads as an",
    "       IDENT header, as a text line: its count of lines may be one too many."}},
  {"ElementHeaderLost",
   text_record("TEXT", "3.00000000E+00", 2),
   "GELMNT1",
   "5.02000000E+02",
   {"    ** Line 18 of T1.FEM is no record's header, where one is due.",
    "       The record before it, TEXT at line 14, may hold fewer or more lines or",
    "       values than its header gives.",
    "    ** The TEXT record at line 14 of T1.FEM took in line 17, which reads as a",
    "       GELMNT1 header, as a text line: its count of lines may be one too many."},
   {"    ** Record 18 of T1.FEM is no record's header, where one is due.",
    "       The record before it, TEXT at record 14, may hold fewer or more lines or",
    "       values than its header gives.",
    "    ** The TEXT record at record 14 of T1.FEM took in record 17, which reads as",
    "       a GELMNT1 header, as a text line: its count of lines may be one too many."}},
  {"SectionLost",
   text_record("TEXT", "3.00000000E+00", 2),
   "GPIPE",
   "7.00000000E+00",
   {"    ** Element 501 (internal 1) of T1.FEM gives geometry number 7:",
    "       no beam section record holds it.",
    "    ** The TEXT record at line 32 of T1.FEM took in line 35, which reads as a",
    "       GPIPE header, as a text line: its count of lines may be one too many."},
   {"    ** Element 501 (internal 1) of T1.FEM gives geometry number 7:",
    "       no beam section record holds it.",
    "    ** The TEXT record at record 32 of T1.FEM took in record 35, which reads as",
    "       a GPIPE header, as a text line: its count of lines may be one too many."}},
  {"IendLost",
   text_record("TEXT", "3.00000000E+00", 2),
   "",
   "",
   {"    ** T1.FEM ends without an IEND record.",
    "       The last record read, TEXT at line 33, may hold fewer or more lines or",
    "       values than its header gives.",
    "    ** The TEXT record at line 33 of T1.FEM took in line 36, which reads as an",
    "       IEND header, as a text line: its count of lines may be one too many."},
   {"    ** T1.FEM ends without an IEND record.",
    "       The last record read, TEXT at record 33, may hold fewer or more lines or",
    "       values than its header gives.",
    "    ** The TEXT record at record 33 of T1.FEM took in record 36, which reads as",
    "       an IEND header, as a text line: its count of lines may be one too many."}},
  // A set's name one line short (224: two lines of 24 characters) before the last GCOORD: the
  // example docs/model-files.md gives.
  {"SetNameOneLineShort",
   set_name("2.24000000E+02"),
   "GCOORD",
   "5.00000000E+00",
   {"    ** Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
    "       no GCOORD record holds it.",
    "    ** The TDSETNAM record at line 11 of T1.FEM took in line 13, which reads as",
    "       a GCOORD header, as a text line: its count of lines may be one too many."},
   {"    ** Element 504 (internal 4) of T1.FEM uses node 5 (internal):",
    "       no GCOORD record holds it.",
    "    ** The TDSETNAM record at record 11 of T1.FEM took in record 13, which",
    "       reads as a GCOORD header, as a text line: its count of lines may be one",
    "       too many."}},
};

// The model a case damages: the interface example's one-file model, its pile in T1.FEM; the
// hierarchy example, its pile in T2.FEM placed twice by the top's GELMNT2 records (T1.FEM), or
// by the HIERARCH and HSUPTRAN records of its held top (held/T1.FEM).
enum class Model { ONE_FILE, HIERARCHY, HELD };

std::string named(Model M)
{
  return M == Model::ONE_FILE    ? "one-file model"
         : M == Model::HIERARCHY ? "hierarchy's file"
                                 : "held hierarchy's file";
}

class TextCountRun : public ::testing::TestWithParam<TextCount> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }

  //! Runs the case on model M with its pile's file damaged, every model file written FORMATTED
  //! or not.
  test_support::RunResult run(const TextCount& C, Model M, bool FORMATTED)
  {
    const bool one_file = M == Model::ONE_FILE;
    const fs::path from = EXAMPLES / (one_file ? "interface" : "hierarchy");
    const std::string damaged = one_file ? "T1.FEM" : "T2.FEM";
    const fs::path work = dir_ / "run";
    fs::remove_all(work);
    fs::create_directories(work);
    Lines pile = test_support::read_lines(from / damaged);
    const auto at = std::find_if(pile.begin(), pile.end(), [&](const std::string& l) {
      if (*C.before == '\0')
        return l.starts_with("IEND");
      return l.starts_with(C.before) && l.size() >= 24 && l.substr(8, 16).find(C.first) != l.npos;
    });
    EXPECT_NE(at, pile.end()) << C.before << " " << C.first;
    pile.insert(at, C.text.begin(), C.text.end());
    std::vector<std::pair<std::string, Lines>> files = {{damaged, pile}};
    if (!one_file)
      files.emplace_back(
        "T1.FEM",
        test_support::read_lines(M == Model::HELD ? from / "held" / "T1.FEM" : from / "T1.FEM"));
    for (const auto& [name, lines] : files) {
      if (FORMATTED) {
        std::ofstream out(work / name, std::ios::trunc);
        for (const std::string& l : lines)
          out << l << '\n';
        EXPECT_TRUE(out.good()) << name;
      } else {
        write_unformatted(work / name, lines, C.not_finite);
      }
    }
    return test_support::run_cards(KAVEL_EXE, work, test_support::read_lines(from / "KAVEL.INP"));
  }

  test_support::ScratchDir dir_{"kavel-text-counts"};
};

TEST_P(TextCountRun, IsRefusedWithTheTextRecordNamedWhereItTookInAHeader)
{
  const TextCount& c = GetParam();
  for (const Model model : {Model::ONE_FILE, Model::HIERARCHY, Model::HELD}) {
    for (const bool formatted : {true, false}) {
      if ((c.forms & (formatted ? 1 : 2)) == 0)
        continue;
      SCOPED_TRACE(named(model) + (formatted ? ", formatted" : ", unformatted"));
      const test_support::RunResult r = run(c, model, formatted);
      EXPECT_EQ(r.status, 3);
      Lines want = formatted || c.unformatted.empty() ? c.formatted : c.unformatted;
      for (std::string& l : want)
        if (const auto f = l.find("T1.FEM"); model != Model::ONE_FILE && f != l.npos)
          l.replace(f, 6, "T2.FEM"); // the same lines, of the pile's file
      // The run's first message (a line "    ** ...") on: the refusal and the text record's
      // line, whole, and no other line naming a text record.
      const auto first = std::find_if(r.listing.begin(), r.listing.end(), [](const std::string& l) {
        return l.starts_with("    ** ");
      });
      ASSERT_LE(want.size(), static_cast<std::size_t>(r.listing.end() - first));
      EXPECT_EQ(Lines(first, first + static_cast<std::ptrdiff_t>(want.size())), want);
      EXPECT_EQ(std::count_if(r.listing.begin(),
                              r.listing.end(),
                              [](const std::string& l) { return l.find(" took in ") != l.npos; }),
                std::count_if(want.begin(), want.end(), [](const std::string& l) {
                  return l.find(" took in ") != l.npos;
                }));
      for (const std::string& l : want) // within 80 columns, no word alone on a line
        EXPECT_TRUE(l.size() <= 80 && l.find(' ', l.find_first_not_of(" *")) != l.npos) << l;
      for (const std::string& l : r.listing)
        EXPECT_EQ(l.find("SYSTEM ERROR"), std::string::npos) << l;
      EXPECT_FALSE(test_support::holds(r.listing, NORMAL));
      EXPECT_TRUE(r.err.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         TextCountRun,
                         ::testing::ValuesIn(TEXT_COUNTS),
                         test_support::CaseName());

// A whole count that the file's lines fill: the run ends normally with the loads of the example
// without the text record, in a one-file model and in a hierarchy's file, in both forms.
TEST_F(TextCountRun, AWholeCountItsLinesFillIsRead)
{
  const TextCount sound{
    "Sound", text_record("TEXT", "2.00000000E+00", 2), "GNODE", "1.05000000E+02", {}};
  for (const Model model : {Model::ONE_FILE, Model::HIERARCHY, Model::HELD}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(named(model) + (formatted ? ", formatted" : ", unformatted"));
      const test_support::RunResult r = run(sound, model, formatted);
      EXPECT_EQ(r.status, 0);
      ASSERT_FALSE(r.listing.empty());
      EXPECT_EQ(r.listing.back(), NORMAL);
      // The example's first sea state's maximum, as its stored listing has it.
      const Lines stored = test_support::read_lines(
        EXAMPLES / (model == Model::ONE_FILE ? "interface" : "hierarchy") / "KAVEL.LIS.blessed");
      const auto shear = [](const Lines& L) {
        const auto at = std::find_if(L.begin(), L.end(), [](const std::string& l) {
          return l.find("MAXIMUM BASE SHEAR") != l.npos;
        });
        return at == L.end() ? std::string() : *at;
      };
      EXPECT_FALSE(shear(stored).empty());
      EXPECT_EQ(shear(r.listing), shear(stored));
    }
  }
}

} // namespace

} // namespace driver_text_counts_run_test
