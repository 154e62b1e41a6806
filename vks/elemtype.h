// elemtype.h: saved element types and superelements: the element-type table (CD-array 11, SAFE
// word 29 words an entry, SAFE word 39 types), its pointer blocks (CD-array 12) and the type's
// CD-arrays, the superelement table IAS of ISELTY, written into a save record under an
// element-type mask and loaded back. Nothing in this program defines element types.
#ifndef VKS_ELEMTYPE_H
#define VKS_ELEMTYPE_H

#include <span>

namespace vks {

//! STYP04: saves element type IELT under the element-type mask (NMASK words of MASK); IFLAG is
//! SAVE04's save-file argument (negative: MD-file data left out). The load-case codes 4, 5 and 8
//! store the retrack entries of their load cases (the type's entries of the element-type matrix
//! table, their lists, areas, supermatrices and the type's MPLCD). SAFE's flag: -2 a bad mask or
//! pointer block, or a load case the type does not have, -6 a negative data position, -7 a
//! retrack supermatrix failed, -3 SSPM04's -3, -1 a failure below.
void STYP04(int IELT, int NMASK, std::span<const int> MASK, int IFLAG);

//! LTYP04: loads the element type of the current record under the mask of its control block
//! (IELT > 0 must match the stored number, IELT < 0 loads subelements of type -IELT); IFILE and
//! IFLAG are ADDF04's MD-file and load mode. A load case's retrack entry replaces the table's
//! entry of the same identification in its place (the old one released through RMAR03) or is
//! appended. SAFE's flag -1 to -9 as documented with the codes.
void LTYP04(int IELT, int IAF, int IFILE, int IFLAG);

//! SSES09: saves the superelement data that the element-type mask code ICODE(1) selects
//! (ICODE: the mask from that code on); IAMASK returns the code's length. SAFE's flag: -2 a
//! pointer below 1 where data is required (or no IAS entry), -3 an unknown code, -1 a failure
//! below.
void SSES09(int IELT, std::span<const int> ICODE, int& IAMASK, int IFLAG);

//! LSES09: loads what SSES09 saved for the same code into new space (the type's pointer block
//! records the new positions); IAMASK as SSES09. SAFE's flag: -2 a non-data block met, -3 a
//! data block out of sequence, -4 a stored length that does not fit the type, -5 an unknown
//! code, -1 a failure below.
void LSES09(int IELT, std::span<const int> ICODE, int& IAMASK, int IFLAG);

//! FIAS09: the position in the IAS CD-array of the superelement-table entry whose element type
//! is IELT; 0 when there is none, when IELT <= 0 or when a read fails (SAFE's flag as before).
int FIAS09(int IELT);

//! LIAS09: loads one superelement-table entry of element type IELT from the current record (its
//! length, then LIAS words) and merges it into IAS: a trans-element only when its parent type is
//! in the table (else IER 1, a warning); a superelement replaces the entry of the same number
//! (a warning) and removes its trans-elements but those marked -2. The entry's state word
//! becomes -1; IPIAS its position. IER: 0; -5 LIAS above 10 (nothing loaded); -3 a stored length
//! other than LIAS; -2 a load failed; -4 the entry is not of IELT; -6 IELT used by another
//! superelement; -1 a CD-array access failed.
void LIAS09(int IELT, int& IPIAS, int& IER);

} // namespace vks

#endif // VKS_ELEMTYPE_H
