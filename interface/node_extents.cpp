// node_extents.cpp: the extent in z of the nodes of each superelement the reading copied into the
// scratch database, kept as its GNODE and GCOORD records are stored.
// Notation: x, y, z in the superelement's own axes, in the model's length unit.
#include "interface/node_extents.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "helvik/words.h"
#include "interface/kept_per_superelement.h"

namespace interface {

namespace {

//! The extents kept, and the one of the records being copied.
KeptPerSuperelement<NodeExtent> extents;

//! A + B for a count: it stops at the top of the int range rather than wrap, so that it still
//! tells none from some.
int count_sum(int A, int B)
{
  constexpr int MOST = std::numeric_limits<int>::max();
  return B > MOST - A ? MOST : A + B;
}

//! E grown by the records of A.
void join(NodeExtent& E, const NodeExtent& A)
{
  E.listed = count_sum(E.listed, A.listed);
  if (A.nodes <= 0)
    return;
  const bool none = E.nodes == 0;
  E.zlo = none ? A.zlo : std::min(E.zlo, A.zlo);
  E.zhi = none ? A.zhi : std::max(E.zhi, A.zhi);
  E.first = none ? A.first : std::min(E.first, A.first);
  E.last = none ? A.last : std::max(E.last, A.last);
  E.nodes = count_sum(E.nodes, A.nodes);
}

} // namespace

std::array<float, 3> node_coordinates(std::span<const float> W)
{
  std::array<float, 3> xyz{};
  for (std::size_t k = 0; k < 3 && k + 2 < W.size(); ++k)
    xyz[k] = W[k + 2];
  return xyz;
}

bool only_listed_nodes(const NodeExtent& E)
{
  return E.nodes == 0 || (E.first >= 1 && E.last <= E.listed);
}

void start_node_extent(int ISUP, bool FRESH)
{
  extents.copying = NodeExtent{};
  extents.start(ISUP, FRESH);
}

void note_stored_node()
{
  if (extents.started)
    extents.copying.listed = count_sum(extents.copying.listed, 1);
}

void note_stored_coordinates(std::span<const float> W)
{
  if (!extents.started)
    return;
  NodeExtent one{};
  one.nodes = 1;
  one.first = one.last = W.size() >= 2 ? helvik::rounded(W[1]) : 0;
  one.zlo = one.zhi = node_coordinates(W)[2];
  join(extents.copying, one);
}

void keep_node_extent()
{
  extents.keep(join);
}

const NodeExtent* node_extent(int ISUP)
{
  return extents.find(ISUP);
}

void reset_node_extents()
{
  extents.reset();
}

} // namespace interface
