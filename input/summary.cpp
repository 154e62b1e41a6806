// summary.cpp: the pieces the sections of the input summary share: headings, traces, the
// member-range lists, and the checks and write-backs that the later stages rely on, which run
// both inside the summary and, silently but for their errors, when the summary is switched off.
#include "input/summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/newwave_spectrum.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "input/blocks/tankcm.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/superelement_types.h"

namespace input {

namespace {

// clang-format off
constexpr std::string_view MAGNITUDE_FMT = "(/'    *** ERROR: ',A,' = ',A,' IS BEYOND THE LIMIT',1P,E11.4,' ***')";
constexpr std::string_view POSITIVE_FMT = "(/'    *** ERROR: ',A,' = ',A,' MUST BE GREATER THAN 0.0 ***')";
constexpr std::string_view BELOW_FMT = "(/'    *** ERROR: ',A,' = ',A,' IS BELOW THE LIMIT',1P,E11.4,' ***')";
constexpr std::string_view BELOW_FLOOR_FMT = "(/'    *** ERROR: KPRT POINT NO.',I4,' LIES BELOW THE SEA FLOOR, Z = ',A,' ***')";
constexpr std::string_view HEADING_FMT = "(//A/1X,A)";
constexpr std::string_view HEADING_BLANK_FMT = "(//A/1X,A/)";

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE ',A,' ')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE ',A,' ')";
constexpr std::string_view LOGCHK_FMT = "(A/'       LOGCHK = ',L1)";
constexpr std::string_view LOGERR_FMT = "(A/'       LOGERR = ',L1)";

// Member-range lists: the header lines.
constexpr std::string_view LIST_BY = "                              BY       OF      AND ACTUAL";
constexpr std::string_view LIST_THIRD = "    ( OR SETNAME )            OF      TYPE       INDEX";
constexpr std::string_view LIST_THIRD_APIM = "                              OF      TYPE       INDEX";
constexpr std::string_view LIST_HEADER_FMT = "(//A/A/A/)";
constexpr std::string_view LIST_HEADER_CDWN_FMT = "(/A/A/A/)";

// Row layouts: set name, single member, range.
constexpr std::string_view MEMG_SET_FMT = "(4X,A8,21X,I8,3X,I8,7X,I5)";
constexpr std::string_view MEMG_ONE_FMT = "(1X,I8,24X,I8,3X,I8,7X,I5)";
constexpr std::string_view MEMG_RANGE_FMT = "(1X,I8,6X,I8,1X,I8,1X,I8,3X,I8,7X,I5)";
constexpr std::string_view SPEC_SET_FMT = "(4X,A8,21X,I8,3X,I8,3X,A12,4F7.3)";
constexpr std::string_view SPEC_ONE_FMT = "(1X,I8,24X,I8,3X,I8,3X,A12,4F7.3)";
constexpr std::string_view SPEC_RANGE_FMT = "(1X,I8,6X,I8,1X,I8,1X,I8,3X,I8,3X,A12,4F7.3)";
constexpr std::string_view CDIR_SET_FMT = "(4X,A8,20X,I8,3X,I8,10X,6F7.3)";
constexpr std::string_view CDIR_ONE_FMT = "(1X,I8,23X,I8,3X,I8,10X,6F7.3)";
constexpr std::string_view CDIR_RANGE_FMT = "(1X,I8,3X,I8,3X,I8,1X,I8,3X,I8,10X,6F7.3)";
constexpr std::string_view CDWN_SET_FMT = "(4X,A8,21X,I8,3X,I8,10X,F5.3,8X,3X,F5.3)";
constexpr std::string_view CDWN_ONE_FMT = "(1X,I8,24X,I8,3X,I8,10X,F5.3,8X,3X,F5.3)";
constexpr std::string_view CDWN_RANGE_FMT = "(1X,I8,6X,I8,1X,I8,1X,I8,3X,I8,10X,F5.3,8X,3X,F5.3)";
constexpr std::string_view APIM_ONE_FMT = "(1X,I8,24X,I8,3X,I8,3X,2I6,4F7.3)";
constexpr std::string_view APIM_RANGE_FMT = "(1X,I8,6X,I8,1X,I8,1X,I8,3X,I8,3X,2I6,4F7.3)";
constexpr std::string_view DIAM_FMT = "(F12.3)";

constexpr std::string_view IMEM_BELOW_ONE_FMT = "(/'    *** ERROR: IMEM=0 IS AN ILLEGAL VALUE')";
constexpr std::string_view IMEM_MISSING_FMT = "(/'    *** ERROR: ',A4,' CARD WITH IMEM=',I5,' DO NOT EXISTS')";

// The checks that protect the later stages.
constexpr std::string_view STREAM_ORDER_FMT = "(/'    *** ERROR: STREAM FUNCTION WAVE THEORY OF ORDER',I4,' EXCEEDS MAXIMUM VALUE OF ORDER',I4,' ***')";
constexpr std::string_view FREQUENCY_COUNT_FMT = "(/'    *** ERROR: NUMBER OF FREQUENCIES NOMG=',I6,' ON CARD TYPE ',A4,' EXCEEDS MAXIMUM VALUE OF',I4,' ***')";
constexpr std::string_view SINGLE_FREQUENCY_FMT = "(/'    *** ERROR: NUMBER OF FREQUENCIES NOMG=1 IS MEANINGLESS WITH A RANGE ON CARD TYPE FRQ ***')";
constexpr std::string_view SIMULATION_LENGTH_FMT = "(/'    *** ERROR: THE SIMULATION LENGTH IS SHORTER THAN ONE TIME INCREMENT ***')";
constexpr std::string_view TOO_LONG_FMT = "(/'    *** ERROR: SIMULATION LENGTH TOO LONG ***'/'               MAXIMUM SIMULATION LENGTH WITH PRESENT SEASTATE IS: ',F12.3)";
constexpr std::string_view TCUT_FMT = "(/'    *** ERROR: THE VALUE OF TCUT IS MEANINGLESS ***')";
// clang-format on

constexpr float SMALL = 1.0E-6f;
// The floor of a wind profile's level, height exponent and mean period ratio (wind_floors).
constexpr float WIND_FLOOR = 1.0E-6f;

// The longest underline of a heading.
constexpr std::string_view HYPHEN_LINE =
  "----------------------------------------------------------------------------------------------";

// The range columns of an entry, converted.
struct RangeFields {
  int from = 0;
  int through = 0;
  int step = 0;
  int type = 0;
  int index = 0;
};

template<class List>
RangeFields range_fields(const List& L, int K, bool NEAREST)
{
  auto conv = [NEAREST](float X) { return NEAREST ? nint_of(X) : int_of(X); };
  RangeFields F{conv(L(K, RANGE_FROM)),
                conv(L(K, RANGE_THROUGH)),
                conv(L(K, RANGE_STEP)),
                conv(L(K, RANGE_TYPE)),
                conv(L(K, RANGE_INDEX))};
  // A step of 0 and a superelement index of 0 are printed as 1.
  if (F.step == 0)
    F.step = 1;
  if (F.index == 0)
    F.index = 1;
  return F;
}

enum class RowForm { SET, ONE, RANGE };

RowForm row_form(const RangeFields& F, bool HAS_SET)
{
  if (HAS_SET && F.from == 0)
    return RowForm::SET;
  return F.through == 0 ? RowForm::ONE : RowForm::RANGE;
}

// One row of a named list by its three layouts, with the list's values after the range.
template<class List, class... V>
void named_row(const List& L,
               int K,
               bool NEAREST,
               std::array<std::string_view, 3> FMTS,
               const V&... values)
{
  const RangeFields F = range_fields(L, K, NEAREST);
  switch (row_form(F, true)) {
  case RowForm::SET:
    summary_line(1, FMTS[0], L.name(K), F.type, F.index, values...);
    break;
  case RowForm::ONE:
    summary_line(1, FMTS[1], F.from, F.type, F.index, values...);
    break;
  case RowForm::RANGE:
    summary_line(1, FMTS[2], F.from, F.through, F.step, F.type, F.index, values...);
    break;
  }
}

} // namespace

// ------------------------------------------------------------------------------------------
// Listing
// ------------------------------------------------------------------------------------------

void summary_heading(std::string_view TITLE, int NHYPH, bool BLANK_AFTER, bool ROOM)
{
  const int NLINES = BLANK_AFTER ? 5 : 4;
  if (ROOM)
    summary_room(NLINES);
  const std::string_view HYPHENS = HYPHEN_LINE.substr(0, static_cast<std::size_t>(NHYPH));
  summary_line(NLINES, BLANK_AFTER ? HEADING_BLANK_FMT : HEADING_FMT, TITLE, HYPHENS);
}

platform::FixedText<11> whole_as_given(float V)
{
  platform::FixedText<11> T;
  const auto D = static_cast<double>(V);
  if (D >= -2147483648.0 && D <= 2147483647.0 && D == std::trunc(D))
    platform::write_internal(T.chars(), "(I11)", static_cast<int>(D));
  else // beyond the int range, or a record's value with a fraction (NaN too)
    platform::write_internal(T.chars(), "(1P,E11.4)", V);
  return T;
}

platform::FixedText<11> quoted(float V)
{
  platform::FixedText<11> T;
  platform::write_internal(T.chars(), "(1P,E11.4)", V);
  return T.view().front() == ' ' ? platform::FixedText<11>{T.view().substr(1)} : T;
}

// ------------------------------------------------------------------------------------------
// Traces
// ------------------------------------------------------------------------------------------

void summary_enter(const SummaryTrace& T, bool LOGCHK)
{
  const int level = shell::print_level();
  if (level >= T.level)
    summary_line(2, ENTER_FMT, T.name);
  if (level >= T.param_level)
    summary_line(2, LOGCHK_FMT, T.input_head, LOGCHK);
}

void summary_leave(const SummaryTrace& T, bool LOGERR)
{
  const int level = shell::print_level();
  if (level >= T.level)
    summary_line(2, LEAVE_FMT, T.name);
  if (level >= T.param_level)
    summary_line(2, LOGERR_FMT, T.output_head, LOGERR);
}

// ------------------------------------------------------------------------------------------
// Member-range lists
// ------------------------------------------------------------------------------------------

void range_list_room(RangeList KIND, int COUNT)
{
  if (KIND == RangeList::CDWN) {
    summary_room(10);
    return;
  }
  if (COUNT <= 0) {
    summary_room(6);
    return;
  }
  // The header allowance and one line per entry; wider than int only for absurd counts.
  const long long need = static_cast<long long>(shell::LISPAG.LINES) + 12 + COUNT;
  if (need >= shell::LISPAG.MAXLIN)
    summary_new_page();
}

