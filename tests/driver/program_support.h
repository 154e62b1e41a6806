// program_support.h: the whole program run inside the test's own executable, in a child process
// of the test: as fast as a function call, and with what the test installed before it (a failing
// stage among it), which the real executable never reads from outside.
#ifndef TESTS_DRIVER_PROGRAM_SUPPORT_H
#define TESTS_DRIVER_PROGRAM_SUPPORT_H

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

//! run_program_in_process: the child could not be started or waited for.
inline constexpr int NOT_RUN = -2;

//! Runs kavel as its process entry does (the arguments ARGS joined into its command line, then
//! WinMain) in a child process started from the test's present state, in the folder DIR, with
//! standard input from /dev/null and standard output and error into DIR/stdout.txt and
//! DIR/stderr.txt. Returns the child's exit status, -1 when it did not end by exiting (a signal
//! ended it), or NOT_RUN when it could not be started or waited for: the cause is then added
//! to the test as a failure.
int run_program_in_process(const std::filesystem::path& DIR, const std::vector<std::string>& ARGS);

} // namespace test_support

#endif // TESTS_DRIVER_PROGRAM_SUPPORT_H
