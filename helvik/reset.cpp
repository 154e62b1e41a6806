// reset.cpp: the one reset of all the process-wide state of the results database.
#include "helvik/reset.h"

#include "helvik/blocks.h"
#include "helvik/copy.h"
#include "helvik/ptable.h"
#include "helvik/records.h"

namespace helvik {

void reset()
{
  for (ResultsFile& f : RFTAB.slot)
    f = ResultsFile{};
  RFTAB.input = RFTAB.output = RFTAB.IPRINT = 0;
  RFTAB.started = false;
  RFTAB.non_finite_refusals = 0;
  RFTAB.store_refusals_named = false;
  RFTAB.lines_named = false;
  RFTAB.unpointed = {};
  RFTAB.head_field = {};
  RFTAB.declared = {};
  RFTAB.record_declared = {};
  RFTAB.unheaded = {};
  RFTAB.count_tail = {};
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
