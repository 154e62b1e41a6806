// wavsta.h: WAVSTA, the current-wave state of the kinematics query. The caller fills it for a
// wave, heading and time, then asks for the surface and the kinematics at points; the queries
// change none of its input fields, and it keeps the values of the last caller.
// Notation: x, y horizontal, z up from the sea floor; the wave travels along BETA, so a point's
// along-heading coordinate is x CBETA + y SBETA.
#ifndef WAVES_WAVSTA_H
#define WAVES_WAVSTA_H

#include "platform/array.h"

namespace waves {

struct WAVSTA_Block {
  int IW = 0;         // wave: the row of WAVE and of the wave tables, 1 .. 100
  int IWTHE = 0;      // its theory code (wavtab.h); 2, 3 and 4 select no theory
  int IWFLG = 0;      // Airy variant of the sea state: 0, 1 constant, 2 extrapolated, 3 stretched
  float H = 0.0f;     // wave height; for a NewWave the crest amplitude
  float T = 0.0f;     // wave period [s]
  float TIME = 0.0f;  // time of the query [s]; the frequency-domain loads (FRQL84) keep the
                      // wave number [rad/m] of the current period in it instead
  float CBETA = 0.0f; // cosine and sine of the heading
  float SBETA = 0.0f;
  float BETA = 0.0f;                    // heading [rad]
  float KINFAC = 0.0f;                  // kinematics factor of the sea state
  float CURFAC = 0.0f;                  // current factor of the sea state
  platform::Array2<float, 3, 3> ROTM{}; // rotation applied to the particle kinematics
  platform::Array1<float, 3> WVEL{};    // particle velocity and acceleration at the last point
  platform::Array1<float, 3> WACC{};
  // The steps of the time-stepped analyses: start time T0 and step DELTAT [s], NSTEP steps (set
  // per sea state by the deterministic loads and their summary, by the simulation set-up for a
  // simulated sea).
  float T0 = 0.0f;
  float DELTAT = 0.0f;
  int NSTEP = 0;
  int LOACON = 0; // time domain: total-load history switch of the simulated sea state; 2 or
                  // more saves the surface elevation at the origin, exactly 2 stops the run
                  // after it, 3 saves the total-load histories (set by SETSIM, read by the load
                  // stage)
  // Time domain: the load pass of the simulated sea state (set by SETSIM).
  int MEMCON = 0; // member-load history switch: 3 saves the printed members' histories
  int ICTAB = 0;  // current table of the sea state (0 or less: none)
};
extern WAVSTA_Block WAVSTA;

} // namespace waves

#endif // WAVES_WAVSTA_H
