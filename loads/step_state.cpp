// step_state.cpp: the blocks of the time-stepped member loads, and the registered evaluation of a
// directly summed sea.
#include "loads/step_state.h"

#include "loads/direct_points.h"
#include "loads/direct_sea.h"

namespace loads {

StepState step_state;
DirectPoints direct_points;

namespace {
//! Registered once at program start by the simulation library.
DirectSamplesFn registered_direct_samples = nullptr;
} // namespace

void register_direct_samples(DirectSamplesFn FN)
{
  registered_direct_samples = FN;
}

DirectSamplesFn direct_samples()
{
  return registered_direct_samples;
}

} // namespace loads
