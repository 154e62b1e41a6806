// card_bounds_test.cpp: the bounds and defaults of the card reference docs/cards.md against the
// program. The "Bounds" cell of a keyword's table gives each checked bound in backquotes, in one
// of the forms `A ≤ x ≤ B`, `A < x ≤ B`, `x ≤ B`, `x < B`, `x ≥ A`, `x > A`, `x ≠ A`, `x = A`,
// `x ∈ {A, B, ...}`, and for whole numbers `x ∈ {A, …, B}`, `x ∈ {A, A + 1, …}` and
// `x ∈ {…, B - 1, B}`; an end vN is value N of the same card, and the text around the bound says
// when it holds. The "Default" cell gives the value of a blank field in backquotes. For every
// bound the card of the value is run through the whole input in-process, once with the value at
// the bound or just inside it, which must be accepted, and once just past it, which must be an
// input error: a value of a list with its whole neighbours outside the list and one with a
// fraction. Just past is the nearest value the field's columns can hold (with a decimal point)
// beyond the bound. A fraction in a whole number (`x ∈ ℤ`, or a list of whole numbers) must be
// refused as one, by the card error that names the value, so that the keyword table's mark
// itself is held and not some later check the fraction happens to fail. For every default that
// is not 0 (a blank field reads as 0 whatever the card), the summary of the card with the field
// blank must be that of the card with the default written out, and differ from that of twice the
// default, so that the field is known to reach the summary; a default "without the card" must be
// listed by the input without the card as the card with it written out lists it. The inputs
// around each card, and the other fields a bound needs set, are this test's contexts(): a bound
// without one is a failure, so that a new bound on the page is tested from the start. PENDING
// holds the probes of bounds that the program is to hold and does not yet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "input/card_page_support.h"
#include "input/input_support.h"
#include "input/summary_support.h"

