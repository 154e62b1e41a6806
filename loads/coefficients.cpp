// coefficients.cpp: the coefficient selection of a member point by source priority (CHYD84).
// Notation: z up from the mudplane; member axes with axis 2 along the member; m.
#include "loads/coefficients.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <array>
#include <cstddef>
#include <string_view>

#include "input/blocks/coftab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seatab.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"

#include "loads/api.h"
#include "loads/blocks/member_block.h"
#include "loads/coefficient_tables.h"
#include "loads/point_inputs.h"
#include "loads/shielding.h"
#include "loads/trace.h"

namespace loads {

CoefficientSelection coefficient_selection;

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

//! Whether the source name NAME is the keyword WORD (trailing blanks and NULs ignored). The
//! priority list is read at every point of every member and step: this inline test replaces the
//! general text comparison, which took a third of a member-step.
bool is_source(const platform::FixedText<10>& NAME, std::string_view WORD)
{
  const std::string_view V = NAME.view();
  if (V.size() < WORD.size())
    return false;
  for (std::size_t i = 0; i < WORD.size(); ++i) // mostly decided by the first character
    if (V[i] != WORD[i])
      return false;
  for (std::size_t i = WORD.size(); i < V.size(); ++i)
    if (V[i] != ' ' && V[i] != '\0')
      return false;
  return true;
}

//! The sources of the priority list.
enum Source : unsigned char { OTHER, FEM, API, COEF, FUNC, SPEC, CDIR };

//! The sources the priority list names, read anew only when its text has changed. Every point
//! of every member asks.
const std::array<unsigned char, 6>& priority_sources()
{
  auto& SEL = coefficient_selection;
  // The six names lie one after the other in the block: its 60 characters are compared as
  // seven words of 8 and one of 4 with the text last read.
  static_assert(sizeof(input::EXECTL.CPRI) == 60);
  const char* text = reinterpret_cast<const char*>(&input::EXECTL.CPRI);
  bool same = SEL.priority_read;
  for (std::size_t w = 0; same && w < 7; ++w) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, text + 8 * w, 8);
    std::memcpy(&b, SEL.priority_text.data() + 8 * w, 8);
    same = a == b;
  }
  if (same) {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::memcpy(&a, text + 56, 4);
    std::memcpy(&b, SEL.priority_text.data() + 56, 4);
    same = a == b;
  }
  if (same)
    return SEL.priority_sources;
  for (int p = 1; p <= 6; ++p) {
    const auto& NAME = input::EXECTL.CPRI(p);
    unsigned char S = OTHER;
    for (const auto& [WORD, CODE] : {std::pair<std::string_view, Source>{"FEM", FEM},
                                     {"API", API},
                                     {"COEF", COEF},
                                     {"FUNC", FUNC},
                                     {"SPEC", SPEC},
                                     {"CDIR", CDIR}})
      if (is_source(NAME, WORD))
        S = CODE;
    SEL.priority_sources[static_cast<std::size_t>(p - 1)] = S;
  }
  std::memcpy(SEL.priority_text.data(), text, 60);
  SEL.priority_read = true;
  return SEL.priority_sources;
}

//! The recorded name of each source, blank for none, padded once: CHYD84 records one at
//! every point.
const std::array<platform::FixedText<10>, 7> SOURCE_NAME = [] {
  std::array<platform::FixedText<10>, 7> N{};
  N[FEM] = "FEM";
  N[API] = "API";
  N[COEF] = "COEF";
  N[FUNC] = "FUNC";
  N[SPEC] = "SPEC";
  N[CDIR] = "CDIR";
  return N;
}();

// The slots in the order of the given marks.
enum Slot : std::size_t { CD1, CD2, CD3, CM1, CM2, CM3 };
constexpr std::array<float, 6> DEFAULTS{0.7f, 0.0f, 0.7f, 2.0f, 0.0f, 2.0f};

// Property codes 501 .. 506 of the model and the slot each fills (KPROP index = code - 499).
constexpr std::array<Slot, 6> PROPERTY_SLOT{CD2, CD1, CD3, CM2, CM1, CM3};

// clang-format off
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE CHYD84')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETER:'/'    XYZS: ',3E10.2/'    AND COMMON INPUT PARAMETER:'/'    ISEG=',I4)";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE CHYD84')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    IERR = ',I5/'    AND COMMON OUTPUT PARAMETRS:'/'    DIA=',E10.2,' CD: ',3F7.3,' CM: ',3F7.3)";
constexpr std::string_view WARNING_FMT = "(/' *** WARNING FROM CHYD84'/'     HYDRODYNAMIC COEFFICIENTS WERE NOT SPECIFIED FOR',' MEMBER NO.',I5,' STYPE=',I3,' INDEX=',I3/'     DEFAULT VALUES WERE USED,',' CD: ',3F7.3,' CM: ',3F7.3)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM CHYD84'/'     ERROR FLAG = ',I5)";
// clang-format on