void range_list_header(RangeList KIND)
{
  std::string_view COLUMNS;
  std::string_view THIRD = LIST_THIRD;
  switch (KIND) {
  case RangeList::MEMG:
  case RangeList::MEMS:
    COLUMNS = "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUP.ELEMENT    IMEM";
    break;
  case RangeList::SPEC:
    COLUMNS = "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUP.ELEMENT   DIAM      CDN    CDL    "
              "CMN    CML";
    break;
  case RangeList::CDIR:
    COLUMNS =
      "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUPERELEMENT       CD1    CD2    CD3    "
      "CM1    CM2    CM3";
    break;
  case RangeList::CDWN:
    COLUMNS = "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUP.ELEMENT      CDX             CDZ";
    break;
  case RangeList::APIM:
    COLUMNS = "    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT SUP.ELEMENT  ROUGH WAKE CDN    CDL    "
              "CMN    CML";
    THIRD = LIST_THIRD_APIM;
    break;
  }
  if (KIND == RangeList::CDWN)
    summary_line(5, LIST_HEADER_CDWN_FMT, LIST_BY, COLUMNS, THIRD);
  else
    summary_line(6, LIST_HEADER_FMT, LIST_BY, COLUMNS, THIRD);
}

void range_list_row(RangeList KIND, int K)
{
  const auto& M = MEMLST;
  switch (KIND) {
  case RangeList::MEMG:
    named_row(
      M.MEMG, K, true, {MEMG_SET_FMT, MEMG_ONE_FMT, MEMG_RANGE_FMT}, nint_of(M.MEMG(K, MEMG_IMEM)));
    break;
  case RangeList::MEMS:
    named_row(
      M.MEMS, K, true, {MEMG_SET_FMT, MEMG_ONE_FMT, MEMG_RANGE_FMT}, nint_of(M.MEMS(K, MEMS_IMEM)));
    break;
  case RangeList::SPEC: {
    // A negative diameter keeps the model's: "RETAINED" in its field.
    platform::FixedText<12> DIAM("  RETAINED  ");
    if (!(M.SPEC(K, SPEC_DIAM) < 0.0f))
      platform::write_internal(DIAM.chars(), DIAM_FMT, M.SPEC(K, SPEC_DIAM));
    named_row(M.SPEC,
              K,
              false,
              {SPEC_SET_FMT, SPEC_ONE_FMT, SPEC_RANGE_FMT},
              DIAM,
              M.SPEC(K, SPEC_CDN),
              M.SPEC(K, SPEC_CDL),
              M.SPEC(K, SPEC_CMN),
              M.SPEC(K, SPEC_CML));
    break;
  }
  case RangeList::CDIR:
    named_row(M.CDIR,
              K,
              false,
              {CDIR_SET_FMT, CDIR_ONE_FMT, CDIR_RANGE_FMT},
              M.CDIR(K, CDIR_CD1),
              M.CDIR(K, CDIR_CD2),
              M.CDIR(K, CDIR_CD3),
              M.CDIR(K, CDIR_CM1),
              M.CDIR(K, CDIR_CM2),
              M.CDIR(K, CDIR_CM3));
    break;
  case RangeList::CDWN:
    named_row(M.CDWN,
              K,
              false,
              {CDWN_SET_FMT, CDWN_ONE_FMT, CDWN_RANGE_FMT},
              M.CDWN(K, CDWN_CDX),
              M.CDWN(K, CDWN_CDZ));
    break;
  case RangeList::APIM: {
    // No set-name form: a member-from of 0 is a single member 0.
    const auto& L = M.APIM;
    const RangeFields F = range_fields(L, K, true);
    const int ROUGH = nint_of(L(K, APIM_ROUGH));
    const int WAKE = nint_of(L(K, APIM_WAKE));
    if (row_form(F, false) == RowForm::ONE)
      summary_line(1,
                   APIM_ONE_FMT,
                   F.from,
                   F.type,
                   F.index,
                   ROUGH,
                   WAKE,
                   L(K, APIM_CDN),
                   L(K, APIM_CDL),
                   L(K, APIM_CMN),
                   L(K, APIM_CML));
    else
      summary_line(1,
                   APIM_RANGE_FMT,
                   F.from,
                   F.through,
                   F.step,
                   F.type,
                   F.index,
                   ROUGH,
                   WAKE,
                   L(K, APIM_CDN),
                   L(K, APIM_CDL),
                   L(K, APIM_CMN),
                   L(K, APIM_CML));
    break;
  }
  }
}

void check_imem(float IMEM_VALUE,
                std::string_view KEY,
                platform::View2<const float> TABLE,
                int NROWS,
                bool& LOGERR)
{
  const int IMEM = nint_of(IMEM_VALUE);
  if (IMEM < 1) {
    summary_error(LOGERR, 2, IMEM_BELOW_ONE_FMT);
    return;
  }
  static_assert(MGRW_IMEM == SEGM_IMEM, "the member group is one column of MGRW and SEGM");
  for (int R = 1; R <= NROWS; ++R) {
    if (nint_of(TABLE(R, MGRW_IMEM)) == IMEM)
      return;
  }
  summary_error(LOGERR, 2, IMEM_MISSING_FMT, KEY, IMEM);
}

// ------------------------------------------------------------------------------------------
// Checks that protect the later stages
// ------------------------------------------------------------------------------------------

int stream_order(float CODE)
{
  if (!(CODE >= 6.01f))
    return 8;
  const float FRACTION = CODE - static_cast<float>(trunc_of(CODE));
  return nint_of(100.0f * FRACTION);
}

void stream_order_error(int ORDER, bool& LOGERR)
{
  summary_error(LOGERR, 2, STREAM_ORDER_FMT, ORDER, MAX_STREAM_ORDER);
}

void frequency_count_error(std::string_view KEY, int NOMG, bool& LOGERR)
{
  summary_error(LOGERR, 2, FREQUENCY_COUNT_FMT, NOMG, KEY, MAX_FREQUENCIES);
}

void single_frequency_range_error(bool& LOGERR)
{
  summary_error(LOGERR, 2, SINGLE_FREQUENCY_FMT);
}

void simulation_length_error(bool& LOGERR)
{
  summary_error(LOGERR, 2, SIMULATION_LENGTH_FMT);
}

void simulation_too_long_error(float MAXLEN, bool& LOGERR)
{
  summary_error(LOGERR, 3, TOO_LONG_FMT, MAXLEN);
}

void tcut_error(bool& LOGERR)
{
  summary_error(LOGERR, 2, TCUT_FMT);
}

bool frequency_range_given()
{
  return SEAINP.FRQ(FRQ_T2) - SEAINP.FRQ(FRQ_T1) > SMALL;
}

namespace {
// The range ends W1, W2 of analysed_frequency.
float range_end(float T)
{
  return T > SMALL ? numerics::TWO_PI_F / T : 0.0f;
}
} // namespace

bool frequency_range_analysed()
{
  return range_end(SEAINP.FRQ(FRQ_T2)) - range_end(SEAINP.FRQ(FRQ_T1)) > SMALL;
}

float analysed_frequency(int K, int NOMG)
{
  if (frequency_range_analysed()) {
    const float W1 = range_end(SEAINP.FRQ(FRQ_T1));
    const float W2 = range_end(SEAINP.FRQ(FRQ_T2));
    return W1 + static_cast<float>(K - 1) * (W2 - W1) / static_cast<float>(NOMG - 1);
  }
  const float T = SEAINP.FRQ(FRQ_HEAD + K);
  return T > 0.0f ? numerics::TWO_PI_F / T : 0.0f;
}

void expand_frequencies(int NOMG)
{
  if (NOMG < 2 || NOMG > MAX_FREQUENCIES)
    return; // refused by the callers' checks: one value has no spacing, more do not fit
  const float FIRST = SEAINP.FRQ(FRQ_T1);
  const float STEP = (SEAINP.FRQ(FRQ_T2) - FIRST) / static_cast<float>(NOMG - 1);
  for (int K = 0; K < NOMG; ++K)
    SEAINP.FRQ(FRQ_HEAD + 1 + K) = FIRST + static_cast<float>(K) * STEP;
}

void bound_tank_order()
{
  if (TANKCM.MAXQ < 2)
    TANKCM.MAXQ = TANK_ORDER_DEFAULT;
  if (TANKCM.MAXQ > TANK_ORDER_MAX)
    TANKCM.MAXQ = TANK_ORDER_MAX;
}

SimulationSamples simulation_samples(float L, float TCUT, float TS)
{
  SimulationSamples S;
  S.DT = TS >= SMALL ? TS : TCUT / 2.0f;
  S.N = saturate_to_int(static_cast<double>(L / S.DT + SMALL));
  return S;
}

int sample_exponent(const SimulationSamples& S, float L)
{
  constexpr float LN2 = 0.6931472f;
  int M = saturate_to_int(static_cast<double>(std::log(static_cast<float>(S.N)) / LN2 + SMALL));
  if (S.DT * std::ldexp(1.0f, M) < L)
    M += 1;
  return M;
}

