// memlst.h: block MEMLST, the member-range lists of the analysis input. Each list holds one
// entry per card. Range columns: 1 member from, 2 member through, 3 step, 4 superelement type,
// 5 superelement index; the keyword's values follow from column 6. A member-from of 0 means
// that the entry names a set of the model by the set name in name(K) instead (blank for an
// entry given by numbers).
//
// The large lists keep their storage on the heap so that `MEMLST = {};` stays cheap; the
// storage never changes size, so the capacities are those of a fixed table.
#ifndef INPUT_BLOCKS_MEMLST_H
#define INPUT_BLOCKS_MEMLST_H

#include <cstddef>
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
  std::vector<float> store = std::vector<float>(static_cast<std::size_t>(CAP) * NCOL, 0.0f);

  platform::View2<float> view() { return platform::View2<float>(store.data(), CAP, NCOL); }
  platform::View2<const float> view() const
  {
    return platform::View2<const float>(store.data(), CAP, NCOL);
  }
  float& operator()(int K, int J) { return view()(K, J); }
  const float& operator()(int K, int J) const { return view()(K, J); }
};

//! A member-range list with a set-name column: name(K) is the set name of entry K (8
//! characters, blank for an entry given by numbers).
template<int CAP, int NCOL>
struct NamedMemberTable : MemberTable<CAP, NCOL> {
  std::vector<platform::FixedText<8>> names =
    std::vector<platform::FixedText<8>>(static_cast<std::size_t>(CAP));

  platform::FixedText<8>& name(int K)
  {
    platform::check_index(K, CAP);
    return names[static_cast<std::size_t>(K - 1)];
  }
  const platform::FixedText<8>& name(int K) const
  {
    platform::check_index(K, CAP);
    return names[static_cast<std::size_t>(K - 1)];
  }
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
};

extern MEMLST_Block MEMLST;

} // namespace input

#endif // INPUT_BLOCKS_MEMLST_H
