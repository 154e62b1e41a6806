// model_files.h: the model files of a superelement hierarchy (prefix + "T" + type + the model
// extension, formatted or unformatted): the form probe that opens one, the readers that copy a
// superelement's model file (and its load file) into the scratch database, and the loader of
// the whole hierarchy with its breadth-first queue.
#ifndef INTERFACE_MODEL_FILES_H
#define INTERFACE_MODEL_FILES_H

#include <string_view>

#include "platform/text.h"

namespace interface {

//! The longest file name built here (from the prefix and numbers read from model files).
constexpr int MAX_FILE_NAME = 255;

//! The highest superelement type whose model-file name can be built ("T" and eight digits).
constexpr int MAX_SUPERELEMENT_TYPE = 99999999;

//! QEFOPN: opens PREFIX + FNAME (+ INUM without blanks when INUM >= 1) + the model extension on
//! IUNIT with status "OLD" in the form FORM ("FORMATTED" or "UNFORMATTED", 11 characters),
//! detecting the form from the first record: when that record cannot be read as a header in
//! the form tried, the file is reopened once in the other form (with IPRINT > 0 the two lines
//! "<file> is not a <form> file." and "Trying <other> read instead." are written, severity 0).
//! FORM returns the form that worked, FULL the joined name; the unit is left rewound.
//! IOSTAT: 0; the open status; the read status of the second form. A name longer than
//! MAX_FILE_NAME or holding a control character gives FILE_NAME_ERROR, nothing opened. A
//! formatted header whose name holds a control or non-ASCII character is no formatted header.
void QEFOPN(std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            platform::Chars FORM,
            int IUNIT,
            int IPRINT,
            platform::Chars FULL,
            int& IOSTAT);

//! Whether NAME can name a file here: at most MAX_FILE_NAME characters (trailing blanks cut),
//! no control character.
bool usable_file_name(std::string_view NAME);

} // namespace interface

#endif // INTERFACE_MODEL_FILES_H
