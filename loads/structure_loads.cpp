// structure_loads.cpp: SLOA84, one load pass over every superelement type and occurrence of the
// structure: the member and node tables of each type, its loads file, the leg permeability and
// the member loop of each occurrence (the mass pass on the first occurrence, whose added mass the
// totals count once for every occurrence, then the loads).
// Notation: node coordinates global x, y, z of the occurrence in the model's own z.
#include "loads/stages.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seatab.h"
#include "input/summary.h"
#include "interface/geometry.h"
#include "interface/loads_file.h"
#include "interface/queries.h"
#include "loads/added_mass.h"
#include "loads/blocks/load_stage.h"
#include "loads/blocks/structure.h"
#include "loads/leg.h"
#include "loads/member_loop.h"
#include "loads/trace.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view HEADING_FMT = "(//' STRUCTURE LOADS: '/' ----------------')";
constexpr std::string_view ELIMINATED_FMT = "(///' SUPERELEMENT TYPE NO',I4,' IS ELIMINATED. NO LOADS OR ADDED MASS CALCULATED.')";
constexpr std::string_view NUMBERING_FMT = "(//' SUPERELEMENT TYPE  :',I10//'    THE HIGHEST LOAD CASE NUMBER ON THE',' FEM INTERFACE FILE IS :',I10/'    THE INITIAL LOAD CASE NUMBER ON THE',' LOAD FILE IS          :',I10/)";
constexpr std::string_view LAST_LOAD_CASE_FMT = "(/' *** ERROR: THE LOAD CASES OF SUPERELEMENT TYPE',I5,' ARE NUMBERED UP TO',I11,', ABOVE',I9,','/'     THE LARGEST NUMBER A LOADS FILE HOLDS (FROM THE LONO CARD, OR THE MODEL''S HIGHEST + 1)')";
constexpr std::string_view OVERLAP_FMT = "(/' *** WARNING *** LOADCASE NUMBERS WILL OVERLAP ON THE',' FEM INTERFACE FILE AND THE LOAD FILE'/)";
constexpr std::string_view OCCURRENCE_FMT = "(///' SUPERELEMENT TYPE NO',I4,'   INDEX',I3,'  (',I8,' BASIC ELEMENTS,',I8,' MEMBERS AND ',I8,' NODES, ',I2,' ACTUAL SUPERELEMENTS OF THAT TYPE )')";
constexpr std::string_view ELEMENT_HEADING_FMT = "('    IMEMB   MEMBEX     INOD1     INOD2     DIAM')";
constexpr std::string_view ELEMENT_FMT = "(4X,I4,3I10,2X,G10.4)";
constexpr std::string_view NODE_HEADING_FMT = "('    INOD     NODEX')";
constexpr std::string_view NODE_FMT = "(4X,I4,I10)";
constexpr std::string_view XYZ_HEADING_FMT = "('    XYZNOD:')";
constexpr std::string_view XYZ_FMT = "(4X,I3,2X,3G10.3)";
constexpr std::string_view TRANS_FMT = "('    TRANS:'/(4X,3G12.5))";
constexpr std::string_view NOTICE_FMT = "(/' *** NOTICE : THE HYDRODYNAMIC ADDED MASS AND/OR',' DAMPING FROM THE',' FIRST OCCURRENCE OF THIS SUPERELEMENT TYPE IS USED')";
constexpr std::string_view ALLOCATION_FMT = "(5X,' Array allocation error, stat=',I8)";
constexpr std::string_view GEOMETRY_NUMBER_FMT = "('     NO GEOMETRY NUMBER FOR BEAM ELEMENT',I10)";
constexpr std::string_view DIAMETER_FMT = "('     BEAM ELEMENT',I10,' HAS THE ',A,' DIAMETER',1P,E12.4,', BEYOND THE LIMIT',E11.4)";
constexpr std::string_view NO_NUMBER_DIAMETER_FMT = "('     BEAM ELEMENT',I10,' HAS A ',A,' DIAMETER THAT IS NOT A FINITE NUMBER')";
constexpr std::string_view END_NODE_FMT = "('     BEAM ELEMENT',I10,' HAS AN END NODE OUTSIDE THE',I10,' NODES OF ITS SUPERELEMENT')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM SLOA84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE SLOA84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE SLOA84')";
// clang-format on

