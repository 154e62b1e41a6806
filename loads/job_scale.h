// job_scale.h: the scale of a job's lengths and speeds against a job in metres in 5 m of water or
// more, for the small margins of the member loads, so that they keep their size against the
// structure in every consistent unit and shrink in very shallow water.
#ifndef LOADS_JOB_SCALE_H
#define LOADS_JOB_SCALE_H

namespace loads {

//! The job's length scale [length unit per m]: the length unit that gravity tells
//! (EXECTL.GRAV / 9.81: 1 in metres, 1000 in millimetres, 3.28 in feet; within 1 % of 9.81 it
//! is the metre), times min(1, SEATAB.DEPTH / 5 m), the depth converted to metres. The second
//! factor takes any water shallower than 5 m for a Froude model of a site 5 m deep: the job
//! does not say which site a model stands for, so a 1:100 model of a 100 m site (1 m of water)
//! gets 0.2, not 0.01, and a job in 2 m of real water gets 0.4. Exactly 1 for every job in
//! metres in 5 m of water or more, where the margins scaled by it keep the values and results
//! they always had. Kept for the gravity and depth it was last computed for: computed again
//! only when either changes, once per water depth in a run. The harmonic pass raises
//! SEATAB.DEPTH to the crest for its surface cut alone, which asks for no scale, and puts it
//! back before the member loads ask again.
float job_length_scale();

//! The job's speed scale: the length unit times the square root of the depth factor of
//! job_length_scale() (speeds of a Froude model go with the root of its lengths). Kept as
//! job_length_scale() is.
float job_speed_scale();

//! Forgets the scales kept for the last gravity and water depth.
void reset_job_scale();

} // namespace loads

#endif // LOADS_JOB_SCALE_H
