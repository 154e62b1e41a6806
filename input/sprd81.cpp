// sprd81.cpp: the deterministic sea-state preparation: from the SEA table of the input to the
// sea-state list, the distinct waves, the load-case count and the member print codes.
#include "input/sprd81.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/seaprep.h"
#include "input/units.h"

namespace input {

namespace {

constexpr int AIRY = 1;
constexpr int STREAM_FUNCTION = 6;
constexpr int CALM_SEA = 9;

constexpr int MAX_SEA_STATES = 100; // rows of SEAST and of the SEA table
constexpr int MAX_LOAD_CASES = 10000;

// clang-format off
constexpr std::string_view UNDEFINED_CURRENT_FMT = "(/'    *** ERROR:UNDEFINED CURRENT TABLE NUMBER',I3,'TH CARD *SEA *')";
constexpr std::string_view TOO_MANY_STEPS_FMT = "(/'    *** ERROR: TOTAL NUMBER OF LOAD CASES TOO LARGE',' NSTAT=',I10,'   MAXIMUM=',I6)";

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE SPRD81')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:'/'    SEA:')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE SPRD81')";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    SEAST:')";
constexpr std::string_view WAVE_HEAD_FMT = "('    WAVE:')";
constexpr std::string_view ROW9_FMT = "(4X,I3,3X,9G11.4)";
constexpr std::string_view ROW3_FMT = "(4X,I3,3X,3G11.4)";
// clang-format on

//! X clamped to the int range: load-case counts saturate rather than wrap.
int saturated(std::int64_t X)
{
  return static_cast<int>(std::clamp<std::int64_t>(X, INT_MIN, INT_MAX));
}

//! The order of a stream-function code 6.xx: its two decimals, 8 when there are none.
int stream_order(float CODE)
{
  const int ORDER = trunc_of((CODE - 6.0f) * 100.0f + 0.001f);
  return ORDER == 0 ? 8 : ORDER;
}

//! Position of the WIND row of profile INDEX, 0 when none (or no WIND cards).
int wind_position(float INDEX)
{
  const int NW = std::min(INPCNT.WIND_count, SEAINP.WIND.extent1());
  for (int r = 1; r <= NW; ++r) {
    if (SEAINP.WIND(r, 1) == INDEX)
      return r;
  }
  return 0;
}

//! The row of WAVE that holds the wave, after NWAVE new when no row matches. APPARENT: the
//! apparent-period option is active, so current index and heading must match too.
int find_or_add_wave(int THEORY,
                     int ORDER,
                     float H,
                     float T,
                     int ICUR,
                     float HEADING,
                     bool APPARENT)
{
  auto& S = SEATAB;
  for (int j = 1; j <= S.NWAVE; ++j) {
    if (trunc_of(S.WAVE(j, 1) + 0.001f) != THEORY)
      continue;
    if (THEORY == STREAM_FUNCTION && trunc_of((S.WAVE(j, 1) - 6.0f) * 100.0f + 0.001f) != ORDER)
      continue;
    if (S.WAVE(j, 2) != H || S.WAVE(j, 3) != T)
      continue;
    if (APPARENT && (nint_of(S.WAVE(j, 4)) != ICUR || S.WAVE(j, 5) != HEADING))
      continue;
    return j;
  }
  // At most one wave per sea state, so the table cannot overflow.
  const int n = ++S.NWAVE;
  S.WAVE(n, 1) = THEORY == STREAM_FUNCTION ? 6.0f + static_cast<float>(ORDER) / 100.0f
                                           : static_cast<float>(THEORY);
  S.WAVE(n, 2) = H;
  S.WAVE(n, 3) = T;
  S.WAVE(n, 4) = static_cast<float>(ICUR);
  S.WAVE(n, 5) = HEADING;
  return n;
}

//! The sea state I of SEAST and its wave, from the SEA row I.
void prepare_sea_state(int I, bool APPARENT, int& IERR)
{
  auto& SEA = SEAINP.SEA;
  auto& S = SEATAB;

  const int THEORY = nint_of(SEA(I, 1));
  S.SEAST(I, 9) = SEA(I, 14);
  int ORDER = 0;
  if (THEORY == STREAM_FUNCTION) {
    ORDER = stream_order(SEA(I, 1));
  } else if (THEORY == CALM_SEA) {
    for (int c = 3; c <= 8; ++c) // no height, period or phases; one step below
      SEA(I, c) = 0.0f;
  }
  const float H = SEA(I, 3);
  const float T = SEA(I, 4);
  const float HEADING = SEA(I, 9);
  S.NSEAST += 1;

  if (THEORY == AIRY)
    S.SEAST(I, 2) = (SEA(I, 1) - 1.0f) * 10.0f; // the Airy variant, the code's first decimal
  else if (THEORY == STREAM_FUNCTION)
    S.SEAST(I, 2) = static_cast<float>(ORDER);
  else
    S.SEAST(I, 2) = 0.0f;
  S.SEAST(I, 3) = SEA(I, 2);

  if (SEA(I, 8) == 0.0f)
    SEA(I, 8) = 1.0f;
  S.SEAST(I, 7) = SEA(I, 8);
  for (int c = 4; c <= 6; ++c)
    S.SEAST(I, c) = SEA(I, c + 1);
  S.SEAST(I, 8) = HEADING;
  S.NSTAT =
    saturate_to_int(static_cast<double>(static_cast<float>(S.NSTAT) + 0.1f + std::fabs(SEA(I, 8))));

  int ICUR = 0;
  if (SEA(I, 2) > 0.0f) {
    ICUR = current_position(SEA(I, 2));
    if (ICUR > 0) {
      S.SEAST(I, 3) = static_cast<float>(ICUR);
    } else {
      platform::write(LISTING_UNIT, UNDEFINED_CURRENT_FMT, I);
      shell::LINCNT(2);
      IERR = -1;
    }
  }

  S.SEAST(I, 10) = SEA(I, 11);
  S.SEAST(I, 11) = SEA(I, 12);
  S.SEAST(I, 12) = SEA(I, 13);
  S.SEAST(I, 13) = SEA(I, 15);

  // An index without its profile is the sea-state summary's to report.
  S.SEAST(I, 16) = SEA(I, 16) > 0.0f ? static_cast<float>(wind_position(SEA(I, 16))) : 0.0f;
  S.SEAST(I, 17) = SEA(I, 17);
  // Wind load method 1 adds two load cases after every step (not two per sea state): each
  // step's wind writes its loads into three consecutive cases, and a shorter count would let
  // the cases of the next occurrence or water depth overwrite them.
  if (nint_of(S.SEAST(I, 16)) > 0 && nint_of(SEA(I, 17)) == 1)
    S.NSTAT = saturated(static_cast<std::int64_t>(S.NSTAT) +
                        2 * static_cast<std::int64_t>(int_of(std::fabs(SEA(I, 8)))));

  S.SEAST(I, 1) =
    static_cast<float>(find_or_add_wave(THEORY, ORDER, H, T, ICUR, HEADING, APPARENT));
  for (int c = 4; c <= 7; ++c)
    S.SEAST(I, c + 19) = S.SEAST(I, c);
}