namespace {

// ------------------------------------------------------------------------------------------
// The limits of the value guards. Users work in any consistent units: metres, feet or
// millimetres, and tank models at 1:100 in metres (lengths / 100, times and speeds / 10,
// accelerations and specific masses as at full scale). Each bound names the most extreme real
// value it must admit in each of them ("m / ft / mm / model"); lengths and speeds are in the
// input's own unit. A bound comes from what the value means and what the computation carries,
// not from the width of a field that lists it: a value wider than its field prints asterisks
// there, as every field of the listing does, and is used as given. A length is a length in every
// unit, 1000 times the metre's in millimetres and 3.28 times in feet: the lengths the loads take
// as coordinates and levels are held to the largest length LENGTH_LIMIT, as the node coordinates
// are. LENGTH_LIMIT, the largest diameter DIAMETER_LIMIT and the no-diameter code NO_DIAMETER
// are shared with the model files (summary.h).
// ------------------------------------------------------------------------------------------

// The start and increment of a deterministic sea state [deg or s]: at most 360 degrees, or
// three hours of 10800 s (1080 s in the model). They enter only the phases and step times; 1e20
// keeps those finite.
constexpr float PHASE_LIMIT = 1.0E+20f;
// The period of a regular wave [s]: the longest swells have 25 s (2.5 s in the model). Airy,
// Stokes, stream-function and cnoidal waves divide by it, and beyond 1000 s their lengths (and
// NewWave's spectrum) leave single precision.
constexpr float PERIOD_LIMIT = 1.0E+03f;
// The shortest period of a wave or a spectrum [s]: the shortest wind seas analysed have 2 s, 0.2
// s in the model. Below 0.1 s a wave is held by surface tension (a deep-water length of 1.6 cm),
// which no theory here knows, and the simulated JONSWAP spectrum fits its period to 0.01 s (the
// summary lists the periods to 0.01 s as well). A spectral period of 1e-10 s left the simulated
// spectrum without variance (HS = NaN); a regular wave of 1e-6 s is 1.6e-12 m long, and with
// relaxed breaking limits the member segmentation refused it with no word on the period.
constexpr float PERIOD_FLOOR = 0.1f;
// The zero up-crossing period of a spectrum [s]: the longest swells have 20 s (2 s in the
// model). The simulated spectrum's moments are summed over 1100 / TZ bins of 0.05 rad/s: at 50 s
// its listed HS is 3 % off the input's, at 100 s 37 % (11 bins), at 1000 s the sum is one bin.
// The summary lists TZ as F6.2: from 1000 s it prints asterisks there.
constexpr float SPECTRUM_PERIOD_LIMIT = 50.0f;
// The significant wave height of a spectrum [length unit]: the highest seas have 20 m / 66 ft /
// 2e4 mm / 0.2 m; 5e4 is 50 m in millimetres (the simulated spectrum lists HS as F8.2: from 1e5
// it prints asterisks there). The velocity variances of the frequency domain grow with its square:
// 1e19 overflowed them and made the drag of every harmonic load 0, 1e15 and 1e17 the member loads.
// At 5e4 and the shortest period of 0.1 s the particle velocities stay below 1e6 (w H / 2),
// their squares below 1e12, and the drag at the coefficient limit below 1e19 N/m on a member of
// 20 m in sea water. Higher than the water depth, the sea would stand on the floor.
// It bounds the height of a regular wave as well: the highest design waves have 37 m / 122 ft /
// 3.7e4 mm / 0.37 m.
constexpr float HEIGHT_LIMIT = 5.0E+04f;
// Gravity [length unit / s2]: 9.81 m/s2 / 32.2 ft/s2 / 9810 mm/s2 / 9.81 m/s2. The floor 1
// admits every length unit up to the metre. The wave number of the shortest wave (0.1 s) is then
// at most 3948 per length unit, and the simulated spectrum's level 0.3125 wp^4 HS^2 / g^2 (HS at
// its limit) at most 3e15. Gravity of 1e-20 made that level Inf; -9.81 and 1e-30 gave wave
// lengths that the member segmentation refused with a bare error return. The limit 1e10 is that
// of the other magnitudes: gravity and the specific masses of 1e20 overflow the loads.
constexpr float GRAVITY_FLOOR = 1.0f;
constexpr float GRAVITY_LIMIT = 1.0E+10f;
// The shallowest water [length unit]: the shallowest sites have 5 m / 16 ft / 5000 mm / 0.05 m.
// With gravity and period at their floors the shallow-water wave length T sqrt(g d) is then at
// least 0.01, well above the 1e-6 below which the member segmentation refuses a length. A depth
// of 1e-30 gave such a length; depths of 0 and -10 ended normally. The deepest sites, 3000 m /
// 9800 ft / 3e6 mm / 30 m, are lengths within LENGTH_LIMIT.
constexpr float DEPTH_FLOOR = 0.01f;
// The specific masses of water and air [mass unit / length unit^3]: sea water has 1025 kg/m3 /
// 1.99 slug/ft3 / 1.025e-9 t/mm3 / 1025 kg/m3 (the model's water is real water); in pounds per
// cubic foot 64, in kilograms per cubic millimetre 1.025e-6. 0 is a value not given (the card
// keeps the water's, the summary refuses the air's where a wind needs it); a negative one
// turned every load round. The limit is that of gravity.
constexpr float DENSITY_LIMIT = 1.0E+10f;
// Member diameters (DIAMETER_LIMIT, summary.h) [length unit]: the widest members, columns of
// gravity-based platforms, have 30 m / 100 ft / 3e4 mm / 0.3 m, and a storage tank 92 m / 302 ft
// / 9.2e4 mm / 0.92 m. With 1e5 a member's buoyancy in sea water is 8e16 N/m (in metres; far
// less in feet or millimetres), below 1e27 N over a member of the node-coordinate limit 1e10 m
// and below 1e37 N m about a point as far away. The summary lists them as F12.3 and E10.2. A calm
// sea on the 110 m pile with a diameter of 1e6 ended in a bare error return of the member axes
// (its length below 0.001 diameters), and on a member of 1e10 m one of 1e12 made the member
// loads non-finite. The thinnest members, 0.1 m / 4 in / 100 mm / 1 mm, have no floor but 0: a
// member diameter of 0 (or -0, or 1e-400 read as 0) ended in an execution error of the member
// set-up, and a tank of diameter 0 or less scattered nothing: every wave load was 0.
// A wider body, the caisson of a gravity-based platform (110 m, 1.1e5 mm), is no member: its
// model's members are its cells and shafts, and the whole scatters the waves as a TANK, whose
// diameter has a bound of its own (TANK_DIAMETER_LIMIT).
// Marine growth thickness and roughness [length unit]: real growth reaches 0.3 m / 1 ft / 300 mm
// / 3 mm. 1e4 adds at most 2e4 to a diameter at its limit: with 1.2e5 in all the buoyancy and
// added mass stay below 2e37 N m as above. The summary lists them as F12.3. A growth of 1.25e17 in
// a calm sea made the added-mass totals Inf, 1e19 the member loads.
constexpr float GROWTH_LIMIT = 1.0E+04f;
// The growth weight factor GRWFAC (in every unit): the growth's weight per unit length is that of
// the water its ring would hold times the factor. Real growth weighs 0.3 to 1.4 times the water
// (in water or in air), and even a ring of steel only 7.85 times: 100 admits any real growth, and
// a factor of 1e38 made the growth's weight infinite and ended the load stage in an execution
// error. The summary's marine-growth table shows it as F8.4: from 1000 it prints asterisks there.
constexpr float GROWTH_WEIGHT_LIMIT = 100.0f;
// Drag and inertia coefficients (in every unit): real members have 0.5 to 2.5, equivalent ones of
// bundles a few tens; the summary lists them as F7.3, and from 1000 prints asterisks there. A
// negative one in the depth or diameter table has no meaning there (only the SPEC and CDIR lists
// read a negative value as one not given) and turned the drag or inertia round: -100 gave a base
// shear of 1.8e7 N where 2.1e5 N is right.
// Current speeds [length unit / s]: the strongest currents at offshore sites run at 3 m/s / 10
// ft/s / 3000 mm/s / 0.3 m/s, tidal races at 5 m/s (5000 mm/s). The drag grows with the
// coefficient and the square of the speed: both at their limits give 1e14 N/m on a member of 20
// m diameter, even with a water specific mass of 1e10 below 1e22, and a 100 m pile's moments
// below 1e26 N m. On the pile a current of 3e16 alone overflowed the moments, and 1e10 with a
// coefficient of 1e20 the forces.
constexpr float COEFFICIENT_LIMIT = 100.0f;
constexpr float CURRENT_LIMIT = 1.0E+04f;
// Air drag coefficients: 0.5 to 2.2 for any section, a bundle's equivalent a few. They are drag
// coefficients as the hydrodynamic ones are and take their bound: the wind load is linear in the
// coefficient, and at the bound in the strongest wind (WIND_LIMIT) it stays finite in every unit
// and wind law. The summary's air drag lists show the coefficients as F5.3: from 10 they print
// asterisks.
constexpr float AIR_DRAG_LIMIT = COEFFICIENT_LIMIT;
// Mean wind speeds [length unit / s]: storm gusts reach 70 m/s / 230 ft/s / 7e4 mm/s / 7 m/s.
// The profile formulas with a turbulence intensity grow with the square of the mean speed, the
// wind load with the square of the profile speed: on the pile of examples/kinematics, 10 m out
// of the water, 1e6 gave base shears of 7e13 N (power law) to 7e22 N (formula 2), and with the
// other fields at their bounds (gust factor 10, exponent 1, level and period ratio 1e-6) at most
// 5e31 N, still finite; 1e19 overflowed the squares. The summary's wind table lists the speed as
// F9.3: from 1e5 it prints asterisks there.
// The level of the mean speed is a length, 10 m / 33 ft / 1e4 mm / 0.1 m, and anemometers stand
// up to 130 m (1.3e5 mm): it is held to LENGTH_LIMIT. The profile takes the height over the
// level, so a higher level only lowers the wind (a level of 1e10 on that pile gave finite loads
// for every formula); its floor is the summary's (wind_floors).
constexpr float WIND_LIMIT = 1.0E+06f;
// The power-law profile's height exponent: real profiles have 0.1 to 0.4, in every unit; beyond
// 1 the speed would grow faster than the height, and (z / zr)^a overflowed from a = 1000 a few
// metres above the reference level.
constexpr float EXPONENT_LIMIT = 1.0f;
// NewWave's Doppler current US [length unit / s], real ones those of CURRENT_LIMIT. It only
// shifts the components' wave numbers, whose intrinsic frequencies fall as 1 / US^2 and keep
// their digits in single precision up to the bound of the other magnitudes, 1e10. An opposing
// current is bounded as well by the speed that blocks the shortest components (blocking_speed).
constexpr float DOPPLER_LIMIT = 1.0E+10f;
// NewWave's JONSWAP peak factor GAMMA: real seas have 1 to 7, in every unit. Its zero
// up-crossing period squares it: 1e30 made the spectrum's height NaN, listed as asterisks in the
// error that refused it. 20 is nearly three times the most peaked real sea; the NewWave table
// shows it as F8.3 (asterisks from 1e4).
constexpr float PEAK_FACTOR_LIMIT = 20.0f;
// The share of a simulated spectrum's variance at periods above the cut-off period TCUT below
// which the simulated sea is calm: the components reach up to 2 pi / TCUT only, and a spectrum
// whose energy lies at shorter periods gave zero loads at every step with a normal end. Of a
// spectrum of zero up-crossing period TZ the share above TCUT is exp(-(TCUT / TZ)^4 / pi)
// (Pierson-Moskowitz; a JONSWAP spectrum of the same TZ holds less there, so it is refused no
// sooner than it should be): it falls below 1e-6 at TCUT = 2.567 TZ, which is called the longest
// period of the spectrum. Real simulations cut off at TZ / 4 to TZ / 2.
constexpr float CALM_SHARE = 1.0E-6f;
// The tank's diameter [length unit]: the widest caissons of gravity-based platforms have 110 m /
// 361 ft / 1.1e5 mm / 1.1 m. They are wider than any member (DIAMETER_LIMIT: a caisson's cells and
// shafts, the members of its model, have 30 m at most), and a body this wide is a tank: it
// scatters the waves, where a member only takes drag and inertia. 2e5 admits them in every unit
// (the summary's tank table shows it as F10.3: asterisks from 1e6). The scattered wave
// takes Bessel and Hankel functions of k D / 2, whose growth with the order is held within double
// precision (diffraction/hankel.cpp): at the limit a 110 m caisson's loads in millimetres equal
// those in metres, and in metres the shortest waves give finite loads as well. The member's 1e5
// refused the caisson in millimetres.
constexpr float TANK_DIAMETER_LIMIT = 2.0E+05f;
// Shares and fractions, 0 to 1 in every unit: a leg's permeability factor CPERM (the share of its
// section that displaces water: 1 full buoyancy, 0 none), the energy parts EPART1 .. EPART5 of a
// short-crested simulated sea (each direction's share of the spectrum's variance) and NewWave's
// stretching parameter DELTA (the crest's kinematics are taken at DELTA times its height: 0 at
// still water, 1 at the crest itself). Beyond them they have no meaning: a negative permeability
// turns the leg's buoyancy into weight, a negative energy part makes its components' amplitudes
// roots of negative numbers, and a DELTA below 0 or above 1 takes the crest's kinematics below
// still water or above the crest. The listing shows them as F4.2, F5.3 and F8.3.
constexpr float SHARE_LIMIT = 1.0f;
// The factors on a speed, in every unit: on a deterministic sea's wave kinematics (the KSCA card,
// and per sea state its SEAO card) and on its current (the SEAO blockage factor), real ones 0.85
// to 1 (a spreading or blockage reduction); on the mean wind of a power-law profile (the WIND
// card's gust factor), real ones 1 to 1.6. 10 on each keeps the speeds of the bounds above within
// a hundredfold and the loads, which grow with their square, finite on members of real length;
// the summary shows the factors as F12.4, G10.4 and F9.3. A negative KSCA factor turned every
// particle round, a negative gust factor the wind, and a gust factor of 0 (a blank field) left the
// profile without wind (the SEAO card takes a factor not above 1e-6 as 1).
constexpr float SPEED_FACTOR_LIMIT = 10.0f;
// The Phillips constant alpha of a simulated JONSWAP spectrum (the SPEC card's fifth value): real
// seas have 0.0081 to 0.05, in every unit, and one not above 1e-4 is the default 0.0081. The
// simulation scales the spectrum's shape to its height HS, so alpha only scales a sum that is
// scaled back, and any value gives the same sea until that sum overflows: 1e35 made the simulated
// spectrum's period not finite (an execution error). The shape alpha g^2 w^-5 times at most the
// peak factor's 20 is below 6.4e33 at 1e6 for every gravity within its limit down to the lowest
// frequency of 0.05 rad/s, and the variance summed over the spectrum's bins (at most 550 rad/s)
// below 4e36.
constexpr float PHILLIPS_LIMIT = 1.0E+06f;
// NewWave's directional spreading SALPHA [deg]: real seas spread by 15 to 30 degrees. The set-up
// reduces the horizontal kinematics by sqrt(1 - s^2 + s^4), s in radians, which falls to 0.87 at s
// = 0.71 and is back at 1 at s = 1 (57.3 degrees): a wider spread would raise the kinematics, which
// has no meaning. Its sign does not count.
constexpr float SPREADING_LIMIT = 57.29578f;

// clang-format off
constexpr std::string_view NOT_NEGATIVE_FMT = "(/'    *** ERROR: ',A,' = ',A,' MUST NOT BE NEGATIVE ***')";
constexpr std::string_view NOT_ZERO_FMT = "(/'    *** ERROR: ',A,' = ',A,' MUST NOT BE ZERO ***')";
constexpr std::string_view CALM_FMT = "(/'    *** ERROR: ',A,' = ',A,' LIES ABOVE THE LONGEST PERIOD OF THE SPECTRUM',1P,E11.4,': THE SIMULATED SEA IS CALM ***')";
constexpr std::string_view ABOVE_DEPTH_FMT = "(/'    *** ERROR: ',A,' = ',A,' EXCEEDS THE WATER DEPTH',1P,E11.4,' ***')";
constexpr std::string_view BLOCKING_FMT = "(/'    *** ERROR: ',A,' = ',A,' BLOCKS THE SHORTEST COMPONENTS: OPPOSING AT MOST',1P,E11.4,' ***')";
constexpr std::string_view NO_SPECTRUM_CARD_FMT = "(/'    *** ERROR: SPECTRUM TYPE ISPECT ON CARD TYPE SEAS = ',A,' SIMULATES THE SEA OF CARD TYPE SPEC, WHICH IS MISSING: THE SIMULATED SEA IS CALM ***')";
constexpr std::string_view MUDPLANE_FMT = "(/'    *** ERROR: MUDPLANE ELEVATION ON CARD TYPE MUDP = ',A,' LEAVES NO PART OF THE STRUCTURE ABOVE IT: ITS Z RUNS FROM ',1P,E11.4,' TO ',E11.4,' ***')";
constexpr std::string_view MUDPLANE_DEFAULT_FMT = "(/'    *** ERROR: THE DEFAULT MUDPLANE ELEVATION (NO CARD TYPE MUDP) = ',A,' LEAVES NO PART OF THE STRUCTURE ABOVE IT: ITS Z RUNS FROM ',1P,E11.4,' TO ',E11.4,' ***')";
// clang-format on

// The first value of a kind beyond LIMIT (or not a number), or outside the other bounds of the
// kind, is listed; later ones of the kind are not.
struct Kind {
  std::string_view NAME;
  float LIMIT;
  bool& LOGERR;
  bool listed = false;
  void error(std::string_view FMT, float V)
  {
    summary_error(LOGERR, 2, FMT, NAME, quoted(V).trimmed());
    listed = true;
  }
  void error(std::string_view FMT, float V, float BOUND)
  {
    summary_error(LOGERR, 2, FMT, NAME, quoted(V).trimmed(), BOUND);
    listed = true;
  }
  void check(float V)
  {
    if (!listed && !(std::fabs(V) <= LIMIT))
      error(MAGNITUDE_FMT, V, LIMIT);
  }
  void positive(float V)
  {
    if (!listed && !(V > 0.0f))
      error(POSITIVE_FMT, V);
  }
  //! Greater than 0 (the error of positive) and not below FLOOR.
  void at_least(float V, float FLOOR)
  {
    positive(V);
    if (!listed && V < FLOOR)
      error(BELOW_FMT, V, FLOOR);
  }
  void not_negative(float V)
  {
    if (!listed && V < 0.0f)
      error(NOT_NEGATIVE_FMT, V);
  }
  //! Not above the water depth DEPTH.
  void within_depth(float V, float DEPTH)
  {
    if (!listed && V > DEPTH)
      error(ABOVE_DEPTH_FMT, V, DEPTH);
  }
};

//! Calls F(DEPTH) for each water depth the guards accept, from DEPTH_FLOOR to LENGTH_LIMIT.
template<class F>
void for_each_depth(F f)
{
  for (int K = 1; K <= std::min(INPCNT.NDEPTH, SEAINP.DPTH.size()); ++K) {
    const float DEPTH = SEAINP.DPTH(K);
    if (DEPTH >= DEPTH_FLOOR && DEPTH <= LENGTH_LIMIT)
      f(DEPTH);
  }
}

//! The significant wave height HS of a spectrum, as the kind HEIGHT (its limit HEIGHT_LIMIT):
//! within its limit and not above any water depth (the wave would stand on the floor).
void check_height(Kind& height, float HS)
{
  height.check(HS);
  for_each_depth([&](float DEPTH) { height.within_depth(HS, DEPTH); });
}

//! The strongest opposing current [length unit / s] on which a wave of angular frequency W
//! still runs in water of depth D under gravity G: the Doppler relation W = sqrt(G k tanh kD) - U k
//! of a current U against the wave has a root k > 0 only while U is not above the largest
//! (sqrt(G k tanh kD) - W) / k over k. In deep water that is G / (4 W), at k = 4 W^2 / G; in
//! shallower water it is less. The quotient is not positive up to the still-water wave number,
//! which is above both W^2 / G and W / sqrt(G D); it then rises to its one maximum (the wave
//! whose group velocity is U: sqrt(G k tanh kD) is concave) and falls to 0. Sampled over eight
//! decades of k from the larger of those two, then narrowed by golden sections to 1e-12 of ln k.
//! Double precision.
double blocking_speed(double W, double G, double D)
{
  const auto quotient = [&](double LNK) {
    const double K = std::exp(LNK);
    return (std::sqrt(G * K * std::tanh(K * D)) - W) / K;
  };
  constexpr int SAMPLES = 800;
  const double FIRST = std::log(std::max(W * W / G, W / std::sqrt(G * D)));
  const double STEP = std::log(1.0E8) / SAMPLES;
  int best = 0;
  for (int i = 1; i <= SAMPLES; ++i)
    if (quotient(FIRST + i * STEP) > quotient(FIRST + best * STEP))
      best = i;
  double A = FIRST + (best - 1) * STEP;
  double B = FIRST + (best + 1) * STEP;
  const double R = (std::sqrt(5.0) - 1.0) / 2.0;
  while (B - A > 1.0E-12) {
    const double X1 = B - R * (B - A);
    const double X2 = A + R * (B - A);
    if (quotient(X1) < quotient(X2))
      A = X1;
    else
      B = X2;
  }
  return quotient(0.5 * (A + B));
}

//! The structure, the moment point, the water depths and the KPRT points.
void geometry_guards(bool& LOGERR)
{
  Kind node{"NODE COORDINATE", LENGTH_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(GEOINP.NODE_count, GEOINP.NODE.extent1()); ++K)
    for (int J = NODE_X; J <= NODE_Z; ++J)
      node.check(GEOINP.NODE(K, J));
  // The diameters of the DIAM cards (batch mode only: interface mode ignores them), of the
  // SPEC cards (a negative one keeps the member's: no value) and the CDIA table's. A negative
  // DIAM diameter makes a flooded member of its magnitude, and the code -999999 one without a
  // diameter.
  Kind diameter{"MEMBER DIAMETER", DIAMETER_LIMIT, LOGERR};
  Kind no_member{"MEMBER DIAMETER ON CARD TYPE DIAM", DIAMETER_LIMIT, LOGERR};
  if (EXECTL.IMODE == 0) {
    for (int K = 1; K <= std::min(GEOINP.DIAM_count, GEOINP.DIAM_diameter.size()); ++K) {
      const float D = GEOINP.DIAM_diameter(K);
      if (!(D < 0.0f && trunc_of(std::fabs(D) + 0.1f) == NO_DIAMETER))
        diameter.check(D);
      if (!no_member.listed && D == 0.0f)
        no_member.error(NOT_ZERO_FMT, D);
    }
  }
  for (int K = 1; K <= MEMLST.SPEC.count; ++K) {
    const float D = std::as_const(MEMLST).SPEC(K, SPEC_DIAM);
    if (!(D < 0.0f))
      diameter.check(D);
  }
  for (int K = 1; K <= COFTAB.CDIA.extent1(); ++K)
    diameter.check(COFTAB.CDIA(K, CDIA_DIAMETER));
  // The tank scatters the waves by its diameter: 0 or less scattered nothing.
  if (INPCNT.TANK_count > 0 || TANKCM.tank_flag == 1) {
    Kind tank{"TANK DIAMETER ON CARD TYPE TANK", TANK_DIAMETER_LIMIT, LOGERR};
    tank.positive(TANKCM.DIAM);
    tank.check(TANKCM.DIAM);
  }
  Kind moment{"MOMENT REFERENCE POINT COORDINATE", LENGTH_LIMIT, LOGERR};
  for (const float V : {EXECTL.XM, EXECTL.YM, EXECTL.ZM})
    moment.check(V);
  Kind depth{"WATER DEPTH", LENGTH_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.NDEPTH, SEAINP.DPTH.size()); ++K) {
    depth.at_least(SEAINP.DPTH(K), DEPTH_FLOOR);
    depth.check(SEAINP.DPTH(K));
  }
  Kind point{"KPRT POINT COORDINATE", LENGTH_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.KPRT_count, INPCNT.KPRT.extent1()); ++K) {
    for (int J = KPRT_X; J <= KPRT_Z; ++J)
      point.check(INPCNT.KPRT(K, J));
    // Z from the sea floor: below it the wave kinematics have no meaning (and overflow). The
    // points are listed in a deterministic analysis only.
    if (EXECTL.LOADFS <= 1 && INPCNT.KPRT(K, KPRT_Z) < 0.0f)
      summary_error(LOGERR, 2, BELOW_FLOOR_FMT, K, quoted(INPCNT.KPRT(K, KPRT_Z)).trimmed());
  }
}

