// blank_readings.cpp: the readings of a record whose blank lines may move its values a line on
// (blank_readings.h). Lines are counted from the record's header (0), whose words are 2 to 5;
// line L holds words 4 L + 2 to 4 L + 5, W(4 L + 2) at index 4 L + 1.
#include "interface/blank_readings.h"

#include <algorithm>
#include <cstddef>

#include "platform/text.h"

namespace interface {

namespace {

//! The depth to which readings that still hold a blank line reading two ways are followed: a
//! record of more blank lines than this is taken as read by its readings' readings.
constexpr int MOST_DEPTH = 6;

//! The record's lines of W (1 + 4 a line).
int lines_of(std::span<const float> W)
{
  return (std::max(static_cast<int>(W.size()), 1) - 1) / 4;
}

//! The lines the values fill, words 2 to LAST, four a line.
int fill_of(int LAST)
{
  return (LAST + 2) / 4;
}

//! W without its line L (1 or more).
std::vector<float> without_line(std::span<const float> W, int L)
{
  std::vector<float> w(W.begin(), W.end());
  const auto from = w.begin() + 4 * L + 1;
  w.erase(from, from + std::min<std::ptrdiff_t>(4, w.end() - from));
  w[0] = static_cast<float>(w.size());
  return w;
}

//! BLANKS after line L is removed: those after it a line back.
std::vector<int> blanks_without(std::span<const int> BLANKS, int L)
{
  std::vector<int> b;
  for (const int k : BLANKS)
    if (k != L)
      b.push_back(k > L ? k - 1 : k);
  return b;
}

//! How the program reads words W with blank lines BLANKS and AFTER blank lines after them.
enum class Read { REFUSED, READ, TWO_WAYS };

//! W padded with the blank lines after it that its values fill: false when they do not reach.
bool padded(std::vector<float>& W, int AFTER, const RecordReading& R)
{
  const int lines = lines_of(W);
  const int fill = fill_of(R.last(W));
  if (lines >= fill)
    return true;
  if (fill - lines > AFTER)
    return false;
  W.resize(1 + 4 * static_cast<std::size_t>(fill), 0.0f);
  W[0] = static_cast<float>(W.size());
  return true;
}

Read read_of(std::vector<float>& W, std::span<const int> BLANKS, int AFTER, const RecordReading& R)
{
  const int lines = lines_of(W);
  const int fill = fill_of(R.last(W));
  if (lines > fill && !BLANKS.empty() && BLANKS.front() < fill)
    return Read::TWO_WAYS;
  return padded(W, AFTER, R) && R.read(W) ? Read::READ : Read::REFUSED;
}

//! Whether the program reads W with BLANKS: at once, or, where a blank line reads two ways, by
//! one of its readings (the record refused then naming another of its blank lines).
bool any_reading_read(std::vector<float> W,
                      std::span<const int> BLANKS,
                      int AFTER,
                      const RecordReading& R,
                      int DEPTH)
{
  const Read r = read_of(W, BLANKS, AFTER, R);
  if (r != Read::TWO_WAYS)
    return r == Read::READ;
  if (DEPTH >= MOST_DEPTH || R.read(W))
    return true;
  const int fill = fill_of(R.last(W));
  for (const int b : BLANKS)
    if (b < fill &&
        any_reading_read(without_line(W, b), blanks_without(BLANKS, b), AFTER, R, DEPTH + 1))
      return true;
  return false;
}

//! Whether word K is one the program uses of record NAME (a GELREF1's words 3 to 9 are not).
bool used(std::string_view NAME, int K)
{
  return !platform::text_eq(NAME, "GELREF1") || K == 2 || K >= 10;
}

//! A reading kept: the blank line REMOVED (0: none), its words W padded as the program reads
//! them, the last word it reads (LAST), and the blank lines (counted from the header in the file
//! as it stands) that still read two ways under it (UNSETTLED).
struct Candidate {
  int removed = 0;
  std::vector<float> w;
  int last = 0;
  std::vector<int> unsettled;
};

//! The blank lines of the file that still read two ways once line REMOVED (from 1) is taken out
//! of W, whose blank lines are then BLANKS (counted from its header without that line): each
//! among the lines its values fill while it holds more lines than they, as the file counts them.
std::vector<int> unsettled_of(std::span<const float> W,
                              std::span<const int> BLANKS,
                              int REMOVED,
                              const RecordReading& R)
{
  std::vector<int> out;
  const int fill = fill_of(R.last(W));
  if (REMOVED == 0 || lines_of(W) <= fill)
    return out;
  for (const int b : BLANKS)
    if (b < fill)
      out.push_back(b >= REMOVED ? b + 1 : b);
  return out;
}

//! The blank line of reading C that word K falls on while it reads two ways; 0 when none.
int blank_of(const Candidate& C, int K)
{
  const int line = (K - 2) / 4;
  for (const int b : C.unsettled)
    if ((C.removed > 0 && b > C.removed ? b - 1 : b) == line)
      return b;
  return 0;
}

//! Whether readings A and B state word K alike: of the same value and on no blank line that
//! reads two ways (or on the same one). A word one of them lacks is no difference: the words
//! that give a record's length (a GELREF1's negative words 10-13, an element's type) come before
//! it and differ.
bool alike(const Candidate& A, const Candidate& B, int K)
{
  if (K > A.last || K > B.last)
    return true;
  const int ba = blank_of(A, K);
  const int bb = blank_of(B, K);
  if (ba != 0 || bb != 0)
    return ba == bb;
  return A.w[static_cast<std::size_t>(K - 1)] == B.w[static_cast<std::size_t>(K - 1)];
}

} // namespace

std::vector<BlankReading> blank_readings(std::string_view NAME,
                                         std::span<const float> W,
                                         std::span<const int> BLANKS,
                                         int AFTER,
                                         const RecordReading& R)
{
  std::vector<Candidate> kept;
  const auto keep = [&](int REMOVED, std::vector<float> w, std::vector<int> UNSETTLED) {
    padded(w, AFTER, R);
    const int last = std::min(R.last(w), static_cast<int>(w.size()));
    Candidate c{REMOVED, std::move(w), last, std::move(UNSETTLED)};
    for (const Candidate& k : kept) {
      bool same = k.last == c.last;
      for (int i = 2; i <= last && same; ++i)
        same = !used(NAME, i) ||
               k.w[static_cast<std::size_t>(i - 1)] == c.w[static_cast<std::size_t>(i - 1)];
      if (same)
        return;
    }
    kept.push_back(std::move(c));
  };
  const int fill = fill_of(R.last(W));
  for (const int b : BLANKS)
    if (b < fill) {
      std::vector<float> w = without_line(W, b);
      const std::vector<int> blanks = blanks_without(BLANKS, b);
      if (any_reading_read(w, blanks, AFTER, R, 1)) {
        std::vector<int> unsettled = unsettled_of(w, blanks, b, R);
        keep(b, std::move(w), std::move(unsettled));
      }
    }
  if (R.runs_on && R.read(W))
    keep(0, std::vector<float>(W.begin(), W.end()), {});
  // The words shown: of one reading, from the first moved (or the first of its blank line within
  // the values, read as zeros), four at most; of more, from the first used word where any two
  // differ through the last.
  int first = 0;
  int through = 0;
  if (kept.size() == 1) {
    const int from = kept[0].removed > 0 ? kept[0].removed : (BLANKS.empty() ? 1 : BLANKS.front());
    first = 4 * from + 2;
    while (!used(NAME, first))
      ++first;
    through = first + 3;
  } else if (!kept.empty()) {
    int most = 0;
    for (const Candidate& c : kept)
      most = std::max(most, c.last);
    for (int k = 2; k <= most; ++k) {
      if (!used(NAME, k))
        continue;
      for (std::size_t i = 1; i < kept.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
          if (!alike(kept[i], kept[j], k)) {
            first = first == 0 ? k : first;
            through = k;
          }
    }
    if (first == 0)
      first = through = 2;
  }
  std::vector<BlankReading> out;
  for (const Candidate& c : kept) {
    BlankReading r;
    r.removed = c.removed;
    r.first = first;
    r.last = std::min(through, c.last);
    for (int k = first; k <= r.last; ++k) {
      r.words.push_back(c.w[static_cast<std::size_t>(k - 1)]);
      r.blank.push_back(blank_of(c, k));
    }
    r.lists = platform::text_eq(NAME, "GELREF1") && c.last > 13 && r.last >= first && r.last <= 13;
    out.push_back(std::move(r));
  }
  return out;
}

bool references_read(std::span<const float> W, bool BEAM)
{
  const auto word = [&W](int K) {
    return K <= static_cast<int>(W.size()) ? W[static_cast<std::size_t>(K - 1)] : 0.0f;
  };
  if (word(2) < 1.0f)
    return false;
  if (!BEAM)
    return true;
  if ((word(10) < 0.0f ? word(14) : word(10)) < 1.0f)
    return false;
  if (word(13) < 0.0f) {
    int at = 14;
    for (int k = 10; k <= 12; ++k)
      at += word(k) < 0.0f ? 2 : 0;
    if (word(at) < 1.0f)
      return false;
  }
  return true;
}

} // namespace interface
