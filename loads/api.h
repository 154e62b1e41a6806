// api.h: the coefficient rules of API RP 2A-WSD for a member point (its commentary on the
// hydrodynamic coefficients of tubular members): the steady-flow drag coefficient from the
// relative roughness, the wake-encounter amplification of drag against the Keulegan-Carpenter
// number with its reduction for current, and the inertia coefficient against the KC number;
// and the maximum horizontal wave velocity at a point that these rules and the conductor
// shielding use.
// Notation: z up from the mudplane, still water at z = DEPTH; member axes with axis 2 along the
// member; m, s. The rules compute in double precision.
#ifndef LOADS_API_H
#define LOADS_API_H

#include <span>
#include <string_view>

namespace loads {

//! The values of the last HAPI84 call kept for the member debug print: steady drag and base
//! inertia coefficients per normal axis (1, 3), the KC number, the wake amplification factors
//! and the maximum horizontal wave velocity.
struct ApiPrintValues {
  float CDS1 = 0.0f, CDS3 = 0.0f;
  float CM01 = 0.0f, CM03 = 0.0f;
  float KC = 0.0f;
  float RW1 = 0.0f, RW3 = 0.0f;
  float UM0 = 0.0f;
};
extern ApiPrintValues api_print_values;

//! HAPI84: the API coefficients of the current member at XYZS: CD1, CD3, CM1, CM3 of MEMBER
//! from APICOF, CD2 = CM2 = 0, and the inertia and drag diameters DIN, DDR of the two normal
//! axes. Inputs: UM from WUM084; the current along and across the heading of
//! coefficient_inputs (both 0 when the API card's current option is -1), reversed along the
//! heading under a trough; the crest or trough half duration of the wave (SEATAB.WEXTR columns
//! 3, 4); D = DIA + 2 HMGRW, RR = HROUGH / D; the wake angle (-1 when the wake option is -1).
//! IERR: passed through from WUM084 (not cleared); when negative HAPI84 returns at once with
//! MEMBER unchanged.
void HAPI84(std::span<const float, 3> XYZS,
            std::span<float, 2> DIN,
            std::span<float, 2> DDR,
            int& IERR);

//! APICOF: drag CD and inertia CM coefficients of the two normal axes at relative roughness RR
//! for a section SECTYP, current UI along and UN across the heading, member angle ALPHA and wake
//! angle AW [deg], maximum wave velocity UM, half duration TA, diameter D. A "GPIPE" takes the
//! steady drag of APICDS and CM0 = 2 with diameters D; other sections those of APISCD, APISCM.
//! The wake rule applies when AW >= ALPHA: with r = UI / UM (10 when UM <= 1e-5), |r| >= 1 gives
//! RW = 1 and KC = 100; otherwise KC = 2 UM TA / D (1 + r) 2 theta / pi with theta in [0, pi],
//! cos theta = -r, RW from APIWCR; CMK from APICMK. Without it KC = 0, RW = 1, CMK = CM0(1).
//! CD = RW CDSV, CM = CM0 CMK / 2.
void APICOF(double RR,
            std::string_view SECTYP,
            double UI,
            double UN,
            double ALPHA,
            double AW,
            double UM,
            double TA,
            double D,
            std::span<double, 2> CDSV,
            std::span<double, 2> CM0,
            double& KC,
            std::span<double, 2> RW,
            std::span<double, 2> DD,
            std::span<double, 2> DI,
            std::span<double, 2> CD,
            std::span<double, 2> CM);

//! APICDS: steady-flow drag coefficient CDS of a tube from its relative roughness RR: 0.6 up to
//! 1e-6, then piecewise linear in log10(RR) through 0.62 at 1e-5, 0.68 at 1e-4, 0.79 at 5e-4,
//! 1.0 at 2.5e-3, and 1.1 from 3e-2 on.
void APICDS(double RR, double& CDS);

//! APIWCR: the wake amplification factor RW reduced for current: with Q = UN TA / CDS / D,
//! RW = 1 when |R| > 1 or Q > 4, else (psi - 1) Fr Fq + 1 with psi from APIWAK, the current-
//! ratio factor Fr (0 above R = 0.4, 1 - 2.5 R down to -0.3, 2.5 R + 2.5 below) and the
//! cross-flow factor Fq (8/7 - 2 Q / 7 from Q = 0.5 on, else 1).
void APIWCR(double KC, double CDS, double R, double UN, double TA, double D, double& RW);

//! APIWAK: the wake amplification factor PSI without current against KC / CDS (KC >= 12) or
//! against KC below 12, from the piecewise-linear curve of the standard.
void APIWAK(double KC, double CDS, double& PSI);

//! APICMK: the inertia coefficient against KC: 2.0 below KC 3, else the larger of
//! 2.0 - 0.044 (KC - 3) and 1.6 - 0.9 (CDS - 0.66).
void APICMK(double KC, double CDS, double& CMK);

//! APISCD, APISCM: the values of sections other than tubes: FD = FI = 1, CDSV = 0.6 and
//! CM0 = 2.0 for both normal axes, whatever the section kind.
void APISCD(std::string_view SECTYP, std::span<double, 2> FD, std::span<double, 2> CDSV);
void APISCM(std::string_view SECTYP, std::span<double, 2> FI, std::span<double, 2> CM0);

//! WUM084: the horizontal wave particle speed UM at XYZS at time 0 (the crest at the origin),
//! without current or tank, scaled by the wave state's kinematics factor and KINSCA. Airy from
//! the wave's WACO row at the level of the sea state's Airy variant (still water, extrapolated
//! or Wheeler-stretched), the exponential profile where the sinh column is 0; Stokes fifth order
//! from its velocity coefficients at z as it is (the deep-water form when k d > 10); stream
//! function and cnoidal by their evaluators at the level clipped to the surface; NewWave by its
//! evaluator; calm sea and the codes without kinematics 0.
//! IERR: never cleared; a failing NewWave evaluation leaves its negative status and the error
//! lines.
void WUM084(std::span<const float, 3> XYZS, float& UM, int& IERR);

} // namespace loads

#endif // LOADS_API_H
