// internal_file.cpp: internal files: formatted transfers into and out of fixed-length texts laid
// out as records of equal length, with the same formats as the units.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recio.h"

namespace platform {

int write_internal_items(InternalFile BUF,
                         std::string_view FMT,
                         std::span<const OutItem> ITEMS,
                         WriteOptions OPTS)
{
  std::vector<std::string> records;
  const int st = format_records(FMT, ITEMS, records, OPTS);
  const int reclen = std::max(BUF.reclen, 0);
  bool overflow = false;
  for (std::size_t j = 0; j < records.size(); ++j) {
    if (static_cast<int>(j) >= BUF.nrec) {
      overflow = true;
      break;
    }
    char* r = BUF.base + j * static_cast<std::size_t>(reclen);
    const std::string& rec = records[j];
    const std::size_t n = std::min(rec.size(), static_cast<std::size_t>(reclen));
    std::memcpy(r, rec.data(), n);
    std::memset(r + n, ' ', static_cast<std::size_t>(reclen) - n);
    if (rec.size() > n) {
      overflow = true;
      break; // the transfer stops at the record that does not fit
    }
  }
  if (st != 0)
    return st;
  return overflow ? ios::RECORD_OVERFLOW : 0;
}

int read_internal_items(std::string_view BUF,
                        int RECLEN,
                        std::string_view FMT,
                        std::span<const InItem> ITEMS)
{
  const std::size_t reclen = RECLEN > 0 ? static_cast<std::size_t>(RECLEN) : BUF.size();
  const std::size_t nrec = reclen > 0 ? BUF.size() / reclen : 1;
  std::size_t next = 0;
  const RecordSource source = [&](std::string& REC) {
    if (next >= nrec)
      return ios::END_OF_FILE;
    REC.assign(BUF.substr(next * reclen, reclen));
    ++next;
    return 0;
  };
  return scan_records(FMT, ITEMS, source);
}

} // namespace platform