constexpr int MAX_ELEMENT_NODES = 20;
//! The diameter GEOSEC gives a section that has none (a beam given by its properties only).
constexpr float NO_SECTION_DIAMETER = -999999.f;
constexpr float DIRECT_TIME_STEP = 1.0e-6f; // direct-summation time steps above this

//! A card value used as an integer: the value plus 0.1, truncated.
int card_int(float V)
{
  return static_cast<int>(V + 0.1f);
}

bool geometry_failed()
{
  return shell::SAFE.error_flag() < 0;
}

//! Whether superelement type ISETYP is excluded by a SELI card.
bool excluded(int ISETYP)
{
  const auto& G = input::GEOINP;
  const int n = std::clamp(G.NSELI, 0, G.SELI.size());
  for (int i = 1; i <= n; ++i)
    if (card_int(G.SELI(i)) == ISETYP)
      return true;
  return false;
}

//! The occurrence's transformation and its inverse. False on failure.
bool occurrence_axes()
{
  interface::GEOTRA(tables.TRANS.view());
  if (geometry_failed())
    return false;
  std::array<float, 15> work{};
  std::array<int, 3> ip{};
  int ISTAT = 0;
  numerics::MATINV(tables.TRANS.view(),
                   3,
                   tables.TRINV.view(),
                   platform::View2<float>(work.data(), 3, 5),
                   platform::View1<int>(ip.data(), 3),
                   ISTAT);
  if (ISTAT != 0)
    return false;
  if (shell::print_level() >= 6) {
    std::vector<float> t;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        t.push_back(tables.TRANS(i, j));
    shell::LINCNT(4);
    platform::write(LISTING, TRANS_FMT, t);
  }
  return true;
}

//! The member and node tables of the current occurrence from the geometry access (the same
//! calls serve a structure given on cards). False on failure.
bool fill_tables()
{
  TypeBlock& T = type_block;
  T.MMAX = 0;
  T.NMEMB = 0;
  for (int i = 1; i <= T.NBELM; ++i) {
    int ITYP = 0, NENOD = 0;
    std::array<int, MAX_ELEMENT_NODES> NODES{};
    interface::GEOELE(i, tables.MEMBEX(i), ITYP, NENOD, NODES);
    if (geometry_failed())
      return false;
    T.MMAX = std::max(T.MMAX, tables.MEMBEX(i));
    if (ITYP != interface::BEAM_ELEMENT) {
      tables.INOD1(i) = 0;
      tables.INOD2(i) = 0;
      tables.DIAM(i) = NOT_A_BEAM;
      continue;
    }
    // The end nodes index the node table: a model whose beam names a node it does not hold is
    // refused here rather than read outside the table.
    if (NENOD < 2 || NODES[0] < 1 || NODES[0] > T.NNOD || NODES[1] < 1 || NODES[1] > T.NNOD) {
      shell::LINCNT(1);
      platform::write(LISTING, END_NODE_FMT, tables.MEMBEX(i), T.NNOD);
      model_file_line();
      return false;
    }
    tables.INOD1(i) = NODES[0];
    tables.INOD2(i) = NODES[1];
    ++T.NMEMB;
    std::array<int, 1> IGEONO{};
    int NVAL = 0;
    int ISTAT = 0;
    // A status of 1 (one geometry number per node, the list cut to the first) is accepted.
    interface::QEFGF1("GEONO", i, 1, NVAL, IGEONO, ISTAT);
    if (ISTAT < 0 || NVAL < 1 || IGEONO[0] < 1) {
      if (ISTAT >= 0) { // the query said nothing: say which element
        shell::LINCNT(1);
        platform::write(LISTING, GEOMETRY_NUMBER_FMT, tables.MEMBEX(i));
        model_file_line();
      }
      return false;
    }
    interface::GEOSEC(IGEONO[0], tables.DIAM(i), tables.SECARE(i), tables.SECTYP(i).chars());
    if (geometry_failed())
      return false;
    // A model file's section is held to the diameter limit of the cards: a diameter of 1e30 or
    // not a number once went on into every load of the member. The mark of a section without a
    // diameter (-999999) is no diameter.
    const float D = tables.DIAM(i);
    if (D != NO_SECTION_DIAMETER && !(std::fabs(D) <= input::DIAMETER_LIMIT)) {
      shell::LINCNT(1);
      if (std::isfinite(D))
        platform::write(LISTING,
                        DIAMETER_FMT,
                        tables.MEMBEX(i),
                        tables.SECTYP(i).trimmed(),
                        D,
                        input::DIAMETER_LIMIT);
      else // the edit descriptors show it as asterisks
        platform::write(
          LISTING, NO_NUMBER_DIAMETER_FMT, tables.MEMBEX(i), tables.SECTYP(i).trimmed());
      model_file_line();
      return false;
    }
  }
  for (int n = 1; n <= T.NNOD; ++n) {
    std::array<float, 3> XYZ{};
    interface::GEONOD(n, tables.NODEX(n), XYZ);
    if (geometry_failed())
      return false;
    for (int k = 1; k <= 3; ++k)
      tables.XYZNOD(n, k) = XYZ[static_cast<std::size_t>(k - 1)];
  }
  return true;
}

