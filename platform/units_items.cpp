// units_items.cpp: formatted transfers through units: the format engine makes or takes the
// records, the unit transport writes or reads them one at a time.
#include "platform/recio.h"

#include <string>
#include <vector>

#include "platform/units_internal.h"

namespace platform {

namespace {

//! Writes RECORDS to UNIT. The first failing status wins; a record cut at the record length
//! (RECORD_OVERFLOW) does not stop the ones after it. FORMAT_ST is the status of the editing: it
//! is returned when the records themselves went out well.
int put_records(int UNIT, std::vector<std::string>& RECORDS, int FORMAT_ST)
{
  if (RECORDS.empty()) {
    if (FORMAT_ST != ios::OK)
      return FORMAT_ST;     // nothing was made: nothing is written
    RECORDS.emplace_back(); // a transfer writes at least one record
  }
  int st = ios::OK;
  for (const std::string& rec : RECORDS) {
    const int w = write_record(UNIT, rec);
    if (w == ios::OK)
      continue;
    if (w != ios::RECORD_OVERFLOW)
      return w;
    if (st == ios::OK)
      st = w;
  }
  return FORMAT_ST != ios::OK ? FORMAT_ST : st;
}

} // namespace

int write_items(int UNIT, std::string_view FMT, std::span<const OutItem> ITEMS, WriteOptions OPTS)
{
  try {
    std::vector<std::string> records;
    const int st = format_records(FMT, ITEMS, records, OPTS);
    return put_records(UNIT, records, st);
  } catch (...) {
    return unit_detail::exception_status(ios::WRITE_ERROR);
  }
}

int write_list_items(int UNIT, std::span<const OutItem> ITEMS)
{
  try {
    std::vector<std::string> records;
    const int st = list_records(ITEMS, records);
    return put_records(UNIT, records, st);
  } catch (...) {
    return unit_detail::exception_status(ios::WRITE_ERROR);
  }
}

int read_items(int UNIT, std::string_view FMT, std::span<const InItem> ITEMS)
{
  try {
    // A bad format takes no record from the unit.
    const int st = check_format(FMT);
    if (st != ios::OK)
      return st;
    const RecordSource next = [UNIT](std::string& REC) { return read_record(UNIT, REC); };
    return scan_records(FMT, ITEMS, next);
  } catch (...) {
    return unit_detail::exception_status(ios::READ_ERROR);
  }
}

} // namespace platform
