// model_files.h: the model files of a superelement hierarchy (prefix + "T" + type + the model
// extension, formatted or unformatted): the form probe that opens one, the readers that copy a
// superelement's model file (and its load file) into the scratch database, and the loader of
// the whole hierarchy with its breadth-first queue.
#ifndef INTERFACE_MODEL_FILES_H
#define INTERFACE_MODEL_FILES_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace interface {

//! The longest file name built here (from the prefix and numbers read from model files).
constexpr int MAX_FILE_NAME = 255;

//! QEFOPN: opens PREFIX + FNAME (+ INUM without blanks when INUM >= 1) + the model extension on
//! IUNIT with status "READ" in the form FORM ("FORMATTED" or "UNFORMATTED", 11 characters),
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

//! QEFREH: reads the file of the top superelement into database IDB as superelement 1: FILTYP
//! "FEM" a model file (FNAME, or "T" + INUM when FNAME is blank; form probed), "QEF" or "QEU" a
//! formatted or unformatted result file (FNAME or "R" + INUM). LOPT "FORMATTED" or
//! "UNFORMATTED" reads the top's load file as well, "NONE" not. IPRINT 1 writes "Reading
//! <file>". IERR (cleared): 0; -1 with a message: an illegal FILTYP (severity 5), a file that
//! cannot be opened (severity 2), a failed copy (of a model file, its refusal followed by the
//! text record that took in a line reading as a header before it, when one did: kept::taken_in).
//! The unit is closed on return.
void QEFREH(std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            std::string_view FILTYP,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR);

//! QEFRET: reads the file of occurrence ISUP (type INUM; INUM < 1: the type of its HIERARCH
//! record, or of its IDENT for the top) into superelement ISUP. FILTYP as QEFREH. IPRINT > 0
//! writes "Reading <file>". IERR (cleared): 0; -2 a file that cannot be opened ("Cannot read
//! <file>", severity 2); -1 with a message as QEFREH, or a type that cannot name a file.
void QEFRET(std::string_view PREFIX,
            int ISUP,
            int INUM,
            std::string_view FILTYP,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR);

//! QEFRLF: reads the load file of occurrence ISUP's type (prefix + "L" + type), form LFORM
//! tried first, into superelement ISUP. IERR (cleared): 0; 1 when the file cannot be opened
//! ("Cannot read", severity 2, unless IPRINT < 0); -1 a failed copy.
void QEFRLF(std::string_view PREFIX,
            int ISUP,
            std::string_view LFORM,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR);

//! QEFHIR: loads the whole hierarchy whose top is the model file FNAME / "T" + INUM: the top,
//! then breadth first every child its GELMNT2 records name (one model file read per occurrence),
//! with the HIERARCH, HSUPTRAN and RSUPTRAN records; HOPT "UPDATE" also numbers the occurrences
//! of each type. T1, T2 unused. IERR (cleared): 0; 1 when the top's file already holds HIERARCH
//! records (nothing else done); -1 with a message on any failure, among them a type that cannot
//! name a file, a type contained in itself (directly or through its children; both named by
//! the GELMNT2 record, connection_refused), a hierarchy beyond MAX_OCCURRENCES occurrences
//! (check_occurrence_count), and a file whose level, GELMNT2 sub-numbers, transformations or
//! HIERARCH references the loading cannot take (check_superelement_connections,
//! hierarchy_checks.h). A child's file that cannot be opened is named, and then the GELMNT2
//! record that gave its type (file_asked_by).
void QEFHIR(std::string_view T1,
            std::string_view T2,
            std::string_view HOPT,
            std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR);

//! QEFSIN: reads the file of each occurrence LIST(1 .. NLIST): RDOPT "ONE" one file per type
//! (types with data already skipped); RSOPT "ALL" RSUPTRAN for every occurrence, "NONE" none,
//! otherwise CRERSU's option; IXOPT "UPDATE" numbers the occurrences. A file that cannot be
//! read whole leaves its occurrence without data, and the others are read all the same. IERR
//! (cleared): 0; -3 a failed RSUPTRAN; -2 a failed numbering; -1 a file that could not be read
//! whole (its reader has named it; a model file that cannot be opened, then the HIERARCH record
//! that gave its type, file_asked_by), or a model file without an IDENT record
//! (check_superelement_identified names it): a model of which one file is missing would lose
//! its loads.
void QEFSIN(std::span<const int> LIST,
            int NLIST,
            std::string_view RDOPT,
            std::string_view RSOPT,
            std::string_view IXOPT,
            std::string_view PREFIX,
            std::string_view FILTYP,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR);

//! The most occurrences a loaded hierarchy may have, the top included (the loader's queue and
//! lists): so at most 999 children to one occurrence, each of which the walks take.
constexpr int MAX_OCCURRENCES = 1000;

//! Whether NAME can name a file here: at most MAX_FILE_NAME characters (trailing blanks cut),
//! no control character.
bool usable_file_name(std::string_view NAME);

} // namespace interface

#endif // INTERFACE_MODEL_FILES_H
