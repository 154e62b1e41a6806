// unit_scale_test.cpp: every bundled example job run again in other consistent units (mm with
// tonnes, ft with slugs) and as a 1:100 tank model in metres (Froude scaling), its base shear,
// overturning moment and first vertical load (in the frequency domain its load transfer
// functions) against the metre run's times the unit's factor, to four digits; the NewWave example
// also on opposing and following currents and as a small sea, the cases a tank model found
// hard, and on the input's largest current as it is at both scales. The scaled inputs are made
// here from the examples' own: the fixed-column cards are read and written back in their columns
// with their lengths, times and speeds converted, a CONS card gives the scaled constants, and
// the model file's coordinates and pipe sections are scaled with them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/program_support.h"
#include "support/case_names.h"
#include "support/scratch.h"

namespace driver_unit_scale_test {

namespace {

namespace fs = std::filesystem;

fs::path examples_dir()
{
  const char* src = std::getenv("KAVEL_TEST_SOURCE_DIR");
  return fs::path(src != nullptr ? src : KAVEL_SOURCE_DIR) / "examples";
}

// -------------------------------------------------------------------------------------------
// Units

// The metre job's constants (the values an input without a CONS card runs with).
constexpr double GRAV = 9.81;     // m/s2
constexpr double RHOW = 1025.0;   // kg/m3
constexpr double VISW = 1.19e-6;  // m2/s
constexpr double RHOA = 1.226;    // kg/m3
constexpr double VISA = 1.462e-5; // m2/s

//! A consistent set of units: one metre, second and kilogram in them, and the kinematic
//! viscosity's own factor (the tank model's keeps the Reynolds numbers of the full scale).
struct Units {
  const char* name;
  double length; // one metre
  double time;   // one second
  double mass;   // one kilogram
  double viscosity;
  double force() const { return mass * length / (time * time); }
  double density() const { return mass / (length * length * length); }
};

constexpr double FOOT = 0.3048;       // m
constexpr double SLUG = 14.593903;    // kg
constexpr double POUND_F = 4.4482216; // N

constexpr Units METRE{"m", 1.0, 1.0, 1.0, 1.0};
// Millimetres with tonnes: the force stays in N, moments are in N mm.
constexpr Units MILLIMETRE{"mm", 1000.0, 1.0, 1.0e-3, 1.0e6};
// Feet with slugs: forces in lbf.
constexpr Units FOOT_SLUG{"ft", 1.0 / FOOT, 1.0, 1.0 / SLUG, 1.0 / (FOOT * FOOT)};
// 1:100 in metres: lengths x 0.01, times x 0.1, densities kept, so forces x 1e-6; the viscosity
// x 1e-3 keeps the Reynolds numbers (speed x 0.1 times diameter x 0.01).
constexpr Units TANK{"tank", 0.01, 0.1, 1.0e-6, 1.0e-3};

// -------------------------------------------------------------------------------------------
// Cards

enum Kind { KEEP, LENGTH, TIME, SPEED };

struct Field {
  int column; // first column, from 1
  int width;
  Kind kind;
};

// The fields of the cards the examples give, in their input formats, with what each value is.
// SEA (numbered form) and NEWW are chosen by the card itself (field_layout).
const std::map<std::string, std::vector<Field>, std::less<>>& card_fields()
{
  static const std::map<std::string, std::vector<Field>, std::less<>> table = {
    {"NODE", {{11, 10, KEEP}, {21, 10, LENGTH}, {31, 10, LENGTH}, {41, 10, LENGTH}}},
    {"DIAM", {{11, 10, KEEP}, {21, 10, LENGTH}}},
    {"COEF", {{11, 10, LENGTH}, {21, 10, LENGTH}}},
    {"DPTH", {{11, 10, LENGTH}}},
    {"MUDP", {{11, 10, LENGTH}}},
    // Z1, Z2, coefficient, SLMIN, SLMAX, group
    {"SEGM", {{11, 10, LENGTH}, {21, 10, LENGTH}, {41, 10, LENGTH}, {51, 10, LENGTH}}},
    {"KPRT", {{11, 10, LENGTH}, {21, 10, LENGTH}, {31, 10, LENGTH}}},
    // table, VX, VY, VZ, Z, speed, direction, flag
    {"CRNT",
     {{11, 10, SPEED}, {21, 10, SPEED}, {31, 10, SPEED}, {41, 10, LENGTH}, {51, 10, SPEED}}},
    // index, mean velocity, angle, gust factor, velocity level, exponent, period ratio, formula
    {"WIND", {{11, 10, SPEED}, {41, 10, LENGTH}}},
    // HS, TZ, then dimensionless parameters
    {"SPEC", {{11, 10, LENGTH}, {21, 10, TIME}}},
    // the number of periods, then the period range
    {"FRQ ", {{21, 10, TIME}, {31, 10, TIME}}},
    // ..., simulation length, seed, cut-off period, time step
    {"SEAS", {{51, 10, TIME}, {71, 10, TIME}, {81, 10, TIME}}},
    // the grid's radius and its shortest wave length
    {"GRID", {{11, 10, LENGTH}, {21, 10, LENGTH}}},
    // start time, length, time increment, ...
    {"LOAS", {{11, 10, TIME}, {21, 10, TIME}, {31, 10, TIME}}},
  };
  return table;
}

double unit_factor(Kind KIND, const Units& U)
{
  switch (KIND) {
  case LENGTH:
    return U.length;
  case TIME:
    return U.time;
  case SPEED:
    return U.length / U.time;
  case KEEP:
    break;
  }
  return 1.0;
}

//! VALUE as a card field of WIDTH columns: as many digits as fit in WIDTH - 1 (a blank keeps
//! the fields apart to the eye), always with a decimal point (a field without one is scaled by
//! its format's decimals).
std::string card_value(double VALUE, int WIDTH)
{
  std::string text = "0.";
  for (int digits = 9; digits >= 1 && VALUE != 0.0; --digits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, VALUE);
    text = buffer;
    const std::size_t e = text.find('E');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') == std::string::npos)
      mantissa += '.';
    text = e == std::string::npos ? mantissa
                                  : mantissa + "E" + std::to_string(std::stoi(text.substr(e + 1)));
    if (static_cast<int>(text.size()) < WIDTH)
      break;
  }
  return std::string(static_cast<std::size_t>(std::max(0, WIDTH - static_cast<int>(text.size()))),
                     ' ') +
         text;
}

std::string field_text(const std::string& CARD, const Field& F)
{
  const std::size_t from = static_cast<std::size_t>(F.column - 1);
  if (from >= CARD.size())
    return "";
  return CARD.substr(from, static_cast<std::size_t>(F.width));
}

bool blank(std::string_view TEXT)
{
  return TEXT.find_first_not_of(' ') == std::string_view::npos;
}

//! A value a job puts into a card of a keyword before the conversion (in m, s): into its first
//! card, or into the one numbered `card` (the second NEWW card holds the horizontal shift).
struct Override {
  const char* key; // nullptr: none
  int column;
  int width;
  double value;
  int card = 1;
};

//! The job's input with the OVERRIDES put into their cards, as they are.
std::string with_values(const std::string& INPUT, std::span<const Override> OVERRIDES)
{
  std::istringstream in(INPUT);
  std::string out;
  std::string card;
  std::map<std::string, int> seen; // the cards of each keyword met so far
  while (std::getline(in, card)) {
    const std::string key = card.substr(0, std::min<std::size_t>(4, card.size()));
    const int number = ++seen[key];
    for (const Override& o : OVERRIDES) {
      if (o.key == nullptr || key != o.key || number != o.card)
        continue;
      card.resize(std::max(card.size(), static_cast<std::size_t>(o.column + o.width - 1)), ' ');
      card.replace(static_cast<std::size_t>(o.column - 1),
                   static_cast<std::size_t>(o.width),
                   card_value(o.value, o.width));
    }
    out += card + "\n";
  }
  return out;
}

//! The job's input with the OVERRIDES put in and its values converted to the units U.
//! Conversions it cannot make are added to the test as failures.
std::string scaled_input(const std::string& INPUT,
                         const Units& U,
                         std::span<const Override> OVERRIDES = {})
{
  std::istringstream in(with_values(INPUT, OVERRIDES));
  std::string out;
  std::string card;
  int neww_cards = 0;
  while (std::getline(in, card)) {
    const std::string key = card.substr(0, std::min<std::size_t>(4, card.size()));
    std::vector<Field> fields;
    if (const auto it = card_fields().find(key); it != card_fields().end())
      fields = it->second;
    if (key == "SEA ") {
      // Numbered form: 21-30 height, 31-40 period, 41-50 phase, 51-60 initial time,
      // 61-70 increment (of time when the number of steps in 71-80 is positive), 71-80 steps.
      EXPECT_TRUE(blank(field_text(card, {6, 5, KEEP})))
        << "coded SEA card not converted: " << card;
      const std::string steps = field_text(card, {71, 10, KEEP});
      const bool in_time = !blank(steps) && std::stod(steps) > 0.0;
      fields = {{21, 10, LENGTH}, {31, 10, TIME}, {51, 10, TIME}, {61, 10, in_time ? TIME : KEEP}};
    }
    if (key == "NEWW") {
      ++neww_cards;
      if (neww_cards % 2 == 1) { // ..., DS / A, DELTA, SALPHA, US
        fields = {{71, 10, SPEED}};
      } else { // THETA, ADDEP, ADPRI, OFFSET
        fields = {{41, 10, LENGTH}};
      }
    }
    for (const Field& f : fields) {
      const std::string text = field_text(card, f);
      if (f.kind == KEEP || blank(text))
        continue;
      const double value = std::stod(text) * unit_factor(f.kind, U);
      card.replace(static_cast<std::size_t>(f.column - 1), text.size(), card_value(value, f.width));
    }
    out += card + "\n";
    if (key == "KAVE" && &U != &METRE) {
      const double constants[6] = {1.0,
                                   GRAV * U.length / (U.time * U.time),
                                   RHOW * U.density(),
                                   VISW * U.viscosity,
                                   RHOA * U.density(),
                                   VISA * U.viscosity};
      std::string cons = "CONS      ";
      for (const double c : constants)
        cons += card_value(c, 10);
      out += cons + "\n";
    }
  }
  return out;
}

//! The model file (formatted interface records: the name in columns 1-8, four values of 16
//! columns a line, continuation lines with blank names) with the node coordinates and the pipe
//! sections' diameters and thickness converted to the units U.
std::string scaled_model(const std::string& MODEL, const Units& U)
{
  std::istringstream in(MODEL);
  std::string out;
  std::string line;
  std::string record;
  int position = 0; // of the line's first value in its record
  while (std::getline(in, line)) {
    if (!blank(line.substr(0, std::min<std::size_t>(8, line.size())))) {
      record = line.substr(0, line.find(' '));
      position = 0;
    }
    for (int i = 0; i < 4; ++i) {
      const int index = position + i; // 0: the node or section number
      const bool length = (record == "GCOORD" || record == "GPIPE") && index >= 1 && index <= 3;
      const std::size_t from = 8 + 16 * static_cast<std::size_t>(i);
      if (!length || from >= line.size())
        continue;
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%16.8E", std::stod(line.substr(from, 16)) * U.length);
      line.replace(from, 16, buffer);
    }
    position += 4;
    out += line + "\n";
  }
  return out;
}

// -------------------------------------------------------------------------------------------
// Results

//! What a job's listing is compared by, and how it scales.
enum Result {
  MAXIMA,   // "MAXIMUM BASE SHEAR" (force) and "MAXIMUM OVERTURNING MOMENT" (force x length)
  TRANSFER, // the harmonic force (force / length) and moment (force) per unit wave amplitude
};

struct Value {
  std::string what; // where in the listing
  double number;
  double scale; // the size the difference is measured against
  double factor;
};

double number_after(const std::string& LINE, std::size_t AT)
{
  return std::strtod(LINE.c_str() + AT, nullptr);
}

//! The compared values of a listing, each with its factor in the units U.
std::vector<Value> listing_values(const std::vector<std::string>& LINES,
                                  Result WHAT,
                                  const Units& U)
{
  std::vector<Value> values;
  if (WHAT == MAXIMA) {
    // The extremes of each sea state, and the vertical load LZ of its first step (buoyancy, for
    // the most part): "          1      0.0      1.1451E+05     0.0000E+00     1.8658E+06 ...".
    constexpr std::string_view SHEAR = "MAXIMUM BASE SHEAR         =";
    constexpr std::string_view MOMENT = "MAXIMUM OVERTURNING MOMENT =";
    constexpr std::string_view STEPS = "LX             LY             LZ";
    bool first_step = false;
    int sea = 0;
    for (const std::string& line : LINES) {
      if (line.find(STEPS) != std::string::npos) {
        first_step = true;
        ++sea;
        continue;
      }
      std::istringstream tokens(line);
      int step = 0;
      double phase = 0.0, lx = 0.0, ly = 0.0, lz = 0.0;
      if (first_step && tokens >> step >> phase >> lx >> ly >> lz) {
        first_step = false;
        values.push_back(
          {"LZ of the first step, table " + std::to_string(sea), lz, std::fabs(lz), U.force()});
      }
      for (const auto& [label, factor] :
           {std::pair{SHEAR, U.force()}, std::pair{MOMENT, U.force() * U.length}}) {
        if (const std::size_t at = line.find(label); at != std::string::npos) {
          const double v = number_after(line, at + label.size());
          values.push_back(
            {std::string(label) + " of table " + std::to_string(sea), v, std::fabs(v), factor});
        }
      }
    }
    return values;
  }
  // "       X  2.3238E+04  1.1215E+05    0.0000E+00     0.0000E+00  0.0000E+00    0.0000E+00":
  // harmonic force (real, imaginary), constant force, harmonic moment (real, imaginary),
  // constant moment; three lines (X, Y, Z) a period. A component is measured against the
  // largest of its kind in its period, so that the zero ones stay near zero.
  bool summary = false;
  for (std::size_t i = 0; i < LINES.size(); ++i) {
    if (LINES[i].find("T O T A L   L O A D   S U M M A R Y") != std::string::npos)
      summary = true;
    if (!summary || LINES[i].rfind("       X  ", 0) != 0 || i + 2 >= LINES.size())
      continue;
    double rows[3][6] = {};
    for (int r = 0; r < 3; ++r) {
      std::istringstream numbers(LINES[i + static_cast<std::size_t>(r)].substr(9));
      for (double& v : rows[r])
        numbers >> v;
    }
    double force = 0.0;
    double moment = 0.0;
    for (const auto& row : rows) {
      force = std::max({force, std::fabs(row[0]), std::fabs(row[1])});
      moment = std::max({moment, std::fabs(row[3]), std::fabs(row[4])});
    }
    const std::string period = "period block " + std::to_string(values.size() / 12 + 1);
    for (int r = 0; r < 3; ++r) {
      const std::string axis(1, "XYZ"[r]);
      for (int c : {0, 1})
        values.push_back({period + " force " + axis, rows[r][c], force, U.force() / U.length});
      for (int c : {3, 4})
        values.push_back({period + " moment " + axis, rows[r][c], moment, U.force()});
    }
  }
  return values;
}

// -------------------------------------------------------------------------------------------
// The table

struct Job {
  const char* name;
  const char* example;
  Result result;
  std::array<Override, 3> overrides; // what the job changes in the example's input
  // A NewWave moved along its heading: the job it was moved from, whose half-wave durations
  // it lists too.
  const Job* unshifted = nullptr;
};

constexpr Job BASIC{"basic", "basic", MAXIMA, {}};
// The pile 0.1 m thick: in a 1:100 model its section is below 1e-6 m2.
constexpr Job BASIC_THIN{"basic thin", "basic", MAXIMA, {{{"DIAM", 21, 10, 0.1}}}};
constexpr Job KINEMATICS{"kinematics", "kinematics", MAXIMA, {}};
// Its wind measured at 130 m (1.3e5 mm, wider than the wind table's F9.3): the level is a
// length, and in millimetres it was refused as "BEYOND THE LIMIT 9.9999E+04".
constexpr Job WIND_AT_130{"kinematics wind at 130 m",
                          "kinematics",
                          MAXIMA,
                          {{{"WIND", 41, 10, 130.0}}}};
constexpr Job FREQUENCY{"frequency", "frequency", TRANSFER, {}};
constexpr Job TIMEDOMAIN{"timedomain", "timedomain", MAXIMA, {}};
// The same sea simulated on a grid (no time step on the SEAS card) of radius 50 m.
constexpr Job TIMEDOMAIN_GRID{"timedomain grid",
                              "timedomain",
                              MAXIMA,
                              {{{"SEAS", 81, 10, 0.0}, {"GRID", 11, 10, 50.0}}}};
constexpr Job NEWWAVE{"newwave", "newwave", MAXIMA, {}};
// The NewWave on an opposing Doppler current of 1 m/s.
constexpr Job NEWWAVE_OPPOSED{"newwave opposed", "newwave", MAXIMA, {{{"NEWW", 71, 10, -1.0}}}};
constexpr Job INTERFACE{"interface", "interface", MAXIMA, {}};

// The NewWave on the pile of a 1:100 tank model (depth 1 m, pile 15 mm) on currents, with the
// crest 1.28 m (12.8 mm in the tank) and the peak period TP. Opposing currents inside the
// blocking bound of the tank's shortest component (Tp 0.8 s: 8.9218E-02 m/s in the tank; Tp 1.2
// s: 0.1338 m/s): at Tp 0.8 s a tank current of -0.0446 m/s ran, -0.05 ended with "CURRENT US =
// ... BLOCKS THE NEWWAVE COMPONENT" and "ERROR CALCULATING WAVE PARAMETERS" (the secant's test
// of 1e-6 rad/s could not pass at 20 .. 40 rad/s); every current of the range is solved in
// tests/waves/newwave_test.cpp, here the loads of a few, the one nearest the bound among them.
// Following currents of 25 and 30 m/s (2.5 and 3 m/s in the tank): from about 30 m/s the crest
// at the focus outlasts half the peak period, where the half durations failed with "T2CT2T, IER
// = -2"; in millimetres, 2.5e4 mm/s, they were refused by a limit of the current that came from
// the listing's field. The values are the full scale's, in m and s. The small sea is the tank's
// case and runs in the tank only.
constexpr Job newwave_on(const char* NAME, double TP, double US)
{
  return {NAME,
          "newwave",
          MAXIMA,
          {{{"SEA ", 21, 10, 1.28}, {"SEA ", 31, 10, TP}, {"NEWW", 71, 10, US}}}};
}
constexpr Job OPPOSED8_0446 = newwave_on("newwave Tp 8 opposed 0.446", 8.0, -0.446);
constexpr Job OPPOSED8_05 = newwave_on("newwave Tp 8 opposed 0.5", 8.0, -0.5);
constexpr Job OPPOSED8_089 = newwave_on("newwave Tp 8 opposed 0.89", 8.0, -0.89);
constexpr Job OPPOSED12_05 = newwave_on("newwave Tp 12 opposed 0.5", 12.0, -0.5);
constexpr Job OPPOSED12_099 = newwave_on("newwave Tp 12 opposed 0.99", 12.0, -0.99);
constexpr Job FOLLOWING8_25 = newwave_on("newwave Tp 8 following 25", 8.0, 25.0);
constexpr Job FOLLOWING8_30 = newwave_on("newwave Tp 8 following 30", 8.0, 30.0);
// A small sea: crest 0.32 m at Tp 4 s. In the tank (3.2 mm, 0.4 s) its spectrum sums to about
// 5e-7 m^2, which ended with "INTEGRAL OF WAVE SPECTRUM IS ZERO" and execution errors.
constexpr Job SMALL_SEA{"newwave small",
                        "newwave",
                        MAXIMA,
                        {{{"SEA ", 21, 10, 0.32}, {"SEA ", 31, 10, 4.0}}}};

// The NewWave of crest 12 m and Tp 14 s (185 m long) moved along the heading by OFFSET (on the
// second NEWW card, columns 41-50), as NewWave loads are used, or given a common phase shift
// THETA (columns 11-20, degrees). Its half-wave durations are the wave's own, those of the wave
// without either (6.108 s and 7.892 s). They were sought at the origin with the phase shift,
// where such a wave has no crest at time 0: shifted by -50 m it listed 11.83 s and 2.168 s, and
// by 100 m or more either way, or with a phase shift of 180 degrees, the run ended with "NOT
// ABLE TO CALCULATE HALF WAVE PERIOD" ("T2CT2T, IER = -2" or "-3").
constexpr Job NEWWAVE_14{"newwave Tp 14",
                         "newwave",
                         MAXIMA,
                         {{{"SEA ", 21, 10, 12.0}, {"SEA ", 31, 10, 14.0}}}};
constexpr int OFFSET_COLUMN = 41;
constexpr int THETA_COLUMN = 11;
constexpr Job newwave_shifted(const char* NAME, int COLUMN, double SHIFT)
{
  return {NAME,
          "newwave",
          MAXIMA,
          {{{"SEA ", 21, 10, 12.0}, {"SEA ", 31, 10, 14.0}, {"NEWW", COLUMN, 10, SHIFT, 2}}},
          &NEWWAVE_14};
}
constexpr Job SHIFTED_M50 = newwave_shifted("newwave Tp 14 shifted minus 50", OFFSET_COLUMN, -50.0);
constexpr Job SHIFTED_M100 =
  newwave_shifted("newwave Tp 14 shifted minus 100", OFFSET_COLUMN, -100.0);
constexpr Job SHIFTED_P100 =
  newwave_shifted("newwave Tp 14 shifted plus 100", OFFSET_COLUMN, 100.0);
constexpr Job SHIFTED_M200 =
  newwave_shifted("newwave Tp 14 shifted minus 200", OFFSET_COLUMN, -200.0);
constexpr Job SHIFTED_P200 =
  newwave_shifted("newwave Tp 14 shifted plus 200", OFFSET_COLUMN, 200.0);
constexpr Job PHASE_180 = newwave_shifted("newwave Tp 14 phase 180", THETA_COLUMN, 180.0);

struct Row {
  const Job* job;
  const Units* units;
};

void PrintTo(const Row& r, std::ostream* os)
{
  *os << test_support::case_name(std::string(r.job->name) + " " + r.units->name);
}

const Row ROWS[] = {
  {&BASIC, &MILLIMETRE},
  {&BASIC, &FOOT_SLUG},
  {&BASIC, &TANK},
  {&BASIC_THIN, &MILLIMETRE},
  {&BASIC_THIN, &FOOT_SLUG},
  {&BASIC_THIN, &TANK},
  {&KINEMATICS, &MILLIMETRE},
  {&KINEMATICS, &FOOT_SLUG},
  {&KINEMATICS, &TANK},
  {&WIND_AT_130, &MILLIMETRE},
  {&WIND_AT_130, &FOOT_SLUG},
  {&WIND_AT_130, &TANK},
  {&FREQUENCY, &MILLIMETRE},
  {&FREQUENCY, &FOOT_SLUG},
  {&FREQUENCY, &TANK},
  {&TIMEDOMAIN, &MILLIMETRE},
  {&TIMEDOMAIN, &FOOT_SLUG},
  {&TIMEDOMAIN, &TANK},
  {&TIMEDOMAIN_GRID, &MILLIMETRE},
  {&TIMEDOMAIN_GRID, &FOOT_SLUG},
  {&TIMEDOMAIN_GRID, &TANK},
  {&NEWWAVE, &MILLIMETRE},
  {&NEWWAVE, &FOOT_SLUG},
  {&NEWWAVE, &TANK},
  {&NEWWAVE_OPPOSED, &MILLIMETRE},
  {&NEWWAVE_OPPOSED, &FOOT_SLUG},
  {&NEWWAVE_OPPOSED, &TANK},
  {&INTERFACE, &MILLIMETRE},
  {&INTERFACE, &FOOT_SLUG},
  {&INTERFACE, &TANK},
  {&OPPOSED8_0446, &MILLIMETRE},
  {&OPPOSED8_0446, &FOOT_SLUG},
  {&OPPOSED8_0446, &TANK},
  {&OPPOSED8_05, &MILLIMETRE},
  {&OPPOSED8_05, &FOOT_SLUG},
  {&OPPOSED8_05, &TANK},
  {&OPPOSED8_089, &MILLIMETRE},
  {&OPPOSED8_089, &FOOT_SLUG},
  {&OPPOSED8_089, &TANK},
  {&OPPOSED12_05, &MILLIMETRE},
  {&OPPOSED12_05, &FOOT_SLUG},
  {&OPPOSED12_05, &TANK},
  {&OPPOSED12_099, &MILLIMETRE},
  {&OPPOSED12_099, &FOOT_SLUG},
  {&OPPOSED12_099, &TANK},
  {&FOLLOWING8_25, &MILLIMETRE},
  {&FOLLOWING8_25, &FOOT_SLUG},
  {&FOLLOWING8_25, &TANK},
  {&FOLLOWING8_30, &MILLIMETRE},
  {&FOLLOWING8_30, &FOOT_SLUG},
  {&FOLLOWING8_30, &TANK},
  {&SMALL_SEA, &TANK},
  {&SHIFTED_M50, &FOOT_SLUG},
  {&SHIFTED_M100, &FOOT_SLUG},
  {&SHIFTED_P100, &FOOT_SLUG},
  {&SHIFTED_M200, &FOOT_SLUG},
  {&SHIFTED_P200, &FOOT_SLUG},
  {&PHASE_180, &FOOT_SLUG},
};

// "To four digits": the listings print five, each rounded; the two roundings together stay
// within 1e-4 of the larger value, and the margin above that is what the four digits allow.
constexpr double DIGITS_4 = 1.5e-4;

struct JobRun {
  int status = test_support::NOT_RUN;
  std::string stderr_text;
  std::vector<std::string> listing;
};

//! The half-wave durations of the crest and the trough in the NewWave's row of the wave
//! characteristics ("   1  NEWWAVE  ...  6.108  7.892"), as listed; empty without the row.
std::vector<std::string> half_wave_durations(const std::vector<std::string>& LINES)
{
  for (const std::string& line : LINES) {
    if (line.size() < 15 || line.compare(5, 10, " NEWWAVE  ") != 0)
      continue;
    std::istringstream tokens(line.substr(15));
    std::vector<std::string> values;
    for (std::string t; tokens >> t;)
      values.push_back(t);
    if (values.size() >= 2)
      return {values[values.size() - 2], values.back()};
  }
  return {};
}

//! The input of JOB in the units U.
std::string job_input(const Job& JOB, const Units& U)
{
  return scaled_input(
    test_support::read_bytes(examples_dir() / JOB.example / "KAVEL.INP"), U, JOB.overrides);
}

//! Runs the job INPUT in the folder DIR, with the model file of JOB's example in the units U
//! when it has one.
JobRun run_input(const std::string& INPUT,
                 const Job& JOB,
                 const Units& U,
                 const test_support::ScratchDir& DIR)
{
  const fs::path example = examples_dir() / JOB.example;
  test_support::write_bytes(DIR / "KAVEL.INP", INPUT);
  if (fs::exists(example / "T1.FEM"))
    test_support::write_bytes(DIR / "T1.FEM",
                              scaled_model(test_support::read_bytes(example / "T1.FEM"), U));
  fs::create_directory(DIR / "no-ini");
  const std::string cmd = "cd '" + DIR.string() + "' && KAVEL_INI_DIR='" +
                          (DIR / "no-ini").string() +
                          "' '" KAVEL_EXE "' < /dev/null > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  JobRun run;
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  run.stderr_text = test_support::read_bytes(DIR / "stderr.txt");
  run.listing = test_support::read_lines(DIR / "KAVEL.LIS");
  return run;
}

//! Runs JOB in the units U in the folder DIR (made from the example's files).
JobRun run_job(const Job& JOB, const Units& U, const test_support::ScratchDir& DIR)
{
  return run_input(job_input(JOB, U), JOB, U, DIR);
}

//! The metre run of JOB, made once for all its rows.
const JobRun& metre_run(const Job& JOB)
{
  static std::map<const Job*, JobRun> runs;
  if (const auto it = runs.find(&JOB); it != runs.end())
    return it->second;
  test_support::ScratchDir dir("kavel-scale-m");
  return runs[&JOB] = run_job(JOB, METRE, dir);
}

class UnitScale : public ::testing::TestWithParam<Row> {
protected:
  void TearDown() override { dir_.keep = HasFailure(); }
  test_support::ScratchDir dir_{"kavel-scale"};
};

TEST_P(UnitScale, ResultsScaleByTheUnitsFactors)
{
  const Row& row = GetParam();
  const JobRun& metre = metre_run(*row.job);
  ASSERT_EQ(metre.status, 0) << "the metre run of " << row.job->name << ": " << metre.stderr_text;
  const std::vector<Value> want = listing_values(metre.listing, row.job->result, *row.units);
  ASSERT_FALSE(want.empty()) << "no results in the metre listing of " << row.job->name;

  const JobRun run = run_job(*row.job, *row.units, dir_);
  ASSERT_EQ(run.status, 0) << run.stderr_text << "(the job is kept in " << dir_.string() << ")";
  if (row.job->unshifted != nullptr) {
    // A moved or phase-shifted NewWave lists the durations of its unshifted self in metres, and
    // in feet, whose times are seconds too.
    const JobRun& origin = metre_run(*row.job->unshifted);
    ASSERT_EQ(origin.status, 0) << origin.stderr_text;
    const std::vector<std::string> own = half_wave_durations(origin.listing);
    ASSERT_EQ(own.size(), 2u) << "no NewWave row in the listing of " << row.job->unshifted->name;
    EXPECT_EQ(half_wave_durations(metre.listing), own) << "in m";
    EXPECT_EQ(half_wave_durations(run.listing), own) << "in " << row.units->name;
  }
  const std::vector<Value> got = listing_values(run.listing, row.job->result, *row.units);
  ASSERT_EQ(got.size(), want.size()) << "results in the listing kept in " << dir_.string();
  for (std::size_t i = 0; i < want.size(); ++i) {
    const double expected = want[i].number * want[i].factor;
    EXPECT_NEAR(got[i].number, expected, DIGITS_4 * want[i].scale * want[i].factor)
      << want[i].what << " in " << row.units->name << " (metre run " << want[i].number << " x "
      << want[i].factor << ")";
  }
}
INSTANTIATE_TEST_SUITE_P(Examples,
                         UnitScale,
                         ::testing::ValuesIn(ROWS),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return test_support::case_name(std::string(info.param.job->name) + " " +
                                                          info.param.units->name);
                         });

