// keywords.h: the keyword tables of the card input, one per data set (KAVE, GEOM, HYDR, LOAD),
// and EQVL81, which redefines a card type of GEOM, HYDR or LOAD for the rest of the input.
//
// An entry is a keyword (4 characters) and its format text (40 characters). What an entry reads
// and where its values go belong to its place in the table, not to its keyword: an entry whose
// keyword an EQVL card changed keeps its value count, its maximum and its handling.
#ifndef INPUT_KEYWORDS_H
#define INPUT_KEYWORDS_H

#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace input {

//! Data sets of the card input.
constexpr int SET_KAVE = 1;
constexpr int SET_GEOM = 2;
constexpr int SET_HYDR = 3;
constexpr int SET_LOAD = 4;

//! Places of the four tables together (12 + 12 + 17 + 25).
constexpr int NKEY = 66;

//! The handling of a table place, named after the keyword that place starts with. SPEC exists
//! in HYDR (member coefficients) and in LOAD (the wave spectrum).
enum class Keyword : unsigned char {
  // KAVE
  CHCK,
  CONS,
  DBUG,
  EQVL,
  PLOT,
  TITL,
  MODE,
  FMOD,
  FGEO,
  FWAV,
  LONO,
  OPTI,
  // GEOM
  ELIM,
  MEMB,
  FLOO,
  LEG,
  NODE,
  OVLP,
  XXXX,
  ATCH,
  MUDP,
  SELI,
  DIAM,
  COND,
  // HYDR
  CDRG,
  CMAS,
  CDIA,
  COEF,
  MGRW,
  SPEC_HYDR,
  CDIR,
  MASS,
  KSCA,
  API,
  APIM,
  MEMG,
  SPEX,
  CDIX,
  CDWN,
  CDWR,
  CPRI,
  // LOAD
  CRNT,
  DPTH,
  MOMT,
  MPRT,
  MSEG,
  SEA,
  CPRT,
  SEAS,
  SPEC_LOAD,
  ERG,
  GRID,
  FRQ,
  AMP,
  LOAS,
  SEAF,
  KPRT,
  SEGM,
  NEWW,
  OMEG,
  DENS,
  SEAO,
  TANK,
  WIND,
  MEMS,
  WINX
};

//! The values of a card that are whole numbers, one bit a value: bit I - 1 for value I.
using WholeMask = std::uint32_t;

//! The mask of values I... (1 .. 20).
template<class... I>
constexpr WholeMask whole(I... VALUES)
{
  return (WholeMask{0} | ... | (WholeMask{1} << (VALUES - 1)));
}

//! The fixed part of a table place: its handling, initial keyword and format, the number of
//! values read (0 for the cards that read text or nothing), the maximum number of cards
//! (0: the place keeps no count of its own) and the values that are whole numbers (switches,
//! theory or formula numbers, indices, counts, node, member and table numbers). A value marked
//! whole that has a fraction is an input error of the card: it is never truncated. The keywords
//! whose values change their meaning from card to card have two cards: WHOLE marks the values
//! of the usual one (the numbered SEA card, every FRQ, OMEG and DENS card but the first, the
//! first card of a NEWW pair), WHOLE_OTHER those of the other (the coded SEA card, the first
//! FRQ, OMEG and DENS card, the second card of a NEWW pair); CARD81 tells them apart.
struct KeywordDef {
  Keyword id;
  std::string_view key;
  std::string_view fmt;
  int n;
  int max;
  WholeMask whole = 0;
  WholeMask whole_other = 0;
};

//! True when MASK marks value I (1-based) as a whole number.
constexpr bool marks_whole(WholeMask MASK, int I)
{
  return I >= 1 && I <= 32 && (MASK >> (I - 1) & 1U) != 0;
}

//! The part that EQVL cards may change.
struct KeywordEntry {
  platform::FixedText<4> KEY;
  platform::FixedText<40> FMT;
};

//! Number of entries of the table of data set ISET (1 .. 4): 12, 12, 17, 25; 0 for another set.
int keyword_count(int ISET);

//! The fixed part of place POS (1 .. keyword_count) of the table of ISET.
const KeywordDef& keyword_def(int ISET, int POS);

//! The keyword and format now in force at place POS of the table of ISET.
const KeywordEntry& keyword_entry(int ISET, int POS);

//! The first place of the table of ISET whose keyword equals the 4 characters of CID exactly;
//! 0 when there is none (or ISET is not a data set).
int find_keyword(int ISET, std::string_view CID);

//! EQVL81: redefines a card type. Reads columns 6-57 of CARD by FMT (the format of the EQVL
//! entry): data set, old keyword, new keyword, new format. The card is counted and its 52
//! characters kept in DBGSW (the caller refuses the card when 10 were taken). For GEOM, HYDR and
//! LOAD the first entry with the old keyword gets the new keyword and format. A keyword not in
//! the table, or another data set name (KAVE included), is listed and sets LOGERR; nothing is
//! redefined then. LOGERR is never reset.
void EQVL81(std::string_view CARD, std::string_view FMT, int NCARD, bool& LOGERR);

} // namespace input

#endif // INPUT_KEYWORDS_H
