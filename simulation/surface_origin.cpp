// surface_origin.cpp: SURORG, the sea-surface elevation at the origin as a time series.
// Notation: x, y, z of the structure's frame; the elevation in m above still water; times in s.
#include "simulation/surface_origin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "input/blocks/seatab.h"
#include "interface/series_file.h"
#include "loads/blocks/structure.h"
#include "numerics/constants.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "simulation/direct_sea.h"
#include "simulation/grid_reader.h"
#include "waves/wavsta.h"

namespace simulation {

namespace {

constexpr int LISTING = 6;
constexpr float NOT_GIVEN = 1.0E-6f; // a time increment below it: the sea was simulated on the grid

// clang-format off
constexpr std::string_view HEADING_FMT = "(/' SAVING SEA SURFACE ELEVATION FOR TIME SERIES ANALYSIS :'/' -------------------------------------------------------')";
constexpr std::string_view POINT_FMT = "(/' ','    AT POINT :   ORIGIN = ',1P3E12.3/)";
constexpr std::string_view ALLOCATION_FMT = "(5X,' Array allocation error, stat=',I8)";
constexpr std::string_view TIME_FMT = "('     TIME OUTSIDE THE SIMULATED SERIES, TIME=',G11.4,' SERIES LENGTH=',G11.4)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SURORG'/'     ERROR FLAG = ',I5)";
// clang-format on

//! A count stored as a real: truncated after adding 0.1.
int count_of(float W)
{
  return static_cast<int>(std::clamp(static_cast<double>(W) + 0.1, -2.0e9, 2.0e9));
}

//! The directly summed elevation at the origin: IRRKIN's series and the sample times.
struct DirectSeries {
  std::vector<float> RESKIN; // (MPOINT + 1) x 7, column 1 the elevation
  std::vector<float> TIM;    // MPOINT + 1 sample times
  int MPOINT = 0;

  //! Fills the series; false when the arrays cannot be had (listed).
  bool make()
  {
    const auto& S = input::SEATAB;
    const int MEXP = count_of(S.WAVGEN(input::WAVGEN_FFT_EXPONENT));
    MPOINT = sample_count(MEXP);
    const int NHALF = MPOINT / 2;
    const int NORAN = NHALF + 1;
    const float FHIGH = 1.0f / S.WAVGEN(input::WAVGEN_TCUT);
    const float DELOM = NHALF > 0 ? FHIGH * numerics::TWO_PI_F / static_cast<float>(NHALF) : 0.0f;
    const float DTU = S.WAVGEN(input::WAVGEN_TIME_STEP);
    const int NDIR = std::clamp(count_of(S.WAVGEN(input::WAVGEN_NELDIR)), 1, 5);
    // The five directions of a short-crested sea. The fourth, 0.7853981, is one unit below pi/4
    // (0.7853982): the stored series of the spread sea were made with these very values.
    constexpr std::array<float, 5> FIVE{
      -numerics::HALF_PI_F, -numerics::QUARTER_PI_F, 0.0f, 0.7853981f, numerics::HALF_PI_F};
    constexpr std::array<float, 1> ONE{0.0f};
    const std::span<const float> DIRANG = NDIR == 1 ? std::span<const float>(ONE) : FIVE;
    try {
      RESKIN.assign(static_cast<std::size_t>(MPOINT + 1) * 7, 0.0f);
      TIM.resize(static_cast<std::size_t>(MPOINT + 1));
    } catch (const std::bad_alloc&) {
      return allocation_failed();
    } catch (const std::length_error&) {
      return allocation_failed();
    }
    float Z = 0.0f;
    int IERR = 0;
    IRRKIN(0.0f,
           0.0f,
           Z,
           NDIR,
           DIRANG,
           NORAN,
           MEXP,
           MPOINT,
           DELOM,
           platform::View2<float>(RESKIN.data(), MPOINT + 1, 7),
           IERR);
    const float TLEN = static_cast<float>(MPOINT) * DTU;
    for (int j = 1; j <= MPOINT + 1; ++j)
      TIM[static_cast<std::size_t>(j - 1)] =
        static_cast<float>(j - 1) * TLEN / static_cast<float>(MPOINT);
    return true;
  }

  static bool allocation_failed()
  {
    shell::LINCNT(1);
    platform::write(LISTING, ALLOCATION_FMT, 1);
    return false;
  }

  float time(int j) const { return TIM[static_cast<std::size_t>(j - 1)]; }
  float elevation(int j) const { return RESKIN[static_cast<std::size_t>(j - 1)]; }

  //! The elevation at TIME between the samples that bracket it: the first k in 2 .. MPOINT + 1
  //! with TIM(k - 1) <= TIME < TIM(k), or the last interval for a TIME exactly at the last
  //! sample. False for a TIME outside the series (listed).
  bool at(float TIME, float& E) const
  {
    const int LAST = MPOINT + 1;
    if (MPOINT < 1 || !(TIME >= time(1) && TIME <= time(LAST))) {
      shell::LINCNT(1);
      platform::write(LISTING, TIME_FMT, TIME, MPOINT >= 1 ? time(LAST) : 0.0f);
      return false;
    }
    // The samples are evenly spaced: start at the estimate and step to the bracketing interval.
    const double step = static_cast<double>(time(LAST) - time(1)) / MPOINT;
    int k = step > 0.0 ? static_cast<int>(static_cast<double>(TIME - time(1)) / step) + 2 : 2;
    k = std::clamp(k, 2, LAST);
    while (k > 2 && TIME < time(k - 1))
      --k;
    while (k < LAST && TIME >= time(k))
      ++k;
    const float e1 = elevation(k - 1);
    const float e2 = elevation(k);
    E = std::abs(e2 - e1) < 1.0E-6f
          ? e1
          : e1 + (TIME - time(k - 1)) / (time(k) - time(k - 1)) * (e2 - e1);
    return true;
  }
};

} // namespace

void SURORG(int& IERR)
{
  const auto& S = input::SEATAB;
  std::array<int, 12> header{};
  const std::array<float, 3> point{};

  shell::LINCNT(4);
  platform::write(LISTING, HEADING_FMT);
  shell::LINCNT(2);
  platform::write(LISTING, POINT_FMT, point[0], point[1], point[2]);

  const auto fail = [&IERR] {
    interface::close_series(); // a series cut short is no whole file
    IERR = -1;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
  };

  const bool direct = !(S.WAVGEN(input::WAVGEN_TIME_STEP) < NOT_GIVEN);
  DirectSeries sea;
  if (direct && !sea.make())
    return fail();

  const int NSTEP = count_of(S.SEASTS(input::SEASTS_STEPS));
  const float DT = S.SEASTS(input::SEASTS_INCREMENT);
  const float T0 = S.SEASTS(input::SEASTS_START);
  interface::SeriesBlocks series(
    header,
    std::span<int, 12>(loads::scratch.IARR.data(), 12),
    std::span<float>(loads::scratch.ARR.data(), loads::ScratchArrays::ARRDIM),
    NSTEP);
  for (int i = 1; i <= NSTEP; ++i) {
    const float TIME = static_cast<float>(i - 1) * DT + T0;
    waves::WAVSTA.TIME = TIME;
    float E = 0.0f;
    if (direct) {
      // The series is already relative to still water: no detour through the depth.
      if (!sea.at(TIME, E))
        return fail();
    } else {
      float ETA = 0.0f;
      int ERR = 0;
      SURFEL(point, ETA, ERR);
      if (ERR < 0)
        return fail();
      E = ETA - S.DEPTH;
    }
    if (!series.add(E))
      return fail();
  }
}

} // namespace simulation
