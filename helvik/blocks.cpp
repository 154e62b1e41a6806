// blocks.cpp: the results-file table and the list of active data groups, and the one reset of
// the results database.
#include "helvik/blocks.h"

#include "helvik/copy.h"
#include "helvik/records.h"
#include "helvik/reset.h"

namespace helvik {

RFTAB_Block RFTAB;
PTHEAD_Block PTHEAD;

void reset_chunks(); // ptable.cpp

bool RFTAB_Block::input_is(std::string_view KIND) const
{
  return input > 0 && platform::text_eq(slot[static_cast<std::size_t>(input)].kind.view(), KIND);
}

bool RFTAB_Block::output_is(std::string_view KIND) const
{
  return output > 0 && platform::text_eq(slot[static_cast<std::size_t>(output)].kind.view(), KIND);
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

void reset()
{
  for (ResultsFile& f : RFTAB.slot)
    f = ResultsFile{};
  RFTAB.input = RFTAB.output = RFTAB.IPRINT = 0;
  RFTAB.started = false;
  PTHEAD.NACT = 0;
  for (auto& n : PTHEAD.name)
    n.fill();
  PTHEAD.words.fill(0);
  PTHEAD.cached_in = PTHEAD.cached_out = PTHEAD.base_cd = 0;
  PTHEAD.order = 1;
  PTHEAD.chain_words.fill(0);
  PTHEAD.chain_longest.fill(0);
  reset_chunks();
  reset_copy();
  reset_put();
}

} // namespace helvik
