// job_scale.h: the scale of a job against full scale in metres, for the margins of the member
// loads that must keep their meaning in every consistent unit and in a model basin.
#ifndef LOADS_JOB_SCALE_H
#define LOADS_JOB_SCALE_H

namespace loads {

//! The job's length against full scale in metres [length unit per m]: the length unit that
//! gravity tells (EXECTL.GRAV / 9.81: 1 in metres, 1000 in millimetres, 3.28 in feet; within 1 %
//! of 9.81 it is the metre), times, in water shallower than every full-scale site (5 m,
//! converted to the job's unit), its depth over 5 m: a model basin at Froude scale. Exactly 1
//! for every job in metres in 5 m of water or more, so that the margins scaled by it keep the
//! values and results they always had there.
float job_length_scale();

//! The job's speed against full scale in metres: the length unit times the square root of the
//! basin's part of job_length_scale() (speeds of a Froude model go with the root of its lengths).
float job_speed_scale();

} // namespace loads

#endif // LOADS_JOB_SCALE_H
