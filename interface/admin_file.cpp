// admin_file.cpp: TORINP, ADMREC and ADMSUM: the administrative-data file of a water depth and
// its summary in the listing.
// Notation: times in s, frequencies in Hz, headings in degrees, depths in the input's length.
#include "interface/admin_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "interface/loads_file.h"
#include "interface/records/records.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/files.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavtab.h"

namespace interface {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

// clang-format off
constexpr std::string_view LOHI_FMT = "(A4,1X,9F5.0,3G10.4)";
constexpr std::string_view TILO_RANGE_FMT = "(A4,1X, F5.0,3G10.4,2F10.4)";
constexpr std::string_view RECORD_FMT = "(A4,1X, F5.0,7G10.4)";

constexpr std::string_view OPEN_FAILED_FMT = "(/' *** ERROR OPENING ADM.DATA FILE :'/'     UNIT =',I5,'   IOSTAT = ',I10)";
constexpr std::string_view WRITE_FAILED_FMT = "(/' *** ERROR WRITING TO ADM.DATA FILE :'/'     UNIT =',I5,'   IOSTAT = ',I10)";
constexpr std::string_view CLOSE_FAILED_FMT = "(/' *** ERROR CLOSING ADM.DATA FILE :'/'     UNIT =',I5,'   IOSTAT = ',I10)";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM TORINP'/'     ERROR FLAG = ',I5)";
constexpr std::string_view NOT_WRITTEN_FMT = "(/' *** NOTE: ADM.DATA FILE ',A,' NOT WRITTEN: NO INITIAL LOADCASE NUMBER (NO LONO CARD AND LOADCASES ON THE MODEL FILES)')";
constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE TORINP')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE TORINP')";
constexpr std::string_view INPUT_FMT = "('    WITH INPUT PARAMETERS:')";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:')";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS TORINP:')";

// The summary. Every row of the table is 128 characters: a blank and 127 of the table.
constexpr std::string_view TITLE_FMT = "(/' SUMMARY OF ADMINISTRATIVE DATA TRANSFERRED TO',' STRUCTURAL ANALYSIS PROGRAM :'/1X,75('-')/)";
constexpr std::string_view RULE_FMT = "(1X,127('-'))";
constexpr std::string_view HEADING1_FMT = "(/1X,127('-')/' : SEASTATE  /   : WAVE     : WAVE     : WAVE     :',' WATER    : MUDPLANE :  WIND    : GUST WIND:',' TIME STEPS                     :'/' : IDENTIFICATION: DIRECTION: HEIGHT   : PERIOD   :',' DEPTH    : ELEVATION:  PROFILE : INDUCED  :',' LOAD CASE NUMBERS              :'/' : NUMBER        :          :          :          :','          :          :  INDEX   : FATIGUE  :','                                :'/1X,127('-'))";
constexpr std::string_view HEADING2_FMT = "(/1X,127('-')/' : SEASTATE  /   : WAVE     : WAVE     : WAVE     :',' WATER    : MUDPLANE :',' FREQUENCIES (HZ)                                     :'/' : IDENTIFICATION: DIRECTION: HEIGHT   : PERIOD   :',' DEPTH    : ELEVATION:',' LOAD CASE NUMBERS                                    :'/' : NUMBER        :',5(10X,':'),'                                                      :'/1X,127('-'))";
constexpr std::string_view HEADING3_FMT = "(/1X,127('-')/' : SEASTATE  /   : WAVE     : WAVE     : WAVE     :',' WATER    : MUDPLANE :',' TIME STEPS                                           :'/' : IDENTIFICATION: DIRECTION: HEIGHT   : PERIOD   :',' DEPTH    : ELEVATION:',' LOAD CASE NUMBERS                                    :'/' : NUMBER        :',5(10X,':'),'                                                      :'/1X,127('-'))";
constexpr std::string_view WIND_LINE_FMT = "(' :',15X,':',5(10X,':'),3X,I4,'   :  ',A3,5X,':',3(10X,':'))";
constexpr std::string_view SEAS_FMT = "(' :',I5,'  /',I5,'  :',5(G10.4,':'),5(10X,':'))";
constexpr std::string_view ROW3_TIME_FMT = "(' :',15X,':',7(10X,':'),3(F10.3,':'))";
constexpr std::string_view ROW3_CASE_FMT = "(' :',15X,':',7(10X,':'),3(F10.0,':'))";
constexpr std::string_view ROW5_TIME_FMT = "(' :',15X,':',5(10X,':'),5(F10.3,':'))";
constexpr std::string_view ROW5_FREQUENCY_FMT = "(' :',15X,':',5(10X,':'),5(F10.5,':'))";
constexpr std::string_view ROW5_CASE_FMT = "(' :',15X,':',5(10X,':'),5(F10.0,':'))";
constexpr std::string_view RANGE_TIME_FMT = "(' :',15X,':',5(10X,':'),' FROM ',F10.3,'     STEP ',F10.3,'     TO ',F10.3)";
constexpr std::string_view RANGE_FREQUENCY_FMT = "(' :',15X,':',5(10X,':'),' FROM ',F10.5,'     STEP ',F10.5,'     TO ',F10.5)";
constexpr std::string_view RANGE_CASE_FMT = "(' :',15X,':',5(10X,':'),' FROM ',F10.0,'     STEP ',F10.0,'     TO ',F10.0)";
constexpr std::string_view WIND_HEADING_FMT = "(///1X,92('-')/' :    WIND     MEAN      WIND      GUST ','     MEAN     HEIGHT     MEAN    LENGTH       WIND  :'/' :  PROFILE    WIND     ANGLE     FACTOR','   VELOCITY  EXPONENT   PERIOD   SCALE      PROFILE :'/' :   INDEX   VELOCITY                   ','    LEVEL               RATIO    FACTOR     FORMULA :'/1X,92('-'))";
constexpr std::string_view WIND_POWER_FMT = "(' :',I6,2X,5(1X,F9.3),1X,'    -----',3X,G9.3,1X,I6,'   :')";
constexpr std::string_view WIND_FORMULA_FMT = "(' :',I6,2X,2(1X,F9.3),1X,'    -----',1X,F9.3,1X,'    -----',1X,E9.3,3X,G9.3,1X,I6,'   :')";
// clang-format on

