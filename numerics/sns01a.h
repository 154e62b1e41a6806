// sns01a.h: solution of N nonlinear equations in N unknowns by Powell's hybrid method.
#ifndef NUMERICS_SNS01A_H
#define NUMERICS_SNS01A_H

#include <functional>

#include "platform/array.h"

namespace numerics {

//! The residual routine of SNS01A: fills F(1 .. N) at X(1 .. N); must not call SNS01A.
using SNS01A_CALFUN =
  std::function<void(int N, platform::View1<const float> X, platform::View1<float> F)>;

//! SNS01A: solves F(X) = 0 for N equations in N unknowns, 1 <= N <= 20, by Powell's hybrid
//! method (M. J. D. Powell, "A hybrid method for nonlinear equations", in Numerical Methods for
//! Nonlinear Algebraic Equations, ed. P. Rabinowitz, 1970; the Harwell routine NS01A): dog-leg
//! steps between the Newton and the steepest-descent directions within an adaptive step bound,
//! a forward-difference first Jacobian (step DSTEP), Broyden updates of the Jacobian and its
//! inverse, and extra steps along directions that recent steps have neglected.
//! Single precision throughout.
//! X: in the starting point, out the solution or best point; F: the residuals at the returned X.
//! AJINV(NDIM, N): out the last inverse-Jacobian approximation. DMAX: the largest step length.
//! Success: the sum of squares of F is at most ACC^2. MAXFUN: the largest number of calls.
//! IPRINT > 0 lists the progress on unit 6. W: work of at least N * (2N + 5) reals.
//! Status in IPRINT, unchanged on success; on failure a message on unit 6 (whatever IPRINT) and
//! -1 a nearby stationary point of the sum of squares is predicted (or the first Jacobian is
//! singular to working precision), -2 MAXFUN calls made, -3 N + 4 calls failed to improve,
//! -4 no decrease with a new Jacobian. X, F: the best point and its residuals (for -2 the last
//! point when it is better; when the limit strikes at the first call, the starting point).
//! N > 20: " (SNS01A) N=... IS TOO LARGE" on unit 6 and a return with nothing changed.
void SNS01A(int N,
            platform::View1<float> X,
            platform::View1<float> F,
            int NDIM,
            platform::View2<float> AJINV,
            float DSTEP,
            float DMAX,
            float ACC,
            int MAXFUN,
            int& IPRINT,
            platform::View1<float> W,
            const SNS01A_CALFUN& CALFUN);

} // namespace numerics

#endif // NUMERICS_SNS01A_H
