// direct_sea_hook.cpp: the registered evaluation of a directly summed sea.
#include "loads/direct_sea.h"

namespace loads {

namespace {
//! Registered once at program start by the simulation library.
DirectSamplesFn registered_direct_samples = nullptr;
DirectSeriesFn registered_direct_series = nullptr;
} // namespace

void register_direct_samples(DirectSamplesFn FN)
{
  registered_direct_samples = FN;
}

DirectSamplesFn direct_samples()
{
  return registered_direct_samples;
}

void register_direct_series(DirectSeriesFn FN)
{
  registered_direct_series = FN;
}

DirectSeriesFn direct_series()
{
  return registered_direct_series;
}

} // namespace loads
