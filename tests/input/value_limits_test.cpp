// value_limits_test.cpp: every bounded field of the cards at its limit and one step past it. The
// step past is the next float beyond the limit where the card's field can hold it, else the
// smallest step the field holds (a relative 1e-5 in ten columns); past a floor of 0 it is the
// smallest negative normal number, -1.2E-38. The limit is accepted and the step past refused with
// the line that names the card, the field and the value; lengths and speeds in a job in metres
// and one in millimetres, specific masses in kilograms and in tonnes per cubic metre; every case
// with the summary on and off. Where the summary refuses the value itself, its line is the one
// error line with the summary on. Fields in narrow columns are widened by an EQVL card first.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "input/summary_support.h"

namespace input_value_limits_test {

namespace {

using input_test::card;
using input_test::joined;
using input_test::laid;
using summary_test::frequency_domain;
using summary_test::hydr;
using summary_test::Input;
using summary_test::kave;
using summary_test::load;
using summary_test::sea;

// The job's units: lengths in metres or millimetres (gravity, specific masses and viscosities to
// match, 100 m of water); specific masses in kilograms or tonnes per cubic metre.
enum class Units { METRES, MILLIMETRES, KILOGRAMS, TONNES };

// The input of a case in its units: a job in millimetres gets its CONS card and its depth.
Input in_units(Input in, Units U)
{
  return U == Units::MILLIMETRES ? summary_test::in_millimetres(std::move(in)) : in;
}

// An EQVL card that gives KEY of data set SET the format FMT.
std::string eqvl(std::string_view SET, std::string_view KEY, std::string_view FMT)
{
  std::string c = "EQVL ";
  c += SET;
  c += KEY;
  c += KEY;
  c += FMT;
  return c;
}

// The error lines: the value one blank after "=", a negative one too; a bound as E11.4 prints
// it (a positive one with its leading blank).
const std::string ERROR = "    *** ERROR: ";
std::string e11(std::string_view V)
{
  return std::string(11 - V.size(), ' ') + std::string(V);
}
std::string equals(std::string_view V)
{
  return " = " + std::string(V);
}
std::string beyond(std::string_view NAME, std::string_view V, std::string_view LIMIT)
{
  return ERROR + std::string(NAME) + equals(V) + " IS BEYOND THE LIMIT" + e11(LIMIT) + " ***";
}
std::string below(std::string_view NAME, std::string_view V, std::string_view FLOOR)
{
  return ERROR + std::string(NAME) + equals(V) + " IS BELOW THE LIMIT" + e11(FLOOR) + " ***";
}
std::string negative(std::string_view NAME, std::string_view V = "-1.2000E-38")
{
  return ERROR + std::string(NAME) + equals(V) + " MUST NOT BE NEGATIVE ***";
}
std::string not_positive(std::string_view NAME, std::string_view V)
{
  return ERROR + std::string(NAME) + equals(V) + " MUST BE GREATER THAN 0.0 ***";
}
std::string above_depth(std::string_view NAME, std::string_view V, std::string_view DEPTH)
{
  return ERROR + std::string(NAME) + equals(V) + " EXCEEDS THE WATER DEPTH" + e11(DEPTH) + " ***";
}

// The smallest negative normal number: one step below a floor of 0 that the cards read (a
// subnormal one reads as -0).
const std::string TINY = "-1.2E-38";

using Make = Input (*)(std::string_view V, Units U);

struct LimitCase {
  std::string name;
  Make make;
  Units units;
  std::string at;   // accepted: the limit
  std::string past; // refused: one step past it
  std::string line; // the refusal
  // Where the summary refuses the value itself: its line, with the summary on the one error line
  // of the listing (the guard's LINE stands in for it with the summary off).
  std::string summary;
};

void PrintTo(const LimitCase& C, std::ostream* OS)
{
  *OS << C.name;
}

// ---- The inputs, each with the value V in the field of its case ----------------------------

// The pile on cards instead of the structure.
Input pile(summary_test::Cards GEOM, Units U)
{
  Input in;
  in.structure = false;
  in.geom = std::move(GEOM);
  return in_units(in, U);
}
Input node_coordinate(std::string_view V, Units U)
{
  return pile(summary_test::pile("0.", "110.", "1.5", V), U);
}
Input member_diameter(std::string_view V, Units U)
{
  return pile(summary_test::pile("0.", "110.", V), U);
}
Input special_diameter(std::string_view V, Units U)
{
  return in_units(hydr({summary_test::special(V)}), U);
}
Input table_diameter(std::string_view V, Units U)
{
  return in_units(hydr({card("CDIA", {V, "1.", "2."})}), U);
}
Input tank_diameter(std::string_view V, Units U)
{
  return in_units(load({card("TANK", {"5.0E+05", "0.", V}), sea("1.", "1.", "1.", "9.")}), U);
}
Input tank_centre(std::string_view V, Units U)
{
  return in_units(load({card("TANK", {V, "0.", "50."}), sea("1.", "1.", "1.", "9.")}), U);
}
Input moment_point(std::string_view V, Units U)
{
  return in_units(load({card("MOMT", {"0.", V, "0."})}), U);
}
Input water_depth(std::string_view V, Units U)
{
  Input in;
  in.depth = false;
  in.load = {card("DPTH", {V})};
  return in_units(in, U);
}
Input point_coordinate(std::string_view V, Units U)
{
  return in_units(load({card("KPRT", {V, "0.", "50."}), sea("1.", "1.1", "1.", "9.")}), U);
}
Input point_height(std::string_view V, Units U)
{
  return in_units(load({card("KPRT", {"0.", "0.", V}), sea("1.", "1.1", "1.", "9.")}), U);
}
Input leg_permeability(std::string_view V, Units U)
{
  Input in;
  in.geom = {card("LEG", {V, "1.", "2.", "0.", "1."})};
  return in_units(in, U);
}
Input gravity(std::string_view V, Units)
{
  return kave({card("CONS", {"1.", V, "1025.", "1.19E-6", "1.226", "1.462E-5"})});
}
// The specific masses of water and air in their units, the other one real.
Input water_mass(std::string_view V, Units U)
{
  return kave({U == Units::TONNES
                 ? card("CONS", {"1.", "9.81", V, "1.19E-6", "1.226E-3", "1.462E-5"})
                 : card("CONS", {"1.", "9.81", V, "1.19E-6", "1.226", "1.462E-5"})});
}
Input air_mass(std::string_view V, Units U)
{
  return kave({U == Units::TONNES
                 ? card("CONS", {"1.", "9.81", "1.025", "1.19E-6", V, "1.462E-5"})
                 : card("CONS", {"1.", "9.81", "1025.", "1.19E-6", V, "1.462E-5"})});
}
Input water_viscosity(std::string_view V, Units)
{
  return kave({card("CONS", {"1.", "9.81", "1025.", V, "1.226", "1.462E-5"})});
}
Input air_viscosity(std::string_view V, Units)
{
  return kave({card("CONS", {"1.", "9.81", "1025.", "1.19E-6", "1.226", V})});
}
Input depth_table_drag(std::string_view V, Units U)
{
  return in_units(hydr({card("COEF", {"0.", "200.", V, "0.", "2."})}), U);
}
Input diameter_table_inertia(std::string_view V, Units U)
{
  return in_units(hydr({card("CDIA", {"1.", "1.", V})}), U);
}
Input special_drag(std::string_view V, Units U)
{
  return in_units(hydr({summary_test::special("-1.", V)}), U);
}
// CDIR, its six coefficients widened to ten columns.
Input directional_inertia(std::string_view V, Units U)
{
  Input in;
  in.kave = {eqvl("HYDR", "CDIR", "(5X,5F5.0,6F10.0)")};
  in.hydr = {laid("CDIR",
                  6,
                  {{5, "1."},
                   {5, ""},
                   {5, ""},
                   {5, ""},
                   {5, ""},
                   {10, "1."},
                   {10, "1."},
                   {10, "1."},
                   {10, V},
                   {10, "2."},
                   {10, "2."}})};
  return in_units(in, U);
}
// Drag and inertia tables against Reynolds number: the drag coefficient, or (on a second card, a
// second roughness set) a roughness.
Input reynolds_tables(std::string_view CD,
                      std::string_view DRAG_ROUGHNESS,
                      std::string_view INERTIA_ROUGHNESS,
                      Units U)
{
  return in_units(
    hydr({summary_test::coefficient("CDRG", {"1.", "0.", "1.E5", CD}),
          summary_test::coefficient("CDRG", {"1.", DRAG_ROUGHNESS, "1.E5", "1.0"}),
          summary_test::coefficient("CMAS", {"1.", "0.", "1.E5", "2.0"}),
          summary_test::coefficient("CMAS", {"1.", INERTIA_ROUGHNESS, "1.E5", "1.8"})}),
    U);
}
Input reynolds_drag(std::string_view V, Units U)
{
  return reynolds_tables(V, "0.05", "0.05", U);
}
Input drag_roughness(std::string_view V, Units U)
{
  return reynolds_tables("1.2", V, "0.05", U);
}
Input inertia_roughness(std::string_view V, Units U)
{
  return reynolds_tables("1.2", "0.05", V, U);
}
// CDWN and CDWR, widened to ten columns.
Input member_air_drag(std::string_view V, Units U)
{
  Input in;
  in.kave = {eqvl("HYDR", "CDWN", "(10X,3F10.0,5F10.0)")};
  in.hydr = {
    laid("CDWN",
         11,
         {{10, "1."}, {10, ""}, {10, ""}, {10, ""}, {10, ""}, {10, V}, {10, ""}, {10, "1."}})};
  return in_units(in, U);
}
// A CDWR card of two points, Reynolds number and CDX each (CDZ 1).
Input air_drag_points(std::string_view RN1,
                      std::string_view CDX1,
                      std::string_view RN2,
                      std::string_view CDX2,
                      Units U)
{
  Input in;
  in.kave = {eqvl("HYDR", "CDWR", "(10X,8F10.0)")};
  in.hydr = {laid(
    "CDWR",
    11,
    {{10, RN1}, {10, CDX1}, {10, ""}, {10, "1."}, {10, RN2}, {10, CDX2}, {10, ""}, {10, "1."}})};
  return in_units(in, U);
}
Input reynolds_air_drag(std::string_view V, Units U)
{
  return air_drag_points("1.E5", V, "1.E6", "1.", U);
}
// V the second point's CDX: the table's rows are twice the cards.
Input second_point_air_drag(std::string_view V, Units U)
{
  return air_drag_points("1.E5", "1.", "1.E6", V, U);
}
Input reynolds_number(std::string_view V, Units U)
{
  return air_drag_points(V, "1.", "1.E6", "1.", U);
}
// MGRW from the floor to 200 with the growth V.
Input growth(std::string_view V, Units U)
{
  return in_units(hydr({summary_test::growth(V)}), U);
}
// KSCA with an Airy sea state, widened to ten columns.
Input kinematics_scale(std::string_view V, Units U)
{
  Input in;
  in.kave = {eqvl("HYDR", "KSCA", "(10X,F10.0)")};
  in.hydr = {card("KSCA", {V})};
  in.load = {sea("1.", "1.1", "1.", "9.")};
  return in_units(in, U);
}
// SEAO of an Airy sea state, its kinematics factor and current blockage widened to ten columns.
std::string seao_eqvl()
{
  return eqvl("LOAD", "SEAO", "(10X,2F5.2,3F10.0,5F5.2)");
}
Input sea_kinematics(std::string_view V, Units U)
{
  Input in;
  in.kave = {seao_eqvl()};
  in.load = {sea("1.", "1.1", "1.", "9."),
             laid("SEAO", 11, {{5, "1."}, {5, "0."}, {10, V}, {10, ""}, {10, "1."}})};
  return in_units(in, U);
}
Input sea_blockage(std::string_view V, Units U)
{
  Input in;
  in.kave = {seao_eqvl()};
  in.load = {sea("1.", "1.1", "1.", "9."),
             laid("SEAO", 11, {{5, "1."}, {5, "0."}, {10, "1."}, {10, ""}, {10, V}})};
  return in_units(in, U);
}
// A CRNT level (5X,F5.0,7E10.2) of speed V along the wave at the floor.
Input current_speed(std::string_view V, Units U)
{
  return in_units(load({laid("CRNT",
                             6,
                             {{5, "1."},
                              {10, "0."},
                              {10, "0."},
                              {10, "0."},
                              {10, "0."},
                              {10, V},
                              {10, "0."},
                              {10, "1."}})}),
                  U);
}
// A power-law profile (WIND) at 10 length units, and on the widened WINX card the gust factor,
// level, exponent and period ratio V on a power law (formula 0) or a logarithmic law with an
// averaging-time term (formula 1).
using summary_test::wind;
Input wind_speed(std::string_view V, Units U)
{
  return in_units(load({wind({.velocity = V})}), U);
}
Input wind_exponent(std::string_view V, Units U)
{
  return in_units(load({wind({.exponent = V})}), U);
}
Input gust_factor(std::string_view V, Units U)
{
  return in_units(load({wind({.gust = V, .formula = "0."}, true)}), U);
}
Input wind_level(std::string_view V, Units U)
{
  return in_units(load({wind({.level = V, .formula = "0."}, true)}), U);
}
Input wind_exponent_floor(std::string_view V, Units U)
{
  return in_units(load({wind({.exponent = V, .formula = "0."}, true)}), U);
}
// The period ratio V of the logarithmic law FORMULA (1 to 3).
Input period_ratio_of(std::string_view FORMULA, std::string_view V, Units U)
{
  return in_units(load({wind({.gust = "", .exponent = "", .ratio = V, .formula = FORMULA}, true)}),
                  U);
}
Input period_ratio(std::string_view V, Units U)
{
  return period_ratio_of("1.", V, U);
}
Input period_ratio_2(std::string_view V, Units U)
{
  return period_ratio_of("2.", V, U);
}
Input period_ratio_3(std::string_view V, Units U)
{
  return period_ratio_of("3.", V, U);
}
// Regular waves: an Airy sea state of height V, period V, start V.
Input wave_height(std::string_view V, Units U)
{
  return in_units(load({sea("1.", "1.1", V, "9.")}), U);
}
Input wave_period(std::string_view V, Units U)
{
  return in_units(load({sea("1.", "1.1", "0.001", V)}), U);
}
Input sea_increment(std::string_view V, Units U)
{
  return in_units(load({sea("1.", "1.1", "1.", "9.", "-4.", V)}), U);
}
// A NewWave of crest 10 length units (10 mm in millimetres) and peak period 12 s on a
// Pierson-Moskowitz spectrum: value K of the first NEWW card, or the OFFSET of the second.
Input newwave(std::initializer_list<std::string_view> FIRST,
              std::initializer_list<std::string_view> SECOND,
              std::string_view A = "10.")
{
  Input in;
  in.load = {card("NEWW", FIRST), card("NEWW", SECOND), sea("1.", "8.", A)};
  return in;
}
Input doppler(std::string_view V, Units U)
{
  return in_units(newwave({"1.", "0.", "", "", "", "", V}, {}), U);
}
Input peak_factor(std::string_view V, Units U)
{
  return in_units(newwave({"2.", "0.", V}, {}), U);
}
Input spreading(std::string_view V, Units U)
{
  return in_units(newwave({"1.", "0.", "", "", "", V}, {}), U);
}
Input stretching_parameter(std::string_view V, Units U)
{
  return in_units(newwave({"1.", "0.", "", "0.5", V}, {}), U);
}
Input offset(std::string_view V, Units U)
{
  return in_units(newwave({"1.", "0."}, {"", "", "", V}), U);
}
// The stretching depth DS / A times the crest A: 10 (in millimetres 1E+04) below still water.
Input stretching_depth(std::string_view V, Units U)
{
  return in_units(
    newwave({"1.", "0.", "", V, "1."}, {}, U == Units::MILLIMETRES ? "1.0E+04" : "10."), U);
}
// A NewWave on a user spectrum of three points from 0.5 to 2 rad/s, the frequency or the
// ordinate of the first point V.
Input user_spectrum(std::string_view W, std::string_view S, Units U)
{
  Input in = newwave({"3.", "0."}, {});
  for (const auto& c : {card("OMEG", {"", "3."}),
                        card("OMEG", {W, "1.", "2."}),
                        card("DENS", {"", "3."}),
                        card("DENS", {S, "2.", "1."})})
    in.load.push_back(c);
  return in_units(in, U);
}
Input user_frequency(std::string_view V, Units U)
{
  return user_spectrum(V, "1.", U);
}
Input user_ordinate(std::string_view V, Units U)
{
  return user_spectrum("0.5", V, U);
}
Input spectrum_height(std::string_view V, Units U)
{
  Input in;
  in.depth = false;
  in.load = {card("DPTH", {"1.0E+05"})};
  for (const auto& c : frequency_domain(V, "9."))
    in.load.push_back(c);
  return in_units(in, U);
}
Input spectrum_period(std::string_view V, Units U)
{
  Input in;
  in.load = frequency_domain("8.", V);
  return in_units(in, U);
}
// The frequency domain with its periods listed (two, the second V), linearised by wave heights
// (the AMP list, the second V).
Input listed_period(std::string_view V, Units U)
{
  return in_units(load({laid("SEAF", 7, {{4, "2."}, {10, ""}, {10, "0."}}),
                        card("FRQ", {"2."}),
                        card("FRQ", {"8.", V}),
                        card("AMP", {"1.", "1."})}),
                  U);
}
Input listed_height(std::string_view V, Units U)
{
  return in_units(load({laid("SEAF", 7, {{4, "2."}, {10, ""}, {10, "0."}}),
                        card("FRQ", {"2."}),
                        card("FRQ", {"8.", "10."}),
                        card("AMP", {"1.", V})}),
                  U);
}
// A SEAS card of a sea simulated on the grid from the spectrum ISPECT in NELDIR directions.
std::string seas(std::string_view ISPECT, std::string_view NELDIR)
{
  return summary_test::seas({"0.", "0.", ISPECT, NELDIR, "", "100.", "1.", "4."});
}
// A short-crested sea (NELDIR 5) whose third energy part is V.
Input energy_part(std::string_view V, Units U)
{
  return in_units(load({seas("1.", "5."),
                        card("SPEC", {"6.", "8.", "", "", "", "", "1."}),
                        card("ERG", {"0.", "0.", V, "0.", "0."}),
                        card("GRID", {"40.", "10."}),
                        card("LOAS", {})}),
                  U);
}
// A long-crested sea of a tabulated spectrum at three angular frequencies, the first V.
Input tabulated_frequency(std::string_view V, Units U)
{
  return in_units(
    load({seas("3.", "1."),
          card("SPEC", {"6.", "8.", "", "", "", "", "2."}), // the sea the simulation draws
          card("FRQ", {"3."}),
          card("FRQ", {V, "1.", "1.5"}),
          card("AMP", {"1.", "2.", "1."}),
          card("GRID", {"40.", "10."}),
          card("LOAS", {})}),
    U);
}
// A long-crested sea of a JONSWAP spectrum whose Phillips constant is V.
Input phillips(std::string_view V, Units U)
{
  return in_units(load({seas("2.", "1."),
                        card("SPEC", {"6.", "8.", "", "", V, "", "2."}),
                        card("GRID", {"40.", "10."}),
                        card("LOAS", {})}),
                  U);
}

// ---- The cases --------------------------------------------------------------------------------

std::string name_of(std::string_view BASE, Units U)
{
  switch (U) {
  case Units::METRES:
    return std::string(BASE) + "_Metres";
  case Units::MILLIMETRES:
    return std::string(BASE) + "_Millimetres";
  case Units::KILOGRAMS:
    return std::string(BASE) + "_Kilograms";
  case Units::TONNES:
    return std::string(BASE) + "_Tonnes";
  }
  return std::string(BASE);
}

// One case in each of UNITS.
void add(std::vector<LimitCase>& C,
         std::string_view NAME,
         Make MAKE,
         std::initializer_list<Units> UNITS,
         std::string_view AT,
         std::string_view PAST,
         const std::string& LINE,
         const std::string& SUMMARY = "")
{
  for (const Units U : UNITS)
    C.push_back({name_of(NAME, U), MAKE, U, std::string(AT), std::string(PAST), LINE, SUMMARY});
}

const auto LENGTH = {Units::METRES, Units::MILLIMETRES};
const auto MASS = {Units::KILOGRAMS, Units::TONNES};
const auto ANY = {Units::METRES};

const std::vector<LimitCase>& cases()
{
  static const std::vector<LimitCase> C = [] {
    std::vector<LimitCase> c;
    // clang-format off
    // The structure.
    add(c, "NodeCoordinate", node_coordinate, LENGTH, "1.0E+10", "1.00001E10",
        beyond("NODE COORDINATE", "1.0000E+10", "1.0000E+10"));
    add(c, "MemberDiameter", member_diameter, LENGTH, "1.0E+05", "100000.008",
        beyond("MEMBER DIAMETER", "1.0000E+05", "1.0000E+05"));
    add(c, "FloodedMemberDiameter", member_diameter, LENGTH, "-1.0E+05", "-100000.01",
        beyond("MEMBER DIAMETER", "-1.0000E+05", "1.0000E+05"));
    add(c, "SpecialDiameter", special_diameter, LENGTH, "1.0E+05", "100000.008",
        beyond("MEMBER DIAMETER", "1.0000E+05", "1.0000E+05"));
    add(c, "TableDiameter", table_diameter, LENGTH, "1.0E+05", "100000.008",
        beyond("MEMBER DIAMETER", "1.0000E+05", "1.0000E+05"));
    add(c, "TankDiameter", tank_diameter, LENGTH, "2.0E+05", "200000.016",
        beyond("TANK DIAMETER ON CARD TYPE TANK", "2.0000E+05", "2.0000E+05"));
    add(c, "TankDiameterFloor", tank_diameter, LENGTH, "1.2E-38", "0.",
        not_positive("TANK DIAMETER ON CARD TYPE TANK", "0.0000E+00"));
    add(c, "TankDiameterNegativeZero", tank_diameter, ANY, "1.2E-38", "-0.",
        not_positive("TANK DIAMETER ON CARD TYPE TANK", "-0.0000E+00"));
    add(c, "CaissonAsTank", tank_diameter, {Units::MILLIMETRES}, "1.1E+05", "200000.016",
        beyond("TANK DIAMETER ON CARD TYPE TANK", "2.0000E+05", "2.0000E+05"));
    add(c, "TankCentre", tank_centre, LENGTH, "1.0E+10", "1.00001E10",
        beyond("TANK CENTRE COORDINATE ON CARD TYPE TANK", "1.0000E+10", "1.0000E+10"));
    add(c, "MomentPoint", moment_point, LENGTH, "1.0E+10", "1.00001E10",
        beyond("MOMENT REFERENCE POINT COORDINATE", "1.0000E+10", "1.0000E+10"));
    add(c, "WaterDepth", water_depth, LENGTH, "1.0E+10", "1.00001E10",
        beyond("WATER DEPTH", "1.0000E+10", "1.0000E+10"));
    add(c, "WaterDepthFloor", water_depth, LENGTH, "0.01", "0.00999999",
        below("WATER DEPTH", "1.0000E-02", "1.0000E-02"));
    add(c, "PointCoordinate", point_coordinate, LENGTH, "1.0E+10", "1.00001E10",
        beyond("KPRT POINT COORDINATE", "1.0000E+10", "1.0000E+10"));
    add(c, "PointAtTheFloor", point_height, LENGTH, "0.", TINY,
        "    *** ERROR: KPRT POINT NO.   1 LIES BELOW THE SEA FLOOR, Z = -1.2000E-38 ***");
    add(c, "LegPermeability", leg_permeability, ANY, "1.", "1.0000001",
        beyond("PERMEABILITY FACTOR CPERM ON CARD TYPE LEG", "1.0000E+00", "1.0000E+00"));
    add(c, "LegPermeabilityFloor", leg_permeability, ANY, "0.", TINY,
        negative("PERMEABILITY FACTOR CPERM ON CARD TYPE LEG"));
    // The constants.
    add(c, "Gravity", gravity, ANY, "1.0E+10", "1.00001E10",
        beyond("GRAVITY", "1.0000E+10", "1.0000E+10"));
    add(c, "GravityFloor", gravity, ANY, "1.", "0.99999994",
        below("GRAVITY", "1.0000E+00", "1.0000E+00"));
    add(c, "WaterSpecificMass", water_mass, MASS, "1.0E+10", "1.00001E10",
        beyond("WATER SPECIFIC MASS ON CARD TYPE CONS", "1.0000E+10", "1.0000E+10"));
    add(c, "WaterSpecificMassFloor", water_mass, MASS, "-0.", TINY,
        negative("WATER SPECIFIC MASS ON CARD TYPE CONS"));
    add(c, "AirSpecificMass", air_mass, MASS, "1.0E+10", "1.00001E10",
        beyond("AIR SPECIFIC MASS ON CARD TYPE CONS", "1.0000E+10", "1.0000E+10"));
    add(c, "AirSpecificMassFloor", air_mass, MASS, "-0.", TINY,
        negative("AIR SPECIFIC MASS ON CARD TYPE CONS"));
    add(c, "WaterViscosityFloor", water_viscosity, ANY, "0.", TINY,
        negative("WATER KINEMATIC VISCOSITY"));
    add(c, "AirViscosityFloor", air_viscosity, ANY, "0.", TINY,
        negative("AIR KINEMATIC VISCOSITY"));
    // The coefficients.
    add(c, "DepthTableDrag", depth_table_drag, ANY, "100.", "100.000008",
        beyond("DRAG OR INERTIA COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "DepthTableDragFloor", depth_table_drag, ANY, "0.", TINY,
        negative("DRAG COEFFICIENT CDN ON CARD TYPE COEF"));
    add(c, "DiameterTableInertiaFloor", diameter_table_inertia, ANY, "0.", TINY,
        negative("INERTIA COEFFICIENT CMN ON CARD TYPE CDIA"));
    add(c, "SpecialDrag", special_drag, ANY, "100.", "100.000008",
        beyond("DRAG OR INERTIA COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "DirectionalInertia", directional_inertia, ANY, "100.", "100.000008",
        beyond("DRAG OR INERTIA COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "ReynoldsTableDrag", reynolds_drag, ANY, "100.", "100.000008",
        beyond("DRAG OR INERTIA COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "DragTableRoughnessFloor", drag_roughness, ANY, "0.05", TINY,
        negative("ROUGHNESS ROUGHNUM ON CARD TYPE CDRG"));
    add(c, "InertiaTableRoughnessFloor", inertia_roughness, ANY, "0.05", TINY,
        negative("ROUGHNESS ROUGHNUM ON CARD TYPE CMAS"));
    add(c, "MemberAirDrag", member_air_drag, ANY, "100.", "100.000008",
        beyond("AIR DRAG COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "ReynoldsAirDrag", reynolds_air_drag, ANY, "100.", "100.000008",
        beyond("AIR DRAG COEFFICIENT", "1.0000E+02", "1.0000E+02"));
    add(c, "ReynoldsAirDragFloor", reynolds_air_drag, ANY, "0.", TINY,
        negative("AIR DRAG COEFFICIENT ON CARD TYPE CDWR"),
        "    *** ERROR: NEGATIVE AIR DRAG COEFFICIENT  SPECIFIED ***");
    add(c, "SecondPointAirDragFloor", second_point_air_drag, ANY, "0.", TINY,
        negative("AIR DRAG COEFFICIENT ON CARD TYPE CDWR"),
        "    *** ERROR: NEGATIVE AIR DRAG COEFFICIENT  SPECIFIED ***");
    add(c, "AirDragReynoldsNumberFloor", reynolds_number, ANY, "0.", TINY,
        negative("REYNOLDS NUMBER ON CARD TYPE CDWR"),
        "    *** ERROR: NEGATIVE REYNOLDS NUMBER SPECIFIED ***");
    add(c, "MarineGrowth", growth, LENGTH, "1.0E+04", "10000.001",
        beyond("MARINE GROWTH THICKNESS OR ROUGHNESS", "1.0000E+04", "1.0000E+04"));
    add(c, "KinematicsScale", kinematics_scale, ANY, "10.", "10.000001",
        beyond("WAVE KINEMATICS FACTOR ON CARD TYPE KSCA", "1.0000E+01", "1.0000E+01"));
    add(c, "KinematicsScaleFloor", kinematics_scale, ANY, "0.", TINY,
        negative("WAVE KINEMATICS FACTOR ON CARD TYPE KSCA"));
    // Currents and winds.
    add(c, "CurrentSpeed", current_speed, LENGTH, "1.0E+04", "10000.001",
        beyond("CURRENT VELOCITY", "1.0000E+04", "1.0000E+04"));
    add(c, "WindSpeed", wind_speed, LENGTH, "1.0E+06", "1000000.06",
        beyond("MEAN WIND VELOCITY", "1.0000E+06", "1.0000E+06"));
    add(c, "WindExponent", wind_exponent, ANY, "1.", "1.0000001",
        beyond("HEIGHT EXPONENT", "1.0000E+00", "1.0000E+00"));
    add(c, "GustFactor", gust_factor, ANY, "10.", "10.000001",
        beyond("GUST FACTOR ON CARD TYPE WIND", "1.0000E+01", "1.0000E+01"));
    add(c, "GustFactorFloor", gust_factor, ANY, "1.2E-38", "0.",
        not_positive("GUST FACTOR ON CARD TYPE WIND", "0.0000E+00"));
    add(c, "WindLevel", wind_level, LENGTH, "1.0E+10", "1.00001E10",
        beyond("MEAN WIND VELOCITY LEVEL ON CARD TYPE WIND", "1.0000E+10", "1.0000E+10"));
    add(c, "WindLevelFloor", wind_level, LENGTH, "1.0E-6", "9.99999E-7",
        below("MEAN WIND VELOCITY LEVEL ON CARD TYPE WIND", "1.0000E-06", "1.0000E-06"),
        "    *** ERROR: MEAN WIND VELOCITY LEVEL MUST BE GREATER THAN 0.0 ***");
    add(c, "WindExponentFloor", wind_exponent_floor, ANY, "1.0E-6", "9.99999E-7",
        below("HEIGHT EXPONENT ON CARD TYPE WIND", "1.0000E-06", "1.0000E-06"),
        "    *** ERROR: HEIGHT EXPONENT MUST BE GREATER THAN 0.0");
    // The period ratio of each logarithmic law.
    for (const auto& [NAME, MAKE] :
         {std::pair<std::string_view, Make>{"PeriodRatioFloor", period_ratio},
          {"PeriodRatioFloorOfFormula2", period_ratio_2},
          {"PeriodRatioFloorOfFormula3", period_ratio_3}})
      add(c, NAME, MAKE, ANY, "1.0E-6", "9.99999E-7",
          below("MEAN PERIOD RATIO ON CARD TYPE WIND", "1.0000E-06", "1.0000E-06"),
          "    *** ERROR: MEAN PERIOD RATIO MUST BE GREATER THAN 0.0 ***");
    // Regular waves.
    add(c, "WaveHeight", wave_height, LENGTH, "5.0E+04", "50000.004",
        beyond("WAVE HEIGHT ON CARD TYPE SEA", "5.0000E+04", "5.0000E+04"));
    add(c, "WaveHeightFloor", wave_height, LENGTH, "0.", TINY,
        negative("WAVE HEIGHT ON CARD TYPE SEA"));
    add(c, "WavePeriod", wave_period, ANY, "1000.", "1000.00006",
        beyond("WAVE PERIOD", "1.0000E+03", "1.0000E+03"));
    add(c, "WavePeriodFloor", wave_period, ANY, "0.1", "0.09999999",
        below("WAVE PERIOD", "1.0000E-01", "1.0000E-01"));
    add(c, "SeaStateIncrement", sea_increment, ANY, "1.0E+20", "1.00001E20",
        beyond("START OR INCREMENT OF A SEA STATE", "1.0000E+20", "1.0000E+20"));
    add(c, "SeaStateKinematics", sea_kinematics, ANY, "10.", "10.000001",
        beyond("WAVE KINEMATICS FACTOR ON CARD TYPE SEAO", "1.0000E+01", "1.0000E+01"));
    add(c, "SeaStateBlockage", sea_blockage, ANY, "10.", "10.000001",
        beyond("CURRENT BLOCKAGE FACTOR ON CARD TYPE SEAO", "1.0000E+01", "1.0000E+01"));
    // NewWave.
    add(c, "DopplerCurrent", doppler, LENGTH, "1.0E+10", "1.00001E10",
        beyond("NEWWAVE DOPPLER CURRENT US", "1.0000E+10", "1.0000E+10"));
    add(c, "PeakFactor", peak_factor, ANY, "20.", "20.000002",
        beyond("PEAK FACTOR GAMMA ON CARD TYPE NEWW", "2.0000E+01", "2.0000E+01"));
    add(c, "PeakFactorFloor", peak_factor, ANY, "1.", "0.99999994",
        below("PEAK FACTOR GAMMA ON CARD TYPE NEWW", "1.0000E+00", "1.0000E+00"),
        "    JONSWAP PARAMETER           GAMMA   =    1.000   *** ERROR : GAMMA MUST BE >= 1.0");
    add(c, "Spreading", spreading, ANY, "57.29578", "57.295784",
        beyond("DIRECTIONAL SPREADING SALPHA ON CARD TYPE NEWW", "5.7296E+01", "5.7296E+01"));
    add(c, "SpreadingOtherWay", spreading, ANY, "-57.29578", "-57.295784",
        beyond("DIRECTIONAL SPREADING SALPHA ON CARD TYPE NEWW", "-5.7296E+01", "5.7296E+01"));
    add(c, "StretchingParameter", stretching_parameter, ANY, "1.", "1.0000001",
        beyond("STRETCHING PARAMETER DELTA ON CARD TYPE NEWW", "1.0000E+00", "1.0000E+00"));
    add(c, "StretchingParameterFloor", stretching_parameter, ANY, "0.", TINY,
        negative("STRETCHING PARAMETER DELTA ON CARD TYPE NEWW"));
    add(c, "Offset", offset, LENGTH, "1.0E+10", "1.00001E10",
        beyond("HORIZONTAL SHIFT OFFSET ON CARD TYPE NEWW", "1.0000E+10", "1.0000E+10"));
    add(c, "StretchingDepth", stretching_depth, {Units::METRES}, "10.", "10.000001",
        above_depth("STRETCHING DEPTH (DS / A) A ON CARD TYPE NEWW", "1.0000E+02", "1.0000E+02"));
    add(c, "StretchingDepth", stretching_depth, {Units::MILLIMETRES}, "10.", "10.000001",
        above_depth("STRETCHING DEPTH (DS / A) A ON CARD TYPE NEWW", "1.0000E+05", "1.0000E+05"));
    add(c, "StretchingDepthFloor", stretching_depth, ANY, "0.", "-1.0E-30",
        negative("STRETCHING DEPTH (DS / A) A ON CARD TYPE NEWW", "-1.0000E-29"));
    add(c, "UserSpectrumFrequencyFloor", user_frequency, ANY, "0.", TINY,
        negative("ANGULAR FREQUENCY ON CARD TYPE OMEG"));
    add(c, "UserSpectrumOrdinateFloor", user_ordinate, ANY, "0.", TINY,
        negative("SPECTRUM ORDINATE ON CARD TYPE DENS"));
    // Spectra, the frequency domain's periods and heights, a short-crested sea.
    add(c, "SpectrumHeight", spectrum_height, LENGTH, "5.0E+04", "50000.004",
        beyond("SIGNIFICANT WAVE HEIGHT", "5.0000E+04", "5.0000E+04"));
    add(c, "SpectrumPeriod", spectrum_period, ANY, "50.", "50.000004",
        beyond("ZERO UP-CROSSING PERIOD", "5.0000E+01", "5.0000E+01"));
    add(c, "SpectrumPeriodFloor", spectrum_period, ANY, "0.1", "0.09999999",
        below("ZERO UP-CROSSING PERIOD", "1.0000E-01", "1.0000E-01"));
    add(c, "ListedPeriod", listed_period, ANY, "1000.", "1000.00006",
        beyond("WAVE PERIOD", "1.0000E+03", "1.0000E+03"));
    add(c, "ListedPeriodFloor", listed_period, ANY, "0.1", "0.09999999",
        below("WAVE PERIOD ON CARD TYPE FRQ", "1.0000E-01", "1.0000E-01"));
    add(c, "ListedHeightFloor", listed_height, ANY, "0.", TINY,
        negative("WAVE HEIGHT OR SPECTRUM ORDINATE ON CARD TYPE AMP"));
    add(c, "TabulatedFrequencyFloor", tabulated_frequency, ANY, "0.", TINY,
        negative("ANGULAR FREQUENCY ON CARD TYPE FRQ"));
    add(c, "PhillipsConstant", phillips, ANY, "1.0E+06", "1000000.06",
        beyond("PHILLIPS CONSTANT ALPHA ON CARD TYPE SPEC", "1.0000E+06", "1.0000E+06"));
    add(c, "EnergyPart", energy_part, ANY, "1.", "1.0000001",
        beyond("ENERGY PART ON CARD TYPE ERG", "1.0000E+00", "1.0000E+00"));
    add(c, "EnergyPartFloor", energy_part, ANY, "0.", TINY,
        negative("ENERGY PART ON CARD TYPE ERG"));
    // clang-format on
    return c;
  }();
  return C;
}

class ValueLimit : public ::testing::TestWithParam<std::tuple<LimitCase, bool>> {};

TEST_P(ValueLimit, AcceptsTheLimitAndRefusesOneStepPast)
{
  const LimitCase& c = std::get<0>(GetParam());
  const bool off = std::get<1>(GetParam());
  const auto run_with = [&](std::string_view V) {
    const Input in = c.make(V, c.units);
    return input_test::run_input((off ? summary_test::summary_off(in) : in).text());
  };
  {
    SCOPED_TRACE("at the limit " + c.at);
    const auto run = run_with(c.at);
    EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
    EXPECT_EQ(run.IERR, 0) << joined(run.lines_with("*** ERROR"));
  }
  {
    SCOPED_TRACE("one step past " + c.past);
    const auto run = run_with(c.past);
    EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
    if (!off && !c.summary.empty())
      input_test::expect_refused(run, c.summary, true);
    else
      input_test::expect_refused(run, c.line, off);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields,
                         ValueLimit,
                         ::testing::Combine(::testing::ValuesIn(cases()), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "_SummaryOff" : "_SummaryOn");
                         });

// ---- The record form: the same blocks, each value the exact float at or past the limit ------

using input_test::Rec;
using Records = std::vector<Rec> (*)(float V);

struct RecordCase {
  std::string name;
  Records records;
  float at;
  float past;
  std::string line;
};

void PrintTo(const RecordCase& C, std::ostream* OS)
{
  *OS << C.name;
}

constexpr float INF = std::numeric_limits<float>::infinity();

// A deterministic job in interface mode in 100 m of water: an Airy wave of height H and period T.
std::vector<Rec> job(std::vector<Rec> RECORDS, float H = 1.0f, float T = 9.0f)
{
  std::vector<Rec> r = {{"EXEC", {5.f, 0.f, 0.f, 1.f, 0.f, 0.f}}, {"DPTH", {100.f}}};
  r.insert(r.end(), RECORDS.begin(), RECORDS.end());
  r.push_back({"SEA", {0.f, 1.f, 0.f, 0.f}});
  r.push_back({"WAVE", {1.f, 1.f, 0.f, 0.f, 0.f, 1.f, -4.f, H, T, 0.f, 90.f}});
  r.push_back({"IEND", {0.f}});
  return r;
}
// The drag and inertia tables against Reynolds number, one point each.
std::vector<Rec> reynolds_records(float CD, float RE)
{
  return job({{"CDRN", {1.f, 0.f, RE, CD}}, {"CMRN", {1.f, 0.f, 1.e5f, 2.f}}});
}

// The value V in one field of a job: the water's specific mass, the drag of a depth table, a
// leg's permeability, the wave height.
std::vector<Rec> water_mass_records(float V)
{
  return job({{"CONS", {1.f, 9.81f, V, 1.19e-6f}}});
}
std::vector<Rec> depth_table_records(float V)
{
  return job({{"COEF", {0.f, 200.f, V, 0.f, 2.f}}});
}
std::vector<Rec> leg_records(float V)
{
  return job({{"LEG", {V, 1.f, 2.f, 1.f}}});
}
std::vector<Rec> wave_height_records(float V)
{
  return job({}, V);
}

const std::vector<RecordCase>& record_cases()
{
  static const std::vector<RecordCase> C = {
    {"Gravity",
     [](float V) {
       return job({{"CONS", {1.f, V, 1025.f, 1.19e-6f}}});
     },
     1.0f,
     std::nextafter(1.0f, 0.0f),
     below("GRAVITY", "1.0000E+00", "1.0000E+00")},
    {"WaterSpecificMass",
     water_mass_records,
     1.0e10f,
     std::nextafter(1.0e10f, INF),
     beyond("WATER SPECIFIC MASS ON CARD TYPE CONS", "1.0000E+10", "1.0000E+10")},
    {"WaterSpecificMassFloor",
     water_mass_records,
     -0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("WATER SPECIFIC MASS ON CARD TYPE CONS", "-1.4013E-45")},
    {"WaterSpecificMassFloorInTonnes",
     water_mass_records,
     1.025f,
     std::nextafter(0.0f, -1.0f),
     negative("WATER SPECIFIC MASS ON CARD TYPE CONS", "-1.4013E-45")},
    {"WaterViscosityFloor",
     [](float V) {
       return job({{"CONS", {1.f, 9.81f, 1025.f, V}}});
     },
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("WATER KINEMATIC VISCOSITY", "-1.4013E-45")},
    {"WaterDepthFloor",
     [](float V) {
       std::vector<Rec> r = job({});
       r[1].values = {V};
       return r;
     },
     0.01f,
     std::nextafter(0.01f, 0.0f),
     below("WATER DEPTH", "1.0000E-02", "1.0000E-02")},
    {"MomentPoint",
     [](float V) {
       return job({{"MOMT", {0.f, V, 0.f}}});
     },
     1.0e10f,
     std::nextafter(1.0e10f, INF),
     beyond("MOMENT REFERENCE POINT COORDINATE", "1.0000E+10", "1.0000E+10")},
    {"DepthTableDrag",
     depth_table_records,
     100.0f,
     std::nextafter(100.0f, INF),
     beyond("DRAG OR INERTIA COEFFICIENT", "1.0000E+02", "1.0000E+02")},
    {"DepthTableDragFloor",
     depth_table_records,
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("DRAG COEFFICIENT CDN ON CARD TYPE COEF", "-1.4013E-45")},
    {"TableDiameter",
     [](float V) {
       return job({{"CDIA", {V, 1.f, 2.f}}});
     },
     1.0e5f,
     std::nextafter(1.0e5f, INF),
     beyond("MEMBER DIAMETER", "1.0000E+05", "1.0000E+05")},
    {"ReynoldsTableDragFloor",
     [](float V) { return reynolds_records(V, 1.e5f); },
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("DRAG COEFFICIENT ON CARD TYPE CDRG", "-1.4013E-45")},
    {"ReynoldsNumberFloor",
     [](float V) { return reynolds_records(1.2f, V); },
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("REYNOLDS OR KEULEGAN-CARPENTER NUMBER ON CARD TYPE CDRG", "-1.4013E-45")},
    {"MarineGrowth",
     [](float V) {
       return job({{"MGRW", {0.f, 200.f, V, 0.f, 1.f}}});
     },
     1.0e4f,
     std::nextafter(1.0e4f, INF),
     beyond("MARINE GROWTH THICKNESS OR ROUGHNESS", "1.0000E+04", "1.0000E+04")},
    {"LegPermeability",
     leg_records,
     1.0f,
     std::nextafter(1.0f, INF),
     beyond("PERMEABILITY FACTOR CPERM ON CARD TYPE LEG", "1.0000E+00", "1.0000E+00")},
    {"LegPermeabilityFloor",
     leg_records,
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("PERMEABILITY FACTOR CPERM ON CARD TYPE LEG", "-1.4013E-45")},
    {"CurrentSpeed",
     [](float V) {
       return job({{"CRNT", {1.f, 1.f, 1.f, 0.f, V, 0.f}}});
     },
     1.0e4f,
     std::nextafter(1.0e4f, INF),
     beyond("CURRENT VELOCITY", "1.0000E+04", "1.0000E+04")},
    {"WaveHeight",
     wave_height_records,
     5.0e4f,
     std::nextafter(5.0e4f, INF),
     beyond("WAVE HEIGHT ON CARD TYPE SEA", "5.0000E+04", "5.0000E+04")},
    {"WaveHeightFloor",
     wave_height_records,
     0.0f,
     std::nextafter(0.0f, -1.0f),
     negative("WAVE HEIGHT ON CARD TYPE SEA", "-1.4013E-45")},
    {"WavePeriodFloor",
     [](float V) { return job({}, 1.0f, V); },
     0.1f,
     std::nextafter(0.1f, 0.0f),
     below("WAVE PERIOD", "1.0000E-01", "1.0000E-01")},
  };
  return C;
}

class RecordLimit : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordLimit, AcceptsTheLimitAndRefusesTheNextFloat)
{
  const RecordCase& c = GetParam();
  {
    SCOPED_TRACE("at the limit");
    const auto run = input_test::run_input(input_test::record_input(c.records(c.at)));
    EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
    EXPECT_EQ(run.IERR, 0) << joined(run.lines_with("*** ERROR"));
  }
  {
    SCOPED_TRACE("the next float past it");
    const auto run = input_test::run_input(input_test::record_input(c.records(c.past)));
    EXPECT_TRUE(run.lines_with("*** ERROR CARD").empty());
    input_test::expect_refused(run, c.line, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Records,
                         RecordLimit,
                         ::testing::ValuesIn(record_cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace

} // namespace input_value_limits_test
