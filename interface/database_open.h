// database_open.h: the opening of the model databases of an interface-mode run (OPNVKS): the
// file system's parameters, the toolkit's start and the scratch data files of the computation.
// A time-domain run with the structure on cards opens them too, for its scratch data files.
#ifndef INTERFACE_DATABASE_OPEN_H
#define INTERFACE_DATABASE_OPEN_H

namespace interface {

//! OPNVKS: sets the file system's parameters in SAFE (MAXSUB 40, NWORK 1201000, NCDA 99, eight
//! MD-files, NIWORK 500000, the save-file and supermatrix words 11, 19 and 6, LENGT 99991),
//! starts the toolkit (QEFTOL: listing unit, no print unit, 99 in-core arrays on units 8 and 9,
//! MD-file 1 a scratch file on unit 10 and MD-files 2 to 8 on units 11 to 17 opened by their
//! users) and opens the scratch data files 2 to 7 on units 11 to 16. MD-file 8 (unit 17) is
//! left for the global response database of special option 4. Traces by print level: 2 the
//! entry, 3 the save switches and the exit, 5 the status; from level 1 the dump of SAFE words
//! 0 to 59. IERR (set): 0; the toolkit's negative status when it could not start (listed as
//! "*** ERROR RETURN FROM OPNVKS"). A scratch file that cannot be opened is left to the file
//! system's error flag, which its later routines and the load stage notice; OPNVKS returns 0.
void OPNVKS(int& IERR);

} // namespace interface

#endif // INTERFACE_DATABASE_OPEN_H
