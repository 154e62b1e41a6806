// coftab.h: block COFTAB, the hydrodynamic coefficient tables of the analysis input: by member
// diameter (CDIA), against Reynolds or Keulegan-Carpenter number and roughness (the drag and
// the inertia table), air drag against Reynolds number (CDWR) and by depth range (COEF).
#ifndef INPUT_BLOCKS_COFTAB_H
#define INPUT_BLOCKS_COFTAB_H

#include "platform/array.h"

namespace input {

// Columns of CoefficientTable::TAB, one row per roughness set.
constexpr int TAB_ROUGHNESS = 1; // roughness ROUGHNUM of the set
constexpr int TAB_ABSCISSA = 2;  // abscissa of point 1; of point K: TAB_ABSCISSA + 2 (K - 1)
constexpr int TAB_COEFFICIENT =
  3; // coefficient of point 1; of point K: TAB_COEFFICIENT + 2 (K - 1)
//! The column of the abscissa of point K of a set.
constexpr int tab_abscissa(int K)
{
  return TAB_ABSCISSA + 2 * (K - 1);
}
//! The column of the coefficient of point K of a set.
constexpr int tab_coefficient(int K)
{
  return TAB_COEFFICIENT + 2 * (K - 1);
}

// Columns of COFTAB.CDIA.
constexpr int CDIA_DIAMETER = 1; // member diameter
constexpr int CDIA_CDN = 2;      // drag coefficient normal to the member
constexpr int CDIA_CMN = 3;      // inertia coefficient normal to the member

// Columns of COFTAB.CDWR.
constexpr int CDWR_REYNOLDS = 1; // Reynolds number
constexpr int CDWR_CDX = 2;      // air drag coefficient in member axis x
constexpr int CDWR_NOT_USED = 3; // a value read and not used
constexpr int CDWR_CDZ = 4;      // air drag coefficient in member axis z

// Columns of COFTAB.COEF.
constexpr int COEF_Z1 = 1;  // lower end of the depth range
constexpr int COEF_Z2 = 2;  // upper end of the depth range
constexpr int COEF_CDN = 3; // drag coefficient normal to the member
constexpr int COEF_CDL = 4; // drag coefficient along the member
constexpr int COEF_CMN = 5; // inertia coefficient normal to the member

//! A coefficient table against Reynolds or Keulegan-Carpenter number, in sets by roughness.
struct CoefficientTable {
  int CTID = 0;  // abscissa: 1 Reynolds number, 2 Keulegan-Carpenter number, 3 both were given
  int count = 0; // cards, 0 .. 15
  int NR = 0;    // roughness sets, 0 .. 5
  platform::Array1<int, 5> NTAB{}; // points of each set, 0 .. 9
  // TAB(R, C), one row per roughness set, columns TAB_...: the roughness, then abscissa and
  // coefficient of each point (point K in columns 2K and 2K+1).
  platform::Array2<float, 5, 19> TAB{};
};

//! Which coefficient table a card fills: chosen by the card's place in the keyword table, so
//! that a renamed keyword still fills its own table.
enum class CoefTable {
  DRAG = 1,   // the CDRG cards
  INERTIA = 2 // the CMAS cards
};

struct COFTAB_Block {
  // CDIA card K fills rows 2K-1 and 2K, columns CDIA_... . Sorted by diameter after the
  // input; the rows are twice the count, less one when the last card's second diameter is 0.
  // The record form of the input fills one row per CDIA record instead: CDIA_count rows.
  int CDIA_count = 0;          // cards 0 .. 6, or records 0 .. 12
  bool CDIA_by_record = false; // the rows came one per record
  platform::Array2<float, 12, 3> CDIA{};

  CoefficientTable CDRG{}; // drag coefficients
  CoefficientTable CMAS{}; // inertia coefficients

  // CDWR card K fills rows 2K-1 and 2K, columns CDWR_... . Sorted
  // by Reynolds number after the input, when CDWR_rows is set.
  int CDWR_count = 0; // 0 .. 20
  int CDWR_rows = 0;
  platform::Array2<float, 40, 4> CDWR{};

  int COEF_count = 0;                    // 0 .. 10
  platform::Array2<float, 10, 5> COEF{}; // one row per COEF card, columns COEF_...

  //! The drag or the inertia table.
  CoefficientTable& table(CoefTable T) { return T == CoefTable::INERTIA ? CMAS : CDRG; }
};

extern COFTAB_Block COFTAB;

} // namespace input

#endif // INPUT_BLOCKS_COFTAB_H