constexpr int MAX_ROWS = 10000;   // rows of one record's list in the summary
constexpr int MAX_STEPS = 100000; // steps of one sea state taken: far beyond any load-case table

// Record kinds of LOHI, value 3.
constexpr float KIND_TIME = 12.0f;      // deterministic waves and time simulation
constexpr float KIND_FREQUENCY = 7.0f;  // frequency domain
constexpr float KIND_WIND_GUST = 13.0f; // a sea state with wind load method 1

// Value 3 of a TILO, FRLO or LCOM record: its values are a list or a range.
constexpr float LIST = 1.0f;
constexpr float RANGE = 2.0f;

float real(int I)
{
  return static_cast<float>(I);
}

void trace(int LEVEL, std::string_view FMT, int NLINES)
{
  if (shell::print_level() < LEVEL)
    return;
  shell::LINCNT(NLINES);
  platform::write(LISTING, FMT);
}

void exit_traces()
{
  trace(7, OUTPUT_FMT, 1);
  trace(8, INTERNAL_FMT, 1);
  trace(5, LEAVE_FMT, 1);
}

//! The error return: the flag, then the exit traces.
void failed(int IERR)
{
  shell::LINCNT(3);
  platform::write(LISTING, ERROR_FMT, IERR);
  exit_traces();
}

//! The heading of a failed open, write or close (FMT) with the unit and the status.
void io_failed(std::string_view FMT, int IUNIT, int IOSTAT)
{
  shell::LINCNT(3);
  platform::write(LISTING, FMT, IUNIT, IOSTAT);
}

//! A write or close that lost the file's output: the heading, then the file's name as the run
//! opened it (the FWAV prefix, FNAME and the model-file extension) and the reason.
[[gnu::noinline]] void lost(std::string_view FMT, int IUNIT, int IOSTAT, std::string_view FNAME)
{
  io_failed(FMT, IUNIT, IOSTAT);
  platform::FixedText<255> name;
  shell::STRJN3(input::EXECTL.FWAV.view(), FNAME, shell::PRGCON.fem_extension.view(), name);
  list_lost_file(name.trimmed(), IOSTAT);
}

