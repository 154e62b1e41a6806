// input_support.h: helpers of the input tests: a fresh temporary folder, the listing captured
// from unit 6, a whole input run through the card reader, and cards laid out by columns.
#ifndef TESTS_INPUT_INPUT_SUPPORT_H
#define TESTS_INPUT_INPUT_SUPPORT_H

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace input_test {

//! The two resets of the input libraries (every analysis block; the card decoder, keyword tables
//! and table work data), the read-ahead of the record reader, and the page state (60-line
//! pages).
void reset_all();

//! A fresh temporary folder, removed with its files at the end of the test.
using TempDir = test_support::ScratchDir;

//! Unit 6 connected to a file of DIR for the life of the object; lines() closes the unit and
//! returns the records written.
class ListingCapture {
public:
  explicit ListingCapture(const TempDir& DIR);
  ~ListingCapture();
  std::vector<std::string> lines();

private:
  std::filesystem::path file_;
  bool open_ = false;
};

//! The result of a whole input run.
struct InputRun {
  bool CHKONL = false;
  int IERR = 0;
  std::vector<std::string> listing;
  //! Listing lines that contain TEXT.
  std::vector<std::string> lines_with(std::string_view TEXT) const;
  //! Whether a listing line equals LINE exactly (trailing blanks of the record ignored).
  bool has_line(std::string_view LINE) const;
};

//! Writes TEXT (the input file) into a fresh folder, runs INPR81 over it on unit 5 with the
//! listing on unit 6, and returns the listing. The blocks are reset first. With STRUCTURE, an
//! accepted input of a structure on cards goes on to GPRP81, as the driver takes it.
InputRun run_input(const std::string& TEXT, bool STRUCTURE = false);

//! Expects RUN refused with the input error line LINE (IERR -1); with ALONE, that line the only
//! error line listed.
void expect_refused(const InputRun& RUN, const std::string& LINE, bool ALONE);

//! The lines, one a line (for a failure's message).
std::string joined(const std::vector<std::string>& LINES);

//! The lines joined by newlines (an input file).
std::string lines_of(std::initializer_list<std::string_view> LINES);

//! A card: KEY in columns 1-4, then FIELDS right-aligned in fields of WIDTH columns from column
//! FIRST on (a field longer than WIDTH is cut on the left... never used so).
std::string card(std::string_view KEY,
                 std::initializer_list<std::string_view> FIELDS,
                 int WIDTH = 10,
                 int FIRST = 11);

//! A field of a card: TEXT right-aligned in WIDTH columns.
struct Field {
  int width;
  std::string_view text;
};

//! A card: KEY in columns 1-4, then FIELDS one after another from column FIRST on.
std::string laid(std::string_view KEY, int FIRST, std::initializer_list<Field> FIELDS);

//! TEXT placed at column COL (1-based) of LINE, which is extended with blanks as needed.
std::string& place(std::string& LINE, int COL, std::string_view TEXT);

//! The SEA card of sea state 3: an Airy wave of height 10 m and period 12 s, in 12 steps of 30
//! degrees.
std::string airy_sea_card();

//! Fixture of the card tests: blocks and decoder reset, the listing captured, and CARD81 run
//! card by card as the reader would (a card with blank columns 1-4 continues the keyword
//! before it).
class CardTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Decodes CARD in data set ISET.
  void decode(int ISET, std::string_view CARD);
  //! The listing written so far (the unit is closed; later decodes write nowhere).
  std::vector<std::string> listing();
  //! The listing lines with their trailing blanks removed.
  std::vector<std::string> trimmed_listing();

  bool LOGCHK = false;
  bool LOGERR = false;
  int NCARD = 0;
  std::string CID = "    ";

private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ListingCapture> lis_;
};

//! A current table numbered NUMBER with two levels, appended to CURTAB.
void add_current_table(float NUMBER);

//! An MPRT entry (code 3) for sea state SEA and step STEP, appended to MEMLST, with a print code
//! left from before in word 6.
void add_mprt(float SEA, float STEP);

//! One record of an input in record form: name, values and, for TEXT and DATE, its lines.
struct Rec {
  std::string name;
  std::vector<float> values;
  std::vector<std::string> lines = {};
};

//! The input file of RECORDS after its "IKAVEL" record, written by the record writer.
std::string record_input(const std::vector<Rec>& RECORDS);

//! The lines with their trailing blanks removed.
std::vector<std::string> trimmed(std::vector<std::string> LINES);

} // namespace input_test

#endif // TESTS_INPUT_INPUT_SUPPORT_H
