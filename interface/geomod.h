// geomod.h: block GEOMOD, the geometry access state: the flattened superelement hierarchy (the
// level-1 occurrences in walk order, the occurrence holding each one's data, its occurrence
// code), the current occurrence and its transformation to global axes, and the record buffer.
// Written by GEOSRF and GEOCUR, read by the load stage through the geometry access.
#ifndef INTERFACE_GEOMOD_H
#define INTERFACE_GEOMOD_H

#include "platform/array.h"

namespace interface {

//! Entries of the occurrence tables.
constexpr int GEOMOD_ENTRIES = 1000;
//! Words of the record buffer.
constexpr int GEOMOD_BUFFER_WORDS = 1024;

struct GEOMOD_Block {
  //! TRNMAT(4, 4): local axes of the current occurrence to global axes, by columns.
  platform::Array2<float, 4, 4> TRNMAT{};
  int NHIER = 0;                                  // listed (level-1) occurrences
  int NTYPES = 0;                                 // distinct superelement types among them
  platform::Array1<int, GEOMOD_ENTRIES> IHIERA{}; // hierarchy reference of each, in walk order
  platform::Array1<int, GEOMOD_ENTRIES> IDATA1{}; // reference holding its data; 0 none found
  platform::Array1<int, GEOMOD_ENTRIES> INDOCC{}; // type index * 1000 + occurrence number
  platform::Array1<int, GEOMOD_ENTRIES> LDATA{};  // highest load-case number of its data
  int ISECUR = 0; // position of the current occurrence; 0 none selected yet
  platform::Array1<float, GEOMOD_BUFFER_WORDS> RBUF{}; // the record read last
  int NWBUF = 0;                                       // its words
};
extern GEOMOD_Block GEOMOD;

} // namespace interface

#endif // INTERFACE_GEOMOD_H
