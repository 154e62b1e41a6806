// memlst.h: block MEMLST, the member-range lists of the analysis input. Each list holds one
// entry per card. The range columns RANGE_... come first; the keyword's values follow from
// column RANGE_VALUES. A member-from of 0 means that the entry names a set of the model by the
// set name in name(K) instead (blank for an entry given by numbers).
//
// The large lists keep their storage on the heap (7 MB together) and never change its size, so
// the capacities are those of a fixed table. The values come zeroed from the allocator and the
// names are blanked as rows are reached, so that a run touches only the pages it uses (filling
// every list at start-up cost each run some 2000 page faults). A list is put back to its start
// by clear(), which blanks only the entries handed out since the last clear: rows 1 .. the
// highest row that a writable accessor reached (a writable view of the whole list counts as
// every row). Building the lists afresh took 35 to 55 ms per reset, clearing the rows reached
// takes microseconds (bench/input_bench.cpp); a test fixture or fuzz input resets them every
// time.
#ifndef INPUT_BLOCKS_MEMLST_H
#define INPUT_BLOCKS_MEMLST_H

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/array.h"
#include "platform/text.h"

namespace input {

//! A list of up to CAP entries of NCOL reals: L(K, J), K = 1 .. CAP, J = 1 .. NCOL.
template<int CAP, int NCOL>
struct MemberTable {
  static constexpr int CAPACITY = CAP;
  static constexpr int COLUMNS = NCOL;

  int count = 0; // entries stored, 0 .. CAP

  //! The whole list for writing: every row counts as reached.
  platform::View2<float> view()
  {
    rows_reached_ = CAP;
    return storage();
  }
  platform::View2<const float> view() const
  {
    return platform::View2<const float>(store_.get(), CAP, NCOL);
  }
  float& operator()(int K, int J)
  {
    reach(K);
    return storage()(K, J);
  }
  const float& operator()(int K, int J) const { return view()(K, J); }

  //! count 0 and every value 0, clearing only the rows reached since the last clear.
  void clear()
  {
    for (int J = 1; J <= NCOL; ++J) {
      float* first = store_.get() + static_cast<std::ptrdiff_t>(J - 1) * CAP;
      std::fill(first, first + rows_reached_, 0.0f);
    }
    rows_reached_ = 0;
    count = 0;
  }

protected:
  //! Row K is handed out for writing (an index outside 1 .. CAP is the views' to refuse).
  void reach(int K) { rows_reached_ = std::max(rows_reached_, std::clamp(K, 0, CAP)); }
  int rows_reached() const { return rows_reached_; }

private:
  platform::View2<float> storage() { return platform::View2<float>(store_.get(), CAP, NCOL); }

  struct Free {
    void operator()(float* p) const { std::free(p); }
  };
  static float* zeroed()
  {
    void* p = std::calloc(static_cast<std::size_t>(CAP) * NCOL, sizeof(float));
    if (p == nullptr)
      throw std::bad_alloc();
    return static_cast<float*>(p);
  }

  std::unique_ptr<float[], Free> store_{zeroed()};
  int rows_reached_ = 0; // rows 1 .. rows_reached_ may hold values or names
};

//! A member-range list with a set-name column: name(K) is the set name of entry K (8
//! characters, blank for an entry given by numbers).
template<int CAP, int NCOL>
struct NamedMemberTable : MemberTable<CAP, NCOL> {
  NamedMemberTable() { names_.reserve(static_cast<std::size_t>(CAP)); }

  platform::FixedText<8>& name(int K)
  {
    platform::check_index(K, CAP);
    this->reach(K);
    const std::size_t N = static_cast<std::size_t>(K);
    if (names_.size() < N)
      names_.resize(N); // within the capacity reserved: no name moves
    return names_[N - 1];
  }
  const platform::FixedText<8>& name(int K) const
  {
    platform::check_index(K, CAP);
    static const platform::FixedText<8> BLANK{};
    const std::size_t N = static_cast<std::size_t>(K);
    return N <= names_.size() ? names_[N - 1] : BLANK;
  }

