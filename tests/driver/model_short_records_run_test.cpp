// model_short_records_run_test.cpp: whole runs of the built program on the interface example
// (examples/interface/KAVEL.INP and its four-element pile T1.FEM), formatted and unformatted,
// whose records hold fewer values than the program reads of them: each section type the
// geometry lookup reads, on the pile's geometry number 7, one line short and one value short;
// an element's GELMNT1 and GELREF1 one line short; a set record whose last line holds a member
// after its count; a line holding a tab where a header is due; a set name one line short that
// takes in the next GCOORD header. Each ends with exit status 3 naming the record and its line;
// the sections whole load, each with its own loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"

namespace driver_model_short_records_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;

class ShortRecordsRun : public test_support::ExampleModelRun {
public:
  //! The first line of the record NAME (its header) and the index of the line after its last.
  std::pair<std::size_t, std::size_t> extent(std::string_view NAME) const
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [&](const std::string& l) { return l.starts_with(NAME); });
    EXPECT_NE(at, model_.end()) << NAME;
    const auto end = std::find_if(
      at + 1, model_.end(), [](const std::string& l) { return !l.starts_with("        "); });
    return {static_cast<std::size_t>(at - model_.begin()),
            static_cast<std::size_t>(end - model_.begin())};
  }

  //! The pile's pipe section (geometry number 7) replaced by section TYPE of values V.
  void section(std::string_view TYPE, const std::vector<double>& V)
  {
    const auto [from, to] = extent("GPIPE");
    const Lines rec = record_lines(TYPE, V);
    model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(from),
                 model_.begin() + static_cast<std::ptrdiff_t>(to));
    model_.insert(model_.begin() + static_cast<std::ptrdiff_t>(from), rec.begin(), rec.end());
  }

  //! Runs the model formatted, or unformatted with line CUT (from 0; none when beyond the
  //! model) written as a record of its name and its first three reals only.
  Outcome run_cut(bool FORMATTED, std::size_t CUT = SIZE_MAX)
  {
    Outcome r = run();
    if (FORMATTED)
      return r;
    platform::OpenSpec spec;
    spec.file = (dir_ / "run" / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    EXPECT_EQ(platform::open(41, spec), 0);
    for (std::size_t n = 0; n < model_.size(); ++n) {
      const std::string& l = model_[n];
      platform::FixedText<8> name(
        std::string_view(l).substr(0, std::min<std::size_t>(8, l.size())));
      if (l.size() > 8 && l.find_first_not_of(" +-.0123456789E", 8) != std::string::npos) {
        const std::string text = name.trimmed().empty() ? l.substr(8) : l; // as the family's
        const std::array<platform::Bytes, 1> rec{platform::Bytes{text.data(), text.size()}};
        EXPECT_EQ(platform::write_unformatted(41, rec), 0);
        continue;
      }
      std::array<float, 4> v{};
      for (std::size_t k = 0; k < 4 && 8 + 16 * k < l.size(); ++k)
        v[k] = std::stof(l.substr(8 + 16 * k, 16));
      const std::span<const float> reals = std::span<const float>(v).first(n == CUT ? 3 : 4);
      const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                               platform::as_bytes_of(reals)};
      EXPECT_EQ(platform::write_unformatted(41, rec), 0);
    }
    EXPECT_EQ(platform::close(41), 0);
    return rerun();
  }
};

//! A section type, its values as the pile's geometry number 7 (the geometry lookup reads them
//! all: whole lines, the last padded with zeros) and how many it reads.
struct Section {
  const char* type;
  std::vector<double> values;
  int read;
};

const Section SECTIONS[] = {
  {"GBARM", {7, 1.0, 0.8, 0.8}, 4},
  {"GIORH", {7, 1.0, 0.02, 0.6, 0.03, 0.6, 0.03, 0}, 7},
  {"GUSYI", {7, 1.0, 0.02, 0.6, 0.1, 0.03, 0.5, 0.1, 0.03, 0, 0, 0}, 9},
  {"GCHAN", {7, 1.0, 0.02, 0.5, 0.03, 0, 0, 0}, 5},
  {"GBOX", {7, 1.0, 0.02, 0.03, 0.03, 0.8, 0, 0}, 6},
  {"GPIPE", {7, 0.9, 1.0, 0.05}, 4},
  {"GLSEC", {7, 1.0, 0.02, 0.5, 0.03, 0, 0, 0}, 5},
  {"GBEAMG", {7, 0, 0.05, 0}, 3},
};

