// structure.cpp: the shared data of the load subsystem: type block, member and node tables,
// scratch arrays and structure totals.
#include "loads/blocks/structure.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace loads {

TypeBlock type_block;
MemberTables tables;
ScratchArrays scratch;
StructureTotals totals;

void MemberTables::allocate(int NBELM, int NNOD, int& IERR)
{
  const auto ne = static_cast<std::size_t>(std::max(NBELM, 0));
  const auto nn = static_cast<std::size_t>(std::max(NNOD, 0));
  try {
    MEMBEX_.assign(ne, 0);
    INOD1_.assign(ne, 0);
    INOD2_.assign(ne, 0);
    DIAM_.assign(ne, NOT_A_BEAM);
    SECARE_.assign(ne, 0.0f);
    CPERM_.assign(ne, 1.0f);
    SECTYP_.assign(ne, platform::FixedText<8>{});
    NODEX_.assign(nn, 0);
    for (auto& c : XYZNOD_)
      c.assign(nn, 0.0f);
  } catch (const std::bad_alloc&) {
    release();
    IERR = -1;
  } catch (const std::length_error&) {
    release();
    IERR = -1;
  }
}

void MemberTables::release()
{
  // Swap with empty vectors: clear() would keep the storage of the type just finished.
  std::vector<int>().swap(MEMBEX_);
  std::vector<int>().swap(INOD1_);
  std::vector<int>().swap(INOD2_);
  std::vector<float>().swap(DIAM_);
  std::vector<float>().swap(SECARE_);
  std::vector<float>().swap(CPERM_);
  std::vector<platform::FixedText<8>>().swap(SECTYP_);
  std::vector<int>().swap(NODEX_);
  for (auto& c : XYZNOD_)
    std::vector<float>().swap(c);
}

void StructureTotals::clear()
{
  LCTOT.fill(0.0f);
  for (auto* h : {&LX, &LY, &LZ, &MX, &MY, &MZ})
    h->fill({});
  BUOSUM.fill(0.0f);
  ADMTOT.fill(0.0f);
}

} // namespace loads
