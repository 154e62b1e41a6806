// hierarchy.h: the records that describe a superelement hierarchy loaded into the scratch
// database: HIERARCH (one per occurrence, kept with the top, reference 1), HSUPTRAN (the
// transformation of an occurrence in its parent's axes, kept with the top) and RSUPTRAN (the
// product of those transformations up to the top, kept with the occurrence itself); the
// occurrence indices, the result-file names and the walks over the hierarchy.
//
// An occurrence's hierarchy reference is its superelement number in the database: the top is 1,
// the others are numbered breadth first as they are found.
#ifndef INTERFACE_HIERARCHY_H
#define INTERFACE_HIERARCHY_H

#include <span>

#include "platform/array.h"
#include "platform/text.h"

namespace interface {

//! Words of the record buffers of the hierarchy routines.
constexpr int HIERARCHY_BUFFER_WORDS = 1024;

//! CREHIR: creates the HIERARCH record of occurrence IREF (parent IPAR, children numbered from
//! NEXT) from its IDENT (level, type) and its count of GELMNT2 records, in RBUF(1 .. MAXW), and
//! stores it with the top; NSUB returns the number of children (0 at level 1). IREF is
//! selected again on return. IERR (cleared): 0; 1 for IREF 0 at level 1 (nothing stored); -1
//! with a message: MAXW below 8 or below NSUB + 8, or a database step failed.
void CREHIR(int IPAR, int IREF, int NEXT, int& NSUB, int MAXW, std::span<float> RBUF, int& IERR);

//! CREHSU: creates the HSUPTRAN record of occurrence IREF, the ISIB-th child of IPAR, of type
//! ITYPE, from words 6-17 of the parent's GELMNT2 record with sub-number ISIB, and stores it
//! with the top. IERR (cleared): 0; -1 with a message when the parent's GELMNT2 record cannot be
//! read, its type is not ITYPE, or a selection or store fails; -2 with a refusal when the top's
//! file holds an HSUPTRAN record of key IREF, that record and the GELMNT2 record named
//! (transformation_held).
void CREHSU(int IPAR, int IREF, int ITYPE, int ISIB, int& IERR);

//! CRERSU: creates RSUPTRAN of occurrence IREF (and, when it has no data of its own, its IDENT
//! from its HIERARCH). ROPT "ALWAYS", "IFDATA" (only with data) or "IFEMPTY" (only without).
//! Nothing when the occurrence already has RSUPTRAN. IERR (cleared): 0; -1 a database failure
//! or a transformation chain that cannot be formed. Prints nothing.
void CRERSU(int IREF, std::string_view ROPT, int& IERR);

//! UPDIND: INDX = the occurrence index of IREF among the occurrences of its type, assigned (one
//! above the highest of the others of the type) when it has none. IERR (cleared): 0, or the
//! database status of a failed read or update. Leaves the top selected.
void UPDIND(int IREF, int& INDX, int& IERR);

//! QEFSTT: T(4, 4) = H(IREF) H(p(IREF)) ... H(c), the HSUPTRAN matrices from IREF up to the
//! child c of ancestor IANC (identity when IREF is IANC). IERR (cleared): 0; -2 when the
//! chain reaches the top without meeting IANC (or is longer than any hierarchy can be); -1 a
//! record that cannot be read (a missing transformation is never taken as the identity).
void QEFSTT(int IREF, int IANC, platform::View2<float> T, int& IERR);

//! QEFRNM: the result-file name of occurrence IREF of type ITYPE in FNAME: "R" + type for the
//! top, else "R" + type + "H" + reference, or "H" + reference when that does not fit. IERR
//! (cleared): 0; -2 IREF < 1; -3 ITYPE < 1; -1 nothing fits.
void QEFRNM(int IREF, int ITYPE, platform::Chars FNAME, int& IERR);

//! QEFGLS: LIST(1 .. NLIST) = the occurrences of the sub-tree of IHREF, depth first in
//! preorder, that qualify by OPTION: "FIRST-LEVEL" level 1 (the start when it has no
//! children), "HIGHER-LEVEL" above 1 (the start when it has children), "ALL" every one; at most
//! MAXLST (and LIST's size). IERR (cleared): 0 (an empty list when there are no HIERARCH
//! records); 1 when more qualify, LIST holding the first MAXLST; the database status of a
//! failed read, or -1 for records that lead round in a cycle, with the message "ERROR RETURN
//! FROM QEFGLS, IHA = ..." (severity 2) and an empty list.
void QEFGLS(int IHREF,
            std::string_view OPTION,
            int MAXLST,
            std::span<int> LIST,
            int& NLIST,
            int& IERR);

//! GESLST: LIST(1 .. NLIST) = the level-1 occurrences of the sub-tree of IHREF (the start
//! included), depth first in preorder; {1} when the database holds exactly one HIERARCH
//! record, empty when it holds none. IERR (cleared): 0; -2 with a message when more than LIST
//! holds qualify; the failures of QEFGLS with "ERROR RETURN FROM GESLST, IHA = ...".
void GESLST(int IHREF, std::span<int> LIST, int& NLIST, int& IERR);

//! The number of HIERARCH records of the top (0 when there are none), or a negative database
//! status.
int count_hierarchy();

//! reset_hierarchy: nothing kept between calls today; present for the library's one reset.
void reset_hierarchy();

} // namespace interface

#endif // INTERFACE_HIERARCHY_H