//! The slot S of MEMBER.
float& slot(Slot S)
{
  auto& M = MEMBER;
  switch (S) {
  case CD1:
    return M.CD1;
  case CD2:
    return M.CD2;
  case CD3:
    return M.CD3;
  case CM1:
    return M.CM1;
  case CM2:
    return M.CM2;
  default:
    return M.CM3;
  }
}

//! Slot S := V, marked as given.
void give(Slot S, float V)
{
  slot(S) = V;
  coefficient_selection.given[S] = true;
}

//! The fixed drag and inertia values of a damping or added-mass pass over a rule's values.
void pass_replacements()
{
  auto& M = MEMBER;
  if (input::EXECTL.IDAMP > 0) {
    M.CD1 = M.CD3 = 0.7f;
    M.CD2 = 0.0f;
  }
  if (input::EXECTL.IMASS > 0) {
    M.CM1 = M.CM3 = 2.0f;
    M.CM2 = 0.0f;
  }
}

//! Whether the analysis has any table or rule source.
bool has_table_or_rule()
{
  const auto& T = input::COFTAB;
  return T.COEF_count > 0 || T.CDIA_count > 0 || T.CDRG.count > 0 || T.CMAS.count > 0 ||
         input::EXECTL.IAPI != 0;
}

//! The model's coefficients: true when it gives at least one.
bool model_source()
{
  bool any = false;
  for (std::size_t k = 0; k < PROPERTY_SLOT.size(); ++k) {
    const int I = static_cast<int>(k) + 2; // code 501 + k
    if (MEMBER.KPROP(I) == 1) {
      give(PROPERTY_SLOT[k], MEMBER.VPROP(I));
      any = true;
    }
  }
  return any;
}

//! The values of the member's SPEC (CDN, CDL, CMN, CML) or CDIR (six slots) card that are not
//! negative: true when there is one.
bool member_card_source(bool directional)
{
  bool any = false;
  const auto put = [&any](float V, std::initializer_list<Slot> SLOTS) {
    if (V < 0.0f)
      return; // not given
    for (const Slot S : SLOTS)
      give(S, V);
    any = true;
  };
  if (directional) {
    const auto& L = input::MEMLST.CDIR;
    const int K = MEMBER.ISDIR;
    for (std::size_t s = 0; s < 6; ++s)
      put(L(K, input::CDIR_CD1 + static_cast<int>(s)), {static_cast<Slot>(s)});
  } else {
    const auto& L = input::MEMLST.SPEC;
    const int K = MEMBER.ISPEC;
    put(L(K, input::SPEC_CDN), {CD1, CD3});
    put(L(K, input::SPEC_CDL), {CD2});
    put(L(K, input::SPEC_CMN), {CM1, CM3});
    put(L(K, input::SPEC_CML), {CM2});
  }
  return any;
}

void warn_defaults()
{
  const auto& M = MEMBER;
  const auto& P = coefficient_inputs;
  shell::LINCNT(-4);
  platform::write(
    LISTING, WARNING_FMT, P.MEMBEX, P.ISETYP, P.ISEL, M.CD1, M.CD2, M.CD3, M.CM1, M.CM2, M.CM3);
  shell::LINCNT(4);
}

} // namespace

