// property_codes.h: the hydrodynamic property codes 500 to 506 that the structural concepts of
// the model attach to the current member (SPROHYDR records): 500 flooded (value 1 or 0), 501
// CD2 (along the member), 502 CD1, 503 CD3, 504 CM2, 505 CM1, 506 CM3.
#ifndef LOADS_PROPERTY_CODES_H
#define LOADS_PROPERTY_CODES_H

namespace loads {

//! GETCON: KPROP(1 .. 7) of MEMBER := 0, then for the concept related to element IBELM's
//! structural concept first and the element's own concept second, every (code, value) pair of
//! their SPROHYDR properties whose code rounds to 500 .. 506 sets KPROP(code - 499) := 1 and
//! VPROP(code - 499) := value; a later pair overrides an earlier one, so the member's own
//! concept wins. VPROP keeps earlier members' values where KPROP is 0. A member in no concept,
//! and any member of a structure given on cards, gets no codes.
//! IERR := 0 on entry; -1 with the error return when the concept or property query fails.
void GETCON(int IBELM, int& IERR);

} // namespace loads

#endif // LOADS_PROPERTY_CODES_H
