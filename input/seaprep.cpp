// seaprep.cpp: what the sea-state preparations share.
#include "input/seaprep.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "shell/lispag.h"

#include "input/summary.h"
#include "input/units.h"

namespace input {

namespace {

// clang-format off
constexpr std::string_view LIST_FMT = "(A11,10G11.4:/(11X,10G11.4))";
constexpr std::string_view NO_FREQUENCY_FMT = "(/'    *** ERROR: NUMBER OF FREQUENCIES NOMG=',I6,' ON CARD TYPE FRQ IS MEANINGLESS ***')";
constexpr std::string_view LOAD_CASE_NUMBER_FMT = "(/'    *** ERROR: INITIAL LOADCASE NUMBER ',A,' =',A,' WITH',I11,' LOAD CASES'/'               NUMBERS LOAD CASES ABOVE',I9,', THE LARGEST NUMBER A LOADS FILE HOLDS ***')";
// clang-format on

//! X clamped to the int range.
int saturated(std::int64_t X)
{
  return static_cast<int>(std::clamp<std::int64_t>(X, INT_MIN, INT_MAX));
}

} // namespace

void load_case_number_check(int& IERR)
{
  const int LONO = EXECTL.LONO;
  if (LONO <= 0)
    return;
  // A time-domain job whose load steps the simulation fills has none counted yet: its first.
  const std::int64_t COUNT = load_case_count(1);
  if (last_load_case(LONO, COUNT) <= LONO_LIMIT)
    return;
  shell::LINCNT(3);
  platform::write(LISTING_UNIT,
                  LOAD_CASE_NUMBER_FMT,
                  EXECTL.exec_record ? "IN RECORD EXEC (VALUE 6)" : "ON CARD TYPE LONO",
                  whole_as_given(EXECTL.LONO_given),
                  saturated(COUNT),
                  LONO_LIMIT);
  IERR = -1;
}

int current_position(float NUMBER)
{
  const int NT = std::min(CURTAB.NT, CURTAB_Block::MAX_TABLES);
  for (int k = 1; k <= NT; ++k) {
    if (CURTAB.table_number(k) == NUMBER)
      return k;
  }
  return 0;
}

bool frequency_count_fits(int NOMG, bool RANGE)
{
  bool LOGERR = false;
  if (NOMG < 1) {
    platform::write(LISTING_UNIT, NO_FREQUENCY_FMT, NOMG);
    shell::LINCNT(2);
    return false;
  }
  if (NOMG > MAX_FREQUENCIES) {
    frequency_count_error("FRQ ", NOMG, LOGERR);
    return false;
  }
  if (NOMG == 1 && RANGE) { // one frequency has no spacing
    single_frequency_range_error(LOGERR);
    return false;
  }
  return true;
}

void trace_list(std::string_view LABEL, std::span<const float> VALUES)
{
  platform::write(LISTING_UNIT, LIST_FMT, LABEL, VALUES);
}

void store_print_codes(std::span<const int> STEPS, std::span<const int> PER_STEP, int NSTAT)
{
  // Worked out from the counts rather than by walking the steps, so that a step count of any
  // size costs nothing. At most 100 sea states: the fixed array keeps this free of allocation.
  constexpr std::size_t MAX_SEA_STATES = 100;
  const std::size_t NSEA = std::min({STEPS.size(), PER_STEP.size(), MAX_SEA_STATES});
  std::int64_t first[MAX_SEA_STATES] = {}; // load case of step 1 of each sea state
  std::int64_t count = 0;
  int most_steps = 0;
  for (std::size_t j = 0; j < NSEA; ++j) {
    first[j] = count + 1;
    const int steps = std::max(STEPS[j], 0);
    count += static_cast<std::int64_t>(steps) * PER_STEP[j];
    most_steps = std::max(most_steps, steps);
  }

  const std::int64_t ALL = static_cast<std::int64_t>(NSTAT) + static_cast<std::int64_t>(NSEA) + 1;
  auto& L = MEMLST.XMPRT;
  for (int k = 1; k <= L.count; ++k) {
    const int ISEA = int_of(L(k, XMPRT_SEA));
    const int ISTP = int_of(L(k, XMPRT_STEP));
    bool named = false;
    std::int64_t code = 0;
    if (ISEA >= 1 && ISTP >= 1) {
      const std::size_t j = static_cast<std::size_t>(ISEA) - 1;
      named = j < NSEA && ISTP <= STEPS[j];
      if (named)
        code = first[j] + static_cast<std::int64_t>(ISTP - 1) * PER_STEP[j];
    } else if (ISEA >= 1) {
      named = static_cast<std::size_t>(ISEA) <= NSEA;
      code = static_cast<std::int64_t>(NSTAT) + ISEA;
    } else if (ISTP < 1) {
      named = most_steps >= 1;
      code = ALL;
    } else {
      named = most_steps >= ISTP;
      code = ALL + ISTP;
    }
    if (named) // otherwise the code keeps its value
      L(k, XMPRT_PRINT_CODE) = static_cast<float>(saturated(code));
  }
}

} // namespace input
