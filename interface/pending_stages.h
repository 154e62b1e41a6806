// pending_stages.h: what the analysis driver asks of the interface files and is still to come:
// the opening of the model databases (interface mode), and the writers of the global response
// file and of the administrative-data file. The model reading (GM1207, model_load.h) and the
// count of superelement types (GEONTY, geometry.h) are done.
#ifndef INTERFACE_PENDING_STAGES_H
#define INTERFACE_PENDING_STAGES_H

namespace interface {

//! OPNVKS: sets the file-system parameters, starts the toolkit and opens the scratch data
//! files. IERR 0, negative when the toolkit start failed.
void OPNVKS(int& IERR);

//! GF1207: global response file in interface-record form. IERR 0 or negative.
void GF1207(int& IERR);

//! GRWHYD: global response file in result-record form. IERR 0 or negative.
void GRWHYD(int& IERR);

//! TORINP: administrative-data file for the structural analysis. IERR 0 or negative.
void TORINP(int& IERR);

} // namespace interface

#endif // INTERFACE_PENDING_STAGES_H
