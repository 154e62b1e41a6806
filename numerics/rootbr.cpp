// rootbr.cpp: Brent's bracketing root finder, all in double precision.
#include "numerics/rootbr.h"

#include <cmath>

#include "numerics/machconst.h"

namespace numerics {

double ROOTBR(double AX, double BX, const std::function<double(double)>& F, double TOL)
{
  const double eps = DMCONS(4);
  double a = AX;
  double b = BX;
  double fa = F(a);
  double fb = F(b);
  double c = 0.0;
  double fc = 0.0;
  double d = 0.0;
  double e = 0.0;
  bool new_bracket = true;
  for (;;) {
    if (new_bracket) { // c on the other side of the zero from b
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (std::fabs(fc) < std::fabs(fb)) { // b is the best point so far
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 2.0 * eps * std::fabs(b) + 0.5 * TOL;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0.0)
      return b;

    bool bisect = true;
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double p = 0.0;
      double q = 0.0;
      const double s = fb / fa;
      if (a == c) { // two distinct points: secant
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else { // inverse quadratic interpolation
        q = fa / fc;
        const double r = fb / fc;
        p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0)
        q = -q;
      p = std::fabs(p);
      if (2.0 * p < 3.0 * xm * q - std::fabs(tol1 * q) && p < std::fabs(0.5 * e * q)) {
        e = d;
        d = p / q;
        bisect = false;
      }
    }
    if (bisect) {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1)
      b = b + d;
    else
      b = b + (xm >= 0.0 ? tol1 : -tol1); // a zero xm counts as positive
    fb = F(b);
    new_bracket = fb * (fc / std::fabs(fc)) > 0.0;
  }
}

} // namespace numerics
