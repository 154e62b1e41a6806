// pending_sets.h: whether an element belongs to a named set of the model (the set query of the
// geometry access).
#ifndef LOADS_PENDING_SETS_H
#define LOADS_PENDING_SETS_H

#include <string_view>

namespace loads {

//! element_in_set: 1 when element IBELM of the current occurrence belongs to the set SETNAME of
//! the model, 0 when it does not, 2 when the model has no such set, -1 when the query failed.
int element_in_set(std::string_view SETNAME, int IBELM);

} // namespace loads

#endif // LOADS_PENDING_SETS_H
