// sprf81.cpp: the frequency-domain sea-state preparation: from the SEAF, FRQ, AMP and SPEC cards
// to the headings, the frequency and amplitude lists, the spectrum words of the linearisation,
// the load-case count and the member print codes.
//
// Notation: periods T [s]; angular frequencies w = 2 pi / T [rad/s], 2 pi taken as the
// single-precision 6.2831855; heights in the length unit of the input. SEAFRQ, FRQ, AMP and
// SPECTR are the frequency-domain words laid over the SEA table (seainp.h); SEASTF, WAVFRQ,
// WAVAMP and WAVGEN the prepared tables (seatab.h). One load case per heading and frequency,
// heading by heading.
#include "input/sprf81.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/seaprep.h"
#include "input/summary.h"
#include "input/units.h"

namespace input {

namespace {

constexpr int MAX_HEADINGS = 30;    // SEAF cards, rows of SEASTF
constexpr int MAX_LOAD_CASES = 960; // headings times frequencies
constexpr int TRACE_FRQ_WORDS = 33; // FRQ words shown by the entry trace
constexpr int TRACE_AMP_WORDS = 30; // AMP words shown by the entry trace
constexpr int TRACE_WAVGEN_WORDS = 20;
constexpr float SMALL = 0.000001f;

// clang-format off
constexpr std::string_view ISPECT_FMT = "(/'  ***ERROR IN SUBROUTINE SPRF81:'/'     ISPECT SHOULD BE EQUAL TO 1 OR 2, ','     BUT ARE NOW ',I3)";
constexpr std::string_view UNDEFINED_CURRENT_FMT = "(/'    *** ERROR:UNDEFINED CURRENT TABLE NUMBER',I3,'TH CARD *SEAFRQ *')";
constexpr std::string_view TOO_MANY_FMT = "(/'    *** ERROR *** NUMBER OF SEASTATES TIMES',' FREQUENCIES IS TOO LARGE','      NSTAT=',I4,'   NSEAST=',I4,'   NOMG=',I4,'   MAXIMUM=',I4)";
constexpr std::string_view PERIOD_FMT = "(/'    *** ERROR: WAVE PERIOD NO.',I3,' ON CARD TYPE FRQ IS NOT GREATER THAN ZERO ***')";
constexpr std::string_view FREQUENCY_FMT = "(/'    *** ERROR: WAVE FREQUENCY NO.',I3,' FROM THE PERIOD RANGE ON CARD TYPE FRQ IS NOT GREATER THAN ZERO ***')";

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE SPRF81')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view SEAFRQ_FMT = "('    SEAFRQ:',5G11.4)";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE SPRF81')";
constexpr std::string_view OUTPUT_FMT = "('    WITH COMMON OUTPUT PARAMETERS:'/'    LINMET=',I1)";
constexpr std::string_view SEASTF_FMT = "('    SEASTF:',8G11.4)";
constexpr std::string_view XMPRT_FMT = "('    XMPRT :',6G11.4)";
// clang-format on

//! The number of headings: the SEAF cards, at most the rows of SEASTF.
int heading_count()
{
  return std::clamp(INPCNT.SEAF_count, 0, MAX_HEADINGS);
}

//! The frequency count NOMG as the prepared list holds it, bounded by the list's capacity.
int prepared_count()
{
  return std::clamp(int_of(SEATAB.WAVFRQ(WAVFRQ_NOMG)), 0, MAX_FREQUENCIES);
}

void trace_entry()
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, ENTER_FMT);
  if (level < 4)
    return;
  auto& SEA = SEAINP.SEA;
  platform::write(LISTING_UNIT, INPUT_FMT);
  // Columns 4-8 of SEA as they stand: the SEAFRQ row and two columns the frequency domain
  // leaves unused.
  for (int i = 1; i <= heading_count(); ++i)
    platform::write(
      LISTING_UNIT, SEAFRQ_FMT, SEA(i, 4), SEA(i, 5), SEA(i, 6), SEA(i, 7), SEA(i, 8));
  trace_words("    FRQ   :", TRACE_FRQ_WORDS, [](int i) { return SEAINP.FRQ(i); });
  trace_words("    AMP   :", TRACE_AMP_WORDS, [](int i) { return SEAINP.AMP(i); });
  trace_words("    SPECTR:", 7, [](int i) { return SEAINP.SPECTR(i); });
}

