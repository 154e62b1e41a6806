// summary_support.h: helpers of the input-summary tests: an input assembled from the cards of
// each data set around a small clean structure (in metres or millimetres, the summary on or
// off), the cards whose layouts are not seven fields of ten columns, the summary part of a
// listing, the checks of an accepted run, and stored reference listings.
#ifndef TESTS_INPUT_SUMMARY_SUPPORT_H
#define TESTS_INPUT_SUMMARY_SUPPORT_H

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_support.h"

namespace summary_test {

using Cards = std::vector<std::string>;

//! The cards of one input by data set. STRUCTURE adds one pile in batch mode (two NODE cards,
//! a MEMB and a DIAM card) before the GEOM cards; DEPTH adds a DPTH card of 100 m before the
//! LOAD cards.
struct Input {
  Cards kave, geom, hydr, load;
  bool structure = true;
  bool depth = true;
  //! The input file.
  std::string text() const;
};

//! The DBUG card that switches the input summary off (a negative print level).
inline const std::string SUMMARY_OFF = input_test::card("DBUG", {"10.", "-1."});

//! IN with the summary switched off: SUMMARY_OFF before its KAVE cards.
Input summary_off(Input IN);

//! An input of the cards of one data set only, around the small clean structure.
Input kave(Cards KAVE);
Input hydr(Cards HYDR);
Input load(Cards LOAD);

//! IN as a job in millimetres: gravity and the specific masses in N, t, mm, s before its KAVE
//! cards and, where it has the default depth, a water depth of 100 m (1.0E+05 mm) instead.
Input in_millimetres(Input IN);

//! The two nodes, member and diameter of a pile (member 1 of diameter D) from node 1 at
//! (0, 0, Z1) to node 2 at (X2, 0, Z2): the small clean structure with the defaults.
Cards pile(std::string_view Z1 = "0.",
           std::string_view Z2 = "110.",
           std::string_view D = "1.5",
           std::string_view X2 = "0.");

//! A numbered SEA card: number, theory code, height, period, then steps (negative: in phase)
//! with increment INCR from phase 0.
std::string sea(std::string_view NUMBER,
                std::string_view THEORY,
                std::string_view H = "10.",
                std::string_view T = "12.",
                std::string_view STEPS = "-36.",
                std::string_view INCR = "10.");

//! A SEAS card (6X,F4.0,8E10.2): ISFSAV, LISGEN, ISPECT, NELDIR, angle, length, SEED, TCUT,
//! TimeStep.
std::string seas(std::initializer_list<std::string_view> VALUES);

//! A sea simulated on the grid (cut-off period TCUT 4 s) of the spectrum type ISPECT, with a
//! SPEC card of HS, TZ and GAMMA unless SPEC is false; type 3 with its table of five angular
//! frequencies from 2 pi / 24 to 2 pi / 4 (FRQ) and their ordinates (AMP).
Cards simulated(std::string_view ISPECT,
                std::string_view HS,
                std::string_view TZ = "8.",
                std::string_view GAMMA = "",
                bool SPEC = true);

//! The frequency domain with statistical linearisation on a JONSWAP spectrum of HS, TZ, GAMMA.
Cards frequency_domain(std::string_view HS,
                       std::string_view TZ = "9.",
                       std::string_view GAMMA = "");

//! An MGRW card (10X,5E10.2,2F5.0) from the floor to 200: growth HMGRW and roughness HROUGH, in
//! the inertia, group 0, weight factor GRWFAC.
std::string growth(std::string_view HMGRW,
                   std::string_view HROUGH = "0.",
                   std::string_view GRWFAC = "1.");

//! A SPEC card (5X,5F5.0,5F10.0) for member 1: diameter, normal drag and normal inertia
//! coefficients (-1: the member's own), the others -1.
std::string special(std::string_view DIAM,
                    std::string_view CDN = "-1.",
                    std::string_view CMN = "-1.");

//! The fields of a wind profile, as the WIND and WINX cards give them (a blank field reads 0).
//! The defaults: profile 1, a power law (formula 0) of exponent 0.12 with the mean velocity 40 at
//! the level 10 and a gust factor of 1.
struct WindProfile {
  std::string_view index = "1.";
  std::string_view velocity = "40.";
  std::string_view angle = "0.";
  std::string_view gust = "1.";
  std::string_view level = "10.";
  std::string_view exponent = "0.12";
  std::string_view ratio = "";   // the mean period ratio of the logarithmic laws
  std::string_view formula = ""; // 0 power law; 1 to 3 logarithmic laws
};

//! The card of the wind profile P: a WIND card (5X,F5.0,5F10.0,2F5.0), or with WIDE a WINX card
//! (5X,F5.0,6F10.0,F5.0), whose period ratio has ten columns.
std::string wind(const WindProfile& P, bool WIDE = false);

//! A SEAO card (10X,10F5.2): number, heading, kinematics factor, current table, blockage,
//! stretching, buoyancy flag, design loads, wind profile, wind method.
std::string seao(std::initializer_list<std::string_view> VALUES);

//! A CDWR card (10X,F10.0,3F5.0,F10.0,3F5.0): the Reynolds number, CDX and CDZ of a first and a
//! second point (the unused third column of each left blank).
std::string air_drag(std::string_view RN1,
                     std::string_view CDX1,
                     std::string_view CDZ1,
                     std::string_view RN2 = "",
                     std::string_view CDX2 = "",
                     std::string_view CDZ2 = "");

//! A card of five-column fields after KEY from column FIRST (the F5 layouts).
std::string narrow(std::string_view KEY, int FIRST, std::initializer_list<std::string_view> VALUES);

//! A CDRG or CMAS card (5X,F5.2,7E10.2): kind, roughness, then abscissa and coefficient pairs.
std::string coefficient(std::string_view KEY, std::initializer_list<std::string_view> VALUES);

//! The listing lines of the summary: from the page after the end of the input to the line
//! before " D A T A C H E C K I N G" (or the end of the listing), page headers (date, time,
//! program and version) replaced by "<PAGE n>", trailing blanks removed when TRIM.
std::vector<std::string> summary_part(const std::vector<std::string>& LISTING, bool TRIM = true);

//! Expects RUN accepted: IERR 0 and no error line; with the summary on (SUMMARY), the summary's
//! line LINE listed (none when "") and, with IN_FULL, no field of the summary overflowing into
//! asterisks.
void expect_accepted(const input_test::InputRun& RUN,
                     bool SUMMARY,
                     const std::string& LINE,
                     bool IN_FULL = true);

//! Whether the stored reference listings can be found (CTest sets KAVEL_TEST_SOURCE_DIR).
bool references_available();

//! Compares LINES with the stored reference listing tests/input/golden/NAME. With the
//! environment variable KAVEL_BLESS_LISTINGS=1, writes LINES as the new reference instead (a
//! changed listing is blessed on purpose, then seen in the diff). Returns an empty text when equal,
//! else the first difference.
std::string compare_with_reference(const std::vector<std::string>& LINES, std::string_view NAME);

} // namespace summary_test

#endif // TESTS_INPUT_SUMMARY_SUPPORT_H
