// memlst.h: block MEMLST, the member-range lists of the analysis input. Each list holds one
// entry per card. Range columns: 1 member from, 2 member through, 3 step, 4 superelement type,
// 5 superelement index; the keyword's values follow from column 6. A member-from of 0 means
// that the entry names a set of the model by the set name in name(K) instead (blank for an
// entry given by numbers).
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

struct MEMLST_Block {
  NamedMemberTable<20000, 5> FLOO{};  // flooded members
  NamedMemberTable<20000, 5> ELIM{};  // members without loads
  MemberTable<50, 4> OVLP{};          // member, intersecting end, superelement type, index
  MemberTable<50, 5> LEG{};           // CPERM, NODBOT, NODTOP, superelement type, index
  NamedMemberTable<20000, 10> SPEC{}; // 6 DIAM, 7 CDN, 8 CDL, 9 CMN, 10 CML (negative: keep)
  NamedMemberTable<20000, 8> XMPRT{}; // 6 print code, 7 sea-state number, 8 step number
  MemberTable<1000, 11> APIM{};       // 6 ROUGH, 7 WAKE, 8 CDN, 9 CDL, 10 CMN, 11 CML
  NamedMemberTable<20000, 6> MEMG{};  // 6 IMEM: the MGRW group of the members
  NamedMemberTable<20000, 7> COND{};  // 6 DX, 7 DY: spacings of the conductor array
  NamedMemberTable<20000, 7> CDWN{};  // 6 CDX, 7 CDZ: air drag coefficients
  NamedMemberTable<20000, 6> MEMS{};  // 6 IMEM: the SEGM group of the members
  NamedMemberTable<20000, 11> CDIR{}; // 6 CD1, 7 CD2, 8 CD3, 9 CM1, 10 CM2, 11 CM3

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
