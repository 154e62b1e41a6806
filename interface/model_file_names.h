// model_file_names.h: the model file each superelement's records were read from, kept as the
// hierarchy is loaded, so that a refusal of the load stage can name the file to mend.
#ifndef INTERFACE_MODEL_FILE_NAMES_H
#define INTERFACE_MODEL_FILE_NAMES_H

#include <string_view>

namespace interface {

//! keep_model_file_name: superelement ISUP's records have been copied from the model file FILE
//! (its full name, as opened: the FMOD prefix, "T", the type and the extension). A later copy of
//! ISUP takes its place. Cannot fail.
void keep_model_file_name(int ISUP, std::string_view FILE);

//! current_model_file: the model file of the current occurrence of the geometry access (GEOMOD):
//! the file read for the superelement that holds its data (IDATA1, else its own reference);
//! empty for a structure on cards, before an occurrence is made current, or when no file was
//! kept for it. Valid until the next keep_model_file_name or reset. Cannot fail.
std::string_view current_model_file();

//! reset_model_file_names: no file kept. Cannot fail.
void reset_model_file_names();

} // namespace interface

#endif // INTERFACE_MODEL_FILE_NAMES_H
