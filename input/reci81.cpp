// reci81.cpp: the record form of the analysis input. The records come one at a time from the
// interface-record reader; each is looked up by name and stored into the data blocks, with
// its own value order, maxima and defaults, as the cards of the card form would be stored.
#include "input/reci81.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string_view>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "interface/records/records.h"
#include "numerics/constants.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/carderr.h"
#include "input/units.h"

namespace input {

namespace {

constexpr int MAXDAT = 100; // values of one record
constexpr int MAXLIN = 5;   // text lines of one record
constexpr int NNAMES = 60;

// The record names; the place is the record's kind. "XXXXXXXX" marks a place without use, and
// place 12 repeats TEXT, so the look-up never returns it.
constexpr std::array<std::string_view, NNAMES> NAMES = {
  "IKAVEL  ", "IEND    ", "DATE    ", "XXXXXXXX", "XXXXXXXX", // 1-5
  "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", // 6-10
  "TEXT    ", "TEXT    ", "CONS    ", "EXEC    ", "FRDO    ", // 11-15
  "TIDO    ", "MPRT    ", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", // 16-20
  "SELI    ", "ELIM    ", "FLOO    ", "LEG     ", "XXXXXXXX", // 21-25
  "NODE    ", "DIAM    ", "MEMB    ", "XXXXXXXX", "XXXXXXXX", // 26-30
  "COEF    ", "CDIA    ", "CDRN    ", "CDKC    ", "CMRN    ", // 31-35
  "CMKC    ", "MGRW    ", "SPEC    ", "CDIR    ", "XXXXXXXX", // 36-40
  "MOMT    ", "MUDP    ", "DPTH    ", "SEA     ", "CRNT    ", // 41-45
  "WAVE    ", "WSPE    ", "ERG     ", "XXXXXXXX", "XXXXXXXX", // 46-50
  "WFRQ    ", "WAMP    ", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", // 51-55
  "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", // 56-60
};

enum Kind {
  IKAVEL = 1,
  IEND = 2,
  DATE = 3,
  TEXT = 11,
  CONS = 13,
  EXEC = 14,
  FRDO = 15,
  TIDO = 16,
  MPRT = 17,
  SELI = 21,
  ELIM = 22,
  FLOO = 23,
  LEG = 24,
  NODE = 26,
  DIAM = 27,
  MEMB = 28,
  COEF = 31,
  CDIA = 32,
  CDRN = 33,
  CDKC = 34,
  CMRN = 35,
  CMKC = 36,
  MGRW = 37,
  SPEC = 38,
  CDIR = 39,
  MOMT = 41,
  MUDP = 42,
  DPTH = 43,
  SEA = 44,
  CRNT = 45,
  WAVE = 46,
  WSPE = 47,
  ERG = 48,
  WFRQ = 51,
  WAMP = 52,
};

// Maxima of the record form (per run).
constexpr int MAX_TITLE_LINES = 5;
constexpr int MAX_MPRT = 10;
constexpr int MAX_SELI = 10;
constexpr int MAX_ELIM = 10;
constexpr int MAX_FLOO = 50;
constexpr int MAX_LEG = 50;
constexpr int MAX_COEF = 10;
constexpr int MAX_CDIA = 12;
constexpr int MAX_MGRW = 10;
constexpr int MAX_SPEC = 300;
constexpr int MAX_CDIR = 100;
constexpr int MAX_SEA = 100;
constexpr int MAX_SEAF = 30;
constexpr int MAX_CURRENT_TABLES = 5;
constexpr int MAX_CURRENT_LEVELS = 20;
constexpr int MAX_COEF_RECORDS = 5;
constexpr int MAX_POINTS = 9;
constexpr int MAX_LIST = 60; // frequencies and amplitudes

constexpr std::string_view ECHO_FMT = "(/1X,A72)"; // a DATE or TEXT 4 line, not counted

// CRNR81
constexpr std::string_view TOO_MANY_TABLES_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ALREADY  5  TABLES HAVE BEEN INPUT')";
constexpr std::string_view ZERO_TABLE_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ZERO IS NOT A VALID CURRENT TABLE NUMBER')";
constexpr std::string_view TOO_MANY_LEVELS_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : ALREADY  20 VALUES HAVE BEEN INPUT IN THIS TABLE')";
constexpr std::string_view Z_ORDER_FMT =
  "(6X,'*** ERROR CARD NO',I4,' : THE PREVIOUS CARD INPUT DESCRIBED A CURRENT VALUE AT A HIGHER Z (TABLE NO ',F8.0,')'/20X,' CURRENT CARDS SHOULD BE PLACED IN INCREASING Z .')";

// CTBR81: the traces of the coefficient-card routine, with the record's name.
constexpr std::string_view CTAB_ENTER_FMT = "(/' ENTERING SUBROUTINE CTAB81')";
constexpr std::string_view CTAB_INPUT_FMT =
  "('    WITH INPUT PARAMETERS:'/'    CARD: ',10G11.4/10X,10G11.4/'    CRDNAM: ',A4,' NCARD=',I5)";
constexpr std::string_view CTAB_LEAVE_FMT = "(/' LEAVING SUBROUTINE CTAB81')";
constexpr std::string_view CTAB_OUTPUT_FMT = "('    WITH OUTPUT PARAMETER:'/'    LOGERR=',L1)";
constexpr std::string_view TOO_MANY_POINTS_FMT =
  "(6X,'*** ERROR CARD NO',I4,': ATTEMPT TO INPUT MORE THAN 9 VALUES FOR ',A2)";
// A TEXT or DATE header whose line count (columns 41-56) is not a number.
constexpr std::string_view LINE_COUNT_FMT =
  "(6X,'*** ERROR CARD NO',I4,': LINE COUNT ',A,' OF TYPE *',A4,'* IS NOT VALID')";
constexpr std::string_view COUNT_FIELD_FMT = "(40X,E16.8)";

using Values = std::array<float, MAXDAT + 3>; // MAXDAT and the reader's three spare places
using TextLine = platform::FixedText<interface::records::LINE_LENGTH>;

//! One record as RECI81 stores it: R(1 .. 100) and the text lines.
struct Record {
  platform::FixedText<8> NAME;
  Values V{};
  std::array<TextLine, MAXLIN> LINES{};
  int NREC = 0; // its number in the messages
  float R(int I) const { return V[static_cast<std::size_t>(I - 1)]; }
  std::span<const float, MAXDAT> values() const
  {
    return std::span<const float, MAXDAT>(V.data(), MAXDAT);
  }
  std::string_view key() const { return NAME.view().substr(0, 4); }
};

// Writes one message and counts its lines on the page.
template<class... A>
void message(int NLINES, std::string_view FMT, const A&... a)
{
  platform::write(LISTING_UNIT, FMT, a...);
  shell::LINCNT(NLINES);
}

//! Counts the record against MAX. Beyond it: ERCN81 with the record number, COUNT stays at
//! the maximum and the result is false (the record is not stored).
bool count_record(int& COUNT, int MAX, const Record& REC, bool& LOGERR)
{
  if (COUNT >= MAX) {
    COUNT = MAX;
    ERCN81(REC.NREC, MAX, REC.key(), LOGERR);
    return false;
  }
  COUNT += 1;
  return true;
}

//! A count without a maximum of its own (MASS, OPTI of the FRDO record).
void raise(int& COUNT)
{
  if (COUNT < INT_MAX)
    COUNT += 1;
}

//! The echo of a DATE record, or of a TEXT record of type 4: each line after a blank line.
void echo_lines(const Record& REC)
{
  const int N = std::min(nint_of(REC.R(3)), MAXLIN);
  for (int i = 1; i <= N; ++i)
    platform::write(LISTING_UNIT, ECHO_FMT, REC.LINES[static_cast<std::size_t>(i - 1)]);
}

void store_text(const Record& REC, bool& LOGERR)
{
  const int TYPE = nint_of(REC.R(1));
  const int N = nint_of(REC.R(3));
  if (TYPE == 4) {
    echo_lines(REC);
  } else if (TYPE == 1) { // the title
    if (N > MAX_TITLE_LINES) {
      ERCN81(REC.NREC, MAX_TITLE_LINES, REC.key(), LOGERR);
      return;
    }
    EXECTL.TITL_count = std::max(N, 0);
    for (int i = 1; i <= EXECTL.TITL_count; ++i) {
      const std::string_view L = REC.LINES[static_cast<std::size_t>(i - 1)].view();
      for (int w = 1; w <= 18; ++w) // columns 1-72
        EXECTL.TITLE(i, w) = L.substr(static_cast<std::size_t>(4 * (w - 1)), 4);
    }
  } else if (TYPE == 9) { // the file names
    if (!count_record(INPCNT.FMOD_count, 1, REC, LOGERR))
      return;
    if (N >= 1)
      EXECTL.FMOD = REC.LINES[0].view().substr(0, 40);
    if (N >= 2) {
      raise(INPCNT.FWAV_count);
      EXECTL.FWAV = REC.LINES[1].view().substr(0, 40);
    }
  }
}

void store_exec(const Record& REC, bool& LOGCHK, bool& LOGERR)
{
  if (!count_record(INPCNT.MODE_count, 1, REC, LOGERR))
    return;
  EXECTL.IMODE = 1;
  EXECTL.exec_record = true;
  EXECTL.ISETOP = nint_of(REC.R(1));
  EXECTL.ISETOP_given = REC.R(1);
  LOGCHK = nint_of(REC.R(2)) == 1;
  EXECTL.IGFSAV = nint_of(REC.R(3));
  EXECTL.ILFSAV = nint_of(REC.R(4));
  EXECTL.LFORMT = nint_of(REC.R(5)) == 1;
  // The first load-case number is taken as a LONO card's: a whole number, counted as that card,
  // so that the summary keeps it (it sets the number of an input without one to 0) and the
  // load cases' numbers are checked against the loads files as the card's are.
  const float LONO = REC.R(6);
  if (LONO != std::trunc(LONO)) {
    card_value_error(REC.NREC, 6, LONO, NOT_WHOLE, REC.key(), LOGERR);
    return;
  }
  raise(INPCNT.LONO_count);
  EXECTL.LONO = trunc_of(LONO);
  EXECTL.LONO_given = LONO;
}

void store_frdo(const Record& REC)
{
  EXECTL.LOADFS = 2;
  EXECTL.LINMET = nint_of(REC.R(1));
  INPCNT.IOPT(OPT_MACCAMY_FUCHS) = nint_of(REC.R(2));
  EXECTL.IMASS = nint_of(REC.R(3));
  INPCNT.IOPT(OPT_UNIT_ADDED_MASS) = nint_of(REC.R(4));
  if (EXECTL.IMASS > 0)
    raise(INPCNT.MASS_count);
  if (INPCNT.IOPT(OPT_UNIT_ADDED_MASS) > 0 || INPCNT.IOPT(OPT_MACCAMY_FUCHS) > 0)
    raise(INPCNT.OPTI_count);
}

void store_tido(const Record& REC, bool& LOGERR)
{
  EXECTL.LOADFS = 3; // also beyond the maximum
  if (!count_record(INPCNT.SEAS_count, 1, REC, LOGERR))
    return;
  EXECTL.ISFSAV = int_of(REC.R(1));
  SEAINP.SEASIM(SEASIM_ISFSAV) = REC.R(1);
  SEAINP.SEASIM(SEASIM_LISGEN) = REC.R(2);
  SEAINP.SEASIM(SEASIM_ISPECT) = 1.0f;
  SEAINP.SEASIM(SEASIM_NELDIR) = 0.0f;
  SEAINP.SEASIM(SEASIM_SIMLEN) = REC.R(5);
  SEAINP.SEASIM(SEASIM_SEED) = REC.R(7);
  SEAINP.SEASIM(SEASIM_TCUT) = 2.0f * REC.R(6);
  SEAINP.GRID(GRID_RADMAX) = REC.R(8);
  raise(INPCNT.GRID_count);
  SEAINP.SIMLOA(SIMLOA_START) = REC.R(9);
  SEAINP.SIMLOA(SIMLOA_LENGTH) = REC.R(10);
  SEAINP.SIMLOA(SIMLOA_INCREMENT) = REC.R(11);
  SEAINP.SIMLOA(SIMLOA_CURRENT) = -1.0f;
  SEAINP.SIMLOA(SIMLOA_ROTATION) = 0.0f;
  SEAINP.SIMLOA(SIMLOA_LOACON) = REC.R(3);
  SEAINP.SIMLOA(SIMLOA_MEMCON) = REC.R(4);
}

//! A member-range entry: columns 1-5 from R(1 .. 5), then EXTRA values from R(6) on into
//! columns 6 on. A step or superelement index of 0 becomes 1; with CHECK, a member-through
//! not 0 and below the member-from is a wrong range (the entry stays).
template<class List>
void store_range(List& L, int MAX, int EXTRA, bool CHECK, const Record& REC, bool& LOGERR)
{
  if (!count_record(L.count, MAX, REC, LOGERR))
    return;
  const int K = L.count;
  for (int j = 1; j <= 5 + EXTRA; ++j)
    L(K, j) = REC.R(j);
  if (L(K, RANGE_STEP) == 0.0f)
    L(K, RANGE_STEP) = 1.0f;
  if (L(K, RANGE_INDEX) == 0.0f)
    L(K, RANGE_INDEX) = 1.0f;
  if (CHECK && L(K, RANGE_THROUGH) != 0.0f && L(K, RANGE_THROUGH) < L(K, RANGE_FROM))
    ERMR81(REC.NREC, REC.key(), LOGERR);
}

//! A row of a table from R(1 .. N).
template<class Table>
void put_row(Table& T, int K, const Record& REC, int N)
{
  for (int j = 1; j <= N; ++j)
    T(K, j) = REC.R(j);
}

void store_sea(const Record& REC, bool& LOGERR)
{
  if (EXECTL.LOADFS == 0)
    EXECTL.LOADFS = 1;
  switch (EXECTL.LOADFS) {
  case 1: {
    if (!count_record(SEAINP.SEA_count, MAX_SEA, REC, LOGERR))
      return;
    const int K = SEAINP.SEA_count;
    auto& S = SEAINP.SEA;
    S(K, SEA_THEORY) = 0.0f;
    S(K, SEA_CURRENT) = REC.R(3);
    S(K, SEA_HEADING) = REC.R(4);
    S(K, SEA_HEIGHT) = -REC.R(2); // the sea-state number, until its WAVE record fills the row
    // The sea-state number, as a numbered SEA card keeps it; and the kinematics and blockage
    // factors that a sea state without options has: left at 0 they would take the waves and
    // the current out of the loads.
    S(K, SEA_NUMBER) = REC.R(2);
    S(K, SEA_KINEMATICS_FACTOR) = 1.0f;
    S(K, SEA_CURRENT_FACTOR) = 1.0f;
    break;
  }
  case 2: {
    if (!count_record(INPCNT.SEAF_count, MAX_SEAF, REC, LOGERR))
      return;
    const int K = INPCNT.SEAF_count;
    SEAINP.SEAFRQ(K, SEAFRQ_METHOD) = static_cast<float>(EXECTL.LINMET);
    SEAINP.SEAFRQ(K, SEAFRQ_CURRENT) = REC.R(3);
    SEAINP.SEAFRQ(K, SEAFRQ_HEADING) = REC.R(4);
    break;
  }
  case 3:
    if (!count_record(INPCNT.LOAS_count, 1, REC, LOGERR))
      return;
    SEAINP.SIMLOA(SIMLOA_CURRENT) = REC.R(3);
    SEAINP.SIMLOA(SIMLOA_ROTATION) = REC.R(4);
    break;
  default: // no other analysis type is ever set
    break;
  }
}

//! The wave of the deterministic sea states whose SEA record gave the number R(1).
void store_wave(const Record& REC)
{
  float R3 = REC.R(3); // Airy variant
  float R4 = REC.R(4); // stream-function order
  const float THEORY = REC.R(2);
  if (THEORY == 1.0f) {
    R4 = 0.0f;
  } else if (THEORY == 6.0f) {
    R3 = 0.0f;
  } else {
    R3 = 0.0f;
    R4 = 0.0f;
  }
  const int NUMBER = nint_of(REC.R(1));
  auto& S = SEAINP.SEA;
  for (int r = 1; r <= std::min(SEAINP.SEA_count, S.extent1()); ++r) {
    if (nint_of(S(r, SEA_HEIGHT)) != -NUMBER)
      continue;
    S(r, SEA_THEORY) = THEORY + 10.0f * REC.R(5) + 0.1f * R3 + 0.01f * R4;
    S(r, SEA_HEIGHT) = REC.R(8);
    S(r, SEA_PERIOD) = REC.R(9);
    S(r, SEA_PHASE_UNIT) = REC.R(6);
    S(r, SEA_START) = REC.R(10);
    S(r, SEA_INCREMENT) = REC.R(11);
    S(r, SEA_STEPS) = REC.R(7);
  }
}

void store_wspe(const Record& REC, bool& LOGERR)
{
  if (!count_record(INPCNT.SPEC_count, 1, REC, LOGERR))
    return;
  SEAINP.SPECTR(SPECTR_HS) = REC.R(2);
  SEAINP.SPECTR(SPECTR_TZ) = REC.R(3);
  SEAINP.SPECTR(SPECTR_SIGMAA) = REC.R(5);
  SEAINP.SPECTR(SPECTR_SIGMAB) = REC.R(6);
  SEAINP.SPECTR(SPECTR_ALPHA) = 0.0f;
  SEAINP.SPECTR(SPECTR_GAMMA) = REC.R(4);
  SEAINP.SPECTR(SPECTR_TYPE) = REC.R(1);
  if (EXECTL.LOADFS == 3)
    SEAINP.SEASIM(SEASIM_LISGEN) = REC.R(1);
}

void store_erg(const Record& REC, bool& LOGERR)
{
  if (!count_record(INPCNT.ERG_count, 1, REC, LOGERR))
    return;
  for (int i = 1; i <= 5; ++i)
    SEAINP.ERG(i) = REC.R(i);
  if (EXECTL.LINMET == 3)
    SEAINP.SEASIM(SEASIM_ISPECT) = 5.0f;
}

void store_wfrq(const Record& REC, bool& LOGERR)
{
  if (!count_record(INPCNT.FRQ_count, 1, REC, LOGERR))
    return;
  SEAINP.FRQ(FRQ_NOMG) = REC.R(1);
  SEAINP.FRQ(FRQ_T1) = 0.0f;
  SEAINP.FRQ(FRQ_T2) = 0.0f;
  const int N = std::min(nint_of(REC.R(1)), MAX_LIST);
  for (int k = 1; k <= N; ++k)
    SEAINP.FRQ(FRQ_HEAD + k) = REC.R(2 + k);
}

void store_wamp(const Record& REC, bool& LOGERR)
{
  if (!count_record(INPCNT.AMP_count, 1, REC, LOGERR))
    return;
  const int N = std::min(nint_of(REC.R(1)), MAX_LIST);
  for (int k = 1; k <= N; ++k)
    SEAINP.AMP(k) = REC.R(2 + k);
}

//! One record stored by its kind. True when the input ends with it (IEND).
bool store_record(int KIND, const Record& REC, bool& LOGCHK, bool& LOGERR)
{
  switch (KIND) {
  case IKAVEL:
    break;
  case IEND:
    return true;
  case DATE:
    echo_lines(REC);
    break;
  case TEXT:
    store_text(REC, LOGERR);
    break;
  case CONS: // as they stand, 0 included; the air constants stay
    EXECTL.UNITS = REC.R(1);
    EXECTL.GRAV = REC.R(2);
    EXECTL.RHOW = REC.R(3);
    EXECTL.VISW = REC.R(4);
    break;
  case EXEC:
    store_exec(REC, LOGCHK, LOGERR);
    break;
  case FRDO:
    store_frdo(REC);
    break;
  case TIDO:
    store_tido(REC, LOGERR);
    break;
  case MPRT: {
    auto& L = MEMLST.XMPRT;
    if (!count_record(L.count, MAX_MPRT, REC, LOGERR))
      break;
    const int K = L.count;
    put_row(L, K, REC, 5);
    L(K, XMPRT_SEA) = REC.R(6);
    L(K, XMPRT_STEP) = REC.R(7);
    if (L(K, RANGE_STEP) == 0.0f)
      L(K, RANGE_STEP) = 1.0f;
    if (L(K, RANGE_INDEX) == 0.0f)
      L(K, RANGE_INDEX) = 1.0f;
    break;
  }
  case SELI:
    if (count_record(GEOINP.NSELI, MAX_SELI, REC, LOGERR))
      GEOINP.SELI(GEOINP.NSELI) = REC.R(1);
    break;
  case ELIM:
    store_range(MEMLST.ELIM, MAX_ELIM, 0, true, REC, LOGERR);
    break;
  case FLOO:
    store_range(MEMLST.FLOO, MAX_FLOO, 0, true, REC, LOGERR);
    break;
  case LEG:
    if (count_record(MEMLST.LEG.count, MAX_LEG, REC, LOGERR)) {
      const int K = MEMLST.LEG.count;
      put_row(MEMLST.LEG, K, REC, 5);
      if (MEMLST.LEG(K, LEG_INDEX) == 0.0f)
        MEMLST.LEG(K, LEG_INDEX) = 1.0f;
    }
    break;
  case NODE:
  case DIAM:
  case MEMB: { // the structure cannot be given in this form
    int NONE = 0;
    count_record(NONE, 0, REC, LOGERR);
    break;
  }
  case COEF:
    if (count_record(COFTAB.COEF_count, MAX_COEF, REC, LOGERR))
      put_row(COFTAB.COEF, COFTAB.COEF_count, REC, 5);
    break;
  case CDIA:
    COFTAB.CDIA_by_record = true;
    if (count_record(COFTAB.CDIA_count, MAX_CDIA, REC, LOGERR))
      put_row(COFTAB.CDIA, COFTAB.CDIA_count, REC, 3);
    break;
  case CDRN:
  case CDKC:
  case CMRN:
  case CMKC:
    CTBR81(REC.values(), REC.NAME.view(), REC.NREC, LOGERR);
    break;
  case MGRW:
    if (count_record(INPCNT.MGRW_count, MAX_MGRW, REC, LOGERR)) {
      put_row(INPCNT.MGRW, INPCNT.MGRW_count, REC, 5);
      if (!(REC.R(1) < REC.R(2)))
        ERMR81(REC.NREC, REC.key(), LOGERR); // the row stays
    }
    break;
  case SPEC:
    store_range(MEMLST.SPEC, MAX_SPEC, 5, true, REC, LOGERR);
    break;
  case CDIR:
    store_range(MEMLST.CDIR, MAX_CDIR, 6, true, REC, LOGERR);
    break;
  case MOMT:
    if (count_record(INPCNT.MOMT_count, 1, REC, LOGERR)) {
      EXECTL.XM = REC.R(1);
      EXECTL.YM = REC.R(2);
      EXECTL.ZM = REC.R(3);
    }
    break;
  case MUDP:
    if (count_record(GEOINP.MUDP_count, 1, REC, LOGERR))
      GEOINP.MUDP = REC.R(1);
    break;
  case DPTH:
    if (count_record(INPCNT.NDEPTH, 1, REC, LOGERR))
      SEAINP.DPTH(1) = REC.R(1);
    break;
  case SEA:
    store_sea(REC, LOGERR);
    break;
  case CRNT:
    CRNR81(REC.values(), REC.NREC, LOGERR);
    break;
  case WAVE:
    store_wave(REC);
    break;
  case WSPE:
    store_wspe(REC, LOGERR);
    break;
  case ERG:
    store_erg(REC, LOGERR);
    break;
  case WFRQ:
    store_wfrq(REC, LOGERR);
    break;
  case WAMP:
    store_wamp(REC, LOGERR);
    break;
  default: // the places without use are refused before
    break;
  }
  return false;
}

//! The reader's state over the file.
struct RecordReader {
  int IEOF = 0;
  int ICOMPL = -1;
  int NRECS = 0;
  int IOSTAT = 0;
  int NDATA = 0;

