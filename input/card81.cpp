// card81.cpp: the keyword decoder of the card input and its card handlers. Each data card is
// read by the format of its keyword-table entry through the record I/O layer (internal read of
// the card), counted against the entry's maximum and stored by the entry's rule. The rule
// belongs to the entry's place in the table, so a keyword renamed by EQVL keeps its handling.
#include "input/card81.h"

#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "input/blocks/coftab.h"
#include "input/blocks/convert.h"
#include "input/blocks/dbgsel.h"
#include "input/blocks/dbgsw.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/inpcnt.h"
#include "input/blocks/memlst.h"
#include "input/blocks/seainp.h"
#include "input/blocks/tankcm.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/charutil.h"

#include "input/carderr.h"
#include "input/keywords.h"
#include "input/reader_state.h"
#include "input/tables.h"

namespace input {

namespace {

constexpr int NVAL = 20; // the value buffer of one card

//! One card being decoded.
struct Card {
  int ISET = 0;          // the data set in force
  std::string_view text; // CARD_COLUMNS columns
  std::string_view key;  // the keyword of the entry found (equals CID)
  std::string_view fmt;  // the entry's format, 40 characters
  const KeywordDef* def = nullptr;
  int NCARD = 0;
  std::array<float, NVAL> V{};
  platform::FixedText<8> set_name{}; // set-name form: the first word of the name field
  bool by_name = false;              // read in its set-name form

