// summary.h: what the sections of the input summary share: the listing writes with their page
// counts, section headings, error lines, the entry and exit traces, the member-range lists of
// the hydrodynamic and load sections, and the checks that protect the later stages (frequency
// counts, the simulation length, the stream-function order, the tank's expansion order), which
// also run when the summary itself is switched off.
#ifndef INPUT_SUMMARY_H
#define INPUT_SUMMARY_H

#include <string_view>

#include "platform/array.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

namespace input {

// ------------------------------------------------------------------------------------------
// Listing
// ------------------------------------------------------------------------------------------

constexpr int SUMMARY_UNIT = 6; // the listing

//! Writes one group of lines by FMT and counts NLINES on the page (the count the section
//! documents, which need not be the records written).
template<class... A>
void summary_line(int NLINES, std::string_view FMT, const A&... a)
{
  platform::write(SUMMARY_UNIT, FMT, a...);
  shell::LINCNT(NLINES);
}

//! Asks for room for NLINES lines on the current page (a new page when they do not fit).
inline void summary_room(int NLINES)
{
  shell::LINCNT(-NLINES);
}

//! Starts a new page.
inline void summary_new_page()
{
  shell::LINCNT(100);
}

//! A section heading: two blank lines, TITLE (its first character the carriage control), a
//! blank and NHYPH hyphens, and a blank line when BLANK_AFTER. Room is asked for first when
//! ROOM is true. Counts the lines written.
void summary_heading(std::string_view TITLE, int NHYPH, bool BLANK_AFTER = true, bool ROOM = true);

//! A whole number as the card gave it (V, its value as read) for an error line, in 11 columns:
//! I11 within the int range, else 1PE11.4, so that a value the conversion saturated is quoted,
//! not the int it became (LONO 2.15E9: 2.1500E+09, not 2147483647).
platform::FixedText<11> whole_as_given(float V);

//! V as an error line quotes it after "= ": its 1PE11.4 less the column a value without a sign
//! leaves blank in front, so that a negative value stands one blank after the "=", as a positive
//! one does (trailing blanks do not count).
platform::FixedText<11> quoted(float V);

//! An error: writes its lines by FMT, counts NLINES and sets LOGERR.
template<class... A>
void summary_error(bool& LOGERR, int NLINES, std::string_view FMT, const A&... a)
{
  summary_line(NLINES, FMT, a...);
  LOGERR = true;
}

// ------------------------------------------------------------------------------------------
// Traces
// ------------------------------------------------------------------------------------------

//! The texts of one routine's trace: its name, the heading of its input and of its output
//! parameters, and the print levels from which the entry/exit lines and the parameters show.
struct SummaryTrace {
  std::string_view name;
  std::string_view input_head;
  std::string_view output_head;
  int level;       // " ENTERING SUBROUTINE ..." and " LEAVING SUBROUTINE ..."
  int param_level; // the parameter lines
};

//! The entry trace at the print level in force: " ENTERING SUBROUTINE " and the name after a
//! blank line, then the input head and "       LOGCHK = " with LOGCHK (L1).
void summary_enter(const SummaryTrace& T, bool LOGCHK);

//! The exit trace: " LEAVING SUBROUTINE " and the name after a blank line, then the output
//! head and "       LOGERR = " with LOGERR (L1).
void summary_leave(const SummaryTrace& T, bool LOGERR);

// ------------------------------------------------------------------------------------------
// Member-range lists of the hydrodynamic and load sections
// ------------------------------------------------------------------------------------------

//! The lists, each with its header and row layouts.
enum class RangeList {
  APIM, // special API members: roughness, wake, CDN, CDL, CMN, CML
  MEMG, // marine growth by members: IMEM
  SPEC, // special members: DIAM, CDN, CDL, CMN, CML
  CDIR, // directional coefficients: CD1 .. CM3
  CDWN, // air drag by members: CDX, CDZ
  MEMS  // segmentation by members: IMEM
};

//! Room for a list of COUNT entries: an empty list asks for 6 lines (CDWN always for 10); a
//! new page when the header allowance of 12 lines and one line per entry does not fit.
void range_list_room(RangeList KIND, int COUNT);

//! Writes the list's COUNT entries with its header, the header again after each row that
//! started a new page (CDWN: never). CHECK(K) runs before the row of entry K (the IMEM checks).
template<class Check>
void range_list(RangeList KIND, int COUNT, Check CHECK);

//! Writes the header of a list (blank lines, three lines, a blank line) and counts it.
void range_list_header(RangeList KIND);

//! Writes the row of entry K of a list and counts it.
void range_list_row(RangeList KIND, int K);

template<class Check>
void range_list(RangeList KIND, int COUNT, Check CHECK)
{
  range_list_header(KIND);
  int page = shell::LISPAG.NPAGE;
  for (int K = 1; K <= COUNT; ++K) {
    CHECK(K);
    range_list_row(KIND, K);
    if (KIND != RangeList::CDWN && shell::LISPAG.NPAGE != page) {
      range_list_header(KIND);
      page = shell::LISPAG.NPAGE;
    }
  }
}

//! The IMEM check of a MEMG or MEMS entry: IMEM (nearest integer) below 1 is an error, and so is
//! an IMEM that no row of the depth-range table TABLE (KEY "MGRW" or "SEGM", IMEM in column
//! MGRW_IMEM, nearest integer) names among its rows 1 .. NROWS. Each error after a blank line, 2
//! lines.
void check_imem(float IMEM,
                std::string_view KEY,
                platform::View2<const float> TABLE,
                int NROWS,
                bool& LOGERR);

// ------------------------------------------------------------------------------------------
// Checks that protect the later stages
// ------------------------------------------------------------------------------------------

//! The most frequencies the frequency lists (FRQ, AMP, OMEG, DENS) and the prepared tables hold.
constexpr int MAX_FREQUENCIES = 60;
//! The largest exponent n of the 2^n time samples of a simulated sea: the Fourier synthesis of
//! the grid simulation holds 2^13 samples (numerics/rpsblk.h), the direct summation 2^18.
constexpr int MAX_GRID_SAMPLES_EXPONENT = 13;
constexpr int MAX_DIRECT_SAMPLES_EXPONENT = 18;
//! The highest stream-function order the wave tables hold.
constexpr int MAX_STREAM_ORDER = 22;
//! The largest length [length unit] taken as a node coordinate, a depth or a point: lengths
//! enter products with the loads (moments), and coordinates of 1e18 overflow them. The largest
//! real ones, a deep-water jacket of 530 m or a coordinate kilometres from the origin, are 5.3e5
//! in millimetres. Node coordinates of a model file are held to it as those of the cards are.
constexpr float LENGTH_LIMIT = 1.0E+10f;
//! The largest member diameter [length unit]: the widest members, columns of gravity-based
//! platforms, have 30 m (1e2 ft, 3e4 mm, 0.3 m in a tank model at 1:100). Held to by the
//! diameters of the cards and of a model file alike (the reasons stand in summary.cpp).
constexpr float DIAMETER_LIMIT = 1.0E+05f;
//! The truncated magnitude of a negative diameter that marks a section without a diameter (the
//! member set-up's code): the member receives no loads. A negative diameter otherwise marks a
//! flooded member of its magnitude, and a diameter of 0 (or -0) is no member at all.
constexpr int NO_DIAMETER = 999999;

//! The lowest JONSWAP peak factor GAMMA of the NewWave card and of the spectrum card SPEC: real
//! seas have 1 (Pierson-Moskowitz) to 7, in every unit, and below 1 the peak would be a trough.
//! The highest, PEAK_FACTOR_LIMIT, stands with the other limits in summary.cpp; both cards are
//! held to the two.
constexpr float PEAK_FACTOR_FLOOR = 1.0f;

//! Whether the JONSWAP peak factor GAMMA lies below PEAK_FACTOR_FLOOR: the one test of the floor,
//! for the remark of the summary's NewWave table and for the guards of both cards.
bool peak_factor_below_floor(float GAMMA);

//! The values of the wind profile in row I of SEAINP.WIND that lie below the floor 1E-6 of what
//! its formula takes (true: below it). The profile divides the height by the level and takes the
//! logarithm of the ratio, and an exponent below 0 made the wind grow without bound towards the
//! sea. The one test of the floors, for the summary's wind table and, with the summary off, for
//! the guards that stand in for it.
struct WindFloors {
  bool level = false;    // the level of the mean velocity (every formula)
  bool exponent = false; // the height exponent of the power law (formula 0)
  bool ratio = false;    // the mean period ratio of a logarithmic law (formulas 1 to 3)
};
WindFloors wind_floors(int I);

//! The rows of the air drag table COFTAB.CDWR that hold its points, CDWR_rows as the input's end
//! counted them (a last card's second point of Reynolds number 0 is not given), within the table:
//! the rows the summary lists and the guards check, as the wind loads take them.
int air_drag_rows();

//! Whether no part of the structure, whose nodes lie from ZMIN to ZMAX in the structure's z,
//! lies above the mudplane (the elevation of the MUDP card, 0 without it): every member is then
//! cut away at the sea floor and every load is 0. When none does, its error (blank line before;
//! 2 lines) names the mudplane elevation, or without a MUDP card the default elevation, and the
//! structure's extent, and sets LOGERR. Used by GPRP81 for a structure on cards, after its node
//! check, and by the model check once model files are read.
bool structure_below_mudplane(float ZMIN, float ZMAX, bool& LOGERR);

//! The stream-function order of theory code CODE: the nearest integer of 100 times its
//! fraction from 6.01 on, else 8.
int stream_order(float CODE);

//! The error of a stream-function order above MAX_STREAM_ORDER (blank line before; 2 lines).
void stream_order_error(int ORDER, bool& LOGERR);

//! The error of a frequency count NOMG above MAX_FREQUENCIES on the cards of KEY (blank line
//! before; 2 lines).
void frequency_count_error(std::string_view KEY, int NOMG, bool& LOGERR);

//! The error of one frequency (NOMG 1) with a range on the FRQ card (blank line before; 2 lines).
void single_frequency_range_error(bool& LOGERR);

//! The error of a simulation length shorter than one time increment (blank line before; 2 lines).
void simulation_length_error(bool& LOGERR);

//! The error of a simulation length that needs more samples than a simulation holds; MAXLEN is
//! the longest length the sea state allows (blank line before; 3 lines).
void simulation_too_long_error(float MAXLEN, bool& LOGERR);

//! The error of a cut-off period TCUT of 0 or less (blank line before; 2 lines).
void tcut_error(bool& LOGERR);

//! Whether the FRQ values 2 and 3 give a range (the third above the second by more than 1E-6).
bool frequency_range_given();

//! Whether the frequency-domain preparation analyses evenly spaced frequencies from the FRQ
//! range (see analysed_frequency) rather than the periods of the list.
bool frequency_range_analysed();

//! The angular frequency K (1 .. NOMG) that the frequency-domain preparation analyses: with
//! W1 = 2 pi / T1 and W2 = 2 pi / T2 (0 for a period not above 1E-6; T1, T2 the FRQ values 2
//! and 3), evenly spaced from W1 to W2 when W2 exceeds W1 by more than 1E-6 (a falling period
//! range, or T2 alone), else 2 pi over FRQ value 3 + K (0 for a period not above 0). NOMG >= 2
//! for a range.
float analysed_frequency(int K, int NOMG);

//! Makes the NOMG values of FRQ from the fourth on evenly spaced from FRQ value 2 to FRQ value
//! 3. NOMG must be 2 .. MAX_FREQUENCIES.
void expand_frequencies(int NOMG);

//! The tank's expansion order MAXQ: its default, given for a value below 2, and its highest
//! (the diffraction's partial-wave tables hold the orders 0 to 50).
constexpr int TANK_ORDER_DEFAULT = 20;
constexpr int TANK_ORDER_MAX = 50;

//! The tank's expansion order MAXQ bounded: below 2 becomes TANK_ORDER_DEFAULT, above
//! TANK_ORDER_MAX becomes TANK_ORDER_MAX (a tank card given).
void bound_tank_order();

//! The simulation samples: the time increment DT (TimeStep from 1E-6 on, else TCUT / 2) and the
//! sample count N = int(L / DT + 1E-6), saturated. N below 1 leaves no simulation length.
struct SimulationSamples {
  float DT = 0.0f;
  int N = 0;
};
SimulationSamples simulation_samples(float L, float TCUT, float TS);

//! The exponent n of the number of time samples 2^n that cover the length L at the interval of
//! S: the integer part of ln N / ln 2 + 1E-6 (ln 2 = 0.6931472), plus 1 when S.DT 2^n falls short
//! of L. S.N must be at least 1.
int sample_exponent(const SimulationSamples& S, float L);

// ------------------------------------------------------------------------------------------
// The sea-state sections of the load summary (SLOA81)
// ------------------------------------------------------------------------------------------

//! The NewWave parameters (a NEWW card given): the block of its eleven values with their
//! remarks and checks, the user spectrum, the API warning. A Pierson-Moskowitz spectrum makes
//! GAMMA 1.0.
void newwave_summary(bool& LOGERR);

//! The deterministic, time-domain, load-simulation and frequency-domain sea states with their
//! checks, or the warning that none was given. Writes back the current-stretching switch of
//! Airy sea states, the wind-in-use flag, the evenly spaced FRQ list, TCUT from TimeStep and
//! LINMET.
void sea_state_summary(bool& LOGERR);

// ------------------------------------------------------------------------------------------
// Silent checks
// ------------------------------------------------------------------------------------------

//! The run-control section's write-backs without its listing: in interface mode IGFSAV 1
//! becomes 0 and, without an FWAV card, a loads save takes the FMOD name for its files; without
//! a LONO card the initial load-case number is 0.
void run_control_write_backs();

//! In interface mode, a top superelement type ISETOP (MODE value 3, EXEC value 1 of the record
//! form) below 0 or beyond SUPERELEMENT_TYPE_LIMIT is an input error: the error line is listed
//! (blank line before, 2 lines counted) and LOGERR becomes true. Superelement types are numbered
//! from 1; a negative one named none, and reading the model's hierarchy ended the run with a
//! system error; one of 8 digits was refused only when its loads were written, after the model
//! was read.
void top_superelement_guard(bool& LOGERR);

//! The CPRI cards applied to the coefficient-source order EXECTL.CPRI in input order: each named
//! source moves to the end of the list (the highest priority). A type not in the list leaves
//! the list alone; with LIST its error line is written (not counted) and LOGERR set.
void apply_priority_cards(bool LIST, bool& LOGERR);

//! The sea-state sections' write-backs without their listing: the current-stretching switch of
//! Airy sea states (column 13: 0 stretched, else -1), the wind-in-use flag (a deterministic sea
//! state with a wind profile index while WIND cards exist) and the NewWave GAMMA 1.0 of a
//! Pierson-Moskowitz spectrum.
void sea_state_write_backs();

//! The checks and write-backs that protect the later stages when the summary is switched off
//! (a negative print level of the summary section): the frequency counts, one frequency with a
//! range, the stream-function order, TCUT and the simulation length; the value guards; the values
//! the summary's tables refuse, each listed by a guard that names its card and value instead: the
//! NewWave JONSWAP peak factor's floor (the remark of the NewWave table), and among the value
//! guards of their data sets, so that the errors follow the cards, the air drag table's negative
//! Reynolds numbers and coefficients and the wind profiles' floors (wind_floors); and every value
//! the summary writes back for a later stage: the run-control defaults, the CPRI order, IMASS and
//! IDAMP without a MASS card, LINMET, the tank's MAXQ bounds, the sea-state write-backs, the
//! evenly spaced frequency list and TCUT from TimeStep. Only the error lines are listed; each
//! sets LOGERR.
void summary_guards(bool& LOGERR);

//! The values that keep the analysis finite and meaningful, checked with the summary on or off
//! (none of them is a check the summary makes itself, so that no value gets two error lines):
//! the magnitudes of lengths, diameters, constants, coefficients, growth, currents, winds,
//! periods and spectral heights, and the values without meaning (a tank or member diameter of 0,
//! negative specific masses or depth-table coefficients, a simulated sea whose cut-off period
//! leaves it calm or that has no spectrum card, a negative spectral height, a JONSWAP peak factor
//! of the spectrum card outside the NewWave card's bounds, negative marine growth or growth
//! weight factors), and every other card
//! field with a range of meaning: the legs' permeability, the tank's centre, the Reynolds-number
//! tables, the kinematics and blockage factors, regular wave heights, NewWave's spreading,
//! stretching and shift, the user spectrum, the listed periods and heights of the frequency
//! domain and the energy parts of a short-crested sea. Each bound, with the real value it must
//! admit in every unit, stands beside its constant in summary.cpp. Each refused kind is listed
//! once, with its first value; each sets LOGERR. With a structure on cards, also the member and
//! SELI cards that name no superelement of the structure, type 0 index 1 (unknown_superelements).
void value_guards(bool& LOGERR);

} // namespace input

#endif // INPUT_SUMMARY_H
