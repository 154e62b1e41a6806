// load_histories.h: the load-history area of a time-domain load pass on the history MD-file
// (load_stage.history_file), which HISLOA (loads/stages.h) copies into time-series files.
//
// Layout of the area, in words from its first word B0 (4-byte reals; integers as words):
//   B0 + 6 (j - 1) .. + 5        the structure's total load at step j: force x, y, z, moment
//                                x, y, z (global axes), j = 1 .. NSTEP;
//   B = B0 + 6 NSTEP .. B + 11   the member store header: MAXMEM, NUMMEM, ten zeros;
//   Hm = B + 12 m + 3 NSTEP (m - 1) .. Hm + 11
//                                the header of member slot m = 1 .. MAXMEM: superelement type,
//                                occurrence, external element number, nine zeros;
//   Hm + 12 + 3 (j - 1) .. + 2   the force x, y, z of member slot m at step j.
// SETSIM reserves and zeroes the area before the first load pass of every water depth; the
// member loads of that pass fill it.
#ifndef LOADS_BLOCKS_LOAD_HISTORIES_H
#define LOADS_BLOCKS_LOAD_HISTORIES_H

namespace loads {

//! Where the load-history area of the current water depth lies, and the member slots claimed.
struct LoadHistoryArea {
  static constexpr int MEMBER_SLOTS = 20; // MAXMEM of every time-domain pass
  int B0 = 0;     // first word of the total-load histories; 0: no area reserved
  int B = 0;      // first word of the member store (B0 + 6 NSTEP)
  int NSTEP = 0;  // steps the area was laid out for
  int NWORDS = 0; // words reserved from B0
  int MAXMEM = 0; // member slots of the store
  int NUMMEM = 0; // members that claimed a slot in this pass (may pass MAXMEM: not stored)
};
extern LoadHistoryArea history_area;

//! First word of the header of member slot M (1 .. MAXMEM) in the area.
int member_header_word(const LoadHistoryArea& A, int M);

} // namespace loads

#endif // LOADS_BLOCKS_LOAD_HISTORIES_H
