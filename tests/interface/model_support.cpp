// model_support.cpp: the model-file test fixture.
#include "model_support.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/superelement.h"
#include "interface/geometry.h"
#include "interface_toolkit/file_system_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/safe.h"
#include "vks/mdfile.h"

namespace model_test {

// The order matters: the process is reset before anything is opened, the folder must exist before
// KAVEL.LIS is placed in it, and unit 6 must be open before the file system is set up to send its
// messages to the listing. The listing is replaced, so read_ goes back to 0 with it.
void ModelTest::SetUp()
{
  shell::reset_process();
  FolderTest::SetUp();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  read_ = 0;
  ASSERT_EQ(test_support::open_file_system(test_support::Messages::ON_LISTING), 0);
}

void ModelTest::restart()
{
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  shell::reset_process();
  FolderTest::TearDown();
  // A virtual call: in a derived fixture its override runs, so one that opens the database in
  // SetUp has it open again after a restart.
  SetUp(); // the fixture's own
}

void ModelTest::TearDown()
{
  // The listing is read while the folder and unit 6 still exist; this closes the unit, so it comes
  // before the resets.
  if (HasFailure())
    for (const std::string& l : listing())
      std::printf("LIS| %s\n", l.c_str());
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  shell::reset_process();
  FolderTest::TearDown();
}

void ModelTest::open_database()
{
  // Passed as a variable because OPEN73 reports failure by putting ERROR in it.
  platform::FixedText<16> status("SCRATCH");
  helvik::OPEN73(1, "", "R1", ".QEB", status);
  ASSERT_NE(status.trimmed(), "ERROR");
  int in = 1;
  int out = 1;
  int ierr = 0;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ierr);
  ASSERT_EQ(ierr, 0);
}

void ModelTest::put_superelement(int IREF, const std::vector<Rec>& RECS)
{
  int ierr = 0;
  helvik::RSEL73(ierr);
  ASSERT_EQ(ierr, 0);
  for (const Rec& r : RECS) {
    std::vector<float> w;
    // Word 1 counts itself: three values give a length of 4, which is also w.size().
    w.push_back(static_cast<float>(r.values.size() + 1));
    w.insert(w.end(), r.values.begin(), r.values.end());
    int lbuf = static_cast<int>(w.size());
    helvik::PRES73(r.name, static_cast<int>(w.size()), w, lbuf, ierr);
    // 7305 here, and 7342 from PSEL73 below, are accepted like 0; any other code ends the helper
    // at once.
    ASSERT_TRUE(ierr == 0 || ierr == 7305) << r.name << ": " << ierr;
  }
  helvik::PSEL73(IREF, ierr);
  ASSERT_TRUE(ierr == 0 || ierr == 7342) << ierr;
  helvik::RSEL73(ierr);
  ASSERT_EQ(ierr, 0);
}

int ModelTest::write_model_file(std::string_view FILE, bool FORMATTED, const std::vector<Rec>& RECS)
{
  return model_test::write_model_file(FILE, FORMATTED, RECS);
}

int write_model_file(std::string_view FILE, bool FORMATTED, const std::vector<Rec>& RECS)
{
  constexpr int UNIT = 40;
  const std::string_view KIND = FORMATTED ? "FORMATTED" : "UNFORMATTED";
  platform::OpenSpec spec;
  spec.file = std::string(FILE);
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = FORMATTED;
  if (platform::open(UNIT, spec) != 0)
    return -1;
  int in = 0;
  int out = UNIT;
  int ierr = 0;
  helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
  EXPECT_EQ(ierr, 0);
  std::vector<Rec> all = RECS;
  // Added to a copy, so the caller's RECS stays without the end record.
  all.push_back({"IEND", {0, 0, 0}});
  for (const Rec& r : all) {
    std::vector<float> w;
    w.push_back(static_cast<float>(r.values.size() + 1));
    w.insert(w.end(), r.values.begin(), r.values.end());
    int lbuf = static_cast<int>(w.size());
    helvik::PRES73(r.name, static_cast<int>(w.size()), w, lbuf, ierr);
    EXPECT_EQ(ierr, 0) << r.name;
  }
  in = 0;
  // The negated unit goes to SRES73 after the last record and before the unit is closed.
  out = -UNIT;
  helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
  return platform::close(UNIT);
}

std::vector<std::string> ModelTest::listing()
{
  return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS");
}

bool ModelTest::listed(std::string_view TEXT)
{
  // Buffered output must reach the file first, as it is read back by path while unit 6 is still
  // open.
  platform::flush(6);
  const std::string all = test_support::read_bytes(dir_ / "KAVEL.LIS");
  return all.find(TEXT) != std::string::npos;
}

