// queries.h: what the member set-up asks of the model beyond nodes and elements, always of the
// superelement selected in the scratch database (the geometry access selects the data-holding
// occurrence of the current one): one reference field of an element, a beam's length with its
// eccentricities, the section record of a geometry number, set membership, the structural
// concept of an element and its properties, the highest load-case number, and the element-type
// table. In batch mode (structure on cards) the same calls answer from the batch structure:
// member i has geometry number i, no eccentricities, sets, concepts or reference vectors.
#ifndef INTERFACE_QUERIES_H
#define INTERFACE_QUERIES_H

#include <functional>
#include <span>
#include <string_view>

#include "platform/array.h"
#include "platform/text.h"

namespace interface {

//! The beam element type.
constexpr int BEAM_ELEMENT = 15;

//! ELTCHK: whether element type ITYP is valid (2, 3, 5, 6, 8-13, 15-38, 40-47, 51, 52, 55-61,
//! 70, 100-163) and its table row IROW (ITYP for 1-70, 71 for 100-163). IERR 0 or -1 (IROW 0).
void ELTCHK(int ITYP, int& IROW, int& IERR);

//! NNODEL: NNOD = the number of nodes of element type ITYP (types 100-163: 21 plus the bits set
//! in ITYP - 100). IERR 0, or -1 for an invalid type with NNOD 0.
void NNODEL(int ITYP, int& NNOD, int& IERR);

//! QEFGF1: the reference field OPTION ("MATNO", "ADDNO", "INTNO", "MINTNO", "STRANO", "STRENO",
//! "STREPONO", "GEONO", "FIXNO", "ECCNO", "TRANSNO", or an unambiguous abbreviation) of element
//! IELNO's GELREF1 (IELNO 0: the record read by the previous call). NVAL values into IVAL (at
//! most MXVAL and IVAL's size). GEONO, FIXNO, ECCNO, TRANSNO: 0 gives no value, a negative
//! value one value per node from the lists after word 13. IERR (cleared): 0; 1 when the node
//! list was cut to MXVAL; -1 the record cannot be read; -2 an unknown OPTION; -3 IELNO 0 before
//! any record; -4, -5 the element's type cannot be read or is invalid; -6 MXVAL below 1 where
//! a value is to be returned (NVAL 0). Messages for -2, -3, -6 (severity 5).
void QEFGF1(std::string_view OPTION,
            int IELNO,
            int MXVAL,
            int& NVAL,
            std::span<int> IVAL,
            int& IERR);

//! QEFBLN: XYZ(3, 2) = the end points of beam IELNO in the superelement's own axes, each node
//! plus its end eccentricity (GECCEN), and BLEN their distance. Not a beam: the message
//! "Element number ... has no length since it is not a beam" (severity 1), BLEN 0, IERR 0.
//! IERR (cleared): 0, or the database status of a failed read with its message (severity 5).
void QEFBLN(int IELNO, float& BLEN, platform::View2<float> XYZ, int& IERR);

//! GETCAT: IDATA(1 .. NDATA) = words 4 .. length of every property record of type PROPNM that
//! the property selectors of structural concept ICON refer to (at most NRARR and IDATA's size).
//! IERR (cleared): 0 (NDATA 0 when the concept has no property list); -1 with a message when a
//! record cannot be read, a list entry is no selector, or the values do not fit.
void GETCAT(int ICON,
            std::string_view PROPNM,
            std::span<float> IDATA,
            int NRARR,
            int& NDATA,
            int& IERR);

//! QEFSEC: the section record of geometry number IGEONO in the section type SECNAM (8
//! characters), or with "SECTION" in the first section type that has one (the plain shapes
//! before the general beam GBEAMG). RNAME the type found and RBUF(1 .. NW) the record (at most
//! MAXW and RBUF's size); NW 0 and RNAME blank when none. An unknown SECNAM writes "QEFSEC
//! called with illegal value of OPTION: <name>" (severity 5). No status.
void QEFSEC(std::string_view SECNAM,
            int IGEONO,
            platform::Chars RNAME,
            int& NW,
            std::span<float> RBUF,
            int MAXW);

//! QEFNLC: NLCMAX = the highest load-case number of any load record of the selected
//! superelement (0 when none). IERR (cleared): 0 or a negative database status.
void QEFNLC(int& NLCMAX, int& IERR);

//! GEOINS: whether element (ITYP 2) or node (ITYP 1) IEL belongs to the set named SETNAM (the
//! set's name left-justified, its first 8 characters compared, trailing blanks ignored: a card
//! names a set by 8 characters, whatever the length of its TDSETNAM text). ISTAT: 1 a member; 0 the
//! set exists with members of that kind but IEL is not one; 2 no such set (or no sets); -1 a
//! database failure.
void GEOINS(std::string_view SETNAM, int IEL, int ITYP, int& ISTAT);

//! GEOCON: ICON = the structural concept of mesh item IEL of kind ITYP (from SCONMESH: the first
//! record whose first group of that kind lists IEL), IVAL = word 5 of its SCONCEPT record; ICON
//! 0 when the item is in no concept. ISTAT: 0, or -1 on a database failure.
void GEOCON(int IEL, int ITYP, int& ICON, int& IVAL, int& ISTAT);

//! property_record: the property record type of a SPROSELE pair's type code (2 SPROSECT, 3
//! SPROMATR, 4 SPROSEGM, 5 SPROHYDR, 6 SPROCODE, 7 SPROORIE, 8 SPROECCE, 9 SPROPILE); empty for
//! any other code, which matches no record.
std::string_view property_record(int CODE);

//! set_name: the name of set ISREF of the selected superelement, the name line of its TDSETNAM
//! record (blank when it gives none). ISTAT as GTXT73's IERR (cleared): 0; 7304 a record longer
//! than GTXT73 reads, its name read all the same; 7305, 7306, 7309 no record, the name blank;
//! negative a failure.
platform::FixedText<80> set_name(int ISREF, int& ISTAT);

//! each_whole_record: calls VISIT with every record of GROUP of the selected superelement in the
//! group's order, each whole however long. ISTAT: 0 (also with no records), or a failure.
int each_whole_record(std::string_view GROUP,
                      const std::function<void(std::span<const float>)>& VISIT);

//! Drops the indexes built over the selected superelement's sections, sets and concepts (a new
//! database or a changed one). Cannot fail.
void forget_model_indexes();

//! reset_queries: QEFGF1's remembered record and every index dropped. Cannot fail.
void reset_queries();

} // namespace interface

#endif // INTERFACE_QUERIES_H
