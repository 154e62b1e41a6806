// records.h: putting and getting results records. A record W is a run of single-precision
// words: W(1) its length (a real), then its fields, integers as exact reals read back by
// rounding. Its reference values stand, by the data group's NREF and type T: NREF 0 and 1 at
// W(3) for T 3, else W(2); NREF 2 at W(2) and W(6) for T 5, else W(3); NREF 3 at W(2), W(3),
// W(4). PRES73 puts a record on the output file; GRES73 gets one by its references, GREM73 the
// words of one from a given word on, GREC73 the next one in the data group's order (RWND73
// starts it again), GNRC73 counts them, GTXT73 reads the lines of a text record.
#ifndef HELVIK_RECORDS_H
#define HELVIK_RECORDS_H

#include <array>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace helvik {

//! Words of the work area through which double-precision records pass.
constexpr int WORK_WORDS = 1152;

//! The word positions (1-based) of the references of a record of a data group of NREF references
//! and type T: the first at word 2 (word 3 in type 3), the second at word 3 (word 6 in type 5),
//! the third at word 4; 0 beyond NREF.
std::array<int, 3> record_ref_positions(int NREF, int T);

//! The reference values of record W for a data group of NREF references and type T (rounded;
//! a field beyond W counts 0), at record_ref_positions.
std::array<int, 3> record_refs(std::span<const float> W, int NREF, int T);

//! PRES73: puts record RBUF(1 .. NW) of data group IDGR on the output file, at most LBUF words
//! (7304 when fewer than NW). On a database the record goes where its references point (a
//! pointer table is made when the group has none); a repeatable group (type 5) appends it to
//! the chain of its references. IERR (cleared on entry): 0; 7304; 7305 the table was extended;
//! 7307 a record with these references exists (nothing written); -7308 no output file; -7336
//! a reference below 1; -7337 a damaged table; -7356 a record of no words, or a chain of
//! repeatable records longer than the file can hold (it points back on itself); -7304 more words
//! than RBUF holds or than the work area of a double-precision group, or a repeatable record of
//! more words NW than its length word W(1) gives it room for; -7314, -7315, -7318,
//! -7319, -7324, -7335 references whose table would pass the bound of the file being read
//! (ptable.h), and the statuses of PTAB73, PHED73, CHNK73. On a formatted or unformatted
//! output the record is written as interface lines or records (sequential.h): 7304 then means
//! that the record was cut, LBUF returning the words written, the rest going with PREM73;
//! -7316, -7317 a write failed (-7316 also a text line holding a line end); -7304 also a text
//! line beyond the words handed over.
//! A record among whose words to be written (at most LBUF, packed texts aside) a number is NaN
//! or infinite is refused, nothing of it written and no table made, with the line that names
//! it, the word and the file: -7315 on a database, -7316 formatted, -7317 unformatted.
void PRES73(std::string_view IDGR, int NW, std::span<float> RBUF, int& LBUF, int& IERR);

//! put_first_piece: PRES73 of the first piece RBUF(1 .. NW) of a record that a sequential reader
//! cut (7304), its rest to follow through copy_record_rest. On a database the place taken holds
//! the NW words handed over, not the length its word 1 claims, and grows (doubling) as the
//! pieces come, so that a damaged length costs no more room than the file holds words. On a
//! sequential output, and in its statuses, as PRES73.
void put_first_piece(std::string_view IDGR, int NW, std::span<float> RBUF, int& LBUF, int& IERR);

//! GRES73: the record of IDGR with the references IREF(1 .. NREF) of the input database: NW
//! words (at most MAXW) in RBUF. IERR (cleared): 0; 7304 cut to MAXW; 7305 references outside
//! the table; 7306 no record there; 7309 no table; 7351, 7352 more records (none) with these
//! references; -7308, -7324, -7325, -7356 the record does not carry the references asked.
void GRES73(std::string_view IDGR,
            int& NW,
            std::span<const int> IREF,
            int NREF,
            std::span<float> RBUF,
            int MAXW,
            int& IERR);

