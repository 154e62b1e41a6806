// node_loads.h: how a member's loads reach the loads interface file: its line loads as BELOAD1
// records, one per segment, from the segment-load buffer (BELO84), and its end forces added
// into the node-load accumulator (NODELO), which the loads-file writer turns into BNLOAD
// records when the superelement type is done.
//
// Segment-load buffer, words from 1 (integers stored as reals): 1 load-case number, 2 element
// number, 3 complex flag (0 real, 1 complex), 4 NP (points, at least 2), 5 L (element length),
// 5 + k the position s(k) of point k from end 1 (k = 1 .. NP, increasing), then from word
// 5 + NP + 3 (k - 1) + 1 the three intensities at point k (force per unit length, superelement
// axes; real parts), and for complex loads from word 5 + 4 NP + 3 (k - 1) + 1 the imaginary
// parts.
#ifndef LOADS_NODE_LOADS_H
#define LOADS_NODE_LOADS_H

#include <span>

namespace loads {

//! Words of a segment-load buffer with NP points: real (ICMPLX 0) or complex (1) loads.
constexpr int segment_buffer_words(int NP, int ICMPLX)
{
  return 5 + NP + 3 * NP * (ICMPLX + 1);
}

//! BELO84: writes one BELOAD1 record per segment k = 1 .. NP - 1 of BUF, in order of k, on
//! IUNIT with form flag IFORM: load case, 1, complex flag, IOPT8, element, s(k), L - s(k+1), 6,
//! 0, the intensities at points k and k + 1 (and their imaginary parts: 21 values). Integers
//! are the buffer's words rounded to the nearest. A segment shorter than L * 1.0E-6 gives no
//! record. Prints nothing.
//! IOSTAT: -1 when a write fails (the records before it stay in the file) or when BUF is
//! shorter than its header says; otherwise left as the caller set it.
void BELO84(int IOPT8, int IUNIT, int IFORM, std::span<const float> BUF, int& IOSTAT);

//! NODELO: adds F(1 .. NDOF) to the slot of node INOD and load case ILC (of NLC) of the
//! node-load accumulator on MD-file IFLOAD: a slot of (ICMPLX + 1) * NDOF words from word
//! ((INOD - 1) * NLC + ILC - 1) * (ICMPLX + 1) * NDOF + 1, read, added to and written back.
//! NNOD is only traced.
//! IERR: -1 with the error return when a transfer fails (the file system's flag negative) or
//! the slot does not fit the arguments (more than 12 words, F shorter than NDOF, INOD or ILC
//! below 1); unchanged on success.
void NODELO(int ILC,
            int INOD,
            int NLC,
            int NNOD,
            int ICMPLX,
            int NDOF,
            std::span<const float> F,
            int IFLOAD,
            int& IERR);

//! Holds the slots of load cases FIRST .. FIRST + COUNT - 1 (of NLC) of nodes INOD1 and INOD2 of
//! the accumulator on MD-file IFLOAD in memory until release_node_loads: NODELO adds into them
//! there, each node's run of slots read from the file at its first use and written back at the
//! release, so that a member's steps touch the file once per end node, not twice per step. The
//! additions are NODELO's own, in the same order, so the file ends as it would have. Slots
//! outside the window go to the file as before. Holds nothing new while slots are held.
void hold_node_loads(int IFLOAD, int NLC, int FIRST, int COUNT, int INOD1, int INOD2);

//! Writes the held slots back and holds none. IERR: -1 with NODELO's error return when a write
//! fails; unchanged on success.
void release_node_loads(int& IERR);

//! Forgets the held slots without writing them (the loads reset).
void reset_node_loads();

} // namespace loads

#endif // LOADS_NODE_LOADS_H
