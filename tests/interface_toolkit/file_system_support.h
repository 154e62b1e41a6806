// file_system_support.h: the file system and the toolkit's tables opened as the program's start
// opens them for a model database, shared by the tests, the benchmark and the fuzz target that
// load model files into the scratch database. Needs no test framework.
#ifndef TESTS_INTERFACE_TOOLKIT_FILE_SYSTEM_SUPPORT_H
#define TESTS_INTERFACE_TOOLKIT_FILE_SYSTEM_SUPPORT_H

namespace test_support {

//! SAFE's file-system parameters as the program's start sets them: submatrix size 40, work
//! areas of 1 201 000 real and 500 000 integer words, 99 CD-arrays, 7 MD-file numbers, word
//! numbers 30, 31, 33 and 34 at 11, 19, 6 and 0, and a buffer area of 99 991 words.
void set_file_system_parameters();

//! Whether the opening also starts the message module on the listing, as the driver does
//! before it opens anything; without it the module is left as the caller's reset left it.
enum class Messages { LEFT_AS_THEY_ARE, ON_LISTING };

//! Opens the file system on a process the caller has reset: the message module on unit 6 when
//! asked; the listing unit 6, SAFE's parameters (set_file_system_parameters) and the layers'
//! trace switches off; the toolkit's table of 99 arrays with MD-file 1 on unit 10 and 2 to 7
//! to be opened on units 11 to 16; then OPEN00 with MD-file 1 a scratch file and the master
//! and CD files on units 8 and 9. Returns SAFE's error flag: 0 when the file system is open.
int open_file_system(Messages MESSAGES);

} // namespace test_support

#endif // TESTS_INTERFACE_TOOLKIT_FILE_SYSTEM_SUPPORT_H