//! GREM73: as GRES73 from word IFIRST of the record on (no reference check). Also 7321 for a
//! temporary two-reference table, 7332 IFIRST beyond the record (NW its length). On a
//! sequential input: the next piece of the record the last GREC73 or GREM73 cut with 7304
//! (IREF, NREF, IFIRST unused); 7332 nothing left; -7304 a buffer too small for the next piece;
//! -7326, -7327 read failures, and a piece that runs into the next header or past the end of
//! the file before the record's count (as GREC73).
void GREM73(std::string_view IDGR,
            int& NW,
            std::span<const int> IREF,
            int NREF,
            int IFIRST,
            std::span<float> RBUF,
            int MAXW,
            int& IERR);

//! GREC73: the next record of IDGR in the group's traversal order (or the next of the chain
//! being read). IERR: 0; 7303 the group is exhausted (the next call begins again); 7304; 7309;
//! 7321; 7351, 7352; -7308, -7324, -7325, -7356 (also a chain of repeatable records longer than
//! the file can hold: it points back on itself, and the next call reads the next slot). On a
//! sequential input: the next record of the
//! file, its name returned in IDGR (cut with 7304: NW the words filled, and MAXW too for a
//! record of types 2, 3 or 5, a text record, or a record of types 0 or 1 read as continuations
//! without a record size); 0, 7309 or 7331 as LOCI73 finds the name; 7301, 7302 an "IEND"
//! record; 7354 a "FORMAT24" record; -7301 the end of the file or "ENDFILE"; -7304 a buffer too
//! small for the record's first piece; -7326, -7327 read failures, and a record read by its
//! count (its length word, the wall-pressure counts, its text lines) whose numbers or lines run
//! into the next record's header (sequential.h tells how the reader knows one where numbers or
//! lines are due) or past the end of the file, its name, header line, count and what the file
//! held kept in the slot's refusal (blocks.h), as for a field that is no number; a negative
//! status of PTAB73 for a table declared.
void GREC73(platform::Chars IDGR, int& NW, std::span<float> RBUF, int& MAXW, int& IERR);

//! RWND73: the read cursor of IDGR to its start; ISTART not 0 sets the traversal order (1, 2
//! or 3) of the group and of tables made later. IERR: 0, 7303 (no records), 7309.
void RWND73(std::string_view IDGR, int ISTART, int& IERR);

//! GNRC73: the number of records NREC of IDGR and in IREF(1 .. NREF) its highest references.
//! IERR: 0, 7309, 7331, -7308, -7324, -7356 a chain longer than the file can hold.
void GNRC73(std::string_view IDGR, int& NREC, std::span<int> IREF, int& NREF, int& IERR);

//! PREM73: writes RBUF(1 .. N) into the record of IDGR with references IREF(1 .. NREF) on the
//! output database from its word IFIRST on, N = L - IFIRST + 1 cut to LBUF (7304), L the
//! record's length. NW above L first moves the record to a place of NW words (its words copied,
//! then the slot switched, then the old place given back; a repeatable record is never moved:
//! -7353); a two-reference table is widened to take new references (7305). IERR (cleared):
//! 0; 7304; 7305 references outside the table (nothing written, or the table was widened);
//! 7306; 7309; 7332 IFIRST beyond the record; -7304 more words than RBUF holds; -7308, -7313,
//! -7314, -7315, -7318, -7319, -7324, -7325, -7336, -7353, and the statuses of PTAB73, PHED73.
//! On a sequential output: RBUF(1 .. NW) continues the record the last put left unfinished
//! (IREF, NREF unused; IFIRST, the word of RBUF(1) within the record, names the word of a value
//! refused as not finite: -7316, -7317 with nothing of the piece written); 7304 cut to LBUF;
//! -7339 "IRECSIZE" on an unformatted file; -7316, -7317 a write failed.
void PREM73(std::string_view IDGR,
            int NW,
            std::span<const int> IREF,
            int NREF,
            int IFIRST,
            std::span<const float> RBUF,
            int& LBUF,
            int& IERR);

//! continue_put_last: PREM73 for the record the last PRES73 placed on the output database, found
//! by where it was put rather than by its references (a repeatable record's references name the
//! first record of its chain, not the one put last). The record is made NW words long (moved to
//! a larger place when its room is too small: its words and link copied, then its slot or the
//! link before it switched, then the old place given back), and RBUF(1 .. N) written from its
//! word IFIRST on, N = L - IFIRST + 1 cut to LBUF (7304). IERR (cleared): 0; 7304; 7306 no
//! record put last of IDGR; 7332 IFIRST beyond the record; -7315, -7318, -7319, -7325; -7315
//! also for a piece that holds a number that is not finite (a number group's), nothing of it
//! written, with the line that names the record and the word.
void continue_put_last(std::string_view IDGR,
                       int NW,
                       int IFIRST,
                       std::span<const float> RBUF,
                       int& LBUF,
                       int& IERR);