  //! Whether the next record is a TEXT or DATE record with more lines than the record form
  //! holds. Its lines cannot be told from records, so it is not read: a huge count would take
  //! the rest of the input for its text.
  //! NAME gets the record's name.
  bool too_many_lines(platform::FixedText<8>& NAME) const
  {
    std::array<float, 4> HEAD{};
    interface::records::read_ahead_header(NAME.chars(), HEAD);
    return (NAME == "TEXT" || NAME == "DATE") && !(HEAD[2] < MAXLIN + 0.5f);
  }

  //! The next record into REC. The reader leaves the next record's header values after the
  //! record's own: every place after them becomes 0, as the stored values expect.
  void next(Record& REC)
  {
    REC.V.fill(0.0f);
    std::array<platform::Chars, MAXLIN> LINES;
    for (std::size_t i = 0; i < LINES.size(); ++i)
      LINES[i] = REC.LINES[i].chars();
    interface::records::IFRREC(INPUT_UNIT,
                               -1,
                               REC.NAME.chars(),
                               REC.V,
                               MAXDAT,
                               NDATA,
                               LINES,
                               MAXLIN,
                               IEOF,
                               ICOMPL,
                               NRECS,
                               IOSTAT);
    std::fill(REC.V.begin() + std::clamp(NDATA, 0, MAXDAT + 3), REC.V.end(), 0.0f);
  }
};

//! The refusal of a record, which ends the input: card number 1, maximum 0 and its name.
void refuse(const Record& REC, bool& LOGERR)
{
  ERCN81(1, 0, REC.key(), LOGERR);
}

//! The refusal of a read that failed (IOSTAT) after record NREC. When it failed at the header
//! of the next record, a TEXT or DATE record whose line count is not a number, that record
//! (NREC + 1) is named with its count: its text lines cannot be told from records. Any other
//! failure is refused as a record is.
void refuse_failed_read(const Record& REC, int IOSTAT, int NREC, bool& LOGERR)
{
  if (IOSTAT == platform::ios::INPUT_CONVERSION) {
    TextLine LINE;
    interface::records::unread_line(LINE.chars());
    const std::string_view KEY = LINE.view().substr(0, 4);
    const platform::FixedText<8> NAME(LINE.view().substr(0, 8));
    float COUNT = 0.0f;
    if ((NAME == "TEXT" || NAME == "DATE") &&
        platform::read_internal(LINE.view(), COUNT_FIELD_FMT, COUNT) != platform::ios::OK) {
      const std::string_view FIELD = platform::trim(LINE.view().substr(40, 16));
      message(1,
              LINE_COUNT_FMT,
              NREC < INT_MAX ? NREC + 1 : NREC,
              FIELD.substr(std::min(FIELD.find_first_not_of(' '), FIELD.size())),
              KEY);
      LOGERR = true;
      return;
    }
  }
  refuse(REC, LOGERR);
}

} // namespace

int STRIDX(std::string_view NAME, std::span<const std::string_view> TABLE, int N, int LENGTH)
{
  const std::size_t L = static_cast<std::size_t>(std::max(LENGTH, 0));
  const std::string_view KEY = NAME.substr(0, std::min(L, NAME.size()));
  const int COUNT = std::min(N, static_cast<int>(std::min<std::size_t>(TABLE.size(), INT_MAX)));
  for (int i = 0; i < COUNT; ++i) {
    const std::string_view E = TABLE[static_cast<std::size_t>(i)];
    if (platform::text_eq(KEY, E.substr(0, std::min(L, E.size()))))
      return i + 1;
  }
  return -1;
}

void CRNR81(std::span<const float, 100> R, int NREC, bool& LOGERR)
{
  auto V = [&](int I) { return R[static_cast<std::size_t>(I - 1)]; };
  if (CURTAB.NT >= MAX_CURRENT_TABLES) {
    message(1, TOO_MANY_TABLES_FMT, NREC);
    LOGERR = true;
    return;
  }
  if (V(1) == 0.0f) { // no table is made of it
    message(1, ZERO_TABLE_FMT, NREC);
    LOGERR = true;
    return;
  }
  CURTAB.NT += 1;
  const int NT = CURTAB.NT;
  CURTAB.table_number(NT) = V(1);
  CURTAB.levels(NT) = 0;
  const int N = std::max(trunc_of(V(3)), 0);
  if (N > MAX_CURRENT_LEVELS) {
    message(1, TOO_MANY_LEVELS_FMT, NREC);
    LOGERR = true;
    CURTAB.dir_flag(NT) = V(2);
    return;
  }
  float FLAG = V(2);
  for (int L = 1; L <= N; ++L) {
    const float Z = V(3 * L + 1);
    const float SPEED = V(3 * L + 2);
    const float DIR = V(3 * L + 3) * numerics::PI_F / 180.0f;
    if (L > 1 && !(Z > CURTAB.Z(NT, L - 1))) {
      message(2, Z_ORDER_FMT, NREC, CURTAB.table_number(NT));
      LOGERR = true;
      break; // the levels from here on are not stored
    }
    CURTAB.Z(NT, L) = Z;
    if (FLAG > 0.0f) {
      CURTAB.speed(NT, L) = SPEED;
    } else {
      CURTAB.VX(NT, L) = SPEED * std::cos(DIR);
      CURTAB.VY(NT, L) = SPEED * std::sin(DIR);
      CURTAB.VZ(NT, L) = 0.0f;
      FLAG = -1.0f;
    }
    CURTAB.levels(NT) = L;
  }
  CURTAB.dir_flag(NT) = FLAG;
}

void CTBR81(std::span<const float, 100> R, std::string_view NAME, int NREC, bool& LOGERR)
{
  auto V = [&](int I) { return R[static_cast<std::size_t>(I - 1)]; };
  const platform::FixedText<8> N8(NAME);
  const bool DRAG = N8 == "CDRN" || N8 == "CDKC";
  const bool INERTIA = N8 == "CMRN" || N8 == "CMKC";
  if (!DRAG && !INERTIA)
    return;
  const std::string_view KEY = N8.view().substr(0, 4);
  const int LEVEL = shell::print_level();
  if (LEVEL > 4)
    message(2, CTAB_ENTER_FMT);
  if (LEVEL > 5)
    message(4, CTAB_INPUT_FMT, R.first<20>(), KEY, NREC);

  CoefficientTable& T = DRAG ? COFTAB.CDRG : COFTAB.CMAS;
  const int KIND = N8 == "CDRN" || N8 == "CMRN" ? 1 : 2; // Reynolds or KC number
  if (T.count >= MAX_COEF_RECORDS) {
    T.count = MAX_COEF_RECORDS;
    ERCN81(NREC, MAX_COEF_RECORDS, KEY, LOGERR);
  } else {
    T.count += 1;
    if (T.NR == 0) {
      T.CTID = KIND;
      T.NR = 1;
    } else {
      T.NR += 1;
      if (KIND != T.CTID)
        T.CTID = 3;
    }
    T.TAB(T.NR, TAB_ROUGHNESS) = V(2);
    const int NPTS = nint_of(V(1));
    if (NPTS > MAX_POINTS) {
      message(1, TOO_MANY_POINTS_FMT, NREC, DRAG ? "CD" : "CM");
      LOGERR = true;
    } else {
      T.NTAB(T.NR) = std::max(NPTS, 0);
      for (int k = 1; k <= T.NTAB(T.NR); ++k) {
        T.TAB(T.NR, tab_abscissa(k)) = V(2 * k + 1);
        T.TAB(T.NR, tab_coefficient(k)) = V(2 * k + 2);
      }
    }
  }

  if (LEVEL > 4)
    message(2, CTAB_LEAVE_FMT);
  if (LEVEL > 6)
    message(2, CTAB_OUTPUT_FMT, LOGERR);
}

void RECI81(bool& LOGCHK, int& IERR)
{
  bool LOGERR = false;
  RecordReader READER;
  Record REC;

  // The header line of IKAVEL is read: the first call reads the rest of that record and the
  // header of the next one.
  READER.next(REC);
  if (READER.IEOF == -1 || READER.IOSTAT != 0) {
    REC.NAME.fill(' ');
    refuse_failed_read(REC, READER.IOSTAT, 0, LOGERR);
  } else {
    int NREC = 0;
    while (READER.IEOF != -1) {
      if (NREC < INT_MAX)
        NREC += 1;
      if (platform::FixedText<8> NAME; READER.too_many_lines(NAME)) {
        // Reported as a record beyond its maximum of lines; the reading ends here.
        ERCN81(NREC, MAXLIN, NAME.view().substr(0, 4), LOGERR);
        break;
      }
      READER.next(REC);
      REC.NREC = NREC;
      const int KIND = STRIDX(REC.NAME.view(), NAMES, NNAMES, 8);
      const bool UNUSED = KIND < 1 || NAMES[static_cast<std::size_t>(KIND - 1)] == "XXXXXXXX";
      if (READER.IOSTAT != 0) {
        refuse_failed_read(REC, READER.IOSTAT, NREC, LOGERR);
        break;
      }
      if (READER.ICOMPL == 0 || UNUSED) {
        refuse(REC, LOGERR);
        break;
      }
      if (store_record(KIND, REC, LOGCHK, LOGERR))
        break;
    }
  }
  if (LOGERR)
    IERR = -1;
}

} // namespace input
