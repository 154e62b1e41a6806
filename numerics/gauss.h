// gauss.h: nodes and weights of Gauss quadrature rules for the classical weight functions.
#ifndef NUMERICS_GAUSS_H
#define NUMERICS_GAUSS_H

#include <span>

#include "platform/array.h"

namespace numerics {

//! GQRULE: nodes T(1 .. N), ascending, and weights W(1 .. N) of the N-point Gauss rule of weight
//! KIND: 1 Legendre on (-1, 1) (also any KIND outside 2 .. 6), 2 Chebyshev of the first kind,
//! 3 Chebyshev of the second kind, 4 Hermite exp(-x^2), 5 Jacobi (1-x)^ALPHA (1+x)^BETA,
//! 6 generalised Laguerre exp(-x) x^ALPHA on (0, inf); ALPHA, BETA > -1. KPTS 0: no fixed node;
//! 2: both ENDPTS fixed (Lobatto); any other value: ENDPTS[0] fixed (Radau); fixed nodes need
//! N >= 2 and are ignored otherwise. B(N) is scratch. Method of Golub and Welsch (Math. Comp.
//! 23, 1969) as in the GAUSSQ package: eigenvalues and first eigenvector components of the
//! Jacobi matrix by implicit QL. Double precision; the rule is exact for polynomials of degree
//! 2N - 1 (2N - 2 with one fixed node, 2N - 3 with two).
//! No status: a QL failure to converge leaves the values reached. N < 1 does nothing.
void GQRULE(int KIND,
            int N,
            double ALPHA,
            double BETA,
            int KPTS,
            std::span<const double, 2> ENDPTS,
            platform::View1<double> B,
            platform::View1<double> T,
            platform::View1<double> W);

//! GQCOEF: diagonal T(1 .. N), off-diagonal B(1 .. N-1) of the Jacobi matrix of KIND and the
//! integral MUZERO of its weight function.
void GQCOEF(int KIND,
            int N,
            double ALPHA,
            double BETA,
            platform::View1<double> B,
            platform::View1<double> T,
            double& MUZERO);

//! GQENDP: 1 / delta(N-1) of the continued fraction delta(1) = T(1) - X, delta(i) = T(i) - X -
//! B(i-1)^2 / delta(i-1), which places a fixed node X. N >= 2.
double GQENDP(double X, int N, platform::View1<const double> T, platform::View1<const double> B);

//! GQEIGN: eigenvalues (into T, ascending) of the symmetric tridiagonal matrix with diagonal
//! T(1 .. N) and off-diagonal B(1 .. N-1), by the implicit QL method with shifts, every rotation
//! also applied to W so that W ends as the first components of the eigenvectors when it came
//! in as e_1. B is destroyed. IERR 0, or l when eigenvalue l needed more than 30 iterations
//! (the values reached are left).
void GQEIGN(int N,
            platform::View1<double> T,
            platform::View1<double> B,
            platform::View1<double> W,
            int& IERR);

} // namespace numerics

#endif // NUMERICS_GAUSS_H
