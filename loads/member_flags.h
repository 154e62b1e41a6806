// member_flags.h: what the member lists of the analysis input say about the current member:
// elimination, flooding, overlap, special properties, directional coefficients, member-load
// print, conductor arrays, air drag, marine growth and segmentation; and the exclusion of
// members that lie wholly above the highest crest or on the mudplane.
//
// An entry of a list names the member when its superelement type and index are those of the
// current occurrence and either its from-member F is below 1 and the member belongs to the set
// of the entry's name, or MEMBEX(IBELM) = F + k S with F <= MEMBEX <= R, for through-member R
// (0: F) and step S (0: 1). A negative step names F alone when R = F, and nothing otherwise.
#ifndef LOADS_MEMBER_FLAGS_H
#define LOADS_MEMBER_FLAGS_H

namespace loads {

//! MFLG84: sets NOLOAD, IFLOO, IOVLP, ISPEC, ISDIR, IMPRT (one entry per print entry), ICOND,
//! ICDWN, IMEMGR and IMEMSG of MEMBER for element IBELM of the occurrence (ISETYP, ISEL), from
//! MEMBEX, MMAX, P1 and P2 (z from the mudplane), the member lists, the tank and wind flags,
//! the highest crest and the water depth. The lists that stop at their first naming entry
//! examine no entry after it.
//! IERR unchanged on success; on failure the error return and its lines, and: -1 a range whose
//! through-member is below its from-member, -2 a through-member above MMAX, -4 a set name the
//! model does not define, -5 the set query failed. The flags set before the failure stay.
void MFLG84(int& IERR);

} // namespace loads

#endif // LOADS_MEMBER_FLAGS_H
