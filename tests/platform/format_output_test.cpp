// format_output_test.cpp: output editing of the format engine, record by record: the field
// layouts of I, F, E, D, G, L and A, rounding on the exact binary value, asterisks, scale
// factors and sign modes; the direct editor of the interface-record line against the engine.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/recio.h"

namespace platform_format_output_test {

namespace {

using platform::out_items;
using platform::OutItem;

struct OutCase {
  const char* fmt;
  std::vector<OutItem> items;
  const char* expected; // the one record
  const char* why;
};

std::string one_record(const char* fmt, const std::vector<OutItem>& items, int& st)
{
  std::vector<std::string> recs;
  st = platform::format_records(fmt, items, recs);
  return recs.size() == 1 ? recs[0] : "<" + std::to_string(recs.size()) + " records>";
}

void run_table(const std::vector<OutCase>& table)
{
  for (const OutCase& c : table) {
    SCOPED_TRACE(std::string(c.fmt) + ": " + c.why);
    int st = -1;
    EXPECT_EQ(one_record(c.fmt, c.items, st), c.expected);
    EXPECT_EQ(st, 0);
  }
}

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(FormatOutput, FixedForm)
{
  run_table({
    {"(F6.4)", out_items(-0.9999), "-.9999", "leading zero dropped only for want of room"},
    {"(F7.4)", out_items(-0.9999), "-0.9999", "leading zero when there is room"},
    {"(F7.0)", out_items(10.0), "    10.", "the point is always printed"},
    {"(F5.1)", out_items(-0.01), " -0.0", "a negative value rounding to zero keeps its sign"},
    {"(F5.2)", out_items(0.125), " 0.13", "exact binary tie rounds away from zero"},
    {"(F5.2)", out_items(-0.375), "-0.38", "exact tie, negative"},
    {"(F5.2)", out_items(0.145), " 0.14", "0.145 is stored as 0.14499999999999999: no tie"},
    {"(F4.0)", out_items(2.5), "  3.", "tie at the units"},
    {"(F12.10)", out_items(0.1f), "0.1000000015", "REAL4 edits its own value, 0.100000001490116"},
    {"(F6.2)",
     out_items(99.995f),
     "100.00",
     "float 99.995 is 99.9950027...: carry into a new digit"},
    {"(F5.2)", out_items(100.0), "*****", "six characters needed"},
    {"(F3.0)", out_items(0.0), " 0.", "zero"},
    // Fw.0 of a value below 0.5 shows its one digit only in the optional "0": without room for
    // it the field holds no digit, and a bare "." would read as a number.
    {"(F1.0)", out_items(0.3), "*", "only the point fits: no digit"},
    {"(F2.0)", out_items(-0.22), "**", "the sign and the point: no digit"},
    {"(SP,F2.0)", out_items(0.3), "**", "SP: the plus sign and the point"},
    {"(F1.0)", out_items(0.0), "*", "zero without room for its 0"},
    {"(F2.0)", out_items(0.3), "0.", "room for the zero"},
    {"(F3.0)", out_items(-0.22), "-0.", "room for sign and zero"},
    {"(F2.0)", out_items(0.6), "1.", "rounds up to a digit before the point"},
    {"(F2.1)", out_items(0.25), ".3", "a digit after the point needs no zero"},
    {"(F10.3)", out_items(1.0e300), "**********", "huge value"},
    {"(F8.3)", out_items(1.0e-300), "   0.000", "tiny value"},
    {"(F8.2)", out_items(INF), "********", "infinity: asterisks, never a word"},
    {"(F2.0)", out_items(-INF), "**", "negative infinity"},
  });
}

TEST(FormatOutput, ExponentForm)
{
  run_table({
    {"(E10.4)", out_items(9.81f), "0.9810E+01", "leading 0 when there is room"},
    {"(E10.4)", out_items(-1.19E-6f), "-.1190E-05", "no room for the leading 0"},
    {"(E11.4)", out_items(-1.19E-6f), "-0.1190E-05", "room for it"},
    {"(E10.4)", out_items(0.0), "0.0000E+00", "zero"},
    {"(E10.4)", out_items(1.0e-100), "0.1000E-99", "two-digit exponent still has its letter"},
    {"(E10.4)", out_items(1.0e100), "0.1000+101", "three-digit exponent drops the letter"},
    {"(E10.4)", out_items(1.0e-101), "0.1000-100", "negative three-digit exponent"},
    {"(E10.3)", out_items(0.99996), " 0.100E+01", "rounding carries into the exponent"},
    {"(E10.2)", out_items(0.125), "  0.13E+00", "exact tie away from zero"},
    {"(E12.3E3)", out_items(1.5e-200), "  0.150E-199", "Ee: three exponent digits with letter"},
    {"(E10.3E1)", out_items(2.0), "  0.200E+1", "Ee: one exponent digit"},
    {"(E10.3E1)", out_items(1.0e10), "**********", "exponent 11 does not fit one digit"},
    {"(E7.4)", out_items(1.0), "*******", "field too narrow"},
    {"(D11.3)", out_items(-2.5), " -0.250D+01", "D writes the letter D"},
    {"(SP,E11.4)", out_items(1.0), "+0.1000E+01", "SP"},
  });
}

TEST(FormatOutput, ScaleFactor)
{
  run_table({
    {"(1PE10.2)", out_items(1.0E5), "  1.00E+05", "1P: one digit before the point"},
    {"(1P,E12.4)", out_items(-0.000123), " -1.2300E-04", "1P, negative exponent"},
    {"(1PE10.2)", out_items(0.0), "  0.00E+00", "1P of zero"},
    {"(2PE12.4)", out_items(1234.5), "  12.345E+02", "2P: d + 1 significant digits"},
    {"(-1PE10.3)", out_items(1.5), " 0.015E+02", "-1P: a zero after the point"},
    {"(5PE10.3)", out_items(1.5), "**********", "k >= d + 2 leaves no digit"},
    {"(1P,F8.2)", out_items(1.5), "   15.00", "P scales F output"},
    {"(-2P,F8.4)", out_items(1.5), "  0.0150", "negative P on F"},
    {"(1P,E10.2,0P,E10.2)", out_items(1.0, 1.0), "  1.00E+00  0.10E+01", "0P ends it"},
    {"(1P,E9.2,F6.1)", out_items(1.0, 2.0), " 1.00E+00  20.0", "1P stays in force for F"},
  });
}

TEST(FormatOutput, GeneralForm)
{
  run_table({
    {"(G10.4)", out_items(123.4), " 123.4    ", "fixed form F6.1 and four blanks"},
    {"(G10.4)", out_items(0.01), "0.1000E-01", "below 0.1: exponent form"},
    {"(G10.4)", out_items(0.0), "0.0000E+00", "zero takes the exponent form"},
    {"(G10.4)", out_items(0.1), "0.1000    ", "0.1 is the lower end of the fixed range"},
    {"(G10.4)", out_items(0.099996), "0.1000    ", "rounds to 0.1000: fixed form"},
    {"(G10.4)", out_items(9999.4), " 9999.    ", "just below 10^d"},
    {"(G10.4)", out_items(9999.6), "0.1000E+05", "rounds to 10^d: exponent form"},
    {"(G10.4)", out_items(-5.0), "-5.000    ", "negative fixed"},
    {"(G12.4E3)", out_items(12.0), "  12.00     ", "Gw.dEe: e + 2 blanks"},
    {"(1P,G10.4)", out_items(123.4), " 123.4    ", "P does not touch the fixed form"},
    {"(1P,G10.4)", out_items(0.01), "1.0000E-02", "P applies to the exponent form (d + 1 digits)"},
    {"(G5.2)", out_items(42), "   42", "integer: as I5"},
    {"(G3.1)", out_items(true), "  T", "logical: as L3"},
    {"(G4.1)", out_items("AB"), "  AB", "text: as A4"},
  });
}

TEST(FormatOutput, IntegerLogicalText)
{
  run_table({
    {"(I6)", out_items(1000000), "******", "seven digits in six columns"},
    {"(I6)", out_items(-99999), "-99999", "exactly fits"},
    {"(I6)", out_items(0), "     0", "zero"},
    {"(I3.0)", out_items(0), "   ", "I3.0 of 0 is blank"},
    {"(I5.3)", out_items(7), "  007", "zero-padded to m digits"},
    {"(I5.3)", out_items(-7), " -007", "negative, padded"},
    {"(I20)", out_items(std::numeric_limits<long long>::min()), "-9223372036854775808", "lowest"},
    {"(SP,I4,SS,I4,SP,I4,S,I4)", out_items(5, 5, 0, 5), "  +5   5  +0   5", "sign modes"},
    {"(L3,L1)", out_items(true, false), "  TF", "logicals"},
    {"(A)", out_items("ABC  "), "ABC  ", "A writes the whole text, blanks included"},
    {"(A3)", out_items("ABCDE"), "ABC", "leftmost w characters"},
    {"(A6)", out_items("AB"), "    AB", "shorter text right-justified"},
    {"('1PAGE',A)", out_items("\x92"), "1PAGE\x92", "carriage control and bytes as data"},
  });
}

// Asterisk fields with report_overflow: the record up to and including the first asterisk field
// is produced, then the write stops with OUTPUT_CONVERSION. Without it: asterisks, status 0.
TEST(FormatOutput, ReportOverflowStopsAtFirstAsteriskField)
{
  const auto items = out_items(1, 123, 5);
  std::vector<std::string> recs;
  EXPECT_EQ(platform::format_records(
              "(I3,'|',I2,'|',I3)", items, recs, platform::WriteOptions{.report_overflow = true}),
            platform::ios::OUTPUT_CONVERSION);
  ASSERT_EQ(recs.size(), 1U);
  EXPECT_EQ(recs[0], "  1|**");

  recs.clear();
  EXPECT_EQ(platform::format_records("(I3,'|',I2,'|',I3)", items, recs), 0);
  ASSERT_EQ(recs.size(), 1U);
  EXPECT_EQ(recs[0], "  1|**|  5");

  recs.clear(); // the records before the overflowing one are kept too
  EXPECT_EQ(platform::format_records("(F4.1,/,F4.1)",
                                     out_items(1.0, 1.0e3),
                                     recs,
                                     platform::WriteOptions{.report_overflow = true}),
            platform::ios::OUTPUT_CONVERSION);
  EXPECT_EQ(recs, (std::vector<std::string>{" 1.0", "****"}));
}

// Every double has a finite decimal expansion; the engine rounds from it. Where the expansion
// has no tie at the printed digit, the C library's correctly rounded conversion must give the
// same digits (at a tie the library rounds to even and we away from zero, so ties are skipped:
// they occur for large values, whose expansion ends a few digits after the 17th).
TEST(FormatOutput, DigitsMatchCorrectlyRoundedConversion)
{
  std::mt19937_64 rng(12345);
  std::uniform_int_distribution<int> expo(-300, 300);
  std::uniform_real_distribution<double> mant(1.0, 10.0);
  char ref[64];
  for (int n = 0; n < 5000; ++n) {
    const double x = mant(rng) * std::pow(10.0, expo(rng)) * (n % 2 ? -1.0 : 1.0);
    char longer[80];
    std::snprintf(longer, sizeof longer, "%.40e", std::fabs(x)); // d.(40 digits)e+ddd
    if (std::string(longer + 18, 23) == "50000000000000000000000")
      continue; // an exact tie at the 17th significant digit
    std::vector<std::string> recs;
    ASSERT_EQ(platform::format_records("(1PE25.16E3)", out_items(x), recs), 0);
    std::snprintf(ref, sizeof ref, "%25.16E", x); // d.dddE+ddd; ours d.dddE+ddd with 3 digits
    std::string r(ref);
    const auto epos = r.find('E');
    const int e10 = std::stoi(r.substr(epos + 1));
    char exp3[16];
    std::snprintf(exp3, sizeof exp3, "%c%03d", e10 < 0 ? '-' : '+', e10 < 0 ? -e10 : e10);
    r = r.substr(0, epos + 1) + exp3;
    const auto trim = [](const std::string& s) { return s.substr(s.find_first_not_of(' ')); };
    ASSERT_EQ(trim(recs[0]), trim(r)) << "x = " << x;
  }
  std::uniform_real_distribution<double> mid(-1.0e6, 1.0e6);
  for (int n = 0; n < 5000; ++n) {
    const double x = mid(rng);
    std::vector<std::string> recs;
    ASSERT_EQ(platform::format_records("(F20.6)", out_items(x), recs), 0);
    std::snprintf(ref, sizeof ref, "%20.6f", x);
    ASSERT_EQ(recs[0], ref) << "x = " << x;
  }
}

// The interface-record line edited directly must be the engine's, byte for byte. The values:
// random bit patterns (every sign, binade and subnormal alike, zeros of both signs among them);
// exact binary ties at the ninth significant digit (m 2^-k with ten significant digits ending
// in 5, such as 1 + 2^-9 = 1.001953125, which the engine rounds away from zero and a
// round-to-even conversion would not); the neighbours of powers of ten, where the digits roll
// over to the next decade; and the extremes. A float's decimal exponent lies within -45 .. 38,
// so the three-digit exponent form of E16.8 is never met by these lines: the largest and
// smallest floats show the widest exponents they reach.
TEST(FormatOutput, InterfaceLineEditedDirectlyIsTheEnginesLine)
{
  std::vector<float> values;
  std::mt19937_64 rng(20240611);
  for (int n = 0; n < 2000000; ++n) {
    const auto bits = static_cast<std::uint32_t>(rng());
    const float x = std::bit_cast<float>(bits);
    if (std::isfinite(x))
      values.push_back(x);
  }
  int ties = 0;
  std::uniform_int_distribution<std::uint32_t> mant(1, (1U << 24) - 1);
  std::uniform_int_distribution<int> shift(1, 40);
  while (ties < 20000) {
    const float x = std::ldexp(static_cast<float>(mant(rng)), -shift(rng)); // exact
    char exact[80];
    std::snprintf(exact, sizeof exact, "%.30e", static_cast<double>(x));
    const std::string e(exact);                               // d.(30 digits)e-xx
    if (e[10] == '5' && e.find_first_not_of('0', 11) == 32) { // the 10th digit a 5, then zeros
      ++ties;
      values.push_back(x);
      values.push_back(-x);
    } else if (values.size() < 3000000) {
      values.push_back(x);
    }
  }
  for (int p = -45; p <= 38; ++p) {
    const float t = static_cast<float>(std::pow(10.0, p));
    for (float x = t, k = 0; k < 40; ++k, x = std::nextafter(x, 0.0f))
      values.insert(values.end(), {x, -x});
    for (float x = t, k = 0; k < 40;
         ++k, x = std::nextafter(x, std::numeric_limits<float>::infinity()))
      values.insert(values.end(), {x, -x});
  }
  values.insert(values.end(),
                {0.0f,
                 -0.0f,
                 std::numeric_limits<float>::max(),
                 -std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::min(),
                 std::numeric_limits<float>::denorm_min(),
                 -std::numeric_limits<float>::denorm_min(),
                 9.99999999e-1f,
                 0.5f,
                 1.001953125f});
  while (values.size() % 4 != 0)
    values.push_back(1.0f);

  // Names of 7, 0 and 10 characters, and a name with no characters at all (a continuation
  // line's, as a default string_view: no storage behind it).
  const std::array<std::string_view, 4> names = {"BELOAD1", "", "ABCDEFGHIJ", std::string_view()};
  std::vector<std::string> recs;
  for (std::size_t i = 0; i < values.size(); i += 4) {
    const std::span<const float, 4> V(values.data() + i, 4);
    const std::string_view name = names[(i / 4) % names.size()];
    std::array<char, 72> direct{};
    platform::edit_a8_1p4e16_8(name, V, direct);
    recs.clear();
    ASSERT_EQ(platform::format_records("(A8,1P,4E16.8)", out_items(name, V), recs), 0);
    ASSERT_EQ(recs.size(), 1U);
    ASSERT_EQ(std::string_view(direct.data(), direct.size()), recs[0])
      << "values " << V[0] << " " << V[1] << " " << V[2] << " " << V[3];
  }
}

} // namespace

} // namespace platform_format_output_test
