// geometry.cpp: the geometry access layer over the scratch model database or the batch
// structure: the occurrence tables (GEOSET, GEOSRF), the type facts (GEONTY, GEOSEL), the
// current occurrence (GEOCUR, GEOTRA, GEOXYZ), elements, nodes and sections (GEOELE, GEONOD,
// GEOSEC), the model's extent in global z, and the DATE listing (GEOLLC, GEODAT).
// Notation: TRNMAT(4, 4) takes homogeneous points (x, y, z, 1) of the current occurrence's axes
// to global axes; it is the inverse of the occurrence's RSUPTRAN (global to local).
#include "interface/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "input/blocks/batstr.h"
#include "interface/batch_model.h"
#include "interface/geomod.h"
#include "interface/hierarchy.h"
#include "interface/model_db.h"
#include "interface/node_extents.h"
#include "interface/queries.h"
#include "interface/toolkit/toolkit.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/messag.h"
#include "shell/safe.h"
#include "vks/packtext.h"

namespace interface {

GEOMOD_Block GEOMOD;

namespace {

using helvik::rounded;

//! The layer's own state besides GEOMOD.
struct GeoState {
  std::array<int, GEOMOD_ENTRIES + 1> type_of{}; // type of each list position (1 ..)
  std::array<int, GEOMOD_ENTRIES + 1> types{};   // the distinct types in order (1 .. NTYPES)
  int first_superelement = 0;                    // reference of the database's first one
  bool database_open = false;                    // GEOSIN opened the database
  int date_listing = 1;                          // GEOLLC's flag
};
GeoState G;

constexpr int SINGLE_CODE = 1001;
constexpr float NO_DIMENSION = -999999.f;

//! Writes the buffer as a system error of NAME: the run ends.
[[noreturn]] void system_error(std::string_view NAME)
{
  shell::MSGSYS(NAME);
}

void zero_tables()
{
  GEOMOD.IHIERA.fill(0);
  GEOMOD.IDATA1.fill(0);
  GEOMOD.INDOCC.fill(0);
  GEOMOD.LDATA.fill(0);
  G.type_of.fill(0);
  G.types.fill(0);
}

//! The position of the last listed occurrence of type index ITYPIX, and their number.
int occurrences_of(int ITYPIX, int& LAST)
{
  int NSEL = 0;
  LAST = 0;
  for (int i = 1; i <= GEOMOD.NHIER; ++i) {
    if (GEOMOD.INDOCC(i) / 1000 == ITYPIX) {
      ++NSEL;
      LAST = i;
    }
  }
  return NSEL;
}

//! Whether the selected occurrence holds data of its own (GNODE records).
bool holds_data(int ISTAT_SELECT)
{
  if (ISTAT_SELECT == helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return true;
  if (ISTAT_SELECT != 0)
    return false;
  int ISTAT = 0;
  helvik::RWND73("GNODE", 0, ISTAT);
  return ISTAT == 0 || ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER;
}

//! The first IDENT record of the selected superelement: level and type.
bool read_ident(int& LEVEL, int& ITYPE)
{
  std::array<float, 4> w{};
  int ISTAT = 0;
  read_first("IDENT", w, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return false;
  LEVEL = rounded(w[1]);
  ITYPE = rounded(w[2]);
  return true;
}

//! Lines written on the listing count for its pages.
void count_lines(int IUNIT, int N)
{
  if (IUNIT == shell::SAFE.listing_unit())
    shell::LINCNT(N);
}

void failed_cur(int ITYPIX, int IOCC)
{
  shell::MSGPUT("Cannot select superelement with index");
  shell::MSGINT(1, ITYPIX);
  shell::MSGAPP(1, "and occurrence");
  shell::MSGINT(1, IOCC);
  system_error("GEOCUR");
}

//! Makes the listed occurrence at POS current (GEOCUR of type index ITYPIX, occurrence IOCC,
//! which name it when it fails): ISECUR, TRNMAT, and its data selected in the database.
void make_current(int POS, int ITYPIX, int IOCC)
{
  auto& T = GEOMOD.TRNMAT;
  GEOMOD.ISECUR = POS;
  const int REF = GEOMOD.IHIERA(POS);
  int ISTAT = 0;
  select_superelement(REF, ISTAT);
  int LEVEL = 0;
  int ITYPE = 0;
  if (ISTAT != 0 || !read_ident(LEVEL, ITYPE))
    failed_cur(ITYPIX, IOCC);
  if (REF <= 1 && LEVEL == 1) {
    numerics::MATIDN(T.view(), 4, 4);
  } else {
    std::array<float, 18> R{};
    read_transformation("RSUPTRAN", 1, R, ISTAT);
    if (ISTAT != 0) // never an inversion of an unread buffer
      failed_cur(ITYPIX, IOCC);
    std::array<float, 24> work{};
    std::array<int, 4> ip{};
    numerics::MATINV(platform::View2<const float>(R.data() + 2, 4, 4),
                     4,
                     T.view(),
                     platform::View2<float>(work.data(), 4, 6),
                     platform::View1<int>(ip.data(), 4),
                     ISTAT);
    if (ISTAT != 0) {
      shell::MSGPUT("Transformation from global to local coordinates");
      shell::MSGAPP(1, "cannot be inverted.");
      failed_cur(ITYPIX, IOCC);
    }
  }
  const int DATA = GEOMOD.IDATA1(POS);
  if (DATA == 0)
    return; // no data anywhere for this type: GEOSEL gave no elements or nodes
  select_superelement(DATA, ISTAT);
  if (ISTAT != 0)
    failed_cur(ITYPIX, IOCC);
}

} // namespace

void reset_geometry()
{
  GEOMOD = {};
  G = {};
  reset_queries();
}

int INTIDX(int IVAL, std::span<const int> LIST, int N)
{
  const int n = std::min(N, static_cast<int>(LIST.size()));
  for (int i = 1; i <= n; ++i)
    if (LIST[static_cast<std::size_t>(i - 1)] == IVAL)
      return i;
  return -1;
}

void GEOSET(std::string_view PREFIX, int IUN1, int IUN2, int& IERR)
{
  IERR = 0;
  int in = IUN1;
  int out = IUN2;
  int ISTAT = 0;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", 0, ISTAT);
  if (ISTAT != 0) {
    shell::MSGPUT("GEOSET: Error from SRES73, IERR = $$$$");
    shell::MSGSUI(ISTAT);
    shell::MSGUSE(-1);
    IERR = -1;
    return;
  }
  forget_model_indexes();
  GEOSRF(1, ISTAT);
  int flag = 0;
  GEOLLC("GET", flag);
  if (flag == 1)
    GEODAT(PREFIX, 6, 1);
}

void GEOSRF(int IHREF, int& IERR)
{
  IERR = 0;
  GEOMOD.ISECUR = 0;
  const auto failed = [] { system_error("GEOSRF"); };
  int first = 0;
  int ISTAT = 0;
  helvik::CSEL73(first, ISTAT);
  if (ISTAT != 0)
    failed();
  G.first_superelement = first;
  zero_tables();
  GEOMOD.NHIER = 0;
  GEOMOD.NTYPES = 0;
  int NHIER = 0;
  GESLST(IHREF,
         std::span<int>(GEOMOD.IHIERA.data(), static_cast<std::size_t>(GEOMOD_ENTRIES)),
         NHIER,
         ISTAT);
  if (ISTAT != 0) {
    shell::MSGPUT("Cannot list the level-1 superelement occurrences");
    failed();
  }
  if (NHIER == 0 || GEOMOD.IHIERA(1) == 1) { // one superelement
    GEOMOD.NHIER = 1;
    GEOMOD.NTYPES = 1;
    GEOMOD.IHIERA(1) = first;
    GEOMOD.IDATA1(1) = first;
    GEOMOD.INDOCC(1) = SINGLE_CODE;
    select_superelement(first, ISTAT);
    int LEVEL = 0;
    int ITYPE = 0;
    if (ISTAT != 0 || !read_ident(LEVEL, ITYPE))
      failed();
    G.type_of[1] = ITYPE;
    G.types[1] = ITYPE;
    QEFNLC(GEOMOD.LDATA(1), ISTAT);
    if (ISTAT != 0)
      failed();
    return;
  }
  GEOMOD.NHIER = NHIER;
  // The type of each position, and whether its own records hold data.
  std::unordered_map<int, int> first_with_data; // type -> position
  for (int j = 1; j <= NHIER; ++j) {
    std::array<float, 8> hier{};
    select_top(ISTAT);
    if (ISTAT == 0)
      read_hierarchy(GEOMOD.IHIERA(j), hier, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      shell::MSGPUT("Cannot read hierarchy data");
      failed();
    }
    const int ITYPE = rounded(hier[2]);
    G.type_of[static_cast<std::size_t>(j)] = ITYPE;
    int sel = 0;
    helvik::RSEL73(sel);
    select_superelement(GEOMOD.IHIERA(j), sel);
    if (holds_data(sel)) {
      GEOMOD.IDATA1(j) = GEOMOD.IHIERA(j);
      QEFNLC(GEOMOD.LDATA(j), ISTAT);
      if (ISTAT != 0)
        failed();
      first_with_data.try_emplace(ITYPE, j);
    }
  }
  // Occurrences without data read those of the first occurrence of their type that has data
  // (what both borrowing passes over the list arrive at).
  for (int j = 1; j <= NHIER; ++j) {
    if (GEOMOD.IDATA1(j) != 0)
      continue;
    const auto it = first_with_data.find(G.type_of[static_cast<std::size_t>(j)]);
    if (it == first_with_data.end())
      continue;
    GEOMOD.IDATA1(j) = GEOMOD.IDATA1(it->second);
    GEOMOD.LDATA(j) = GEOMOD.LDATA(it->second);
  }
  // Occurrence codes: type index (order of first appearance) * 1000 + number within the type.
  std::unordered_map<int, std::pair<int, int>> seen; // type -> (index, occurrences so far)
  for (int j = 1; j <= NHIER; ++j) {
    const int ITYPE = G.type_of[static_cast<std::size_t>(j)];
    auto [it, added] = seen.try_emplace(ITYPE, static_cast<int>(seen.size()) + 1, 0);
    if (added)
      G.types[static_cast<std::size_t>(it->second.first)] = ITYPE;
    GEOMOD.INDOCC(j) = it->second.first * 1000 + ++it->second.second;
  }
  GEOMOD.NTYPES = static_cast<int>(seen.size());
  select_top(ISTAT);
}

void GEONTY(int& NTYPES)
{
  if (batch_model()) {
    NTYPES = 1;
    return;
  }
  NTYPES = GEOMOD.NTYPES;
}

void GEOSEL(int ITYPIX, int& ISETYP, int& NSEL, int& NBELM, int& NNOD, int& NLOAD)
{
  ISETYP = 0;
  NBELM = 0;
  NNOD = 0;
  if (batch_model()) {
    NSEL = ITYPIX == 1 ? 1 : 0;
    if (NSEL == 0)
      return;
    NBELM = batch_members();
    NNOD = batch_nodes();
    NLOAD = 0;
    return;
  }
  int LAST = 0;
  NSEL = occurrences_of(ITYPIX, LAST);
  if (NSEL == 0)
    return;
  ISETYP = G.type_of[static_cast<std::size_t>(LAST)];
  const int DATA = GEOMOD.IDATA1(LAST);
  if (DATA == 0) { // no occurrence of the type holds data: nothing to walk
    NLOAD = 0;
    return;
  }
  int ISTAT = 0;
  select_superelement(DATA, ISTAT);
  int NR = 0;
  if (ISTAT == 0)
    count_records("GNODE", NR, ISTAT);
  if (ISTAT == 0 || ISTAT == helvik::rdb::NO_POINTER_TABLE) {
    NNOD = NR;
    count_records("GELMNT1", NR, ISTAT);
    NBELM = NR;
  }
  if (ISTAT != 0 && ISTAT != helvik::rdb::NO_POINTER_TABLE) {
    shell::MSGPUT("Cannot access information on superelement with");
    shell::MSGAPP(1, "index");
    shell::MSGINT(1, ITYPIX);
    system_error("GEOSEL");
  }
  NLOAD = GEOMOD.LDATA(LAST);
}

int type_number(int ITYPIX)
{
  if (batch_model() || ITYPIX < 1 || ITYPIX > GEOMOD.NTYPES ||
      ITYPIX >= static_cast<int>(G.types.size()))
    return 0;
  return G.types[static_cast<std::size_t>(ITYPIX)];
}

int occurrence_count(int ITYPIX)
{
  if (batch_model())
    return ITYPIX == 1 ? 1 : 0;
  int LAST = 0;
  return occurrences_of(ITYPIX, LAST);
}

void GEOCUR(int ITYPIX, int IOCC)
{
  auto& T = GEOMOD.TRNMAT;
  if (batch_model()) {
    if (ITYPIX != 1 || IOCC != 1)
      failed_cur(ITYPIX, IOCC);
    GEOMOD.ISECUR = 1;
    numerics::MATIDN(T.view(), 4, 4);
    return;
  }
  const int POS = INTIDX(
    ITYPIX * 1000 + IOCC, std::span<const int>(GEOMOD.INDOCC.data(), GEOMOD_ENTRIES), GEOMOD.NHIER);
  if (POS < 1) {
    shell::MSGPUT("Cannot find reference to superelement in INDOCC");
    shell::MSGPUT("Dump of IHIERA, IDATA1 and INDOCC from GEOMOD");
    shell::MSGUSE(5);
    for (int i = 1; i <= GEOMOD.NHIER; ++i) {
      shell::MSGPUT("    $$$$   $$$$$$$$$   $$$$$$$$$   $$$$$$$$$");
      shell::MSGSUI(i);
      shell::MSGSUI(GEOMOD.IHIERA(i));
      shell::MSGSUI(GEOMOD.IDATA1(i));
      shell::MSGSUI(GEOMOD.INDOCC(i));
      shell::MSGUSE(0);
    }
    failed_cur(ITYPIX, IOCC);
  }
  make_current(POS, ITYPIX, IOCC);
}

void model_z_extent(float& ZMIN, float& ZMAX)
{
  ZMIN = std::numeric_limits<float>::infinity();
  ZMAX = -ZMIN;
  const auto widen = [&](float Z) {
    ZMIN = std::min(ZMIN, Z);
    ZMAX = std::max(ZMAX, Z);
  };
  const auto& T = GEOMOD.TRNMAT;
  for (int POS = 1; POS <= GEOMOD.NHIER; ++POS) {
    const int DATA = GEOMOD.IDATA1(POS);
    if (DATA == 0)
      continue; // no data anywhere for its type
    const NodeExtent* E = node_extent(DATA);
    if (E != nullptr && E->nodes == 0)
      continue;
    make_current(POS, GEOMOD.INDOCC(POS) / 1000, GEOMOD.INDOCC(POS) % 1000);
    if (E != nullptr && only_listed_nodes(*E) && T(3, 1) == 0.f && T(3, 2) == 0.f) {
      // Global z is T(3, 3) z + T(3, 4) whatever x and y, each operation rounded, hence
      // monotonic in z: the ends of the local z range give the ends of the global one, the
      // values GEONOD gives those two nodes.
      std::array<float, 3> a{0.f, 0.f, E->zlo};
      std::array<float, 3> b{0.f, 0.f, E->zhi};
      GEOXYZ(a);
      GEOXYZ(b);
      widen(a[2]);
      widen(b[2]);
      continue;
    }
    // A tilted occurrence, a node the model does not list, or nodes put into the database
    // otherwise: the record of each listed node (internal numbers 1 to the GNODE records, as
    // GEOSEL counts them). A failed count or read ends the walk as the end of the group does.
    int NNOD = 0;
    int ISTAT = 0;
    count_records("GNODE", NNOD, ISTAT);
    ISTAT = 0;
    for_each_record(
      "GCOORD",
      [&](std::span<const float> W) {
        const int INOD = W.size() >= 2 ? rounded(W[1]) : 0;
        if (INOD < 1 || INOD > NNOD)
          return; // a stray node, in no GNODE record
        std::array<float, 3> xyz = node_coordinates(W);
        GEOXYZ(xyz);
        widen(xyz[2]);
      },
      ISTAT);
  }
}

void GEOTRA(platform::View2<float> T)
{
  if (GEOMOD.ISECUR == 0) {
    shell::MSGPUT("No superelement has been selected. Please");
    shell::MSGAPP(1, "call GEOCUR first.");
    system_error("GEOTRA");
  }
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      T(i, j) = GEOMOD.TRNMAT(j, i);
}

void GEOELE(int IEL, int& IELX, int& ITYP, int& NENOD, std::span<int> NODES)
{
  const auto cannot = [&] {
    shell::MSGPUT("Cannot access information for");
    shell::MSGAPP(1, "element with internal number");
    shell::MSGINT(1, IEL);
    system_error("GEOELE");
  };
  if (batch_model()) {
    if (!batch_member(IEL))
      cannot();
    const auto& B = input::BATSTR;
    IELX = B.member_number(IEL);
    ITYP = BEAM_ELEMENT;
    NENOD = 2;
    const int ENDS[2] = {B.end1(IEL), B.end2(IEL)};
    for (std::size_t k = 0; k < std::min<std::size_t>(2, NODES.size()); ++k)
      NODES[k] = ENDS[k];
    return;
  }
  auto& buf = GEOMOD.RBUF;
  const std::array<int, 1> ref{IEL};
  int ISTAT = 0;
  helvik::GRES73("GELMNT1",
                 GEOMOD.NWBUF,
                 ref,
                 1,
                 std::span<float>(buf.data(), GEOMOD_BUFFER_WORDS),
                 GEOMOD_BUFFER_WORDS,
                 ISTAT);
  if (ISTAT != 0)
    cannot();
  const int NW = std::clamp(GEOMOD.NWBUF, 0, GEOMOD_BUFFER_WORDS);
  IELX = rounded(buf(2));
  ITYP = rounded(buf(4));
  int st = 0;
  NNODEL(ITYP, NENOD, st);
  if (st != 0) {
    shell::MSGPUT("Illegal element type:");
    shell::MSGINT(1, ITYP);
    shell::MSGAPP(1, "stored with");
    shell::MSGAPP(1, "element with internal number");
    shell::MSGINT(1, IEL);
    system_error("GEOELE");
  }
  NENOD = std::max(NENOD, 0);
  const int N = std::min(NENOD, static_cast<int>(NODES.size()));
  for (int k = 1; k <= N; ++k)
    NODES[static_cast<std::size_t>(k - 1)] = 5 + k <= NW ? rounded(buf(5 + k)) : 0;
}

void GEONOD(int INOD, int& INODX, std::span<float, 3> XYZ)
{
  const auto cannot = [&] {
    shell::MSGPUT("Cannot access information for node with internal");
    shell::MSGAPP(1, "number");
    shell::MSGINT(1, INOD);
    system_error("GEONOD");
  };
  if (batch_model()) {
    if (!batch_node(INOD))
      cannot();
    INODX = input::BATSTR.node_number(INOD);
    batch_node_xyz(INOD, XYZ);
    return;
  }
  const std::array<int, 1> ref{INOD};
  std::array<float, 3> w{};
  int NW = 0;
  int ISTAT = 0;
  helvik::GREM73("GNODE", NW, ref, 1, 2, w, 1, ISTAT);
  if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    cannot();
  INODX = rounded(w[0]);
  helvik::GREM73("GCOORD", NW, ref, 1, 3, w, 3, ISTAT);
  if ((ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) || NW < 3)
    cannot();
  std::copy(w.begin(), w.end(), XYZ.begin());
  GEOXYZ(XYZ);
}

void GEOXYZ(std::span<float, 3> XYZ)
{
  const auto& T = GEOMOD.TRNMAT;
  std::array<float, 3> g{};
  // The same sums as a 4 x 4 product with (x, y, z, 1): from 0, in increasing column.
  for (int i = 1; i <= 3; ++i) {
    float s = 0.f;
    s += T(i, 1) * XYZ[0];
    s += T(i, 2) * XYZ[1];
    s += T(i, 3) * XYZ[2];
    s += T(i, 4);
    g[static_cast<std::size_t>(i - 1)] = s;
  }
  std::copy(g.begin(), g.end(), XYZ.begin());
}

namespace {

//! The section kinds GEOSEC looks a geometry number up in, in its order.
constexpr std::array<std::string_view, 8> SECTION_KINDS =
  {"GBARM", "GIORH", "GUSYI", "GCHAN", "GBOX", "GPIPE", "GLSEC", "GBEAMG"};

//! The outer dimension of a section of kind KIND (its place in SECTION_KINDS), W(K) its word K.
template<typename Word>
float diameter_of(std::size_t KIND, const Word& w)
{
  const auto max3 = [](float a, float b, float c) { return std::max(a, std::max(b, c)); };
  switch (KIND) {
  case 0: { // GBARM: height w3, widths w4, w5
    const float D = std::sqrt(0.25f * (w(4) + w(5)) * (w(4) + w(5)) + w(3) * w(3));
    return std::max(D, max3(w(3), w(4), w(5)));
  }
  case 1: { // GIORH: a general beam section when its diagonal exceeds its plain dimensions
    const float D = std::sqrt(0.25f * (w(5) + w(7)) * (w(5) + w(7)) + w(3) * w(3));
    const float C = max3(w(3), w(5), w(7));
    return D > C ? -D : C;
  }
  case 2: { // GUSYI
    const float a = w(5) + w(9) - w(6);
    const float b = w(8) - (w(9) - w(6));
    const float D = std::max(std::sqrt(a * a + w(3) * w(3)), std::sqrt(b * b + w(3) * w(3)));
    return std::max(D, max3(w(3), w(5), w(8)));
  }
  case 3: // GCHAN
    return max3(std::sqrt(w(3) * w(3) + w(5) * w(5)), w(3), w(5));
  case 4: // GBOX
    return max3(std::sqrt(w(3) * w(3) + w(7) * w(7)), w(3), w(7));
  case 5: // GPIPE: the outer diameter w4
    return w(4);
  case 6: // GLSEC
    return std::sqrt(w(3) * w(3) + w(5) * w(5));
  default: // GBEAMG: area only
    return NO_DIMENSION;
  }
}

} // namespace

float section_diameter(std::string_view NAME, std::span<const float> W)
{
  const auto w = [&W](int K) {
    return K <= static_cast<int>(W.size()) ? W[static_cast<std::size_t>(K - 1)] : 0.0f;
  };
  for (std::size_t kind = 0; kind < SECTION_KINDS.size(); ++kind)
    if (platform::text_eq(NAME, SECTION_KINDS[kind]))
      return diameter_of(kind, w);
  return NO_DIMENSION;
}

void GEOSEC(int IGEONO, float& DIAM, float& AREA, platform::Chars SECTYP)
{
  DIAM = NO_DIMENSION;
  AREA = 0.f;
  SECTYP.fill();
  std::array<float, 16> rec{};
  int NW = 0;
  platform::FixedText<8> name;
  std::size_t kind = 0;
  for (; kind < SECTION_KINDS.size(); ++kind) {
    QEFSEC(SECTION_KINDS[kind], IGEONO, name, NW, rec, static_cast<int>(rec.size()));
    if (NW > 0)
      break;
  }
  if (kind == SECTION_KINDS.size())
    return;
  SECTYP = name.view();
  const auto w = [&](int K) { return rec[static_cast<std::size_t>(K - 1)]; };
  DIAM = diameter_of(kind, w);
  switch (kind) {
  case 0: // GBARM
    AREA = w(3) * 0.5f * (w(4) + w(5));
    break;
  case 1: // GIORH
    AREA = w(4) * (w(3) - w(6) - w(8)) + w(5) * w(6) + w(7) * w(8);
    break;
  case 2: // GUSYI
    AREA = (w(3) - w(7) - w(10)) * w(4) + w(7) * w(5) + w(10) * w(8);
    break;
  case 3: // GCHAN
    AREA = 2.f * w(5) * w(6) + (w(3) - 2.f * w(6)) * w(4);
    break;
  case 4: // GBOX
    AREA = w(3) * w(7) - (w(3) - w(5) - w(6)) * (w(7) - 2.f * w(4));
    break;
  case 5: { // GPIPE: inner w3, outer w4, wall w5; a missing dimension completed from the others
    const float DO = w(4);
    float DI = w(3);
    float T = w(5);
    // The ring area (pi/2)(DO + DI) T needs T = (DO - DI) / 2; completing with DO - T and
    // DO - DI (as once done) gives twice the wall and twice the area for buoyancy.
    if (DI == 0.f)
      DI = DO - 2.f * T;
    if (T == 0.f)
      T = 0.5f * (DO - DI);
    // pi/2 as 1.5707963, one unit below numerics::HALF_PI_F: the steel areas of the stored
    // loads were formed with it.
    AREA = (DO + DI) * 1.5707963f * T;
    break;
  }
  case 6: // GLSEC
    AREA = w(5) * w(6) + (w(3) - w(6)) * w(4);
    break;
  default: // GBEAMG: area only
    AREA = w(4);
    break;
  }
}

void GEOLLC(std::string_view COPT, int& IVAL)
{
  const std::string_view OPT = platform::trim(COPT);
  if (OPT == "GET") {
    IVAL = G.date_listing;
  } else if (OPT == "PUT") {
    G.date_listing = IVAL;
  } else {
    shell::MSGPUT("GEOLLC called with illegal value of COPT:");
    shell::MSGAPP(1, OPT);
    shell::MSGUSE(5);
  }
}

void GEODAT(std::string_view PREFIX, int IUNIT, int IHREF)
{
  std::array<int, 1000> list{};
  int NLIST = 1;
  int ISTAT = 0;
  if (GEOMOD.IHIERA(1) != 0) {
    QEFGLS(IHREF, "ALL", 1000, list, NLIST, ISTAT);
    if (ISTAT != 0) {
      shell::MSGPUT("Cannot write DATE information");
      system_error("GEODAT");
    }
  }
  platform::FixedText<20> ext;
  toolkit::QEFEXT("FEM", ext);
  std::vector<int> listed_types;
  std::vector<float> rec(1024);
  for (int n = 0; n < NLIST; ++n) {
    const int REF = list[static_cast<std::size_t>(n)];
    select_top(ISTAT);
    if (ISTAT != 0)
      continue;
    std::array<float, 3> hier{};
    read_hierarchy(std::max(REF, 1), hier, ISTAT);
    if (ISTAT > helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      std::array<float, 3> ident{};
      read_first("IDENT", ident, ISTAT);
      hier[2] = ident[2];
    }
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER) {
      shell::MSGPUT("Cannot write DATE information");
      system_error("GEODAT");
    }
    const int ITYPE = rounded(hier[2]);
    if (std::find(listed_types.begin(), listed_types.end(), ITYPE) != listed_types.end())
      continue;
    listed_types.push_back(ITYPE);
    std::string heading = std::string(platform::trim(PREFIX)) + "T" + std::to_string(ITYPE) +
                          std::string(ext.trimmed());
    heading.resize(std::min<std::size_t>(heading.size(), 80));
    select_superelement(REF <= 1 ? 1 : REF, ISTAT);
    if (ISTAT == helvik::rdb::REFERENCE_NOT_FOUND && REF <= 1)
      ISTAT = 0;
    if (ISTAT != 0)
      continue;
    helvik::RWND73("DATE", 0, ISTAT);
    if (ISTAT != 0)
      continue;
    for (;;) {
      platform::FixedText<8> name("DATE");
      int NW = 0;
      int MAXW = 1024;
      helvik::GREC73(name, NW, rec, MAXW, ISTAT);
      if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
        break;
      NW = std::clamp(NW, 0, 1024);
      if (!heading.empty()) {
        platform::write(IUNIT, "(A)", " ");
        platform::write(IUNIT, "(1X,A)", heading);
        platform::write(IUNIT, "(A)", " ");
        count_lines(IUNIT, 3);
        heading.clear();
      }
      const int NL = NW >= 4 ? rounded(rec[3]) : 0;
      int pos = 6;
      for (int l = 1; l <= NL && pos <= NW; ++l) {
        std::array<int, vks::PACKED_WORDS> w{};
        const int n = std::min(vks::PACKED_WORDS, NW - pos + 1);
        for (int k = 0; k < n; ++k)
          w[static_cast<std::size_t>(k)] =
            helvik::to_word(rec[static_cast<std::size_t>(pos - 1 + k)]);
        platform::FixedText<80> line;
        int nchar = 0;
        int nwords = 0;
        vks::TXPK73(line, nchar, std::span<int>(w).first(static_cast<std::size_t>(n)), nwords, 2);
        // Echoed with NUL padding as blanks (grep took such a listing for a binary file); the
        // record keeps its bytes.
        platform::blank_control_characters(line);
        platform::write(IUNIT, "(1X,A80)", line);
        count_lines(IUNIT, 1);
        pos += std::max(nwords, 1);
      }
      platform::write(IUNIT, "(A)", " ");
      count_lines(IUNIT, 1);
    }
  }
  select_top(ISTAT);
}

} // namespace interface
