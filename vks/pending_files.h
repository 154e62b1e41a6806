// pending_files.h: the data-file open and close of the file system, which the analysis driver
// and the model-database opening call.
#ifndef VKS_PENDING_FILES_H
#define VKS_PENDING_FILES_H

#include <string_view>

namespace vks {

//! MACL02: closes data file IFILE (0: every open data file); a file not open is left alone.
//! No status.
void MACL02(int IFILE);

//! MAOP02: opens data file IFILE on unit IUNIT with NWS storage words per word, name CNAME
//! (8 characters, blank: a name of the file system's making) and status CSTAT ("SCRATCH ").
//! A failure sets the error flag in SAFE word 0; no status.
void MAOP02(int IFILE, int NWS, int IUNIT, std::string_view CNAME, std::string_view CSTAT);

} // namespace vks

#endif // VKS_PENDING_FILES_H