  //! count 0, every value 0 and every name blank, clearing only the rows reached.
  void clear()
  {
    names_.clear(); // the capacity stays
    MemberTable<CAP, NCOL>::clear();
  }

private:
  std::vector<platform::FixedText<8>> names_; // rows 1 .. size(); the rest are blank
};

// The range columns of every member-range list (all but OVLP and LEG).
constexpr int RANGE_FROM = 1;    // member from (0: the entry names a set, by name(K))
constexpr int RANGE_THROUGH = 2; // member through (0: the one member)
constexpr int RANGE_STEP = 3;    // step
constexpr int RANGE_TYPE = 4;    // superelement type
constexpr int RANGE_INDEX = 5;   // superelement index
constexpr int RANGE_VALUES = 6;  // the first of the keyword's values

// Columns of MEMLST.OVLP.
constexpr int OVLP_MEMBER = 1; // member
constexpr int OVLP_END = 2;    // the end that intersects the other member
constexpr int OVLP_TYPE = 3;   // superelement type
constexpr int OVLP_INDEX = 4;  // superelement index

// Columns of MEMLST.LEG.
constexpr int LEG_CPERM = 1;  // permeability factor
constexpr int LEG_NODBOT = 2; // node at the bottom of the leg
constexpr int LEG_NODTOP = 3; // node at the top of the leg
constexpr int LEG_TYPE = 4;   // superelement type
constexpr int LEG_INDEX = 5;  // superelement index

// The values of the member-range lists, after the range columns.
// MEMLST.SPEC, special members.
constexpr int SPEC_DIAM = 6; // diameter (negative: the model's kept)
constexpr int SPEC_CDN = 7;  // drag coefficient normal to the member (negative: not given)
constexpr int SPEC_CDL = 8;  // drag coefficient along the member (negative: not given)
constexpr int SPEC_CMN = 9;  // inertia coefficient normal to the member (negative: not given)
constexpr int SPEC_CML = 10; // inertia coefficient along the member (negative: not given)
// MEMLST.XMPRT, member-load print.
constexpr int XMPRT_PRINT_CODE = 6; // print code, set by the sea-state preparation
constexpr int XMPRT_SEA = 7;        // sea-state number
constexpr int XMPRT_STEP = 8;       // step number
// MEMLST.APIM, special API members.
constexpr int APIM_ROUGH = 6; // roughness code
constexpr int APIM_WAKE = 7;  // wake code
constexpr int APIM_CDN = 8;   // drag coefficient normal to the member
constexpr int APIM_CDL = 9;   // drag coefficient along the member
constexpr int APIM_CMN = 10;  // inertia coefficient normal to the member
constexpr int APIM_CML = 11;  // inertia coefficient along the member
// MEMLST.MEMG and MEMLST.MEMS, the marine-growth and the segmentation groups.
constexpr int MEMG_IMEM = 6; // the MGRW group of the members
constexpr int MEMS_IMEM = 6; // the SEGM group of the members
// MEMLST.COND, conductor arrays.
constexpr int COND_DX = 6; // spacings of the conductor array
constexpr int COND_DY = 7;
// MEMLST.CDWN, air drag by members.
constexpr int CDWN_CDX = 6; // air drag coefficient in member axis x (negative: not given)
constexpr int CDWN_CDZ = 7; // air drag coefficient in member axis z (negative: not given)
// MEMLST.CDIR, directional coefficients.
constexpr int CDIR_CD1 = 6; // drag coefficients in member axes 1 .. 3 (negative: not given)
constexpr int CDIR_CD2 = 7;
constexpr int CDIR_CD3 = 8;
constexpr int CDIR_CM1 = 9; // inertia coefficients in member axes 1 .. 3 (negative: not given)
constexpr int CDIR_CM2 = 10;
constexpr int CDIR_CM3 = 11;

struct MEMLST_Block {
  NamedMemberTable<20000, 5> FLOO{};  // flooded members
  NamedMemberTable<20000, 5> ELIM{};  // members without loads
  MemberTable<50, 4> OVLP{};          // overlapping member ends, columns OVLP_...
  MemberTable<50, 5> LEG{};           // leg permeability, columns LEG_...
  NamedMemberTable<20000, 10> SPEC{}; // special members: SPEC_DIAM .. SPEC_CML
  NamedMemberTable<20000, 8> XMPRT{}; // member-load print: XMPRT_PRINT_CODE .. XMPRT_STEP
  MemberTable<1000, 11> APIM{};       // special API members: APIM_ROUGH .. APIM_CML
  NamedMemberTable<20000, 6> MEMG{};  // MEMG_IMEM
  NamedMemberTable<20000, 7> COND{};  // COND_DX, COND_DY
  NamedMemberTable<20000, 7> CDWN{};  // CDWN_CDX, CDWN_CDZ
  NamedMemberTable<20000, 6> MEMS{};  // MEMS_IMEM
  NamedMemberTable<20000, 11> CDIR{}; // CDIR_CD1 .. CDIR_CM3

  //! Every list back to its start (in place: the storage stays).
  void clear()
  {
    FLOO.clear();
    ELIM.clear();
    OVLP.clear();
    LEG.clear();
    SPEC.clear();
    XMPRT.clear();
    APIM.clear();
    MEMG.clear();
    COND.clear();
    CDWN.clear();
    MEMS.clear();
    CDIR.clear();
  }
};

extern MEMLST_Block MEMLST;

} // namespace input

#endif // INPUT_BLOCKS_MEMLST_H
