// safe.cpp: the process-wide control block shared by the driver and the file system, and its
// start values.
#include "shell/safe.h"

#include <algorithm>

namespace shell {

namespace {

struct StartValue {
  int word_no; // counted from 1
  int value;
};

// The words that do not start at 0. Words 30 to 34 are the control words of the save-file and
// supermatrix layers.
constexpr StartValue START_VALUES[] = {
  {2, 6},        // IW
  {3, 36},       // MAXSUB
  {4, 20000},    // NWORK
  {8, 7500},     // NIWORK
  {30, 14},      //
  {31, 36},      //
  {33, 15},      //
  {34, 6},       //
  {57, 1000000}, // LENGT
  {60, 1024},    // NWR
  {65, 19},      // LPACK
};

} // namespace

SAFE_Block SAFE;

void SAFE_Block::reset()
{
  std::fill(words.begin(), words.end(), 0);
  set_start_values();
}

void SAFE_Block::set_start_values()
{
  for (const StartValue& s : START_VALUES)
    word_no(s.word_no) = s.value;
}

} // namespace shell
