// pending_stages.h: what the analysis driver asks of the interface files and is still to come:
// the reading of the model (interface mode), the count of superelement types, and the writers
// of the global response file and of the administrative-data file.
#ifndef INTERFACE_PENDING_STAGES_H
#define INTERFACE_PENDING_STAGES_H

namespace interface {

//! GM1207: reads the model hierarchy and builds the geometry tables. IERR 0 or -1.
void GM1207(int& IERR);

//! GEONTY: NTYPE := the number of distinct superelement types of the loaded model. Cannot fail.
void GEONTY(int& NTYPE);

//! GF1207: global response file in interface-record form. IERR 0 or negative.
void GF1207(int& IERR);

//! GRWHYD: global response file in result-record form. IERR 0 or negative.
void GRWHYD(int& IERR);

//! TORINP: administrative-data file for the structural analysis. IERR 0 or negative.
void TORINP(int& IERR);

} // namespace interface

#endif // INTERFACE_PENDING_STAGES_H