//! The notice of a file left unwritten for want of an initial load-case number.
void not_written_notice()
{
  const auto& E = input::EXECTL;
  platform::FixedText<8> FNAME;
  int status = 0;
  FILNAM('S', E.ISETOP, FNAME, status);
  std::string name(E.FWAV.trimmed());
  // A name too long to open still names the file. (Appended, not "S" + string: GCC 12 at -O3
  // warns falsely of overlap there, -Wrestrict, GCC bug 105329.)
  if (status < 0)
    name.append("S").append(std::to_string(E.ISETOP));
  else
    name += FNAME.trimmed();
  name += shell::PRGCON.fem_extension.trimmed();
  shell::LINCNT(2);
  platform::write(LISTING, NOT_WRITTEN_FMT, std::string_view(name));
}

// ---------------------------------------------------------------------------------------------
// The summary

void summary_line(std::string_view FMT, auto&&... values)
{
  shell::LINCNT(1);
  platform::write(LISTING, FMT, values...);
}

void summary_heading(std::string_view FMT)
{
  shell::LINCNT(10);
  platform::write(LISTING, FMT);
}

//! The list cell of a TILO, FRLO or LCOM record.
void summarise_list(std::string_view KEY, std::span<const float> V, int NDATA, int LOADFS)
{
  const bool time = KEY == "TILO";
  const bool frequency = KEY == "FRLO";
  if (V[2] != LIST) {
    if (NDATA < 6)
      return;
    const std::string_view FMT =
      time ? RANGE_TIME_FMT : (frequency ? RANGE_FREQUENCY_FMT : RANGE_CASE_FMT);
    summary_line(FMT, V[3], V[4], V[5]);
    return;
  }
  const int per_row = LOADFS == 1 ? 3 : 5;
  std::string_view FMT;
  if (LOADFS == 1)
    FMT = time ? ROW3_TIME_FMT : ROW3_CASE_FMT;
  else
    FMT = time ? ROW5_TIME_FMT : (frequency ? ROW5_FREQUENCY_FMT : ROW5_CASE_FMT);
  int rows = 0;
  for (int first = 4; first <= NDATA && rows < MAX_ROWS; first += per_row, ++rows) {
    const int n = std::min(per_row, NDATA - first + 1);
    summary_line(FMT, V.subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(n)));
  }
}

void summarise_wind(std::span<const float> V, int NDATA, int IFIRST)
{
  if (IFIRST == 1)
    summary_heading(WIND_HEADING_FMT);
  if (NDATA < 9)
    return;
  const int row = input::nint_of(V[0]);
  const int formula = input::nint_of(V[8]);
  if (formula == 0)
    summary_line(WIND_POWER_FMT, row, V[1], V[2], V[3], V[4], V[5], V[7], formula);
  else if (formula >= 1 && formula <= 3)
    summary_line(WIND_FORMULA_FMT, row, V[1], V[2], V[4], V[6], V[7], formula);
}

// ---------------------------------------------------------------------------------------------
// The records of one water depth

//! The facts of one sea state that its records carry.
struct SeaState {
  float heading = 0.0f; // degrees
  float H = 0.0f;
  float T = 0.0f;
  float t0 = 0.0f;   // first time (s)
  float step = 0.0f; // time step (s)
  int n = 0;         // steps, frequencies or time steps
  int IWIND = 0;     // wind profile row, 0 none
  int IWMETH = 0;    // wind load method
};

int bounded_count(int n)
{
  return std::clamp(n, 0, MAX_STEPS);
}

