// node_extents.cpp: the extent in z of the nodes of each superelement the reading copied into the
// scratch database, kept as its GCOORD records are stored.
// Notation: x, y, z in the superelement's own axes, in the model's length unit.
#include "interface/node_extents.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace interface {

namespace {

//! The extents kept, and the one of the records being copied.
struct ExtentState {
  std::vector<NodeExtent> kept; // one entry per superelement, in the order first kept
  NodeExtent copying{};         // the records since start_node_extent
  bool fresh = true;            // they take the place of the superelement's records
  bool started = false;         // start_node_extent called, keep_node_extent not yet
};
ExtentState X;

//! E grown by the extent ZLO to ZHI of N nodes.
void widen(NodeExtent& E, float ZLO, float ZHI, int N)
{
  if (N <= 0)
    return;
  E.zlo = E.nodes == 0 ? ZLO : std::min(E.zlo, ZLO);
  E.zhi = E.nodes == 0 ? ZHI : std::max(E.zhi, ZHI);
  // The count tells none from some: it stops at the top of the int range rather than wrap.
  constexpr int MOST = std::numeric_limits<int>::max();
  E.nodes = N > MOST - E.nodes ? MOST : E.nodes + N;
}

} // namespace

std::array<float, 3> node_coordinates(std::span<const float> W)
{
  std::array<float, 3> xyz{};
  for (std::size_t k = 0; k < 3 && k + 2 < W.size(); ++k)
    xyz[k] = W[k + 2];
  return xyz;
}

void start_node_extent(int ISUP, bool FRESH)
{
  X.copying = NodeExtent{};
  X.copying.ref = ISUP;
  X.fresh = FRESH;
  X.started = true;
}

void note_stored_coordinates(std::span<const float> W)
{
  if (!X.started)
    return;
  const float z = node_coordinates(W)[2];
  widen(X.copying, z, z, 1);
}

void keep_node_extent()
{
  if (!X.started)
    return;
  X.started = false;
  const auto at = std::find_if(
    X.kept.begin(), X.kept.end(), [](const NodeExtent& E) { return E.ref == X.copying.ref; });
  if (at == X.kept.end())
    X.kept.push_back(X.copying);
  else if (X.fresh)
    *at = X.copying;
  else
    widen(*at, X.copying.zlo, X.copying.zhi, X.copying.nodes);
}

const NodeExtent* node_extent(int ISUP)
{
  const auto at = std::find_if(
    X.kept.begin(), X.kept.end(), [ISUP](const NodeExtent& E) { return E.ref == ISUP; });
  return at == X.kept.end() ? nullptr : &*at;
}

void reset_node_extents()
{
  X.kept.clear(); // the room stays for the next model
  X.copying = NodeExtent{};
  X.fresh = true;
  X.started = false;
}

} // namespace interface
