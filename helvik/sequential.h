// sequential.h: results records on the sequential results files, the formatted and unformatted
// interface files of the family: the put, get and extend paths that PRES73, GREC73, GREM73 and
// PREM73 take when the selected file is of kind "FORMATTED" or "UNFORMATTED".
//
// A record goes to the file as a header (its name and four numbers) with continuations; text
// lines follow the header of a text record. The four numbers of the header are W(1) to W(4) for
// records of types 0 and 1 (W(1) the length), W(2) to W(5) for types 2, 3 and 5 and for "DATE"
// and "TEXT" (the reader counts the length back), W(1) to W(4) for the name-and-description
// records of code 41. Formatted lines are (A8,1P,4E16.8) and (8X,1P,4E16.8), after a "FORMAT24"
// record (A8,1P,4E24.16) and (8X,1P,4E24.16), for writing and reading alike. Unformatted records
// hold the same items: 8 name characters (blank on continuations) and four 4-byte reals, except
// that the continuation of a type 0 or 1 record is a run of reals of the slot's record size
// (declared by an "IRECSIZE" record), and a text line is a record of its characters.
//
// The reader reads a record by its header's count, as the format reads it: a text line is
// whatever it holds, and a continuation line of a type 0 or 1 record is read from column 9
// whatever columns 1-8 hold (a mark), unless they hold a record's name (of the datatype table or
// a control record's, or RSUPTRAN): that line is the next header, and the record whose count runs
// over it is refused, named with the header's line and name. A record ends early only where the
// format marks its end: a type 2, 3 or 5 record at the next line with a name. Damage is refused
// where the structure shows it: where a header is due, only a header: a line of a record's name
// (capitals and digits, then blanks) and four numbers, unformatted a header's 24 bytes; any
// other line there (a blank name with numbers, a word of text, a record of another size) is
// refused, named with the record read before it; so is a line of a name no record has where a
// type 2, 3 or 5 record's continuation or the next header is due. A record of reals shorter than
// the values due, or the end of the file within a record, is refused with the record's count and
// what the file held; unformatted, a record of a header's name where a type 0 or 1 record's
// values are due is refused as a formatted line of one is. A wholly blank line (an empty record)
// is four blank fields, zeros, within a record: among a type 0 or 1 record's values (an empty
// record where a record of reals of the declared size is due excepted: refused), or before a
// continuation of a type 2, 3 or 5 record; the file's slot notes the record's first
// (ResultsFile::blank_within). Where a header is due such lines are passed over, without a line
// in the listing, as are those after a type 2, 3 or 5 record before the next header or the
// file's end, which the slot counts (ResultsFile::blank_after) for a caller that knows the lines
// the record's values fill. What a record cut at the caller's area leaves, when the caller reads
// on without asking for it, the next read passes over as its format gives it.
#ifndef HELVIK_SEQUENTIAL_H
#define HELVIK_SEQUENTIAL_H

#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace helvik {

struct RecordRead; // blocks.h

//! PRES73 on the sequential output slot: RBUF(1 .. NW), at most LBUF words; LBUF returns the
//! words consumed when the record is cut (7304). IERR as PRES73 leaves it on entry (0); -7316,
//! -7317 a write failed (-7316 also for a text line holding a line end, which a formatted line
//! cannot); -7304 a text line that would be read beyond the words handed over.
void put_sequential(std::string_view IDGR,
                    int NW,
                    std::span<const float> RBUF,
                    int& LBUF,
                    int& IERR);

//! GREC73 on the sequential input slot: the next record of the file, its name in IDGR. MAXW
//! (bounded by RBUF's size) returns the words filled when a record of types 2, 3 or 5, a text
//! record, or a record of types 0 or 1 read as continuations (no record size) is cut; a record
//! cut in lines or records of reals leaves it, NW telling the words filled.
void next_sequential(platform::Chars IDGR, int& NW, std::span<float> RBUF, int& MAXW, int& IERR);

//! read_by_count: whether a record of NAME is read by the count its header gives, its values or
//! text lines (data-group types 0, 1 and 4, the wall-pressure records BNWALO and BEWALO1, and a
//! name the datatype table lacks, taken as type 0), rather than up to the next line of a name
//! (types 2, 3 and 5). Only such a record, its count short or too large, can leave a line of its
//! own where the next header is due or take that header in. Cannot fail.
bool read_by_count(std::string_view NAME);

//! count_may_be_cause: whether BEFORE, the record read before a line (record) refused where a
//! header was due or a header refused, can be the refusal's cause, so that the refusal names it:
//! a record read by its count (read_by_count), whose count one short would leave a line of its own
//! there, where that line does not read as a header of a record the program knows (KNOWN_HEADER
//! false). A line that does is that record's header: no continuation of values has a name, and a
//! text line that reads as a header is taken as that header where a count is one too many (the
//! reader notes the first, TakenHeader), so that a text record ended before it has as many lines
//! as its count. False for no record before it (its line 0). Cannot fail.
bool count_may_be_cause(const RecordRead& BEFORE, bool KNOWN_HEADER);

//! GREM73 on the sequential input slot: the next piece of the record that the last read left
//! unfinished with 7304, from RBUF(1); 7332 when nothing is left.
void rest_sequential(std::string_view IDGR, int& NW, std::span<float> RBUF, int MAXW, int& IERR);

//! PREM73 on the sequential output slot: the next piece RBUF(1 .. NW) of the record the last
//! put or extension left unfinished, at most LBUF words (LBUF returns the words written when
//! cut, 7304). IFIRST: the word of RBUF(1) within the record, by which a value that is not
//! finite is named (-7316, -7317, nothing written); 0 or less names it within the piece.
void extend_sequential(std::string_view IDGR,
                       int NW,
                       int IFIRST,
                       std::span<const float> RBUF,
                       int& LBUF,
                       int& IERR);

//! unpointed_word: the field of word WORD of the record GREC73 returned last from the selected
//! formatted input, as its line holds it (WIDTH its width, 16 or 24), when that word is a
//! fraction below 1 in size, not 0, read from a number written without a decimal point (one of
//! the first UnpointedFields::MOST such words of the record); else empty, WIDTH 0. Cannot
//! fail.
std::string_view unpointed_word(int WORD, int& WIDTH);

//! header_field: the field of word WORD, on its header line, of the record GREC73 read last from
//! the selected formatted input (returned, or refused for its length word), as its line holds it
//! (blank where the line ends before it), when that record's first number is no count of words (a
//! whole number from 1 below 2^31) or one of its header's numbers is beyond the integers (2^31 or
//! more in size); else false, FIELD empty. Cannot fail.
bool header_field(int WORD, std::string_view& FIELD);

//! The name (with NAME: a header; else a continuation, columns 1-8 skipped) and at most four
//! numbers X of the formatted line REC, 24 digits a number when W24, else 16. A number beyond
//! single precision reads as the largest real of its sign and sets OVERFLOW; one below it reads
//! as 0. Returns 0, or INPUT_CONVERSION for a field that is no (finite) number.
int line_numbers(const std::string& REC,
                 bool W24,
                 platform::FixedText<8>* NAME,
                 std::span<float> X,
                 bool& OVERFLOW);

} // namespace helvik

#endif // HELVIK_SEQUENTIAL_H