//! Sea state K of the deterministic table: its wave, the phases turned into times by the phase
//! unit (1 degrees of the period, 2 seconds, 3 a distance along the wave), its wind.
SeaState deterministic(int K)
{
  const auto& S = input::SEATAB;
  SeaState s;
  s.heading = S.SEAST(K, input::SEAST_HEADING);
  const int I = input::int_of(S.SEAST(K, input::SEAST_WAVE));
  float L = 0.0f;
  if (I >= 1 && I <= S.WAVE.extent1()) {
    s.H = S.WAVE(I, input::WAVE_HEIGHT);
    s.T = S.WAVE(I, input::WAVE_PERIOD);
    L = waves::WAVTAB.WACO(I, waves::WACO_LENGTH);
  }
  const float c5 = S.SEAST(K, input::SEAST_START);
  const float c6 = S.SEAST(K, input::SEAST_INCREMENT);
  switch (input::nint_of(S.SEAST(K, input::SEAST_PHASE_UNIT))) {
  case 1:
    s.t0 = c5 / 360.0f * s.T;
    s.step = c6 / 360.0f * s.T;
    break;
  case 3:
    // A wave without a length (a calm sea) cannot turn positions into times: they stay 0.
    if (L > 0.0f) {
      s.t0 = c5 / L * s.T;
      s.step = c6 / L * s.T;
    }
    break;
  default:
    s.t0 = c5;
    s.step = c6;
    break;
  }
  s.n = bounded_count(input::int_of(std::fabs(S.SEAST(K, input::SEAST_STEPS))));
  if (input::SEAINP.wind_flag == 1) {
    s.IWIND = input::nint_of(S.SEAST(K, input::SEAST_WIND_PROFILE));
    s.IWMETH = input::nint_of(S.SEAST(K, input::SEAST_WIND_METHOD));
  }
  return s;
}

SeaState frequency_domain(int K)
{
  const auto& S = input::SEATAB;
  SeaState s;
  s.heading = S.SEASTF(K, input::SEASTF_HEADING);
  // The frequency list holds at most WAVFRQ's size less its 3 head words.
  s.n = std::clamp(
    input::int_of(S.SEASTF(K, input::SEASTF_NOMG)), 0, S.WAVFRQ.size() - input::WAVFRQ_HEAD);
  return s;
}

SeaState time_domain()
{
  const auto& S = input::SEATAB;
  SeaState s;
  s.heading = S.SEASTS(input::SEASTS_ROTATION);
  s.t0 = S.SEASTS(input::SEASTS_START);
  s.H = S.SEASTS(input::SEASTS_HS);
  s.T = S.SEASTS(input::SEASTS_TZ);
  s.n = bounded_count(input::int_of(S.SEASTS(input::SEASTS_STEPS)));
  s.step = S.SEASTS(input::SEASTS_INCREMENT);
  return s;
}

//! Writes RDATA on the file and summarises it. False (IOSTAT kept) when the write failed.
bool put(std::string_view KEY, const std::vector<float>& RDATA, int IFIRST, int& IOSTAT)
{
  const int n = static_cast<int>(RDATA.size());
  ADMREC(KEY, RDATA, n, input::EXECTL.LDUNIT, IOSTAT);
  if (IOSTAT != 0)
    return false;
  ADMSUM(KEY, RDATA, n, IFIRST);
  return true;
}

