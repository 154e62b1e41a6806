// cylinder_solver.cpp: the wave-load solver of a vertical circular cylinder on the sea floor
// (MacCamy & Fuchs 1954, "Wave forces on piles: a diffraction theory", Beach Erosion Board
// Tech. Memo 69): the scattered wave of each order n makes the radial velocity vanish at the
// wall, which gives the total wave at the wall the factor J_n - J'_n H_n / H'_n.
// Notation: levels z up from still water, the floor at -DEPTH; k the wave number; x = k RAD;
// H_n = J_n + i Y_n; eps_0 = 1, eps_n = 2; pressures and forces per unit of density and gravity.
// Single precision, with the constants the stored results were made with (pi/2 as 1.570796,
// 2 pi as 6.283184, pi/180 as 0.01745).
#include "diffraction/cylinder_solver.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "numerics/bessel.h"
#include "platform/recio.h"
#include "shell/prgcon.h"
#include "waves/airy.h"

namespace diffraction {

namespace {

// Deliberately short literals, not numerics::HALF_PI_F and the others: the stored results and
// the listings of this solver were made with them (6.283184 is 2 pi to 6 digits with its last
// digit off; not a typo to correct).
constexpr float HALF_PI = 1.570796f;
constexpr float TWO_PI = 6.283184f;
constexpr float DEGREE = 0.01745f;
constexpr int NIT_FAILED = 200; // WK118 ran out of steps (1000: no frequency)
// e^x beyond x = 35 (squared 70) is refused by the depth integrals.
constexpr float EXP_LIMIT = 70.0f;
constexpr float DEEP_KD = 20.0f;

// clang-format off
constexpr std::string_view LEAVE_WK118_FMT = "(/'LEAVING WA118 FOR WK118 - OUTER REGION'/)";
constexpr std::string_view LEAVE_BES118_FMT = "(/'LEAVING WA118 FOR BES118'/)";
constexpr std::string_view BES118_HEAD_FMT = "('WA118 - BES118 VARIABLES'/3X,'  I  NDOM    N  NORD      ','BES(1,N,I) BES(2,N,I) ')";
constexpr std::string_view BES118_ROW_FMT = "(3X,I3,2X,I3,3X,I3,2X,I3,3X,F10.2,2X,F10.2)";
constexpr std::string_view LEAVE_FRC118_FMT = "(/'LEAVING WA118 FOR FRC118'/)";
constexpr std::string_view LEAVE_PRS118_FMT = "(/'LEAVING WA118 FOR PRS118'/)";
// clang-format on

int output_unit()
{
  return shell::PRGCON.listing_unit > 0 ? shell::PRGCON.listing_unit : shell::LISTING_UNIT;
}

//! J_n and Y_n of domain 1 (n from 0).
float bes_j(const BesselTable& BES, int n)
{
  return BES(1, n + 1, 1);
}
float bes_y(const BesselTable& BES, int n)
{
  return BES(2, n + 1, 1);
}

//! c_n = RE + i IM of order n (see PRS118).
void order_term(int n, const BesselTable& BES, float& RE, float& IM)
{
  float P = 0.0f, Q = 0.0f, C = 0.0f, D = 0.0f;
  TRM118(n, P, Q, C, D, 0.0f, 0.0f, 1.0f, BES);
  const float J = bes_j(BES, n);
  const float Y = bes_y(BES, n);
  RE = Q * J + P * Y;
  IM = Q * Y - P * J;
  const float eJ = (n == 0 ? 1.0f : 2.0f) * J;
  switch (n % 4) {
  case 0:
    IM += eJ;
    break;
  case 1:
    RE -= eJ;
    break;
  case 2:
    IM -= eJ;
    break;
  default:
    RE += eJ;
    break;
  }
}

} // namespace

void BES118(int NORD, int NDOM, platform::View1<const float> X, BesselTable& BES)
{
  const int nd = std::min({NDOM, X.size(), 2});
  const int no = std::min(NORD, 21);
  for (int i = 1; i <= nd; ++i)
    for (int n = 0; n < no; ++n) {
      BES(1, n + 1, i) = numerics::BESJN(n, X(i));
      BES(2, n + 1, i) = numerics::BESYN(n, X(i));
    }
}

void TRM118(int n,
            float& P,
            float& Q,
            float& C,
            float& D,
            float /*KDO*/,
            float /*KDI*/,
            float /*ONE*/,
            const BesselTable& BES)
{
  float JD = 0.0f, YD = 0.0f; // J'_n, Y'_n
  if (n == 0) {
    JD = -bes_j(BES, 1);
    YD = -bes_y(BES, 1);
  } else {
    JD = (bes_j(BES, n - 1) - bes_j(BES, n + 1)) / 2.0f;
    YD = (bes_y(BES, n - 1) - bes_y(BES, n + 1)) / 2.0f;
  }
  const float den = JD * JD + YD * YD;
  const float a = JD * JD / den;
  const float b = -JD * YD / den;
  if (n == 0) {
    P = a;
    Q = b;
  } else {
    switch (n % 4) { // 2 i^n (a + i b)
    case 0:
      P = 2.0f * a;
      Q = 2.0f * b;
      break;
    case 1:
      P = -2.0f * b;
      Q = 2.0f * a;
      break;
    case 2:
      P = -2.0f * a;
      Q = -2.0f * b;
      break;
    default:
      P = 2.0f * b;
      Q = -2.0f * a;
      break;
    }
  }
  C = 0.0f;
  D = 0.0f;
}

void PRS118(float PZ,
            float DEPTH,
            float K,
            float /*KDO*/,
            float /*KDI*/,
            float /*PAMP*/,
            float ANGSTEP,
            float /*DZSTEP*/,
            float WH,
            int& NPRES,
            const BesselTable& BES,
            platform::View1<float> PRE,
            platform::View1<float> PIM,
            int /*IREP*/)
{
  const float FACT = 0.5f * WH * std::cosh(K * (PZ + DEPTH)) / std::cosh(K * DEPTH);
  NPRES = std::min(NPRES, NORD);
  // Order NORD - 1 would take J_NORD, Y_NORD from the table's unfilled (zero) row; the
  // series of this system stops at order 4.
  const int NP = std::max(NPRES, 0);
  std::array<float, NORD> RE{}, IM{};
  for (int n = 0; n < NP; ++n)
    order_term(n, BES, RE[static_cast<std::size_t>(n)], IM[static_cast<std::size_t>(n)]);
  const int entries = std::min(PRE.size(), PIM.size());
  for (int j = 1; j <= entries; ++j) {
    const float degrees = static_cast<float>(j - 1) * ANGSTEP;
    if (degrees > 180.0f || (j > 1 && ANGSTEP <= 0.0f))
      break;
    const float theta = DEGREE * degrees;
    float sr = 0.0f, si = 0.0f;
    for (int n = 0; n < NP; ++n) {
      const float c = std::cos(static_cast<float>(n) * theta);
      sr += RE[static_cast<std::size_t>(n)] * c;
      si += IM[static_cast<std::size_t>(n)] * c;
    }
    PRE(j) = FACT * sr;
    PIM(j) = FACT * si;
  }
}

void FRC118(float DEPTH,
            float RAD,
            float FAC,
            float K,
            float /*KI*/,
            float /*KDO*/,
            float /*KDI*/,
            float Z1,
            float Z2,
            const BesselTable& BES,
            float WH,
            float /*RHO*/,
            float /*GRAV*/,
            int /*IREP*/,
            float& HORFRE,
            float& HORFIM,
            float& /*VFRE*/,
            float& /*VFIM*/,
            float& BOTFRE,
            float& BOTFIM,
            float& HORMRE,
            float& HORMIM,
            float& VMRE,
            float& VMIM,
            float& BOTMRE,
            float& BOTMIM)
{
  float C0R = 0.0f, C0I = 0.0f, C1R = 0.0f, C1I = 0.0f;
  order_term(0, BES, C0R, C0I);
  order_term(1, BES, C1R, C1I);
  float GR = -C1R, GI = -C1I, MODH = 0.0f, PHI = 0.0f;
  MPH118(1, MODH, PHI, GR, GI);
  // The surface at the instant of the largest horizontal force bounds the wetted height.
  const float ETAF = 0.5f * WH * std::sin(PHI);
  const float ZTOP = std::min(ETAF, Z2);
  float I1 = 0.0f, I2 = 0.0f, ARM = 0.0f;
  int FLAG = 0;
  DIN118(1, Z1, ZTOP, DEPTH, K, I1, I2, ARM, FLAG);
  if (FLAG == 2)
    return;
  const float c = std::cos(PHI);
  const float s = std::sin(PHI);
  HORFRE = FAC * MODH * I1 * c;
  HORFIM = FAC * MODH * I1 * s;
  HORMRE = FAC * MODH * I2 * c;
  HORMIM = FAC * MODH * I2 * s;
  VMRE = 0.0f;
  VMIM = 0.0f;
  const float B = FAC * RAD / std::cosh(K * DEPTH);
  BOTFRE = B * C0R;
  BOTFIM = B * C0I;
  BOTMRE = -0.25f * RAD * B * C1R;
  BOTMIM = -0.25f * RAD * B * C1I;
}

void DIN118(int MODE,
            float ZA,
            float ZB,
            float DEPTH,
            float K,
            float& I1,
            float& I2,
            float& ARM,
            int& FLAG)
{
  I1 = 0.0f;
  I2 = 0.0f;
  ARM = 0.0f;
  FLAG = 2;
  if (MODE != 1)
    return;
  if (DEPTH == 0.0f || K * DEPTH > DEEP_KD) {
    const float xa = K * ZA;
    const float xb = K * ZB;
    if (2.0f * std::max(xa, xb) - EXP_LIMIT >= 0.0f)
      return;
    const float ea = std::exp(xa);
    const float eb = std::exp(xb);
    I1 = (eb - ea) / K;
    I2 = (ZB - ZA) * eb / K - (eb - ea) / (K * K);
    FLAG = 0;
  } else {
    const float xa = K * (DEPTH + ZA);
    const float xb = K * (DEPTH + ZB);
    if (2.0f * std::max(xa, xb) - EXP_LIMIT > 0.0f)
      return;
    const float ch = std::cosh(K * DEPTH);
    I1 = (std::sinh(xb) - std::sinh(xa)) / (K * ch);
    I2 = ((ZB - ZA) * std::sinh(xb) / K - (std::cosh(xb) - std::cosh(xa)) / (K * K)) / ch;
    FLAG = 1;
  }
  if (I1 != 0.0f)
    ARM = I2 / I1;
}

void MPH118(int OPT, float& MOD, float& PHASE, float& RE, float& IM)
{
  if (OPT == 2) {
    RE = MOD * std::cos(PHASE);
    IM = MOD * std::sin(PHASE);
    return;
  }
  MOD = std::sqrt(RE * RE + IM * IM);
  PHASE = (RE == 0.0f && IM == 0.0f) ? 0.0f : std::atan2(IM, RE);
}

void WA118(int M1,
           float DEPTH,
           float RAD,
           float /*HEIGHT*/,
           float Z1,
           float Z2,
           float WH,
           float PERMIN,
           float PERSTP,
           float ANP,
           float PZ,
           float ANGSTP,
           float DZSTEP,
           float ANPRES,
           float /*CD*/,
           int /*IPERMD*/,
           float RHO,
           float GRAV,
           int IREP,
           int IPRSW,
           float& HORFRE,
           float& HORFIM,
           float& VFRE,
           float& VFIM,
           float& BOTFRE,
           float& BOTFIM,
           float& HORMRE,
           float& HORMIM,
           float& VMRE,
           float& VMIM,
           float& BOTMRE,
           float& BOTMIM,
           platform::View1<float> PRE,
           platform::View1<float> PIM,
           int& IERR)
{
  const int unit = output_unit();
  const float FAC = WH * HALF_PI * RAD;
  // The water over the top, DEPTH - HEIGHT, is none for a cylinder that pierces the surface:
  // there is no inner region and its k d is 0.
  const float KDI = 0.0f;
  const int NPER = std::max(static_cast<int>(ANP), 0);
  BesselTable BES{};
  for (int ip = 1; ip <= NPER; ++ip) {
    const float T = (PERMIN - PERSTP) + static_cast<float>(ip) * PERSTP;
    const float OMEGA = TWO_PI / T;
    if (IPRSW >= 7)
      platform::write(unit, LEAVE_WK118_FMT);
    float WKOUT = 0.0f;
    int NIT = 0;
    waves::WK118(OMEGA, WKOUT, GRAV, DEPTH, 0.0f, NIT);
    if (NIT >= NIT_FAILED) {
      // No wave number: this period's outputs are zero, never what an earlier call left.
      IERR = -1;
      HORFRE = HORFIM = BOTFRE = BOTFIM = HORMRE = HORMIM = VMRE = VMIM = BOTMRE = BOTMIM = 0.0f;
      for (int j = 1; j <= PRE.size(); ++j)
        PRE(j) = 0.0f;
      for (int j = 1; j <= PIM.size(); ++j)
        PIM(j) = 0.0f;
      continue;
    }
    const float KDO = WKOUT * DEPTH;
    if (IPRSW >= 7)
      platform::write(unit, LEAVE_BES118_FMT);
    const float X = WKOUT * RAD;
    BES118(NORD, 1, platform::View1<const float>(&X, 1), BES);
    if (IPRSW >= 8) {
      platform::write(unit, BES118_HEAD_FMT);
      for (int n = 1; n <= NORD; ++n)
        platform::write(unit, BES118_ROW_FMT, 1, 1, n, NORD, BES(1, n, 1), BES(2, n, 1));
    }
    if (M1 != 2) {
      if (IPRSW >= 7)
        platform::write(unit, LEAVE_FRC118_FMT);
      FRC118(DEPTH,
             RAD,
             FAC,
             WKOUT,
             0.0f,
             KDO,
             KDI,
             Z1,
             Z2,
             BES,
             WH,
             RHO,
             GRAV,
             IREP,
             HORFRE,
             HORFIM,
             VFRE,
             VFIM,
             BOTFRE,
             BOTFIM,
             HORMRE,
             HORMIM,
             VMRE,
             VMIM,
             BOTMRE,
             BOTMIM);
    }
    if (M1 > 1) {
      if (IPRSW >= 7)
        platform::write(unit, LEAVE_PRS118_FMT);
      int NPRES = std::max(static_cast<int>(ANPRES), 0);
      const float PAMP = RHO * 0.5f * GRAV * WH;
      PRS118(PZ, DEPTH, WKOUT, KDO, KDI, PAMP, ANGSTP, DZSTEP, WH, NPRES, BES, PRE, PIM, IREP);
    }
  }
}

} // namespace diffraction
