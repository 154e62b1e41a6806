// model_support.h: the fixture of the model-file and geometry-access tests: a fresh folder
// (working folder and TMPDIR), the whole process reset, the listing and the message module on
// unit 6, the file system and the toolkit's tables set up as the program's start sets them up,
// and the scratch model database open as MD-file 1. Helpers put superelements straight into
// the database, write small model files in either form, find and take away their records, and
// give a top file that holds its hierarchy.
#ifndef TESTS_INTERFACE_MODEL_SUPPORT_H
#define TESTS_INTERFACE_MODEL_SUPPORT_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace model_test {

//! One interface record: its name and its values in the database form (word 1 the length,
//! filled in by the helpers).
struct Rec {
  std::string name;
  std::vector<float> values; // the values from word 2 on
};

class ModelTest : public test_support::FolderTest {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Ends the process's state as TearDown does and starts it afresh by the fixture's SetUp, the
  //! listing begun anew and the test's folder kept: for a test that loads several models, each
  //! as a run loads its one.
  void restart();
  //! Opens the scratch database (MD-file 1, "R1.QEB") and selects it for input and output.
  void open_database();
  //! Puts RECS as superelement IREF of the database (as a model file copied there would be) and
  //! saves and releases its headers.
  void put_superelement(int IREF, const std::vector<Rec>& RECS);
  //! Writes RECS as the model file FILE (formatted or not) through the results database's
  //! sequential output, ended by IEND; returns the close status.
  int write_model_file(std::string_view FILE, bool FORMATTED, const std::vector<Rec>& RECS);
  //! Closes the listing and returns its lines, trailing blanks removed.
  std::vector<std::string> listing();
  //! Whether some line of the listing so far holds TEXT (the listing stays open).
  bool listed(std::string_view TEXT);
  //! The listing's lines written since the last call (the listing stays open).
  std::vector<std::string> new_lines();

private:
  std::size_t read_ = 0; // the bytes of the listing new_lines has given
};

//! Writes RECS as the model file FILE (formatted or not) through the results database's
//! sequential output, ended by IEND; returns the close status. Needs no open database: a run of
//! the whole program can be given its model with it.
int write_model_file(std::string_view FILE, bool FORMATTED, const std::vector<Rec>& RECS);

//! The record of NAME in RECS whose word 2 (the first value) is FIRST, or whose internal number
//! (word 3) is FIRST for GNODE and GELMNT1 (a test failure when none is).
Rec& find_record(std::vector<Rec>& RECS, const std::string& NAME, float FIRST);

//! RECS without that record.
void drop_record(std::vector<Rec>& RECS, const std::string& NAME, float FIRST);

//! A top file that holds the hierarchy (HIERARCH and HSUPTRAN records, IDENT of level 2 and type
//! 1): occurrences 2 and 3 of type 5, then 4 of type 6, each moved along x in the top's axes.
std::vector<Rec> hierarchy_holding_top();

//! A transformation as words 6-17 of GELMNT2: the rotation by columns, then the translation.
std::vector<float> connection(int SUB, int ITYPE, const std::vector<float>& ROT_T);

//! TEXT with its place "{9/12}" written as the reader names it: "at line 9" (FORMATTED) or "at
//! record 12" (unformatted). TEXT without one comes back as it is.
std::string placed(std::string TEXT, bool FORMATTED);

//! The loaded model's extent in global z, {ZMIN, ZMAX}, by model_z_extent, checked (a test
//! failure otherwise) to be to the bit that of its nodes one by one: every node 1 .. NNOD of
//! every occurrence of every type through GEOSEL, GEOCUR and GEONOD.
std::array<float, 2> checked_z_extent();

} // namespace model_test

#endif // TESTS_INTERFACE_MODEL_SUPPORT_H
