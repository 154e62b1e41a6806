// keywords.cpp: the keyword tables of the card input and the card-type redefinition EQVL81.
#include "input/keywords.h"

#include <array>
#include <cassert>
#include <string_view>

#include "input/blocks/dbgsw.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/carderr.h"
#include "input/reader_state.h"
#include "input/units.h"

namespace input {

namespace {

using K = Keyword;

// clang-format off
// The initial tables, set by set in table order. n: values read; max: cards allowed (0: no
// count kept here; CDRG, CMAS and CRNT are counted by their table routines); then the values
// that are whole numbers, of the usual card and of the other card where a keyword has two (SEA
// numbered and coded; FRQ, OMEG and DENS later and first; NEWW first and second of the pair).
// Not whole: the wave theory of SEA (1.3 is Airy stretched, 6.12 stream function of order 12)
// and the code of its coded form; the CONS units switch, checked by its own rule; the values of
// XXXX, ATCH and CPRT, which are not used.
constexpr std::array<KeywordDef, NKEY> DEFS{{
  // KAVE (places 1-12)
  {K::CHCK, "CHCK", "(A4)",                             0,     0},
  {K::CONS, "CONS", "(10X,6E10.2)",                     6,     0},
  {K::DBUG, "DBUG", "(10X,7E10.2)",                     6,    10, whole(1, 2, 3, 4, 5, 6)},
  {K::EQVL, "EQVL", "(5X,A52)",                         0,    10},
  {K::PLOT, "PLOT", "(A4)",                             0,     0},
  {K::TITL, "TITL", "(4X,19A4)",                        0,     5},
  {K::MODE, "MODE", "(10X,7E10.2)",                     3,     1, whole(1, 2, 3)},
  {K::FMOD, "FMOD", "(10X,A70)",                        0,     1},
  {K::FGEO, "FGEO", "(10X,A70)",                        0,     1},
  {K::FWAV, "FWAV", "(10X,A70)",                        0,     1},
  {K::LONO, "LONO", "(10X,7E10.2)",                     1,     1, whole(1)},
  {K::OPTI, "OPTI", "(10X,7E10.2)",                     7,     2, whole(1, 2, 3, 4, 5, 6, 7)},
  // GEOM (places 1-12)
  {K::ELIM, "ELIM", "(10X,7E10.2)",                     5, 20000, whole(1, 2, 3, 4, 5)},
  {K::MEMB, "MEMB", "(10X,7E10.2)",                     4,   400, whole(1, 2, 3, 4)},
  {K::FLOO, "FLOO", "(10X,7E10.2)",                     5, 20000, whole(1, 2, 3, 4, 5)},
  {K::LEG,  "LEG ", "(10X,7E10.2)",                     5,    50, whole(2, 3, 4, 5)},
  {K::NODE, "NODE", "(10X,7E10.2)",                     4,   300, whole(1)},
  {K::OVLP, "OVLP", "(10X,7E10.2)",                     4,    50, whole(1, 2, 3, 4)},
  {K::XXXX, "XXXX", "(5X,F5.0,6E10.2,2F5.0)",           9,    20},
  {K::ATCH, "ATCH", "(10X,7E10.2)",                     7,     5},
  {K::MUDP, "MUDP", "(10X,7E10.2)",                     1,     1},
  {K::SELI, "SELI", "(10X,7E10.2)",                     1,   100, whole(1)},
  {K::DIAM, "DIAM", "(10X,7E10.2)",                     2,   200, whole(1)},
  {K::COND, "COND", "(10X,2F5.2,2E10.2,4F5.2,2E10.2)", 10, 20000, whole(3, 4, 5, 6, 7)},
  // HYDR (places 1-17)
  {K::CDRG, "CDRG", "(5X,F5.2,7E10.2)",                 8,     0, whole(1)},
  {K::CMAS, "CMAS", "(5X,F5.2,7E10.2)",                 8,     0, whole(1)},
  {K::CDIA, "CDIA", "(10X,7E10.2)",                     6,     6},
  {K::COEF, "COEF", "(10X,7E10.2)",                     5,    10},
  {K::MGRW, "MGRW", "(10X,5E10.2,2F5.0)",               7,   100, whole(5, 6)},
  {K::SPEC_HYDR, "SPEC", "(5X,5F5.0,5F10.0)",          10, 20000, whole(1, 2, 3, 4, 5)},
  {K::CDIR, "CDIR", "(5X,11F5.0)",                     11, 20000, whole(1, 2, 3, 4, 5)},
  {K::MASS, "MASS", "(10X,7E10.2)",                     2,     1, whole(1, 2)},
  {K::KSCA, "KSCA", "(10X,F5.2)",                       1,     1},
  {K::API,  "API ", "(10X,4F5.2)",                      4,     1, whole(1, 2, 4)},
  {K::APIM, "APIM", "(10X,F5.2,2E10.2,9F5.2)",         12,  1000, whole(2, 3, 4, 5, 6)},
  {K::MEMG, "MEMG", "(10X,3F10.0,3F5.0)",               6, 20000, whole(1, 2, 3, 4, 5, 6)},
  {K::SPEX, "SPEX", "(10X,3F10.0,2F5.0,1F10.0,4F5.0)", 10, 20000, whole(1, 2, 3, 4, 5)},
  {K::CDIX, "CDIX", "(10X,3F10.0,8F5.0)",              11, 20000, whole(1, 2, 3, 4, 5)},
  {K::CDWN, "CDWN", "(10X,3F10.0,5F5.0)",               8, 20000, whole(1, 2, 3, 4, 5)},
  {K::CDWR, "CDWR", "(10X,F10.0,3F5.0,F10.0,3F5.0)",    8,    20},
  {K::CPRI, "CPRI", "(10X,A10)",                        0,     6},
  // LOAD (places 1-25)
  {K::CRNT, "CRNT", "(5X,F5.0,7E10.2)",                 8,     0, whole(1, 8)},
  {K::DPTH, "DPTH", "(10X,7E10.2)",                     1,   100},
  {K::MOMT, "MOMT", "(10X,7E10.2)",                     3,     1},
  {K::MPRT, "MPRT", "(10X,7E10.2)",                     7, 20000, whole(1, 2, 3, 4, 5, 6, 7)},
  {K::MSEG, "MSEG", "(10X,7E10.2)",                     1,     1},
  {K::SEA,  "SEA ", "(5X,3F5.0,6E10.2)",                9,   100, whole(2, 9), whole(2, 8)},
  {K::CPRT, "CPRT", "(10X,7E10.2)",                     5,     5},
  {K::SEAS, "SEAS", "(6X,F4.0,8E10.2)",                 9,     1, whole(1, 2, 3, 4, 7)},
  {K::SPEC_LOAD, "SPEC", "(10X,7E10.2)",                7,     1, whole(7)},
  {K::ERG,  "ERG ", "(10X,7E10.2)",                     5,     1},
  {K::GRID, "GRID", "(10X,7E10.2)",                     6,     2},
  {K::FRQ,  "FRQ ", "(10X,7E10.2)",                     7,    10, 0, whole(1)},
  {K::AMP,  "AMP ", "(10X,7E10.2)",                     7,     9},
  {K::LOAS, "LOAS", "(10X,7E10.2)",                     7,     1, whole(4, 6, 7)},
  {K::SEAF, "SEAF", "(6X,F4.0,7E10.2)",                 8,    30, whole(1, 2)},
  {K::KPRT, "KPRT", "(10X,7E10.2)",                     3,   100},
  {K::SEGM, "SEGM", "(10X,7E10.2)",                     6,    10, whole(6)},
  {K::NEWW, "NEWW", "(10X,7E10.2)",                     7,     1, whole(1, 2), whole(2, 3)},
  {K::OMEG, "OMEG", "(10X,7E10.2)",                     7,    10, 0, whole(2)},
  {K::DENS, "DENS", "(10X,7E10.2)",                     7,    10, 0, whole(2)},
  {K::SEAO, "SEAO", "(10X,10F5.2)",                    10,   100, whole(1, 4, 6, 7, 8, 9, 10)},
  {K::TANK, "TANK", "(10X,7E10.2)",                     7,     1, whole(4, 5, 6, 7)},
  {K::WIND, "WIND", "(5X,F5.0,5F10.0,2F5.0)",           8,    50, whole(1, 8)},
  {K::MEMS, "MEMS", "(10X,3F10.0,3F5.0)",               6, 20000, whole(1, 2, 3, 4, 5, 6)},
  {K::WINX, "WINX", "(5X,F5.0,6F10.0,F5.0)",            8,    50, whole(1, 8)},
}};
// clang-format on

// Index 0 unused: the first place of data set 1 .. 4 in DEFS, and the number of places.
constexpr std::array<int, 5> FIRST{0, 0, 12, 24, 41};
constexpr std::array<int, 5> COUNT{0, 12, 12, 17, 25};

constexpr std::string_view SET_NAMES[5] = {"", "KAVE", "GEOM", "HYDR", "LOAD"};

constexpr std::string_view NOCARD_FMT =
  "(/' *** ERROR: ATTEMPT TO REDEFINE A  NON-EXISTANT CARD TYPE *',A4,'*')";
constexpr std::string_view NOSET_FMT = "(/' *** ERROR: UNKNOWN DATA SET NAME *',A4,'*')";

std::size_t slot(int ISET, int POS)
{
  return static_cast<std::size_t>(FIRST[static_cast<std::size_t>(ISET)] + POS - 1);
}

[[maybe_unused]] bool valid(int ISET, int POS)
{
  return ISET >= 1 && ISET <= 4 && POS >= 1 && POS <= COUNT[static_cast<std::size_t>(ISET)];
}

} // namespace

KeywordTables::KeywordTables()
{
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].KEY = DEFS[i].key;
    entries[i].FMT = DEFS[i].fmt;
  }
}

