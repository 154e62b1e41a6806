// morison.h: Morison's equation at one point of a member, and the member debug print of the
// API coefficient rule into the files fort.41 .. fort.46 of the working folder.
// Notation: member axes, axis 2 along the member; forces per unit length; SI units (the
// summary file is in US customary units).
#ifndef LOADS_MORISON_H
#define LOADS_MORISON_H

#include <array>
#include <cmath>
#include <span>

#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "loads/blocks/member_block.h"
#include "numerics/constants.h"
#include "shell/safe.h"
#include "waves/wavsta.h"

namespace loads {

//! MORD84: inertia FSIN and drag FSDR per unit length at the current point, member axes, from
//! the wave velocity and acceleration of the kinematics query (waves::WAVSTA.WVEL, WACC), the
//! current MEMBER.CVEL, the coefficients CD1..CD3, CM1..CM3 of the current member and the water
//! density. With U = WVEL + CVEL: FSIN(i) = CMi rho pi/4 DSIN^2 WACC(i); normal drag
//! FSDR(i) = CDi rho/2 DSDR |U|n Ui for i = 1, 3 with |U|n = sqrt(U1^2 + U3^2), or |U| with
//! special option 1; axial drag (skin friction over the circumference)
//! FSDR(2) = pi/2 CD2 rho DSDR |U2| U2. Morison, O'Brien, Johnson & Schaaf (1950).
//! DSIN, DSDR: inertia and drag diameters. No status; allocates nothing.
//! The entry (ENTERING true) or exit line of MORD84's trace.
void MORD84_trace(bool ENTERING);

//! The factors of Morison's equation at a point that hold whatever its kinematics: the inertia
//! CI(i) = CMi rho pi/4 DSIN^2, the normal drag coefficients CD1 and CD3 and half rho DSDR, and
//! the axial drag pi/2 CD2 rho DSDR. Grouped as MORD84 groups its products, so that
//! morison_terms gives its results to the last bit.
struct MorisonFactors {
  float CI1 = 0.0f, CI2 = 0.0f, CI3 = 0.0f;
  float CD1 = 0.0f, CD3 = 0.0f;
  float HD = 0.0f; // rho/2 DSDR
  float KA = 0.0f; // pi/2 CD2 rho DSDR
};

//! The factors of the coefficients C (CD1, CD2, CD3, CM1, CM2, CM3), diameters DSIN and DSDR and
//! water density RHO.
inline MorisonFactors morison_factors(float DSIN,
                                      float DSDR,
                                      const std::array<float, 6>& C,
                                      float RHO)
{
  // pi/2 as 1.570796, deliberately not numerics::HALF_PI_F (1.5707964f): the drag factor of the
  // stored loads and listings was formed with it.
  constexpr float HALF_PI = 1.570796f;
  const float inertia = RHO * numerics::QUARTER_PI_F * DSIN * DSIN;
  return {C[3] * inertia,
          C[4] * inertia,
          C[5] * inertia,
          C[0],
          C[2],
          0.5f * RHO * DSDR,
          HALF_PI * C[1] * RHO * DSDR};
}

//! Inertia FSIN and drag FSDR from the factors K, the velocity U1..U3 (wave plus current) and
//! the acceleration A1..A3; WHOLE: the whole speed drives the normal drag (special option 1).
//! Inline and branch-free, so that a loop over points vectorises.
[[gnu::always_inline]] inline void morison_terms(const MorisonFactors& K,
                                                 float U1,
                                                 float U2,
                                                 float U3,
                                                 float A1,
                                                 float A2,
                                                 float A3,
                                                 bool WHOLE,
                                                 float* FSIN,
                                                 float* FSDR)
{
  // The axial part weighted by 1 or 0, rather than added on a branch: a branch would keep
  // the compiler from taking the points together, and adding 0 changes no finite sum.
  const float AXIAL = WHOLE ? 1.0f : 0.0f;
  const float UN = std::sqrt(U1 * U1 + U3 * U3 + AXIAL * (U2 * U2));
  FSIN[0] = K.CI1 * A1;
  FSIN[1] = K.CI2 * A2;
  FSIN[2] = K.CI3 * A3;
  const float drag = K.HD * UN;
  FSDR[0] = K.CD1 * drag * U1;
  FSDR[1] = K.KA * std::fabs(U2) * U2;
  FSDR[2] = K.CD3 * drag * U3;
}

//! MORD84 from the values it reads, handed over: the coefficients C (CD1, CD2, CD3, CM1, CM2,
//! CM3), the velocity U (wave plus current) and the wave acceleration ACC, member axes. The
//! member loads hold them in registers at every point and step; read back from the blocks they
//! were just stored in, they would wait for those stores. Inline.
inline void MORD84(float DSIN,
                   float DSDR,
                   const std::array<float, 6>& C,
                   const std::array<float, 3>& U,
                   const std::array<float, 3>& ACC,
                   std::span<float, 3> FSIN,
                   std::span<float, 3> FSDR)
{
  const bool trace = shell::print_level() >= 7;
  if (trace)
    MORD84_trace(true);
  morison_terms(morison_factors(DSIN, DSDR, C, input::EXECTL.RHOW),
                U[0],
                U[1],
                U[2],
                ACC[0],
                ACC[1],
                ACC[2],
                input::INPCNT.IOPT(input::OPT_ABSOLUTE_VELOCITY) != 0,
                FSIN.data(),
                FSDR.data());
  if (trace)
    MORD84_trace(false);
}

//! MORD84 as the blocks hold its values.
inline void MORD84(float DSIN, float DSDR, std::span<float, 3> FSIN, std::span<float, 3> FSDR)
{
  const CurrentMember& M = MEMBER;
  const waves::WAVSTA_Block& W = waves::WAVSTA;
  MORD84(DSIN,
         DSDR,
         {M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3},
         {W.WVEL(1) + M.CVEL(1), W.WVEL(2) + M.CVEL(2), W.WVEL(3) + M.CVEL(3)},
         {W.WACC(1), W.WACC(2), W.WACC(3)},
         FSIN,
         FSDR);
}

//! MPRT84: one line per call into each of the five debug files on IUNIT(1..5) (periods and
//! point; angles and diameters; roughness, growth and the API rule's KC and currents; the
//! API rule's coefficients; kinematics and forces) and one summary line in US customary units
//! into unit 46. The files are fort.<unit> of the working folder, created (replaced) at the
//! first call of the run, which also writes their headings. The line counter runs to 10^6
//! and stays there. MEMBEX: external element number; XYZ: the point; SEGLEN: its segment
//! length; DSIN, DSDR, FSIN, FSDR as MORD84 gave them.
//! IERR: not cleared; -1 when a file cannot be created or a line cannot be written (error
//! lines listed); the print then stops for the rest of the run.
void MPRT84(std::span<const int, 5> IUNIT,
            int MEMBEX,
            std::span<const float, 3> XYZ,
            float SEGLEN,
            float DSIN,
            float DSDR,
            std::span<const float, 3> FSIN,
            std::span<const float, 3> FSDR,
            int& IERR);

//! Closes the debug files MPRT84 opened, each close checked. IERR: not cleared; -1 when a
//! file's last lines cannot be written out (error lines listed). Nothing to do when none
//! was opened.
void close_MPRT84(int& IERR);

//! Forgets the debug print's files and counter (the start of a run). Part of loads::reset().
void reset_MPRT84();

} // namespace loads

#endif // LOADS_MORISON_H
