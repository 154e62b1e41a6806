// second_pass.cpp: PHAS84, the steps of the second load pass: every sea state with a design-load
// option is loaded again only at the phases of its extreme base shear or overturning moment,
// which the load summary of the first pass stored in the sea-state table.
#include <algorithm>
#include <cmath>

#include "input/blocks/convert.h"
#include "input/blocks/seatab.h"

#include "loads/stages.h"

namespace loads {

namespace {

constexpr int MAX_SEA_STATES = 100; // rows of SEAST

//! The load cases of one step: wind-load method 1 writes two wind-only cases after each step.
int cases_per_step(int ISEA)
{
  const auto& S = input::SEATAB;
  return input::nint_of(S.SEAST(ISEA, input::SEAST_WIND_PROFILE)) > 0 &&
             input::nint_of(S.SEAST(ISEA, input::SEAST_WIND_METHOD)) == 1
           ? 3
           : 1;
}

//! Rewrites the steps of sea state ISEA for option C (1 .. 6) and returns their number.
int design_steps(int ISEA, int C)
{
  auto& S = input::SEATAB;
  const float PBMAX = S.SEAST(ISEA, input::SEAST_MAX_SHEAR_PHASE);
  const float PMMAX = S.SEAST(ISEA, input::SEAST_MAX_MOMENT_PHASE);
  const float PBMIN = S.SEAST(ISEA, input::SEAST_MIN_SHEAR_PHASE);
  const float PMMIN = S.SEAST(ISEA, input::SEAST_MIN_MOMENT_PHASE);
  int n = 1;
  float start = 0.0f;
  float step = 0.0f;
  switch (C) {
  case 1: // both maxima: one step at each (once when they coincide, the step being 0)
    n = 2;
    start = std::min(PBMAX, PMMAX);
    step = std::fabs(PBMAX - PMMAX);
    break;
  case 2:
    start = PBMAX;
    break;
  case 3:
    start = PMMAX;
    break;
  case 4:
    start = PBMIN;
    break;
  case 5:
    start = PMMIN;
    break;
  default: // 6: both minima
    n = 2;
    start = std::min(PBMIN, PMMIN);
    step = std::fabs(PBMIN - PMMIN);
    break;
  }
  S.SEAST(ISEA, input::SEAST_PHASE_UNIT) = 1.0f;
  S.SEAST(ISEA, input::SEAST_START) = start;
  S.SEAST(ISEA, input::SEAST_INCREMENT) = step;
  S.SEAST(ISEA, input::SEAST_STEPS) = static_cast<float>(n);
  return n;
}

} // namespace

//! PHAS84: sets up the second load pass. Every sea state whose design-load option (column 13,
//! nearest integer) is 1 to 6 gets one or two steps in degrees at the phases the load summary
//! stored (columns 14, 15, 18, 19); the others keep their steps. NSTAT becomes the load cases of
//! the pass: each step counts three cases under wind-load method 1 with a wind profile, one
//! otherwise, as the member loads number them. The step count of a sea state that keeps its
//! steps is read as the member loads read it (magnitude plus 0.1, truncated). An option above 6
//! has no phases to take: such a sea state keeps its steps, as the summary prints no extremes
//! for it. IERR := 0; cannot fail.
void PHAS84(int& IERR)
{
  IERR = 0;
  auto& S = input::SEATAB;
  const int NSEA = std::clamp(S.NSEAST, 0, MAX_SEA_STATES);
  long NSTAT = 0;
  for (int i = 1; i <= NSEA; ++i) {
    const int C = input::nint_of(S.SEAST(i, input::SEAST_DESIGN_OPTION));
    const int n = C >= 1 && C <= 6 ? design_steps(i, C)
                                   : input::int_of(std::fabs(S.SEAST(i, input::SEAST_STEPS)));
    NSTAT += static_cast<long>(n) * cases_per_step(i);
  }
  // The input bounds every sea state's steps (and so the first pass's count): the sum fits.
  S.NSTAT = static_cast<int>(std::min<long>(NSTAT, 0x7fffffffL));
}

} // namespace loads
