// appmain.h: the process start and the main program: WinMain registers the routines, starts
// the framework with the argument string and runs AppMain, which sets the program constants
// (INIT93), starts the run, runs the analysis driver and stops the run.
#ifndef SHELL_DRIVER_APPMAIN_H
#define SHELL_DRIVER_APPMAIN_H

#include <string>
#include <string_view>

namespace shell {

//! WinMain: the process entry. Sets the process's signal dispositions (handle_process_signals),
//! registers PROGID as VERSION_0 and AppMain, starts the framework
//! with "/NOHEADER /NAME=KAVEL" followed directly by CMDLINE (nullptr: no command line), runs
//! AppMain, which ends the process. Does not return.
[[noreturn]] void WinMain(const char* CMDLINE);

//! The argument string WinMain hands to the framework for CMDLINE (nullptr: none).
std::string argument_string(const char* CMDLINE);

//! The command line that WinMain receives, made of ARGV[1] .. ARGV[ARGC - 1] joined with
//! blanks. The value of a "/NAME=value" argument that holds a blank or a "/" is put in double
//! quotes (apostrophes when it holds a double quote), so that the parser keeps it whole:
//! /ARGFILE=/home/me/args.txt becomes /ARGFILE="/home/me/args.txt". Any other argument that
//! holds a blank or a "/" (and does not begin with "/") is quoted whole, as the command line
//! of a windowed process shows it.
std::string command_line_from_args(int ARGC, const char* const* ARGV);

//! AppMain: the main program: INIT93, PROGID, the named values INPNAME "KAVEL.INP" and OUTNAME
//! "KAVEL.LIS", the unit pair (5, 6), RUNBGN with the banner style "LONG ", DRIV93, RUNEND, and
//! the end of the process with the exit status of the analysis's ending (EXITRC; a listing
//! that could not be written out turns 0 into 1). Does not return.
[[noreturn]] void AppMain();

//! INIT93: the program constants of PRGCON (units 5 and 6, ".FEM", ".SER", RMCONS(2)), the page
//! length 60, SAFE words 0 to 49 cleared and word 1 set to the listing unit 6.
void INIT93();

} // namespace shell

#endif // SHELL_DRIVER_APPMAIN_H
