// sprs81.cpp: the time-domain sea-state preparation: from the SEAS, SPEC, ERG, GRID, FRQ, AMP
// and LOAS cards to the simulation parameters, the tabulated spectrum, the number of time
// samples, the outline of the simulation grid and the one-sea-state record of the load
// simulation.
//
// Notation: times in seconds, angular frequencies in rad/s, angles in degrees (the grid corners
// in radians); x and y of the simulation coordinate system, which the rotation angle of the LOAS
// card turns into the structure's. SEASIM, SPECTR, ERG, GRID, FRQ, AMP and SIMLOA are the
// time-domain words laid over the SEA table (seainp.h); WAVGEN, WAVFRQ, WAVAMP, SEASTS and
// XYCORN the prepared tables (seatab.h).
#include "input/sprs81.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/rpsblk.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/seaprep.h"
#include "input/summary.h"
#include "input/units.h"

namespace input {

namespace {

static_assert(MAX_GRID_SAMPLES_EXPONENT == numerics::RPS_MAX_M,
              "the grid simulation holds the samples of the largest Fourier synthesis");

constexpr int RESTORE = 2;        // ISFSAV: restore the simulated sea from its save file
constexpr int SAVE_AND_STOP = 3;  // ISFSAV: generate, save and stop
constexpr int TABULATED = 3;      // ISPECT: spectrum given on FRQ and AMP cards
constexpr int CLEARED_WORDS = 20; // WAVGEN and SEASTS words a preparation starts from
constexpr float SMALL = 0.000001f;

// clang-format off
constexpr std::string_view UNDEFINED_CURRENT_FMT = "(/'    *** ERROR:UNDEFINED CURRENT TABLE NUMBER',' ON LOASIM CARD')";

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE SPRS81')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE SPRS81')";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:')";
// clang-format on

void trace_entry()
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, ENTER_FMT);
  if (level < 4)
    return;
  platform::write(LISTING_UNIT, INPUT_FMT);
  trace_words("    SEASIM:", 9, [](int i) { return SEAINP.SEASIM(i); });
  trace_words("    SPECTR:", 7, [](int i) { return SEAINP.SPECTR(i); });
  trace_words("    ERG:   ", 5, [](int i) { return SEAINP.ERG(i); });
  trace_words("    GRID:  ", 10, [](int i) { return SEAINP.GRID(i); });
  trace_words("    FRQ:   ", 33, [](int i) { return SEAINP.FRQ(i); });
  trace_words("    AMP:   ", 30, [](int i) { return SEAINP.AMP(i); });
  trace_words("    SIMLOA:", 7, [](int i) { return SEAINP.SIMLOA(i); });
}

void trace_exit()
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, LEAVE_FMT);
  if (level < 5)
    return;
  platform::write(LISTING_UNIT, OUTPUT_FMT);
  trace_words("    SEASTS:", 10, [](int i) { return SEATAB.SEASTS(i); });
  trace_words("    XYCORN:", 10, [](int i) { return SEATAB.XYCORN(i); });
  trace_words("    WAVGEN:", 20, [](int i) { return SEATAB.WAVGEN(i); });
  trace_words("    WAVFRQ:", 33, [](int i) { return SEATAB.WAVFRQ(i); });
  trace_words("    WAVAMP:", 30, [](int i) { return SEATAB.WAVAMP(i); });
}

//! The simulation parameters, the spectrum and the energy parts of the directions.
void simulation_words()
{
  auto& S = SEATAB;
  for (int k = WAVGEN_ISFSAV; k <= WAVGEN_TCUT; ++k) // the words SEASIM_ISFSAV .. SEASIM_TCUT
    S.WAVGEN(k) = SEAINP.SEASIM(SEASIM_ISFSAV + k - WAVGEN_ISFSAV);
  S.WAVGEN(WAVGEN_TIME_STEP) = SEAINP.SEASIM(SEASIM_TIME_STEP);
  const int NELDIR = int_of(SEAINP.SEASIM(SEASIM_NELDIR));
  if (NELDIR > 1) {
    for (int k = WAVGEN_EPART1; k <= WAVGEN_EPART5; ++k)
      S.WAVGEN(k) = SEAINP.ERG(1 + k - WAVGEN_EPART1);
  } else if (NELDIR == 1) {
    S.WAVGEN(WAVGEN_EPART1) = 1.0f; // long-crested: all energy in the main direction
  }
  // The seven SPEC values; the spectrum type lands where the exponent goes later.
  for (int k = WAVGEN_HS; k <= WAVGEN_FFT_EXPONENT; ++k)
    S.WAVGEN(k) = SEAINP.SPECTR(SPECTR_HS + k - WAVGEN_HS);
}

