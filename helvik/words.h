// words.h: the small tools every routine of the results database shares: reals kept in 4-byte
// words, rounding of stored integers, word transfers of an MD-file that tell whether they went
// well, the packing of a data-group name and the error-return line.
#ifndef HELVIK_WORDS_H
#define HELVIK_WORDS_H

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>

#include "platform/text.h"

namespace helvik {

//! The word that holds the real X, and the real a word holds.
inline int to_word(float X)
{
  return std::bit_cast<int>(X);
}
inline float to_real(int W)
{
  return std::bit_cast<float>(W);
}

//! The magnitude from which a word is beyond the integers: the largest single-precision real
//! below 2^31, which no int exceeds once rounded to a real.
constexpr float MOST_WORD = 2147483520.0f;

//! Whether X holds a whole number within the integers, as a word read as an integer should: not
//! a fraction, an infinity, not a number, nor beyond MOST_WORD in size.
inline bool whole_word(float X)
{
  return std::fabs(X) < MOST_WORD && X == std::nearbyint(X);
}

//! X rounded to the nearest integer, halves away from zero, as every stored integer is read;
//! a value beyond the integers (or not a number, from a damaged file) gives the nearest bound
//! (0 for not a number).
inline int rounded(float X)
{
  if (std::isnan(X))
    return 0;
  if (X >= MOST_WORD)
    return INT_MAX;
  if (X <= -MOST_WORD)
    return INT_MIN;
  return static_cast<int>(std::lround(X));
}

//! P + STEP, or 0 when the sum leaves the positive integers (a length read from a damaged
//! file).
inline int step_position(int P, long long STEP)
{
  const long long q = P + STEP;
  return q >= 1 && q <= INT_MAX ? static_cast<int>(q) : 0;
}

//! The most records a chain of repeatable records on MD-file F can hold: every record takes its
//! link of P words and its length word, in places no other record shares, all below the file's
//! end of data. A walk that follows more links than this goes round a damaged chain.
long long chain_records(int F, int P);

//! Whether the records of one chain read so far, WORDS words with their links, the longest
//! LONGEST words, still fit on MD-file F: only the record placed last on the file may reach
//! beyond its end of data, by its own length at most. False for a chain that points back on
//! itself, which a reader would otherwise follow without end.
bool chain_fits(int F, long long WORDS, long long LONGEST);

//! Transfers of NW = A.size() words at pointer P of MD-file F: single words (MARS02, MAWS02) or
//! integers (MARI02, MAWI02). True when SAFE's error flag is not negative afterwards.
bool read_single(int F, int P, std::span<int> A);
bool write_single(int F, int P, std::span<int> A);
bool read_int(int F, int P, std::span<int> A);
bool write_int(int F, int P, std::span<int> A);
//! One integer at P of F (0 when the read fails; SAFE's flag tells).
int int_at(int F, int P);
//! Writes the integer V at P of F; true when it went well.
bool put_int(int F, int P, int V);

//! The packed form of a data-group name (8 characters: 3 words).
struct PackedName {
  std::array<int, 3> words{};
  int NW = 0;
};
PackedName pack_name(std::string_view IDGR);

//! A data-group name as the 8-character text the listing lines print.
inline platform::FixedText<8> name8(std::string_view IDGR)
{
  return platform::FixedText<8>(IDGR);
}

//! " *** ERROR RETURN FROM <NAME>, ERROR FLAG =" with IERR (I6) on the listing unit.
void error_return(std::string_view NAME, int IERR);

//! The first of the words W(1 .. N) that holds a number and is not finite (1-based); 0 when
//! every number is finite. The packed texts of a text group (type 4) are characters, not
//! numbers: from W(6) of a group without references (DATE, TEXT), from W(5) of one with one (the
//! name-and-description records).
int non_finite_word(std::span<const float> W, int NREF, int TYPE);

//! The refusal by ROUTINE (PRES73, or PREM73 for a later piece) of record IDGR, whose word K holds
//! a number that is not finite: nothing of it is written, IERR = STATUS, the line that names the
//! record, the word and the output file (its unit or MD-file and its kind), and the routine's
//! error return.
void refuse_non_finite(std::string_view IDGR,
                       int K,
                       int STATUS,
                       int& IERR,
                       std::string_view ROUTINE = "PRES73");

} // namespace helvik

#endif // HELVIK_WORDS_H
