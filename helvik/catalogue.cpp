// catalogue.cpp: the datatype table and the look-ups of active data groups, LOCI73 and LOCO73.
#include "helvik/catalogue.h"

#include <array>

#include "helvik/blocks.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "platform/text.h"

namespace helvik {

namespace {

struct Datatype {
  std::string_view name;
  int code;
};

// The family's record names by code; searched from the first, so the order is kept.
// clang-format off
constexpr std::array<Datatype, 140> NAMED = {{
  {"CPDATA", 0}, {"GGELDES", 0}, {"CADATA", 0}, {"ASTR", 0}, {"RSUMMASS", 0},
  {"AMATRIX", 1}, {"HIERARCH", 1}, {"HSUPTRAN", 1}, {"HSUPSTAT", 1}, {"AMDFREQ", 1},
  {"SCONCEPT", 1}, {"SCONMESH", 1}, {"SCONPLIS", 1}, {"SPROSELE", 1}, {"SPROSECT", 1},
  {"SPROMATR", 1}, {"SPROSEGM", 1}, {"SPROHYDR", 1}, {"SPROCODE", 1}, {"SPROORIE", 1},
  {"SPROECCE", 1}, {"SPROPILE", 1}, {"SPROSOIL", 1}, {"RSUMLOAD", 1}, {"RSUMREAC", 1},
  {"WDRESREF", 1}, {"W1PANPRE", 1},
  {"W1PANEL", 2}, {"W1MOTION", 2}, {"W1VELOCI", 2}, {"W1ACCELE", 2}, {"RVFATDAM", 2},
  {"AMDSTIFF", 3}, {"AMDMASS", 3}, {"AMDDAMP", 3}, {"AMDLOAD", 3}, {"GSETMEMB", 3},
  {"AMDDISP", 3}, {"AMDACCL", 3}, {"AMDVELO", 3},
  {"IDENT", 20}, {"GBEAMG", 20}, {"GIORH", 20}, {"GUSYI", 20}, {"GCHAN", 20}, {"GBOX", 20},
  {"GPIPE", 20}, {"GBARM", 20}, {"GTONP", 20}, {"MISOSEL", 20}, {"MISOPL", 20},
  {"MISOHL", 20}, {"MISOHNL", 20}, {"MISOEML", 20}, {"MISOAL", 20}, {"MORSMEL", 20},
  {"MORSSEL", 20}, {"MAXSPR", 20}, {"MAXDMP", 20}, {"MGSPRNG", 20}, {"MGDAMP", 20},
  {"GLMASS", 20}, {"BROT", 20}, {"MORSSOL", 20}, {"ACFD", 20}, {"GDOBO", 20}, {"GLSEC", 20},
  {"GIORHR", 20}, {"GCHANR", 20}, {"GLSECR", 20}, {"MSHGLSP", 20}, {"MGLMASS", 20},
  {"MGLDAMP", 20}, {"MGMASS", 20}, {"MCNT", 20},
  {"GCOORD", 21}, {"GELREF1", 21}, {"GELTH", 21}, {"ADDATA", 21}, {"BNBCD", 21},
  {"BQDP", 21}, {"BNDOF", 21}, {"BNTRCOS", 21}, {"GELMNT2", 21}, {"GELINT", 21},
  {"GCROINT", 21}, {"GECCEN", 21}, {"GUNIVEC", 21}, {"GELSTRP", 21}, {"BELFIX", 21},
  {"MTRSOL", 21}, {"MTRMEL", 21}, {"MTRSEL", 21}, {"GSLAYER", 21}, {"GSLPLATE", 21},
  {"GSLSTIFF", 21}, {"GSEPSPEC", 21}, {"GECC", 21}, {"GSLSOLID", 21}, {"BRIGDI", 21},
  {"BRIGVE", 21},
  {"AME", 22}, {"BSELL", 22}, {"BNWALO", 22}, {"BEWALO1", 22},
  {"GNODE", 31}, {"GELMNT1", 31}, {"BEMASS1", 31}, {"BEDRAG1", 31},
  {"DATE", 40}, {"TEXT", 40},
  {"TDNODE", 41}, {"TDELEM", 41}, {"TDRESREF", 41}, {"TDSERIES", 41}, {"TDSUPNAM", 41},
  {"TDSETNAM", 41}, {"TDLOAD", 41}, {"TDSECT", 41}, {"TDMATER", 41}, {"TSLAYER", 41},
  {"TDSCONC", 41}, {"TDFATDAM", 41},
  {"BLDEP", 51}, {"BNMASS", 51}, {"BGRAV", 51}, {"BRIGAC", 51}, {"BNIEQ", 51},
  {"BNDISPL", 52}, {"BNLOAD", 52}, {"BEUSLO", 52}, {"BEUVLO", 52}, {"BELLO2", 52},
  {"BELOAD1", 52}, {"BEISTE", 52}, {"BNTEMP", 52}, {"BNINCO", 52}, {"BNACCLO", 52},
  {"BELLAX", 52}, {"BNLOAX", 52},
}};
// clang-format on

constexpr std::string_view FOUND_FMT =
  "('     Pointer table, IDGR: ',A8,'  IND:',I4,'  NREF:',I2,'  IREC:',I2)";
constexpr std::string_view PREDEFINED_FMT =
  "('     Predefined data group, IDGR: ',A8,'  NREF:',I2,'  IREC:',I2)";
constexpr std::string_view UNKNOWN_FMT = "('     Unknown data group type, IDGR: ',A8)";

bool same_name(int I, std::string_view IDGR)
{
  if (PTHEAD.name[static_cast<std::size_t>(I)].trimmed().empty())
    return false; // an empty entry holds no data group, whatever name is asked for
  return platform::text_eq(PTHEAD.name[static_cast<std::size_t>(I)].view(), name8(IDGR));
}

// Entry I found: cached in CACHE, its index and classification.
void found(int I, int& CACHE, std::string_view IDGR, int& IND, int& NREF, int& ITYPE, int& ISTAT)
{
  CACHE = I;
  IND = PTHEAD_Block::index(I);
  const int code = PTHEAD.NRTAB(IND);
  NREF = code % 10;
  ITYPE = code % 100 / 10;
  ISTAT = 0;
  if (print_level() >= 4)
    platform::write(listing(), FOUND_FMT, name8(IDGR), IND, NREF, ITYPE);
}

bool from_table(std::string_view IDGR, int& NREF, int& ITYPE, int& ISTAT)
{
  const int code = datatype_code(IDGR);
  if (code < 0)
    return false;
  NREF = code % 10;
  ITYPE = code % 100 / 10;
  ISTAT = rdb::NO_POINTER_TABLE;
  if (print_level() >= 4)
    platform::write(listing(), PREDEFINED_FMT, name8(IDGR), NREF, ITYPE);
  return true;
}

// The active entry of IDGR on FILE: the cached one first, then 1 .. NACT; 0 none.
int active_on(std::string_view IDGR, int FILE, int CACHE)
{
  if (CACHE >= 1 && CACHE <= PTHEAD_ENTRIES && same_name(CACHE, name8(IDGR)) &&
      PTHEAD.IFTAB(PTHEAD_Block::index(CACHE)) == FILE)
    return CACHE;
  for (int i = 1; i <= PTHEAD.NACT; ++i)
    if (same_name(i, name8(IDGR)) && PTHEAD.IFTAB(PTHEAD_Block::index(i)) == FILE)
      return i;
  return 0;
}

} // namespace

int datatype_code(std::string_view NAME)
{
  for (const Datatype& d : NAMED)
    if (platform::text_eq(d.name, NAME))
      return d.code;
  if (platform::trim(NAME).empty())
    return 0; // the unnamed entries after the named ones
  return -1;
}

void LOCI73(std::string_view IDGR, int& IND, int& NREF, int& ITYPE, int& ISTAT)
{
  IND = NREF = ITYPE = ISTAT = 0;
  const int in = RFTAB.input > 0 ? RFTAB.in().unit : 0;
  const int out = RFTAB.output > 0 ? RFTAB.out().unit : 0;
  int i = active_on(IDGR, in, PTHEAD.cached_in);
  if (i == 0)
    i = active_on(IDGR, out, 0);
  if (i > 0) {
    found(i, PTHEAD.cached_in, name8(IDGR), IND, NREF, ITYPE, ISTAT);
    return;
  }
  if (from_table(IDGR, NREF, ITYPE, ISTAT))
    return;
  ISTAT = rdb::UNKNOWN_GROUP_TYPE;
  if (print_level() >= 4)
    platform::write(listing(), UNKNOWN_FMT, name8(IDGR));
}

void LOCO73(std::string_view IDGR, int& IND, int& NREF, int& ITYPE, int& ISTAT)
{
  IND = 0;
  ISTAT = 0;
  const int out = RFTAB.output > 0 ? RFTAB.out().unit : 0;
  const int i = active_on(IDGR, out, PTHEAD.cached_out);
  if (i > 0) {
    found(i, PTHEAD.cached_out, name8(IDGR), IND, NREF, ITYPE, ISTAT);
    return;
  }
  if (from_table(IDGR, NREF, ITYPE, ISTAT))
    return;
  // A name outside the table active on another file lends its code (the last such entry).
  int other = 0;
  for (int k = 1; k <= PTHEAD.NACT; ++k)
    if (same_name(k, name8(IDGR)))
      other = k;
  if (other > 0) {
    const int code = PTHEAD.NRTAB(PTHEAD_Block::index(other));
    NREF = code % 10;
    ITYPE = code % 100 / 10;
    ISTAT = rdb::NO_POINTER_TABLE;
    if (print_level() >= 4)
      platform::write(listing(), PREDEFINED_FMT, name8(IDGR), NREF, ITYPE);
    return;
  }
  NREF = ITYPE = 0;
  ISTAT = rdb::UNKNOWN_GROUP_TYPE;
  if (print_level() >= 4)
    platform::write(listing(), UNKNOWN_FMT, name8(IDGR));
}

} // namespace helvik
