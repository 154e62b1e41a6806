// blank_readings.h: the readings of a record read by the place of its words whose wholly blank
// lines (empty records) stand among the lines its values fill while it holds more lines than
// they: each blank line may have been inserted, moving the values after it a line on, or stand
// for four zeros, the record running on after its values. Only the readings under which the
// program would read the record are kept, each with the words it reads where the readings
// differ, for the refusal that names them (model_refusals.h, blank_line_inserted).
#ifndef INTERFACE_BLANK_READINGS_H
#define INTERFACE_BLANK_READINGS_H

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace interface {

//! One reading of such a record: without its blank line REMOVED (counted from its header; 0:
//! none, every blank line four zeros), its words FIRST to LAST (LAST below FIRST: the record's
//! values end before word FIRST) read WORDS (LAST - FIRST + 1 of them); BLANK gives, of each, the
//! blank line (counted from the header, in the file as it stands; 0: none) it falls on where that
//! line still reads two ways under this reading, its value then no more than the zeros of a blank
//! line; and, of a GELREF1, the lists its negative words ask for follow them (LISTS).
struct BlankReading {
  int removed = 0;
  int first = 0;
  int last = 0;
  std::vector<float> words;
  std::vector<int> blank;
  bool lists = false;
};

//! Of words W(1 .. NW) of the record (word 1 its length word, whole lines): the last word the
//! program reads of it by their place (LAST), and whether it would read those words (READ): no
//! word short, a whole number where one is due, no 0 where it needs a number. RUNS_ON: whether
//! the record may run on after its values, its blank lines four zeros and the lines after them
//! words it does not read (not so a record read by its own count, which ends with it).
struct RecordReading {
  std::function<int(std::span<const float>)> last;
  std::function<bool(std::span<const float>)> read;
  bool runs_on = true;
};

//! The readings of record NAME, W(1 .. NW) as the file holds it (each blank line four zeros,
//! 1 + 4 lines), BLANKS its blank lines counted from its header (ascending), AFTER the blank
//! lines after it (four zeros each where a reading's values fill them), as R reads it: the
//! removal of each blank line among the lines its values fill whose record the program then
//! reads (or, where it still holds a blank line that reads two ways, refuses naming that line,
//! a reading of which it reads), and the blank lines read as zeros; readings that read the same
//! words are one (the first kept). Of two readings or more, each gives its words from the first
//! where any two differ through the last where any two differ (a word on a blank line that still
//! reads two ways differing from a word read; words 3-9 of a GELREF1, which the program does not
//! use, passed over), so that no two state the same; of one, its words from the first it moves
//! (or the first on its blank line), four at most. Cannot fail.
std::vector<BlankReading> blank_readings(std::string_view NAME,
                                         std::span<const float> W,
                                         std::span<const int> BLANKS,
                                         int AFTER,
                                         const RecordReading& R);

//! How many of the words 10 to 13 of GELREF1 words W(1 .. NW) (geometry, fixation, eccentricity,
//! unit vector) are negative, each of which asks for a list of a word for each node of its
//! element after word 13; words beyond NW count as none.
inline int negative_list_words(std::span<const float> W)
{
  int negative = 0;
  for (std::size_t k = 9; k < 13 && k < W.size(); ++k)
    negative += W[k] < 0.0f ? 1 : 0;
  return negative;
}

//! Whether the program reads the references W(1 .. NW) of a GELREF1 (its lists' last word LAST)
//! of an element of NODES nodes: a beam (BEAM, or of a type not known yet) needs a geometry
//! number (word 10, or word 14 for a negative word 10) of 1 or above, and a unit vector of its
//! list (a negative word 13) of 1 or above; the element's internal number (word 2) is 1 or above.
bool references_read(std::span<const float> W, bool BEAM);

} // namespace interface

#endif // INTERFACE_BLANK_READINGS_H
