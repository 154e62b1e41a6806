// seaprep.h: what the sea-state preparations share: the position of a current table named by its
// number, the trace lines of value lists, and the print codes of the member print list (MPRT cards)
// worked out from the load cases of a prepared sea-state list.
#ifndef INPUT_SEAPREP_H
#define INPUT_SEAPREP_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "input/blocks/seainp.h"

namespace input {

//! Position (1 .. NT) of the first current table whose table number equals NUMBER; 0 when no
//! table has that number (or there are no tables).
int current_position(float NUMBER);

//! Whether a list of NOMG frequencies (the FRQ count) fits the frequency lists (1 .. 60) and,
//! when RANGE asks for frequencies evenly spaced between two ends, has a spacing (2 or more).
//! A refused count is listed (blank line before, 2 lines counted) as an input error.
bool frequency_count_fits(int NOMG, bool RANGE);

//! A trace line of a list of values: LABEL (11 characters, carriage control first), then the
//! VALUES ten to a line as G11.4, the later lines indented by 11 blanks. Lines not counted.
void trace_list(std::string_view LABEL, std::span<const float> VALUES);

//! The trace line of the words F(1) .. F(N) (N at most a frequency list's length).
template<class F>
void trace_words(std::string_view LABEL, int N, F f)
{
  std::array<float, SEAINP_Block::FRQ_SIZE> v{};
  const int n = std::clamp(N, 0, static_cast<int>(v.size()));
  for (int i = 1; i <= n; ++i)
    v[static_cast<std::size_t>(i - 1)] = f(i);
  trace_list(LABEL, std::span<const float>(v.data(), static_cast<std::size_t>(n)));
}

//! Stores the print code (XMPRT column 6) of every MPRT entry from its sea-state number ISEA and
//! step number ISTP (columns 7 and 8, each the integer part of the value plus 0.1). Sea state j
//! (STEPS[j - 1], PER_STEP[j - 1]) has STEPS steps (fewer than 1: none), each taking PER_STEP
//! load cases: the step's own and those that follow it. NSTAT is the load-case count of the
//! pass and the number of sea states is STEPS.size(). The codes:
//!   ISEA >= 1, ISTP >= 1: the load case of step ISTP of sea state ISEA;
//!   ISEA >= 1, ISTP < 1:  NSTAT + ISEA (every load case of that sea state);
//!   ISEA < 1,  ISTP < 1:  NSTAT + NSEAST + 1 (every load case);
//!   ISEA < 1,  ISTP >= 1: NSTAT + NSEAST + 1 + ISTP (step ISTP of every sea state).
//! An entry naming a sea state or step that does not exist keeps its code. Codes saturate at the
//! int range, so no count of steps can make one wrap.
void store_print_codes(std::span<const int> STEPS, std::span<const int> PER_STEP, int NSTAT);

//! The load-case numbers of a LONO card: from its first number (EXECTL.LONO, positive) the job
//! numbers NSTAT load cases at each of its water depths (those of one occurrence of each
//! superelement type; the load stage holds a model's further ones), the last of which must not be
//! above LONO_LIMIT. A job beyond it is listed (blank line before, 3 lines counted) as an input
//! error naming the LONO card (in the record form, value 6 of the EXEC record), and IERR becomes
//! -1; otherwise IERR is left as it came. Without a LONO card (LONO 0) the numbers follow the
//! model's and nothing is checked here.
void load_case_number_check(int& IERR);

} // namespace input

#endif // INPUT_SEAPREP_H
