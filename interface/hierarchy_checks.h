// hierarchy_checks.h: the hierarchy's agreement checks, on what the reading kept of each
// superelement's model file (model_references.h). As the hierarchy's loading (QEFHIR) reads a
// file: its level, connections, occurrences and transformations against what the loading and the
// walks over the hierarchy take from it, and the record that asked for a file that cannot be
// opened. Once loaded (GEOSIN): the hierarchy against its files, so that the walk over it loads
// every beam once, at the place its hierarchy gives.
#ifndef INTERFACE_HIERARCHY_CHECKS_H
#define INTERFACE_HIERARCHY_CHECKS_H

#include <string>
#include <string_view>

namespace interface {

//! check_superelement_connections: superelement ISUP's file, just read by the hierarchy's
//! loading (QEFHIR), against what the loading and the walks over the hierarchy take from it. A
//! file, the top's that holds the hierarchy included, has an IDENT record. A file that holds the
//! hierarchy (HIERARCH records): each occurrence of level 1 listing no child and each above
//! listing one at least; every child listed held by a HIERARCH record, never the top (reference
//! 1), and listed once in all the records; every occurrence but the top listed among the
//! children of the one its parent names, its transformation held by a HSUPTRAN record, and
//! reached from the top. Any other: its IDENT record's level 1 (a
//! superelement of elements), or 2 and above with GELMNT2 records whose sub-numbers are 1 to
//! their count and whose superelement types are 1 or above. The first that fails is named with
//! the record and its line where one gives it (severity 2: "The IDENT record of T1.FEM gives
//! superelement level 2:" and "no GELMNT2 record gives a superelement it holds."; "Superelement
//! 2 (sub-number) of T1.FEM is within the count of its records:" and "no GELMNT2 record holds
//! it."; "Record GELMNT2 at line 6 of T1.FEM gives superelement type 0:" and "a superelement's
//! type is 1 or above."; "HIERARCH record 4 at line 9 of T1.FEM gives parent 3:" and "HIERARCH
//! record 3 at line 7 lists no child 4.") and IERR becomes -1; otherwise IERR stays as it came.
//! A file without an IDENT record is named ("Model file T2.FEM gives no superelement level and
//! type:" and "no IDENT record holds them."). A sub-number no GELMNT2 record holds names the first
//! record whose sub-number lies beyond their count in a third line: "The record GELMNT2 at line 10
//! gives sub-number 3, beyond the count of 2.". First of all, in any file, every GELMNT2 and
//! HSUPTRAN record gives a transformation whose rotation is one (columns of length 1 and at
//! right angles, as far as words rounded to three decimals or five significant digits can be; a
//! mirror is one) and, of a HSUPTRAN, whose row 4 is 0, 0, 0, 1
//! ("Record GELMNT2 at line 6 of T1.FEM gives a rotation whose column 1 has the length
//! 2.0000E+00:"); and, of a file that holds the hierarchy, its HIERARCH records list no more
//! than MAX_OCCURRENCES occurrences with the top, and each gives a superelement type of 1 to
//! input::SUPERELEMENT_TYPE_LIMIT that no occurrence holding it gives too ("HIERARCH record 2 at
//! line 5 of T1.FEM gives superelement type 1:" and "HIERARCH record 1 at line 2, which holds it,
//! gives that type too: a type cannot contain itself."). A superelement whose records the
//! reading did not keep passes. Reads nothing. A refusal is followed by the text record of the
//! file that took in a line reading as a header, when one did (kept::taken_in): the record so
//! lost (its IDENT, say) may be what the refusal misses.
void check_superelement_connections(int ISUP, int& IERR);

//! check_superelement_type: the model file just copied as superelement ISUP, read for superelement
//! type ITYPE (the top's, TOP, by the MODE card), gives types of 1 to
//! input::SUPERELEMENT_TYPE_LIMIT where it gives one (IDENT word 3, GELMNT2 word 4, HIERARCH word
//! 3; a type names its files, and a word holds a larger one only rounded beyond 2^24), the first
//! beyond named ("Record GELMNT2 at line 6 of T1.FEM gives superelement type 10000000:" and
//! "superelement types run from 1 to 9999999 (7 digits at most)."; above 16777216 the line adds
//! "; the type is as read: a word holds whole numbers beyond 16777216 only rounded"; "HIERARCH
//! record 3 at line 7 of T1.FEM gives superelement type ..."), and it gives type ITYPE in its
//! IDENT record: otherwise "Record IDENT at line 1 of T3.FEM gives superelement type 4:" and "the
//! file is read for superelement type 3." (severity 2). On either refusal IERR becomes -1;
//! otherwise IERR stays as it came. A file without IDENT passes the second, one whose records were
//! not kept both. Reads nothing.
void check_superelement_type(int ISUP, int ITYPE, bool TOP, int& IERR);

//! check_loaded_hierarchy: the hierarchy as loaded (GEOSIN), against what its files say, so that
//! the walk over it loads every beam once, at the place its hierarchy gives. A top that holds the
//! hierarchy: each HIERARCH record's transformation (word 6) its own reference; the top's record
//! of the type and level of the top's IDENT, every other of the level of the IDENT of the file
//! of its type; where the file of an occurrence's type holds GELMNT2 records, one for each child
//! its HIERARCH record lists, the k-th child (places 0 passed over) of the type of the GELMNT2 of
//! sub-number k, its HSUPTRAN matrix (rows 1 to 3) that record's transformation; where it holds
//! none, the children of the first occurrence of the type, as many, of the same types, placed in
//! the same way relative to their parent (a type is one model and one loads file: "HIERARCH
//! record 3 at line 8 of T1.FEM places its child 1 (occurrence 5) by the record HSUPTRAN at line
//! 30 with 1.0000E+00 in row 1, column 1:", and the first occurrence's record with its own value,
//! "HIERARCH record 2 at line 5, of the same superelement type 2, places ..."). Every model
//! file's RSUPTRAN record (which places the occurrence it was read for) of key 1 and the product
//! of the hierarchy's transformations for that occurrence (the identity for the top). Every file
//! of IDENT level 1 without GELMNT2 records (they would never be followed). Transformations agree
//! as far as their writers' rounding allows (to three decimals or five significant digits each
//! word, and for a product what the rounding of its chain's words makes of it). The first that
//! fails is named with its record, line and file (severity 2) and IERR becomes -1; otherwise
//! IERR stays as it came. Reads the hierarchy's HIERARCH and HSUPTRAN records from the database;
//! no file. A file of level 2 or
//! above that holds beams (GELMNT1 type 15) beside its superelements passes: the walk loads the
//! elements of level-1 superelements only, and a warning says so once for each such file, in the
//! listing and on standard error ("*** WARNING: Model file T1.FEM is of superelement level 2:
//! its 4 beams (GELMNT1 type 15, element 501 the first) get no load; only superelements of level
//! 1 are loaded for their elements.").
void check_loaded_hierarchy(int& IERR);

//! check_occurrence_count: superelement ISUP's file, just read by the hierarchy's loading
//! (QEFHIR) as occurrence ISUP, of level 2 or above and without HIERARCH records: its children
//! (its GELMNT2 records), numbered from NEXT, within MAX_OCCURRENCES occurrences in all. Else the
//! record of the first beyond is named (severity 2: "Record GELMNT2 at line 3998 of T1.FEM gives
//! the hierarchy's occurrence 1001 (sub-number 1000 of the 1000 of occurrence 1):" and "a
//! hierarchy holds at most 1000 occurrences, the top included.") and IERR becomes -1; otherwise
//! IERR stays as it came. Reads nothing.
void check_occurrence_count(int ISUP, int NEXT, int& IERR);

//! check_superelement_identified: superelement ISUP's file, just read as the file of an
//! occurrence of a hierarchy held in HIERARCH records, has an IDENT record. Else the file is
//! named (severity 2: "Model file T3.FEM gives no superelement level and type:" and "no IDENT
//! record holds them.") and IERR becomes -1; otherwise IERR stays as it came. A superelement whose
//! records the reading did not keep passes. Reads nothing.
//! The refusal is followed by the text record of the file that took in a line reading as a
//! header, when one did (kept::taken_in): the IDENT may be the record so lost.
void check_superelement_identified(int ISUP, int& IERR);

//! connection_refused: the GELMNT2 record of sub-number SUB in superelement ISUP's file gives a
//! superelement type TYPE that the loading cannot take: one beyond input::SUPERELEMENT_TYPE_LIMIT
//! (check_superelement_type refuses it first), or one of an occurrence that holds it (a type that
//! contains itself). Names the record, its line and file (severity 2: "Record GELMNT2 at line 6
//! of T2.FEM gives superelement type 1:" and "a superelement of that type holds it: a type cannot
//! contain itself." or "superelement types run from 1 to 9999999 (7 digits at most)."). False,
//! nothing written, when the reading kept no such record.
bool connection_refused(int ISUP, int SUB, int TYPE);

//! transformation_held: the top's file, whose GELMNT2 records give the hierarchy, holds an
//! HSUPTRAN record of key IREF, the reference the hierarchy gives the occurrence that the GELMNT2
//! record of sub-number SUB in superelement IPAR's file places (the database held that record
//! when the occurrence's was stored). Names both (severity 2: "Record HSUPTRAN at line 10 of
//! T1.FEM gives key 2 again:" and "the hierarchy gives key 2 to the occurrence that the record
//! GELMNT2 at line 2 places.", the GELMNT2's file named where it is another: "... at line 2 of
//! T2.FEM places."). False, nothing written, when the reading kept no such records.
bool transformation_held(int IPAR, int SUB, int IREF);

//! hierarchy_holder: what holds key KEY of the hierarchy record NAME (HIERARCH or HSUPTRAN) that
//! the database held when a file below the top gave it again, as the second line of
//! repeated_key names it: the top's record of that key where its file held one, "the hierarchy's
//! record HIERARCH at line 2 of T1.FEM"; else the hierarchy the top's GELMNT2 records give, whose
//! records the program makes, "the hierarchy that the GELMNT2 records of T1.FEM give". Cannot
//! fail.
std::string hierarchy_holder(std::string_view NAME, int KEY);

//! file_asked_by: after the model file of a superelement could not be opened ("Cannot read
//! T3.FEM"), the record that gave its type: the GELMNT2 record of sub-number SUB in superelement
//! ISUP's file, or, SUB 0, the HIERARCH record of occurrence ISUP in the top's file. "The file is
//! read for record GELMNT2 at line 6 of T1.FEM, which gives superelement type 3." ("... for
//! HIERARCH record 4 at line 9 of T1.FEM, ...", severity 2). Nothing when the reading kept no
//! such record.
void file_asked_by(int ISUP, int SUB);

} // namespace interface

#endif // INTERFACE_HIERARCHY_CHECKS_H
