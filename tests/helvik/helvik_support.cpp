// helvik_support.cpp: the results-database test fixture.
#include "helvik_support.h"

#include <cstdio>

#include "helvik/rftab.h"
#include "interface_toolkit/file_system_support.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/driver/reset_process.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/reset.h"

namespace helvik_test {

void DatabaseTest::SetUp()
{
  shell::reset_process();
  FolderTest::SetUp();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  // The driver's opening (the message module stays as the reset left it).
  ASSERT_EQ(test_support::open_file_system(test_support::Messages::LEFT_AS_THEY_ARE), 0);
}

void DatabaseTest::TearDown()
{
  if (HasFailure()) // the listing tells what the database reported
    for (const std::string& l : listing())
      std::printf("LIS| %s\n", l.c_str());
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  shell::reset_process();
  FolderTest::TearDown();
}

std::vector<std::string> DatabaseTest::listing()
{
  return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS");
}

bool DatabaseTest::listed(std::string_view TEXT)
{
  platform::flush(6);
  const std::string all = test_support::read_bytes(dir_ / "KAVEL.LIS");
  return all.find(TEXT) != std::string::npos;
}

std::string open73(int IFILE, std::string_view NAME, std::string_view STATUS)
{
  platform::FixedText<16> status(STATUS);
  helvik::OPEN73(IFILE, "", NAME, "", status);
  return std::string(status.trimmed());
}

} // namespace helvik_test
