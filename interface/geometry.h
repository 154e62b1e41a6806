// geometry.h: the geometry access: a flat view of the structure for the load stage. The model
// (read from model files into the scratch database, or the batch structure of the input cards)
// is a list of superelement types, for each type its occurrences, and for the current
// occurrence its transformation to global axes, its elements, nodes and beam sections. Only
// level-1 occurrences are listed; one whose own records hold no nodes reads those of another
// occurrence of its type.
//
// The load stage walks it so: GEONTY; per type index GEOSEL; per occurrence GEOCUR, then any
// number of GEOTRA, GEOELE, GEONOD, GEOXYZ, GEOSEC and the queries of queries.h (QEFGF1 for the
// geometry number and reference vector, QEFBLN, GEOINS, GEOCON, GETCAT). The same calls answer
// in batch mode; the caller never knows which model it walks.
//
// Failures of the queries end the run through the message module's system error, so callers
// see only successful results; GEOSIN and GEOSET report and return -1.
#ifndef INTERFACE_GEOMETRY_H
#define INTERFACE_GEOMETRY_H

#include <span>
#include <string_view>

#include "platform/array.h"
#include "platform/text.h"

namespace interface {

//! GEOSIN: opens the scratch database as database file IUNDB ("R" + ISUP + the database
//! extension, a second call closing the first database) and loads the hierarchy whose top
//! superelement has type ISUP from the model files named from PREFIX, read on unit IUNFEM.
//! ISUP < 0: the database stays empty. IERR: -1 with a message on failure; otherwise left as
//! it came.
void GEOSIN(std::string_view PREFIX, int ISUP, int IUNDB, int IUNFEM, int& IERR);

//! GEOSET: selects database file IUN1 as input and IUN2 as output, builds the tables of GEOMOD
//! and, while the DATE-listing flag is 1, lists the DATE records on the listing. IERR 0, or -1
//! with a message.
void GEOSET(std::string_view PREFIX, int IUN1, int IUN2, int& IERR);

//! GEOSRF: builds the tables of GEOMOD for the level-1 occurrences below IHREF. IERR 0;
//! failures end the run.
void GEOSRF(int IHREF, int& IERR);

//! GEONTY: NTYPES = the number of distinct superelement types. Cannot fail.
void GEONTY(int& NTYPES);

//! GEOSEL: the facts of type index ITYPIX: its type number ISETYP, its number of occurrences
//! NSEL, the elements NBELM and nodes NNOD of its data-holding occurrence and that occurrence's
//! highest load-case number NLOAD. NSEL 0 (an unknown index) returns with ISETYP, NBELM, NNOD
//! 0 and NLOAD unchanged; a type whose occurrences hold no data has NBELM, NNOD, NLOAD 0.
void GEOSEL(int ITYPIX, int& ISETYP, int& NSEL, int& NBELM, int& NNOD, int& NLOAD);

//! type_number: the type number of type index ITYPIX (1 .. GEONTY's count) as GEOSEL gives it,
//! without selecting anything in the database: 0 in batch mode and for an index outside the
//! list. Cannot fail.
int type_number(int ITYPIX);

//! occurrence_count: the number of occurrences of type index ITYPIX as GEOSEL gives it (NSEL),
//! without selecting anything in the database: 1 for type index 1 in batch mode, 0 for an index
//! outside the list. Cannot fail.
int occurrence_count(int ITYPIX);

//! GEOCUR: makes occurrence IOCC of type index ITYPIX current: ISECUR, TRNMAT, and the
//! occurrence holding its data selected in the database. A missing or singular transformation
//! ends the run.
void GEOCUR(int ITYPIX, int IOCC);

//! GEOTRA: T(3, 3), the rotation from global axes to the current occurrence's axes:
//! T(i, j) = TRNMAT(j, i). Before any GEOCUR the run ends.
void GEOTRA(platform::View2<float> T);

//! GEOELE: element IEL (internal number) of the current occurrence: external number IELX, type
//! ITYP, its number of nodes NENOD and their internal numbers NODES(1 .. min(NENOD, NODES'
//! size)) (the caller's capacity bounds the copy; NENOD tells the whole count; -1 counts as 0).
void GEOELE(int IEL, int& IELX, int& ITYP, int& NENOD, std::span<int> NODES);

//! GEONOD: node INOD (internal number): external number INODX and global coordinates XYZ.
void GEONOD(int INOD, int& INODX, std::span<float, 3> XYZ);

//! GEOXYZ: XYZ from the current occurrence's axes to global axes, in place.
void GEOXYZ(std::span<float, 3> XYZ);

//! model_z_extent: the extent ZMIN to ZMAX in global z of the nodes of every listed occurrence of
//! a model read from model files: the nodes the model lists (internal numbers 1 to the GNODE
//! records of the superelement holding the occurrence's data, as GEOSEL counts them; a GCOORD
//! record of any other node is no part of the structure), through the occurrence's
//! transformation as GEONOD gives them; ZMIN > ZMAX (infinity, -infinity) when no occurrence holds
//! a node (a batch structure lists none). The extent in z the reading kept of a superelement's
//! nodes (node_extents.h) serves an occurrence whose transformation gives z apart from x and y
//! when the reading met no node that the model does not list; otherwise the GCOORD records are
//! read one by one. Each occurrence with nodes becomes current in turn (as by GEOCUR), the last
//! one staying current; a missing or singular transformation ends the run as GEOCUR's does.
void model_z_extent(float& ZMIN, float& ZMAX);

//! GEOSEC: hydrodynamic outer dimension DIAM, area AREA and section type SECTYP (8 characters)
//! of geometry number IGEONO: the first of GBARM, GIORH, GUSYI, GCHAN, GBOX, GPIPE, GLSEC,
//! GBEAMG holding it. None: SECTYP blank, DIAM -999999, AREA 0. DIAM is negative for an I or H
//! section whose diagonal exceeds its plain dimensions (a general beam section) and -999999 for
//! a section without a dimension (GBEAMG). A pipe without a wall thickness takes
//! (outer - inner) / 2, one without an inner diameter outer - 2 thickness.
void GEOSEC(int IGEONO, float& DIAM, float& AREA, platform::Chars SECTYP);

//! The hydrodynamic outer dimension that GEOSEC gives a section record NAME of words W(1 .. NW)
//! (word 1 its length, word 2 its geometry number; words beyond NW are zeros), by the one table of
//! the section kinds both use; -999999 for GBEAMG and a name of no section kind. The loads refuse
//! a member whose section gives 0 ("ZERO OR NEGATIVE DIAMETER VALUE"; a negative one is a general
//! beam's, taken by its size), and the readings of a blank line offer none that gives it.
float section_diameter(std::string_view NAME, std::span<const float> W);

//! GEOLLC: COPT "GET": IVAL = the DATE-listing flag; "PUT": the flag = IVAL; any other COPT:
//! the message "GEOLLC called with illegal value of COPT: <COPT>" (severity 5), nothing changed.
void GEOLLC(std::string_view COPT, int& IVAL);

//! GEODAT: lists on IUNIT the DATE records of each superelement type below IHREF, each type
//! once under the heading PREFIX + "T" + type + the model extension; a line's characters below
//! the blank (NUL padding, a tab) are listed as blanks.
void GEODAT(std::string_view PREFIX, int IUNIT, int IHREF);

//! INTIDX: the first position i in 1 .. N with LIST(i) = IVAL, or -1.
int INTIDX(int IVAL, std::span<const int> LIST, int N);

//! reset_geometry: GEOMOD and the layer's state (type lists, open flag, DATE-listing flag 1) to
//! their start-of-run values. Cannot fail.
void reset_geometry();

} // namespace interface

#endif // INTERFACE_GEOMETRY_H
