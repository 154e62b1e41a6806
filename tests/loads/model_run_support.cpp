// model_run_support.cpp: the load-test fixture over a model read from a model file.
#include "model_run_support.h"

#include <cstdio>

#include "input/blocks/exectl.h"
#include "interface/database_open.h"
#include "interface/model_load.h"
#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdfile.h"

namespace loads_test {

void ModelRun::SetUp()
{
  shell::reset_process();
  FolderTest::SetUp();
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  int nstars = 5;
  int mstaru = 3;
  shell::MESSAG(6, nstars, mstaru);
  shell::SAFE.listing_unit() = 6;
  shell::PRGCON.fem_extension = ".FEM";
  shell::LISPAG.MAXLIN = 1000000; // one long page: no page header among the lines looked at
  shell::LISPAG.LINES = 2;
  input::EXECTL.IMODE = 1;
}

void ModelRun::TearDown()
{
  if (HasFailure())
    for (const std::string& l : listing())
      std::printf("LIS| %s\n", l.c_str());
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  shell::reset_process();
  FolderTest::TearDown();
}

void ModelRun::load_model(const std::vector<model_test::Rec>& RECS, int ITYPE)
{
  ASSERT_EQ(model_test::write_model_file("T" + std::to_string(ITYPE) + ".FEM", true, RECS), 0);
  input::EXECTL.ISETOP = ITYPE;
  int IERR = 0;
  interface::OPNVKS(IERR);
  ASSERT_EQ(IERR, 0);
  interface::GM1207(IERR);
  ASSERT_EQ(IERR, 0);
  ASSERT_EQ(shell::SAFE.IERR(), 0);
  // The tests see only what the load routines print.
  platform::close(6);
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
  shell::LISPAG.LINES = 2;
}

std::vector<std::string> ModelRun::listing()
{
  return test_support::close_and_read_trimmed(6, dir_ / "KAVEL.LIS");
}

} // namespace loads_test
