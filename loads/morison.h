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
#include "loads/member_block.h"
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
  const float RHO = input::EXECTL.RHOW;
  constexpr float QUARTER_PI = 0.7853982f;
  constexpr float HALF_PI = 1.570796f;

  const float U1 = U[0], U2 = U[1], U3 = U[2];
  float UN = U1 * U1 + U3 * U3;
  if (input::INPCNT.IOPT(1) != 0)
    UN += U2 * U2; // the whole speed drives the normal drag
  UN = std::sqrt(UN);

  const float inertia = RHO * QUARTER_PI * DSIN * DSIN;
  FSIN[0] = C[3] * inertia * ACC[0];
  FSIN[1] = C[4] * inertia * ACC[1];
  FSIN[2] = C[5] * inertia * ACC[2];

  const float drag = 0.5f * RHO * DSDR * UN;
  FSDR[0] = C[0] * drag * U1;
  FSDR[1] = HALF_PI * C[1] * RHO * DSDR * std::fabs(U2) * U2;
  FSDR[2] = C[2] * drag * U3;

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
