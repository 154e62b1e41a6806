// harmonic_state.h: the process-wide state of the frequency-domain member loads: the counters of
// the load-case loop over headings and periods, the complex kinematics of the current point and
// the harmonic and constant loads of the member in the current load case.
// Notation: complex amplitudes Q of q(t) = Re(Q e^{i w t}), the surface elevation of the heading
// Re(a e^{i (w t - k (x cos b + y sin b))}); global axes x, y horizontal, z up from the sea floor;
// member axes with axis 2 along the member; forces per unit wave amplitude [N/m per m].
#ifndef LOADS_HARMONIC_STATE_H
#define LOADS_HARMONIC_STATE_H

#include <complex>

#include "platform/array.h"

namespace loads {

//! The counters of FRQL84, read by the point routines and the traces.
struct HarmonicCounters {
  int ISEA = 0;  // sea state (heading)
  int IOMG = 0;  // period of the heading, 1 .. NOMG
  int ISTAT = 0; // load case of the member: (ISEA - 1) NOMG + IOMG
  int ICTAB = 0; // current table of the sea state, 0 none
  int NOMG = 0;  // periods of the sea state
  int IMDRY = 0; // 1 member dry, -1 wet, 0 partly wet
};
extern HarmonicCounters harmonic_counters;

//! WVAF84's complex particle velocity and acceleration at the last point, member axes.
struct HarmonicKinematics {
  platform::Array1<std::complex<float>, 3> CWVEL{};
  platform::Array1<std::complex<float>, 3> CWACC{};
};
extern HarmonicKinematics harmonic_kinematics;

//! MLOF84's results for one load case: global axes, moments about the moment reference point.
struct HarmonicMemberLoads {
  platform::Array1<std::complex<float>, 3> CWLOAD{}; // harmonic wave force
  platform::Array1<std::complex<float>, 3> CWMOMT{}; // ... and its moment
  platform::Array1<float, 3> VBLOAD{};               // buoyancy
  platform::Array1<float, 3> VBMOMT{};
  platform::Array1<float, 3> VCLOAD{}; // constant drag of the current
  platform::Array1<float, 3> VCMOMT{};
  platform::Array1<float, 3> VGLOAD{}; // marine-growth weight (0, 0, weight)
  platform::Array1<float, 3> VGMOMT{}; // (Mx, My, 0)
  float DIAI = 0.0f;                   // inertia and drag diameter averaged over the points
  float DIAD = 0.0f;
  platform::Array1<float, 3> CDS{}; // CD1 .. CD3 and CM1 .. CM3 averaged over the points
  platform::Array1<float, 3> CMS{};
};
extern HarmonicMemberLoads harmonic_loads;

} // namespace loads

#endif // LOADS_HARMONIC_STATE_H
