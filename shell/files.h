// files.h: the general opener of sequential files OPNFIL with its status words and backups,
// the opener of printed files, the closer, the name joiner, the renamer and the name of the
// run's temporary files.
#ifndef SHELL_FILES_H
#define SHELL_FILES_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace shell {

//! OPNFIL: opens unit IUNIT, sequential, on the file PREFIX + NAME + EXT (joined by STRJN3).
//! STATUS "OLD", "READ", "APPEND", "NEW", "PRINT", "SCRATCH" or "UNKNOWN" (exact upper case);
//! "NEW" and "PRINT" first rename an existing file to the name + ".bak". FORM "FORMATTED",
//! "UNFORMATTED" or "IEEE-UNFORMATTED", optionally with "=" and a record length
//! ("FORMATTED=132"). The unit is rewound after every open but "APPEND".
//! IERR: set on every call: 0 success, otherwise the I/O status of the open (platform::ios);
//! a status word outside the list opens nothing and gives OPEN_KEYWORD_ERROR (45).
void OPNFIL(int IUNIT,
            std::string_view PREFIX,
            std::string_view NAME,
            std::string_view EXT,
            std::string_view STATUS,
            std::string_view FORM,
            int& IERR);

//! open_failure_reason: TEXT (blanked) receives what the last OPNFIL could not do, for the
//! message of its failure: the file's path (the working folder before a relative name), then
//! " exists and could not be kept as <path>.bak: " and the system's reason when the file it
//! would replace could not be renamed to its backup (the open then finds it there: FILE ALREADY
//! EXISTS), or ": " and the system's reason when the open itself failed in the system ("No such
//! file or directory" for a folder that does not exist), or the path alone. Cut at TEXT's
//! length. Cannot fail.
void open_failure_reason(platform::Chars TEXT);

//! PRTOPN: opens a printed file: form "FORMATTED", status "NEW" replaced by "PRINT", then
//! OPNFIL. IERR as OPNFIL.
void PRTOPN(int IUNIT,
            std::string_view PREFIX,
            std::string_view NAME,
            std::string_view EXT,
            std::string_view STATUS,
            int& IERR);

//! CLSUNI: closes IUNIT. IERR: set on every call: the I/O status of the close (0 success).
void CLSUNI(int IUNIT, int& IERR);

//! STRJN3: OUT is blanked and receives A, B and C, each without trailing blanks and NULs, one
//! after the other, cut at OUT's length.
void STRJN3(std::string_view A, std::string_view B, std::string_view C, platform::Chars OUT);

//! RENFIL: renames OLD to NEW (names without trailing blanks and NULs); an existing NEW is
//! removed first. IERR: set on every call: 0 done; 1 OLD does not exist (nothing done); -1 the
//! rename failed; -2 a name has more than 255 characters.
void RENFIL(std::string_view OLD, std::string_view NEW, int& IERR);

//! CioRenameWords: the rename primitive under RENFIL; the names arrive one character per
//! integer word, OLDLEN and NEWLEN characters long (0 to 255). IERR as RENFIL; a length of 256
//! or more (or more than the words given) gives -2.
void CioRenameWords(std::span<const int> OLDW,
                    int OLDLEN,
                    std::span<const int> NEWW,
                    int NEWLEN,
                    int& IERR);

//! TMPNAM: NAME receives the run's temporary-file name: $TMPDIR and "/" (when TMPDIR is set),
//! the user name ("TMP" when blank) and four digits of the process number. The name is fixed on
//! the first call, which reserves it by creating that file exclusively (never through a link);
//! a name already present is passed over for the next four-digit number. Cannot fail.
void TMPNAM(platform::Chars NAME);

//! handle_process_signals: the process's signal dispositions, set once at its start: SIGXFSZ
//! ignored, so that a write past the file-size limit fails with EFBIG and is reported as lost
//! output; SIGHUP, SIGINT and SIGTERM (unless ignored when the process started) write out what
//! the followed unit (the listing) holds, remove the file that TMPNAM reserved and then end the
//! process as the signal does by default; the listing's write-out timer signal gets its handler
//! (platform::handle_write_out_signal). Called on the thread that runs the program (writes the
//! listing, calls TMPNAM): a stop signal that lands on another thread is sent on to it.
void handle_process_signals();

} // namespace shell

#endif // SHELL_FILES_H
