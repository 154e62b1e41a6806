// model_db.h: the small steps over the scratch model database that the hierarchy loader, the
// queries and the geometry access share: selecting an occurrence or the top, reading the first
// record of a group, counting a group, reading HIERARCH and transformation records, storing a
// record with the top or with an occurrence. Every step returns the database's status.
#ifndef INTERFACE_MODEL_DB_H
#define INTERFACE_MODEL_DB_H

#include <functional>
#include <span>
#include <string_view>

namespace interface {

//! Selects occurrence IREF of the input database (CSEL73 on a copy of IREF). ISTAT: 0, 7345
//! (no data of its own), or a failure.
void select_superelement(int IREF, int& ISTAT);

//! Selects the top (reference 1; the first superelement when no superelement 1 was saved).
void select_top(int& ISTAT);

//! The first record of GROUP of the selected superelement into BUF (cut to its size: 7304).
//! ISTAT: 0, 7304, 7303 / 7309 none, or a failure.
void read_first(std::string_view GROUP, std::span<float> BUF, int& ISTAT);

//! NREC = the number of records of GROUP of the selected superelement. ISTAT: 0; 7309 or 7331
//! with NREC 0; or a failure.
void count_records(std::string_view GROUP, int& NREC, int& ISTAT);

//! The HIERARCH record of occurrence IREF (stored with the top) into BUF, cut to BUF's size
//! (7304). ISTAT as GRES73.
void read_hierarchy(int IREF, std::span<float> BUF, int& ISTAT);

//! The 18-word transformation record GROUP ("HSUPTRAN", "RSUPTRAN") with reference IREF of the
//! selected superelement into H. ISTAT: 0, or any other status (a missing record included).
void read_transformation(std::string_view GROUP, int IREF, std::span<float> H, int& ISTAT);

//! The GELMNT2 record with sub-number ISIB of the selected superelement into REC (its records
//! read forward from the first until the sub-number reaches ISIB). ISTAT: 0; 7303 when there is
//! none; -1 when the sub-numbers skip ISIB; a database failure.
void find_child_connection(int ISIB, std::span<float> REC, int& ISTAT);

//! Stores REC(1 .. NW) of GROUP with the top and saves the top's headers. ISTAT: 0; the
//! status of the store; -1 when the headers cannot be saved.
void store_with_top(std::string_view GROUP, int NW, std::span<float> REC, int& ISTAT);

//! Stores RSUPTRAN R with occurrence IREF, selected before; an occurrence without data first
//! gets its IDENT (4, LEVEL, ITYPE, 0). Saves and releases its headers. ISTAT 0 or a failure.
void store_with_occurrence(int IREF,
                           bool HAS_DATA,
                           float LEVEL,
                           float ITYPE,
                           std::span<float> R,
                           int& ISTAT);

//! Calls VISIT with every record of GROUP of the selected superelement (its words, cut to 1024)
//! in the group's order. ISTAT: 0 (also with no records), or a failure.
void for_each_record(std::string_view GROUP,
                     const std::function<void(std::span<const float>)>& VISIT,
                     int& ISTAT);

//! Writes INDX into word 4 of the HIERARCH record of IREF. ISTAT 0 or the database status.
void update_occurrence_index(int IREF, int INDX, int& ISTAT);

} // namespace interface

#endif // INTERFACE_MODEL_DB_H
