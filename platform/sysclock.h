// sysclock.h: the process services of the operating system that the run environment reads:
// local date and time, CPU and wall-clock seconds, environment variables and the process id.
// Tests fix the clocks with set_fixed_time / set_fixed_cpu_seconds so that listings compare.
#ifndef PLATFORM_SYSCLOCK_H
#define PLATFORM_SYSCLOCK_H

#include <string>
#include <string_view>

namespace platform {

struct LocalTime {
  int year = 1970; // four digits
  int month = 1;   // 1 .. 12
  int day = 1;     // 1 .. 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

//! The local date and time now (or the fixed value of a test).
LocalTime local_time();
//! The date as "CCYYMMDD".
std::string date_ccyymmdd();
//! The time as "hhmmss.sss".
std::string time_hhmmss();
//! CPU seconds used by the process (or the fixed value of a test).
double cpu_seconds();
//! Wall-clock seconds since local midnight, with milliseconds.
double wall_seconds_since_midnight();

//! Tests: fix the clock at T (nullptr returns to the real clock).
void set_fixed_time(const LocalTime* T);
//! Tests: fix the CPU clock at S seconds (nullptr returns to the real clock).
void set_fixed_cpu_seconds(const double* S);

//! The value of environment variable NAME; FOUND (optional) tells whether it is set.
std::string env_text(std::string_view NAME, bool* FOUND = nullptr);
//! The operating system's process id.
int process_id();

} // namespace platform

#endif // PLATFORM_SYSCLOCK_H