//! The listing of the occurrence's tables (print level 6 and more, first pass).
void list_tables()
{
  const TypeBlock& T = type_block;
  shell::LINCNT(-(1 + T.NBELM));
  platform::write(LISTING, ELEMENT_HEADING_FMT);
  shell::LINCNT(1);
  for (int i = 1; i <= T.NBELM; ++i) {
    shell::LINCNT(1);
    platform::write(
      LISTING, ELEMENT_FMT, i, tables.MEMBEX(i), tables.INOD1(i), tables.INOD2(i), tables.DIAM(i));
  }
  shell::LINCNT(1);
  platform::write(LISTING, NODE_HEADING_FMT);
  for (int n = 1; n <= T.NNOD; ++n) {
    shell::LINCNT(1);
    platform::write(LISTING, NODE_FMT, n, tables.NODEX(n));
  }
  shell::LINCNT(1);
  platform::write(LISTING, XYZ_HEADING_FMT);
  for (int n = 1; n <= T.NNOD; ++n) {
    shell::LINCNT(1);
    platform::write(
      LISTING, XYZ_FMT, n, tables.XYZNOD(n, 1), tables.XYZNOD(n, 2), tables.XYZNOD(n, 3));
  }
}

//! The member loop of the pass's kind: direct summation for a time-domain sea summed at the
//! points, else the ordinary one.
void member_loop(int& IERR)
{
  const bool direct =
    input::EXECTL.LOADFS == 3 && input::SEATAB.WAVGEN(input::WAVGEN_TIME_STEP) > DIRECT_TIME_STEP;
  if (direct)
    SULD84_direct(IERR);
  else
    SULD84(IERR);
}

//! The occurrences of the current type: tables, leg factors, mass pass, load pass. False on
//! failure.
bool occurrences(bool first_pass)
{
  TypeBlock& T = type_block;
  auto& X = input::EXECTL;
  for (T.ISEL = 1; T.ISEL <= T.NSEL; ++T.ISEL) {
    added_mass.heading_printed = false; // the added-mass table heads every occurrence
    interface::GEOCUR(T.ITYPE, T.ISEL);
    if (geometry_failed() || !occurrence_axes() || !fill_tables())
      return false;
    if (first_pass) {
      shell::LINCNT(4);
      platform::write(LISTING, OCCURRENCE_FMT, T.ISETYP, T.ISEL, T.NBELM, T.NMEMB, T.NNOD, T.NSEL);
      if (shell::print_level() >= 6)
        list_tables();
    }
    // Every occurrence has the type's members: too many are refused before any load is
    // computed, not after every earlier member was loaded and written.
    if (T.ISEL == 1 && !member_counts_within_limits())
      return false;

    for (int i = 1; i <= tables.elements(); ++i)
      tables.CPERM(i) = 1.0f;
    int IERR = 0;
    MLEG84(IERR);
    if (IERR < 0)
      return false;

    if (X.IMASS > 0 || X.IDAMP > 0) {
      if (T.ISEL == 1) {
        start_type_mass(tables.TRINV);
        member_loop(IERR);
        if (IERR < 0)
          return false;
      } else {
        // The first occurrence's records serve this one; the totals count it in its own axes.
        add_occurrence_mass(tables.TRANS);
        if (first_pass) {
          shell::LINCNT(2);
          platform::write(LISTING, NOTICE_FMT);
        }
      }
    }
    if (X.LOADFS > 0) {
      const int IMASS = X.IMASS;
      const int IDAMP = X.IDAMP;
      X.IMASS = 0;
      X.IDAMP = 0;
      member_loop(IERR);
      X.IMASS = IMASS;
      X.IDAMP = IDAMP;
      if (IERR < 0)
        return false;
    }
  }
  return true;
}