  float v(int I) const { return V[static_cast<std::size_t>(I - 1)]; }
  std::span<const float, NVAL> values() const { return std::span<const float, NVAL>(V); }
};

// ------------------------------------------------------------------------------------------
// Reading
// ------------------------------------------------------------------------------------------

//! The set-name form of a member-range card: its format, the length of its name field, and
//! where the values read after (and before) the name go in the value buffer.
struct NameForm {
  std::string_view fmt;
  int name_len;
  int before_first, before_last; // values read before the name (0, 0: none)
  int after_first, after_last;   // values read after the name
};

// The forms of the table: ELIM/FLOO and MPRT read their values by 4E10.2, SPEC/CDIR by narrow
// member fields, the wide-field lists by A30, COND with two values before its name.
bool name_form(Keyword ID, NameForm& F)
{
  switch (ID) {
  case Keyword::ELIM:
  case Keyword::FLOO:
    F = {"(10X,A30,4E10.2)", 30, 0, 0, 4, 5};
    return true;
  case Keyword::SPEC_HYDR:
    F = {"(5X,A15,2F5.0,5F10.0)", 15, 0, 0, 4, 10};
    return true;
  case Keyword::CDIR:
    F = {"(5X,A15,8F5.0)", 15, 0, 0, 4, 11};
    return true;
  case Keyword::SPEX:
    F = {"(10X,A30,2F5.0,1F10.0,4F5.0)", 30, 0, 0, 4, 10};
    return true;
  case Keyword::CDIX:
    F = {"(10X,A30,8F5.0)", 30, 0, 0, 4, 11};
    return true;
  case Keyword::MEMG:
  case Keyword::MEMS:
    F = {"(10X,A30,3F5.0)", 30, 0, 0, 4, 6};
    return true;
  case Keyword::CDWN:
    F = {"(10X,A30,5F5.0)", 30, 0, 0, 4, 8};
    return true;
  case Keyword::MPRT:
    F = {"(10X,A30,4E10.2)", 30, 0, 0, 4, 7};
    return true;
  case Keyword::COND:
    F = {"(10X,2F5.2,A25,3F5.2,2E10.2)", 25, 1, 2, 6, 10};
    return true;
  default:
    return false;
  }
}

//! Reads CARD by FMT as the one record it is. A format reads only as far as its items go on
//! that record: where it would go on to another record (reversion with values left to read, or
//! a slash) the read ends, and the values it has not reached keep what they held (0). So a
//! format redefined with fewer fields than the card's values reads the fields it has.
template<class... A>
int read_one_record(std::string_view CARD, std::string_view FMT, A&&... ITEMS)
{
  const int ios = platform::read_internal(CARD, FMT, std::forward<A>(ITEMS)...);
  // The card is the internal file's only record and always there: its end can only be the
  // format asking for a further record.
  return ios == platform::ios::END_OF_FILE ? platform::ios::OK : ios;
}

std::span<float> value_span(Card& C, int FIRST, int LAST)
{
  if (FIRST < 1 || LAST < FIRST)
    return {};
  return std::span<float>(C.V).subspan(static_cast<std::size_t>(FIRST - 1),
                                       static_cast<std::size_t>(LAST - FIRST + 1));
}

//! Reads the card again in its set-name form. False when that read fails as well.
bool read_name_form(Card& C, const NameForm& F)
{
  C.V.fill(0.0f); // from, through and step of the set-name form are 0
  platform::FixedText<30> NAME;
  platform::Chars field = NAME.sub(1, F.name_len);
  const int ios = read_one_record(C.text,
                                  F.fmt,
                                  value_span(C, F.before_first, F.before_last),
                                  field,
                                  value_span(C, F.after_first, F.after_last));
  if (ios != platform::ios::OK)
    return false;
  int IERR = 0;
  shell::GETTOK(field.view(), 1, " ", C.set_name.chars(), IERR); // longer words are cut
  C.by_name = true;
  return true;
}

// ------------------------------------------------------------------------------------------
// Whole numbers
// ------------------------------------------------------------------------------------------

//! The values of card C that are whole numbers: its place's mark, or for the keywords whose
//! values change their meaning from card to card the mark of the card C is.
WholeMask whole_values(const Card& C)
{
  bool other = false;
  switch (C.def->id) {
  case Keyword::SEA: // coded form: current table, steps; numbered form: number, steps
    other = C.v(1) > 0.1f;
    break;
  case Keyword::FRQ: // the first card's count NOMG
    other = card_work.FRQ_fill == 0;
    break;
  case Keyword::OMEG: // the first card's count of points
    other = card_work.OMEG_fill == 0;
    break;
  case Keyword::DENS:
    other = card_work.DENS_fill == 0;
    break;
  case Keyword::NEWW: // the first card of a pair: spectrum, profile; the second: ADDEP, ADPRI
    other = SEAINP.NEWW_cards % 2 != 0;
    break;
  default:
    break;
  }
  return other ? C.def->whole_other : C.def->whole;
}

//! Lists every value of C that must be a whole number and has a fraction, and returns false
//! when there was one: the card is then ignored. Such a value is most often a number written
//! without its decimal point ("1" in an E10.2 field reads 0.01), which a conversion to an
//! integer would quietly have made 0.
bool whole_values_ok(const Card& C, bool& LOGERR)
{
  const WholeMask MASK = whole_values(C);
  bool ok = true;
  for (int I = 1; I <= NVAL; ++I) {
    const float X = C.v(I);
    if (marks_whole(MASK, I) && X != std::trunc(X)) {
      card_value_error(C.NCARD, I, X, NOT_WHOLE, C.key, LOGERR);
      ok = false;
    }
  }
  return ok;
}

// ------------------------------------------------------------------------------------------
// Counting
// ------------------------------------------------------------------------------------------

//! Counts the card against the entry's maximum. Beyond it: ERCN81 once for the card, COUNT
//! stays at the maximum and the result is false.
bool count_card(int& COUNT, const Card& C, bool& LOGERR)
{
  const int MAX = C.def->max;
  if (COUNT >= MAX) {
    COUNT = MAX;
    ERCN81(C.NCARD, MAX, C.key, LOGERR);
    return false;
  }
  COUNT += 1;
  return true;
}

// ------------------------------------------------------------------------------------------
// Storing
// ------------------------------------------------------------------------------------------

//! Values FIRST .. FIRST + N - 1 of the card into columns 1 .. N of row K of a table.
template<class Table>
void put_row(Table& T, int K, const Card& C, int FIRST, int N, int COL0 = 0)
{
  for (int j = 1; j <= N; ++j)
    T(K, COL0 + j) = C.v(FIRST + j - 1);
}

struct RangeRule {
  bool defaults; // a step of 0 and a superelement index of 0 become 1
  bool check;    // a member-through not 0 and below member-from is a wrong range
};
constexpr RangeRule CHECKED{true, true};   // the member lists
constexpr RangeRule AS_READ{false, false}; // COND

template<int CAP, int NCOL>
void set_name_column(MemberTable<CAP, NCOL>&, int, const Card&)
{}
template<int CAP, int NCOL>
void set_name_column(NamedMemberTable<CAP, NCOL>& L, int K, const Card& C)
{
  // The name belongs to the entry only when it names a set (member-from 0).
  if (L(K, RANGE_FROM) == 0.0f)
    L.name(K) = C.set_name.view();
  else
    L.name(K).fill(' ');
}

//! A step of 0 becomes 1 and a superelement index of 0 becomes 1. An entry read in its
//! set-name form keeps from, through and step 0: it names a set, not a range.
template<class List>
void range_defaults(List& L, int K, const Card& C)
{
  if (L(K, RANGE_STEP) == 0.0f && !C.by_name)
    L(K, RANGE_STEP) = 1.0f;
  if (L(K, RANGE_INDEX) == 0.0f)
    L(K, RANGE_INDEX) = 1.0f;
}

//! One member-range entry: the five range columns from card value RANGE, then the values
//! EXTRA (card value numbers) in columns 6 on.
template<class List>
void store_range(List& L,
                 Card& C,
                 int RANGE,
                 std::initializer_list<int> EXTRA,
                 RangeRule R,
                 bool& LOGERR)
{
  if (!count_card(L.count, C, LOGERR))
    return;
  const int K = L.count;
  put_row(L, K, C, RANGE, 5);
  int col = RANGE_VALUES - 1;
  for (int I : EXTRA)
    L(K, ++col) = C.v(I);
  if (R.defaults)
    range_defaults(L, K, C);
  set_name_column(L, K, C);
  if (R.check && L(K, RANGE_THROUGH) != 0.0f && L(K, RANGE_THROUGH) < L(K, RANGE_FROM))
    ERMR81(C.NCARD, C.key, LOGERR); // the entry stays
}

//! Fills the next places of a list that several cards fill in turn; a value beyond the
//! list's capacity is dropped.
template<class Put>
void fill_list(int& FILL, int CAP, const Card& C, int NV, Put put)
{
  for (int i = 1; i <= NV; ++i) {
    if (FILL >= CAP)
      return;
    FILL += 1;
    put(FILL, C.v(i));
  }
}

//! The first blank-delimited word of TEXT into WORD.
void first_word(std::string_view TEXT, platform::Chars WORD)
{
  int IERR = 0;
  shell::GETTOK(TEXT, 1, " ", WORD, IERR);
}

// The SEA card in both forms.
void store_sea(Card& C, bool& LOGERR)
{
  EXECTL.LOADFS = 1; // also for a card beyond the maximum
  if (!count_card(SEAINP.SEA_count, C, LOGERR))
    return;
  const int K = SEAINP.SEA_count;
  auto& SEA = SEAINP.SEA;
  const bool CODED = C.v(1) > 0.1f;

  // Period T, initial phase P, initial time t, steps N: the two forms place them differently.
  const float T = CODED ? C.v(4) : C.v(5);
  const float P = CODED ? C.v(5) : C.v(6);
  const float t = CODED ? C.v(6) : C.v(7);
  float N = CODED ? C.v(8) : C.v(9);
  float UNIT = 0.0f;
  float INIT = 0.0f;
  if (N < 0.0f) { // steps in phase
    // Without a period the time t has no phase: the start is P. The summary refuses the zero
    // period of a wave that needs one; a calm sea has none (t / 0 made the start NaN or Inf).
    INIT = T != 0.0f ? t / T * 360.0f + P : P;
    UNIT = 1.0f;
  } else if (N > 0.0f) { // steps in time
    INIT = P / 360.0f * T + t;
    UNIT = 2.0f;
  } else {
    UNIT = P;
    INIT = t;
  }
  N = std::fabs(N);

  if (CODED) {
    const float CODE = C.v(1);
    SEA(K, SEA_THEORY) = CODE;
    SEA(K, SEA_CURRENT) = C.v(2);
    SEA(K, SEA_HEIGHT) = C.v(3);
    SEA(K, SEA_PERIOD) = T;
    SEA(K, SEA_PHASE_UNIT) = UNIT;
    SEA(K, SEA_START) = INIT;
    SEA(K, SEA_INCREMENT) = C.v(7);
    SEA(K, SEA_STEPS) = N;
    SEA(K, SEA_HEADING) = C.v(9);
    const float THEORY = std::fmod(CODE, 10.0f);
    SEA(K, SEA_THEORY) = THEORY;
    SEA(K, SEA_LOAD_FLAG) = static_cast<float>(nint_of((CODE - THEORY) / 10.0f));
    SEA(K, SEA_NUMBER) = -static_cast<float>(K);
    SEA(K, SEA_KINEMATICS_FACTOR) = 1.0f;
    SEA(K, SEA_CURRENT_FACTOR) = 1.0f;
    SEA(K, SEA_STRETCHING) = -1.0f;
    return;
  }

  SEA(K, SEA_THEORY) = C.v(3);
  SEA(K, SEA_CURRENT) = 0.0f;
  SEA(K, SEA_HEIGHT) = C.v(4);
  SEA(K, SEA_PERIOD) = T;
  SEA(K, SEA_PHASE_UNIT) = UNIT;
  SEA(K, SEA_START) = INIT;
  SEA(K, SEA_INCREMENT) = C.v(8);
  SEA(K, SEA_STEPS) = N;
  // The SEAO card completes the row. Until one does, the kinematics and blockage factors are
  // those that SEAO gives for a value not given: without them waves and current would vanish
  // from the loads.
  SEA(K, SEA_KINEMATICS_FACTOR) = 1.0f;
  SEA(K, SEA_CURRENT_FACTOR) = 1.0f;

  if (!card_work.input_numbering) {
    SEA(K, SEA_NUMBER) = static_cast<float>(K);
    return;
  }
  const float NUMBER = C.v(2);
  bool repeated = false;
  for (int r = 1; r < K; ++r) {
    if (SEA(r, SEA_NUMBER) == NUMBER)
      repeated = true;
  }
  if (!repeated) {
    SEA(K, SEA_NUMBER) = NUMBER;
    return;
  }
  card_work.input_numbering = false; // for the rest of the run
  for (int r = 1; r <= K; ++r)
    SEA(r, SEA_NUMBER) = static_cast<float>(r);
}

// The SEAO card: options of one sea state, found by its number.
void store_seao(Card& C, bool& LOGERR)
{
  if (!count_card(SEAINP.SEAO_count, C, LOGERR))
    return;
  auto& SEA = SEAINP.SEA;
  int ROW = 0;
  for (int r = 1; r <= SEAINP.SEA_count && ROW == 0; ++r) {
    if (card_work.input_numbering) {
      if (nint_of(SEA(r, SEA_NUMBER)) == trunc_of(C.v(1)))
        ROW = r;
    } else if (SEA(r, SEA_NUMBER) == static_cast<float>(SEAINP.SEAO_count)) {
      ROW = r;
    }
  }
  if (ROW == 0)
    return; // no such sea state: ignored without a message
  SEA(ROW, SEA_HEADING) = C.v(2);
  SEA(ROW, SEA_KINEMATICS_FACTOR) = C.v(3) <= 0.000001f ? 1.0f : C.v(3);
  SEA(ROW, SEA_CURRENT) = C.v(4);
  SEA(ROW, SEA_CURRENT_FACTOR) = C.v(5) <= 0.000001f ? 1.0f : C.v(5);
  SEA(ROW, SEA_STRETCHING) = C.v(6);
  for (int j = SEA_LOAD_FLAG; j <= SEA_WIND_METHOD; ++j) // card values 7 .. 10
    SEA(ROW, j) = C.v(7 + j - SEA_LOAD_FLAG);
  if (C.v(8) >= 1.0f)
    EXECTL.ISECND = 1;
}

void store_neww(Card& C, bool& LOGERR)
{
  if (SEAINP.NEWW_cards < INT_MAX)
    SEAINP.NEWW_cards += 1;
  const bool FIRST_OF_PAIR = SEAINP.NEWW_cards % 2 == 1;
  if (SEAINP.NEWW_cards > 2) { // from the second pair on: reported with the maximum 1
    INPCNT.NEWW_count = 1;
    ERCN81(C.NCARD, 1, C.key, LOGERR);
    return;
  }
  if (FIRST_OF_PAIR)
    INPCNT.NEWW_count = 1;
  const int OFFSET = FIRST_OF_PAIR ? 0 : 7;
  for (int i = 1; i <= 7; ++i)
    SEAINP.NEWW(OFFSET + i) = C.v(i);
}

void store_api(Card& C, bool& LOGERR)
{
  count_card(INPCNT.API_count, C, LOGERR); // a second card replaces the first
  EXECTL.IAPI = 1;
  EXECTL.IAPDOP = nint_of(C.v(1));
  EXECTL.IAPWAK = nint_of(C.v(2));
  EXECTL.APWANG = C.v(3);
  if (std::fabs(C.v(3)) <= 0.000001f)
    EXECTL.APWANG = 15.0f;
  if (EXECTL.IAPWAK < 0)
    EXECTL.APWANG = -1.0f;
  EXECTL.IAPCUR = nint_of(C.v(4));
}

void store_cons(const Card& C, bool& LOGERR)
{
  const int SWITCH = units_switch(C.v(1));
  if (SWITCH < 0) { // neither units: the card is ignored
    card_value_error(C.NCARD, 1, C.v(1), "IS NOT 0 OR 1, THE UNITS SWITCH", C.key, LOGERR);
    return;
  }
  EXECTL.UNITS = C.v(1);
  if (SWITCH == 0)
    return; // basic units with the initial constants
  if (C.v(2) != 0.0f)
    EXECTL.GRAV = C.v(2);
  if (C.v(3) != 0.0f)
    EXECTL.RHOW = C.v(3);
  EXECTL.VISW = C.v(4);
  EXECTL.RHOA = C.v(5);
  EXECTL.VISA = C.v(6);
}

void store_tank(const Card& C, bool& LOGERR)
{
  count_card(INPCNT.TANK_count, C, LOGERR);
  TANKCM.X = C.v(1);
  TANKCM.Y = C.v(2);
  TANKCM.DIAM = C.v(3);
  TANKCM.tank_flag = 1;
  TANKCM.PRSW = nint_of(C.v(4));
  TANKCM.MAXQ = nint_of(C.v(5));
  TANKCM.WAVOPT = nint_of(C.v(6));
  TANKCM.CUROPT = nint_of(C.v(7));
}

// The MPRT card: a member range whose column 6 (the print code) is the preparation's; the
// sea state and step follow it. No range check.
void store_mprt(Card& C, bool& LOGERR)
{
  auto& L = MEMLST.XMPRT;
  if (!count_card(L.count, C, LOGERR))
    return;
  const int K = L.count;
  put_row(L, K, C, 1, 5);
  L(K, XMPRT_SEA) = C.v(6);
  L(K, XMPRT_STEP) = C.v(7);
  range_defaults(L, K, C);
  set_name_column(L, K, C);
}

// ------------------------------------------------------------------------------------------
// Decoding
// ------------------------------------------------------------------------------------------

//! Reads the card by the format of its keyword-table entry (falling back to the
//! set-name form where the keyword has one). TEXT receives the text field of the text cards.
//! False after ERFM81: the card is then ignored.
bool read_card(Card& C, std::span<platform::FixedText<4>> WORDS, platform::Chars TEXT, bool& LOGERR)
{
  const std::string_view FMT = platform::trim(C.fmt);
  int ios = platform::ios::OK;
  switch (C.def->id) {
  case Keyword::CHCK:
  case Keyword::EQVL:
  case Keyword::PLOT:
    return true; // nothing to read here
  case Keyword::TITL:
    ios = read_one_record(C.text, FMT, WORDS);
    break;
  case Keyword::FMOD:
  case Keyword::FGEO:
  case Keyword::FWAV:
  case Keyword::CPRI:
    ios = read_one_record(C.text, FMT, TEXT);
    break;
  default:
    ios = read_one_record(C.text, FMT, value_span(C, 1, C.def->n));
    break;
  }
  if (ios == platform::ios::OK)
    return true;

  NameForm F;
  if (name_form(C.def->id, F)) {
    if (read_name_form(C, F))
      return true;
    ERFM81(F.fmt, C.NCARD, LOGERR); // the format last used
    return false;
  }
  ERFM81(C.fmt, C.NCARD, LOGERR);
  return false;
}

// ------------------------------------------------------------------------------------------
// Storing, one helper per data set
// ------------------------------------------------------------------------------------------

// Data set KAVE: run control, titles, file names, debug switches and redefinitions.
void store_kave(Card& C,
                std::span<platform::FixedText<4>> WORDS,
                platform::Chars TEXT,
                bool& LOGCHK,
                bool& LOGERR)
{
  switch (C.def->id) {
  case Keyword::CHCK:
    LOGCHK = true;
    break;
  case Keyword::CONS:
    store_cons(C, LOGERR);
    break;
  case Keyword::DBUG:
    // A section that has no code would select nothing: the card is ignored.
    if (!program_section(trunc_of(C.v(1))))
      card_value_error(C.NCARD, 1, C.v(1), "IS NOT A PROGRAM SECTION 1-5 OR 10", C.key, LOGERR);
    else if (count_card(DBGSW.NDBUG, C, LOGERR))
      put_row(DBGSW.DBGTAB, DBGSW.NDBUG, C, 1, DBGSW.DBGTAB.extent2());
    break;
  case Keyword::EQVL:
    if (DBGSW.EQVL_count >= C.def->max)
      ERCN81(C.NCARD, C.def->max, C.key, LOGERR);
    else
      EQVL81(C.text, C.fmt, C.NCARD, LOGERR);
    break;
  case Keyword::PLOT:
    break;
  case Keyword::TITL:
    if (count_card(EXECTL.TITL_count, C, LOGERR)) {
      for (int w = 1; w <= EXECTL.TITLE.extent2(); ++w)
        EXECTL.TITLE(EXECTL.TITL_count, w) = WORDS[static_cast<std::size_t>(w - 1)];
    }
    break;
  case Keyword::MODE:
    count_card(INPCNT.MODE_count, C, LOGERR);
    EXECTL.IMODE = 1;
    EXECTL.IGFSAV = int_of(C.v(1));
    EXECTL.ILFSAV = int_of(C.v(2));
    EXECTL.ISETOP = int_of(C.v(3));
    EXECTL.ISETOP_given = C.v(3);
    break;
  case Keyword::FMOD:
    count_card(INPCNT.FMOD_count, C, LOGERR);
    first_word(TEXT.view(), EXECTL.FMOD.chars());
    break;
  case Keyword::FGEO:
    count_card(INPCNT.FGEO_count, C, LOGERR);
    EXECTL.FGEO = TEXT.view().substr(0, 40);
    break;
  case Keyword::FWAV: {
    count_card(INPCNT.FWAV_count, C, LOGERR);
    first_word(TEXT.view().substr(0, 40), EXECTL.FWAV.chars());
    platform::FixedText<12> FORM;
    first_word(TEXT.view().substr(40, 12), FORM.chars());
    EXECTL.LFORMT = platform::text_eq(FORM.view(), "FORMATTED");
    break;
  }
  case Keyword::LONO:
    count_card(INPCNT.LONO_count, C, LOGERR);
    EXECTL.LONO = trunc_of(C.v(1));
    EXECTL.LONO_given = C.v(1);
    break;
  case Keyword::OPTI:
    if (count_card(INPCNT.OPTI_count, C, LOGERR)) {
      const int K = INPCNT.OPTI_count;
      for (int i = 1; i <= 7; ++i)
        INPCNT.IOPT(7 * K - 7 + i) = trunc_of(C.v(i));
    }
    break;
  default: // a keyword of another data set never comes here
    break;
  }
}

// Data set GEOM: the member lists of the structure and the structure given on cards.
void store_geom(Card& C, bool& LOGERR)
{
  switch (C.def->id) {
  case Keyword::ELIM:
    store_range(MEMLST.ELIM, C, 1, {}, CHECKED, LOGERR);
    break;
  case Keyword::FLOO:
    store_range(MEMLST.FLOO, C, 1, {}, CHECKED, LOGERR);
    break;
  case Keyword::MEMB:
    if (count_card(GEOINP.MEMB_count, C, LOGERR)) {
      for (int j = 1; j <= GEOINP.MEMB.extent2(); ++j)
        GEOINP.MEMB(GEOINP.MEMB_count, j) = int_of(C.v(j));
    }
    break;
  case Keyword::LEG:
    if (count_card(MEMLST.LEG.count, C, LOGERR)) {
      const int K = MEMLST.LEG.count;
      put_row(MEMLST.LEG, K, C, 1, 5);
      if (MEMLST.LEG(K, LEG_INDEX) == 0.0f)
        MEMLST.LEG(K, LEG_INDEX) = 1.0f;
    }
    break;
  case Keyword::NODE:
    if (count_card(GEOINP.NODE_count, C, LOGERR))
      put_row(GEOINP.NODE, GEOINP.NODE_count, C, 1, 4);
    break;
  case Keyword::OVLP:
    if (count_card(MEMLST.OVLP.count, C, LOGERR))
      put_row(MEMLST.OVLP, MEMLST.OVLP.count, C, 1, 4);
    break;
  case Keyword::XXXX:
    if (count_card(GEOINP.NCOND, C, LOGERR))
      put_row(GEOINP.XXXX, GEOINP.NCOND, C, 1, 9);
    break;
  case Keyword::ATCH:
    count_card(GEOINP.ATCH_count, C, LOGERR);
    break;
  case Keyword::MUDP:
    count_card(GEOINP.MUDP_count, C, LOGERR);
    GEOINP.MUDP = C.v(1);
    break;
  case Keyword::SELI:
    if (count_card(GEOINP.NSELI, C, LOGERR))
      GEOINP.SELI(GEOINP.NSELI) = C.v(1);
    break;
  case Keyword::DIAM:
    if (count_card(GEOINP.DIAM_count, C, LOGERR)) {
      GEOINP.DIAM_category(GEOINP.DIAM_count) = C.v(1);
      GEOINP.DIAM_diameter(GEOINP.DIAM_count) = C.v(2);
    }
    break;
  case Keyword::COND:
    // Values 3-7 are the range, stored as read; 9 and 10 the spacings DX, DY.
    store_range(MEMLST.COND, C, 3, {9, 10}, AS_READ, LOGERR);
    break;
  default: // a keyword of another data set never comes here
    break;
  }
}

// Data set HYDR: the hydrodynamic coefficients, by table and by member.
void store_hydr(Card& C, platform::Chars TEXT, bool& LOGERR)
{
  switch (C.def->id) {
  case Keyword::CDRG:
    CTAB81(C.values(), C.key, CoefTable::DRAG, C.NCARD, LOGERR);
    break;
  case Keyword::CMAS:
    CTAB81(C.values(), C.key, CoefTable::INERTIA, C.NCARD, LOGERR);
    break;
  case Keyword::CDIA:
    if (count_card(COFTAB.CDIA_count, C, LOGERR)) {
      const int K = COFTAB.CDIA_count;
      put_row(COFTAB.CDIA, 2 * K - 1, C, 1, 3);
      put_row(COFTAB.CDIA, 2 * K, C, 4, 3);
    }
    break;
  case Keyword::COEF:
    if (count_card(COFTAB.COEF_count, C, LOGERR))
      put_row(COFTAB.COEF, COFTAB.COEF_count, C, 1, 5);
    break;
  case Keyword::MGRW:
    if (count_card(INPCNT.MGRW_count, C, LOGERR)) {
      put_row(INPCNT.MGRW, INPCNT.MGRW_count, C, 1, 7);
      if (!(C.v(1) < C.v(2)))
        height_range_error(C.NCARD, C.key, LOGERR); // the row stays
    }
    break;
  case Keyword::SPEC_HYDR:
  case Keyword::SPEX:
    store_range(MEMLST.SPEC, C, 1, {6, 7, 8, 9, 10}, CHECKED, LOGERR);
    break;
  case Keyword::CDIR:
  case Keyword::CDIX:
    store_range(MEMLST.CDIR, C, 1, {6, 7, 8, 9, 10, 11}, CHECKED, LOGERR);
    break;
  case Keyword::MASS:
    count_card(INPCNT.MASS_count, C, LOGERR);
    EXECTL.IMASS = trunc_of(C.v(1));
    EXECTL.IDAMP = trunc_of(C.v(2));
    break;
  case Keyword::KSCA:
    count_card(INPCNT.KSCA_count, C, LOGERR);
    SEAINP.KINSCA = C.v(1);
    break;
  case Keyword::API:
    store_api(C, LOGERR);
    break;
  case Keyword::APIM:
    // Values 2-12 as read: the range, ROUGH, WAKE and four coefficients.
    if (count_card(MEMLST.APIM.count, C, LOGERR))
      put_row(MEMLST.APIM, MEMLST.APIM.count, C, 2, 11);
    break;
  case Keyword::MEMG:
    store_range(MEMLST.MEMG, C, 1, {6}, CHECKED, LOGERR);
    break;
  case Keyword::CDWN:
    store_range(MEMLST.CDWN, C, 1, {6, 8}, CHECKED, LOGERR); // value 7 is not used
    break;
  case Keyword::CDWR:
    if (count_card(COFTAB.CDWR_count, C, LOGERR)) {
      const int K = COFTAB.CDWR_count;
      put_row(COFTAB.CDWR, 2 * K - 1, C, 1, 4);
      put_row(COFTAB.CDWR, 2 * K, C, 5, 4);
    }
    break;
  case Keyword::CPRI:
    if (count_card(EXECTL.CPRI_count, C, LOGERR))
      first_word(TEXT.view().substr(0, 10), EXECTL.CPRI_text(EXECTL.CPRI_count).chars());
    break;
  default: // a keyword of another data set never comes here
    break;
  }
}

// Data set LOAD, the cards of the irregular sea: the time-domain simulation, the spectrum and
// its directions, the simulation grid and the frequency-domain sea states. False for any other
// keyword.
bool store_irregular_sea(Card& C, bool& LOGERR)
{
  switch (C.def->id) {
  case Keyword::SEAS:
    count_card(INPCNT.SEAS_count, C, LOGERR);
    for (int i = 1; i <= 9; ++i)
      SEAINP.SEASIM(i) = C.v(i);
    EXECTL.ISFSAV = int_of(C.v(1));
    EXECTL.LOADFS = 3;
    return true;
  case Keyword::SPEC_LOAD:
    count_card(INPCNT.SPEC_count, C, LOGERR);
    for (int i = 1; i <= 7; ++i)
      SEAINP.SPECTR(i) = C.v(i);
    return true;
  case Keyword::ERG:
    count_card(INPCNT.ERG_count, C, LOGERR);
    for (int i = 1; i <= 5; ++i)
      SEAINP.ERG(i) = C.v(i);
    return true;
  case Keyword::GRID: {
    const bool FIRST = INPCNT.GRID_count == 0;
    count_card(INPCNT.GRID_count, C, LOGERR); // a later card still sets GRID(7..10)
    if (FIRST) {
      for (int i = 1; i <= 6; ++i)
        SEAINP.GRID(i) = C.v(i);
    } else {
      for (int i = 1; i <= 4; ++i)
        SEAINP.GRID(6 + i) = C.v(i);
    }
    return true;
  }
  case Keyword::LOAS:
    count_card(INPCNT.LOAS_count, C, LOGERR);
    for (int i = 1; i <= 7; ++i)
      SEAINP.SIMLOA(i) = C.v(i);
    EXECTL.LOADFS = 3;
    return true;
  case Keyword::SEAF:
    if (count_card(INPCNT.SEAF_count, C, LOGERR)) {
      for (int j = 1; j <= 3; ++j)
        SEAINP.SEAFRQ(INPCNT.SEAF_count, j) = C.v(j);
      EXECTL.LOADFS = 2;
    }
    return true;
  default:
    return false;
  }
}

// Data set LOAD, the lists that several cards fill in turn: periods, heights and the user
// spectrum. The first FRQ card gives 3 values, the first OMEG and DENS cards 2, every other
// card 7. False for any other keyword.
bool store_list_card(Card& C, bool& LOGERR)
{
  switch (C.def->id) {
  case Keyword::FRQ: {
    count_card(INPCNT.FRQ_count, C, LOGERR);
    const int NV = card_work.FRQ_fill == 0 ? 3 : 7;
    fill_list(
      card_work.FRQ_fill, SEAINP_Block::FRQ_SIZE, C, NV, [](int I, float X) { SEAINP.FRQ(I) = X; });
    return true;
  }
  case Keyword::AMP:
    count_card(INPCNT.AMP_count, C, LOGERR);
    fill_list(
      card_work.AMP_fill, SEAINP_Block::AMP_SIZE, C, 7, [](int I, float X) { SEAINP.AMP(I) = X; });
    return true;
  case Keyword::OMEG: {
    count_card(card_work.OMEG_count, C, LOGERR);
    const int NV = card_work.OMEG_fill == 0 ? 2 : 7;
    fill_list(
      card_work.OMEG_fill, SEAINP.OMEG.size(), C, NV, [](int I, float X) { SEAINP.OMEG(I) = X; });
    return true;
  }
  case Keyword::DENS: {
    count_card(card_work.DENS_count, C, LOGERR);
    const int NV = card_work.DENS_fill == 0 ? 2 : 7;
    fill_list(
      card_work.DENS_fill, SEAINP.DENS.size(), C, NV, [](int I, float X) { SEAINP.DENS(I) = X; });
    return true;
  }
  default:
    return false;
  }
}

// Data set LOAD: currents, depths, deterministic sea states, print requests, the tank and the
// wind; the irregular sea and the lists filled in turn by the two helpers above.
void store_load(Card& C, bool& LOGERR)
{
  if (store_irregular_sea(C, LOGERR) || store_list_card(C, LOGERR))
    return;
  switch (C.def->id) {
  case Keyword::CRNT:
    CRNT81(C.values(), C.NCARD, LOGERR);
    break;
  case Keyword::DPTH:
    if (count_card(INPCNT.NDEPTH, C, LOGERR))
      SEAINP.DPTH(INPCNT.NDEPTH) = C.v(1);
    break;
  case Keyword::MOMT:
    count_card(INPCNT.MOMT_count, C, LOGERR);
    EXECTL.XM = C.v(1);
    EXECTL.YM = C.v(2);
    EXECTL.ZM = C.v(3);
    break;
  case Keyword::MPRT:
    store_mprt(C, LOGERR);
    break;
  case Keyword::MSEG:
    count_card(INPCNT.MSEG_count, C, LOGERR);
    EXECTL.SEG = C.v(1);
    break;
  case Keyword::SEA:
    store_sea(C, LOGERR);
    break;
  case Keyword::SEAO:
    store_seao(C, LOGERR);
    break;
  case Keyword::NEWW:
    store_neww(C, LOGERR);
    break;
  case Keyword::CPRT:
    if (count_card(INPCNT.CPRT_count, C, LOGERR))
      put_row(INPCNT.CPRT, INPCNT.CPRT_count, C, 1, 5);
    break;
  case Keyword::KPRT:
    if (count_card(INPCNT.KPRT_count, C, LOGERR))
      put_row(INPCNT.KPRT, INPCNT.KPRT_count, C, 1, 3);
    break;
  case Keyword::SEGM:
    if (count_card(INPCNT.SEGM_count, C, LOGERR)) {
      put_row(INPCNT.SEGM, INPCNT.SEGM_count, C, 1, 6);
      // A row holds the heights Z1 <= z < Z2: one with Z2 not above Z1 would hold none.
      if (!(C.v(1) < C.v(2)))
        height_range_error(C.NCARD, C.key, LOGERR); // the row stays, as MGRW's
    }
    break;
  case Keyword::TANK:
    store_tank(C, LOGERR);
    break;
  case Keyword::WIND:
  case Keyword::WINX:
    if (count_card(INPCNT.WIND_count, C, LOGERR))
      put_row(SEAINP.WIND, INPCNT.WIND_count, C, 1, 8);
    break;
  case Keyword::MEMS:
    store_range(MEMLST.MEMS, C, 1, {6}, CHECKED, LOGERR);
    break;
  default: // a keyword of another data set never comes here
    break;
  }
}

//! Stores a card that was read by its keyword's rule, counting it where the keyword keeps a
//! count: one helper per data set.
void store_card(Card& C,
                std::span<platform::FixedText<4>> WORDS,
                platform::Chars TEXT,
                bool& LOGCHK,
                bool& LOGERR)
{
  switch (C.ISET) {
  case SET_KAVE:
    store_kave(C, WORDS, TEXT, LOGCHK, LOGERR);
    break;
  case SET_GEOM:
    store_geom(C, LOGERR);
    break;
  case SET_HYDR:
    store_hydr(C, TEXT, LOGERR);
    break;
  case SET_LOAD:
    store_load(C, LOGERR);
    break;
  default: // CARD81 found the keyword in a table: the set is one of the four
    break;
  }
}

} // namespace

void CARD81(int ISET,
            std::string_view CID,
            int NCARD,
            std::string_view CARD,
            bool& LOGCHK,
            bool& LOGERR)
{
  // The card as the formats see it: CARD_COLUMNS columns, blank-padded.
  const platform::FixedText<CARD_COLUMNS> TEXT(CARD);
  const platform::FixedText<4> KEY(CID);

  const int POS = find_keyword(ISET, KEY.view());
  if (POS == 0) {
    ERKW81(NCARD, KEY.view(), LOGERR);
    return;
  }
  const KeywordEntry& E = keyword_entry(ISET, POS);
  Card C;
  C.ISET = ISET;
  C.text = TEXT.view();
  C.key = E.KEY.view();
  C.fmt = E.FMT.view();
  C.def = &keyword_def(ISET, POS);
  C.NCARD = NCARD;

  std::array<platform::FixedText<4>, decltype(EXECTL_Block::TITLE)::extent2()> WORDS{};
  platform::FixedText<70> FIELDS; // FMOD, FGEO, FWAV: columns 11-80; CPRI: its first 10
  platform::Chars FIELD = C.def->id == Keyword::CPRI ? FIELDS.sub(1, 10) : FIELDS.chars();
  if (!read_card(C, WORDS, FIELD, LOGERR) || !whole_values_ok(C, LOGERR))
    return; // neither counted nor stored
  store_card(C, WORDS, FIELD, LOGCHK, LOGERR);
}

} // namespace input