//! Gravity, the specific masses and the kinematic viscosities.
void constant_guards(bool& LOGERR)
{
  // Gravity and the specific masses of 1e20 together overflow the kinematics and loads.
  Kind gravity{"GRAVITY", GRAVITY_LIMIT, LOGERR};
  gravity.at_least(EXECTL.GRAV, GRAVITY_FLOOR);
  gravity.check(EXECTL.GRAV);
  Kind water{"WATER SPECIFIC MASS ON CARD TYPE CONS", DENSITY_LIMIT, LOGERR};
  water.not_negative(EXECTL.RHOW);
  water.check(EXECTL.RHOW);
  Kind air{"AIR SPECIFIC MASS ON CARD TYPE CONS", DENSITY_LIMIT, LOGERR};
  air.not_negative(EXECTL.RHOA);
  air.check(EXECTL.RHOA);
  // A viscosity of 0 is one not given (the summary refuses it where Reynolds numbers are
  // needed); a negative one made the Reynolds numbers negative and chose the coefficients of
  // the lowest ones without a word.
  Kind water_viscosity{"WATER KINEMATIC VISCOSITY", 0.0f, LOGERR};
  water_viscosity.not_negative(EXECTL.VISW);
  Kind air_viscosity{"AIR KINEMATIC VISCOSITY", 0.0f, LOGERR};
  air_viscosity.not_negative(EXECTL.VISA);
}

