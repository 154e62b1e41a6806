// loads_support.cpp: the load-test fixture and the interface-file reader of the tests.
#include "loads_support.h"

#include <array>
#include <cmath>
#include <vector>

#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "interface/records/records.h"
#include "interface_toolkit/file_system_support.h"
#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/simulated_sea_fake.h"
#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/sysopen.h"

namespace loads_test {

void LoadsTest::SetUp()
{
  // The reset comes before the settings below, since these live in the shared blocks it clears;
  // the folder must exist before the listing is opened in it.
  shell::reset_process();
  FolderTest::SetUp();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  shell::PRGCON.fem_extension = ".FEM";
  shell::LISPAG.MAXLIN = 1000000; // one long page: no page header among the lines looked at
  shell::LISPAG.LINES = 2;

  // The file system as the program opens it, 7 MD-file numbers, and MD-file 4 a scratch file.
  shell::SAFE_Block& S = shell::SAFE;
  // S refers to the shared block rather than copying it, so each S.IERR() below reads the status
  // that the call before it has left.
  test_support::set_file_system_parameters();
  // Both vectors need as many elements as the MD-file count given to OPEN00, here 7.
  std::vector<int> mnws(7, 1);
  std::vector<int> mmdfu(7, 0);
  mmdfu[0] = 10;
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = 0;
  int nwr = 0;
  vks::OPEN00(99, 7, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  ASSERT_EQ(S.IERR(), 0);
  std::string name(8, ' ');
  platform::FixedText<8> status("SCRATCH");
  vks::MAOP02(IFLOAD, 1, 14, platform::Chars(name.data(), 8), status);
  ASSERT_EQ(S.IERR(), 0);
  // The tests see only what the load routines print: the opening's lines go.
  platform::close(6);
  // Opening with replacement empties the file, so index 0 of a later listing() is the first line
  // printed by the test itself.
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
}

void LoadsTest::TearDown()
{
  // A test that expects a failure may leave a status behind; it is cleared before the files are
  // closed, and they are closed before the folder is taken down.
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  shell::reset_process();
  loads_test::sea_fakes = {}; // a test's fakes of the simulated sea end with it
  FolderTest::TearDown();
}

std::vector<std::string> LoadsTest::listing()
{
  // Unit 6 is closed afterwards, so a test that wants a second listing must open the unit again
  // first.
  return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS");
}

std::vector<Record> read_interface_file(const std::filesystem::path& PATH, int IFORM)
{
  constexpr int UNIT = 77;
  // Starting from a nonzero status makes an open that never sets it count as failed.
  int IOS = -1;
  interface::records::IFOPNR(UNIT,
                             PATH.parent_path().string() + "/",
                             PATH.filename().string(),
                             "",
                             "OLD",
                             IFORM == 1 ? "FORMATTED" : "UNFORMATTED",
                             IOS);
  EXPECT_EQ(IOS, 0) << PATH;
  std::vector<Record> out;
  if (IOS != 0)
    return out;
  constexpr int MAXDAT = 200; // a BEWAKIN record of 21 points has 173 values
  std::vector<float> RDATA(MAXDAT + 3);
  // TXTLIN refers to these buffers, so they must live as long as the read loop.
  std::array<std::array<char, 72>, 5> lines{};
  std::array<platform::Chars, 5> TXTLIN{};
  for (std::size_t i = 0; i < lines.size(); ++i)
    TXTLIN[i] = platform::Chars(lines[i]);
  platform::FixedText<8> NAME;
  int NDATA = 0, IEOF = 0, ICOMPL = 0, NRECS = 0;
  // What the first call returns is never stored; records are kept from the second call on.
  bool primed = false;
  for (;;) {
    interface::records::IFRREC(
      UNIT, IFORM, NAME, RDATA, MAXDAT, NDATA, TXTLIN, 5, IEOF, ICOMPL, NRECS, IOS);
    EXPECT_EQ(IOS, 0);
    if (IOS != 0)
      break;
    // Only the first NDATA values belong to the record. The end flag is tested after this, so a
    // record that arrives together with it is still kept.
    if (primed && !NAME.trimmed().empty())
      out.push_back(
        {std::string(NAME.trimmed()), std::vector<float>(RDATA.begin(), RDATA.begin() + NDATA)});
    primed = true;
    if (IEOF == -1)
      break;
  }
  int ICL = 0;
  interface::records::IFCLSR(UNIT, ICL);
  return out;
}

std::vector<Record> named(const std::vector<Record>& RECS, const std::string& NAME)
{
  // Matches keep their file order and duplicates stay; no match gives an empty vector.
  std::vector<Record> out;
  for (const Record& r : RECS)
    if (r.name == NAME)
      out.push_back(r);
  return out;
}

void single_member(std::array<float, 3> A, std::array<float, 3> B, float D)
{
  input::INPCNT.NDEPTH = 1;
  input::SEATAB.IDEPTH = 1;
  input::SEATAB.NSTAT = 1;
  loads::TypeBlock& TB = loads::type_block;
  TB.NTYPE = TB.ITYPE = TB.ISETYP = TB.NSEL = TB.ISEL = 1;
  int IERR = 0;
  // One member and two nodes, the same counts as NBELM and NNOD below.
  loads::tables.allocate(1, 2, IERR);
  ASSERT_EQ(IERR, 0);
  loads::MemberTables& T = loads::tables;
  T.MEMBEX(1) = 7;
  T.INOD1(1) = 1;
  T.INOD2(1) = 2;
  T.DIAM(1) = D;
  T.SECTYP(1) = "GPIPE";
  TB.NBELM = TB.NMEMB = 1;
  TB.NNOD = 2;
  loads::CurrentMember& M = loads::MEMBER;
  M.IBELM = 1;
  M.DIA = D;
  // For A = (0, 0, 0) and B = (3, 0, 4) the sum is 9 + 0 + 16 = 25, so P1P2 becomes 5.
  float L2 = 0.0f;
  for (int i = 1; i <= 3; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    T.XYZNOD(1, i) = M.P1(i) = M.XNOD1(i) = A[k];
    T.XYZNOD(2, i) = M.P2(i) = M.XNOD2(i) = B[k];
    L2 += (B[k] - A[k]) * (B[k] - A[k]);
  }
  M.P1P2 = std::sqrt(L2);
}

void whole_member()
{
  // P1, P2 and P1P2 must already be set, for instance by single_member, which does not fill XP1,
  // XP2 or XLENG itself.
  loads::CurrentMember& M = loads::MEMBER;
  M.XP1 = M.P1;
  M.XP2 = M.P2;
  M.XLENG = M.P1P2;
  M.DIST1 = M.DIST2 = 0.0f;
  M.surface_cut_end = 0;
}

} // namespace loads_test
