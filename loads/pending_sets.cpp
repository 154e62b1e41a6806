// pending_sets.cpp: PLACEHOLDER for the set query of the geometry access. A structure given on
// cards has no sets (2: no such set); with a model from interface files the query is not here
// yet and fails (-1), so that a set name is never taken as matched or unmatched unasked.
#include "loads/pending_sets.h"

#include "input/blocks/exectl.h"

namespace loads {

int element_in_set(std::string_view /*SETNAME*/, int /*IBELM*/)
{
  return input::EXECTL.IMODE == 0 ? 2 : -1;
}

} // namespace loads
