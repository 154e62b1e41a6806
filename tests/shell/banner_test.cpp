// banner_test.cpp: the run banner page with the host, clock and configuration answers fixed, and
// the block letters.
#include "shell/banner.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/sysclock.h"
#include "platform/sysquery.h"
#include "shell/cmdline.h"
#include "shell/config.h"
#include "shell/dates.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "shell/runenv.h"
#include "shell/sysinfo.h"
#include "support/scratch.h"

namespace shell_banner_test {

namespace {

namespace fs = std::filesystem;

// page() and LongTitleReplacesTheNotice open this unit themselves, and TearDown closes it, so a
// test that stops half way cannot leave it open for the next one.
constexpr int UNIT = 21;

// The whole page of a run of KAVEL 6.3-02 on HOST1 (processor 8664, Linux 5.15.12) by jdoe at
// 09:05:07 on 22 January 2013, installation "Site A": every line as written, blank lines as one
// blank.
constexpr std::string_view GOLDEN = R"(1
 
 
 
 
 
                               ****************        **********        *************        ****        ****          ******
                               ****************      **************      **************       ****        ****         ********
                                     ****           *****      *****     ****       ****       ****      ****         ****  ****
                                     ****           ****        ****     ****       ****       ****      ****        ****    ****
                                     ****           ****        ****     **************         ****    ****        ****      ****
                                     ****           ****        ****     *************          ****    ****       ****************
                                     ****           ****        ****     ****     ****           ****  ****        ****************
                                     ****           *****      *****     ****      ****          ****  ****        ****        ****
                                     ****            **************      ****       ****          ********         ****        ****
                                     ****              **********        ****        ****          ******          ****        ****
 
 
 
                                    *********************************************************
                                    *********************************************************
                                    **                                                     **
                                    **                                                     **
                                    **     *    *    ***    *     *  *******  *            **
                                    **     *   *    *   *   *     *  *        *            **
                                    **     *  *    *     *  *     *  *        *            **
                                    **     ***     *     *   *   *   *****    *            **
                                    **     *  *    *******   *   *   *        *            **
                                    **     *   *   *     *    * *    *        *            **
                                    **     *    *  *     *     *     *******  *******      **
                                    **                                                     **
                                    **                                                     **
                                    **                                                     **
                                    **                                                     **
                                    **                                                     **
                                    *********************************************************
                                    *********************************************************
 
 
                                              For support contact the installation.
 
 
 
               Program id   : 6.3-02                                           Computer         : 8664
               Release date : 22-JAN-2013                                      Impl. update     :
               Access time  : 22-JAN-2013 09:05:07                             Operating system : Linux 5.15 [12]
               User id      : jdoe                                             CPU id           : 0000201301
                                                                               Installation     : Site HOST1
 
 
               This program is licensed software of the TORVA family; use it as your licence allows.
 
 )";

// The host answers, the clock and the configuration lines live outside the fixture, shared by the
// whole process. SetUp therefore puts all three into a known state, and TearDown takes them back
// out so that later tests do not see them.
class Banner : public ::testing::Test {
protected:
  // The reset has to come first: config() adds to the lines CFGCOM already holds, so lines left
  // from an earlier test would otherwise stand before this one's.
  void SetUp() override
  {
    shell::reset_process();
    host_.computer_name = "HOST1";
    host_.user_name = "jdoe";
    host_.processor_type = "8664";
    // Major number in the low byte, minor in the next, the third number from bit 16 up: 5, 15 and
    // 12 are printed as "Linux 5.15 [12]".
    host_.version = 5u | (15u << 8) | (12u << 16);
    // The platform gets the addresses of fixture members here and for the clock below. TearDown
    // must set both back to null, because the members are destroyed right after it.
    platform::set_host_answers(&host_);
    platform::set_fixed_time(&time_);
    config({"INSTALLATION Site A"});
  }
  void TearDown() override
  {
    platform::close(UNIT);
    platform::set_host_answers(nullptr);
    platform::set_fixed_time(nullptr);
    shell::reset();
  }
  // Appends to the configuration and never replaces it. N is both the count and the 1-based index
  // of the last line, so it is raised before the store: with N at 0 the first text goes to
  // LINE(1). A test calling this adds its lines after the INSTALLATION line from SetUp.
  static void config(std::initializer_list<std::string_view> lines)
  {
    for (std::string_view l : lines) {
      shell::CFGCOM.N += 1;
      shell::CFGCOM.LINE(shell::CFGCOM.N) = l;
    }
  }
  // Prints the banner on UNIT into a fresh file and returns its lines.
  std::vector<std::string> page(std::string_view title = "",
                                std::string_view notes = "",
                                std::string_view style = "LONG")
  {
    // The same name serves every call. The file is replaced on opening, so a test may call page()
    // several times and each result holds one banner only.
    const fs::path file = dir_ / "banner.lis";
    // EXPECT, not ASSERT: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(test_support::open_replace(UNIT, file), 0);
    // Title and notes are limited to 100 characters here. The 91-character title of
    // TitleNotesAndAddresses fits; the 170-character one of LongTitleReplacesTheNotice would not,
    // so that test calls BANNER directly.
    platform::FixedText<100> t(title);
    platform::FixedText<100> n(notes);
    // The date passed here is printed as the release date, while the access time comes from the
    // clock. Both show 22-JAN-2013 only because time_ is set to the same day.
    shell::BANNER(UNIT, "KAVEL", t, "6.3-02", "", n, "22-JAN-2013", style);
    return test_support::close_and_read(UNIT, file);
  }
  test_support::ScratchDir dir_{"banner"};
  platform::HostAnswers host_;
  // 09:05:07 on 22 January 2013. It yields the access time and also the CPU id, which is year and
  // month padded to ten digits: 0000201301.
  platform::LocalTime time_{2013, 1, 22, 9, 5, 7, 0};
};

// Cuts at each LF and keeps what follows the last one, even if empty: "a\n" gives "a" and "", and
// an empty text gives one empty line. GOLDEN ends in a blank without an LF, so its last element is
// that one-blank line.
std::vector<std::string> split(std::string_view text)
{
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t e; (e = text.find('\n', p)) != std::string_view::npos; p = e + 1)
    out.emplace_back(text.substr(p, e - p));
  out.emplace_back(text.substr(p));
  return out;
}

