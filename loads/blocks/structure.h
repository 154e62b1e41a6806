// structure.h: the data the whole load subsystem shares while the structure-load driver walks the
// superelement types: the type block (the type and occurrence being processed), the member and
// node tables of the type, the occurrence's transformation, the scratch arrays IARR and ARR, and
// the load totals of the structure for one load pass.
// Indices are 1-based: internal element numbers 1 .. NBELM, internal node numbers 1 .. NNOD.
// Node coordinates are global x, y, z of the current occurrence in the model's own z (the
// member loop subtracts MUDP).
#ifndef LOADS_BLOCKS_STRUCTURE_H
#define LOADS_BLOCKS_STRUCTURE_H

#include <complex>
#include <vector>

#include "platform/array.h"
#include "platform/text.h"

namespace loads {

//! DIAM of an element that is no beam.
inline constexpr float NOT_A_BEAM = -9999999.0f;
//! DIAM of a beam whose section gives no diameter (a general beam section).
inline constexpr float NO_SECTION_DIAMETER = -999999.0f;

//! The superelement type and occurrence being processed.
struct TypeBlock {
  int NTYPE = 0;  // superelement types
  int ITYPE = 0;  // index of the type being processed, 1 .. NTYPE
  int ISETYP = 0; // its superelement type number (0 in batch mode)
  int NSEL = 0;   // occurrences of the type
  int ISEL = 0;   // occurrence being processed, 1 .. NSEL
  int NBELM = 0;  // basic elements of the type
  int NMEMB = 0;  // beam elements (members) among them
  int NNOD = 0;   // nodes of the type
  int NLOAD = 0;  // highest load-case number on the type's model file (interface mode)
  int MMAX = 0;   // largest external element number of the type's elements
};
extern TypeBlock type_block;

//! The member and node tables of one superelement type, sized when the type is taken up and
//! freed after its last occurrence, and the occurrence's transformation.
struct MemberTables {
  //! Sizes the tables for NBELM elements and NNOD nodes (a size below 0 counts as 0): integers
  //! 0, DIAM NOT_A_BEAM, CPERM 1.0, section names blank. IERR: -1 when the storage cannot be
  //! had (the tables are then empty), else unchanged.
  void allocate(int NBELM, int NNOD, int& IERR);
  //! Gives the storage back; the tables are empty afterwards. Cannot fail.
  void release();

  int elements() const { return static_cast<int>(MEMBEX_.size()); }
  int nodes() const { return static_cast<int>(NODEX_.size()); }

  int& MEMBEX(int I) { return at(MEMBEX_, I); } // external element number
  int& INOD1(int I) { return at(INOD1_, I); }   // first end node (internal), 0 if no beam
  int& INOD2(int I) { return at(INOD2_, I); }   // second end node (internal), 0 if no beam
  float& DIAM(int I) { return at(DIAM_, I); }   // hydrodynamic diameter, see NOT_A_BEAM
  platform::FixedText<8>& SECTYP(int I) { return at(SECTYP_, I); } // section record name
  float& SECARE(int I) { return at(SECARE_, I); }                  // steel area of the section
  float& CPERM(int I) { return at(CPERM_, I); }                    // leg permeability factor
  int& NODEX(int N) { return at(NODEX_, N); }                      // external node number
  //! XYZNOD(N, K): coordinate K (1 x, 2 y, 3 z) of node N.
  float& XYZNOD(int N, int K)
  {
    platform::check_index(K, 3);
    return at(XYZNOD_[static_cast<std::size_t>(K - 1)], N);
  }

  //! Rotation from global to the occurrence's local axes, and its inverse (interface mode).
  platform::Array2<float, 3, 3> TRANS{};
  platform::Array2<float, 3, 3> TRINV{};

private:
  template<class T>
  static T& at(std::vector<T>& v, int I)
  {
    platform::check_index(I, static_cast<long>(v.size()));
    return v[static_cast<std::size_t>(I - 1)];
  }

  std::vector<int> MEMBEX_, INOD1_, INOD2_;
  std::vector<float> DIAM_, SECARE_, CPERM_;
  std::vector<platform::FixedText<8>> SECTYP_;
  std::vector<int> NODEX_;
  std::vector<float> XYZNOD_[3];
};
extern MemberTables tables;

//! Working storage shared by the load routines: each user fills it and uses it within one call.
struct ScratchArrays {
  static constexpr int IARDIM = 180000;
  static constexpr int ARRDIM = 180120;
  platform::Array1<int, IARDIM> IARR{};
  platform::Array1<float, ARRDIM> ARR{};
};
extern ScratchArrays scratch;

// Columns of StructureTotals::LCTOT, global axes.
constexpr int LCTOT_FX = 1; // force x, y, z
constexpr int LCTOT_FY = 2;
constexpr int LCTOT_FZ = 3;
constexpr int LCTOT_MX = 4; // moment x, y, z
constexpr int LCTOT_MY = 5;
constexpr int LCTOT_MZ = 6;

// Columns of StructureTotals::ADMTOT, the kinds of added mass.
constexpr int ADMTOT_HYDRO = 1;  // external diameter with marine growth
constexpr int ADMTOT_GROWTH = 2; // marine growth
constexpr int ADMTOT_WATER = 3;  // internal water
constexpr int ADMTOT_TOTAL = 4;  // the three together
constexpr int ADMTOT_KINDS = 4;

//! The load totals of the structure for one load pass, by the pass's load-case counter ISTAT.
struct StructureTotals {
  static constexpr int MAX_CASES = 10000;  // rows of LCTOT
  static constexpr int MAX_HARMONIC = 960; // load cases of the harmonic totals
  //! LCTOT(ISTAT, K): the force and moment of the whole structure, columns LCTOT_... .
  platform::Array2<float, MAX_CASES, 6> LCTOT{};
  //! The harmonic force and moment of each load case (frequency domain).
  platform::Array1<std::complex<float>, MAX_HARMONIC> LX{}, LY{}, LZ{}, MX{}, MY{}, MZ{};
  //! Displaced volume and its first moments about x, y and z.
  platform::Array1<float, 4> BUOSUM{};
  //! ADMTOT(I, K): added mass in direction I (x, y, z) of kind K, columns ADMTOT_... .
  platform::Array2<float, 3, 4> ADMTOT{};

  //! Every total to zero, in place (the start of a load pass).
  void clear();
};
extern StructureTotals totals;

} // namespace loads

#endif // LOADS_BLOCKS_STRUCTURE_H
