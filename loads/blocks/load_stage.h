// load_stage.h: the words of the load subsystem that the load stage sets at the start of every
// water depth for the member loads: the file numbers of the node-load accumulator and of the
// load histories, and the two word counters that the load stage's error lines list.
#ifndef LOADS_BLOCKS_LOAD_STAGE_H
#define LOADS_BLOCKS_LOAD_STAGE_H

namespace loads {

struct LoadStageValues {
  int IFLOAD = 0;       // data file of the node-load accumulator (4)
  int history_file = 0; // data file of the load histories (7)
  int NWCD3 = 0;        // word counters of the load stage, listed in its error lines
  int NWMDL = 0;
};
extern LoadStageValues load_stage;

} // namespace loads

#endif // LOADS_BLOCKS_LOAD_STAGE_H
