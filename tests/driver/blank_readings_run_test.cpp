// blank_readings_run_test.cpp: whole runs of the built program on the interface example's input
// with its pile as one element whose references give their geometry, fixation, eccentricity and
// unit vector by node (words 10-13 -1, each a list of two values after word 13), before their
// element's GELMNT1 record or after it, formatted and unformatted (a blank line an empty record).
// The lines the lists fill are known once the element is: a blank line among them that reads two
// ways is refused, naming every blank line of the record; a writer's blank lines of zeros, and
// blank lines after the values read, load as the file with its zeros written; the notes of a
// record given twice do not stand for another's.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"

namespace driver_blank_readings_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;
using test_support::PrintTo;

//! The references of element E with every list: geometry 7, 7; fixation 0, 0; eccentricity 5, 5;
//! unit vector 3, 3. Their 20 values fill 5 lines; words 6-9 are zeros (line 2).
std::vector<double> listed_references(int E)
{
  return {static_cast<double>(E), 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, 7, 7, 0, 0, 5, 5, 3, 3};
}

//! The numbers of the four fields of a formatted line (a blank field 0).
std::array<float, 4> fields_of(const std::string& LINE)
{
  std::array<float, 4> v{};
  for (std::size_t k = 0; k < 4; ++k)
    if (LINE.size() > 8 + 16 * k)
      v[k] = std::strtof(LINE.substr(8 + 16 * k, 16).c_str(), nullptr);
  return v;
}

class BlankReadingsRun : public ModelFileRun {
protected:
  //! The pile's model with the records ELEMENTS (GELMNT1 records) and REFERENCES (GELREF1 lines
  //! as written) in the order FIRST gives (references first when true), then the pipe section 7,
  //! the eccentricity 5 and the unit vector 3.
  Lines model_with(const Lines& ELEMENTS, const Lines& REFERENCES, bool FIRST) const
  {
    Lines m(model_.begin(), model_.begin() + 5); // IDENT, two GNODE, two GCOORD
    const Lines& a = FIRST ? REFERENCES : ELEMENTS;
    const Lines& b = FIRST ? ELEMENTS : REFERENCES;
    m.insert(m.end(), a.begin(), a.end());
    m.insert(m.end(), b.begin(), b.end());
    for (const Lines& r : {record_lines("GPIPE", {7, 0.9, 1.0, 0.05}),
                           record_lines("GECCEN", {5, 0.5, 0.25, 0}),
                           record_lines("GUNIVEC", {3, 1, 0, 0}),
                           record_lines("IEND", {4, 0, 0, 0})})
      m.insert(m.end(), r.begin(), r.end());
    return m;
  }

  //! The element 501 (internal E, two nodes 1 and 2).
  static Lines element(int E = 1)
  {
    return record_lines("GELMNT1", {500.0 + E, static_cast<double>(E), 15, 0, 1, 2});
  }

  //! Runs MODEL formatted, or unformatted (each blank line an empty record, any other its name
  //! and four numbers).
  Outcome run_model(const Lines& MODEL, bool FORMATTED)
  {
    model_ = MODEL;
    Outcome r = run();
    if (FORMATTED)
      return r;
    constexpr int UNIT = 41;
    platform::OpenSpec spec;
    spec.file = (dir_ / "run" / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    EXPECT_EQ(platform::open(UNIT, spec), 0);
    for (const std::string& l : MODEL) {
      const platform::FixedText<8> name(l.substr(0, std::min<std::size_t>(l.size(), 8)));
      const std::array<float, 4> v = fields_of(l);
      const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                               platform::as_bytes_of(std::span<const float>(v))};
      EXPECT_EQ(l.empty() ? platform::write_unformatted(UNIT, std::span<const platform::Bytes>())
                          : platform::write_unformatted(UNIT, rec),
                0);
    }
    EXPECT_EQ(platform::close(UNIT), 0);
    return rerun();
  }

  //! The refusal's lines: from the listing's line that holds "** Record" on, up to the line
  //! before "ERROR FROM READING" or the line that ends the run's refusal; each without its
  //! leading blanks and stars.
  static Lines refusal(const Lines& LIS)
  {
    Lines out;
    bool in = false;
    for (const std::string& l : LIS) {
      if (!in && l.find("** Record") == std::string::npos)
        continue;
      if (in && (l.find("ERROR FROM") != std::string::npos || l.find("**") != std::string::npos ||
                 l.find_first_not_of(' ') == std::string::npos))
        break;
      in = true;
      std::string t = l.substr(std::min(l.find_first_not_of(" *"), l.size()));
      out.push_back(t);
    }
    return out;
  }
};

//! A case of the forms and orders: formatted or not, the references before their element or
//! after it.
struct Placing {
  std::string name;
  bool formatted;
  bool first;
};
std::vector<Placing> placings()
{
  std::vector<Placing> c;
  for (const bool formatted : {true, false})
    for (const bool first : {true, false})
      c.push_back({std::string(first ? "ReferencesFirst" : "ReferencesAfter") +
                     (formatted ? "Formatted" : "Unformatted"),
                   formatted,
                   first});
  return c;
}