TEST_F(Banner, LongPageIsStable)
{
  EXPECT_EQ(page(), split(GOLDEN));
  // WIDE must give the same page as LONG. This is also a second banner in one process, so nothing
  // kept from the first may change it.
  EXPECT_EQ(page("", "", "WIDE"), split(GOLDEN));
}

TEST_F(Banner, NoneWritesNothing)
{
  EXPECT_TRUE(page("", "", "NONE").empty());
}

// A style BANNER does not know gives the narrow page in an interactive run and the wide one in a
// batch run.
TEST_F(Banner, UnknownStyleFollowsBatchMode)
{
  EXPECT_EQ(page("", "", "ODD").front(), "1");
  EXPECT_LT(page("", "", "ODD").size(), split(GOLDEN).size()); // the narrow page
  // This reset does not touch the platform's fixed host and clock: the last page still has to
  // equal GOLDEN, and they are not set again.
  shell::reset(); // ISBTCH answered "no" above and keeps that until reset
  config({"INSTALLATION Site A"});
  // Must stand before the next page(), since the first question about batch mode settles the
  // answer until a reset.
  shell::ParseArgString("/RUN-MODE=BATCH");
  EXPECT_EQ(page("", "", "ODD"), split(GOLDEN));
}

TEST_F(Banner, NarrowPageFitsSeventyNineColumns)
{
  const std::vector<std::string> p = page("A TITLE", "", "SHORT");
  ASSERT_GT(p.size(), 20u);
  for (const std::string& l : p)
    EXPECT_LE(l.size(), 79u) << l;
  EXPECT_EQ(p[0], "1");
  // Seven characters after 36 blanks fill columns 37 to 43, so the narrow page is centred on
  // column 40, the wide one on column 65.
  EXPECT_EQ(p[10], std::string(36, ' ') + "A TITLE");
}

// Only the left half of the row goes. The row itself stays, with the CPU id still at column 80, so
// the lines below do not move up.
TEST_F(Banner, BlankUserDropsItsLine)
{
  host_.user_name.reset();
  platform::set_host_answers(&host_);
  const std::vector<std::string> p = page();
  ASSERT_GE(p.size(), 47u);
  EXPECT_EQ(p[46], std::string(79, ' ') + "CPU id           : 0000201301");
}

TEST_F(Banner, UpperCaseInstallation)
{
  // Comes after the INSTALLATION line of SetUp, and both take effect. The whole page is raised,
  // including the user name and the notices, not just the configured texts.
  config({"LETTER-CASE UPPER"});
  std::vector<std::string> expected = split(GOLDEN);
  for (std::string& l : expected)
    for (char& c : l)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(page(), expected);
}

