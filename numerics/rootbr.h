// rootbr.h: zero of a double-precision function inside a bracket.
#ifndef NUMERICS_ROOTBR_H
#define NUMERICS_ROOTBR_H

#include <functional>

namespace numerics {

//! ROOTBR: a zero of F between AX and BX by Brent's method (R. P. Brent, Algorithms for
//! Minimization without Derivatives, 1973, ch. 4; the routine ZEROIN of Forsythe, Malcolm and
//! Moler, 1977): inverse quadratic or secant interpolation, safeguarded by bisection.
//! F(AX) and F(BX) should differ in sign (or one be zero); AX > BX is allowed. The result B lies
//! within 2 * eps * |B| + 0.5 * TOL of a sign change of F, eps = DMCONS(4). TOL >= 0.
//! F is always called with a variable of ROOTBR's own, first at AX, then at BX.
//! No status: without a sign change some point of the interval is returned.
double ROOTBR(double AX, double BX, const std::function<double(double)>& F, double TOL);

} // namespace numerics

#endif // NUMERICS_ROOTBR_H
