// files_read.h: the interface files the reading copied into the scratch database, each once, in
// the order first read, with its form, and the model file each superelement's records came from:
// the listing names the files under the heading of the model files read, so that a file the
// hierarchy never reached is seen missing, and a refusal of the load stage names the file to mend.
#ifndef INTERFACE_FILES_READ_H
#define INTERFACE_FILES_READ_H

#include <string_view>

namespace interface {

//! note_file_read: the file NAME (its full name) is being read in FORM ("FORMATTED" or
//! "UNFORMATTED"). A name and form noted already is not noted again. Cannot fail.
void note_file_read(std::string_view NAME, std::string_view FORM);

//! keep_model_file_name: superelement ISUP's records have been copied from the model file FILE
//! (its full name, as opened and noted by note_file_read: the FMOD prefix, "T", the type and the
//! extension). A later copy of ISUP takes its place. Cannot fail.
void keep_model_file_name(int ISUP, std::string_view FILE);

//! current_model_file: the model file of the current occurrence of the geometry access (GEOMOD):
//! the file read for the superelement that holds its data (IDATA1, else its own reference);
//! empty for a structure on cards, before an occurrence is made current, or when no file was
//! kept for it. Valid until the next note or reset. Cannot fail.
std::string_view current_model_file();

//! list_files_read: one line per file noted, its name and form, on unit LIS, each counted by
//! LINCNT. Cannot fail (the unit's writer reports a failed write).
void list_files_read(int LIS);

//! reset_files_read: no file noted nor kept (a new scratch database, or the start of a run).
//! Cannot fail.
void reset_files_read();

} // namespace interface

#endif // INTERFACE_FILES_READ_H