void trace_exit()
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, LEAVE_FMT);
  if (level < 5)
    return;
  const auto& S = SEATAB;
  platform::write(LISTING_UNIT, OUTPUT_FMT, EXECTL.LINMET);
  for (int i = 1; i <= std::clamp(S.NSEAST, 0, MAX_HEADINGS); ++i) { // columns 1-8 as they stand
    platform::write(LISTING_UNIT,
                    SEASTF_FMT,
                    S.SEASTF(i, 1),
                    S.SEASTF(i, 2),
                    S.SEASTF(i, 3),
                    S.SEASTF(i, 4),
                    S.SEASTF(i, 5),
                    S.SEASTF(i, 6),
                    S.SEASTF(i, 7),
                    S.SEASTF(i, 8));
  }
  const int NOMG = prepared_count();
  trace_words("    WAVFRQ:", WAVFRQ_HEAD + NOMG, [](int i) { return SEATAB.WAVFRQ(i); });
  trace_words("    WAVAMP:", NOMG, [](int i) { return SEATAB.WAVAMP(i); });
  trace_words("    WAVGEN:", TRACE_WAVGEN_WORDS, [](int i) { return SEATAB.WAVGEN(i); });
  const auto& L = MEMLST.XMPRT;
  for (int k = 1; k <= L.count; ++k)
    platform::write(LISTING_UNIT,
                    XMPRT_FMT,
                    L(k, RANGE_FROM),
                    L(k, RANGE_THROUGH),
                    L(k, RANGE_STEP),
                    L(k, RANGE_TYPE),
                    L(k, RANGE_INDEX),
                    L(k, XMPRT_PRINT_CODE));
}

//! Statistical linearisation: the spectrum into WAVGEN words 3 and 9-14. False after a
//! spectrum type other than 1 (Pierson-Moskowitz) or 2 (JONSWAP), which is listed.
bool spectrum_words()
{
  auto& S = SEATAB;
  S.WAVGEN(WAVGEN_ISPECT) = SEAINP.SPECTR(SPECTR_TYPE);
  const int ISPECT = int_of(S.WAVGEN(WAVGEN_ISPECT));
  S.WAVGEN(WAVGEN_HS) = SEAINP.SPECTR(SPECTR_HS);
  S.WAVGEN(WAVGEN_TZ) = SEAINP.SPECTR(SPECTR_TZ);
  for (int k = WAVGEN_SIGMAA; k <= WAVGEN_GAMMA; ++k)
    S.WAVGEN(k) = SEAINP.SPECTR(SPECTR_SIGMAA + k - WAVGEN_SIGMAA);
  if (ISPECT == 2) {
    for (int k = WAVGEN_SIGMAA; k <= WAVGEN_GAMMA; ++k)
      S.WAVGEN(k) =
        jonswap_value(S.WAVGEN(k), JONSWAP_DEFAULTS[JONSWAP_SIGMAA + k - WAVGEN_SIGMAA]);
  } else if (ISPECT != 1) {
    platform::write(LISTING_UNIT, ISPECT_FMT, ISPECT);
    shell::LINCNT(3);
    return false;
  }
  return true;
}

//! One sea state per heading, with the position of its current table.
void headings(int NSEA, int& IERR)
{
  auto& S = SEATAB;
  S.NSEAST = NSEA;
  for (int i = 1; i <= NSEA; ++i) {
    S.SEASTF(i, SEASTF_CURRENT) = SEAINP.SEAFRQ(i, SEAFRQ_CURRENT);
    if (S.SEASTF(i, SEASTF_CURRENT) > 0.0f) {
      const int ICUR = current_position(S.SEASTF(i, SEASTF_CURRENT));
      if (ICUR > 0) {
        S.SEASTF(i, SEASTF_CURRENT) = static_cast<float>(ICUR);
      } else {
        platform::write(LISTING_UNIT, UNDEFINED_CURRENT_FMT, i);
        shell::LINCNT(2);
        IERR = -1;
      }
    }
    S.SEASTF(i, SEASTF_NOMG) = SEAINP.FRQ(FRQ_NOMG);
    S.SEASTF(i, SEASTF_HEADING) = SEAINP.SEAFRQ(i, SEAFRQ_HEADING);
  }
}

