// load_history.h: the load histories of a time-domain load pass, kept on the history MD-file of
// the load stage (load_stage.history_file): the structure's total load at every step, and the
// force history of up to MAXMEM members selected for printing, read after the pass to write the
// time series.
//
// Layout of the area, words from B0 (1-based word pointers of the MD-file):
//   B0 + 6 (ISTAT - 1) ..  +5   total load of step ISTAT: force x, y, z, moment x, y, z (reals)
//   B = B0 + 6 NSTEP .. B + 11  store header: MAXMEM, NUMMEM, ten zeros (integers)
//   Hm = B + 12 m + 3 NSTEP (m - 1) .. Hm + 11
//                               member m (1 .. MAXMEM): superelement type, occurrence,
//                               external element number, nine zeros (integers)
//   Hm + 12 + 3 (k - 1) .. +2   step k of member m: force x, y, z (reals)
// The area holds 6 NSTEP + 12 + MAXMEM (12 + 3 NSTEP) words; integers and reals are stored as
// their bit patterns, one word each.
#ifndef LOADS_LOAD_HISTORY_H
#define LOADS_LOAD_HISTORY_H

namespace loads {

struct LoadHistory {
  static constexpr int MAX_MEMBERS = 20;

  int B0 = 0;               // first word of the area; 0 while no area is reserved
  int NSTEP = 0;            // steps the area holds
  int MAXMEM = MAX_MEMBERS; // member slots
  int NUMMEM = 0;           // members that claimed a slot in the pass (counts on past MAXMEM)

  int total_word(int ISTAT) const { return B0 + 6 * (ISTAT - 1); }
  int store_word() const { return B0 + 6 * NSTEP; }
  int member_word(int m) const { return store_word() + 12 * m + 3 * NSTEP * (m - 1); }
  int member_step_word(int m, int k) const { return member_word(m) + 12 + 3 * (k - 1); }
};
extern LoadHistory load_history;

//! Reserves the area for NSTEP steps on MD-file IFILE at the start of a time-domain load pass:
//! MAXMEM := 20, NUMMEM := 0, the file's whole content released, 12 MAXMEM (3 NSTEP + 12) +
//! 6 NSTEP words allocated and zeroed; B0 := the first of them.
//! IERR: not cleared; -1 when NSTEP is below 1 or the area would pass the word range, or the
//! file system fails (its status word negative; B0 is then 0).
void reserve_load_history(int IFILE, int NSTEP, int& IERR);

} // namespace loads

#endif // LOADS_LOAD_HISTORY_H