//! The print code of every MPRT entry. A sea state's load cases run step by step,
//! each step followed by two wind load cases when the sea state has a wind profile with
//! wind-load method 1.
void print_codes()
{
  const auto& S = SEATAB;
  const int NSEA = std::min(S.NSEAST, MAX_SEA_STATES);
  int steps[MAX_SEA_STATES] = {};
  int per_step[MAX_SEA_STATES] = {};
  for (int j = 1; j <= NSEA; ++j) {
    steps[j - 1] = int_of(std::fabs(S.SEAST(j, 7)));
    per_step[j - 1] = nint_of(S.SEAST(j, 16)) > 0 && nint_of(S.SEAST(j, 17)) == 1 ? 3 : 1;
  }
  const auto n = static_cast<std::size_t>(NSEA);
  store_print_codes(std::span<const int>(steps, n), std::span<const int>(per_step, n), S.NSTAT);
}

void trace_entry(int NSEA)
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, ENTER_FMT);
  if (level < 4)
    return;
  platform::write(LISTING_UNIT, INPUT_FMT);
  for (int i = 1; i <= NSEA; ++i) {
    platform::write(LISTING_UNIT,
                    ROW9_FMT,
                    i,
                    SEAINP.SEA(i, 1),
                    SEAINP.SEA(i, 2),
                    SEAINP.SEA(i, 3),
                    SEAINP.SEA(i, 4),
                    SEAINP.SEA(i, 5),
                    SEAINP.SEA(i, 6),
                    SEAINP.SEA(i, 7),
                    SEAINP.SEA(i, 8),
                    SEAINP.SEA(i, 9));
  }
}

void trace_exit()
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, LEAVE_FMT);
  if (level < 5)
    return;
  const auto& S = SEATAB;
  platform::write(LISTING_UNIT, OUTPUT_FMT);
  for (int i = 1; i <= std::min(S.NSEAST, MAX_SEA_STATES); ++i) {
    platform::write(LISTING_UNIT,
                    ROW9_FMT,
                    i,
                    S.SEAST(i, 1),
                    S.SEAST(i, 2),
                    S.SEAST(i, 3),
                    S.SEAST(i, 4),
                    S.SEAST(i, 5),
                    S.SEAST(i, 6),
                    S.SEAST(i, 7),
                    S.SEAST(i, 8),
                    S.SEAST(i, 9));
  }
  platform::write(LISTING_UNIT, WAVE_HEAD_FMT);
  for (int j = 1; j <= S.NWAVE; ++j)
    platform::write(LISTING_UNIT, ROW3_FMT, j, S.WAVE(j, 1), S.WAVE(j, 2), S.WAVE(j, 3));
}

} // namespace

void SPRD81(int& IERR)
{
  auto& S = SEATAB;
  const int NSEA = std::min(SEAINP.SEA_count, MAX_SEA_STATES);
  trace_entry(NSEA);

  S.NSEAST = 0;
  S.NSTAT = 0;
  S.NWAVE = 0;
  for (int i = 1; i <= MAX_SEA_STATES; ++i) {
    for (int c = 1; c <= 8; ++c)
      S.SEAST(i, c) = 0.0f;
    for (int c = 1; c <= 3; ++c)
      S.WAVE(i, c) = 0.0f;
    S.WEXTR(i, 1) = 0.0f;
    S.WEXTR(i, 2) = 0.0f;
  }
  S.max_crest = 0.0f;

  const bool APPARENT = EXECTL.IAPI == 1 && EXECTL.IAPDOP == 0 && CURTAB.NT >= 1;
  for (int i = 1; i <= NSEA; ++i)
    prepare_sea_state(i, APPARENT, IERR);

  if (S.NSTAT > MAX_LOAD_CASES) {
    platform::write(LISTING_UNIT, TOO_MANY_STEPS_FMT, S.NSTAT, MAX_LOAD_CASES);
    shell::LINCNT(2);
    IERR = -1;
  }
  S.NSTAT_saved = S.NSTAT;
  print_codes();
  trace_exit();
}

} // namespace input