// The sweep over the section types: whole, each loads normally with loads of its own; a line
// short (the last line of two or three; a record of one line taken away whole, which the
// references' check names by the geometry number no record holds) and a value short (the
// last value read left blank on its line; unformatted, the last line a record of three reals)
// end with exit status 3 and a line naming the record.
TEST_F(ShortRecordsRun, ASectionShortOfTheValuesReadIsRefused)
{
  const Lines model = model_;
  int refused = 0;
  int sound = 0;
  for (const Section& s : SECTIONS) {
    for (const bool formatted : {true, false}) {
      const std::string form = formatted ? ", formatted" : ", unformatted";
      const std::string unit = formatted ? "line " : "record ";
      model_ = model;
      section(s.type, s.values);
      const auto [from, to] = extent(s.type);
      {
        SCOPED_TRACE(std::string(s.type) + " whole" + form);
        const Outcome r = run_cut(formatted);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.listing.back(), NORMAL);
        EXPECT_FALSE(first_step(r.listing).empty());
        sound += r.status == 0 ? 1 : 0;
      }
      {
        SCOPED_TRACE(std::string(s.type) + " a line short" + form);
        model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(to - 1));
        const Outcome r = run_cut(formatted);
        EXPECT_EQ(r.status, 3);
        EXPECT_FALSE(has(r.listing, NORMAL));
        if (to - from > 1) {
          const std::string place = "Record " + std::string(s.type) + " at " + unit +
                                    std::to_string(from + 1) + " of T1.FEM, key 7, holds " +
                                    std::to_string(4 * (to - from - 1)) + " values:";
          EXPECT_TRUE(has(r.listing, place)) << place;
          EXPECT_TRUE(has(r.listing,
                          "the program reads " + std::to_string(s.read) + " values of a " + s.type +
                            " record."));
        } else {
          EXPECT_TRUE(has(r.listing, "gives geometry number 7:"));
        }
        refused += r.status == 3 ? 1 : 0;
      }
      {
        SCOPED_TRACE(std::string(s.type) + " a value short" + form);
        model_ = model;
        section(s.type, s.values);
        const std::size_t last = from + static_cast<std::size_t>(s.read - 1) / 4; // its line
        const std::size_t field = static_cast<std::size_t>(s.read - 1) % 4;       // from 0
        Outcome r;
        if (formatted) {
          model_[last].resize(8 + 16 * field);
          r = run_cut(true);
        } else {
          // Unformatted the value is lost with its record's length: the record of three reals
          // where four are due. The three first values of a line are all a value short can
          // leave of it.
          r = run_cut(false, last);
        }
        EXPECT_EQ(r.status, 3);
        EXPECT_FALSE(has(r.listing, NORMAL));
        if (formatted) {
          const std::string place = "Record " + std::string(s.type) + " at line " +
                                    std::to_string(from + 1) + " of T1.FEM, key 7, holds " +
                                    std::to_string(s.read - 1) + " value";
          EXPECT_TRUE(has(r.listing, place)) << place;
        } else {
          EXPECT_TRUE(has(r.listing,
                          "Record " + std::to_string(last + 1) +
                            " of T1.FEM is no record's header, where one is due."));
        }
        refused += r.status == 3 ? 1 : 0;
      }
    }
  }
  // The sweep's count: 32 refused with exit 3, 16 whole loaded normally.
  EXPECT_EQ(refused, 32);
  EXPECT_EQ(sound, 16);
}

// The element records one line short: a GELMNT1 without its nodes, a GELREF1 without the line
// of its unit-vector number (and its eccentricities).
TEST_F(ShortRecordsRun, AnElementRecordShortOfTheValuesReadIsRefused)
{
  const Lines model = model_;
  struct Case {
    const char* type;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
    {"GELMNT1",
     "Record GELMNT1 at # 12 of T1.FEM, key 1, holds 4 values:",
     "the program reads 6 values of a GELMNT1 record of element type 15."},
    {"GELREF1",
     "Record GELREF1 at # 20 of T1.FEM, key 1, holds 8 values:",
     "the program reads 12 values of a GELREF1 record."},
  };
  for (const Case& c : cases) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(c.type) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      const auto [from, to] = extent(c.type);
      model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(to - 1));
      const Outcome r = run_cut(formatted);
      EXPECT_EQ(r.status, 3);
      std::string first = c.first;
      first.replace(first.find('#'), 1, formatted ? "line" : "record");
      EXPECT_TRUE(has(r.listing, first)) << first;
      EXPECT_TRUE(has(r.listing, c.second));
    }
  }
}

// A set record whose last line holds a member after its count: the count one short, or the
// members running on. Refused naming the set, the record and its line; zeros there are the
// writer's padding and load.
TEST_F(ShortRecordsRun, ASetRecordThatRunsOnIsRefused)
{
  const Lines model = model_;
  for (const double beyond : {0.0, 4.0}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::to_string(beyond) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      Lines set = record_lines("TDSETNAM", {4, 1, 124, 0});
      set.push_back("        BRACES" + std::string(18, ' '));
      for (const std::string& l : record_lines("GSETMEMB", {7, 1, 1, 2, 0, 1, 2, beyond}))
        set.push_back(l);
      before_iend(set);
      const Outcome r = run_cut(formatted);
      if (beyond == 0.0) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.listing.back(), NORMAL);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing,
                      std::string("Set BRACES (number 1) of T1.FEM has a GSETMEMB record at ") +
                        (formatted ? "line" : "record") + " 35"));
      EXPECT_TRUE(has(r.listing, "the count is short of the members written, or the members"));
    }
  }
}

// A line of a tab alone where a header is due is named by what it holds; a set name one line
// short takes in the next GCOORD header as its text line: the refusal of the element whose
// node then has no coordinates names the set's record too.
TEST_F(ShortRecordsRun, WhatALineHoldsIsNamed)
{
  const Lines model = model_;
  model_.insert(model_.begin() + 1, "\t");
  Outcome r = run_cut(true);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(has(r.listing, "Line 2 of T1.FEM holds a tab where a header is due:"));
  for (const bool formatted : {true, false}) {
    SCOPED_TRACE(formatted ? "formatted" : "unformatted");
    model_ = model;
    Lines set = record_lines("TDSETNAM", {4, 1, 224, 0});
    set.push_back("        BRACES" + std::string(18, ' '));
    const auto at = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
      return l.starts_with("GCOORD") && l.substr(8, 16).find("5.00000000E+00") != l.npos;
    });
    model_.insert(at, set.begin(), set.end());
    r = run_cut(formatted);
    EXPECT_EQ(r.status, 3);
    const std::string unit = formatted ? "line " : "record ";
    const std::string taken =
      "The TDSETNAM record at " + unit + "11 of T1.FEM took in " + unit + "13, which";
    EXPECT_TRUE(has(r.listing, taken)) << taken;
  }
}

} // namespace

} // namespace driver_model_short_records_run_test