//! One superelement type ITYPE. False on failure (the member tables and the loads file are
//! left as they are).
bool one_type(int LONO0, int& NLOADMX)
{
  TypeBlock& T = type_block;
  auto& X = input::EXECTL;
  const bool first_pass = X.IFPASS != 0;
  const bool write_loads = X.IWRLOD != 0;

  interface::GEOSEL(T.ITYPE, T.ISETYP, T.NSEL, T.NBELM, T.NNOD, T.NLOAD);
  if (geometry_failed())
    return false;
  T.NMEMB = 0;
  if (excluded(T.ISETYP)) {
    if (first_pass) {
      shell::LINCNT(4);
      platform::write(LISTING, ELIMINATED_FMT, T.ISETYP);
    }
    return true;
  }

  int IERR = 0;
  tables.allocate(T.NBELM, T.NNOD, IERR);
  if (IERR < 0) {
    // The tables cannot be had: the pass cannot go on without them.
    shell::LINCNT(1);
    platform::write(LISTING, ALLOCATION_FMT, 1);
    return false;
  }

  // Load-case numbering of the type's file.
  NLOADMX = std::max(NLOADMX, T.NLOAD);
  X.LONO = LONO0 != 0 ? LONO0 : T.NLOAD + 1;
  if (first_pass) {
    shell::LINCNT(-7);
    platform::write(LISTING, NUMBERING_FMT, T.ISETYP, T.NLOAD, X.LONO);
    shell::LINCNT(7);
    if (X.LONO <= T.NLOAD) {
      shell::LINCNT(3);
      platform::write(LISTING, OVERLAP_FMT);
    }
  }

  const int NLC = input::SEATAB.NSTAT * input::INPCNT.NDEPTH * T.NSEL;
  // The last number of the type's file: the input held that of one occurrence from a LONO card;
  // a model's further occurrences, or its own highest load case, can take it beyond what the
  // file's records hold, where numbers are shared (and past the int range wrap).
  const std::int64_t LAST = input::last_load_case(X.LONO, input::load_case_count(T.NSEL));
  if (write_loads && LAST > input::LONO_LIMIT) {
    shell::LINCNT(3);
    platform::write(LISTING,
                    LAST_LOAD_CASE_FMT,
                    T.ISETYP,
                    static_cast<int>(std::min<std::int64_t>(LAST, INT_MAX)),
                    input::LONO_LIMIT);
    return false;
  }
  const int NDOF = input::INPCNT.IOPT(input::OPT_ENDS_AT_NODES) != 0 ? 3 : 6;
  const int ICMPLX = X.LOADFS == 2 ? 1 : 0;
  const int IFLOAD = load_stage.IFLOAD;
  if (write_loads) {
    interface::NEWTYP(T.ISETYP, NLC, T.NNOD, NDOF, ICMPLX, IFLOAD, IERR);
    if (IERR < 0)
      return false;
  }

  if (!occurrences(first_pass))
    return false;

  tables.release();
  if (write_loads) {
    interface::ENDTYP(T.ISETYP, X.LONO, NLC, T.NNOD, NDOF, ICMPLX, IFLOAD, IERR);
    if (IERR < 0)
      return false;
  }
  if (T.ISETYP != X.ISETOP)
    X.LONO = LONO0; // only the top superelement's numbering outlives its type
  return true;
}

} // namespace

void SLOA84(int& IERR)
{
  IERR = 0;
  auto& X = input::EXECTL;
  TypeBlock& T = type_block;
  totals.clear();
  const int LONO0 = X.LONO;
  const bool first_pass = X.IFPASS != 0;
  const int level = shell::print_level();
  if (level >= 3) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (first_pass) {
    shell::LINCNT(-4);
    platform::write(LISTING, HEADING_FMT);
    shell::LINCNT(4);
  }

  if (X.IMODE > 0)
    interface::GEONTY(input::GEOINP.NTYPE);
  T.NTYPE = input::GEOINP.NTYPE;
  int NLOADMX = 0;
  const int NTYPE = T.NTYPE;
  for (T.ITYPE = 1; T.ITYPE <= NTYPE; ++T.ITYPE) {
    if (!one_type(LONO0, NLOADMX)) {
      IERR = -1;
      shell::LINCNT(3);
      platform::write(LISTING, ERROR_FMT, IERR);
      return;
    }
  }
  if (X.LONO == 0 && NLOADMX == 0)
    X.LONO = 1;

  if (level >= 3) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace loads
