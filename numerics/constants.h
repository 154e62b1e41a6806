// constants.h: pi and its family, exact to the precision of their type: the one source of these
// constants in the computing libraries. The float values are the nearest floats to the exact
// values, and so are the doubles; a routine that needs another rounding (a shorter literal that
// its stored results were made with) keeps its own constant beside the reason.
#ifndef NUMERICS_CONSTANTS_H
#define NUMERICS_CONSTANTS_H

#include <numbers>

namespace numerics {

// Double precision.
inline constexpr double PI = std::numbers::pi;
inline constexpr double TWO_PI = 2.0 * PI;      // exact doubling
inline constexpr double HALF_PI = PI / 2.0;     // exact halving
inline constexpr double QUARTER_PI = PI / 4.0;  // exact
inline constexpr double TWO_OVER_PI = 2.0 / PI; // 0.63661977236758134, the nearest double

// Single precision.
inline constexpr float PI_F = std::numbers::pi_v<float>; // 3.1415927f
inline constexpr float TWO_PI_F = 2.0f * PI_F;           // 6.2831855f, exact doubling
inline constexpr float HALF_PI_F = PI_F / 2.0f;          // 1.5707964f, exact halving
inline constexpr float QUARTER_PI_F = PI_F / 4.0f;       // 0.7853982f, exact
inline constexpr float TWO_OVER_PI_F = 0.636619772f;     // 2/pi, the nearest float
inline constexpr float DEG_TO_RAD_F = 0.017453292f;      // pi/180, the nearest float
inline constexpr float RAD_TO_DEG_F = 57.29578f;         // 180/pi, the nearest float
// 180 over the float pi: one unit below RAD_TO_DEG_F. The degrees of the harmonic loads and of
// the load summary have always been formed with it.
inline constexpr float RAD_TO_DEG_OF_PI_F = 180.0f / PI_F; // 57.295776f

// The literals the computing libraries were written with, unchanged to the last bit.
static_assert(PI_F == 3.1415927f && TWO_PI_F == 6.2831855f && HALF_PI_F == 1.5707964f &&
              QUARTER_PI_F == 0.7853982f && RAD_TO_DEG_OF_PI_F == 57.295776f);
static_assert(QUARTER_PI == 0.78539816339744831 && TWO_OVER_PI == 0.63661977236758134);

} // namespace numerics

#endif // NUMERICS_CONSTANTS_H