//! The JONSWAP defaults, or the tabulated spectrum into WAVFRQ and WAVAMP.
void spectrum(int& IERR)
{
  auto& S = SEATAB;
  const int ISPECT = int_of(S.WAVGEN(WAVGEN_ISPECT));
  if (ISPECT == 2) {
    for (int k = WAVGEN_SIGMAA; k <= WAVGEN_GAMMA; ++k)
      S.WAVGEN(k) =
        jonswap_value(S.WAVGEN(k), JONSWAP_DEFAULTS[JONSWAP_SIGMAA + k - WAVGEN_SIGMAA]);
    return;
  }
  if (ISPECT != TABULATED)
    return;

  const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
  const bool RANGE = SEAINP.FRQ(FRQ_T2) - SEAINP.FRQ(FRQ_T1) > SMALL;
  if (!frequency_count_fits(NOMG, RANGE) || NOMG > MAX_FREQUENCIES) {
    IERR = -1; // nothing of a refused table is written
    return;
  }
  for (int k = 1; k <= WAVFRQ_HEAD + NOMG; ++k)
    S.WAVFRQ(k) = SEAINP.FRQ(k);
  for (int k = 1; k <= NOMG; ++k)
    S.WAVAMP(k) = SEAINP.AMP(k);
  if (S.WAVFRQ(WAVFRQ_W2) - S.WAVFRQ(WAVFRQ_W1) > SMALL) {
    const float W1 = S.WAVFRQ(WAVFRQ_W1);
    const float W2 = S.WAVFRQ(WAVFRQ_W2);
    for (int k = 1; k <= NOMG; ++k)
      S.WAVFRQ(WAVFRQ_HEAD + k) =
        W1 + static_cast<float>(k - 1) * (W2 - W1) / static_cast<float>(NOMG - 1);
  }
}

//! WAVGEN word 15 becomes the exponent n of the 2^n samples of the simulation, when they
//! can be taken and fit it; otherwise the request is listed as an input error and word 15 is 0.
void sample_count(int& IERR)
{
  auto& S = SEATAB;
  S.WAVGEN(WAVGEN_FFT_EXPONENT) =
    0.0f; // the seventh spectrum value, until the exponent replaces it
  const float SIMLEN = SEAINP.SEASIM(SEASIM_SIMLEN);
  const float TCUT = SEAINP.SEASIM(SEASIM_TCUT);
  const float TS = SEAINP.SEASIM(SEASIM_TIME_STEP);
  const bool DIRECT = TS >= SMALL; // direct summation at TimeStep, else the grid at TCUT / 2
  bool LOGERR = false;
  if (!DIRECT && !(TCUT > 0.0f)) {
    tcut_error(LOGERR); // no sample interval
  } else {
    const SimulationSamples samples = simulation_samples(SIMLEN, TCUT, TS);
    if (samples.N < 1) {
      simulation_length_error(LOGERR); // no count of samples: ln 0
    } else {
      const int n = sample_exponent(samples, SIMLEN);
      const int MOST = DIRECT ? MAX_DIRECT_SAMPLES_EXPONENT : MAX_GRID_SAMPLES_EXPONENT;
      if (n > MOST)
        simulation_too_long_error(samples.DT * std::ldexp(1.0f, MOST), LOGERR);
      else
        S.WAVGEN(WAVGEN_FFT_EXPONENT) = static_cast<float>(n);
    }
  }
  if (LOGERR)
    IERR = -1;
}

//! The five corners of the grid's outline on the circle of radius RADMAX, at 200, 128,
//! 56, -16 and -88 degrees.
void grid_outline()
{
  auto& S = SEATAB;
  const float RADMAX = SEAINP.GRID(GRID_RADMAX);
  for (int k = 1; k <= 5; ++k) {
    const float a = 3.4906585f - 1.2566371f * static_cast<float>(k - 1);
    S.XYCORN(2 * k - 1) = RADMAX * std::cos(a);
    S.XYCORN(2 * k) = RADMAX * std::sin(a);
  }
  S.SEASTS(SEASTS_GRID_SPACING) = SEAINP.GRID(GRID_SPACING);
}

