// views.h: read-only views of platform arrays, for passing a mutable view to a routine that
// only reads it.
#ifndef NUMERICS_VIEWS_H
#define NUMERICS_VIEWS_H

#include "platform/array.h"

namespace numerics {

template<class T>
platform::View1<const T> const_view(platform::View1<T> V)
{
  return platform::View1<const T>(V.data(), V.size());
}

template<class T>
platform::View2<const T> const_view(platform::View2<T> V)
{
  return platform::View2<const T>(V.data(), V.extent1(), V.extent2());
}

} // namespace numerics

#endif // NUMERICS_VIEWS_H
