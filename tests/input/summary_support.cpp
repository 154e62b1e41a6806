// summary_support.cpp: helpers of the input-summary tests.
#include "input/summary_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "input/input_support.h"
#include "support/reference_listing.h"
#include "support/scratch.h"

namespace summary_test {

namespace {

// Ends each card with a newline, so the cards passed in must not carry one of their own.
void append(std::string& OUT, const Cards& CARDS)
{
  for (const auto& c : CARDS)
    OUT += c + "\n";
}

// Strips blanks but no other white space. A line of blanks alone becomes empty, which summary_part
// relies on when it drops the blank lines at its end.
std::string rtrim(std::string S)
{
  while (!S.empty() && S.back() == ' ')
    S.pop_back();
  return S;
}

} // namespace

// The data sets go out in a fixed order, each under its own keyword, and END closes the input. A
// keyword is written even when its cards are empty.
std::string Input::text() const
{
  using input_test::card;
  std::string out = "KAVEL\n";
  append(out, kave);
  out += "GEOM\n";
  if (structure)
    append(out, pile());
  append(out, geom);
  out += "HYDR\n";
  append(out, hydr);
  out += "LOAD\n";
  // The default depth goes before the caller's LOAD cards, so a DPTH card among those comes second
  // unless depth is set to false.
  if (depth)
    out += card("DPTH", {"100."}) + "\n";
  append(out, load);
  out += "END\n";
  return out;
}

Input summary_off(Input IN)
{
  IN.kave.insert(IN.kave.begin(), SUMMARY_OFF);
  return IN;
}

Input kave(Cards KAVE)
{
  // The other data sets stay empty, while structure and depth keep their default true, so text()
  // still writes the pile and the DPTH card.
  Input in;
  in.kave = std::move(KAVE);
  return in;
}

Input hydr(Cards HYDR)
{
  Input in;
  in.hydr = std::move(HYDR);
  return in;
}

Input load(Cards LOAD)
{
  Input in;
  in.load = std::move(LOAD);
  return in;
}

Input in_millimetres(Input IN)
{
  using input_test::card;
  IN.kave.insert(IN.kave.begin(),
                 card("CONS", {"1.", "9810.", "1.025E-9", "1.19", "1.226E-12", "14.62"}));
  // Clearing depth keeps text() from also writing its 100., which in millimetres would be a tenth
  // of a metre. Cards already in IN pass through unconverted.
  if (IN.depth) {
    IN.depth = false;
    IN.load.insert(IN.load.begin(), card("DPTH", {"1.0E+05"}));
  }
  return IN;
}

Cards pile(std::string_view Z1, std::string_view Z2, std::string_view D, std::string_view X2)
{
  using input_test::card;
  return {card("NODE", {"1.", "0.", "0.", Z1}),
          card("NODE", {"2.", X2, "0.", Z2}),
          card("MEMB", {"1.", "1.", "2.", "1."}),
          card("DIAM", {"1.", D})};
}

std::string seas(std::initializer_list<std::string_view> VALUES)
{
  std::string line = "SEAS";
  int col = 7;
  int width = 4;
  // Right-justifies each value in its field: "3." as third value has its field at columns 21 to 30
  // and starts at 21 + 10 - 2 = 29. An empty value still moves col on, so later values keep their
  // columns.
  for (auto v : VALUES) {
    input_test::place(line, col + width - static_cast<int>(v.size()), v);
    col += width;
    width = 10;
  }
  return line;
}

Cards simulated(std::string_view ISPECT,
                std::string_view HS,
                std::string_view TZ,
                std::string_view GAMMA,
                bool SPEC)
{
  using input_test::card;
  // Eight values are given, so the ninth field, TimeStep, stays blank.
  Cards C{seas({"0.", "0.", ISPECT, "1.", "", "100.", "1.", "4."})};
  if (SPEC)
    C.push_back(card("SPEC", {HS, TZ, "", "", "", GAMMA, "1."}));
  // This compares text, not numbers: "3" or "3.0" would leave out the table. The 5. on the FRQ
  // card has to match the five ordinates on the AMP card.
  if (ISPECT == "3.") {
    C.push_back(card("FRQ", {"5.", "0.2618", "1.5708"}));
    C.push_back(card("AMP", {"0.5", "2.", "3.", "1.", "0.2"}));
  }
  C.push_back(card("GRID", {"40.", "10."}));
  C.push_back(card("LOAS", {}));
  return C;
}

Cards frequency_domain(std::string_view HS, std::string_view TZ, std::string_view GAMMA)
{
  using input_test::card;
  return {input_test::laid("SEAF", 7, {{4, "1."}, {10, ""}, {10, "0."}}),
          card("SPEC", {HS, TZ, "", "", "", GAMMA, "2."}),
          card("FRQ", {"6.", "4.", "24."})};
}

std::string growth(std::string_view HMGRW, std::string_view HROUGH, std::string_view GRWFAC)
{
  return input_test::laid(
    "MGRW",
    11,
    {{10, "0."}, {10, "200."}, {10, HMGRW}, {10, HROUGH}, {10, "1."}, {5, ""}, {5, GRWFAC}});
}

std::string special(std::string_view DIAM, std::string_view CDN, std::string_view CMN)
{
  return input_test::laid("SPEC",
                          6,
                          {{5, "1."},
                           {5, ""},
                           {5, ""},
                           {5, ""},
                           {5, ""},
                           {10, DIAM},
                           {10, CDN},
                           {10, "-1."},
                           {10, CMN},
                           {10, "-1."}});
}

std::string wind(const WindProfile& P, bool WIDE)
{
  // The width of the ratio field moves the formula after it: ratio in columns 61 to 65 and formula
  // in 66 to 70 on WIND, but 61 to 70 and 71 to 75 on WINX.
  const int RATIO = WIDE ? 10 : 5;
  return input_test::laid(WIDE ? "WINX" : "WIND",
                          6,
                          {{5, P.index},
                           {10, P.velocity},
                           {10, P.angle},
                           {10, P.gust},
                           {10, P.level},
                           {10, P.exponent},
                           {RATIO, P.ratio},
                           {5, P.formula}});
}

std::string sea(std::string_view NUMBER,
                std::string_view THEORY,
                std::string_view H,
                std::string_view T,
                std::string_view STEPS,
                std::string_view INCR)
{
  // The card holds the increment before the number of steps, the reverse of the parameter order.
  // The key is padded to four characters.
  return input_test::laid("SEA ",
                          6,
                          {{5, ""},
                           {5, NUMBER},
                           {5, THEORY},
                           {10, H},
                           {10, T},
                           {10, "0."},
                           {10, "0."},
                           {10, INCR},
                           {10, STEPS}});
}

std::string air_drag(std::string_view RN1,
                     std::string_view CDX1,
                     std::string_view CDZ1,
                     std::string_view RN2,
                     std::string_view CDX2,
                     std::string_view CDZ2)
{
  return input_test::laid(
    "CDWR",
    11,
    {{10, RN1}, {5, CDX1}, {5, ""}, {5, CDZ1}, {10, RN2}, {5, CDX2}, {5, ""}, {5, CDZ2}});
}

std::string narrow(std::string_view KEY, int FIRST, std::initializer_list<std::string_view> VALUES)
{
  std::string line(KEY);
  int col = FIRST;
  for (auto v : VALUES) {
    // With FIRST 6, "0.8" starts at 6 + 5 - 3 = 8 and fills columns 8 to 10. A value longer than
    // five characters would start inside the field before it.
    input_test::place(line, col + 5 - static_cast<int>(v.size()), v);
    col += 5;
  }
  return line;
}

std::string seao(std::initializer_list<std::string_view> VALUES)
{
  return narrow("SEAO", 11, VALUES);
}

std::string coefficient(std::string_view KEY, std::initializer_list<std::string_view> VALUES)
{
  std::string line(KEY);
  int col = 6;
  // The first field takes columns 6 to 10 and the later ones ten columns each, so a third value
  // "1.E5" starts at 21 + 10 - 4 = 27.
  int width = 5;
  for (auto v : VALUES) {
    input_test::place(line, col + width - static_cast<int>(v.size()), v);
    col += width;
    width = 10;
  }
  return line;
}

// Without an end-of-input line, first stays at the listing's size and the result is empty. Lines
// between that marker and the first page header are kept, ahead of "<PAGE 1>".
std::vector<std::string> summary_part(const std::vector<std::string>& LISTING, bool TRIM)
{
  // The summary starts on the page after the end of the input.
  std::size_t first = LISTING.size();
  for (std::size_t i = 0; i < LISTING.size(); ++i) {
    if (LISTING[i].find("***** END OF DATA INPUT") != std::string::npos) {
      first = i + 1;
      break;
    }
  }
  std::vector<std::string> out;
  int page = 0;
  for (std::size_t i = first; i < LISTING.size(); ++i) {
    const std::string line = TRIM ? rtrim(LISTING[i]) : LISTING[i];
    // Trims here even when TRIM is false, so that trailing blanks cannot hide the closing line.
    if (rtrim(line) == " D A T A C H E C K I N G   F I N I S H E D")
      break;
    // Numbering restarts at 1 for the summary, so the markers do not depend on how many pages the
    // input echo took.
    if (line.rfind("1DATE:", 0) == 0)
      out.push_back("<PAGE " + std::to_string(++page) + ">");
    else
      out.push_back(line);
  }
  // The two blank lines that belong to the closing line.
  while (!out.empty() && out.back().empty())
    out.pop_back();
  return out;
}

void expect_accepted(const input_test::InputRun& RUN,
                     bool SUMMARY,
                     const std::string& LINE,
                     bool IN_FULL)
{
  // These checks do not stop the test, so a rejected run also reports its error lines, one failure
  // for each.
  EXPECT_EQ(RUN.IERR, 0);
  for (const auto& l : RUN.lines_with("*** ERROR"))
    ADD_FAILURE() << l;
  if (!SUMMARY)
    return;
  if (!LINE.empty()) {
    EXPECT_TRUE(RUN.has_line(LINE)) << LINE << "\nlisted:\n"
                                    << input_test::joined(summary_part(RUN.listing));
  }
  if (!IN_FULL)
    return;
  // Shown in full: no field of the summary overflows into asterisks.
  for (const auto& l : summary_part(RUN.listing))
    EXPECT_EQ(l.find("****"), std::string::npos) << l;
}

bool references_available()
{
  // Tests for presence alone: a variable set to an empty value still counts as available.
  return std::getenv("KAVEL_TEST_SOURCE_DIR") != nullptr;
}

std::string compare_with_reference(const std::vector<std::string>& LINES, std::string_view NAME)
{
  // NAME carries its extension, as in "summary_batch.lis".
  return test_support::compare_with_reference(
    LINES, "tests/input/golden", NAME, test_support::Agreement::EXACT);
}

} // namespace summary_test
