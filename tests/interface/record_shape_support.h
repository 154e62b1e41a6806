// record_shape_support.h: what the tests of model records' shapes share: a model file written
// item by item (records, text lines, records of reals, marked continuations) in either form,
// the pile model they damage, the fixture that runs the copy on it, and a case's name with its
// form.
#ifndef TESTS_INTERFACE_RECORD_SHAPE_SUPPORT_H
#define TESTS_INTERFACE_RECORD_SHAPE_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "helvik/records.h"
#include "input/blocks/exectl.h"
#include "interface/geometry.h"
#include "interface/model_db.h"
#include "interface/model_references.h"
#include "interface/queries.h"
#include "interface/toolkit/directory.h"
#include "model_support.h"
#include "platform/recio.h"

namespace interface_model_record_shape_test {

namespace fs = std::filesystem;

inline constexpr int UNIT = 4;
inline constexpr int WRITE_UNIT = 41;

//! One line of a formatted model file, or one record of an unformatted one: a header or
//! continuation (name and four numbers), a text line, or (unformatted only) a record of reals.
struct Item {
  enum Kind { NUMBERS, TEXT, REALS } kind = NUMBERS;
  std::string name; // blank on a continuation
  std::array<float, 4> v{};
  std::string text;
  std::vector<float> reals;
};
using Items = std::vector<Item>;

//! A record of VALUES as the interface format lays it out: a header and continuations of four.
inline Items record(std::string_view NAME, const std::vector<float>& VALUES)
{
  Items out;
  for (std::size_t k = 0; k < VALUES.size() || k == 0; k += 4) {
    Item it;
    it.name = k == 0 ? std::string(NAME) : "";
    for (std::size_t j = k; j < k + 4 && j < VALUES.size(); ++j)
      it.v[j - k] = VALUES[j];
    out.push_back(it);
  }
  return out;
}

inline Item text(std::string_view LINE)
{
  return {Item::TEXT, "", {}, std::string(LINE), {}};
}

inline Item reals(std::size_t N)
{
  return {Item::REALS, "", {}, "", std::vector<float>(N, 1.0f)};
}

//! A continuation line of V with MARK in columns 1-8 (formatted files only).
inline Item marked(std::string_view MARK, std::array<float, 4> V)
{
  return {Item::NUMBERS, std::string(MARK), V, "", {}};
}

inline Items operator+(Items A, const Items& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

//! The one-pile model of the interface example (11 lines), before the records under test.
inline Items pile()
{
  return record("IDENT", {1, 1, 0, 0}) + record("GNODE", {101, 1, 6, 0}) +
         record("GNODE", {102, 2, 6, 0}) + record("GCOORD", {1, 0, 0, -100}) +
         record("GCOORD", {2, 0, 0, 10}) + record("GELMNT1", {501, 1, 15, 0, 1, 2}) +
         record("GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}) +
         record("GPIPE", {7, 0.9f, 1.0f, 0.05f});
}

class RecordShape : public model_test::ModelTest {
protected:
  void SetUp() override
  {
    ModelTest::SetUp();
    input::EXECTL.IMODE = 1;
  }

  //! Writes the pile with ADDED and an IEND as T1.FEM in the given form. Formatted, the lines
  //! after a "FORMAT24" record have numbers of 24 digits.
  void write(bool FORMATTED, const Items& ADDED)
  {
    const Items all = pile() + ADDED + record("IEND", {4, 0, 0, 0});
    if (FORMATTED) {
      std::ofstream out(dir_ / "T1.FEM");
      bool wide = false;
      for (const Item& it : all) {
        if (it.kind == Item::TEXT) {
          out << it.text << '\n';
          continue;
        }
        if (wide) {
          std::array<char, 104> line{};
          ASSERT_EQ(platform::write_internal(platform::Chars(line.data(), 104),
                                             "(A8,1P,4E24.16)",
                                             platform::FixedText<8>(it.name),
                                             std::span<const float>(it.v)),
                    0);
          out << std::string_view(line.data(), line.size()) << '\n';
        } else {
          std::array<char, 72> line{};
          platform::edit_a8_1p4e16_8(platform::FixedText<8>(it.name).view(), it.v, line);
          out << std::string_view(line.data(), line.size()) << '\n';
        }
        wide = wide || it.name == "FORMAT24";
      }
      ASSERT_TRUE(out.good());
      return;
    }
    platform::OpenSpec spec;
    spec.file = (dir_ / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(WRITE_UNIT, spec), 0);
    for (const Item& it : all) {
      int ios = 0;
      if (it.kind == Item::TEXT) {
        const std::array<platform::Bytes, 1> rec{platform::Bytes{it.text.data(), it.text.size()}};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else if (it.kind == Item::REALS) {
        const std::array<platform::Bytes, 1> rec{
          platform::as_bytes_of(std::span<const float>(it.reals))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      } else {
        const platform::FixedText<8> name(it.name);
        const std::array<platform::Bytes, 2> rec{
          platform::Bytes{name.data(), 8}, platform::as_bytes_of(std::span<const float>(it.v))};
        ios = platform::write_unformatted(WRITE_UNIT, rec);
      }
      ASSERT_EQ(ios, 0);
    }
    ASSERT_EQ(platform::close(WRITE_UNIT), 0);
  }

  //! Loads T1.FEM (PREFIX + T1.FEM) as the top of the hierarchy; GEOSIN's status.
  int load(std::string_view PREFIX = "")
  {
    int ierr = 0;
    interface::GEOSIN(PREFIX, 1, 1, UNIT, ierr);
    return ierr;
  }

  //! The lines of the first refusal written since the last look at the listing: from its line
  //! marked "** " to the load's own "ERROR FROM READING SUPERELEMENT", each without its indent,
  //! its mark and its trailing blanks.
  std::vector<std::string> refusal()
  {
    std::vector<std::string> out;
    for (const std::string& l : new_lines()) {
      const std::size_t from = l.find_first_not_of(' ');
      if (from == std::string::npos)
        continue;
      if (out.empty() && l.compare(from, 3, "** ") != 0)
        continue;
      if (l.find("ERROR FROM READING SUPERELEMENT") != std::string::npos)
        break;
      std::string text = l.substr(out.empty() ? from + 3 : from);
      text.erase(text.find_last_not_of(' ') + 1);
      out.push_back(text);
    }
    return out;
  }

  //! The record of GROUP with the references REFS that the load stored with the top, its length
  //! word first; empty when there is none.
  //! At most MAXW words (7304 accepted).
  std::vector<float> stored(std::string_view GROUP, const std::vector<int>& REFS, int MAXW = 8192)
  {
    int ierr = 0;
    interface::select_top(ierr);
    std::vector<float> buf(static_cast<std::size_t>(MAXW));
    int NW = 0;
    helvik::GRES73(GROUP, NW, REFS, static_cast<int>(REFS.size()), buf, MAXW, ierr);
    if ((ierr != 0 && ierr != 7304) || NW < 1)
      return {};
    buf.resize(static_cast<std::size_t>(NW));
    return buf;
  }

  //! The section record of kind GROUP (GBOX, GPIPE, ...) and geometry number NUMBER that the
  //! load stored with the top, as the geometry lookup finds it (the database keeps sections in
  //! sequence, without a key); empty when there is none.
  std::vector<float> section(std::string_view GROUP, int NUMBER)
  {
    int ierr = 0;
    interface::select_top(ierr);
    std::array<float, 64> buf{};
    int NW = 0;
    platform::FixedText<8> kind;
    interface::QEFSEC(GROUP, NUMBER, kind, NW, buf, static_cast<int>(buf.size()));
    return std::vector<float>(buf.begin(), buf.begin() + std::clamp(NW, 0, 64));
  }

  //! The bytes of the files in the test's folder.
  std::uintmax_t folder_bytes()
  {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir_ / ""))
      bytes += e.is_regular_file() ? e.file_size() : 0;
    return bytes;
  }
};

// A case's name with the form of its file.
template<class CASE>
inline std::string form_name(const ::testing::TestParamInfo<CASE>& I)
{
  return I.param.name + (I.param.formatted ? "Formatted" : "Unformatted");
}

// The set record of the hostile file: 448 bytes unformatted, a length of 2e9 words that once
// filled 8 GB of scratch space, 1e8 words 0.4 GB.
inline Items set_claiming(float L)
{
  return record("GSETMEMB", {L, 1, 1, 2, 1});
}

} // namespace interface_model_record_shape_test

#endif // TESTS_INTERFACE_RECORD_SHAPE_SUPPORT_H
