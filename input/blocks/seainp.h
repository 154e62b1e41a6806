// seainp.h: block SEAINP, the sea-state input: deterministic sea states, the frequency- and
// time-domain sea-state values laid over the same storage, NewWave and user-spectrum values,
// wind profiles, and the water depths with the wave kinematics factor.
#ifndef INPUT_BLOCKS_SEAINP_H
#define INPUT_BLOCKS_SEAINP_H

#include "platform/array.h"

namespace input {

// Columns of SEAINP.SEA, one row per deterministic sea state.
constexpr int SEA_THEORY = 1;             // theory code (1.x Airy variant x, 6.xx stream order xx)
constexpr int SEA_CURRENT = 2;            // current table number, 0 or less: none
constexpr int SEA_HEIGHT = 3;             // wave height
constexpr int SEA_PERIOD = 4;             // wave period [s]
constexpr int SEA_PHASE_UNIT = 5;         // 1 phase, 2 time, 3 crest position
constexpr int SEA_START = 6;              // initial phase [deg] or time [s]
constexpr int SEA_INCREMENT = 7;          // phase or time increment
constexpr int SEA_STEPS = 8;              // number of steps
constexpr int SEA_HEADING = 9;            // wave heading [deg]
constexpr int SEA_NUMBER = 10;            // sea-state number (negative: coded form)
constexpr int SEA_KINEMATICS_FACTOR = 11; // wave kinematics factor
constexpr int SEA_CURRENT_FACTOR = 12;    // current blockage factor
constexpr int SEA_STRETCHING = 13;        // current-stretching switch
constexpr int SEA_LOAD_FLAG = 14;         // wave/buoyancy flag
constexpr int SEA_DESIGN_OPTION = 15;     // design-load option
constexpr int SEA_WIND_PROFILE = 16;      // wind profile index
constexpr int SEA_WIND_METHOD = 17;       // wind-load method

// Words of SEAINP.SEASIM, the SEAS values.
constexpr int SEASIM_ISFSAV = 1;     // save/restore switch of the simulated sea
constexpr int SEASIM_LISGEN = 2;     // print level of the generation
constexpr int SEASIM_ISPECT = 3;     // spectrum type
constexpr int SEASIM_NELDIR = 4;     // number of component wave directions
constexpr int SEASIM_MAIN_ANGLE = 5; // main approach angle of the component waves [deg]
constexpr int SEASIM_SIMLEN = 6;     // simulation length [s]
constexpr int SEASIM_SEED = 7;       // starting value of the random phases
constexpr int SEASIM_TCUT = 8;       // cut-off wave period [s]
constexpr int SEASIM_TIME_STEP = 9;  // TimeStep of the direct summation

// Words of SEAINP.SPECTR, the SPEC values of data set LOAD.
constexpr int SPECTR_HS = 1;     // significant wave height
constexpr int SPECTR_TZ = 2;     // zero up-crossing period [s]
constexpr int SPECTR_SIGMAA = 3; // JONSWAP sigma a
constexpr int SPECTR_SIGMAB = 4; // JONSWAP sigma b
constexpr int SPECTR_ALPHA = 5;  // spectral level alpha
constexpr int SPECTR_GAMMA = 6;  // peak enhancement
constexpr int SPECTR_TYPE = 7;   // spectrum type (1 Pierson-Moskowitz, 2 JONSWAP)

// Words of SEAINP.GRID that are read (the card gives ten).
constexpr int GRID_RADMAX = 1;  // horizontal extent of the simulation grid
constexpr int GRID_SPACING = 2; // half the shortest wave length resolved (0: from TCUT)

// Words of SEAINP.SIMLOA, the LOAS values.
constexpr int SIMLOA_START = 1;     // start time of the load simulation [s]
constexpr int SIMLOA_LENGTH = 2;    // length of the load simulation [s]
constexpr int SIMLOA_INCREMENT = 3; // time increment of the load steps [s]
constexpr int SIMLOA_CURRENT = 4;   // current table number
constexpr int SIMLOA_ROTATION = 5;  // angle [deg] of the simulation axes to the structure's
constexpr int SIMLOA_LOACON = 6;    // saving switch of the load time series
constexpr int SIMLOA_MEMCON = 7;    // saving switch of the member load time series

// Words of SEAINP.FRQ before the periods: period k is word FRQ_HEAD + k.
constexpr int FRQ_NOMG = 1; // number of periods
constexpr int FRQ_T1 = 2;   // period range: first period
constexpr int FRQ_T2 = 3;   // period range: second period
constexpr int FRQ_HEAD = 3;

// Columns of SEAINP.SEAFRQ, one row per SEAF card.
constexpr int SEAFRQ_METHOD = 1;  // linearisation method
constexpr int SEAFRQ_CURRENT = 2; // current table number
constexpr int SEAFRQ_HEADING = 3; // wave heading [deg]

// Words of SEAINP.NEWW: the first card of a pair gives NEWW_SPECTRUM .. NEWW_US, the second
// NEWW_THETA .. NEWW_OFFSET and three values not used.
constexpr int NEWW_SPECTRUM = 1; // spectrum type
constexpr int NEWW_FREEZ = 2;
constexpr int NEWW_GAMMA = 3; // peak enhancement
constexpr int NEWW_DS = 4;    // relative stretching depth DS / A
constexpr int NEWW_DELTA = 5;
constexpr int NEWW_SALPHA = 6;
constexpr int NEWW_US = 7;
constexpr int NEWW_THETA = 8;
constexpr int NEWW_ADDEP = 9;
constexpr int NEWW_ADPRI = 10;
constexpr int NEWW_OFFSET = 11;

// Columns of SEAINP.WIND, one row per WIND or WINX card.
constexpr int WIND_PROFILE = 1;  // wind profile index
constexpr int WIND_VELOCITY = 2; // mean wind velocity
constexpr int WIND_ANGLE = 3;    // wind angle [deg]
constexpr int WIND_GUST_FACTOR = 4;
constexpr int WIND_LEVEL = 5;        // level of the mean velocity
constexpr int WIND_EXPONENT = 6;     // height exponent
constexpr int WIND_PERIOD_RATIO = 7; // mean period ratio
constexpr int WIND_FORMULA = 8;      // profile formula

struct SEAINP_Block {
  // Lengths of the FRQ and AMP lists laid over columns 2 and 3 of SEA.
  static constexpr int FRQ_SIZE = 63;
  static constexpr int AMP_SIZE = 60;

