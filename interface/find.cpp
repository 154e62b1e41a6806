// find.cpp: QEFFND, a record of the loaded database by its key values.
#include "interface/find.h"

#include <algorithm>
#include <cmath>

#include "helvik/records.h"
#include "helvik/status.h"
#include "platform/text.h"

namespace interface {

namespace {

// Statuses of the database's sequential get that come with a record: cut to the buffer (7304),
// and, for a type whose records may share their key values, more records with the same
// identification follow (7351) or this is the last of them (7352).
bool record_delivered(int IERR)
{
  return IERR == 0 || IERR == helvik::rdb::GROUP_LONGER_THAN_BUFFER ||
         IERR == helvik::rdb::MORE_RECORDS_SAME_ID || IERR == helvik::rdb::LAST_RECORD_SAME_ID;
}

bool keys_match(std::span<const float> WORDS,
                std::span<const int> KEYPOS,
                std::span<const int> KEYVAL,
                int NKEY)
{
  for (int i = 0; i < NKEY; ++i) {
    const int p = KEYPOS[static_cast<std::size_t>(i)];
    if (p < 1 || p > static_cast<int>(WORDS.size()))
      return false;
    const float w = WORDS[static_cast<std::size_t>(p - 1)];
    if (!std::isfinite(w) || std::lround(w) != KEYVAL[static_cast<std::size_t>(i)])
      return false;
  }
  return true;
}

} // namespace

void QEFFND(std::string_view RNAME,
            int& NW,
            std::span<const int> KEYPOS,
            std::span<const int> KEYVAL,
            int NKEY,
            std::span<float> RBUF,
            int MAXW,
            int& IERR)
{
  const int nkey = std::clamp(NKEY, 0, static_cast<int>(std::min(KEYPOS.size(), KEYVAL.size())));
  const int capacity = std::clamp(MAXW, 0, static_cast<int>(RBUF.size()));
  helvik::RWND73(RNAME, 0, IERR);
  if (IERR != 0)
    return;
  for (;;) {
    platform::FixedText<8> name(RNAME);
    int maxw = capacity;
    int nw = 0;
    helvik::GREC73(name, nw, RBUF.first(static_cast<std::size_t>(capacity)), maxw, IERR);
    if (!record_delivered(IERR))
      return; // exhausted (positive) or failed (negative)
    const int held = std::clamp(nw, 0, capacity);
    if (keys_match(RBUF.first(static_cast<std::size_t>(held)), KEYPOS, KEYVAL, nkey)) {
      NW = nw;
      IERR = 0;
      return;
    }
  }
}

} // namespace interface