int keyword_count(int ISET)
{
  return ISET >= 1 && ISET <= 4 ? COUNT[static_cast<std::size_t>(ISET)] : 0;
}

const KeywordDef& keyword_def(int ISET, int POS)
{
  assert(valid(ISET, POS));
  return DEFS[slot(ISET, POS)];
}

const KeywordEntry& keyword_entry(int ISET, int POS)
{
  assert(valid(ISET, POS));
  return keyword_tables.entries[slot(ISET, POS)];
}

int find_keyword(int ISET, std::string_view CID)
{
  for (int pos = 1; pos <= keyword_count(ISET); ++pos) {
    // Exact comparison of the four characters: every keyword is looked up as it stands.
    if (keyword_tables.entries[slot(ISET, pos)].KEY.view() == CID.substr(0, 4))
      return pos;
  }
  return 0;
}

void EQVL81(std::string_view CARD, std::string_view FMT, int NCARD, bool& LOGERR)
{
  platform::FixedText<52> TEXT;
  if (platform::read_internal(CARD, FMT, TEXT) != platform::ios::OK) {
    ERFM81(FMT, NCARD, LOGERR);
    return;
  }

  // The text is kept for the summary also when the redefinition fails.
  if (DBGSW.EQVL_count < DBGSW.EQVL.size()) {
    DBGSW.EQVL_count += 1;
    DBGSW.EQVL(DBGSW.EQVL_count) = TEXT.view();
  }

  const std::string_view SETNAM = TEXT.view().substr(0, 4);
  const std::string_view OLDKEY = TEXT.view().substr(4, 4);
  const std::string_view NEWKEY = TEXT.view().substr(8, 4);
  const std::string_view NEWFMT = TEXT.view().substr(12, 40);

  int ISET = 0;
  for (int s = SET_GEOM; s <= SET_LOAD; ++s) {
    if (SETNAM == SET_NAMES[s])
      ISET = s;
  }
  if (ISET == 0) {
    platform::write(LISTING_UNIT, NOSET_FMT, SETNAM);
    shell::LINCNT(2);
    LOGERR = true;
    return;
  }
  const int POS = find_keyword(ISET, OLDKEY);
  if (POS == 0) {
    platform::write(LISTING_UNIT, NOCARD_FMT, OLDKEY);
    shell::LINCNT(2);
    LOGERR = true;
    return;
  }
  KeywordEntry& E = keyword_tables.entries[slot(ISET, POS)];
  E.KEY = NEWKEY;
  E.FMT = NEWFMT;
}

} // namespace input
