// model_fuzz_support.h: what the fuzz targets of the model files do around each input: the
// process's blocks reset and the file system opened before the model is loaded, and after it the
// status cleared and the scratch database and every unit closed. Header only: a fuzz target is
// built from its one source.
#ifndef TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H
#define TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H

#include "helvik/reset.h"
#include "input/blocks/exectl.h"
#include "interface/reset.h"
#include "interface/toolkit/reset.h"
#include "interface_toolkit/file_system_support.h"
#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/mdfile.h"
#include "vks/reset.h"

namespace fuzz_support {

//! The run environment's status, the file system, the results database, the toolkit and the
//! interface reset, the model taken from interface files (IMODE 1) and the file system opened (its
//! messages on the listing): the status of the opening, 0 when it is open.
inline int open_model_files()
{
  shell::SAFE = {};
  vks::reset();
  helvik::reset();
  interface::toolkit::reset_toolkit();
  interface::reset();
  input::EXECTL.IMODE = 1;
  return test_support::open_file_system(test_support::Messages::ON_LISTING);
}

//! After an input: its status cleared, the scratch database and every unit closed.
inline void close_model_files()
{
  shell::SAFE.IERR() = 0;
  vks::MACL02(0);
  platform::close_all_units();
}

} // namespace fuzz_support

#endif // TESTS_INTERFACE_FUZZ_MODEL_FUZZ_SUPPORT_H