//! The hydrodynamic and air drag coefficients.
void coefficient_guards(bool& LOGERR)
{
  Kind coefficient{"DRAG OR INERTIA COEFFICIENT", COEFFICIENT_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(COFTAB.COEF_count, COFTAB.COEF.extent1()); ++K)
    for (int J = COEF_CDN; J <= COEF_CMN; ++J)
      coefficient.check(COFTAB.COEF(K, J));
  for (int K = 1; K <= COFTAB.CDIA.extent1(); ++K)
    for (int J = CDIA_CDN; J <= CDIA_CMN; ++J)
      coefficient.check(COFTAB.CDIA(K, J));
  // A negative coefficient of the depth or diameter table: the first, by its column and card.
  Kind negative{"", COEFFICIENT_LIMIT, LOGERR};
  const auto not_negative = [&](float V, std::string_view NAME) {
    if (!negative.listed && V < 0.0f) {
      negative.NAME = NAME;
      negative.error(NOT_NEGATIVE_FMT, V);
    }
  };
  for (int K = 1; K <= std::min(COFTAB.COEF_count, COFTAB.COEF.extent1()); ++K) {
    not_negative(COFTAB.COEF(K, COEF_CDN), "DRAG COEFFICIENT CDN ON CARD TYPE COEF");
    not_negative(COFTAB.COEF(K, COEF_CDL), "DRAG COEFFICIENT CDL ON CARD TYPE COEF");
    not_negative(COFTAB.COEF(K, COEF_CMN), "INERTIA COEFFICIENT CMN ON CARD TYPE COEF");
  }
  for (int K = 1; K <= COFTAB.CDIA.extent1(); ++K) {
    not_negative(COFTAB.CDIA(K, CDIA_CDN), "DRAG COEFFICIENT CDN ON CARD TYPE CDIA");
    not_negative(COFTAB.CDIA(K, CDIA_CMN), "INERTIA COEFFICIENT CMN ON CARD TYPE CDIA");
  }
  for (const CoefficientTable* T : {&COFTAB.CDRG, &COFTAB.CMAS})
    for (int R = 1; R <= std::min(T->NR, T->TAB.extent1()); ++R)
      for (int P = 1; P <= std::min(T->NTAB(R), (T->TAB.extent2() - 1) / 2); ++P)
        coefficient.check(T->TAB(R, tab_coefficient(P)));
  for (int K = 1; K <= MEMLST.SPEC.count; ++K)
    for (int J = SPEC_CDN; J <= SPEC_CML; ++J)
      coefficient.check(std::as_const(MEMLST).SPEC(K, J));
  for (int K = 1; K <= MEMLST.CDIR.count; ++K)
    for (int J = CDIR_CD1; J <= CDIR_CM3; ++J)
      coefficient.check(std::as_const(MEMLST).CDIR(K, J));
  // The air drag coefficients of the wind loads, by member and by Reynolds number.
  Kind air_drag{"AIR DRAG COEFFICIENT", AIR_DRAG_LIMIT, LOGERR};
  for (int K = 1; K <= MEMLST.CDWN.count; ++K)
    for (const int J : {CDWN_CDX, CDWN_CDZ})
      air_drag.check(std::as_const(MEMLST).CDWN(K, J));
  for (int K = 1; K <= air_drag_rows(); ++K)
    for (const int J : {CDWR_CDX, CDWR_CDZ})
      air_drag.check(COFTAB.CDWR(K, J));
}

//! The marine growth: its thickness and roughness within GROWTH_LIMIT, its weight factor within
//! GROWTH_WEIGHT_LIMIT, and the thickness and factor not negative: the weight of a growth of
//! thickness t on a member of diameter D is proportional to the factor times (D + t) t, and the
//! growth widens the member to D + 2 t. A thickness of -0.1 on a pile of 1.5 m turned the
//! growth's weight into lift and narrowed the member, -1.0 (beyond its radius) left it a negative
//! diameter, and a weight factor of -1 lifted the growth: all ended normally. (No negative value
//! means "not given" here: the loads take the values as they stand.) 0 is no growth, and growth
//! without weight.
void growth_guards(bool& LOGERR)
{
  Kind growth{"MARINE GROWTH THICKNESS OR ROUGHNESS", GROWTH_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.MGRW_count, INPCNT.MGRW.extent1()); ++K)
    for (const int J : {MGRW_HMGRW, MGRW_HROUGH})
      growth.check(INPCNT.MGRW(K, J));
  Kind thickness{"MARINE GROWTH THICKNESS HMGRW ON CARD TYPE MGRW", GROWTH_LIMIT, LOGERR};
  Kind factor{"GROWTH WEIGHT FACTOR GRWFAC ON CARD TYPE MGRW", GROWTH_WEIGHT_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.MGRW_count, INPCNT.MGRW.extent1()); ++K) {
    thickness.not_negative(INPCNT.MGRW(K, MGRW_HMGRW));
    factor.not_negative(INPCNT.MGRW(K, MGRW_GRWFAC));
    factor.check(INPCNT.MGRW(K, MGRW_GRWFAC));
  }
}

//! The current velocities and the wind profiles.
void current_and_wind_guards(bool& LOGERR)
{
  Kind current{"CURRENT VELOCITY", CURRENT_LIMIT, LOGERR};
  for (int T = 1; T <= std::min(CURTAB.NT, CURTAB.levels.size()); ++T)
    for (int L = 1; L <= std::min(CURTAB.levels(T), CURTAB.Z.extent2()); ++L)
      for (const float V : {CURTAB.VX(T, L), CURTAB.VY(T, L), CURTAB.VZ(T, L), CURTAB.speed(T, L)})
        current.check(V);
  Kind wind{"MEAN WIND VELOCITY", WIND_LIMIT, LOGERR};
  // The power-law profile's exponent (its lower bound is the summary's check of the wind table).
  Kind exponent{"HEIGHT EXPONENT", EXPONENT_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.WIND_count, SEAINP.WIND.extent1()); ++K) {
    wind.check(SEAINP.WIND(K, WIND_VELOCITY));
    if (nint_of(SEAINP.WIND(K, WIND_FORMULA)) == 0)
      exponent.check(SEAINP.WIND(K, WIND_EXPONENT));
  }
}

//! The simulated sea (height and period within their bounds) whose cut-off period TCUT (as the
//! summary left it: twice the time step when one is given) leaves no share of the spectrum worth
//! the name to its components (CALM_SHARE). Every spectrum type: the simulation draws a
//! tabulated spectrum (ISPECT 3) from the JONSWAP spectrum of the SPEC card's HS and TZ, as it
//! does type 2; the table is listed only. A height of 0 is a calm sea asked for; a sea that is
//! not generated (ISFSAV 2) has no TCUT here; a TCUT of 0 or less is the summary's error.
void calm_simulation_guard(bool& LOGERR)
{
  const int ISPECT = int_of(SEAINP.SEASIM(SEASIM_ISPECT));
  const int ISFSAV = EXECTL.ISFSAV;
  const float TCUT = SEAINP.SEASIM(SEASIM_TCUT);
  const float TZ = SEAINP.SPECTR(SPECTR_TZ);
  if (ISPECT < 1 || ISPECT > 3 || (ISFSAV > 1 && ISFSAV != 3) ||
      !(SEAINP.SPECTR(SPECTR_HS) > 0.0f) || !(TCUT > 0.0f))
    return;
  // exp(-(T / TZ)^4 / pi) = CALM_SHARE at the longest period T.
  const auto LONGEST =
    static_cast<float>(static_cast<double>(TZ) *
                       std::pow(-std::log(static_cast<double>(CALM_SHARE)) * numerics::PI, 0.25));
  if (TCUT > LONGEST)
    summary_error(LOGERR,
                  2,
                  CALM_FMT,
                  "CUT-OFF PERIOD TCUT ON CARD TYPE SEAS",
                  quoted(TCUT).trimmed(),
                  LONGEST);
}

