// sprd81.h: the deterministic sea-state preparation: the sea-state list with its load cases and
// the table of distinct waves, made once from the SEA cards after the input summary.
#ifndef INPUT_SPRD81_H
#define INPUT_SPRD81_H

namespace input {

//! SPRD81: prepares a deterministic analysis from the SEA table of SEAINP (completed by the
//! SEAO cards): fills SEATAB's sea-state list SEAST (columns 1-13, 16, 17 and the copies 23-26),
//! the distinct waves WAVE (columns 1-5) with NWAVE, NSEAST, NSTAT and its saved copy, clears
//! the crest and trough columns of WEXTR and the maximum crest, turns current table numbers
//! and wind profile indices into positions in their tables, gives a calm sea (theory 9) height,
//! period, phase unit, start and increment 0 and one step, a step count of 0 one step (in the
//! SEA row too), and stores the print code of every MPRT entry (XMPRT column 6). Sea states
//! that differ only in Airy variant, phases or steps share a wave; with the apparent-period
//! option (API card, Doppler switch 0, a current table given) so must their current table and
//! heading.
//! Counts saturate: NSTAT never wraps, however many steps the cards ask for.
//! IERR: preset to 0 by the caller; -1 after an undefined current table number or more than
//! 10000 load cases (each listed, with that maximum); otherwise left as it came. The routine always
//! runs to its end, so that every error of the sea states is listed.
void SPRD81(int& IERR);

} // namespace input

#endif // INPUT_SPRD81_H
