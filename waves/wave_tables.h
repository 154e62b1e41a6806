// wave_tables.h: the wave tables of the current water depth. So far the depth itself and its
// index: the analysis driver makes each depth of the input current here before its wave and
// load stages.
#ifndef WAVES_WAVE_TABLES_H
#define WAVES_WAVE_TABLES_H

namespace waves {

struct WaveTables {
  int IDEPTH = 0;     // index of the depth being analysed, 1 .. NDEPTH (0 before the first)
  float DEPTH = 0.0f; // water depth being analysed: still water lies at z = DEPTH above the floor
};
extern WaveTables wave_tables;

} // namespace waves

#endif // WAVES_WAVE_TABLES_H
