// member_block.h: the current member, the process-wide record of the member being processed that
// every member routine reads: its element, end points, diameter, flags and card indices,
// property codes, local axes, the working (cut) member and the coefficients at the current point.
// Levels z are measured up from the mudplane. The kinematics query's rotation (waves::WAVSTA.ROTM)
// is set equal to ROTM while a member is loaded, so that velocities and accelerations arrive in
// member axes.
#ifndef LOADS_BLOCKS_MEMBER_BLOCK_H
#define LOADS_BLOCKS_MEMBER_BLOCK_H

#include "platform/array.h"

namespace loads {

inline constexpr int kMaxPrintEntries = 20000; // MPRT entries a member can be named by
inline constexpr int kPropertyCodes = 7;       // structural-concept property codes 500 .. 506

struct CurrentMember {
  // Set by the member loop.
  int IBELM = 0; // internal element number (index into the member table)
  int LMEMB = 0; // members of the occurrence that receive loads (or mass)
  int NWBUF = 0; // buffer word count of the frequency-domain routines, zeroed per occurrence
  int ITYP = 0;  // the model's element type of IBELM, looked up once per member; 0 not known
  platform::Array1<float, 3> P1{}; // end points, global x, y and z from the mudplane
  platform::Array1<float, 3> P2{};
  platform::Array1<float, 3> XNOD1{}; // first and second end node, z from the mudplane
  platform::Array1<float, 3> XNOD2{};
  float DIA = 0.0f; // hydrodynamic diameter; changed per point by the coefficient selection

  // Flags and card indices of the member.
  int NOLOAD = 0; // 1: no loads on the member
  int IFLOO = 0;  // 1: the member is flooded
  int IOVLP = -1; // intersecting end from the member's OVLP card; -1 when none
  int ISPEC = 0;  // index of the member's SPEC/SPEX, CDIR/CDIX, CDWN and COND card; 0 none
  int ISDIR = 0;
  int ICDWN = 0;
  int ICOND = 0;
  int IMEMGR = 0; // marine-growth row named by the member's MEMG card; 0 when none
  int IMEMSG = 0; // segmentation row named by the member's MEMS card; 0 when none
  platform::Array1<int, kMaxPrintEntries> IMPRT{}; // print selector per MPRT entry naming it
  platform::Array1<int, kPropertyCodes> KPROP{};   // property codes 500 .. 506: 1 when present
  platform::Array1<float, kPropertyCodes> VPROP{}; // ... and their values

  // Local axes: member axis = local axis 2.
  float P1P2 = 0.0f;                      // member length
  platform::Array2<float, 3, 3> ROTM{};   // global to member axes
  platform::Array2<float, 3, 3> ROTINV{}; // member to global axes
  float THETA = 0.0f;                     // elevation angle [rad]
  float PHI = 0.0f;                       // azimuth angle [rad]

  // Coefficients and growth at the current point (member axes; index 2 along the member).
  float CD1 = 0.0f, CD2 = 0.0f, CD3 = 0.0f;
  float CM1 = 0.0f, CM2 = 0.0f, CM3 = 0.0f;
  float HMGRW = 0.0f;  // marine-growth thickness
  float HROUGH = 0.0f; // roughness height

  // Working member after the cuts at the mudplane and the surface.
  platform::Array1<float, 3> XP1{};
  platform::Array1<float, 3> XP2{};
  float XLENG = 0.0f; // remaining wet length
  float DIST1 = 0.0f; // length cut off at end 1 and at end 2
  float DIST2 = 0.0f;
  int surface_cut_end = 0; // the end the step's surface cut moved (1 or 2), 0 none

  // Growth and counters of the current point, set by the member-load routines.
  int INFLG = 0;       // 1: the growth counts in the inertia diameter
  float GRWFAC = 0.0f; // growth weight factor
  int NSEG = 0;        // segments of the member and the point being loaded, 1 .. NSEG + 1
  int ISEG = 0;
  int ISTEP = 0; // step and number of steps of the sea state
  int NSTEP = 0;
  int ISEA = 0;                      // sea state
  platform::Array1<float, 3> CVEL{}; // current velocity at the point, member axes

  // Load-case index of the member's loads in the pass (0 in the mass pass).
  int ISTAT = 0;

  // Sums of the Reynolds and KC table rules over a step or load case, for the member prints;
  // the callers zero them.
  int CTID = 0;          // table kind of the last table used: 1 Reynolds, 2 KC number
  float ROUGHNUM = 0.0f; // relative roughness
  float RNCD = 0.0f;     // Reynolds numbers of the drag and of the inertia table
  float RNCM = 0.0f;
  float KCCD = 0.0f; // KC numbers of the drag and of the inertia table
  float KCCM = 0.0f;
};
extern CurrentMember MEMBER;

//! The external (model) number of the current member's element MEMBER.IBELM, as the listing
//! names it; 0 when IBELM lies outside the member table.
int external_number();

} // namespace loads

#endif // LOADS_BLOCKS_MEMBER_BLOCK_H
