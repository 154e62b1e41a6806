// listing_lines.h: the file system's reports that reach the paged listing take their lines on
// the page like every other listing line.
#ifndef VKS_LISTING_LINES_H
#define VKS_LISTING_LINES_H

namespace vks {

//! count_listing_lines: counts N lines just written to UNIT on the listing's page when UNIT is
//! the paged listing and paging has started; otherwise nothing. Cannot fail.
void count_listing_lines(int UNIT, int N);

} // namespace vks

#endif // VKS_LISTING_LINES_H
