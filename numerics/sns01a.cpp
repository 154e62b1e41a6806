// sns01a.cpp: Powell's hybrid method for systems of nonlinear equations, single precision.
// Work array W (n = N, nx = N * N): J by rows at 1 .. nx, the best point XB, its residuals FB,
// the predicted residuals FP, a scratch vector, the ages A of the directions, then the N
// orthonormal directions D_1 (the oldest) .. D_N, N reals each.
#include "numerics/sns01a.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "numerics/lu.h"
#include "numerics/views.h"
#include "platform/recio.h"

namespace numerics {

namespace {

constexpr int NMAX = 20; // the fixed factorisation vectors bound N

constexpr std::string_view TOO_LARGE_FMT = "(' (SNS01A) N=',I10,' IS TOO LARGE')";
constexpr std::string_view NEW_PAGE_FMT = "('1')";
constexpr std::string_view PROGRESS_FMT = "(///5X,'AT THE',I5,' TH CALL OF CALFUN WE HAVE')";
constexpr std::string_view FINAL_FMT =
  "(///5X,'THE FINAL SOLUTION CALCULATED BY SNS01A REQUIRED',I5,' CALLS OF CALFUN, AND IS')";
// One row per pass through the format: the blank lines and the heading precede every row.
constexpr std::string_view TABLE_FMT = "(//4X,'I',7X,'X(I)',12X,'F(I)'//I5,2E17.8)";
constexpr std::string_view SUM_FMT = "(/5X,'THE SUM OF SQUARES IS',E17.8)";
constexpr std::string_view FAIL1_FMT =
  "(///5X,'ERROR RETURN FROM SNS01A BECAUSE A NEARBY ','STATIONARY POINT OF F(X) IS PREDICTED')";
constexpr std::string_view FAIL2_FMT =
  "(///5X,'ERROR RETURN FROM SNS01A BECAUSE THERE HAVE BEEN',I5,' CALLS OF CALFUN')";
constexpr std::string_view FAIL3_FMT = "(///5X,'ERROR RETURN FROM SNS01A BECAUSE',I5,' CALLS OF "
                                       "CALFUN FAILED TO IMPROVE THE RESIDUALS')";
constexpr std::string_view FAIL4_FMT = "(///5X,'ERROR RETURN FROM SNS01A BECAUSE F(X) ','FAILED "
                                       "TO DECREASE USING A NEW JACOBIAN')";

// Kinds of the last evaluated point.
constexpr int STAGE_REGULAR = 1;
constexpr int STAGE_EXTRA = 2;
constexpr int STAGE_DIFFERENCE = 3;
constexpr int STAGE_SHORT_NEWTON = 4;
constexpr int STAGE_START = 5;

// Where the method goes next.
enum class Next {
  CALL,         // evaluate at X and check
  START,        // store the starting point
  JAC_COLUMN,   // a difference column has been evaluated
  JAC_STEP,     // step to the next difference column
  INVERT,       // inverse of the new Jacobian and fresh directions
  STEP,         // Newton and steepest-descent steps
  NEWTON,       // full Newton step inside the bound
  DIRECTIONS,   // direction update for the step
  PREDICT,      // take the step
  BOUND,        // step-bound control after a regular step
  SHORT_NEWTON, // after a short Newton step
  STORE_BEST,   // store an improvement
  EXTRA_STEP,   // extra step along the oldest direction
  UPDATE,       // Broyden updates
};

void print_table(int N, platform::View1<const float> X, platform::View1<const float> F)
{
  std::vector<platform::OutItem> items;
  for (int i = 1; i <= N; ++i) {
    platform::add_out(items, i);
    platform::add_out(items, X(i));
    platform::add_out(items, F(i));
  }
  platform::write_items(6, TABLE_FMT, items);
}

} // namespace

void SNS01A(int N,
            platform::View1<float> X,
            platform::View1<float> F,
            int /*NDIM*/,
            platform::View2<float> AJINV,
            float DSTEP,
            float DMAX,
            float ACC,
            int MAXFUN,
            int& IPRINT,
            platform::View1<float> W,
            const SNS01A_CALFUN& CALFUN)
{
  if (N > NMAX) {
    platform::write(6, TOO_LARGE_FMT, N);
    return;
  }
  if (N < 1)
    return; // nothing to solve

  const int n = N;
  const int nx = N * N;
  const auto J = [&](int i, int j) -> float& { return W((i - 1) * n + j); };
  const auto XB = [&](int i) -> float& { return W(nx + i); };
  const auto FB = [&](int i) -> float& { return W(nx + n + i); };
  const auto FP = [&](int i) -> float& { return W(nx + 2 * n + i); };
  const auto AGE = [&](int i) -> float& { return W(nx + 4 * n + i); };
  const auto D = [&](int k, int j) -> float& { return W(nx + 5 * n + (k - 1) * n + j); };

  // Working quantities, all fresh for this call.
  float S = 0.0f;
  float SMIN = 0.0f;
  float B2 = 0.0f;
  const float DSS = DSTEP * DSTEP;
  const float DM = DMAX * DMAX;
  const float DMM = 4.0f * DM;
  float TINC = 1.0f;
  const int NT = N + 4;
  int NTEST = NT;
  const float DTEST = static_cast<float>(2 * N) - 0.5f;
  int stage = STAGE_START;
  int MAXC = 0;
  int IC = 0;
  float SP2 = 0.0f;
  float DN = 0.0f;
  float DS = 0.0f;
  float SP = 0.0f;
  float DMULT = 0.0f;
  float ANMULT = 0.0f;

  std::array<float, NMAX> g{};  // steepest-descent direction -J^T f
  std::array<float, NMAX> p{};  // Newton step -J^-1 f
  std::array<float, NMAX> s{};  // the step taken
  std::array<float, NMAX> wv{}; // components of the step along the old directions
  std::array<float, NMAX> y{};  // the same in the reordered basis
  std::array<float, NMAX> T{};
  std::array<float, NMAX> dx{};
  std::array<float, NMAX> df{};
  std::array<float, NMAX> u{};
  std::array<float, NMAX> v{};
  std::array<float, NMAX> h{};
  std::array<int, NMAX> ipvt{};
  std::array<float, NMAX> zcond{};
  std::array<float, NMAX> work{};
  std::array<float, 2> det{};
  const auto at = [](std::array<float, NMAX>& a, int i) -> float& {
    return a[static_cast<std::size_t>(i - 1)];
  };

  // Failure: message, the documented point, the status.
  const auto fail = [&](int code) {
    const bool keep_last = code == -2 && (stage == STAGE_START || S < SMIN);
    if (!keep_last) {
      for (int i = 1; i <= n; ++i) {
        X(i) = XB(i);
        F(i) = FB(i);
      }
    }
    switch (code) {
    case -1:
      platform::write(6, FAIL1_FMT);
      break;
    case -2:
      platform::write(6, FAIL2_FMT, MAXC);
      break;
    case -3:
      platform::write(6, FAIL3_FMT, NT);
      break;
    default:
      platform::write(6, FAIL4_FMT);
      break;
    }
    IPRINT = code;
  };

  if (IPRINT > 0)
    platform::write(6, NEW_PAGE_FMT);

  Next next = Next::CALL;
  for (;;) {
    switch (next) {
    case Next::CALL: {
      ++MAXC;
      CALFUN(N, const_view(X), F);
      S = 0.0f;
      for (int i = 1; i <= n; ++i)
        S += F(i) * F(i);
      if (S <= ACC * ACC) {
        if (IPRINT > 0) {
          platform::write(6, FINAL_FMT, MAXC);
          print_table(n, const_view(X), const_view(F));
          platform::write(6, SUM_FMT, S);
        }
        return;
      }
      if (stage == STAGE_REGULAR || stage == STAGE_SHORT_NEWTON) {
        if (S < SMIN) {
          NTEST = NT;
        } else if (B2 <= DSS) {
          --NTEST;
          if (NTEST == 0) {
            fail(-3);
            return;
          }
          if (NTEST < 0) {
            fail(-4);
            return;
          }
        }
      }
      if (MAXC >= MAXFUN) {
        fail(-2);
        return;
      }
      if (IPRINT > 0) {
        platform::write(6, PROGRESS_FMT, MAXC);
        print_table(n, const_view(X), const_view(F));
        platform::write(6, SUM_FMT, S);
      }
      switch (stage) {
      case STAGE_START:
        next = Next::START;
        break;
      case STAGE_DIFFERENCE:
        next = Next::JAC_COLUMN;
        break;
      case STAGE_REGULAR:
        next = Next::BOUND;
        break;
      case STAGE_SHORT_NEWTON:
        next = Next::SHORT_NEWTON;
        break;
      default: // an extra step: straight to the updates
        next = Next::UPDATE;
        break;
      }
      break;
    }

    case Next::START:
      SMIN = S;
      for (int i = 1; i <= n; ++i) {
        XB(i) = X(i);
        FB(i) = F(i);
      }
      IC = 0;
      stage = STAGE_DIFFERENCE;
      next = Next::JAC_STEP;
      break;

    case Next::JAC_COLUMN:
      for (int i = 1; i <= n; ++i)
        J(i, IC) = (F(i) - FB(i)) / DSTEP;
      X(IC) = XB(IC);
      next = IC == n ? Next::INVERT : Next::JAC_STEP;
      break;

    case Next::JAC_STEP:
      ++IC;
      X(IC) = X(IC) + DSTEP;
      next = Next::CALL;
      break;

    case Next::INVERT: {
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          AJINV(i, j) = J(i, j);
          D(i, j) = i == j ? 1.0f : 0.0f;
        }
        AGE(i) = static_cast<float>(n + 1 - i);
      }
      float rcond = 0.0f;
      const platform::View1<int> ipv(ipvt.data(), n);
      LUCOND(AJINV, AJINV.extent1(), n, ipv, rcond, platform::View1<float>(zcond.data(), n));
      if (1.0f + rcond == 1.0f) {
        fail(-1);
        return;
      }
      LUDETI(AJINV,
             AJINV.extent1(),
             n,
             platform::View1<const int>(ipvt.data(), n),
             det,
             platform::View1<float>(work.data(), n),
             1);
      next = Next::STEP;
      break;
    }

    case Next::STEP: {
      DS = 0.0f;
      DN = 0.0f;
      SP = 0.0f;
      for (int i = 1; i <= n; ++i) {
        float sg = 0.0f;
        float sn = 0.0f;
        for (int j = 1; j <= n; ++j) {
          sg += J(j, i) * FB(j);
          sn += AJINV(i, j) * FB(j);
        }
        at(g, i) = -sg;
        at(p, i) = -sn;
        DS += at(g, i) * at(g, i);
        DN += at(p, i) * at(p, i);
        SP += at(g, i) * at(p, i);
      }
      if (SMIN * SMIN > DMM * DS) { // a nearby stationary point of the sum of squares
        if (stage == STAGE_REGULAR || stage == STAGE_EXTRA) {
          NTEST = 0;
          for (int i = 1; i <= n; ++i)
            X(i) = XB(i);
          IC = 0;
          stage = STAGE_DIFFERENCE;
          next = Next::JAC_STEP; // a completely new difference Jacobian
          break;
        }
        fail(-1);
        return;
      }
      stage = STAGE_EXTRA;
      bool newton = false;
      for (;;) {
        if (DN <= B2) {
          newton = true;
          break;
        }
        // Cauchy step along g.
        float den = 0.0f;
        for (int i = 1; i <= n; ++i) {
          float t = 0.0f;
          for (int j = 1; j <= n; ++j)
            t += J(i, j) * at(g, j);
          den += t * t;
        }
        DMULT = DS / den;
        DS = DS * DMULT * DMULT;
        if (DS < B2) { // dog-leg between the Cauchy point and the Newton step
          SP = SP * DMULT;
          ANMULT =
            (B2 - DS) / ((SP - DS) + std::sqrt((SP - B2) * (SP - B2) + (DN - B2) * (B2 - DS)));
          DMULT = DMULT * (1.0f - ANMULT);
          break;
        }
        if (B2 <= 0.0f) { // first iteration: set the bound and look again
          B2 = std::max(DSS, std::min(DM, DS));
          DS = DS / (DMULT * DMULT);
          continue;
        }
        ANMULT = 0.0f; // steepest descent cut to the bound
        DMULT = DMULT * std::sqrt(B2 / DS);
        break;
      }
      if (newton) {
        next = Next::NEWTON;
        break;
      }
      DN = 0.0f;
      SP = 0.0f;
      for (int i = 1; i <= n; ++i) {
        at(s, i) = DMULT * at(g, i) + ANMULT * at(p, i);
        DN += at(s, i) * at(s, i);
        SP += at(s, i) * D(1, i);
      }
      DS = 0.25f * DN;
      next = AGE(1) > DTEST && SP * SP < DS ? Next::EXTRA_STEP : Next::DIRECTIONS;
      break;
    }

    case Next::NEWTON:
      B2 = std::max(DN, DSS);
      DS = 0.25f * DN;
      TINC = 1.0f;
      for (int i = 1; i <= n; ++i)
        at(s, i) = at(p, i);
      if (DN < DSS) {
        stage = STAGE_SHORT_NEWTON;
        next = Next::PREDICT;
      } else {
        next = Next::DIRECTIONS;
      }
      break;

    case Next::DIRECTIONS: {
      // Ages, and the first direction KK whose share of the step passes a quarter of it.
      float Q = 0.0f;
      int KK = 0;
      for (int i = 1; i <= n; ++i) {
        float wi = 0.0f;
        for (int j = 1; j <= n; ++j)
          wi += D(i, j) * at(s, j);
        at(wv, i) = wi;
        if (stage == STAGE_EXTRA) {
          AGE(i) = AGE(i) + 1.0f;
          Q += wi * wi;
          if (Q > DS) {
            stage = STAGE_REGULAR;
            KK = i;
          }
        }
        if (KK != 0 && i < n)
          AGE(i) = AGE(i + 1) + 1.0f; // A(i+1) still holds its old value here
      }
      AGE(n) = 1.0f;
      if (KK == 0)
        KK = n; // only a step of (numerically) zero length gets here
      // Components in the basis D_KK, D_1 .. D_KK-1, D_KK+1 .. D_N.
      at(y, 1) = at(wv, KK);
      for (int i = 2; i <= n; ++i)
        at(y, i) = i <= KK ? at(wv, i - 1) : at(wv, i);
      if (KK > 1) {
        for (int j = 1; j <= n; ++j) {
          const float dk = D(KK, j);
          for (int k = KK; k >= 2; --k)
            D(k, j) = D(k - 1, j);
          D(1, j) = dk;
        }
      }
      // New orthonormal set ending with the step's direction.
      T.fill(0.0f);
      float q = at(y, 1) * at(y, 1);
      for (int i = 2; i <= n; ++i) {
        const float yi2 = at(y, i) * at(y, i);
        const float r = std::sqrt(q * (q + yi2));
        const float c = q / r;
        const float t = at(y, i) / r;
        q = q + yi2;
        for (int j = 1; j <= n; ++j) {
          at(T, j) = at(T, j) + at(y, i - 1) * D(i - 1, j);
          D(i - 1, j) = c * D(i, j) - t * at(T, j);
        }
      }
      const float len = std::sqrt(DN);
      for (int j = 1; j <= n; ++j)
        D(n, j) = at(s, j) / len;
      next = Next::PREDICT;
      break;
    }

    case Next::PREDICT:
      SP2 = 0.0f;
      for (int i = 1; i <= n; ++i) {
        X(i) = XB(i) + at(s, i);
        float t = 0.0f;
        for (int j = 1; j <= n; ++j)
          t += J(i, j) * at(s, j);
        FP(i) = FB(i) + t;
        SP2 += FP(i) * FP(i);
      }
      next = Next::CALL;
      break;

    case Next::BOUND:
      DMULT = 0.9f * SMIN + 0.1f * SP2 - S;
      if (DMULT < 0.0f) { // too little reduction: shrink the bound
        B2 = std::max(DSS, 0.25f * B2);
        TINC = 1.0f;
        next = S < SMIN ? Next::STORE_BEST : Next::UPDATE;
        break;
      }
      {
        float sp = 0.0f;
        float ss = 0.0f;
        for (int i = 1; i <= n; ++i) {
          const float e = F(i) - FP(i);
          sp += std::fabs(F(i) * e);
          ss += e * e;
        }
        const float PJ = 1.0f + DMULT / (sp + std::sqrt(sp * sp + DMULT * ss));
        const float SPNS = std::min(std::min(4.0f, TINC), PJ);
        TINC = PJ / SPNS;
        B2 = std::min(DM, SPNS * B2);
      }
      next = Next::STORE_BEST;
      break;

    case Next::SHORT_NEWTON:
      next = S >= SMIN ? Next::EXTRA_STEP : Next::STORE_BEST;
      break;

    case Next::STORE_BEST:
      SMIN = S;
      for (int i = 1; i <= n; ++i) {
        std::swap(X(i), XB(i));
        std::swap(F(i), FB(i));
      }
      next = stage == STAGE_REGULAR ? Next::UPDATE : Next::EXTRA_STEP;
      break;

    case Next::EXTRA_STEP:
      stage = STAGE_EXTRA;
      for (int j = 1; j <= n; ++j) {
        X(j) = XB(j) + DSTEP * D(1, j);
        const float d1 = D(1, j);
        for (int k = 1; k < n; ++k)
          D(k, j) = D(k + 1, j);
        D(n, j) = d1;
      }
      for (int i = 1; i < n; ++i)
        AGE(i) = AGE(i + 1) + 1.0f;
      AGE(n) = 1.0f;
      next = Next::CALL;
      break;

    case Next::UPDATE: {
      float ss = 0.0f;
      for (int i = 1; i <= n; ++i) {
        at(dx, i) = X(i) - XB(i);
        at(df, i) = F(i) - FB(i);
        ss += at(dx, i) * at(dx, i);
      }
      float sp = 0.0f;
      for (int i = 1; i <= n; ++i) {
        float su = 0.0f;
        float sv = 0.0f;
        float sh = 0.0f;
        for (int j = 1; j <= n; ++j) {
          su += AJINV(i, j) * at(df, j);
          sv += J(i, j) * at(dx, j);
          sh += AJINV(j, i) * at(dx, j);
        }
        at(u, i) = at(dx, i) - su;
        at(v, i) = at(df, i) - sv;
        at(h, i) = sh;
      }
      for (int i = 1; i <= n; ++i)
        sp += at(df, i) * at(h, i);
      const float theta = std::fabs(sp) >= 0.1f * ss ? 1.0f : 0.8f;
      const float finv = theta / (theta * sp + (1.0f - theta) * ss);
      const float fjac = theta / ss;
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          AJINV(i, j) = AJINV(i, j) + finv * at(u, i) * at(h, j);
          J(i, j) = J(i, j) + fjac * at(v, i) * at(dx, j);
        }
      }
      next = Next::STEP;
      break;
    }
    }
  }
}

} // namespace numerics