  int SEA_count = 0;  // 0 .. 100
  int SEAO_count = 0; // 0 .. 100

  // One row per deterministic sea state (SEA card completed by its SEAO card), columns SEA_... .
  platform::Array2<float, 100, 17> SEA{};

  // The frequency- and time-domain sea-state input shares the first columns of SEA. These
  // accessors keep the word numbers: GRID(10) and SIMLOA(1) are one place, so whichever of a
  // second GRID card and a LOAS card comes later sets both.
  //! SEASIM(1..9): the SEAS values (ISFSAV, LISGEN, ISPECT, NELDIR, main approach angle,
  //! SIMLEN, SEED, TCUT, TimeStep). SEA(1..9, 1).
  float& SEASIM(int I) { return word(I, 9, 0, 1); }
  //! SPECTR(1..7): the SPEC values of data set LOAD (HS, TZ, SIGMAA, SIGMAB, alpha, GAMMA,
  //! spectrum type). SEA(10..16, 1).
  float& SPECTR(int I) { return word(I, 7, 9, 1); }
  //! ERG(1..5): EPART1 .. EPART5. SEA(17..21, 1).
  float& ERG(int I) { return word(I, 5, 16, 1); }
  //! GRID(1..10): the simulation grid. SEA(22..31, 1).
  float& GRID(int I) { return word(I, 10, 21, 1); }
  //! SIMLOA(1..7): the LOAS values (start time, length, time increment, current table,
  //! rotation angle, LOACON, MEMCON). SEA(31..37, 1).
  float& SIMLOA(int I) { return word(I, 7, 30, 1); }
  //! FRQ(1..63): 1 NOMG, 2 and 3 a period range, 4 on the periods. SEA(1..63, 2).
  float& FRQ(int I) { return word(I, FRQ_SIZE, 0, 2); }
  //! AMP(1..60): characteristic wave heights (or spectrum ordinates). SEA(1..60, 3).
  float& AMP(int I) { return word(I, AMP_SIZE, 0, 3); }
  //! SEAFRQ(1..30, 1..3): per SEAF card its linearisation method, current table number and
  //! wave heading. SEA(1..30, 4..6).
  float& SEAFRQ(int I, int J)
  {
    platform::check_index(J, 3);
    return word(I, 30, 0, 3 + J);
  }

  // NewWave: the first card of a pair gives 1-7 (spectrum type, FREEZ, GAMMA, DS / A, DELTA,
  // SALPHA, US), the second 8-14 (THETA, ADDEP, ADPRI, OFFSET, three values not used).
  platform::Array1<float, 14> NEWW{};
  int NEWW_cards = 0; // NEWW cards read; its parity decides the half

  // User spectrum: element 2 the number of points, 3 on the angular frequencies and the
  // ordinates; element 1 stored and not used.
  platform::Array1<float, 62> OMEG{};
  platform::Array1<float, 62> DENS{};

  int wind_flag = 0; // wind in use (set by the summary)
  // One row per WIND or WINX card, columns WIND_... .
  platform::Array2<float, 50, 8> WIND{};

  platform::Array1<float, 100> DPTH{}; // water depths in input order (count INPCNT.NDEPTH)
  float KINSCA = 1.0f;                 // wave kinematics factor (KSCA card)

private:
  float& word(int I, int N, int ROW0, int COL)
  {
    platform::check_index(I, N);
    return SEA(ROW0 + I, COL);
  }
};

extern SEAINP_Block SEAINP;

} // namespace input

#endif // INPUT_BLOCKS_SEAINP_H
