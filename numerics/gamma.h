// gamma.h: the double-precision gamma function with its helpers, and the small error package
// through which they report (every error ends the run: the recovery mode stays "stop").
#ifndef NUMERICS_GAMMA_H
#define NUMERICS_GAMMA_H

#include <array>
#include <span>
#include <string_view>

namespace numerics {

//! DGAMMA: the gamma function of X, double precision (W. Fullerton's SLATEC routine DGAMMA,
//! Los Alamos, 1977): a Chebyshev series for Gamma(1 + y) on [0, 1] with recurrence for
//! |X| <= 10, Stirling's formula with the correction D9LGMC beyond, reflection for X < -10.
//! Within 1 ulp for 0 < X <= 10 and 2 ulps for -10 <= X < 0 (the series and the recurrence);
//! beyond, the rounding of Stirling's exponent E = |(y - 0.5) ln y - y|, y = |X| (up to 706),
//! carries into the result: relative error within 2 eps E, eps = 2^-52. Errors (through SETERR,
//! ending the run with status 1): X = 0 or a negative integer (4), overflow (3), underflow (2; the
//! result 0 when recovery is on), X too near a negative integer for half precision (1).
double DGAMMA(double X);

//! D9LGMC: ln Gamma(X) - ((X - 0.5) ln X - X + ln sqrt(2 pi)) for X >= 10, by a Chebyshev series
//! in 2 (10/X)^2 - 1 below 1/sqrt(DMCONS(3)) and 1/(12 X) above; within 2 ulps. X < 10 is error 1
//! (fatal); X so big that the term underflows is error 2 (result 0).
double D9LGMC(double X);

//! DCSEVL: the N-term Chebyshev series CS at X in [-1, 1] by Clenshaw's recurrence, with half the
//! first coefficient. N <= 0 (error 2) and N > 1000 (error 3) are fatal; |X| > 1.1 is error 1.
double DCSEVL(double X, std::span<const double> CS, int N);

//! INITDS: the number of terms of the NOS-term series CS (single-precision sums of the
//! magnitudes, from the last term down) needed for the accuracy ETA. NOS < 1 (error 2) and a
//! result of NOS (error 1, "ETA MAY BE TOO SMALL") are fatal.
int INITDS(std::span<const double> CS, int NOS, float ETA);

//! D9GAML: XMIN and XMAX, the arguments beyond which the gamma function underflows or overflows
//! (Newton iteration on Stirling's formula); failure to converge is fatal.
void D9GAML(double& XMIN, double& XMAX);

//! SETERR: reports error NERR (non-zero) with the message MESSG of NMESSG characters (at most 72
//! are kept) on unit I1MACH(4). IOPT 2 is fatal; IOPT 1 returns to the caller with the error
//! current when the recovery mode (ERRSAV word 2) is 1, and is fatal otherwise. A second error
//! while one is current, NMESSG < 1, NERR = 0 and a bad IOPT are the package's own errors 3, 1,
//! 2 and 4. Every fatal path prints the message and ends the run through ERRSTP.
void SETERR(std::string_view MESSG, int NMESSG, int NERR, int IOPT);

//! ERRSAV: state word ISW of the package (1 the current error number, 0 at start; 2 the recovery
//! mode, 2 at start); with SET true IVALUE is stored into it. The old value is returned. Any
//! other ISW returns 0 and changes nothing.
int ERRSAV(int ISW, int IVALUE, bool SET);

//! ERRREM: SET true remembers the first NN characters of MESSG (as 72, cut or blank-padded) with
//! NERR; SET false prints the remembered message when an error is current.
void ERRREM(std::string_view MESSG, int NN, int NERR, bool SET);

//! ERRPRT: prints the remembered message when an error is current: " ERROR " with its number
//! (I4) and " IN ", then a continuation record "+", 14 blanks and the 72 characters.
void ERRPRT();

//! ERRSTP: ends the run with exit status 1 through the process exit of the record I/O layer,
//! which flushes and closes every unit first.
[[noreturn]] void ERRSTP();

//! GAMCS: the Chebyshev series of Gamma(1 + y) - 0.9375, 0 <= y <= 1, in the variable 2y - 1
//! (the published series of DGAMMA, each coefficient rounded to the nearest double).
extern const std::array<double, 42> GAMCS;
//! ALGMCS: the Chebyshev series of X * D9LGMC(X), X >= 10, in the variable 2 (10/X)^2 - 1 (the
//! published series of D9LGMC, rounded likewise).
extern const std::array<double, 15> ALGMCS;

} // namespace numerics

#endif // NUMERICS_GAMMA_H
