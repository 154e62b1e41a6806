// member_block.cpp: the one instance of the current member.
#include "loads/blocks/member_block.h"

namespace loads {

CurrentMember MEMBER;

} // namespace loads