//! finish_put_last: the record continued is complete: its place grows to its length word when
//! fewer words came, and the room a move left beyond its length goes back to the file's account.
//! Nothing when no record is being continued. False after a failure (IERR, -7318, -7319, -7325,
//! with its lines).
bool finish_put_last(int& IERR);

//! cut_put_last: the record continued is refused before its rest came: a length word that claims
//! more than its place then tells the words that came, and the record is finished with them as
//! finish_put_last finishes it, so that the database stays whole for any caller that keeps it.
//! Nothing when no record is being continued. False after a failure (IERR as finish_put_last's).
bool cut_put_last(int& IERR);

//! The state of the record put last to its start (part of the library's reset).
void reset_put();

//! The record that held the slot where the last put on a database refused with 7307 was refused:
//! its data group, the NREF references the group keys it by, where it lies, its length word (read
//! by the first comparison) and whether the words compared with it so far agree. PTR 0: no put
//! has been so refused. Puts that are not refused leave it as it is: it is read right after the
//! refusal.
struct EstablishedRecord {
  platform::FixedText<8> name;
  int nref = 0;
  std::array<int, 3> refs{};
  int F = 0;   // its MD-file
  int ptr = 0; // its first word (value)
  bool dbl = false;
  int length = 0;
  bool same = true;
};

//! established_record: the record held where the last put on a database refused with 7307 was
//! refused. Cannot fail.
const EstablishedRecord& established_record();

//! compare_with_established: W, the words IFIRST .. IFIRST + size - 1 of the record the last put
//! refused with 7307, compared with the words of the record held (IFIRST 1 first: W(1), its
//! length word, included); the held record's words are read from the database, the input not
//! again. A word that differs in value (0 and -0 agree), or one beyond the held record's length,
//! clears `same`; once cleared nothing more is read. False when the held record cannot be read
//! ("     Error reading from results file.", SAFE's flag set); nothing done when no put has been
//! so refused. Called right after the refusal, before any other put.
bool compare_with_established(std::span<const float> W, int IFIRST);

//! sequence_of_put_last: the place among its group's records (its sequence number) of the
//! record the last put on a database placed, in a group of no references; 0 when that put
//! placed none or its group has references. Cannot fail.
int sequence_of_put_last();

//! establish_in_sequence: the record of sequence number Q of group IDGR (no references) on the
//! output database becomes the one established_record gives, as when a put is refused with 7307
//! for it, KEY the number it is known by (its refs). False, nothing changed, when the output
//! holds no such record. Prints nothing.
bool establish_in_sequence(std::string_view IDGR, int Q, int KEY);

//! GTXT73: the lines of the text record of IDGR with references IREF(1 .. NREF) (a type-4
//! group): for the name-and-description groups (one reference) the name line into TNAME (NNAME
//! lines) and the description lines into TEXT(1 .. NTEXT); for "DATE" and "TEXT" the lines into
//! TEXT. Lines wider than the texts are cut, lines beyond MAXLIN (or TEXT's count) dropped.
//! IERR: 0, the conditions of GRES73 (7305, 7306, 7309 with no lines); -7301 not a text group;
//! -7308; -7335 a line that would be read beyond the record; the failures of GRES73.
void GTXT73(std::string_view IDGR,
            std::span<const int> IREF,
            int NREF,
            platform::Chars TNAME,
            int& NNAME,
            int MAXLIN,
            std::span<const platform::Chars> TEXT,
            int& NTEXT,
            int& IERR);

//! SWTX73: the packed texts of record RBUF(1 .. NW) of IDGR ("DATE", "TEXT" from W(6), the
//! name-and-description groups of code 41 from W(5)) turned back into this machine's byte order
//! when MD-file IFILE was written in the other one; nothing on a native file.
void SWTX73(std::string_view IDGR, int IFILE, std::span<float> RBUF, int NW);

} // namespace helvik

#endif // HELVIK_RECORDS_H
