// catalogue.cpp: the datatype table and the look-ups of active data groups, LOCI73 and LOCO73.
#include "helvik/catalogue.h"

#include <array>
#include <cstdint>

#include "helvik/blocks.h"
#include "helvik/status.h"
#include "helvik/words.h"
#include "platform/recio.h"
#include "platform/text.h"

namespace helvik {

namespace {

// The family's record names by code, each once (the name index below relies on it).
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

// The name index: a perfect hash of the named entries, so that a name is found with one probe
// (the readers ask about twice per model-file record). A trimmed name of at most 8 characters
// is packed into one word, its first character in the lowest byte and zeros after its last, so
// that equal words are equal names; the word times an odd multiplier gives a slot by its top
// HASH_BITS bits. The multiplier is the first of a fixed sequence that puts every name in a slot
// of its own, found when the program is compiled: with 140 names in 4 096 slots about one in
// ten candidates does.
constexpr int NAME_CHARS = 8;
constexpr int HASH_BITS = 12;
constexpr std::size_t HASH_SLOTS = std::size_t{1} << HASH_BITS;
constexpr int MULTIPLIER_TRIES = 1000;
static_assert(NAMED.size() < 255, "a slot holds an entry number in one byte");

//! NAME (trimmed, at most NAME_CHARS characters) packed into one word.
constexpr std::uint64_t name_key(std::string_view NAME)
{
  std::uint64_t key = 0;
  for (std::size_t i = NAME.size(); i-- > 0;)
    key = key << 8 | static_cast<unsigned char>(NAME[i]);
  return key;
}

constexpr std::size_t slot_of(std::uint64_t KEY, std::uint64_t MULTIPLIER)
{
  return static_cast<std::size_t>((KEY * MULTIPLIER) >> (64 - HASH_BITS));
}

struct NameIndex {
  std::uint64_t multiplier = 0;                // 0: no candidate separated the names
  std::array<std::uint8_t, HASH_SLOTS> slot{}; // 1 + the entry's place in NAMED; 0 empty
  std::array<std::uint64_t, NAMED.size()> key{};
};

constexpr NameIndex build_name_index()
{
  // Candidates: the SplitMix64 sequence (Steele, Lea & Flood 2014), made odd.
  std::uint64_t state = 0;
  for (int attempt = 0; attempt < MULTIPLIER_TRIES; ++attempt) {
    state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    NameIndex index;
    index.multiplier = (z ^ (z >> 31)) | 1u;
    bool separate = true;
    for (std::size_t k = 0; k < NAMED.size() && separate; ++k) {
      index.key[k] = name_key(NAMED[k].name);
      std::uint8_t& s = index.slot[slot_of(index.key[k], index.multiplier)];
      separate = s == 0;
      s = static_cast<std::uint8_t>(k + 1);
    }
    if (separate)
      return index;
  }
  return NameIndex{};
}

constexpr NameIndex NAME_INDEX = build_name_index();
static_assert(NAME_INDEX.multiplier != 0, "no multiplier separates the datatype names");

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

// The active entry of IDGR on FILE: the cached one first, then 1 .. NACT; 0 none. The readers
// ask several times a record: the name is made once, and an entry's file is looked at first.
int active_on(std::string_view IDGR, int FILE, int CACHE)
{
  const platform::FixedText<8> name = name8(IDGR);
  if (name.trimmed().empty())
    return 0; // an empty entry holds no data group, and only an empty one has a blank name
  const auto holds = [&](int I) {
    return PTHEAD.IFTAB(PTHEAD_Block::index(I)) == FILE &&
           PTHEAD.name[static_cast<std::size_t>(I)] == name;
  };
  if (CACHE >= 1 && CACHE <= PTHEAD_ENTRIES && holds(CACHE))
    return CACHE;
  for (int i = 1; i <= PTHEAD.NACT; ++i)
    if (holds(i))
      return i;
  return 0;
}

} // namespace

std::span<const Datatype> datatype_table()
{
  return NAMED;
}

int datatype_code(std::string_view NAME)
{
  const std::string_view name = platform::trim(NAME);
  if (name.empty())
    return 0; // the unnamed entries after the named ones
  if (name.size() > NAME_CHARS)
    return -1; // every named entry is shorter
  const std::uint64_t key = name_key(name);
  const int k = NAME_INDEX.slot[slot_of(key, NAME_INDEX.multiplier)];
  if (k == 0 || NAME_INDEX.key[static_cast<std::size_t>(k - 1)] != key)
    return -1;
  return NAMED[static_cast<std::size_t>(k - 1)].code;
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