void CHYD84(std::span<const float, 3> XYZS,
            bool& LCDFIX,
            bool& LCMFIX,
            float& DSIN,
            float& DSDR,
            int& IERR)
{
  const int level = shell::print_level();
  auto& M = MEMBER;
  if (level >= 7) {
    platform::write(LISTING, ENTER_FMT);
    shell::LINCNT(2);
    if (level >= 8) {
      platform::write(LISTING, INPUT_FMT, XYZS, M.ISEG);
      shell::LINCNT(4);
    }
  }

  // Clear.
  auto& SEL = coefficient_selection;
  for (std::size_t s = 0; s < 6; ++s)
    slot(static_cast<Slot>(s)) = 0.0f;
  SEL.given = {};
  SEL.COFSRC = SOURCE_NAME[OTHER];

  // The diameters: a SPEC diameter replaces the member's, whatever the list's order.
  if (M.ISPEC > 0 && input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM) > 0.0f)
    M.DIA = input::MEMLST.SPEC(M.ISPEC, input::SPEC_DIAM);
  const float D = M.DIA;
  DSDR = D + 2.0f * M.HMGRW;
  DSIN = M.INFLG > 0 ? DSDR : D;
  const float TABLE_DSDR = DSDR; // the table rules' diameters, whatever the API source does
  const float TABLE_DSIN = DSIN;

  // The sources in the order of the list.
  const auto& X = input::EXECTL;
  const auto& T = input::COFTAB;
  int ISTAT = 0;
  const auto& SOURCES = priority_sources();
  for (int p = 1; p <= 6 && ISTAT >= 0; ++p) {
    const unsigned char S = SOURCES[static_cast<std::size_t>(p - 1)];
    if (S == FEM) {
      if (model_source())
        SEL.COFSRC = SOURCE_NAME[FEM];
    } else if (S == API) {
      if (X.IAPI == 0)
        continue;
      std::array<float, 2> DIN{};
      std::array<float, 2> DDR{};
      HAPI84(XYZS, DIN, DDR, ISTAT);
      if (ISTAT < 0)
        break;
      pass_replacements();
      DSIN = DIN[0];
      DSDR = DDR[0];
      SEL.COFSRC = SOURCE_NAME[API];
    } else if (S == COEF) {
      if (T.COEF_count <= 0)
        continue;
      HDPT84(XYZS, TABLE_DSDR, TABLE_DSIN, ISTAT);
      if (ISTAT < 0)
        break;
      SEL.COFSRC = SOURCE_NAME[COEF];
    } else if (S == FUNC) {
      if (T.CDIA_count > 0) {
        HDIA84(XYZS, TABLE_DSDR, TABLE_DSIN, ISTAT);
      } else if (T.CDRG.count > 0 && T.CMAS.count > 0) {
        HKAR84(XYZS, TABLE_DSDR, TABLE_DSIN, ISTAT);
        if (ISTAT < 0)
          break;
        pass_replacements();
      } else {
        continue;
      }
      if (ISTAT < 0)
        break;
      SEL.COFSRC = SOURCE_NAME[FUNC];
    } else if (S == SPEC) {
      if (M.ISPEC > 0 && member_card_source(false))
        SEL.COFSRC = SOURCE_NAME[SPEC];
    } else if (S == CDIR) {
      if (M.ISDIR > 0 && member_card_source(true))
        SEL.COFSRC = SOURCE_NAME[CDIR];
    }
  }

  if (ISTAT >= 0) {
    // Members whose inertia is given as 0 for the MacCamy-Fuchs force still get added mass.
    if (X.IMASS > 0 && input::INPCNT.IOPT(input::OPT_MACCAMY_FUCHS) != 0 && M.CM1 < 1.0E-6f) {
      M.CM1 = M.CM3 = 2.0f;
      M.CM2 = 0.0f;
    }

    // Defaults, only without any table or rule source.
    if (!has_table_or_rule()) {
      for (std::size_t s = 0; s < 6; ++s)
        if (!SEL.given[s])
          slot(static_cast<Slot>(s)) = DEFAULTS[s];
      const bool defaulted =
        !SEL.given[CD1] || !SEL.given[CD3] || !SEL.given[CM1] || !SEL.given[CM3];
      const bool last_call =
        M.ISEG == M.NSEG && M.ISTEP == M.NSTEP && M.ISEA == input::SEATAB.NSEAST;
      if (defaulted && last_call)
        warn_defaults();
    }

    // Normal coefficients fixed by member-specific sources.
    LCDFIX = SEL.given[CD1] && SEL.given[CD3];
    LCMFIX = SEL.given[CM1] && SEL.given[CM3];

    // Shielding of a conductor array, last.
    if (M.ICOND >= 1)
      CSHF84(M.ICOND, XYZS, ISTAT);
  }

  // Failure.
  if (ISTAT < 0) {
    IERR = -1;
    platform::write(LISTING, ERROR_FMT, IERR);
    shell::LINCNT(3);
    return;
  }

  if (level >= 7) {
    platform::write(LISTING, LEAVE_FMT);
    shell::LINCNT(2);
    if (level >= 9 && !trace_values(4,
                                    shell::Counted::AFTER,
                                    OUTPUT_FMT,
                                    IERR,
                                    M.DIA,
                                    M.CD1,
                                    M.CD2,
                                    M.CD3,
                                    M.CM1,
                                    M.CM2,
                                    M.CM3)) {
      IERR = -2;
      platform::write(LISTING, ERROR_FMT, IERR);
      shell::LINCNT(3);
    }
  }
}

bool coefficients_fixed_at_point()
{
  if (shell::print_level() >= 7 || MEMBER.ICOND >= 1)
    return false;
  const auto& X = input::EXECTL;
  const auto& T = input::COFTAB;
  for (const unsigned char S : priority_sources()) {
    if (S == API && X.IAPI != 0)
      return false;
    if (S == FUNC && T.CDIA_count <= 0 && T.CDRG.count > 0 && T.CMAS.count > 0)
      return false; // the Reynolds and KC tables
  }
  return true;
}

} // namespace loads