TEST_F(Banner, TitleNotesAndAddresses)
{
  // The second line starts with a blank and so continues the first. Each word becomes an address
  // line of its own, giving three.
  config({"LOCAL-ADDRESSES Desk-1 Room-2", " Phone-3"});
  const std::string title = std::string(80, 't') + "Second part";
  const std::vector<std::string> p = page(title, std::string(60, 'n'));
  // The title's first 80 characters centred on column 65 on line 33; the frame takes its width
  // from the title (columns 18 to 112).
  EXPECT_EQ(p[32],
            std::string(17, ' ') + "**" + std::string(5, ' ') + std::string(80, 't') +
              std::string(6, ' ') + "**");
  // The frame is the text's width plus 15: two stars and five blanks on the left, six blanks and
  // two stars on the right. The 80-character title gives 95, the 42-column block letters of GOLDEN
  // give 57.
  EXPECT_EQ(p[19], std::string(17, ' ') + std::string(95, '*'));
  EXPECT_EQ(p[39], std::string(59, ' ') + "Second part"); // line 40, centred
  EXPECT_EQ(p[41], std::string(46, ' ') + "For support contact the installation.");
  EXPECT_EQ(p[45].substr(15, 21), "Program id   : 6.3-02"); // two lines down
  EXPECT_EQ(p[52], std::string(15, ' ') + "Special notes for this program version :");
  // Notes are broken after 50 characters, so 60 of them make a line of 50 and one of 10.
  EXPECT_EQ(p[53], std::string(18, ' ') + std::string(50, 'n'));
  EXPECT_EQ(p[54], std::string(18, ' ') + std::string(10, 'n'));
  EXPECT_EQ(p[57].substr(0, 20), std::string(15, ' ') + "This ");
  EXPECT_EQ(p[58], std::string(18, ' ') + "Desk-1");
  EXPECT_EQ(p[59], std::string(18, ' ') + "Room-2");
  EXPECT_EQ(p[60], std::string(18, ' ') + "Phone-3");
  EXPECT_EQ(p.size(), 63u); // two blank lines close the page
}

// The title is used in three parts: characters 1 to 80 in the frame, 81 to 160 on the line below
// it, and the rest in place of the licence notice. That notice is element 50 in GOLDEN and 52
// here, as the second part moves everything below it down by two.
TEST_F(Banner, LongTitleReplacesTheNotice)
{
  const fs::path file = dir_ / "t.lis";
  ASSERT_EQ(test_support::open_replace(UNIT, file), 0);
  const std::string title = std::string(160, 'a') + "Own notice";
  shell::BANNER(UNIT, "KAVEL", title, "6.3-02", "", "", "22-JAN-2013", "LONG");
  const std::vector<std::string> lines = test_support::close_and_read(UNIT, file);
  ASSERT_GE(lines.size(), 54u);
  EXPECT_EQ(lines[52], std::string(15, ' ') + "Own notice");
}

// After IOUNIT has been called with UNIT in ou, a banner on that unit must be exactly the page it
// gives without the call.
TEST_F(Banner, ListingUnitGoesThroughLislin)
{
  int iu = 5;
  int ou = UNIT;
  shell::IOUNIT(1, iu, ou);
  EXPECT_EQ(page(), split(GOLDEN));
}

TEST_F(Banner, RealHostUserAndDate)
{
  // A run on this machine: the identification lines carry the host's own answers and today's
  // date, not the fixed ones of the other cases.
  platform::set_host_answers(nullptr);
  // Both overrides are removed before the reset, so that questions asked after it reach the real
  // machine.
  platform::set_fixed_time(nullptr);
  shell::reset(); // the answers kept so far were the fixed ones
  config({"INSTALLATION Site A"});
  // The date is taken before and after the page, and either is accepted, because midnight may pass
  // while the banner is printed.
  platform::FixedText<11> before;
  shell::DATTXT(before.chars());
  const std::vector<std::string> p = page();
  platform::FixedText<11> after;
  shell::DATTXT(after.chars());
  ASSERT_GE(p.size(), 48u);

  const std::string cpu = platform::processor_type().substr(0, 25);
  EXPECT_EQ(p[43].substr(79), "Computer         : " + cpu);
  // A label of 15 characters and a date of 11 make 26. The time starts after one blank at index
  // 42, which puts its first colon at index 44.
  const std::string access = p[45].substr(15, 26);
  EXPECT_TRUE(access == "Access time  : " + before.str() ||
              access == "Access time  : " + after.str())
    << access;
  EXPECT_EQ(p[45].substr(41, 1), " ");
  EXPECT_EQ(p[45][44], ':'); // HH:MM:SS
  const std::optional<std::string> user = platform::user_name(256);
  ASSERT_TRUE(user.has_value()); // the test runs as a user with a name
  // The page cuts the user name to 20 characters, so 15 for the label plus 20 gives the 35 taken
  // here. Shorter names are blank padded, hence the trim.
  EXPECT_EQ(platform::trim(p[46].substr(15, 35)), "User id      : " + user->substr(0, 20));
  const std::string host = platform::computer_name(50).value_or(" ");
  EXPECT_EQ(p[47].substr(79), "Installation     : " + ("Site " + host).substr(0, 25));
  // CPU id: this month as CCYYMM in ten digits.
  const std::string ccyymm = platform::date_ccyymmdd().substr(0, 6);
  EXPECT_EQ(p[46].substr(79), "CPU id           : 0000" + ccyymm);
}