//! The values of the spectrum card SPEC that the spectrum in use takes: its height HS, and the
//! peak factor GAMMA of a JONSWAP spectrum (JONSWAP true). A negative height was squared by the
//! spectra (the simulated sea of HS -6 listed HS = 6.00 and its loads were 0 at every step);
//! GAMMA is held to the NewWave card's bounds, PEAK_FACTOR_FLOOR and PEAK_FACTOR_LIMIT (1e30 gave
//! 12 times the rms base shear of 1 to 20 at the listed HS, and from 10 on the summary printed
//! asterisks), a GAMMA below SPECTRUM_NOT_GIVEN being one not given (3.3 is taken). A refused
//! height marks HEIGHT listed, so that its magnitude is not refused a second time.
void spectrum_card_guards(bool JONSWAP, Kind& height, bool& LOGERR)
{
  Kind negative{"SIGNIFICANT WAVE HEIGHT HS ON CARD TYPE SPEC", HEIGHT_LIMIT, LOGERR};
  negative.not_negative(SEAINP.SPECTR(SPECTR_HS));
  height.listed = height.listed || negative.listed;
  if (!JONSWAP)
    return;
  Kind peak{"PEAK FACTOR GAMMA ON CARD TYPE SPEC", PEAK_FACTOR_LIMIT, LOGERR};
  const float GAMMA = SEAINP.SPECTR(SPECTR_GAMMA);
  if (GAMMA < SPECTRUM_NOT_GIVEN)
    return; // not given: the default 3.3
  if (peak_factor_below_floor(GAMMA))
    peak.error(BELOW_FMT, GAMMA, PEAK_FACTOR_FLOOR);
  peak.check(GAMMA);
}

//! A generated sea of the tabulated spectrum (ISPECT 3) without a SPEC card: the simulation takes
//! its height and period from that card, 0 without it, and the sea was calm at every step
//! whatever the table held.
void tabulated_simulation_guard(bool& LOGERR)
{
  const float ISPECT = SEAINP.SEASIM(SEASIM_ISPECT);
  const int ISFSAV = EXECTL.ISFSAV;
  if (INPCNT.SEAS_count > 0 && INPCNT.SPEC_count <= 0 && int_of(ISPECT) == 3 &&
      (ISFSAV <= 1 || ISFSAV == 3))
    summary_error(LOGERR, 2, NO_SPECTRUM_CARD_FMT, quoted(ISPECT).trimmed());
}

//! The spectra of the time and frequency domains and the frequency domain's periods.
void spectrum_guards(bool& LOGERR)
{
  if (INPCNT.SEAS_count > 0 && INPCNT.SPEC_count > 0) {
    // The simulated sea's spectrum: its height squared, and 1100 / TZ integration bins of the
    // spectral moments (none beyond 1100 s, and the period would be 0 / 0). The simulation
    // takes HS and TZ for every spectrum type (a tabulated spectrum, 3, as the JONSWAP
    // spectrum of type 2); a height of 0 is a calm sea, but its spectrum still needs its period.
    Kind height{"SIGNIFICANT WAVE HEIGHT", HEIGHT_LIMIT, LOGERR};
    Kind period{"ZERO UP-CROSSING PERIOD", SPECTRUM_PERIOD_LIMIT, LOGERR};
    const int ISPECT = int_of(SEAINP.SEASIM(SEASIM_ISPECT));
    if (ISPECT <= 3) {
      spectrum_card_guards(ISPECT == 2, height, LOGERR);
      check_height(height, SEAINP.SPECTR(SPECTR_HS));
      period.at_least(SEAINP.SPECTR(SPECTR_TZ), PERIOD_FLOOR);
    } else {
      height.check(SEAINP.SPECTR(SPECTR_HS));
    }
    period.check(SEAINP.SPECTR(SPECTR_TZ));
    if (!height.listed && !period.listed)
      calm_simulation_guard(LOGERR);
  }
  if (EXECTL.LOADFS == 2) {
    // The wave periods of the frequency domain, range ends and listed ones: a period of 1e20 s
    // has a wave length beyond any float.
    Kind wave_period{"WAVE PERIOD", PERIOD_LIMIT, LOGERR};
    const int NOMG = std::clamp(int_of(SEAINP.FRQ(FRQ_NOMG)), 0, MAX_FREQUENCIES);
    wave_period.check(SEAINP.FRQ(FRQ_T1));
    wave_period.check(SEAINP.FRQ(FRQ_T2));
    for (int K = 1; K <= NOMG; ++K)
      wave_period.check(SEAINP.FRQ(FRQ_HEAD + K));
    // The spectrum of the statistical linearisation (LINMET 1, spectrum types 1 and 2): its
    // quadrature spans 0.6 to 6 times 2 pi / (1.4 TZ). A negative period gave the results of
    // its opposite, and periods of 1e-30 s and 1e20 s velocity variances of 0, as a calm sea;
    // its height squared makes the variances, which a height of 1e19 overflowed.
    if (INPCNT.SEAF_count > 0 && INPCNT.SPEC_count > 0 &&
        int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD)) == 1 && int_of(SEAINP.SPECTR(SPECTR_TYPE)) >= 1 &&
        int_of(SEAINP.SPECTR(SPECTR_TYPE)) <= 2) {
      Kind height{"SIGNIFICANT WAVE HEIGHT", HEIGHT_LIMIT, LOGERR};
      spectrum_card_guards(int_of(SEAINP.SPECTR(SPECTR_TYPE)) == 2, height, LOGERR);
      check_height(height, SEAINP.SPECTR(SPECTR_HS));
      Kind period{"ZERO UP-CROSSING PERIOD", SPECTRUM_PERIOD_LIMIT, LOGERR};
      period.at_least(SEAINP.SPECTR(SPECTR_TZ), PERIOD_FLOOR);
      period.check(SEAINP.SPECTR(SPECTR_TZ));
    }
  }
}

//! The NewWave spectrum's height and Doppler current for the NewWave sea state K, whose peak
//! period is within its bounds.
void newwave_guards(int K, Kind& height, Kind& doppler)
{
  const int SPECTRUM = nint_of(SEAINP.NEWW(NEWW_SPECTRUM));
  if (SPECTRUM < 1 || SPECTRUM > 3)
    return; // refused by the summary's NewWave table
  const float TP = SEAINP.SEA(K, SEA_PERIOD);
  // A peak factor beyond its bound (refused by it) leaves the spectrum without a height.
  const bool PEAK_FACTOR = SPECTRUM != 2 || std::fabs(SEAINP.NEWW(NEWW_GAMMA)) <= PEAK_FACTOR_LIMIT;
  if (SPECTRUM != 3 && PEAK_FACTOR) {
    const float HS = newwave_significant_height(
      SEAINP.SEA(K, SEA_HEIGHT), newwave_zero_crossing_period(TP, SEAINP.NEWW(NEWW_GAMMA)));
    check_height(height, HS);
  }
  // An opposing current that blocks the shortest components leaves the set-up without them.
  // Its highest angular frequency: 2 pi 3.5 / TP, or the highest of the user spectrum that
  // carries energy (the set-up leaves a component without energy out, whatever blocks it).
  const float US = SEAINP.NEWW(NEWW_US);
  const float G = EXECTL.GRAV;
  if (!(US < 0.0f) || !(G >= GRAVITY_FLOOR && G <= LENGTH_LIMIT))
    return;
  float W = 0.0f;
  if (SPECTRUM == 3) {
    const int NOMEG = std::clamp(int_of(SEAINP.OMEG(2)), 0, SEAINP.OMEG.size() - 2);
    const auto N = static_cast<std::size_t>(std::min(NOMEG, SEAINP.DENS.size() - 2));
    W = newwave_highest_energetic_frequency(std::span<const float>(&SEAINP.OMEG(3), N),
                                            std::span<const float>(&SEAINP.DENS(3), N));
  } else {
    W = numerics::TWO_PI_F * NEWWAVE_HIGHEST_FREQUENCY / TP;
  }
  if (!(W > 0.0f))
    return;
  for_each_depth([&](float DEPTH) {
    const auto SPEED = static_cast<float>(
      blocking_speed(static_cast<double>(W), static_cast<double>(G), static_cast<double>(DEPTH)));
    if (!doppler.listed && US < -SPEED)
      doppler.error(BLOCKING_FMT, US, SPEED);
  });
}

//! With the summary switched off, the guard that stands in for the remark of its NewWave table:
//! the NewWave card's JONSWAP peak factor is not below PEAK_FACTOR_FLOOR.
void newwave_peak_factor_floor(bool& LOGERR)
{
  if (INPCNT.NEWW_count <= 0 || nint_of(SEAINP.NEWW(NEWW_SPECTRUM)) != 2)
    return;
  if (peak_factor_below_floor(SEAINP.NEWW(NEWW_GAMMA))) {
    Kind peak{"PEAK FACTOR GAMMA ON CARD TYPE NEWW", PEAK_FACTOR_LIMIT, LOGERR};
    peak.error(BELOW_FMT, SEAINP.NEWW(NEWW_GAMMA), PEAK_FACTOR_FLOOR);
  }
}

//! The deterministic sea states and the NewWave parameters.
void sea_state_guards(bool& LOGERR)
{
  // NewWave's Doppler current, listed with the NewWave parameters.
  Kind doppler{"NEWWAVE DOPPLER CURRENT US", DOPPLER_LIMIT, LOGERR};
  Kind peak{"PEAK FACTOR GAMMA ON CARD TYPE NEWW", PEAK_FACTOR_LIMIT, LOGERR};
  if (INPCNT.NEWW_count > 0) {
    doppler.check(SEAINP.NEWW(NEWW_US));
    // Used by the JONSWAP spectrum only (its lower bound 1 is the summary's remark).
    if (nint_of(SEAINP.NEWW(NEWW_SPECTRUM)) == 2)
      peak.check(SEAINP.NEWW(NEWW_GAMMA));
  }
  if (EXECTL.LOADFS > 1)
    return;
  Kind phase{"START OR INCREMENT OF A SEA STATE", PHASE_LIMIT, LOGERR};
  // A calm sea has no period: the preparation sets it to 0 whatever the card gave.
  Kind wave_period{"WAVE PERIOD", PERIOD_LIMIT, LOGERR};
  Kind spectrum_height{"SIGNIFICANT WAVE HEIGHT OF THE NEWWAVE SPECTRUM", HEIGHT_LIMIT, LOGERR};
  for (int K = 1; K <= std::min(SEAINP.SEA_count, SEAINP.SEA.extent1()); ++K) {
    for (const int J : {SEA_START, SEA_INCREMENT})
      phase.check(SEAINP.SEA(K, J));
    const int THEORY = saturate_to_int(static_cast<double>(SEAINP.SEA(K, SEA_THEORY) + 0.0001f));
    if (THEORY >= 9)
      continue;
    const float T = SEAINP.SEA(K, SEA_PERIOD);
    if (THEORY == 1 || (THEORY >= 5 && THEORY <= 7))
      wave_period.at_least(T, PERIOD_FLOOR);
    // NewWave's period is the peak period of its spectrum, unused by a user spectrum (3).
    // A peak period of 0 failed in the breaking check of the set-up, and one of 1e-30 s
    // with a height of 0 made the set-up's variance NaN.
    const bool NEWWAVE = THEORY == 8 && INPCNT.NEWW_count > 0;
    const int SPECTRUM = nint_of(SEAINP.NEWW(NEWW_SPECTRUM));
    if (NEWWAVE && (SPECTRUM == 1 || SPECTRUM == 2))
      wave_period.at_least(T, PERIOD_FLOOR);
    wave_period.check(T);
    if (NEWWAVE && (SPECTRUM == 3 || (T >= PERIOD_FLOOR && T <= PERIOD_LIMIT)))
      newwave_guards(K, spectrum_height, doppler);
  }
}

