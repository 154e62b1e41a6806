// model_db.cpp: the shared steps over the scratch model database.
#include "interface/model_db.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "helvik/records.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "platform/text.h"

namespace interface {

namespace {

// Reference that select_top asks for and under which store_with_top saves the headers; the two
// uses must keep the same number.
constexpr int TOP = 1;

} // namespace

void select_superelement(int IREF, int& ISTAT)
{
  int ref = IREF;
  helvik::CSEL73(ref, ISTAT);
}

void select_top(int& ISTAT)
{
  select_superelement(TOP, ISTAT);
  if (ISTAT == helvik::rdb::REFERENCE_NOT_FOUND) // no superelement 1 saved: the first one (CSEL73
                                                 // fell back to it)
    ISTAT = 0;
}

void read_first(std::string_view GROUP, std::span<float> BUF, int& ISTAT)
{
  // GREC73 takes the next record from the group's current position, so without this rewind an
  // earlier read of GROUP would decide which record comes back.
  helvik::RWND73(GROUP, 0, ISTAT);
  if (ISTAT != 0)
    return;
  platform::FixedText<8> name(GROUP);
  int NW = 0;
  int MAXW = static_cast<int>(BUF.size());
  helvik::GREC73(name, NW, BUF, MAXW, ISTAT);
}

void count_records(std::string_view GROUP, int& NREC, int& ISTAT)
{
  std::array<int, 3> ext{};
  int NREF = 0;
  NREC = 0;
  helvik::GNRC73(GROUP, NREC, ext, NREF, ISTAT);
  // On any nonzero status the count goes out as 0, whatever GNRC73 left in it, so a caller may
  // loop to NREC without testing ISTAT first.
  if (ISTAT != 0)
    NREC = 0;
}

void read_hierarchy(int IREF, std::span<float> BUF, int& ISTAT)
{
  const std::array<int, 1> ref{IREF};
  int NW = 0;
  helvik::GRES73("HIERARCH", NW, ref, 1, BUF, static_cast<int>(BUF.size()), ISTAT);
}

void read_transformation(std::string_view GROUP, int IREF, std::span<float> H, int& ISTAT)
{
  const std::array<int, 1> ref{IREF};
  int NW = 0;
  helvik::GRES73(GROUP, NW, ref, 1, H, static_cast<int>(H.size()), ISTAT);
  // NW is tested only on status 0; a record cut to H's size keeps its nonzero status and so is not
  // taken either.
  if (ISTAT == 0 && NW < 18)
    ISTAT = helvik::rdb::RECORD_EMPTY; // a short record is no transformation
}

// Relies on the records standing in ascending sub-number order. Seeking 3 among 1, 2, 5 reads all
// three and ends with -1 at 5; of two records with the same number the first is taken. When the
// records run out, GREC73's end status goes out unchanged.
void find_child_connection(int ISIB, std::span<float> REC, int& ISTAT)
{
  helvik::RWND73("GELMNT2", 0, ISTAT);
  if (ISTAT != 0)
    return;
  for (;;) {
    platform::FixedText<8> name("GELMNT2");
    int NW = 0;
    int MAXW = static_cast<int>(REC.size());
    helvik::GREC73(name, NW, REC, MAXW, ISTAT);
    // Words beyond REC's size are not needed here, so a cut record counts as read; REC must still
    // have room for the 17 words tested below.
    if (ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      ISTAT = 0;
    if (ISTAT != 0)
      return;
    if (NW < 17) { // a connection without its transformation
      ISTAT = -1;
      return;
    }
    const long SUB = std::lround(REC[1]);
    if (SUB == ISIB)
      return;
    if (SUB > ISIB) {
      ISTAT = -1;
      return;
    }
  }
}

void store_with_top(std::string_view GROUP, int NW, std::span<float> REC, int& ISTAT)
{
  select_top(ISTAT);
  if (ISTAT != 0)
    return;
  int LBUF = NW;
  helvik::PRES73(GROUP, NW, REC, LBUF, ISTAT);
  // REFERENCE_OUTSIDE_TABLE counts as stored, as it does in copy_into_database; other statuses go
  // out before any header is saved.
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_OUTSIDE_TABLE)
    return;
  helvik::PSEL73(TOP, ISTAT);
  if (ISTAT == helvik::rdb::SAME_REFERENCE_EXISTS) // saved before: the new headers replace the old
    ISTAT = 0;
  if (ISTAT != 0)
    ISTAT = -1;
}

void store_with_occurrence(int IREF,
                           bool HAS_DATA,
                           float LEVEL,
                           float ITYPE,
                           std::span<float> R,
                           int& ISTAT)
{
  ISTAT = 0;
  if (!HAS_DATA) {
    // Word 1 of a record is its own length, hence the leading 4 for four words.
    std::array<float, 4> ident{4.f, LEVEL, ITYPE, 0.f};
    int LBUF = 4;
    helvik::PRES73("IDENT", 4, ident, LBUF, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_OUTSIDE_TABLE)
      return;
  }
  int LBUF = static_cast<int>(R.size());
  // R's size becomes the stored length, and read_transformation turns down a record of fewer than
  // 18 words.
  helvik::PRES73("RSUPTRAN", static_cast<int>(R.size()), R, LBUF, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::REFERENCE_OUTSIDE_TABLE)
    return;
  helvik::PSEL73(IREF, ISTAT);
  if (ISTAT == helvik::rdb::SAME_REFERENCE_EXISTS)
    ISTAT = 0;
  if (ISTAT != 0)
    return;
  helvik::RSEL73(ISTAT);
}

void for_each_record(std::string_view GROUP,
                     const std::function<void(std::span<const float>)>& VISIT,
                     int& ISTAT)
{
  helvik::RWND73(GROUP, 0, ISTAT);
  // A group with no records is a normal outcome: status 0 and no call of VISIT.
  if (ISTAT == helvik::rdb::END_OF_GROUP_TYPE || ISTAT == helvik::rdb::NO_POINTER_TABLE) {
    ISTAT = 0;
    return;
  }
  if (ISTAT != 0)
    return;
  std::array<float, 1024> buf{};
  for (;;) {
    platform::FixedText<8> name(GROUP);
    int NW = 0;
    int MAXW = static_cast<int>(buf.size());
    helvik::GREC73(name, NW, buf, MAXW, ISTAT);
    if (ISTAT == helvik::rdb::END_OF_GROUP_TYPE) {
      ISTAT = 0;
      return;
    }
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return;
    // The span points into buf, which the next read overwrites, so VISIT must copy whatever it
    // keeps. The clamp holds the length within buf.
    VISIT(std::span<const float>(buf).first(static_cast<std::size_t>(std::clamp(NW, 0, 1024))));
  }
}

void update_occurrence_index(int IREF, int INDX, int& ISTAT)
{
  const std::array<int, 1> ref{IREF};
  // Database words are single-precision reals, which hold whole numbers exactly up to 16777216.
  const std::array<float, 1> word{static_cast<float>(INDX)};
  int LBUF = 1;
  helvik::PREM73("HIERARCH", 0, ref, 1, 4, word, LBUF, ISTAT);
  if (ISTAT ==
      helvik::rdb::GROUP_LONGER_THAN_BUFFER) // only word 4 handed over: the record is longer
    ISTAT = 0;
}

} // namespace interface
