// test_main.h: what the main of every test program (test_main.cpp) shares with the tests of it.
#ifndef TESTS_SUPPORT_TEST_MAIN_H
#define TESTS_SUPPORT_TEST_MAIN_H

namespace test_support {

//! The exit status of a test program whose test ended the process (an exit or a quick exit
//! while the test ran): the test's name is then on standard error. Not a status the program or
//! GoogleTest ends with (0, 1, 2, 3).
inline constexpr int TEST_ENDED_THE_PROCESS = 86;

} // namespace test_support

#endif // TESTS_SUPPORT_TEST_MAIN_H
