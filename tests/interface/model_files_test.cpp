// model_files_test.cpp: the form probe of model files written by the test in either form, with
// its one retry, its messages, and the names and files it refuses.
#include "interface/model_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model_support.h"
#include "platform/recio.h"

namespace interface_model_files_test {

namespace {

using model_test::Rec;

constexpr int UNIT = 31;

const std::vector<Rec> SMALL = {{"IDENT", {1, 12, 0}}, {"GNODE", {101, 1, 6, 0}}};

class FormProbe : public model_test::ModelTest {
protected:
  // QEFOPN of "T" + INUM trying FIRST first; returns the form that worked (blank on failure).
  std::string probe(int INUM, std::string_view FIRST, int IPRINT, int& IOSTAT)
  {
    platform::FixedText<11> form(FIRST);
    platform::FixedText<300> full;
    interface::QEFOPN("", "T", INUM, form, UNIT, IPRINT, full, IOSTAT);
    full_ = std::string(full.trimmed());
    return IOSTAT == 0 ? std::string(form.trimmed()) : std::string();
  }
  std::string full_;
};

TEST_F(FormProbe, EachFormIsFoundWhicheverIsTriedFirst)
{
  ASSERT_EQ(write_model_file("T12.FEM", true, SMALL), 0);
  ASSERT_EQ(write_model_file("T13.FEM", false, SMALL), 0);
  struct Case {
    int INUM;
    const char* first;
    const char* found;
  };
  for (const Case c : {Case{12, "FORMATTED", "FORMATTED"},
                       Case{12, "UNFORMATTED", "FORMATTED"},
                       Case{13, "FORMATTED", "UNFORMATTED"},
                       Case{13, "UNFORMATTED", "UNFORMATTED"}}) {
    int ios = -1;
    EXPECT_EQ(probe(c.INUM, c.first, 0, ios), c.found) << c.INUM << " tried " << c.first;
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(full_, "T" + std::to_string(c.INUM) + ".FEM");
    // The unit is left at the first record, in the form found.
    platform::FixedText<8> name;
    std::vector<float> v(4);
    if (std::string(c.found) == "FORMATTED") {
      std::string rec;
      ASSERT_EQ(platform::read_record(UNIT, rec), 0);
      EXPECT_EQ(rec.substr(0, 5), "IDENT");
    } else {
      const platform::MutBytes PIECES[] = {{name.data(), 8}, {v.data(), 16}};
      ASSERT_EQ(platform::read_unformatted(UNIT, PIECES), 0);
      EXPECT_EQ(name.trimmed(), "IDENT");
    }
    platform::close(UNIT);
  }
  EXPECT_FALSE(listed("is not a")); // messages off
}

TEST_F(FormProbe, TheRetryIsAnnouncedWhenMessagesAreOn)
{
  ASSERT_EQ(write_model_file("T13.FEM", false, SMALL), 0);
  int ios = -1;
  EXPECT_EQ(probe(13, "FORMATTED", 1, ios), "UNFORMATTED");
  platform::close(UNIT);
  const std::vector<std::string> lis = listing();
  bool first = false;
  bool second = false;
  for (const std::string& l : lis) {
    first = first || l.find("T13.FEM is not a FORMATTED file.") != std::string::npos;
    second = second || l.find("Trying UNFORMATTED read instead.") != std::string::npos;
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

TEST_F(FormProbe, ModelFilesAreOpenedForReadingOnly)
{
  // The program only reads a model: it asks for no write access, which a model kept read-only
  // (under version control, on a shared disk) does not give. Both forms, writable or not.
  ASSERT_EQ(write_model_file("T12.FEM", true, SMALL), 0);
  ASSERT_EQ(write_model_file("T13.FEM", false, SMALL), 0);
  std::filesystem::permissions(dir_ / "T13.FEM", std::filesystem::perms::owner_read);
  for (const int INUM : {12, 13}) {
    int ios = -1;
    EXPECT_NE(probe(INUM, "FORMATTED", 0, ios), "") << INUM;
    platform::InquireResult r;
    platform::inquire_unit(UNIT, r);
    EXPECT_TRUE(r.opened) << INUM;
    EXPECT_TRUE(r.read_only) << INUM;
    platform::close(UNIT);
  }
}

TEST_F(FormProbe, MissingGarbledAndUnnameableFilesFail)
{
  int ios = 0;
  EXPECT_EQ(probe(14, "FORMATTED", 0, ios), "");
  EXPECT_EQ(ios, platform::ios::FILE_NOT_FOUND);
  // Binary bytes that are no unformatted record either: both forms fail, nothing stays open.
  test_support::write_bytes(dir_ / "T15.FEM", std::string("\x01\x02\x03\x04\xff\xfe\x00\x10", 8));
  EXPECT_EQ(probe(15, "FORMATTED", 0, ios), "");
  EXPECT_NE(ios, 0);
  platform::InquireResult r;
  platform::inquire_unit(UNIT, r);
  EXPECT_FALSE(r.opened);
  // A prefix that makes the name too long, and one with a control character.
  platform::FixedText<11> form("FORMATTED");
  platform::FixedText<300> full;
  interface::QEFOPN(std::string(260, 'P'), "T", 1, form, UNIT, 0, full, ios);
  EXPECT_EQ(ios, platform::ios::FILE_NAME_ERROR);
  interface::QEFOPN("A\nB", "T", 1, form, UNIT, 0, full, ios);
  EXPECT_EQ(ios, platform::ios::FILE_NAME_ERROR);
}

} // namespace

} // namespace interface_model_files_test