class BlankReadings
  : public BlankReadingsRun
  , public ::testing::WithParamInterface<Placing> {};

// The references written whole, then with their words 6-9 blank (as a writer of zero fields blank
// writes them): both load alike. A blank line inserted before their last line then reads two
// ways: without line 2 of the record (the writer's) the list's line moves up to words 10-13, and
// without the one inserted the record is as written; refused, naming both blank lines, never
// loaded with the lists lost.
TEST_P(BlankReadings, ABlankLineInsertedAmongTheListsIsRefused)
{
  const Placing& c = GetParam();
  const Lines whole = record_lines("GELREF1", listed_references(1));
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  const std::string want = first_step(full.listing);
  Lines zeros_blank = whole;
  zeros_blank[1].clear();
  expect_normal_end(run_model(model_with(element(), zeros_blank, c.first), c.formatted), want);
  Lines inserted = zeros_blank;
  inserted.insert(inserted.begin() + 4, "");
  const Outcome r = run_model(model_with(element(), inserted, c.first), c.formatted);
  EXPECT_EQ(r.status, 3);
  const long long at = c.first ? 6 : 8; // the header's line
  const std::string line = c.formatted ? "line" : "record";
  const Lines lines = refusal(r.listing);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(
    lines[0].rfind("Record GELREF1 at " + line + " " + std::to_string(at) + " of T1.FEM", 0), 0u)
    << lines[0];
}

// A blank line right after the values read and a line more after it (a record of one
// continuation more): the blank line is none of the values' lines, and the file loads as with
// its zeros written.
TEST_P(BlankReadings, ABlankLineAfterTheValuesAndALineMoreLoads)
{
  const Placing& c = GetParam();
  std::vector<double> words = listed_references(1);
  words.insert(words.end(), {0, 0, 0, 0, 1, 0, 0, 0});
  const Lines whole = record_lines("GELREF1", words);
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  Lines blank = whole;
  blank[5].clear(); // the line after the values, of zeros
  expect_normal_end(run_model(model_with(element(), blank, c.first), c.formatted),
                    first_step(full.listing));
}

// A writer's blank lines of zeros (words 6-9, and the last line of the lists, of zeros, left
// after the record as a blank line) and one blank line more after the record: the blank lines
// after the values are no lines of the record, and the file loads as with its zeros written.
TEST_P(BlankReadings, AWritersBlankZerosAndOneBlankLineMoreLoad)
{
  const Placing& c = GetParam();
  std::vector<double> words = listed_references(1);
  words[11] = 0;             // word 13: no unit vector, and no list for it
  words[16] = words[17] = 0; // words 18-19: no eccentricity at either end
  words.resize(18);
  const Lines whole = record_lines("GELREF1", words);
  ASSERT_EQ(whole.size(), 5u);
  const Outcome full = run_model(model_with(element(), whole, c.first), c.formatted);
  ASSERT_EQ(full.status, 0);
  Lines blank = whole;
  blank[1].clear();
  blank[4].clear();
  blank.push_back("");
  expect_normal_end(run_model(model_with(element(), blank, c.first), c.formatted),
                    first_step(full.listing));
}

INSTANTIATE_TEST_SUITE_P(Pile,
                         BlankReadings,
                         ::testing::ValuesIn(placings()),
                         test_support::CaseName());

// References of the element given twice, the same words, with their writer's blank lines (the
// second passed over, as a repeat of the first): the blank lines noted of the second stand for
// no other record's. A later element's references, before their element too, with a blank line
// inserted among their lists are refused.
TEST_F(BlankReadingsRun, TheBlankLinesOfReferencesGivenTwiceStandForNoOther)
{
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    Lines first = record_lines("GELREF1", listed_references(1));
    first[1].clear();
    Lines second = record_lines("GELREF1", listed_references(2));
    second[1].clear();
    Lines references = first;
    references.insert(references.end(), first.begin(), first.end());
    references.insert(references.end(), second.begin(), second.end());
    Lines elements = element(1);
    const Lines two = element(2);
    elements.insert(elements.end(), two.begin(), two.end());
    const Outcome sound = run_model(model_with(elements, references, true), formatted);
    EXPECT_EQ(sound.status, 0);
    references.insert(references.end() - 1, "");
    const Outcome r = run_model(model_with(elements, references, true), formatted);
    EXPECT_EQ(r.status, 3);
    const Lines lines = refusal(r.listing);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(std::string("Record GELREF1 at ") + (formatted ? "line" : "record") +
                               " 16 of T1.FEM",
                             0),
              0u)
      << lines[0];
  }
}

} // namespace

} // namespace driver_blank_readings_run_test