std::vector<std::string> ModelTest::new_lines()
{
  platform::flush(6);
  const std::string all = test_support::read_bytes(dir_ / "KAVEL.LIS");
  std::vector<std::string> lines;
  std::size_t at = std::min(read_, all.size());
  // Only lines ended by a newline are given. With "ab\ncd" the call returns "ab" and leaves read_
  // at 3, so "cd" comes whole in a later call.
  for (std::size_t end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(all.substr(at, end - at));
  read_ = at;
  return lines;
}

Rec& find_record(std::vector<Rec>& RECS, const std::string& NAME, float FIRST)
{
  // Index 1 is word 3: a GELMNT1 of {501, 1, 15, ...} is found by 1, not by 501. The first match
  // wins.
  const std::size_t k = NAME == "GNODE" || NAME == "GELMNT1" ? 1 : 0;
  const auto at = std::find_if(RECS.begin(), RECS.end(), [&](const Rec& r) {
    return r.name == NAME && r.values.size() > k && r.values[k] == FIRST;
  });
  EXPECT_NE(at, RECS.end()) << NAME << " " << FIRST;
  return *at;
}

void drop_record(std::vector<Rec>& RECS, const std::string& NAME, float FIRST)
{
  const Rec& r = find_record(RECS, NAME, FIRST);
  // The vector is contiguous, so the address difference is the record's index. The erase
  // invalidates references to this and later records.
  RECS.erase(RECS.begin() + (&r - RECS.data()));
}

std::vector<Rec> hierarchy_holding_top()
{
  const auto occurrence = [](float REF, float TYPE) {
    return Rec{"HIERARCH", {REF, TYPE, 0, 1, REF, 1, 0}};
  };
  // After REF comes a 4 by 4 matrix by columns: an identity rotation, then DX, 0, 0, 1 as the last
  // column.
  const auto moved = [](float REF, float DX) {
    return Rec{"HSUPTRAN", {REF, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, DX, 0, 0, 1}};
  };
  // The top's seventh value, 3, counts the occurrences listed after it: 2, 3 and 4. Theirs is 0.
  return {{"IDENT", {2, 1, 0}},
          {"HIERARCH", {1, 1, 0, 2, 1, 1, 3, 2, 3, 4}},
          occurrence(2, 5),
          occurrence(3, 5),
          occurrence(4, 6),
          moved(2, 10),
          moved(3, 20),
          moved(4, 30)};
}

std::vector<float> connection(int SUB, int ITYPE, const std::vector<float>& ROT_T)
{
  // These four values become words 2-5 once the length is put in front, so ROT_T's twelve numbers
  // start at word 6.
  std::vector<float> v{static_cast<float>(SUB), 0.f, static_cast<float>(ITYPE), 0.f};
  v.insert(v.end(), ROT_T.begin(), ROT_T.end());
  return v;
}

std::string placed(std::string TEXT, bool FORMATTED)
{
  // Each search starts at the previous hit, and a miss carries through to the last. In "bad
  // {9/12}" the hits are 4, 6 and 9, giving "9" or "12", and six characters are replaced.
  const std::size_t open = TEXT.find('{');
  const std::size_t slash = TEXT.find('/', open);
  const std::size_t close = TEXT.find('}', slash);
  if (open == std::string::npos || slash == std::string::npos || close == std::string::npos)
    return TEXT;
  const std::string place = FORMATTED ? "at line " + TEXT.substr(open + 1, slash - open - 1)
                                      : "at record " + TEXT.substr(slash + 1, close - slash - 1);
  return TEXT.replace(open, close - open + 1, place);
}

std::array<float, 2> checked_z_extent()
{
  // Opposite infinities let the first node set both bounds.
  float ZMIN = std::numeric_limits<float>::infinity();
  float ZMAX = -ZMIN;
  int ntypes = 0;
  interface::GEONTY(ntypes);
  for (int t = 1; t <= ntypes; ++t) {
    int isetyp = 0, nsel = 0, nbelm = 0, nnod = 0, nload = 0;
    interface::GEOSEL(t, isetyp, nsel, nbelm, nnod, nload);
    for (int occ = 1; occ <= nsel; ++occ) {
      // GEONOD takes no occurrence, so GEOCUR must select it before the nodes are read.
      interface::GEOCUR(t, occ);
      for (int n = 1; n <= nnod; ++n) {
        int inodx = 0;
        std::array<float, 3> xyz{};
        interface::GEONOD(n, inodx, xyz);
        ZMIN = std::min(ZMIN, xyz[2]);
        ZMAX = std::max(ZMAX, xyz[2]);
      }
    }
  }
  std::array<float, 2> extent{};
  interface::model_z_extent(extent[0], extent[1]);
  EXPECT_EQ(extent[0], ZMIN);
  EXPECT_EQ(extent[1], ZMAX);
  return extent;
}

} // namespace model_test