//! The structure's fields beyond the guards above: the legs' permeability and the tank's centre.
void structure_field_guards(bool& LOGERR)
{
  Kind permeability{"PERMEABILITY FACTOR CPERM ON CARD TYPE LEG", SHARE_LIMIT, LOGERR};
  for (int K = 1; K <= MEMLST.LEG.count; ++K) {
    const float CPERM = std::as_const(MEMLST).LEG(K, LEG_CPERM);
    permeability.not_negative(CPERM);
    permeability.check(CPERM);
  }
  if (INPCNT.TANK_count > 0 || TANKCM.tank_flag == 1) {
    // The centre X, Y is a coordinate, a few hundred metres from the origin at most (5e5 mm), held
    // to LENGTH_LIMIT as the node coordinates are: the scattered wave takes a point's distance
    // to the centre, whose square left single precision for a centre of 1e20. A tank of 50 m
    // 1e10 away from the pile of examples/basic leaves it the base shear it has without one.
    Kind centre{"TANK CENTRE COORDINATE ON CARD TYPE TANK", LENGTH_LIMIT, LOGERR};
    centre.check(TANKCM.X);
    centre.check(TANKCM.Y);
  }
}

//! The coefficient tables against Reynolds or Keulegan-Carpenter number (CDRG, CMAS) and the wave
//! kinematics factor of the KSCA card. No value of these tables is negative by its meaning: a
//! roughness, a Reynolds or Keulegan-Carpenter number, a coefficient. The cards take only points
//! of positive values; the record form takes them as they stand. The air drag table CDWR is held
//! to the same by the summary's air drag table; with the summary off (SUMMARY_OFF) its guard
//! stands in, over the rows the table lists.
void hydrodynamic_field_guards(bool SUMMARY_OFF, bool& LOGERR)
{
  const auto table = [&](const CoefficientTable& T,
                         std::string_view ROUGHNESS,
                         std::string_view ABSCISSA,
                         std::string_view COEFFICIENT) {
    Kind roughness{ROUGHNESS, 0.0f, LOGERR};
    Kind abscissa{ABSCISSA, 0.0f, LOGERR};
    Kind coefficient{COEFFICIENT, 0.0f, LOGERR};
    for (int R = 1; R <= std::min(T.NR, T.TAB.extent1()); ++R) {
      roughness.not_negative(T.TAB(R, TAB_ROUGHNESS));
      for (int P = 1; P <= std::min(T.NTAB(R), (T.TAB.extent2() - 1) / 2); ++P) {
        abscissa.not_negative(T.TAB(R, tab_abscissa(P)));
        coefficient.not_negative(T.TAB(R, tab_coefficient(P)));
      }
    }
  };
  table(COFTAB.CDRG,
        "ROUGHNESS ROUGHNUM ON CARD TYPE CDRG",
        "REYNOLDS OR KEULEGAN-CARPENTER NUMBER ON CARD TYPE CDRG",
        "DRAG COEFFICIENT ON CARD TYPE CDRG");
  table(COFTAB.CMAS,
        "ROUGHNESS ROUGHNUM ON CARD TYPE CMAS",
        "REYNOLDS OR KEULEGAN-CARPENTER NUMBER ON CARD TYPE CMAS",
        "INERTIA COEFFICIENT ON CARD TYPE CMAS");
  if (SUMMARY_OFF) {
    Kind reynolds{"REYNOLDS NUMBER ON CARD TYPE CDWR", 0.0f, LOGERR};
    Kind air_drag{"AIR DRAG COEFFICIENT ON CARD TYPE CDWR", 0.0f, LOGERR};
    for (int K = 1; K <= air_drag_rows(); ++K) {
      reynolds.not_negative(COFTAB.CDWR(K, CDWR_REYNOLDS));
      for (const int J : {CDWR_CDX, CDWR_CDZ})
        air_drag.not_negative(COFTAB.CDWR(K, J));
    }
  }
  if (INPCNT.KSCA_count > 0) {
    Kind factor{"WAVE KINEMATICS FACTOR ON CARD TYPE KSCA", SPEED_FACTOR_LIMIT, LOGERR};
    factor.not_negative(SEAINP.KINSCA);
    factor.check(SEAINP.KINSCA);
  }
}

//! The sea-state fields beyond the guards above: the height and factors of the regular waves, the
//! NewWave spreading, stretching and shift, the spectra's ordinates and frequencies, the periods
//! of the frequency domain's list and the energy parts of a short-crested sea.
void sea_field_guards(bool& LOGERR)
{
  if (INPCNT.NEWW_count > 0) {
    Kind spreading{"DIRECTIONAL SPREADING SALPHA ON CARD TYPE NEWW", SPREADING_LIMIT, LOGERR};
    spreading.check(SEAINP.NEWW(NEWW_SALPHA));
    Kind delta{"STRETCHING PARAMETER DELTA ON CARD TYPE NEWW", SHARE_LIMIT, LOGERR};
    delta.not_negative(SEAINP.NEWW(NEWW_DELTA));
    delta.check(SEAINP.NEWW(NEWW_DELTA));
    Kind offset{"HORIZONTAL SHIFT OFFSET ON CARD TYPE NEWW", LENGTH_LIMIT, LOGERR};
    offset.check(SEAINP.NEWW(NEWW_OFFSET));
    // The user spectrum: angular frequencies and ordinates (a spectral density) are not negative.
    if (nint_of(SEAINP.NEWW(NEWW_SPECTRUM)) == 3) {
      Kind omega{"ANGULAR FREQUENCY ON CARD TYPE OMEG", 0.0f, LOGERR};
      Kind density{"SPECTRUM ORDINATE ON CARD TYPE DENS", 0.0f, LOGERR};
      const int NOMEG = std::clamp(int_of(SEAINP.OMEG(2)), 0, SEAINP.OMEG.size() - 2);
      for (int K = 1; K <= NOMEG; ++K) {
        omega.not_negative(SEAINP.OMEG(2 + K));
        density.not_negative(SEAINP.DENS(2 + K));
      }
    }
  }
  if (EXECTL.LOADFS <= 1) {
    // Regular waves: a height is not negative (a calm sea, theory 9, has none). NewWave's is the
    // crest amplitude of its spectrum's most probable crest, above 0: a trough (a negative
    // amplitude) has no crest whose half-wave durations the set-up can find, and an amplitude of
    // 0 no spectrum; both ended the run in the wave stage (-10 m and 0 on examples/newwave). The
    // SEAO factors not above 1e-6 are 1.
    Kind height{"WAVE HEIGHT ON CARD TYPE SEA", HEIGHT_LIMIT, LOGERR};
    Kind amplitude{"NEWWAVE CREST AMPLITUDE ON CARD TYPE SEA", HEIGHT_LIMIT, LOGERR};
    Kind kinematics{"WAVE KINEMATICS FACTOR ON CARD TYPE SEAO", SPEED_FACTOR_LIMIT, LOGERR};
    Kind blockage{"CURRENT BLOCKAGE FACTOR ON CARD TYPE SEAO", SPEED_FACTOR_LIMIT, LOGERR};
    // NewWave's stretching depth: (DS / A) A below still water, from which up to the crest the
    // kinematics are stretched; with a negative one the stretching divides by 0 where the surface
    // passes it, and one below the sea floor moves the floor.
    Kind stretching{"STRETCHING DEPTH (DS / A) A ON CARD TYPE NEWW", LENGTH_LIMIT, LOGERR};
    for (int K = 1; K <= std::min(SEAINP.SEA_count, SEAINP.SEA.extent1()); ++K) {
      const int THEORY = saturate_to_int(static_cast<double>(SEAINP.SEA(K, SEA_THEORY) + 0.0001f));
      if (THEORY >= 9)
        continue;
      const float H = SEAINP.SEA(K, SEA_HEIGHT);
      if (THEORY != 8) {
        height.not_negative(H);
        height.check(H);
      } else if (!(H > 0.0f)) {
        amplitude.positive(H); // its stretching depth follows its sign: not listed too
      } else if (INPCNT.NEWW_count > 0) {
        const float DS = SEAINP.NEWW(NEWW_DS) * H;
        stretching.not_negative(DS);
        for_each_depth([&](float DEPTH) { stretching.within_depth(DS, DEPTH); });
      }
      kinematics.check(SEAINP.SEA(K, SEA_KINEMATICS_FACTOR));
      blockage.check(SEAINP.SEA(K, SEA_CURRENT_FACTOR));
    }
    return;
  }
  // The AMP list where it is used: the characteristic wave heights of the frequency domain's
  // linearisation by wave heights (LINMET 2), or the ordinates of a simulated sea's tabulated
  // spectrum (spectrum type 3).
  const bool HEIGHTS =
    EXECTL.LOADFS == 2 && INPCNT.SEAF_count > 0 && int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD)) == 2;
  const bool ORDINATES =
    EXECTL.LOADFS == 3 && INPCNT.SEAS_count > 0 && int_of(SEAINP.SEASIM(SEASIM_ISPECT)) == 3;
  if (INPCNT.AMP_count > 0 && (HEIGHTS || ORDINATES)) {
    Kind amplitude{"WAVE HEIGHT OR SPECTRUM ORDINATE ON CARD TYPE AMP", 0.0f, LOGERR};
    const int NOMG = std::clamp(int_of(SEAINP.FRQ(FRQ_NOMG)), 0, SEAINP.AMP_SIZE);
    for (int K = 1; K <= NOMG; ++K)
      amplitude.not_negative(SEAINP.AMP(K));
  }
  // The periods of the frequency domain's list, where it is analysed (not a range), are periods
  // of real waves, as those of the regular waves: a period of 0 left its frequency 0. A count
  // beyond the list, or one period with a range, is the summary's error.
  const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
  if (EXECTL.LOADFS == 2 && INPCNT.FRQ_count > 0 && NOMG <= MAX_FREQUENCIES &&
      !(NOMG == 1 && frequency_range_given()) && !frequency_range_analysed()) {
    Kind wave_period{"WAVE PERIOD ON CARD TYPE FRQ", PERIOD_LIMIT, LOGERR};
    for (int K = 1; K <= NOMG; ++K)
      wave_period.at_least(SEAINP.FRQ(FRQ_HEAD + K), PERIOD_FLOOR);
  }
  // The angular frequencies of a simulated sea's tabulated spectrum.
  if (ORDINATES && INPCNT.FRQ_count > 0 && NOMG <= MAX_FREQUENCIES &&
      !(NOMG == 1 && frequency_range_given())) {
    Kind omega{"ANGULAR FREQUENCY ON CARD TYPE FRQ", 0.0f, LOGERR};
    for (int K = 1; K <= NOMG; ++K)
      omega.not_negative(SEAINP.FRQ(FRQ_HEAD + K));
  }
  // The Phillips constant of a simulated JONSWAP spectrum.
  if (INPCNT.SEAS_count > 0 && INPCNT.SPEC_count > 0 && int_of(SEAINP.SEASIM(SEASIM_ISPECT)) == 2) {
    Kind alpha{"PHILLIPS CONSTANT ALPHA ON CARD TYPE SPEC", PHILLIPS_LIMIT, LOGERR};
    alpha.check(SEAINP.SPECTR(SPECTR_ALPHA));
  }
  // The energy parts of a short-crested simulated sea (NELDIR 5).
  if (INPCNT.SEAS_count > 0 && INPCNT.ERG_count > 0 && int_of(SEAINP.SEASIM(SEASIM_NELDIR)) == 5) {
    Kind part{"ENERGY PART ON CARD TYPE ERG", SHARE_LIMIT, LOGERR};
    for (int K = 1; K <= 5; ++K) {
      part.not_negative(SEAINP.ERG(K));
      part.check(SEAINP.ERG(K));
    }
  }
}

