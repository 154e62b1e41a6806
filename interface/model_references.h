// model_references.h: the numbers that one record of a superelement's model file gives for
// another (an element's nodes, its GELREF1, the geometry, unit-vector and eccentricity numbers
// of the GELREF1, a set's members), kept as the reading stores the records, and the check that
// every one the load stage uses is held by a record that can be its target. A record swallowed
// by the one before it (a header giving more lines or values than the file holds) leaves such
// a number unheld; the check finds it without a second pass over the database's nodes and
// elements. The hierarchy's checks on the same records are in hierarchy_checks.h.
#ifndef INTERFACE_MODEL_REFERENCES_H
#define INTERFACE_MODEL_REFERENCES_H

#include <span>
#include <string_view>

#include "platform/text.h"

namespace interface {

//! start_model_references: the records stored from now on come from model file FILE as
//! superelement ISUP's. FRESH: they take the place of its records (a file copied as the
//! superelement), otherwise they join them. Nothing is kept until keep_model_references.
//! Cannot fail.
void start_model_references(int ISUP, bool FRESH, std::string_view FILE);

//! note_model_record: record NAME, W(1 .. NW) (word 1 its length word, as the reader gives it;
//! the words read with its header when it came cut), has just been stored (not one the database
//! refused or already held) and its integer words found whole numbers (the copy's check).
//! Records of no group the check looks at are passed over. Cannot fail.
void note_model_record(const platform::FixedText<8>& NAME, std::span<const float> W);

//! note_model_record_rest: the record noted last by note_model_record, NAME, which came cut,
//! has had its rest copied: what only its end tells is kept with it (a GSETMEMB's last line
//! holding a value other than 0 after its count, however long the set). Cannot fail.
void note_model_record_rest(const platform::FixedText<8>& NAME);

//! copied_element_nodes: the nodes of the element of internal number INTERNAL, as its type gives
//! them, among the GELMNT1 records of the model file being copied (start_model_references) that
//! were stored before; -1 when none of them is that element, or its type is none of the element
//! table's. Found at once where the records come in the order of their internal numbers, by a
//! look through them otherwise; its type in TYPE, when given, where one is found. Cannot fail.
int copied_element_nodes(int INTERNAL, int* TYPE = nullptr);

//! note_lists_blank_lines: the record being copied from the model file (start_model_references),
//! a GELREF1 whose lists' length is not known yet (copied_element_nodes finds no element for it),
//! W(1 .. NW) its words (each blank line four zeros), held the wholly blank lines (empty records)
//! BLANKS, counted from its header (none: empty), and is followed by AFTER blank lines before the
//! next header, which the copy takes as four zeros each at the end of its words (they may be
//! lines its lists fill). Kept with its references when they are noted (note_model_record; a
//! record not stored leaves nothing): the check of its lists reads them once its element's nodes
//! are known, as the copy reads those of a record whose lines it knows, and refuses one that may
//! move the values read a line on, with its readings. False when no copy is noted (a file whose
//! references are not checked): the caller reads them as it can. Cannot fail.
bool note_lists_blank_lines(std::span<const float> W, std::span<const int> BLANKS, int AFTER);

//! note_taken_header: a text record of the file being copied, NAME with its header at LINE and
//! COUNT text lines, took in by its count line (record) AT, which reads as a header of record
//! HEADER, as one of its text lines (FORMATTED: the file's form); only the first of a file is
//! kept. When the check of the superelement's references, or of its connections and IDENT
//! (hierarchy_checks.h), then refuses it, the refusal names that record too (its count of lines
//! may be one or more too many, and the record it took in lost). Cannot fail.
void note_taken_header(std::string_view NAME,
                       long long LINE,
                       long long AT,
                       std::string_view HEADER,
                       bool FORMATTED,
                       long long COUNT);

//! keep_model_references: the records since start_model_references are stored under their
//! superelement. Without it (a copy that failed) the superelement's references stay as they
//! were. Cannot fail.
void keep_model_references();

//! check_model_references: for every superelement whose records the reading kept and that holds
//! the data of a listed occurrence (GEOMOD, after GEOSET; an occurrence whose type has no data
//! by its own records): it holds an element; every element is of a type of the element table;
//! every node of an element has its GNODE and GCOORD record, every node a GNODE record lists
//! (the load stage reads them all) its GCOORD record, every GELREF1 record its element, every
//! beam element its GELREF1 record, and the geometry number (a section record: a model record
//! type to which the record directory gives a section key, TDSECT excepted), the unit-vector
//! number (GUNIVEC) and the eccentricity numbers of its two ends (GECCEN) that a beam's GELREF1
//! gives, where positive, a record holding them; every member of a set (GSETMEMB, nodes or
//! elements) within its record's count exists, 0 too (a member 0 is refused naming the record
//! and its line: its count may be larger than the members written), and each set has a name of
//! its own (two TDSETNAM records giving one name are refused naming the name and both records
//! with their lines: a card naming the set would take both); every concept a SCONMESH or
//! SCONPLIS record gives has its SCONCEPT record, every element of a SCONMESH group of elements
//! exists (0 none), every property selector of a SCONPLIS its SPROSELE record and every property
//! record a SPROSELE gives its record. The first reference that no record holds is named (severity
//! 2: "Element 504 (internal 4) of T1.FEM uses node 5 (internal):" and "no GCOORD record holds
//! it."; the element by its external and internal number, a set by its name and number, the number
//! given and the record kind that should hold it) and IERR becomes -1; otherwise IERR stays as it
//! came. Before the beams' references, every GELREF1 record holds the lists its negative words 10
//! to 13 ask for, one value per node of its element's type for each, after word 13 (a record
//! copied before its element's GELMNT1 with blank lines, note_lists_blank_lines: its blank lines
//! after it up to the lines its values fill taken as zeros, one within those lines, in a record
//! of more lines than they, refused with blank_line_inserted's lines and the readings the program
//! would read, a beam's numbers held by the file's records; else "Record
//! GELREF1 at line 20 of T1.FEM, key 1, holds 12 values:" and "the program reads 14: after word
//! 13 a list of 2 values (one per node of element type 15) for its negative word 12
//! (eccentricity)."). A beam's geometry number below 1 (0 or a blank field in word 10, or the first
//! of its list) is refused naming the record ("Record GELREF1 at line 20 of T1.FEM gives beam 501
//! no geometry number:" and "word 10 is 0 (or blank): a beam needs the number of its section
//! record."); a material number is not looked at (the loads use none). The sets' members and the
//! concept records are read from the database; nothing else is read again. The references kept are
//! given back to the heap when checked.
void check_model_references(int& IERR);

//! reset_model_references: nothing kept (a new scratch database, or the start of a run). Cannot
//! fail.
void reset_model_references();

} // namespace interface

#endif // INTERFACE_MODEL_REFERENCES_H