namespace input_card_bounds_test {

namespace {

using input_test::card;
using input_test::laid;
using summary_test::Cards;
using summary_test::Input;

// ---- The page ------------------------------------------------------------------------------

using card_page_test::Row;
using card_page_test::Section;

using card_page_test::quoted;

//! Whether the backquoted text T is a bound: it has the value x (else it names a card or field).
bool names_x(const std::string& T)
{
  static const std::regex X(R"((^|[^A-Za-z])x([^A-Za-z]|$))");
  return std::regex_search(T, X);
}

//! A bound: the lower and upper ends (strict or not), a value excluded, a list of values, or the
//! whole numbers from one value to another, up from it or up to it ({0, …, 10}, {1, 2, …},
//! {…, 59, 60}).
struct Bound {
  std::optional<double> low, high;
  bool low_strict = false, high_strict = false;
  std::optional<double> excluded;
  std::vector<double> list;
  std::optional<double> whole_low, whole_high;
  int low_ref = 0, high_ref = 0; // an end given as vN: value N of the same card
  bool whole = false;            // `x ∈ ℤ`: a whole number, tried with the card's own value
  std::optional<double> own;     // the card's own value, for WHOLE
  bool whole_list = false;       // LIST is `x ∈ {…}`, a list of whole numbers (not `x = A`)
};

//! The number of "vN", or 0.
int reference_of(const std::string& S)
{
  static const std::regex REF(R"(^v(\d+)$)");
  std::smatch m;
  return std::regex_match(S, m, REF) ? std::stoi(m[1]) : 0;
}

std::optional<double> number_of(const std::string& S)
{
  char* end = nullptr;
  const double v = std::strtod(S.c_str(), &end);
  if (S.empty() || end != S.c_str() + S.size())
    return std::nullopt;
  return v;
}

//! The bound of one backquoted text, or none when it has none of the forms.
std::optional<Bound> bound_of(std::string T)
{
  // The relations as ASCII, the blanks out.
  const std::pair<std::string_view, std::string_view> SIGNS[] = {
    {"≤", "<="}, {"≥", ">="}, {"≠", "!="}, {"∈", "in"}, {"−", "-"}, {"…", "..."}, {" ", ""}};
  for (const auto& [from, to] : SIGNS)
    for (std::size_t p = T.find(from); p != std::string::npos; p = T.find(from, p))
      T.replace(p, from.size(), to);
  static const std::regex BETWEEN(R"(^([^<>=x]+)(<=?)x(<=?)([^<>=]+)$)");
  static const std::regex ONE_SIDE(R"(^x(<=?|>=?|!=|=)([^<>=]+)$)");
  static const std::regex LIST(R"(^xin\{(.+)\}$)");
  Bound B;
  std::smatch m;
  if (std::regex_match(T, m, BETWEEN)) {
    B.low = number_of(m[1]);
    B.high = number_of(m[4]);
    B.low_strict = m[2] == "<";
    B.high_strict = m[3] == "<";
    if (!B.low || !B.high)
      return std::nullopt;
  } else if (std::regex_match(T, m, ONE_SIDE)) {
    const int REF = reference_of(m[2]);
    const auto V = REF > 0 ? std::optional<double>(0.0) : number_of(m[2]);
    if (!V)
      return std::nullopt;
    if (m[1].str()[0] == '<')
      B.high_ref = REF;
    if (m[1].str()[0] == '>')
      B.low_ref = REF;
    const std::string OP = m[1];
    if (OP[0] == '<') {
      B.high = V;
      B.high_strict = OP == "<";
    } else if (OP[0] == '>') {
      B.low = V;
      B.low_strict = OP == ">";
    } else if (OP == "!=") {
      B.excluded = V;
    } else {
      B.list = {*V};
    }
  } else if (T == "xinℤ") {
    B.whole = true;
  } else if (std::regex_match(T, m, LIST)) {
    std::stringstream items(m[1].str());
    std::vector<std::string> item;
    for (std::string i; std::getline(items, i, ',');)
      item.push_back(i);
    if (item.size() == 3 && item[1] == "...") { // {a, …, b}
      B.whole_low = number_of(item[0]);
      B.whole_high = number_of(item[2]);
      return B.whole_low && B.whole_high ? std::optional<Bound>(B) : std::nullopt;
    }
    if (item.size() == 3 && item[0] == "...") { // {…, b - 1, b}
      B.whole_high = number_of(item[2]);
      const auto BEFORE = number_of(item[1]);
      if (!B.whole_high || !BEFORE || *BEFORE != *B.whole_high - 1.0)
        return std::nullopt;
      return B;
    }
    if (item.size() == 3 && item[2] == "...") { // {a, a + 1, …}
      B.whole_low = number_of(item[0]);
      const auto NEXT = number_of(item[1]);
      if (!B.whole_low || !NEXT || *NEXT != *B.whole_low + 1.0)
        return std::nullopt;
      return B;
    }
    for (const std::string& i : item) {
      const auto V = number_of(i);
      if (!V)
        return std::nullopt;
      B.list.push_back(*V);
    }
    B.whole_list = true;
  } else {
    return std::nullopt;
  }
  return B;
}

// ---- Values in a field ---------------------------------------------------------------------

//! V as the text of a field of WIDTH columns with a decimal point, or "" when none fits.
std::vector<std::string> texts_of(double V, int WIDTH)
{
  std::vector<std::string> out;
  char buf[64];
  for (int p = 0; p <= 9; ++p) {
    // Scientific: d.dddE-n, the exponent without its plus sign and leading zeros.
    std::snprintf(buf, sizeof buf, "%.*E", p, V);
    std::string s = buf;
    const std::size_t e = s.find('E');
    std::string mant = s.substr(0, e);
    if (mant.find('.') == std::string::npos)
      mant += '.';
    std::string exp = s.substr(e + 1);
    const bool minus = exp[0] == '-';
    exp.erase(0, 1);
    exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
    out.push_back(exp == "0" ? mant : mant + "E" + (minus ? "-" : "") + exp);
    // Fixed: d.ddd, also without the zero before the point.
    std::snprintf(buf, sizeof buf, "%.*f", p, V);
    s = buf;
    if (s.find('.') == std::string::npos)
      s += '.';
    out.push_back(s);
    if (s.starts_with("0."))
      out.push_back(s.substr(1));
    if (s.starts_with("-0."))
      out.push_back("-" + s.substr(2));
  }
  std::erase_if(out, [WIDTH](const std::string& t) { return static_cast<int>(t.size()) > WIDTH; });
  return out;
}

//! The value the program reads from TEXT (a float, as every field).
float read_as(const std::string& TEXT)
{
  return std::strtof(TEXT.c_str(), nullptr);
}

//! The text nearest B on the side of SIGN (+1 above, -1 below) that the field holds and that
//! reads strictly beyond B, or "" when there is none.
std::string just_past(double B, int SIGN, int WIDTH)
{
  const float BF = static_cast<float>(B);
  // 1.2E-38 is the smallest normal float: a smaller one may read as 0.
  const double STEP = B == 0.0 ? 1.2E-38 : std::fabs(B) * 1.0E-5;
  std::string best;
  double best_distance = std::numeric_limits<double>::infinity();
  for (double step = STEP; step < std::max(std::fabs(B), 1.0) * 10.0; step *= 10.0) {
    for (const std::string& t : texts_of(B + SIGN * step, WIDTH)) {
      const float v = read_as(t);
      const bool beyond = SIGN > 0 ? v > BF : v < BF;
      if (!beyond || !std::isfinite(v))
        continue;
      const double d = std::fabs(static_cast<double>(v) - B);
      if (d < best_distance) {
        best = t;
        best_distance = d;
      }
    }
    if (!best.empty())
      break;
  }
  return best;
}

//! B itself in the field, or "" when the field cannot hold it exactly as a float.
std::string exactly(double B, int WIDTH)
{
  for (const std::string& t : texts_of(B, WIDTH))
    if (read_as(t) == static_cast<float>(B))
      return t;
  return "";
}

// ---- The inputs around a card --------------------------------------------------------------

//! What a card's bounds need around it: KEY alone (every value), "KEY n" (value n) or "KEY n#k"
//! (the k-th bound of value n). The most specific context found is taken. The card under test is
//! BASE (default: the page's example cards of the keyword), with its value on line LINE, after
//! FIELDS are set on that line; AROUND gives the other cards of the input (the tested cards go
//! after those of their data set, AFTER after them).
struct Context {
  std::string where;
  Cards base = {};
  int line = 0;
  std::vector<std::pair<int, std::string>> fields = {};
  Input around = {};
  Cards after = {};
  bool echo = false;      // the value also in the same columns of the AFTER cards
  bool card_only = false; // accepted: no card error (the summary refuses every such input)
};

// A deterministic sea state: numbered 1, Airy, 10 m and 12 s.
const std::string SEA = summary_test::sea("1.", "1.", "10.", "12.");

std::vector<Context> contexts()
{
  // The tables against Reynolds number, two points a card.
  const std::string CDRG =
    summary_test::coefficient("CDRG", {"1.", "0.", "1.0E5", "1.2", "1.0E6", "0.7"});
  const std::string CDRG_MORE = summary_test::coefficient("CDRG", {"1.", "0.", "2.0E6", "0.6"});
  const std::string CMAS =
    summary_test::coefficient("CMAS", {"1.", "0.", "1.0E5", "2.0", "1.0E6", "1.6"});
  const std::string CMAS_MORE = summary_test::coefficient("CMAS", {"1.", "0.", "2.0E6", "1.5"});
  // Rows of member groups 1 and 2 of marine growth and of segmentation.
  const auto group_row = [](std::string_view KEY, std::string_view IMEM) {
    return KEY == "MGRW" ? laid("MGRW",
                                11,
                                {{10, "0."},
                                 {10, "200."},
                                 {10, "0.05"},
                                 {10, "0."},
                                 {10, "0."},
                                 {5, IMEM},
                                 {5, "1."}})
                         : card("SEGM", {"-1.0E4", "1.0E4", "0.", "0.", "10.", IMEM});
  };
  // A member card's superelement index other than 1 names a superelement of a model only (a
  // structure on cards has index 1 alone): its default is tried on model files, whose
  // superelements are held to the cards once the model is read.
  const auto on_model_files = [](Input IN) {
    IN.kave.push_back(card("MODE", {"0.", "0.", "1."}));
    return IN;
  };
  const Input MODEL_FILES = on_model_files({});
  const std::string CONS_USER =
    card("CONS", {"1.", "9.81", "1025.", "1.19E-6", "1.226", "1.462E-5"});
  const std::string WIND = summary_test::wind({});
  const std::string WIND_USED = summary_test::seao({"1.", "0.", "", "", "", "", "", "", "1."});
  // Current table 1: 0.5 m/s at the floor, 1 m/s at 60 m, with the wave.
  const auto level = [](std::string_view Z, std::string_view SPEED) {
    return laid("CRNT",
                6,
                {{5, "1."},
                 {10, "0."},
                 {10, "0."},
                 {10, "0."},
                 {10, Z},
                 {10, SPEED},
                 {10, "0."},
                 {10, "1."}});
  };
  const std::string CRNT = level("0.", "0.5");
  const std::string CRNT_TOP = level("60.", "1.0");
  // The coded form: Airy 1.1, 10 m and 12 s, 36 steps of 10 degrees in phase, or 8 of 1 s in time.
  const auto coded = [](std::string_view N, std::string_view INCR) {
    return laid("SEA ",
                6,
                {{5, "1.1"},
                 {5, ""},
                 {5, "10."},
                 {10, "12."},
                 {10, "0."},
                 {10, "0."},
                 {10, INCR},
                 {10, N},
                 {10, "0."}});
  };
  const std::string CODED = coded("-36.", "10.");
  const std::string CODED_IN_TIME = coded("8.", "1.");
  // The user spectrum of NewWave: seven angular frequencies and their ordinates.
  const Cards NEWWAVE = {
    card("NEWW", {"3.", "0."}), card("NEWW", {}), summary_test::sea("1.", "8.", "10.")};
  const Cards OMEG = {card("OMEG", {"", "7."}),
                      card("OMEG", {"0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1"})};
  const Cards DENS = {card("DENS", {"", "7."}),
                      card("DENS", {"1.", "2.", "3.", "3.", "2.", "1.", "0.5"})};
  Cards USER_SPECTRUM_AFTER = {summary_test::sea("1.", "8.", "10.")};
  USER_SPECTRUM_AFTER.insert(USER_SPECTRUM_AFTER.end(), OMEG.begin(), OMEG.end());
  USER_SPECTRUM_AFTER.insert(USER_SPECTRUM_AFTER.end(), DENS.begin(), DENS.end());
  Cards USER_SPECTRUM = NEWWAVE;
  USER_SPECTRUM.insert(USER_SPECTRUM.end(), DENS.begin(), DENS.end());
  Cards USER_SPECTRUM_OF_DENS = NEWWAVE;
  USER_SPECTRUM_OF_DENS.insert(USER_SPECTRUM_OF_DENS.end(), OMEG.begin(), OMEG.end());
  // A sea simulated on the grid (cut-off period 4 s, 100 s) from a Pierson-Moskowitz spectrum
  // of 2 m and 8 s; the SEAS card is the one tested.
  const std::string SEAS = summary_test::seas({"0.", "0.", "1.", "1.", "", "100.", "1.", "4."});
  const std::string SEAS_JONSWAP =
    summary_test::seas({"0.", "0.", "2.", "1.", "", "100.", "1.", "4."});
  const std::string SIMULATION_SPEC = card("SPEC", {"2.", "8.", "", "", "", "", "1."});
  const std::string GRID = card("GRID", {"40.", "10."});
  const std::string LOAS = card("LOAS", {});
  const Cards SIMULATION = {SIMULATION_SPEC, GRID, LOAS};
  const Cards TABULATED_SIMULATION = {SIMULATION_SPEC,
                                      GRID,
                                      LOAS,
                                      card("FRQ", {"5.", "0.2618", "1.5708"}),
                                      card("AMP", {"0.5", "2.", "3.", "1.", "0.2"})};
  const Cards SHORT_CRESTED_SIMULATION = {
    SIMULATION_SPEC, GRID, LOAS, card("ERG", {"0.1", "0.2", "0.4", "0.2", "0.1"})};
  const std::string SEAS_SHORT_CRESTED =
    summary_test::seas({"0.", "0.", "1.", "5.", "", "100.", "1.", "4."});
  // The frequency domain, linearised statistically on a JONSWAP spectrum of 8 m and 9 s, in
  // water of 1E5 (the spectrum's height is held to the depth); or by wave heights, seven periods.
  const std::string SEAF = laid("SEAF", 7, {{4, "1."}, {10, ""}, {10, "0."}});
  const std::string SEAF_BY_HEIGHTS = laid("SEAF", 7, {{4, "2."}, {10, ""}, {10, "0."}});
  const std::string FREQUENCY_SPEC = card("SPEC", {"8.", "9.", "", "", "", "", "2."});
  const std::string FRQ = card("FRQ", {"6.", "4.", "24."});
  const std::string PERIODS = card("FRQ", {"4.", "6.", "8.", "10.", "12.", "14.", "16."});
  Input FREQUENCY_DOMAIN = summary_test::load({SEAF, FRQ});
  FREQUENCY_DOMAIN.depth = false;
  FREQUENCY_DOMAIN.load.insert(FREQUENCY_DOMAIN.load.begin(), card("DPTH", {"1.0E+05"}));
  return {
    // KAVE
    {"CONS", {CONS_USER}},
    {"CONS 4#2",
     {CONS_USER},
     0,
     {},
     summary_test::hydr(
       {summary_test::coefficient("CDRG", {"1.", "0.", "1.0E5", "1.2", "1.0E6", "0.7"}),
        summary_test::coefficient("CMAS", {"1.", "0.", "1.0E5", "2.0", "1.0E6", "1.6"})})},
    {"CONS 5#2", {CONS_USER}, 0, {}, summary_test::load({WIND, SEA, WIND_USED})},
    {"CONS 6#2", {CONS_USER}, 0, {}, summary_test::load({WIND, SEA, WIND_USED})},
    {"DBUG"},
    {"LONO"},
    {"MODE"},
    // GEOM
    {"LEG"},
    // A second member of the pile's nodes.
    {"MEMB", {card("MEMB", {"2.", "1.", "2.", "1."})}},
    {"OVLP"},
    // A structure on cards is type 0 alone.
    {"SELI", {card("SELI", {"0."})}},
    {"ELIM 5", {}, 0, {}, MODEL_FILES},
    {"FLOO 5", {}, 0, {}, MODEL_FILES},
    {"LEG 5", {}, 0, {}, MODEL_FILES},
    // Conductor members 1 to 4, of the structure on cards (superelement type 0, index 1).
    {"COND",
     {laid("COND",
           11,
           {{5, ""},
            {5, ""},
            {10, "1."},
            {10, "4."},
            {5, "1."},
            {5, "0."},
            {5, "1."},
            {5, ""},
            {10, "5."},
            {10, "5."}})}},
    {"NODE", {card("NODE", {"3.", "0.", "0.", "50."})}},
    {"DIAM", {card("DIAM", {"2.", "2."})}},
    // HYDR
    {"CDRG", {CDRG}, 0, {}, summary_test::hydr({CMAS})},
    {"CDRG 1", {CDRG}, 0, {}, {}, {CMAS}, true}, // one kind in both tables
    {"CDRG 2", {CDRG, CDRG_MORE}, 1, {}, summary_test::hydr({CMAS})},
    {"CDRG 8", {CDRG}, 0, {{7, "1.0E7"}}, summary_test::hydr({CMAS})},
    {"CMAS", {CMAS}, 0, {}, summary_test::hydr({CDRG})},
    {"CMAS 1", {CMAS}, 0, {}, {}, {CDRG}, true},
    {"CMAS 2", {CMAS, CMAS_MORE}, 1, {}, summary_test::hydr({CDRG})},
    {"CMAS 8", {CMAS}, 0, {{7, "1.0E7"}}, summary_test::hydr({CDRG})},
    {"CDIA"},
    {"COEF"},
    {"MGRW"},
    {"SPEC"},
    {"SPEX"},
    {"CDIR"},
    {"CDIX"},
    {"MASS"},
    // The summary refuses every APIM card (not implemented): the card alone is judged.
    {"APIM",
     {laid("APIM",
           11,
           {{5, ""},
            {10, "1."},
            {10, "4."},
            {5, "1."},
            {5, "0."},
            {5, "1."},
            {5, "0."},
            {5, "0."},
            {5, "0.7"},
            {5, "0."},
            {5, "2."},
            {5, "0."}})},
     0,
     {},
     {},
     {},
     false,
     true},
    {"KSCA"},
    {"MEMG", {}, 0, {}, summary_test::hydr({group_row("MGRW", "1."), group_row("MGRW", "2.")})},
    {"MEMG 3",
     {},
     0,
     {{2, "5."}},
     summary_test::hydr({group_row("MGRW", "1."), group_row("MGRW", "2.")})},
    {"CDWN"},
    {"HYDR SPEC 5", {}, 0, {}, MODEL_FILES},
    {"SPEX 5", {}, 0, {}, MODEL_FILES},
    {"CDIR 5", {}, 0, {}, MODEL_FILES},
    {"CDIX 5", {}, 0, {}, MODEL_FILES},
    {"CDWN 5", {}, 0, {}, MODEL_FILES},
    {"MEMG 5",
     {},
     0,
     {},
     on_model_files(summary_test::hydr({group_row("MGRW", "1."), group_row("MGRW", "2.")}))},
    // Member through: member from 10, so that 1 lies below it.
    {"ELIM 2", {}, 0, {{1, "10."}}},
    {"FLOO 2", {}, 0, {{1, "10."}}},
    {"FLOO 2#3"}, // a whole number: the example's own range
    {"HYDR SPEC 2", {}, 0, {{1, "10."}}},
    {"CDIR 2", {}, 0, {{1, "10."}}},
    {"CDWN 2", {}, 0, {{1, "10."}}},
    {"MEMG 2#3", {}, 0, {}, summary_test::hydr({group_row("MGRW", "1."), group_row("MGRW", "2.")})},
    {"MEMG 2",
     {},
     0,
     {{1, "10."}},
     summary_test::hydr({group_row("MGRW", "1."), group_row("MGRW", "2.")})},
    {"MEMS 2",
     {},
     0,
     {{1, "10."}},
     summary_test::load({group_row("SEGM", "1."), group_row("SEGM", "2.")})},
    {"CDWN 3", {}, 0, {{2, "5."}}},
    {"HYDR SPEC 3", {}, 0, {{2, "5."}}},
    {"CDIR 3", {}, 0, {{2, "5."}}},
    {"CDIX 3", {}, 0, {{2, "10005."}}},
    {"CDWR"},
    // LOAD
    {"CRNT"},
    {"CRNT 2", {}, 0, {{6, ""}, {8, ""}}},
    {"CRNT 3", {}, 0, {{6, ""}, {8, ""}}},
    {"CRNT 4", {}, 0, {{6, ""}, {8, ""}}},
    {"DPTH",
     {},
     0,
     {},
     [] {
       Input in;
       in.depth = false;
       return in;
     }()},
    {"MOMT"},
    {"KPRT", {}, 0, {}, summary_test::load({SEA})},
    {"TANK", {}, 0, {}, summary_test::load({SEA})},
    {"WIND", {}, 0, {}, summary_test::load({SEA})},
    {"WIND 7", {}, 0, {{8, "1."}}, summary_test::load({SEA})},
    {"WINX", {}, 0, {}, summary_test::load({SEA})},
    {"WINX 4", {}, 0, {{8, "0."}, {6, "0.12"}}, summary_test::load({SEA})},
    {"WINX 6", {}, 0, {{8, "0."}}, summary_test::load({SEA})},
    {"WINX 8", {}, 0, {{6, "0.12"}}, summary_test::load({SEA})},
    {"MPRT", {}, 0, {}, summary_test::load({SEA})},
    {"MPRT 3", {}, 0, {{2, "5."}}, summary_test::load({SEA})},
    {"MPRT 5", {}, 0, {}, on_model_files(summary_test::load({SEA}))},
    {"MSEG"},
    {"SEGM"},
    {"SEGM 2", {card("SEGM", {"0.", "50.", "0.", "0.", "10."})}},
    {"MEMS", {}, 0, {}, summary_test::load({group_row("SEGM", "1."), group_row("SEGM", "2.")})},
    {"MEMS 5",
     {},
     0,
     {},
     on_model_files(summary_test::load({group_row("SEGM", "1."), group_row("SEGM", "2.")}))},
    {"ELIM"},
    {"FLOO"},
    {"OPTI"},
    {"API", {}, 0, {}, summary_test::load({SEA})},
    // The sea states
    {"NEWW", {}, 0, {}, {}, {summary_test::sea("1.", "8.", "10.")}},
    // The second card of the pair.
    {"NEWW 2#2", {}, 1, {}, {}, {summary_test::sea("1.", "8.", "10.")}},
    {"NEWW 3#2", {}, 1, {}, {}, {summary_test::sea("1.", "8.", "10.")}},
    {"NEWW 1", {}, 0, {}, {}, USER_SPECTRUM_AFTER},
    {"OMEG", OMEG, 1, {}, summary_test::load(USER_SPECTRUM)},
    {"OMEG 2#1", OMEG, 0, {}, summary_test::load(USER_SPECTRUM)}, // the count, first card
    {"DENS", DENS, 1, {}, summary_test::load(USER_SPECTRUM_OF_DENS)},
    {"DENS 2#1", DENS, 0, {}, summary_test::load(USER_SPECTRUM_OF_DENS)},
    {"SEAO", {}, 0, {}, summary_test::load({SEA, CRNT, CRNT_TOP, WIND})},
    {"SEAO 10",
     {},
     0,
     {{4, "0."}, {7, "1."}},
     summary_test::load({summary_test::sea("1.", "9.", "0.", "0."), WIND})},
    {"SEA", {SEA}},
    {"SEA 3", {CODED}},
    {"SEA 4#2", {CODED}, 0, {{3, "0.001"}}},
    {"SEA 5#1", {SEA}, 0, {{4, "0.001"}}},
    {"SEA 5#2", {CODED}},
    {"SEA 6#2", {CODED_IN_TIME}},
    {"SEA 7#1", {summary_test::sea("1.", "1.", "10.", "12.", "8.", "1.")}},
    {"SEA 7#2", {CODED}},
    {"SEA 2#2", {CODED}},
    {"SEA 8#2", {CODED}},
    {"SEA 8#3", {CODED}},
    {"SEAS", {SEAS}, 0, {}, summary_test::load(SIMULATION)},
    {"SEAS 3", {SEAS}, 0, {}, summary_test::load(TABULATED_SIMULATION)},
    {"SEAS 4", {SEAS}, 0, {}, summary_test::load(SHORT_CRESTED_SIMULATION)},
    {"SEAS 8", {SEAS}, 0, {{9, "0.5"}}, summary_test::load(SIMULATION)},
    {"LOAD SPEC", {FREQUENCY_SPEC}, 0, {}, FREQUENCY_DOMAIN},
    {"LOAD SPEC 5#1", {SIMULATION_SPEC}, 0, {}, summary_test::load({SEAS_JONSWAP, GRID, LOAS})},
    {"ERG", {}, 0, {}, summary_test::load({SEAS_SHORT_CRESTED, SIMULATION_SPEC, GRID, LOAS})},
    {"GRID", {}, 0, {}, summary_test::load({SEAS, SIMULATION_SPEC, LOAS})},
    {"LOAS", {}, 0, {}, summary_test::load({SEAS, SIMULATION_SPEC, GRID, CRNT, CRNT_TOP})},
    {"FRQ", {card("FRQ", {"7."}), PERIODS}, 1, {}, summary_test::load({SEAF, FREQUENCY_SPEC})},
    {"FRQ 1#1",
     {card("FRQ", {"6.", "24.", "4."})},
     0,
     {},
     summary_test::load({SEAF, FREQUENCY_SPEC})},
    {"FRQ 2#1", {FRQ}, 0, {}, summary_test::load({SEAF, FREQUENCY_SPEC})},
    {"FRQ 3#1", {FRQ}, 0, {}, summary_test::load({SEAF, FREQUENCY_SPEC})},
    {"AMP", {}, 0, {}, summary_test::load({SEAF_BY_HEIGHTS, card("FRQ", {"7."}), PERIODS})},
    {"SEAF",
     {SEAF},
     0,
     {},
     summary_test::load({FREQUENCY_SPEC, FRQ, card("AMP", {"1.", "1.", "1.", "1.", "1.", "1."})})},
    {"SEAF 2", {SEAF}, 0, {}, summary_test::load({FREQUENCY_SPEC, FRQ, CRNT, CRNT_TOP})},
  };
}

//! The context of the K-th bound (0: the default) of value VALUE of KEY in data set SET: the
//! most specific, a context named with its data set before one without (SPEC is a keyword of two
//! data sets).
const Context* context_of(const std::vector<Context>& ALL,
                          const std::string& SET,
                          const std::string& KEY,
                          int VALUE,
                          int K)
{
  const std::string N = std::to_string(VALUE);
  for (const std::string& key : {SET + " " + KEY, KEY}) {
    for (const std::string& t : {key + " " + N + "#" + std::to_string(K), key + " " + N, key})
      for (const Context& C : ALL)
        if (C.where == t)
          return &C;
  }
  return nullptr;
}

//! TEXT right-aligned in the columns FIRST..LAST of LINE (blank before it).
void put(std::string& LINE, int FIRST, int LAST, const std::string& TEXT)
{
  if (static_cast<int>(LINE.size()) < LAST)
    LINE.resize(static_cast<std::size_t>(LAST), ' ');
  for (int c = FIRST; c <= LAST; ++c)
    LINE[static_cast<std::size_t>(c - 1)] = ' ';
  input_test::place(LINE, LAST - static_cast<int>(TEXT.size()) + 1, TEXT);
}

//! The cards tested of section S under context C, its FIELDS set.
Cards cards_of(const Section& S, const Context& C)
{
  Cards lines = C.base.empty() ? S.examples : C.base;
  std::string& L = lines.at(static_cast<std::size_t>(C.line));
  for (const auto& [value, text] : C.fields)
    for (const Row& other : S.rows)
      if (other.value == value)
        put(L, other.first, other.last, text);
  return lines;
}

//! B with its ends given as other values of the card (vN) replaced by those values under C, and
//! with the card's own value of the row VALUE.
Bound resolved(Bound B, const Section& S, const Context& C, int VALUE)
{
  const std::string L = cards_of(S, C).at(static_cast<std::size_t>(C.line)) + std::string(100, ' ');
  const auto value = [&](int N) {
    for (const Row& R : S.rows)
      if (R.value == N)
        return static_cast<double>(
          std::strtof(L.substr(static_cast<std::size_t>(R.first - 1),
                               static_cast<std::size_t>(R.last - R.first + 1))
                        .c_str(),
                      nullptr));
    return 0.0;
  };
  if (B.low_ref > 0)
    B.low = value(B.low_ref);
  if (B.high_ref > 0)
    B.high = value(B.high_ref);
  if (B.whole)
    B.own = value(VALUE);
  return B;
}

//! The cards of data set SET in IN.
Cards& cards_of_set(Input& IN, const std::string& SET)
{
  return SET == "KAVE" ? IN.kave : SET == "GEOM" ? IN.geom : SET == "HYDR" ? IN.hydr : IN.load;
}

//! The input of section S under context C with TEXT in the columns of row R.
std::string input_of(const Section& S, const Context& C, const Row& R, const std::string& TEXT)
{
  Cards lines = cards_of(S, C);
  std::string& L = lines.at(static_cast<std::size_t>(C.line));
  put(L, R.first, R.last, TEXT);
  Cards after = C.after;
  if (C.echo)
    for (std::string& A : after)
      put(A, R.first, R.last, TEXT);
  Input in = C.around;
  Cards& into = cards_of_set(in, S.set);
  into.insert(into.end(), lines.begin(), lines.end());
  into.insert(into.end(), after.begin(), after.end());
  return in.text();
}

//! The input of context C without the tested cards of section S (its AFTER cards stay).
std::string input_without(const Section& S, const Context& C)
{
  Input in = C.around;
  Cards& into = cards_of_set(in, S.set);
  into.insert(into.end(), C.after.begin(), C.after.end());
  return in.text();
}

bool accepted(const input_test::InputRun& RUN)
{
  return RUN.IERR == 0 && RUN.lines_with("*** ERROR").empty();
}

bool refused(const input_test::InputRun& RUN)
{
  return RUN.IERR < 0 && !RUN.lines_with("ERROR").empty();
}

//! No card error: the card is taken (the summary may refuse the input as a whole).
bool card_accepted(const input_test::InputRun& RUN)
{
  return RUN.lines_with("*** ERROR CARD NO").empty();
}

//! Refused with the card error that value VALUE is not a whole number.
bool refused_as_fraction(const input_test::InputRun& RUN, int VALUE)
{
  char head[16];
  std::snprintf(head, sizeof head, ": VALUE%3d =", VALUE);
  for (const std::string& L : RUN.lines_with("IS NOT A WHOLE NUMBER"))
    if (L.find(head) != std::string::npos)
      return refused(RUN);
  return false;
}

//! The defaults of a "Default" cell, each as written: the value a blank field gives (the first
//! backquoted number not followed by " without the card") and the value the program takes when
//! the input has no card of the keyword (the backquoted number followed by it).
struct Defaults {
  std::optional<std::string> blank, without_card;
};

Defaults defaults_of(const std::string& CELL)
{
  constexpr std::string_view WITHOUT = " without the card";
  Defaults D;
  for (const card_page_test::QuotedSpan& q : card_page_test::quoted_spans(CELL)) {
    const std::string& T = q.text;
    if (T.empty() || std::string_view("+-.0123456789").find(T[0]) == std::string::npos)
      continue; // a name: `MSEG`
    if (std::string_view(CELL).substr(q.after).starts_with(WITHOUT)) {
      if (!D.without_card)
        D.without_card = T;
    } else if (!D.blank) {
      D.blank = T;
    }
  }
  return D;
}

// ---- The fixture ---------------------------------------------------------------------------

class CardBounds : public card_page_test::PageTest {};

//! The probes of a bound: texts with whether each must be accepted, and whether it is a whole
//! number's fraction (refused as not a whole number, on the card).
struct Probe {
  std::string text;
  bool accept;
  bool fraction = false;
};

std::vector<Probe> probes_of(const Bound& B, int WIDTH)
{
  std::vector<Probe> out;
  // A value the field's columns cannot hold (beyond 1E10 in five columns) is no probe.
  const auto add = [&](const std::string& t, bool accept, bool fraction = false) {
    if (!t.empty())
      out.push_back({t, accept, fraction});
  };
  if (B.low) {
    add(B.low_strict ? just_past(*B.low, +1, WIDTH) : exactly(*B.low, WIDTH), true);
    add(B.low_strict ? exactly(*B.low, WIDTH) : just_past(*B.low, -1, WIDTH), false);
  }
  if (B.high) {
    add(B.high_strict ? just_past(*B.high, -1, WIDTH) : exactly(*B.high, WIDTH), true);
    add(B.high_strict ? exactly(*B.high, WIDTH) : just_past(*B.high, +1, WIDTH), false);
  }
  if (B.excluded) {
    // Its whole neighbours: the fields that exclude a value are whole numbers, or codes.
    add(exactly(*B.excluded - 1.0, WIDTH), true);
    add(exactly(*B.excluded + 1.0, WIDTH), true);
    add(exactly(*B.excluded, WIDTH), false);
  }
  if (!B.list.empty()) {
    const std::set<double> IN(B.list.begin(), B.list.end());
    std::set<double> out_of;
    for (const double v : B.list) {
      add(exactly(v, WIDTH), true);
      for (const double n : {v - 1.0, v + 1.0})
        if (!IN.contains(n))
          out_of.insert(n);
    }
    for (const double n : out_of)
      add(exactly(n, WIDTH), false);
    // A whole number is meant: one with a fraction is no value of the list.
    add(exactly(B.list.front() + 0.5, WIDTH), false, B.whole_list);
  }
  if (B.whole) {
    // The card's own value, and a fraction more.
    add(exactly(*B.own, WIDTH), true);
    add(exactly(*B.own + 0.5, WIDTH), false, true);
  }
  if (B.whole_low) {
    add(exactly(*B.whole_low, WIDTH), true);
    add(exactly(*B.whole_low - 1.0, WIDTH), false);
    add(exactly(*B.whole_low + 0.5, WIDTH), false, true);
  }
  if (B.whole_high) {
    add(exactly(*B.whole_high, WIDTH), true);
    add(exactly(*B.whole_high + 1.0, WIDTH), false);
    if (!B.whole_low)
      add(exactly(*B.whole_high - 0.5, WIDTH), false, true);
  }
  return out;
}

// Probes that the program does not refuse yet, each "KEY value: text"; the bound is on the page as
// the program is to hold it. A probe of this list must still be accepted: one that is refused
// fails the test, so that it is taken off the list when the program catches up. Empty: the
// program holds every bound the page gives.
const std::set<std::string> PENDING = {};

TEST_F(CardBounds, EveryBoundIsHeldByTheProgram)
{
  const auto ALL = contexts();
  int bounds = 0;
  int runs = 0;
  std::set<std::string> pending_seen;
  for (const Section& S : sections_) {
    for (const Row& R : S.rows) {
      if (!R.value)
        continue; // no value's number in its second cell: no field to test
      const int VALUE = *R.value;
      int k = 0;
      for (const std::string& q : quoted(R.bounds_cell)) {
        if (!names_x(q))
          continue; // a name: `MGRW`
        ++k;
        const std::string where = "docs/cards.md line " + std::to_string(R.line) + ", " + S.key +
                                  " value " + std::to_string(VALUE) + " `" + q + "`";
        const auto B = bound_of(q);
        if (!B) {
          ADD_FAILURE() << where << ": no bound of the forms this test reads";
          continue;
        }
        const Context* C = context_of(ALL, S.set, S.key, VALUE, k);
        if (C == nullptr) {
          ADD_FAILURE() << where << ": no context in this test's CONTEXTS";
          continue;
        }
        ++bounds;
        for (const Probe& P : probes_of(resolved(*B, S, *C, VALUE), R.last - R.first + 1)) {
          const std::string name = S.key + " " + std::to_string(VALUE) + ": " + P.text;
          const auto run = input_test::run_input(input_of(S, *C, R, P.text));
          ++runs;
          if (PENDING.contains(name)) {
            pending_seen.insert(name);
            EXPECT_FALSE(refused(run))
              << where << ": " << P.text << " is refused now; take it off PENDING";
            continue;
          }
          if (P.accept) {
            EXPECT_TRUE(C->card_only ? card_accepted(run) : accepted(run))
              << where << ": " << P.text << " is refused\n"
              << input_test::joined(run.lines_with("ERROR"));
          } else if (P.fraction && !card_page_test::own_rule(S.key, VALUE)) {
            // Refused as the whole number it must be, not by some later check that a fraction
            // happens to fail (a node that no NODE card has): the mark itself is held.
            EXPECT_TRUE(refused_as_fraction(run, VALUE))
              << where << ": " << P.text << " is not refused as a fraction in a whole number\n"
              << input_test::joined(run.lines_with("ERROR"));
          } else {
            EXPECT_TRUE(refused(run)) << where << ": " << P.text << " is accepted";
          }
        }
      }
    }
  }
  for (const std::string& p : PENDING)
    EXPECT_TRUE(pending_seen.contains(p)) << "PENDING names no probe of the page: " << p;
  // The page has its bounds in the form (a change of the form would leave them untested).
  EXPECT_GT(bounds, 50);
  RecordProperty("bounds", bounds);
  RecordProperty("runs", runs);
}

TEST_F(CardBounds, EveryDefaultIsTheProgramsForABlankField)
{
  const auto ALL = contexts();
  int defaults = 0;
  for (const Section& S : sections_) {
    for (const Row& R : S.rows) {
      if (!R.value)
        continue; // no value's number in its second cell: no field to test
      const int VALUE = *R.value;
      const auto q = defaults_of(R.default_cell).blank;
      if (!q)
        continue;
      const std::string where = "docs/cards.md line " + std::to_string(R.line) + ", " + S.key +
                                " value " + std::to_string(VALUE) + " default `" + *q + "`";
      const auto D = number_of(*q);
      if (!D) {
        ADD_FAILURE() << where << ": not a number";
        continue;
      }
      ++defaults;
      if (*D == 0.0)
        continue; // a blank field reads as 0
      const Context* C = context_of(ALL, S.set, S.key, VALUE, 0);
      if (C == nullptr) {
        ADD_FAILURE() << where << ": no context in this test's CONTEXTS";
        continue;
      }
      const int WIDTH = R.last - R.first + 1;
      const auto summary = [&](const std::string& TEXT) {
        const auto run = input_test::run_input(input_of(S, *C, R, TEXT));
        EXPECT_TRUE(accepted(run)) << where << ": with \"" << TEXT << "\"\n"
                                   << input_test::joined(run.lines_with("ERROR"));
        return summary_test::summary_part(run.listing);
      };
      const std::string DEFAULT = exactly(*D, WIDTH);
      const std::string TWICE = exactly(2.0 * *D, WIDTH);
      if (DEFAULT.empty() || TWICE.empty()) {
        ADD_FAILURE() << where << ": the field cannot hold the default or twice it";
        continue;
      }
      const auto BLANK = summary("");
      EXPECT_EQ(input_test::joined(BLANK), input_test::joined(summary(DEFAULT)))
        << where << ": the summary of a blank field is not that of the default";
      EXPECT_NE(input_test::joined(BLANK), input_test::joined(summary(TWICE)))
        << where << ": twice the default leaves the summary as it is";
    }
  }
  EXPECT_GT(defaults, 10);
}

// The program's value without the card (`1.19E-06` without the card): the summary lines that
// show the value, those in which the card with the default written out differs from the card
// with twice the default, are listed alike by the input without the card.
TEST_F(CardBounds, EveryDefaultWithoutTheCardIsTheProgramsWithoutIt)
{
  const auto ALL = contexts();
  int defaults = 0;
  for (const Section& S : sections_) {
    for (const Row& R : S.rows) {
      if (!R.value)
        continue;
      const int VALUE = *R.value;
      const auto q = defaults_of(R.default_cell).without_card;
      if (!q)
        continue;
      const std::string where = "docs/cards.md line " + std::to_string(R.line) + ", " + S.key +
                                " value " + std::to_string(VALUE) + " `" + *q +
                                "` without the card";
      const auto D = number_of(*q);
      const Context* C = context_of(ALL, S.set, S.key, VALUE, 0);
      if (!D || C == nullptr) {
        ADD_FAILURE() << where << ": not a number, or no context in this test's CONTEXTS";
        continue;
      }
      ++defaults;
      const int WIDTH = R.last - R.first + 1;
      const std::string DEFAULT = exactly(*D, WIDTH);
      const std::string TWICE = exactly(2.0 * *D, WIDTH);
      if (DEFAULT.empty() || TWICE.empty()) {
        ADD_FAILURE() << where << ": the field cannot hold the default or twice it";
        continue;
      }
      const auto summary = [&](const std::string& INPUT) {
        const auto run = input_test::run_input(INPUT);
        EXPECT_TRUE(accepted(run)) << where << "\n" << input_test::joined(run.lines_with("ERROR"));
        return summary_test::summary_part(run.listing);
      };
      const auto WITH = summary(input_of(S, *C, R, DEFAULT));
      const auto DOUBLED = summary(input_of(S, *C, R, TWICE));
      const auto WITHOUT = summary(input_without(S, *C));
      const std::set<std::string> OF_DOUBLED(DOUBLED.begin(), DOUBLED.end());
      const std::set<std::string> OF_WITHOUT(WITHOUT.begin(), WITHOUT.end());
      int showing = 0;
      for (const std::string& L : WITH) {
        if (OF_DOUBLED.contains(L))
          continue; // the line does not show the value
        ++showing;
        EXPECT_TRUE(OF_WITHOUT.contains(L)) << where << ": without the card the summary lacks\n"
                                            << L << "\n"
                                            << input_test::joined(WITHOUT);
      }
      EXPECT_GT(showing, 0) << where << ": twice the default leaves the summary as it is";
    }
  }
  EXPECT_GE(defaults, 3); // the CONS card's water viscosity and the air's values
}

} // namespace

} // namespace input_card_bounds_test
