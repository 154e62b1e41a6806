// units_items.cpp: formatted transfers through units: the format engine makes or takes the
// records, the unit transport writes or reads them one at a time.
#include "platform/recio.h"

#include <string>
#include <vector>

#include "platform/units_internal.h"

namespace platform {

namespace {

//! Writes the records of a transfer to UNIT one by one as the editing makes them. A failing
//! write stops the transfer at once; a record cut at the record length (RECORD_OVERFLOW) does not
//! stop the ones after it and is reported when nothing worse happened. The editing status wins
//! over a cut record.
template<class Edit>
int write_edited(int UNIT, const Edit& EDIT)
{
  int cut = ios::OK;
  const RecordSink put = [UNIT, &cut](std::string_view REC) {
    const int w = write_record(UNIT, REC);
    if (w == ios::RECORD_OVERFLOW) {
      if (cut == ios::OK)
        cut = w;
      return ios::OK;
    }
    return w;
  };
  const int st = EDIT(put);
  return st != ios::OK ? st : cut;
}

} // namespace

int write_items(int UNIT, std::string_view FMT, std::span<const OutItem> ITEMS, WriteOptions OPTS)
{
  if (UNIT == UNIT_NONE)
    return ios::OK;
  try {
    return write_edited(UNIT,
                        [&](const RecordSink& PUT) { return edit_records(FMT, ITEMS, PUT, OPTS); });
  } catch (...) {
    return unit_detail::exception_status(ios::WRITE_ERROR);
  }
}

int write_list_items(int UNIT, std::span<const OutItem> ITEMS)
{
  if (UNIT == UNIT_NONE)
    return ios::OK;
  try {
    return write_edited(UNIT, [&](const RecordSink& PUT) {
      std::vector<std::string> records;
      const int st = list_records(ITEMS, records);
      for (const std::string& rec : records)
        if (const int w = PUT(rec); w != ios::OK)
          return w;
      return st;
    });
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