//! The records of every sea state of the depth, then the wind profiles they use. False (IOSTAT
//! kept) at the first record that could not be written.
bool write_records(int& IOSTAT)
{
  const auto& E = input::EXECTL;
  const auto& S = input::SEATAB;
  const int LOADFS = E.LOADFS;
  const int IDEPTH = std::max(S.IDEPTH, 1);
  const int NSEAST = std::clamp(S.NSEAST, 0, S.SEAST.extent1());
  const long LC0 = static_cast<long>(E.LONO) + static_cast<long>(IDEPTH - 1) * S.NSTAT;
  long c = 0; // load cases of the depth so far
  std::vector<int> wind_rows;
  std::vector<float> r;

  for (int k = 1; k <= NSEAST; ++k) {
    const SeaState s = LOADFS == 1   ? deterministic(k)
                       : LOADFS == 2 ? frequency_domain(k)
                                     : time_domain();
    const float ISEA = real((IDEPTH - 1) * NSEAST + k);
    const bool wind = LOADFS == 1 && s.IWIND > 0;
    const bool gust = wind && s.IWMETH == 1;
    if (wind && s.IWIND <= input::SEAINP.WIND.extent1() &&
        std::find(wind_rows.begin(), wind_rows.end(), s.IWIND) == wind_rows.end())
      wind_rows.push_back(s.IWIND);

    const float kind = gust ? KIND_WIND_GUST : (LOADFS == 2 ? KIND_FREQUENCY : KIND_TIME);
    r = {ISEA, 0.0f, kind, ISEA, gust ? 0.0f : ISEA, 0.0f, 0.0f, 0.0f, ISEA, real(s.IWIND)};
    if (!put("LOHI", r, k == 1 ? 1 : 0, IOSTAT))
      return false;

    r = {
      ISEA, 0.0f, 1.0f, 7.0f, 1.0f, s.heading, s.H, s.T, S.DEPTH, real(LOADFS), input::GEOINP.MUDP};
    if (!put("SEAS", r, 0, IOSTAT))
      return false;

    if (!gust) {
      r = {ISEA, 0.0f, LIST};
      if (LOADFS == 1) {
        for (int j = 0; j < s.n; ++j)
          r.push_back(s.t0 + real(j) * s.step);
      } else if (LOADFS == 2) {
        for (int j = 1; j <= s.n; ++j)
          r.push_back(S.WAVFRQ(input::WAVFRQ_HEAD + j) / numerics::TWO_PI_F);
      } else {
        r = {ISEA, 0.0f, RANGE, s.t0, s.step, s.t0 + real(s.n - 1) * s.step};
      }
      if (!put(LOADFS == 2 ? "FRLO" : "TILO", r, 0, IOSTAT))
        return false;
    }

    if (LOADFS == 3) {
      r = {ISEA,
           0.0f,
           RANGE,
           static_cast<float>(LC0 + c),
           1.0f,
           static_cast<float>(LC0 + c + s.n - 1)};
    } else {
      // Wind load method 1: each step is followed by the two load cases of the wind's extra
      // components, so the sea state has three load cases a step.
      const int cases = gust ? 3 * s.n : s.n;
      r = {ISEA, 0.0f, LIST};
      for (int j = 0; j < cases; ++j)
        r.push_back(static_cast<float>(LC0 + c + j));
      c += cases;
    }
    if (!put("LCOM", r, 0, IOSTAT))
      return false;
  }

  // The wind profiles go on the file once, with the last water depth.
  const bool last_depth = S.IDEPTH >= input::INPCNT.NDEPTH;
  const auto& W = input::SEAINP.WIND;
  for (std::size_t i = 0; i < wind_rows.size(); ++i) {
    const int row = wind_rows[i];
    r = {real(row),
         W(row, input::WIND_VELOCITY),
         W(row, input::WIND_ANGLE),
         W(row, input::WIND_GUST_FACTOR),
         W(row, input::WIND_LEVEL),
         W(row, input::WIND_EXPONENT),
         W(row, input::WIND_PERIOD_RATIO),
         9.81f / E.GRAV,
         W(row, input::WIND_FORMULA)};
    if (last_depth) {
      ADMREC("WIND", r, static_cast<int>(r.size()), E.LDUNIT, IOSTAT);
      if (IOSTAT != 0)
        return false;
    }
    ADMSUM("WIND", r, static_cast<int>(r.size()), i == 0 ? 1 : 0);
  }
  return true;
}

} // namespace

void ADMREC(std::string_view KEY, std::span<const float> RDATA, int NDATA, int IUNIT, int& IOSTAT)
{
  IOSTAT = 0;
  const std::string_view key = KEY.substr(0, std::min<std::size_t>(KEY.size(), 4));
  const int n = std::clamp(NDATA, 0, static_cast<int>(RDATA.size()));
  const bool wind = key == "WIND";
  std::string_view FMT = RECORD_FMT;
  int first_line = 8;
  if (key == "LOHI") {
    FMT = LOHI_FMT;
    first_line = 12;
  } else if (key == "TILO" && input::EXECTL.LOADFS == 3) {
    FMT = TILO_RANGE_FMT;
    first_line = 6;
  }
  const auto values = RDATA.first(static_cast<std::size_t>(n));
  int next = std::min(n, first_line);
  IOSTAT = platform::write(IUNIT, FMT, key, values.first(static_cast<std::size_t>(next)));
  // Continuation lines: the field of the first value holds the next value of a WIND record and
  // a 0 for every other keyword.
  const int per_line = wind ? first_line : first_line - 1;
  while (IOSTAT == 0 && next < n) {
    const int m = std::min(per_line, n - next);
    const auto part = values.subspan(static_cast<std::size_t>(next), static_cast<std::size_t>(m));
    IOSTAT = wind ? platform::write(IUNIT, FMT, "    ", part)
                  : platform::write(IUNIT, FMT, "    ", 0.0f, part);
    next += m;
  }
}

