// copy.h: MRES73, the copy of the records of the selected input results file to the selected
// output results file, any pairing of a database and formatted or unformatted sequential files.
#ifndef HELVIK_COPY_H
#define HELVIK_COPY_H

#include <span>
#include <string_view>
#include <vector>

namespace helvik {

//! MRES73: copies the records of the input file to the output file in the order the input
//! gives them, with the pointer tables of the data groups copied. IOPT's units digit chooses the
//! data groups of a database input: 1 all but "HIERARCH" and "HSUPTRAN", 2 only those two, any
//! other all (a sequential input is copied whole). IOPT below 10 with a database output first
//! releases the active data groups (RSEL73). A sequential output begins with an "IRECSIZE"
//! record when unformatted and ends with an "IEND" record. Records longer than the buffer of
//! 1028 words go over in pieces of rest_piece_words() (1024, or an unformatted input's longer
//! record size): the copy's buffer grows once to the record size, up to MOST_PIECE_WORDS; a
//! piece that cannot be held refuses the record (-7304), lines naming the record, its place in
//! the input, the record size and the file. Records of reals of an unformatted input whose size
//! fills no whole continuation of a sequential output (its record size unformatted, 4 words
//! formatted) are regrouped: each piece but the record's last goes out to whole continuations.
//! IERR (cleared on entry): 0 a complete copy; on a database output 7301 or 7302 (the input
//! ended) or the last put's 7305 or 7307 may remain; 7308 input and output on the same unit
//! (refused before anything is written); another positive status of a routine called ends the
//! copy; negative, the failure of a routine called. Every failure writes the error-return line
//! and leaves what was written; a sequential output then gets no "IEND".
void MRES73(int IOPT, int& IERR);

//! copy_record_rest: the rest of a record that the reader cut (7304) after its first words were
//! put: NW the words the reader returned, MAXW the put's LBUF as it left it, W the buffer
//! (pieces of at most 1024 words pass through it), IERR on entry the put's status. The pieces
//! are fetched with GREM73 from the word after the last one put and written with PREM73 on a
//! sequential output; on a database, into the record the put placed (continue_put_last), which
//! grows to the words that came, so that a record whose reader counted only its first piece
//! (types 2, 3 and 5 of a sequential input) is stored whole. A record the put found
//! established (7307) keeps its words: the rest is read past, on a database compared with the
//! words of the record held (compare_with_established; -7325 when they cannot be read), so
//! that a caller learns whether the whole record repeats it. True when the record is
//! complete; else IERR holds the status that ends the copy (a negative one after an error line),
//! and a record refused on a database ends with the words that came (cut_put_last). Pieces are
//! of rest_piece_words() words (at most MOST_PIECE_WORDS), fewer when W is shorter. On a
//! sequential output from an unformatted input whose record size fills no whole continuation of
//! it, W(MAXW + 1 .. NW) (left by a put cut to whole continuations) and each piece's words short
//! of a whole continuation wait at the front of W for the next piece, which is read in behind
//! them: W should then hold a piece and a continuation more.
bool copy_record_rest(std::string_view IDGR, int NW, int MAXW, std::span<float> W, int& IERR);

//! The most words of one piece of a record's rest a copy holds: an unformatted file reads a
//! record of reals whole, so that a copy's buffer grows to its record size (IRECSIZE) up to this,
//! 4 MB (writers use 1 024 to 2 048).
constexpr int MOST_PIECE_WORDS = 1 << 20;

//! rest_piece_words: the most words one piece of the rest of a record cut by its reader takes:
//! 1024, or the record size of an unformatted sequential input whose records of reals are longer
//! (such a record is read whole or not at all). A buffer of this size holds every piece.
int rest_piece_words();

//! hold_pieces: W grown to hold a piece of the rest of a record of the input (rest_piece_words(),
//! at most MOST_PIECE_WORDS) behind the CHUNK - 1 words a regrouped copy may keep waiting (CHUNK
//! the output's continuation, 0 when the pieces go out as they come): once for a record size,
//! the words kept. A buffer that cannot grow (the allocation failed) stays as it is, and the
//! piece is then refused as one longer than it. Throws nothing.
void hold_pieces(std::vector<float>& W, int CHUNK);

//! piece_too_long: after a record IDGR refused with -7304 in its rest, when a piece of it
//! (rest_piece_words()) is more than W holds (at most MOST_PIECE_WORDS), the lines that name the
//! record, its place in the input, the record size and the file ("Record <name> at record <n>
//! comes in records of <size> reals (IRECSIZE); the copy holds <held>." and "File: <file>");
//! true when they were written.
bool piece_too_long(std::string_view IDGR, std::span<const float> W);

//! The copy's state to its start (part of the library's reset).
void reset_copy();

} // namespace helvik

#endif // HELVIK_COPY_H
