// batch_model.h: the structure given on NODE, MEMB and DIAM cards (no model file) as the
// geometry access and the model queries serve it: one superelement of type 0 at level 1,
// member i a beam (type 15) between its two nodes with geometry number i, a tube of its DIAM
// diameter with the section kind "GPIPE" and area 0; no sets, concepts, eccentricities or
// reference vectors.
#ifndef INTERFACE_BATCH_MODEL_H
#define INTERFACE_BATCH_MODEL_H

#include <span>

namespace interface {

//! Whether the run's structure is the batch structure (no model file: EXECTL.IMODE 0).
bool batch_model();

//! The numbers of members and nodes of the batch structure.
int batch_members();
int batch_nodes();

//! Whether IEL is a member (1 .. batch_members()), INOD a node (1 .. batch_nodes()).
bool batch_member(int IEL);
bool batch_node(int INOD);

//! The coordinates of node INOD (1 .. batch_nodes()).
void batch_node_xyz(int INOD, std::span<float, 3> XYZ);

} // namespace interface

#endif // INTERFACE_BATCH_MODEL_H
