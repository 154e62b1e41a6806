// wave_tables.cpp: the wave tables of the current water depth.
#include "waves/wave_tables.h"

namespace waves {

WaveTables wave_tables;

} // namespace waves
