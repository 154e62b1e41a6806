// inpcnt.h: block INPCNT, card counts, depth-range tables and options of the analysis input.
// A reader tests whether a card was given by its count being greater than 0.
#ifndef INPUT_BLOCKS_INPCNT_H
#define INPUT_BLOCKS_INPCNT_H

#include "platform/array.h"

namespace input {

// Columns of INPCNT.MGRW, one row per MGRW card.
constexpr int MGRW_Z1 = 1;     // lower end of the depth range (negative: the group by Z2)
constexpr int MGRW_Z2 = 2;     // upper end of the depth range
constexpr int MGRW_HMGRW = 3;  // growth thickness
constexpr int MGRW_HROUGH = 4; // roughness
constexpr int MGRW_INFLG = 5;  // 1: the growth counts in the inertia diameter
constexpr int MGRW_IMEM = 6;   // member group (read as nint)
constexpr int MGRW_GRWFAC = 7; // growth factor

// Columns of INPCNT.SEGM, one row per SEGM card.
constexpr int SEGM_Z1 = 1;    // lower end of the depth range
constexpr int SEGM_Z2 = 2;    // upper end of the depth range
constexpr int SEGM_SEG = 3;   // segments per reference length (not given: the MSEG value)
constexpr int SEGM_SLMIN = 4; // shortest segment
constexpr int SEGM_SLMAX = 5; // longest segment
constexpr int SEGM_IMEM = 6;  // member group

// Columns of INPCNT.KPRT, one row per point where the wave kinematics are printed.
constexpr int KPRT_X = 1;
constexpr int KPRT_Y = 2;
constexpr int KPRT_Z = 3; // height above the sea floor

struct INPCNT_Block {
  // Marine growth by depth range, one row per MGRW card, columns MGRW_... . Grouped by IMEM
  // after the input; a group whose first Z1 is negative is ordered by Z2 and all its Z1 become
  // -1.0.
  int MGRW_count = 0; // 0 .. 100
  platform::Array2<float, 100, 7> MGRW{};

  // Card counts, one per keyword.
  int NDEPTH = 0; // DPTH cards
  int FGEO_count = 0;
  int FMOD_count = 0;
  int FWAV_count = 0;
  int MODE_count = 0;
  int MOMT_count = 0;
  int MSEG_count = 0;
  int SEAF_count = 0; // rows of SEAINP's SEAFRQ
  int SEAS_count = 0;
  int SPEC_count = 0; // SPEC of data set LOAD (the wave spectrum card)
  int ERG_count = 0;
  int GRID_count = 0;
  int FRQ_count = 0;
  int AMP_count = 0;
  int LOAS_count = 0;
  int MASS_count = 0;
  int LONO_count = 0;
  int OPTI_count = 0;
  int KPRT_count = 0; // rows of KPRT, 0 .. 100
  int SEGM_count = 0; // rows of SEGM, 0 .. 10
  int NEWW_count = 0; // pairs of NEWW cards
  int API_count = 0;
  int TANK_count = 0;
  int WIND_count = 0; // WIND and WINX cards together; rows of SEAINP's WIND
  int KSCA_count = 0;

  // Special options: OPTI card k fills IOPT(7k-6) .. IOPT(7k) (trunc). Read them by the OPT_
  // numbers below; a value 0 leaves the option off.
  platform::Array1<int, 14> IOPT{};

  // Segmentation by depth range, one row per SEGM card, columns SEGM_... . Grouped by IMEM
  // after the input.
  platform::Array2<float, 10, 6> SEGM{};

  // Points where the wave kinematics are printed (count KPRT_count), columns KPRT_... .
  platform::Array2<float, 100, 3> KPRT{};

  // Conductor loads to print: only counted and listed.
  int CPRT_count = 0; // 0 .. 5
  platform::Array2<float, 5, 5> CPRT{};
};

// The special options 1-10, the index k of INPCNT.IOPT(k).
constexpr int OPT_ABSOLUTE_VELOCITY = 1;    // absolute velocity in the drag formula
constexpr int OPT_UNIT_ADDED_MASS = 2;      // added mass with coefficient 1.0
constexpr int OPT_GLOBAL_RESPONSE_FILE = 3; // 1 interface-record form, > 1 result-record form
constexpr int OPT_MACCAMY_FUCHS = 4;        // MacCamy-Fuchs forces where CM is 0 (2: in phase)
constexpr int OPT_KINEMATICS_RECORDS = 5;   // 1 BEWAKIN only, 0 BELOAD1 only, else both
constexpr int OPT_SLOPED_WATER_PLANE = 6;   // the end pressures each at its own surface
constexpr int OPT_NO_STEEL_BUOYANCY = 7;    // flooded members keep no buoyancy of their steel
constexpr int OPT_ENDS_AT_NODES = 8;        // no eccentricities: forces only at the end nodes
constexpr int OPT_API_DEBUG_PRINT = 9;      // the member debug print into fort.41 .. fort.46
constexpr int OPT_RELAXED_BREAKING = 10;    // relaxed breaking limits of wave height and period

extern INPCNT_Block INPCNT;

} // namespace input

#endif // INPUT_BLOCKS_INPCNT_H
