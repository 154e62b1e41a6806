// pending_files.cpp: PLACEHOLDERS. The data files arrive with the direct-access file system;
// until then these routines succeed and do nothing (no data file is ever opened).
#include "vks/pending_files.h"

namespace vks {

void MACL02(int /*IFILE*/) {}

void MAOP02(int /*IFILE*/,
            int /*NWS*/,
            int /*IUNIT*/,
            std::string_view /*CNAME*/,
            std::string_view /*CSTAT*/)
{}

} // namespace vks