void ADMSUM(std::string_view KEY, std::span<const float> RDATA, int NDATA, int IFIRST)
{
  const int LOADFS = input::EXECTL.LOADFS;
  const int n = std::clamp(NDATA, 0, static_cast<int>(RDATA.size()));
  const std::string_view key = KEY.substr(0, std::min<std::size_t>(KEY.size(), 4));
  if (key == "LOHI") {
    if (n < 10)
      return;
    if (IFIRST == 1) {
      shell::LINCNT(shell::NEW_PAGE);
      summary_heading(TITLE_FMT);
      platform::write(LISTING,
                      LOADFS == 1 ? HEADING1_FMT : (LOADFS == 2 ? HEADING2_FMT : HEADING3_FMT));
    } else {
      summary_line(RULE_FMT);
    }
    if (LOADFS == 1 && RDATA[9] > 0.0f) {
      const std::string_view gust = RDATA[2] == KIND_WIND_GUST ? "YES" : "NO ";
      summary_line(WIND_LINE_FMT, input::nint_of(RDATA[9]), gust);
    }
  } else if (key == "SEAS") {
    if (n < 11)
      return;
    const int ISEA = input::nint_of(RDATA[0]);
    const int within = ISEA - (std::max(input::SEATAB.IDEPTH, 1) - 1) * input::SEATAB.NSEAST;
    summary_line(SEAS_FMT, within, ISEA, RDATA[5], RDATA[6], RDATA[7], RDATA[8], RDATA[10]);
  } else if (key == "TILO" || key == "FRLO" || key == "LCOM") {
    if (n < 3)
      return;
    summarise_list(key, RDATA, n, LOADFS);
  } else if (key == "WIND") {
    summarise_wind(RDATA, n, IFIRST);
  }
}

void TORINP(int& IERR)
{
  IERR = 0;
  trace(5, ENTER_FMT, 2);
  trace(6, INPUT_FMT, 1);

  const auto& E = input::EXECTL;
  // Nothing to describe without an analysis or without load-case numbers. Without an
  // initial load-case number (model files that hold load cases, no LONO card) the loads files
  // are written all the same: the listing says which file is missing and why.
  if (E.LOADFS < 1 || E.LOADFS > 3 || E.LONO == 0) {
    if (E.LOADFS >= 1 && E.LOADFS <= 3)
      not_written_notice();
    exit_traces();
    return;
  }

  // The file: "S" and the top superelement, new at the first water depth.
  platform::FixedText<8> FNAME;
  FILNAM('S', E.ISETOP, FNAME, IERR);
  if (IERR < 0) {
    IERR = -1;
    failed(IERR);
    return;
  }
  const int IUNIT = E.LDUNIT;
  const std::string_view STATUS = input::SEATAB.IDEPTH <= 1 ? "NEW" : "APPEND";
  int IOSTAT = 0;
  records::IFHOOK("PUT-IDENT", "FEM-FILES", E.FWAV.trimmed(), FNAME.trimmed());
  records::IFOPEN(IUNIT,
                  E.FWAV.trimmed(),
                  FNAME.trimmed(),
                  shell::PRGCON.fem_extension.trimmed(),
                  STATUS,
                  "FORMATTED",
                  IOSTAT);
  if (IOSTAT != 0) {
    IERR = -2;
    io_failed(OPEN_FAILED_FMT, IUNIT, IOSTAT);
    list_unopened_file(E.FWAV.trimmed());
    failed(IERR);
    return;
  }

  // The records; a record that does not reach the file ends the run's file, never
  // silently: the unit is closed and the failure returned.
  if (!write_records(IOSTAT)) {
    int ignored = 0;
    records::IFCLOS(IUNIT, ignored);
    IERR = -4;
    lost(WRITE_FAILED_FMT, IUNIT, IOSTAT, FNAME.trimmed());
    failed(IERR);
    return;
  }

  // Closed; a close that loses the last records is a failure too.
  records::IFCLOS(IUNIT, IOSTAT);
  if (IOSTAT != 0) {
    IERR = -3;
    lost(CLOSE_FAILED_FMT, IUNIT, IOSTAT, FNAME.trimmed());
    failed(IERR);
    return;
  }
  exit_traces();
}

} // namespace interface
