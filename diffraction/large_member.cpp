// large_member.cpp: the force per unit length on a large vertical member (WACYLS) from the
// pressure of the cylinder wave-load solver.
// Notation: levels up from still water, the floor at -H; theta from the wave direction;
// pressures per unit of density and gravity until the force; single precision, with pi as
// 3.1416 in the Simpson rule as the stored results were made.
#include "diffraction/large_member.h"

#include <array>
#include <cmath>
#include <string_view>

#include "diffraction/cylinder_solver.h"
#include "diffraction/reset_internal.h"
#include "platform/array.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"

namespace diffraction {

namespace {

constexpr int NANG = 19; // pressure angles 0, 10, .., 180 degrees
// pi of the rule as 3.1416, deliberately not numerics::PI_F: the stored results were made so.
constexpr float PI_RULE = 3.1416f;
constexpr float STEP = 0.17453332f;        // 3.1416 / 18
constexpr float STEP_THIRD = 0.058177777f; // the interval over 3

// clang-format off
constexpr std::string_view ENTRY_FMT = "(' INPUT VARIABLES TO WACYLS:'/'  IRUN   A      T     H       D      ZB      ZT      ZF','      CP      RHO      GRAV   IW   IPRSW'/3X,I1,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.2,2X,F6.1,2X,F6.2,3X,I2,3X,I2)";
constexpr std::string_view SOLVER_ARGS_FMT = "(' WACYLS VARIABLES:'/'   M1   DEPTH     RAD      Z1       Z2       WH','       PERMIN     ANP     PZ'/3X,I1,8(3X,F6.2))";
constexpr std::string_view LEAVING_FMT = "(/' LEAVING WACYLS 1'/)";
constexpr std::string_view FORCES_FMT = "(' WACYLS - CYLINDER ON SEABOTTOM'/'   HORFRE     HORFIM    VFRE    VFIM    BOTFRE','    BOTFIM    HORMRE    HORMIM     VMRE       VMIM','      BOTMRE     BOTMIM'/F9.1,11(1X,F9.1))";
constexpr std::string_view FIRST_STEP_FMT = "(/' FORCE INTENSITY 1 TIME')";
constexpr std::string_view STEP_FMT = "(' THE FORCE INTENSITY',1X,I2,1X,'TIME')";
constexpr std::string_view STEP_VALUES_FMT = "('   THETA   COST     RAD     RAC       FIRE         FIIM'/F7.1,1X,F7.4,1X,F8.2,1X,F8.2,1X,F11.2,1X,F11.2)";
constexpr std::string_view EXIT_FMT = "(/' WACYLS - WACYLS INPUT VARIABLES:'/'  IRUN   A     T      H     D      ZB     ZT','     ZF   CP    RHO  GRAV  IW IPRSW'/5X,I1,1X,F6.2,1X,F6.2,1X,F6.2,1X,F6.2,1X,F6.2,1X,F6.2,1X,F6.2,1X,F3.1,1X,F6.1,1X,F4.2,1X,I3,1X,I3/' WACYLS - WACYLS OUTPUT VARIABLES'/'       FIREW        FIIMW   (KAVEL PHASE CONVENTION) '/1X,2E12.3)";
constexpr std::string_view PRESSURE_FMT = "('      REAL       AND IMAGINARY    PART OF THE PRESSURE',' DISTRIBUTION'/(3X,2E14.4))";
constexpr std::string_view NO_WAVE_FMT = "(/' *** WARNING FROM WACYLS: NO WAVE NUMBER FOR PERIOD',1P,E12.4,', FORCE SET TO ZERO')";
// clang-format on

//! What WACYLS keeps between calls: the solver's force values and pressure and the Simpson
//! values of the last call.
struct WacylsState {
  std::array<float, 12> forces{}; // HORFRE .. BOTMIM in the solver's order
  platform::Array1<float, NANG> PRE{};
  platform::Array1<float, NANG> PIM{};
  platform::Array1<float, NANG> RAC{};
  float SRE = 0.0f;
  float SIM = 0.0f;
};
WacylsState wacyls_state;

int output_unit()
{
  return shell::PRGCON.listing_unit > 0 ? shell::PRGCON.listing_unit : shell::LISTING_UNIT;
}

//! The Simpson weights 1, 4, 2, .., 2, 4, 1 of entries 1 .. 19.
float simpson_weight(int i)
{
  if (i == 1 || i == NANG)
    return 1.0f;
  return i % 2 == 0 ? 4.0f : 2.0f;
}

} // namespace

namespace detail {

void reset_wacyls_state()
{
  wacyls_state = {};
}

} // namespace detail

void WACYLS(int IRUN,
            float A,
            float T,
            float H,
            float D,
            float ZB,
            float ZT,
            float ZF,
            float CP,
            float RHO,
            float GRAV,
            int IPRSW,
            float& FIREW,
            float& FIIMW)
{
  auto& st = wacyls_state;
  const int unit = output_unit();
  const float DEPTH = H;
  const float RAD = 0.5f * D;
  const float Z1 = ZB;
  const float Z2 = ZT;
  const float WH = 2.0f * A;
  const float PERMIN = T;
  const float PZ = ZF;
  constexpr int M1 = 3;
  constexpr float ANP = 1.0f;
  if (IPRSW >= 7) {
    platform::write(unit, ENTRY_FMT, IRUN, A, T, H, D, ZB, ZT, ZF, CP, RHO, GRAV, unit, IPRSW);
    platform::write(unit, SOLVER_ARGS_FMT, M1, DEPTH, RAD, Z1, Z2, WH, PERMIN, ANP, PZ);
  }

  bool solved = false;
  if (IRUN == 1 && ZB == -H) {
    if (IPRSW >= 6)
      platform::write(unit, LEAVING_FMT);
    auto& f = st.forces;
    int IERR = 0;
    WA118(M1,
          DEPTH,
          RAD,
          Z2 - Z1,
          Z1,
          Z2,
          WH,
          PERMIN,
          1.0f,
          ANP,
          PZ,
          10.0f,
          10.0f,
          5.0f,
          0.0f,
          1,
          RHO,
          GRAV,
          0,
          IPRSW,
          f[0],
          f[1],
          f[2],
          f[3],
          f[4],
          f[5],
          f[6],
          f[7],
          f[8],
          f[9],
          f[10],
          f[11],
          st.PRE.view(),
          st.PIM.view(),
          IERR);
    if (IPRSW >= 7)
      platform::write(unit, FORCES_FMT, std::span<const float, 12>(f));
    if (IERR < 0) {
      platform::write(unit, NO_WAVE_FMT, T);
      shell::LINCNT(2);
    } else {
      solved = true;
    }
  }

  st.SRE = 0.0f;
  st.SIM = 0.0f;
  if (solved) {
    for (int i = 1; i <= NANG; ++i) {
      const float theta = i == NANG ? PI_RULE : static_cast<float>(i - 1) * STEP;
      const float cost = std::cos(theta);
      st.RAC(i) = -RAD * STEP_THIRD * cost;
      const float w = simpson_weight(i);
      st.SRE += w * st.RAC(i) * st.PRE(i);
      st.SIM += w * st.RAC(i) * st.PIM(i);
      if (IPRSW >= 8) {
        if (i == 1)
          platform::write(unit, FIRST_STEP_FMT);
        else
          platform::write(unit, STEP_FMT, i);
        platform::write(unit, STEP_VALUES_FMT, theta, cost, RAD, st.RAC(i), st.SRE, st.SIM);
      }
    }
  }
  // The pressure is symmetric about the wave direction: twice the half circle.
  FIREW = 2.0f * st.SIM * RHO * GRAV;
  FIIMW = 2.0f * st.SRE * RHO * GRAV;

  if (IPRSW >= 6)
    platform::write(
      unit, EXIT_FMT, IRUN, A, T, H, D, ZB, ZT, ZF, CP, RHO, GRAV, unit, IPRSW, FIREW, FIIMW);
  if (IPRSW >= 7) {
    std::array<float, 2 * NANG> p{};
    for (int i = 1; i <= NANG; ++i) {
      p[static_cast<std::size_t>(2 * i - 2)] = st.PRE(i);
      p[static_cast<std::size_t>(2 * i - 1)] = st.PIM(i);
    }
    platform::write(unit, PRESSURE_FMT, std::span<const float, 2 * NANG>(p));
  }
}

} // namespace diffraction
