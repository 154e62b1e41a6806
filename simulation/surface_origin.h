// surface_origin.h: the sea-surface elevation at the origin of a time-domain run, saved as a
// time series for a later statistical analysis.
#ifndef SIMULATION_SURFACE_ORIGIN_H
#define SIMULATION_SURFACE_ORIGIN_H

namespace simulation {

//! SURORG: the surface elevation above still water at the point (0, 0, 0) at every load time
//! T0 + (i - 1) DT, i = 1 .. NSTEP of the time-domain sea-state record (SEATAB.SEASTS words 2,
//! 7, 6), written as the series S1030 by interface::WRITAL in blocks of 1024 values. On the
//! grid (WAVGEN word 22 below 1e-6) from SURFEL; summed directly otherwise: IRRKIN's series at
//! the origin (samples WAVGEN(WAVGEN_TIME_STEP) apart from time 0), interpolated linearly between
//! the two samples that bracket the load time (a time exactly at the last sample takes the last
//! interval). Needs SETSIM (and for the direct sum the component tables of the depth) first.
//! IERR: never cleared; -1 when SURFEL or the series file fails, a load time lies outside the
//! directly summed series, or its working arrays cannot be had (each listed, then
//! " *** ERROR RETURN FROM SURORG").
void SURORG(int& IERR);

} // namespace simulation

#endif // SIMULATION_SURFACE_ORIGIN_H