//! The wind profiles' gust factor (power law only) and level, a length held to LENGTH_LIMIT. The
//! floors of the level, exponent and period ratio (wind_floors) are the summary's wind table's;
//! with the summary off (SUMMARY_OFF) their guards stand in, each profile's in the table's place.
void wind_field_guards(bool SUMMARY_OFF, bool& LOGERR)
{
  Kind gust{"GUST FACTOR ON CARD TYPE WIND", SPEED_FACTOR_LIMIT, LOGERR};
  Kind level{"MEAN WIND VELOCITY LEVEL ON CARD TYPE WIND", LENGTH_LIMIT, LOGERR};
  Kind level_floor{"MEAN WIND VELOCITY LEVEL ON CARD TYPE WIND", LENGTH_LIMIT, LOGERR};
  Kind exponent{"HEIGHT EXPONENT ON CARD TYPE WIND", EXPONENT_LIMIT, LOGERR};
  Kind ratio{"MEAN PERIOD RATIO ON CARD TYPE WIND", 0.0f, LOGERR};
  for (int K = 1; K <= std::min(INPCNT.WIND_count, SEAINP.WIND.extent1()); ++K) {
    const WindFloors BELOW = SUMMARY_OFF ? wind_floors(K) : WindFloors{};
    if (BELOW.level)
      level_floor.at_least(SEAINP.WIND(K, WIND_LEVEL), WIND_FLOOR);
    level.check(SEAINP.WIND(K, WIND_LEVEL));
    if (nint_of(SEAINP.WIND(K, WIND_FORMULA)) == 0) {
      gust.positive(SEAINP.WIND(K, WIND_GUST_FACTOR));
      gust.check(SEAINP.WIND(K, WIND_GUST_FACTOR));
    }
    if (BELOW.exponent)
      exponent.at_least(SEAINP.WIND(K, WIND_EXPONENT), WIND_FLOOR);
    if (BELOW.ratio)
      ratio.at_least(SEAINP.WIND(K, WIND_PERIOD_RATIO), WIND_FLOOR);
  }
}

//! The fields of the cards (and of their records) that the guards above leave: each has a
//! meaning within its bounds, and the reasons stand beside their limits. SUMMARY_OFF adds the
//! guards that stand in for the summary's tables.
void card_field_guards(bool SUMMARY_OFF, bool& LOGERR)
{
  structure_field_guards(LOGERR);
  hydrodynamic_field_guards(SUMMARY_OFF, LOGERR);
  sea_field_guards(LOGERR);
  wind_field_guards(SUMMARY_OFF, LOGERR);
}

//! The value guards; with SUMMARY_OFF, also those that stand in for the summary's tables, each
//! among the guards of its data set, so that the errors follow the order of the cards' data sets.
void guards(bool SUMMARY_OFF, bool& LOGERR)
{
  geometry_guards(LOGERR);
  // The member and SELI cards of a structure on cards name its one superelement; those of a
  // model are held to the model's superelements once it is read.
  if (EXECTL.IMODE == 0) {
    constexpr SuperelementType TYPES[] = {{CARD_STRUCTURE_TYPE, 1}};
    unknown_superelements(TYPES, true, LOGERR);
    sets_on_cards(LOGERR); // its members are known now: no set is among them
  }
  constant_guards(LOGERR);
  coefficient_guards(LOGERR);
  growth_guards(LOGERR);
  current_and_wind_guards(LOGERR);
  spectrum_guards(LOGERR);
  tabulated_simulation_guard(LOGERR);
  sea_state_guards(LOGERR);
  card_field_guards(SUMMARY_OFF, LOGERR);
}

} // namespace

void value_guards(bool& LOGERR)
{
  guards(false, LOGERR);
}

int air_drag_rows()
{
  return std::min(COFTAB.CDWR_rows, COFTAB.CDWR.extent1());
}

bool peak_factor_below_floor(float GAMMA)
{
  return GAMMA < PEAK_FACTOR_FLOOR;
}

WindFloors wind_floors(int I)
{
  const auto& W = SEAINP.WIND;
  const int FORMULA = nint_of(W(I, WIND_FORMULA));
  WindFloors BELOW;
  BELOW.level = W(I, WIND_LEVEL) < WIND_FLOOR;
  BELOW.exponent = FORMULA == 0 && W(I, WIND_EXPONENT) < WIND_FLOOR;
  BELOW.ratio = FORMULA >= 1 && FORMULA <= 3 && W(I, WIND_PERIOD_RATIO) < WIND_FLOOR;
  return BELOW;
}

bool structure_below_mudplane(float ZMIN, float ZMAX, bool& LOGERR)
{
  const float MUDP = GEOINP.MUDP;
  if (!(ZMAX <= MUDP))
    return false;
  // Without a MUDP card the default is meant, as the geometry summary says.
  summary_error(LOGERR,
                2,
                GEOINP.MUDP_count > 0 ? MUDPLANE_FMT : MUDPLANE_DEFAULT_FMT,
                quoted(MUDP).trimmed(),
                ZMIN,
                ZMAX);
  return true;
}

void summary_guards(bool& LOGERR)
{
  // The values the summary writes back for the later stages: a print level decides what is
  // printed, never what is computed.
  run_control_write_backs();
  top_superelement_guard(LOGERR);
  bool unlisted = false; // an unknown CPRI type is the summary's check, skipped with it
  apply_priority_cards(false, unlisted);
  if (INPCNT.MASS_count <= 0) {
    EXECTL.IMASS = 0;
    EXECTL.IDAMP = 0;
  }
  if (INPCNT.SEAF_count > 0)
    EXECTL.LINMET = int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD));
  sea_state_write_backs();

  if (INPCNT.TANK_count > 0)
    bound_tank_order();

  for (int K = 1; K <= SEAINP.SEA_count; ++K) {
    const float CODE = SEAINP.SEA(K, SEA_THEORY);
    if (saturate_to_int(static_cast<double>(CODE + 0.0001f)) != 6)
      continue;
    const int ORDER = stream_order(CODE);
    if (ORDER > MAX_STREAM_ORDER)
      stream_order_error(ORDER, LOGERR);
  }

  newwave_peak_factor_floor(LOGERR);

  // NewWave with a user spectrum: the OMEG count.
  if (INPCNT.NEWW_count > 0 && nint_of(SEAINP.NEWW(NEWW_SPECTRUM)) == 3) {
    const int NOMG = nint_of(SEAINP.OMEG(2));
    if (NOMG > MAX_FREQUENCIES)
      frequency_count_error("OMEG", NOMG, LOGERR);
  }

  // Time domain: the tabulated spectrum, the cut-off period and the simulation length, for
  // the values of ISFSAV whose sea is generated.
  const int ISFSAV = EXECTL.ISFSAV;
  if (INPCNT.SEAS_count > 0 && (ISFSAV <= 1 || ISFSAV == 3)) {
    if (int_of(SEAINP.SEASIM(SEASIM_ISPECT)) == 3 && INPCNT.FRQ_count > 0 && INPCNT.AMP_count > 0) {
      const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
      if (NOMG > MAX_FREQUENCIES)
        frequency_count_error("FRQ ", NOMG, LOGERR);
      else if (NOMG == 1 && frequency_range_given())
        single_frequency_range_error(LOGERR);
      else if (NOMG > 1 && frequency_range_given())
        expand_frequencies(NOMG);
    }
    const float TCUT = SEAINP.SEASIM(SEASIM_TCUT);
    const float TS = SEAINP.SEASIM(SEASIM_TIME_STEP);
    if (!(TCUT > 0.0f)) {
      tcut_error(LOGERR);
    } else {
      if (simulation_samples(SEAINP.SEASIM(SEASIM_SIMLEN), TCUT, TS).N < 1)
        simulation_length_error(LOGERR);
      if (TS >= SMALL)
        SEAINP.SEASIM(SEASIM_TCUT) = 2.0f * TS;
    }
  }

  // Frequency domain: the period list.
  if (INPCNT.SEAF_count > 0 && INPCNT.FRQ_count > 0) {
    const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
    if (NOMG > MAX_FREQUENCIES)
      frequency_count_error("FRQ ", NOMG, LOGERR);
    else if (NOMG == 1 && frequency_range_given())
      single_frequency_range_error(LOGERR);
    else if (NOMG > 1 && frequency_range_given())
      expand_frequencies(NOMG);
  }

  guards(true, LOGERR);
}

} // namespace input
