// pending_stages.h: what the analysis driver asks of the interface files and is still to come:
// the writers of the global response file and of the administrative-data file. The model-database
// opening (OPNVKS, database_open.h), the model reading (GM1207, model_load.h) and the count of
// superelement types (GEONTY, geometry.h) are done.
#ifndef INTERFACE_PENDING_STAGES_H
#define INTERFACE_PENDING_STAGES_H

namespace interface {

//! GF1207: global response file in interface-record form. IERR 0 or negative.
void GF1207(int& IERR);

//! GRWHYD: global response file in result-record form. IERR 0 or negative.
void GRWHYD(int& IERR);

//! TORINP: administrative-data file for the structural analysis. IERR 0 or negative.
void TORINP(int& IERR);

} // namespace interface

#endif // INTERFACE_PENDING_STAGES_H
