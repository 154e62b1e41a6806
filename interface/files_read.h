// files_read.h: the interface files the reading copied into the scratch database, each once, in
// the order first read, with its form: the listing names them under the heading of the model
// files read, so that a file the hierarchy never reached is seen missing.
#ifndef INTERFACE_FILES_READ_H
#define INTERFACE_FILES_READ_H

#include <string_view>

namespace interface {

//! note_file_read: the file NAME (its full name) is being read in FORM ("FORMATTED" or
//! "UNFORMATTED"). A name and form noted already is not noted again. Cannot fail.
void note_file_read(std::string_view NAME, std::string_view FORM);

//! list_files_read: one line per file noted, its name and form, on unit LIS, each counted by
//! LINCNT. Cannot fail (the unit's writer reports a failed write).
void list_files_read(int LIS);

//! reset_files_read: no file noted (a new scratch database, or the start of a run). Cannot fail.
void reset_files_read();

} // namespace interface

#endif // INTERFACE_FILES_READ_H
