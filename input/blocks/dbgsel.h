// dbgsel.h: the print level of each program section, chosen from the input's debug table
// (DBUG cards) before the section runs. Section codes: 1 input, 2 opening of the model
// databases, 3 reading of the model, 4 water depths, 5 loads, 10 input summary.
#ifndef INPUT_BLOCKS_DBGSEL_H
#define INPUT_BLOCKS_DBGSEL_H

namespace input {

//! True when ISEC is the code of a program section (1 .. 5, 10): a DBUG card for any other
//! code would select nothing.
constexpr bool program_section(int ISEC)
{
  return (ISEC >= 1 && ISEC <= 5) || ISEC == 10;
}

//! DBGRST: print level IPRSW (SAFE word 17) and the four trace switches (words 19-22) to 0;
//! word 18 keeps its value.
void DBGRST();

//! DBGSEL: the first row of the debug table whose section code (truncated towards zero) is
//! ISEC sets words 17 and 18 to its print level and words 19-22 to its four switches (each
//! truncated towards zero). Without such a row (or without rows) nothing changes.
void DBGSEL(int ISEC);

} // namespace input

#endif // INPUT_BLOCKS_DBGSEL_H
