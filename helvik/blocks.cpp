// blocks.cpp: the results-file table and the list of active data groups, and the listing unit
// the database writes on.
#include "helvik/blocks.h"

#include "platform/recio.h"

namespace helvik {

RFTAB_Block RFTAB;
PTHEAD_Block PTHEAD;

bool RFTAB_Block::input_is(std::string_view KIND) const
{
  return input > 0 && platform::text_eq(slot[static_cast<std::size_t>(input)].kind.view(), KIND);
}

bool RFTAB_Block::output_is(std::string_view KIND) const
{
  return output > 0 && platform::text_eq(slot[static_cast<std::size_t>(output)].kind.view(), KIND);
}

int listing()
{
  if (RFTAB.lines_named && print_level() < 1)
    return platform::UNIT_NONE;
  return shell::listing();
}

void PTHEAD_Block::clear(int I)
{
  name[static_cast<std::size_t>(I)].fill();
  const int ind = index(I);
  for (int k = 1; k <= HEADER_WORDS; ++k)
    hw(ind, k) = 0;
  chain_words[static_cast<std::size_t>(I)] = 0;
  chain_longest[static_cast<std::size_t>(I)] = 0;
}

} // namespace helvik
