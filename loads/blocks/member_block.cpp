// member_block.cpp: the one instance of the current member, and its external number.
#include "loads/blocks/member_block.h"

#include "loads/blocks/structure.h"

namespace loads {

CurrentMember MEMBER;

int external_number()
{
  const int I = MEMBER.IBELM;
  return I >= 1 && I <= tables.elements() ? tables.MEMBEX(I) : 0;
}

} // namespace loads