TEST(Blklet, Widths)
{
  struct WidthCase {
    std::string_view text;
    // Length of each of the seven rows handed to BLKLET; glyphs that do not fit in it are cut.
    int rowlen;
    int width;
  };
  // A glyph is followed by a gap of 2 that counts only if something comes after it and it fits:
  // "KAVEL" in 20 columns gives 6 + 2 + 7 + 2 = 17, but in 6 columns K fills the row and the width
  // stays 6.
  const WidthCase cases[] = {
    {"KAVEL", 131, 42}, // 6 + 7 + 7 + 7 + 7 and four gaps of 2
    {"kavel", 131, 42}, // lower case is drawn as upper case
    {"A-B", 131, 16},   // the hyphen is outside the font and leaves no space
    {"1.", 131, 12},    // narrow glyphs: 5 + 2 + 5
    {"A B  ", 131, 25}, // an inner blank is a glyph, trailing blanks are not
    {"", 131, 0},
    {"KAVEL", 20, 17}, // K and A fit; V would end at 24: cut, the gap counted
    {"KAVEL", 6, 6},
  };
  for (const WidthCase& c : cases) {
    std::array<std::string, 7> rows;
    std::array<platform::Chars, 7> views;
    for (int r = 0; r < 7; ++r) {
      // Filled with 'x' so that any column BLKLET leaves unwritten shows up in the blank check
      // below.
      rows[static_cast<std::size_t>(r)] = std::string(static_cast<std::size_t>(c.rowlen), 'x');
      // The view points into the string's own buffer, so the string must have its final size first
      // and must not be reassigned while the view is in use.
      views[static_cast<std::size_t>(r)] =
        platform::Chars(rows[static_cast<std::size_t>(r)].data(), c.rowlen);
    }
    // Starts at -1 so that the empty text, whose width is 0, passes only if BLKLET really sets the
    // width.
    int w = -1;
    shell::BLKLET(c.text, '#', views, w);
    EXPECT_EQ(w, c.width) << c.text;
    for (const std::string& r : rows) // nothing drawn beyond the width, all blank filled
      EXPECT_EQ(r.find_first_not_of(' ', static_cast<std::size_t>(w)), std::string::npos) << c.text;
  }
}

TEST(Blklet, DrawsWithTheMark)
{
  std::array<std::string, 7> rows;
  std::array<platform::Chars, 7> views;
  for (int r = 0; r < 7; ++r) {
    rows[static_cast<std::size_t>(r)] = std::string(10, ' ');
    views[static_cast<std::size_t>(r)] =
      platform::Chars(rows[static_cast<std::size_t>(r)].data(), 10);
  }
  int w = 0;
  // The L is 7 wide in rows of 10: the top row has only its stem, the bottom row its full foot,
  // and the last three columns stay blank.
  shell::BLKLET("L", '@', views, w);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(rows[0], "@         ");
  EXPECT_EQ(rows[6], "@@@@@@@   ");
}

// Only the first character is taken over, and the rest of the output is blanked: the old "yz" must
// be gone, and "bc" must not appear. A character without an upper case, such as 9, passes
// unchanged.
TEST(Upchr1, FirstCharacterUpperCased)
{
  platform::FixedText<3> out("xyz");
  shell::UPCHR1(out.chars(), "abc");
  EXPECT_EQ(out.view(), "A  ");
  shell::UPCHR1(out.chars(), "9");
  EXPECT_EQ(out.view(), "9  ");
}

} // namespace

} // namespace shell_banner_test