//! The NOMG angular frequencies from word 4 of WAVFRQ on; W1 and W2 are the range ends
//! in words 2 and 3.
void frequencies(int NOMG, float W1, float W2, int& IERR)
{
  auto& S = SEATAB;
  if (W2 - W1 > SMALL) { // a period range falling from T1 to T2, or T2 alone
    for (int k = 1; k <= NOMG; ++k) {
      S.WAVFRQ(WAVFRQ_HEAD + k) = analysed_frequency(k, NOMG);
      if (!(S.WAVFRQ(WAVFRQ_HEAD + k) > 0.0f)) { // T2 alone starts at 0: a wave of no frequency
        platform::write(LISTING_UNIT, FREQUENCY_FMT, k);
        shell::LINCNT(2);
        IERR = -1;
      }
    }
    return;
  }
  for (int k = 1; k <= NOMG; ++k) {
    const float T = SEAINP.FRQ(FRQ_HEAD + k);
    if (T > 0.0f) {
      S.WAVFRQ(WAVFRQ_HEAD + k) = numerics::TWO_PI_F / T;
    } else { // a period missing from the list has no frequency
      platform::write(LISTING_UNIT, PERIOD_FMT, k);
      shell::LINCNT(2);
      IERR = -1;
    }
  }
}

//! One amplitude per frequency by the linearisation, and the largest of them as
//! the maximum crest elevation.
void amplitudes(int NOMG)
{
  auto& S = SEATAB;
  const int LINMET = EXECTL.LINMET;
  float largest = 0.0f;
  for (int k = 1; k <= NOMG; ++k) {
    if (LINMET == 1)
      S.WAVAMP(k) = 1.0f;
    else if (LINMET == 2)
      S.WAVAMP(k) = 0.5f * SEAINP.AMP(k);
    largest = k == 1 ? S.WAVAMP(k) : std::max(largest, S.WAVAMP(k));
  }
  S.max_crest = std::max(largest, 0.0f);
}

} // namespace

void SPRF81(int& IERR)
{
  auto& S = SEATAB;
  trace_entry();

  // The whole lists are cleared, not only the words a first preparation can have filled.
  for (int k = 1; k <= S.WAVAMP.size(); ++k)
    S.WAVAMP(k) = 0.0f;
  for (int k = 1; k <= S.WAVFRQ.size(); ++k)
    S.WAVFRQ(k) = 0.0f;
  for (int i = 1; i <= S.SEAST.extent1(); ++i) {
    for (int c = 1; c <= SEASTF_HEADING; ++c)
      S.SEAST(i, c) = 0.0f;
  }

  const int NSEA = heading_count();
  EXECTL.LINMET = int_of(SEAINP.SEAFRQ(1, SEAFRQ_METHOD));
  if (EXECTL.LINMET == 1 && !spectrum_words()) {
    IERR = -1;
    trace_exit();
    return;
  }

  const float T1 = SEAINP.FRQ(FRQ_T1);
  const float T2 = SEAINP.FRQ(FRQ_T2);
  const float W1 = T1 > SMALL ? numerics::TWO_PI_F / T1 : 0.0f;
  const float W2 = T2 > SMALL ? numerics::TWO_PI_F / T2 : 0.0f;
  const int NOMG = int_of(SEAINP.FRQ(FRQ_NOMG));
  // Refused before any table is filled: no count beyond the lists reaches them.
  if (!frequency_count_fits(NOMG, W2 - W1 > SMALL) || NOMG > MAX_FREQUENCIES) {
    IERR = -1;
    trace_exit();
    return;
  }

  headings(NSEA, IERR);
  S.WAVFRQ(WAVFRQ_NOMG) = SEAINP.FRQ(FRQ_NOMG);
  S.WAVFRQ(WAVFRQ_W1) = W1;
  S.WAVFRQ(WAVFRQ_W2) = W2;
  frequencies(NOMG, W1, W2, IERR);

  S.NSTAT = NOMG * NSEA; // at most 60 x 30
  if (S.NSTAT > MAX_LOAD_CASES) {
    platform::write(LISTING_UNIT, TOO_MANY_FMT, S.NSTAT, NSEA, NOMG, MAX_LOAD_CASES);
    shell::LINCNT(2);
    IERR = -1;
  }

  amplitudes(NOMG);

  std::array<int, MAX_HEADINGS> steps{};
  std::array<int, MAX_HEADINGS> per_step{};
  for (int j = 1; j <= NSEA; ++j) {
    steps[static_cast<std::size_t>(j - 1)] = int_of(S.SEASTF(j, SEASTF_NOMG)); // its frequencies
    per_step[static_cast<std::size_t>(j - 1)] = 1;
  }
  const auto n = static_cast<std::size_t>(NSEA);
  store_print_codes(
    std::span<const int>(steps.data(), n), std::span<const int>(per_step.data(), n), S.NSTAT);
  trace_exit();
}

} // namespace input
