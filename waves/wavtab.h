// wavtab.h: WAVTAB, the wave tables of the water depth being analysed: per wave of SEATAB.WAVE
// the coefficients of its theory's solution (WACO), the Airy solution of every wave for the
// velocity-dependent coefficient rules of the load stage (WACOA), and the level statistics of a
// NewWave. The deterministic set-up writes them once per depth; the kinematics queries, the
// kinematics listing and the load stage evaluate from them without solving again. The tables
// are not cleared between depths: a column a theory does not write keeps an older value.
// The depth DEPTH and the extremes WEXTR that belong with these tables are kept in SEATAB
// (input/blocks/seatab.h), where the input preparation clears them.
// Notation: z up from the sea floor, still water at z = DEPTH; lengths in the input's unit, s.
#ifndef WAVES_WAVTAB_H
#define WAVES_WAVTAB_H

#include "platform/array.h"

namespace waves {

// Theory codes: the nearest integer of WAVE column 1 (IWTHE of WAVSTA). 2 to 4 have no theory.
constexpr int AIRY = 1;
constexpr int STOKES = 5;          // Stokes fifth order
constexpr int STREAM_FUNCTION = 6; // order in the two decimals, 8 by default
constexpr int CNOIDAL = 7;
constexpr int NEWWAVE = 8;
constexpr int CALM_SEA = 9;

// Columns of WAVTAB.WACO. Column 1 is the wave length for every theory; the others hold what
// the wave's theory puts there, so one column has a name for each theory that writes it.
constexpr int WACO_LENGTH = 1; // wave length L (NewWave: the apparent length)
// Airy, and WACOA (the Airy solution of any wave).
constexpr int WACO_AIRY_OMEGA = 2;     // circular frequency
constexpr int WACO_AIRY_K = 3;         // wave number k = 2 pi / L
constexpr int WACO_AIRY_AMPLITUDE = 4; // H / 2
constexpr int WACO_AIRY_SINH = 5;      // sinh(k DEPTH), 0 when k DEPTH > 10 (deep water)
// Stokes fifth order.
constexpr int WACO_STOKES_EPSILON = 2;
constexpr int WACO_STOKES_CELERITY = 3; // phase speed
constexpr int WACO_STOKES_B22 = 4;
constexpr int WACO_STOKES_B24 = 5;
constexpr int WACO_STOKES_B33 = 6;
constexpr int WACO_STOKES_B35 = 7;
constexpr int WACO_STOKES_B44 = 8;
constexpr int WACO_STOKES_B55 = 9;
constexpr int WACO_STOKES_LAMBDA1 = 10; // 10 .. 14: lambda 1 .. 5
constexpr int WACO_STOKES_LAMBDA5 = 14;
// Stream function.
constexpr int WACO_STREAM_NN = 2; // order + 1
constexpr int WACO_STREAM_X1 = 3; // 3 .. 27: the solution X(1) .. X(25)
// Cnoidal.
constexpr int WACO_CNOIDAL_YT = 2;            // trough level YT
constexpr int WACO_CNOIDAL_KP2 = 3;           // k'^2
constexpr int WACO_CNOIDAL_K_INTEGRAL = 4;    // complete elliptic integral K
constexpr int WACO_CNOIDAL_TROUGH_HEIGHT = 5; // DEPTH - YT
// NewWave.
constexpr int WACO_NEWWAVE_CREST = 4; // crest amplitude

struct WAVTAB_Block {
  static constexpr int MAX_WAVES = 100;

  // WACO(I, C), row I for wave I, columns WACO_... by the wave's theory. Calm sea: not
  // written.
  platform::Array2<float, 100, 27> WACO{};
  // WACOA(I, C): WACO columns WACO_LENGTH .. WACO_AIRY_SINH of the Airy solution of wave I,
  // whatever its theory; written only when both the drag and the inertia coefficient tables are
  // given. In the frequency domain row I is frequency I (columns 2-5; column 5 sinh(k DEPTH) at
  // every k DEPTH).
  platform::Array2<float, 100, 5> WACOA{};
  // stream_X(J, I): the stream-function solution X(J), J = 1 .. 25, of wave I in double
  // precision (one wave's solution contiguous), written with its WACO columns 3-27 and read by
  // the point evaluators: in deep water the higher coefficients fall below the single-precision
  // range (X(n+1) ~ exp(-n k d)).
  platform::Array2<double, 25, 100> stream_X{};
  // NewWave level statistics at 101 levels from the floor (level 1) to still water (101): the
  // zeroth, first and second moments of the velocity-transfer spectrum.
  platform::Array2<float, 101, 3> newwave_moments{};
};

extern WAVTAB_Block WAVTAB;

} // namespace waves

#endif // WAVES_WAVTAB_H