//! The load simulation's words of SEASTS, NSTAT, the saving switches and print codes.
void load_simulation(int& IERR)
{
  auto& S = SEATAB;
  S.SEASTS(SEASTS_ROTATION) = SEAINP.SIMLOA(SIMLOA_ROTATION);
  if (int_of(SEAINP.SEASIM(SEASIM_ISPECT)) <= 2) {
    S.SEASTS(SEASTS_HS) = SEAINP.SPECTR(SPECTR_HS);
    S.SEASTS(SEASTS_TZ) = SEAINP.SPECTR(SPECTR_TZ);
  }
  const float START = SEAINP.SIMLOA(SIMLOA_START);
  S.SEASTS(SEASTS_START) = START > SMALL ? START : 0.0f;

  const float LENGTH = SEAINP.SIMLOA(SIMLOA_LENGTH);
  const float INCREMENT = SEAINP.SIMLOA(SIMLOA_INCREMENT);
  S.SEASTS(SEASTS_SIMTIM) = LENGTH;
  S.SEASTS(SEASTS_INCREMENT) = INCREMENT;
  if (LENGTH > SMALL && INCREMENT > SMALL) {
    const int NSTEP = saturate_to_int(static_cast<double>(LENGTH / INCREMENT + SMALL));
    S.SEASTS(SEASTS_STEPS) = static_cast<float>(NSTEP);
    S.NSTAT = NSTEP;
  } // otherwise the simulation completes words 5-7 and NSTAT

  const float TABLE = SEAINP.SIMLOA(SIMLOA_CURRENT);
  S.SEASTS(SEASTS_CURRENT) = TABLE;
  if (TABLE > 0.0f) {
    const int ICUR = current_position(TABLE);
    if (ICUR > 0) {
      S.SEASTS(SEASTS_CURRENT) = static_cast<float>(ICUR);
    } else {
      platform::write(LISTING_UNIT, UNDEFINED_CURRENT_FMT);
      shell::LINCNT(2);
      IERR = -1;
    }
  }

  int LOACON = int_of(SEAINP.SIMLOA(SIMLOA_LOACON));
  int MEMCON = int_of(SEAINP.SIMLOA(SIMLOA_MEMCON));
  if (LOACON == 0 && MEMCON == 0 && EXECTL.ILFSAV > 0)
    EXECTL.ILFSAV = 0; // no time series: no loads files
  if (EXECTL.ILFSAV == 0) {
    if (LOACON == 1)
      LOACON = 0;
    if (MEMCON == 1)
      MEMCON = 0;
  }
  S.SEASTS(SEASTS_LOACON) = static_cast<float>(LOACON);
  S.SEASTS(SEASTS_MEMCON) = static_cast<float>(MEMCON);

  if (MEMCON == 3) {
    auto& L = MEMLST.XMPRT;
    for (int k = 1; k <= L.count; ++k) {
      if (int_of(L(k, XMPRT_SEA)) > 0)
        L(k, XMPRT_PRINT_CODE) = 1.0f;
    }
  }
}

} // namespace

void SPRS81(int& IERR)
{
  auto& S = SEATAB;
  trace_entry();

  S.NSEAST = 1;
  for (int k = 1; k <= CLEARED_WORDS; ++k) {
    S.WAVGEN(k) = 0.0f;
    S.SEASTS(k) = 0.0f;
  }
  // The whole lists are cleared, not only the words a first preparation can have filled.
  for (int k = 1; k <= S.WAVFRQ.size(); ++k)
    S.WAVFRQ(k) = 0.0f;
  for (int k = 1; k <= S.WAVAMP.size(); ++k)
    S.WAVAMP(k) = 0.0f;

  const int ISFSAV = EXECTL.ISFSAV;
  if (ISFSAV == RESTORE) {
    // The generation parameters come back with the saved sea.
    S.WAVGEN(WAVGEN_ISFSAV) = 2.0f;
    S.WAVGEN(WAVGEN_LISGEN) = SEAINP.SEASIM(SEASIM_LISGEN);
  } else {
    simulation_words();
    spectrum(IERR);
    sample_count(IERR);
    grid_outline();
    if (ISFSAV >= SAVE_AND_STOP) {
      trace_exit();
      return;
    }
  }
  load_simulation(IERR);
  trace_exit();
}

} // namespace input
