// model_files_copy.h: what the loader of the hierarchy (superelement_files.cpp) takes of the copy
// of one superelement file (model_files.cpp): the kind of a file by its FILTYP, its opening and
// closing, and its copy into the scratch database.
#ifndef INTERFACE_MODEL_FILES_COPY_H
#define INTERFACE_MODEL_FILES_COPY_H

#include <string>
#include <string_view>

namespace interface {

//! The kind of a superelement file.
enum class FileKind { MODEL, FORMATTED_RESULT, UNFORMATTED_RESULT, ILLEGAL };

//! The kind of a superelement file by its FILTYP: "FEM", "QEF", "QEU", else ILLEGAL.
FileKind file_kind(std::string_view FILTYP);

//! "<I/O status text>  Cannot read <file>" with severity ISEV.
void cannot_read(int IOSTAT, std::string_view FILE, int ISEV);

//! "Reading <file>" with severity 0.
void reading(std::string_view FILE);

//! An open superelement file: its unit, its form and its full name.
struct OpenFile {
  std::string form;
  std::string name;
  bool model = true;
};

//! Opens a superelement file of KIND named NAME (without extension). IOSTAT as the opener.
void open_superelement_file(std::string_view PREFIX,
                            std::string_view NAME,
                            FileKind KIND,
                            std::string_view FIRST_FORM,
                            int IUNIT,
                            int IPRINT,
                            OpenFile& F,
                            int& IOSTAT);

void close_superelement_file(int IUNIT, const OpenFile& F);

//! Copies the open file F on IUNIT into database IDB as superelement ISUP (option IOPT), saves
//! and releases its headers, and selects the database for input and output again. For
//! IOPT 11 the superelement ISUP is selected first, so that the file's records join its own.
//! The extent in z of the nodes stored is kept as ISUP's (node_extents.h) once its headers are
//! saved.
void copy_file(const OpenFile& F, int IUNIT, int IDB, int IOPT, int ISUP, int IPRINT, int& IERR);

} // namespace interface

#endif // INTERFACE_MODEL_FILES_COPY_H