// The NewWave's following current at the input's limit, 1e10, put in as it is at full scale and
// in the tank, where the current stands for ten times as much: 9999 at tank scale ended with
// "BLOCKS", at full scale in "T2CT2T". Both end normally; their loads have no scale to compare.
TEST(UnitScaleLimits, NewWaveOnTheLimitOfTheCurrentEndsNormallyAtFullScaleAndInTheTank)
{
  constexpr Override LIMIT[] = {{"NEWW", 71, 10, 1.0e10}};
  for (const Units* U : {&METRE, &TANK}) {
    test_support::ScratchDir dir("kavel-scale-limit");
    const JobRun run =
      run_input(with_values(job_input(FOLLOWING8_25, *U), LIMIT), FOLLOWING8_25, *U, dir);
    EXPECT_EQ(run.status, 0) << U->name << ": " << run.stderr_text;
    const auto holds = [&](std::string_view TEXT) {
      return std::any_of(run.listing.begin(), run.listing.end(), [&](const std::string& l) {
        return l.find(TEXT) != std::string::npos;
      });
    };
    EXPECT_TRUE(holds("P R O G R A M   N O R M A L   E N D")) << U->name;
    EXPECT_FALSE(holds("BLOCKS")) << U->name;
    EXPECT_FALSE(holds("T2CT2T")) << U->name;
  }
}

