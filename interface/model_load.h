// model_load.h: loading the model of an interface-mode run: GM1207, the driver's step that
// reads the superelement hierarchy from the model files into the scratch database and builds
// the geometry tables (through GEOSIN and GEOSET of geometry.h).
#ifndef INTERFACE_MODEL_LOAD_H
#define INTERFACE_MODEL_LOAD_H

namespace interface {

//! reset_model_load: GEOSIN's open flag cleared. Cannot fail.
void reset_model_load();

//! GM1207: lists the heading of the model files read, then GEOSIN (EXECTL's FMOD and ISETOP,
//! database file 1, the model-file unit), the names and forms of the files it read (also when
//! it failed), and GEOSET. IERR 0, or -1 after the message "ERROR FROM OPENING QEB MODEL
//! DATABASES" (default level).
void GM1207(int& IERR);

} // namespace interface

#endif // INTERFACE_MODEL_LOAD_H
