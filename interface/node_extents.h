// node_extents.h: the extent in z of the nodes that each superelement's file brought into the
// scratch database, in the superelement's own axes. The reading keeps it as it stores the GNODE
// and GCOORD records, which it looks at anyway, so that the model's extent in global z
// (model_z_extent of geometry.h) costs no second pass over the nodes.
#ifndef INTERFACE_NODE_EXTENTS_H
#define INTERFACE_NODE_EXTENTS_H

#include <array>
#include <span>

namespace interface {

//! The extent in z of the GCOORD records a superelement holds, in its own axes, and what tells
//! whether they are all of nodes the model lists (internal numbers 1 to its GNODE records).
struct NodeExtent {
  int ref = 0;     // the superelement's reference
  int nodes = 0;   // its GCOORD records
  int listed = 0;  // its GNODE records
  int first = 0;   // the least internal node number among the GCOORD records
  int last = 0;    // the greatest
  float zlo = 0.f; // the least z among them
  float zhi = 0.f; // the greatest
};

//! node_coordinates: x, y, z of the GCOORD record W(1 .. NW): words 3 to 5 (word 2 the node's
//! internal number), a word the record lacks counting 0.
std::array<float, 3> node_coordinates(std::span<const float> W);

//! only_listed_nodes: every GCOORD record of E is of a node the model lists, so that E's extent
//! is the listed nodes' own (true also with no GCOORD record).
bool only_listed_nodes(const NodeExtent& E);

//! start_node_extent: the GNODE and GCOORD records stored from now on are superelement ISUP's.
//! FRESH: they take the place of its records (a file copied as the superelement), otherwise they
//! join them (a file added to its records). Nothing is kept until keep_node_extent. Cannot fail.
void start_node_extent(int ISUP, bool FRESH);

//! note_stored_node: a GNODE record has just been stored (not one the database refused or
//! already held). Cannot fail.
void note_stored_node();

//! note_stored_coordinates: W(1 .. NW) is a GCOORD record just stored (its internal number and
//! node_coordinates), not one the database refused or already held. Cannot fail.
void note_stored_coordinates(std::span<const float> W);

//! keep_node_extent: the records since start_node_extent are stored under their superelement:
//! its extent becomes theirs (FRESH) or grows by theirs. Without it (a copy that failed) the
//! superelement's extent stays as it was. Cannot fail.
void keep_node_extent();

//! node_extent: the extent kept for superelement ISUP, or nullptr when its records did not come
//! through the reading (they were put into the database otherwise, or the database is new).
const NodeExtent* node_extent(int ISUP);

//! reset_node_extents: no extent kept (a new scratch database, or the start of a run). Cannot
//! fail.
void reset_node_extents();

} // namespace interface

#endif // INTERFACE_NODE_EXTENTS_H