// -------------------------------------------------------------------------------------------
// The converter itself

TEST(UnitScaleCards, KeepTheirColumnsAndAlwaysCarryADecimalPoint)
{
  EXPECT_EQ(card_value(100000.0, 10), "   100000.");
  EXPECT_EQ(card_value(1.025e-9, 10), "  1.025E-9");
  EXPECT_EQ(card_value(0.0, 10), "        0.");
  EXPECT_EQ(card_value(328.0839895, 10), " 328.08399");
  const std::string in = "KAVEL\n"
                         "DPTH            100.\n"
                         "SEA          1.  1.1       10.       12.        0.       0.5        "
                         "1.        4.\n";
  const std::string out = scaled_input(in, TANK);
  EXPECT_EQ(out,
            "KAVEL\n"
            "CONS              1.      9.81     1025.   1.19E-9     1.226  1.462E-8\n"
            "DPTH              1.\n"
            "SEA          1.  1.1       0.1       1.2        0.      0.05       0.1        "
            "4.\n");
  // Steps in phase keep their increment in degrees.
  EXPECT_EQ(scaled_input("SEA          1.  1.1       10.       12.        0.        0.       "
                         "10.      -36.\n",
                         MILLIMETRE),
            "SEA          1.  1.1    10000.       12.        0.        0.       10.      -36.\n");
  // A job's values go into the first card of their keyword before the conversion.
  EXPECT_EQ(scaled_input("GRID            100.       10.\nGRID            100.\n",
                         TANK,
                         TIMEDOMAIN_GRID.overrides),
            "GRID             0.5       0.1\nGRID              1.\n");
  EXPECT_EQ(scaled_input(
              "NEWW              2.        1.       3.3\n", FOOT_SLUG, NEWWAVE_OPPOSED.overrides),
            "NEWW              2.        1.       3.3" + std::string(30, ' ') + "  -3.28084\n");
  // ... or into the card of the keyword the value names: the shift on the second NEWW card.
  EXPECT_EQ(scaled_input("NEWW              2.\nNEWW              0.\n",
                         FOOT_SLUG,
                         std::span(SHIFTED_M100.overrides).subspan(2)),
            "NEWW              2.\nNEWW              0." + std::string(20, ' ') + "  -328.084\n");
  EXPECT_EQ(scaled_model("GCOORD    2.00000000E+00  0.00000000E+00  0.00000000E+00  "
                         "1.00000000E+01\n",
                         TANK),
            "GCOORD    2.00000000E+00  0.00000000E+00  0.00000000E+00  1.00000000E-01\n");
}

} // namespace

} // namespace driver_unit_scale_test
