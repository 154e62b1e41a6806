// batch_model.cpp: the batch structure as the geometry access serves it.
#include "interface/batch_model.h"

#include <algorithm>

#include "input/blocks/batstr.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"

namespace interface {

// Answers geometry queries straight from the input blocks, holding no state of its own; the
// clamped counts set the range that the member and node tests accept.
bool batch_model()
{
  return input::EXECTL.IMODE <= 0;
}

int batch_members()
{
  // A negative count gives 0, and batch_member then refuses every number.
  return std::clamp(input::GEOINP.MEMB_count, 0, input::BATSTR_Block::MAX_MEMBERS);
}

int batch_nodes()
{
  return std::clamp(input::GEOINP.NODE_count, 0, input::BATSTR_Block::MAX_NODES);
}

bool batch_member(int IEL)
{
  return IEL >= 1 && IEL <= batch_members();
}

bool batch_node(int INOD)
{
  return INOD >= 1 && INOD <= batch_nodes();
}

// INOD is not range-checked here; GEONOD calls batch_node first.
void batch_node_xyz(int INOD, std::span<float, 3> XYZ)
{
  const auto& B = input::BATSTR;
  XYZ[0] = B.node_x(INOD);
  XYZ[1] = B.node_y(INOD);
  XYZ[2] = B.node_z(INOD);
}

} // namespace interface
