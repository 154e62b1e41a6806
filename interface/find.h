// find.h: the search of the loaded model database for a record by the values of its key fields
// (QEFFND), on the record directory's key positions.
#ifndef INTERFACE_FIND_H
#define INTERFACE_FIND_H

#include <span>
#include <string_view>

namespace interface {

//! QEFFND: in the database's selected superelement, rewinds the record type RNAME and reads its
//! records in order until one has, for every key I = 1 .. NKEY, the value at database word
//! KEYPOS(I) (word 1 the record's length; rounded to the nearest integer) equal to KEYVAL(I);
//! that record is left in RBUF (capacity MAXW words, at most RBUF's size) with its length in
//! NW. NKEY below 1 returns the first record. A key position outside the words read never
//! matches. Linear in the number of records of the type; no index.
//! IERR (set on every call): 0 found (also a record cut to MAXW words or one of a chain); the
//! database's status when the rewind fails or the records are exhausted: positive, no such
//! record (7303, 7309 ...); negative, a failure. Prints nothing.
void QEFFND(std::string_view RNAME,
            int& NW,
            std::span<const int> KEYPOS,
            std::span<const int> KEYVAL,
            int NKEY,
            std::span<float> RBUF,
            int MAXW,
            int& IERR);

} // namespace interface

#endif // INTERFACE_FIND_H
