// listing_compare.h: a listing compared with its stored reference (its blessed listing). What
// changes from run to run or host to host is masked first: dates, times of day, the host's
// answers in the run banner and the CPU seconds. Then text and integers must match exactly and
// reals to one unit of the last digit the reference prints: 0.1288E-02 matches 0.1287E-02 and
// 0.1289E-02, not 0.1290E-02; 100.000 matches 99.999; 42 matches 42 only.
#ifndef TESTS_SUPPORT_LISTING_COMPARE_H
#define TESTS_SUPPORT_LISTING_COMPARE_H

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

//! What stands where a masked value stood.
inline constexpr std::string_view MASK = "<masked>";

//! LINE with what depends on the run's date and host masked: dates DD-MON-YYYY become
//! "DD-MON-YYYY", times HH:MM:SS become "HH:MM:SS", the values of the banner's host fields
//! (computer, operating system, user, CPU id, installation) and the CPU seconds of the closing
//! lines become MASK. A masked field followed by another field on its line keeps its width, so
//! that the next field keeps its column.
inline std::string mask_listing_line(const std::string& LINE)
{
  static const std::regex DATE(
    "[0-9]{2}-(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC)-[0-9]{4}");
  static const std::regex TIME("[0-9]{2}:[0-9]{2}:[0-9]{2}");
  std::string s = std::regex_replace(LINE, DATE, "DD-MON-YYYY");
  s = std::regex_replace(s, TIME, "HH:MM:SS");

  constexpr std::string_view CPU_TIME = " CPU TIME CONSUMPTION: ";
  if (s.rfind(CPU_TIME, 0) == 0)
    return std::string(CPU_TIME) + std::string(MASK);
  // The scratch database of an interface-mode run is named by the user and the process number.
  constexpr std::string_view DIRECT_FILE = " Direct file opened: ";
  if (s.rfind(DIRECT_FILE, 0) == 0)
    return std::string(DIRECT_FILE) + std::string(MASK);

  // Banner fields: "<label> : <value>", the value running to the next label or the line end.
  static const std::vector<std::string> HOST_LABELS = {"Computer         :",
                                                       "Operating system :",
                                                       "User id      :",
                                                       "CPU id           :",
                                                       "Installation     :"};
  static const std::vector<std::string> ALL_LABELS = {"Program id   :",
                                                      "Release date :",
                                                      "Access time  :",
                                                      "User id      :",
                                                      "Computer         :",
                                                      "Impl. update     :",
                                                      "Operating system :",
                                                      "CPU id           :",
                                                      "Installation     :"};
  for (const std::string& label : HOST_LABELS) {
    const std::size_t at = s.find(label);
    if (at == std::string::npos)
      continue;
    const std::size_t from = at + label.size();
    std::size_t to = s.size();
    for (const std::string& other : ALL_LABELS) {
      const std::size_t next = s.find(other, from);
      if (next != std::string::npos && next < to)
        to = next;
    }
    std::string value = " " + std::string(MASK);
    if (to < s.size() && value.size() < to - from)
      value.resize(to - from, ' ');
    s.replace(from, to - from, value);
  }
  return s;
}

//! Every line of LINES masked.
inline std::vector<std::string> mask_listing(const std::vector<std::string>& LINES)
{
  std::vector<std::string> out;
  out.reserve(LINES.size());
  for (const std::string& l : LINES)
    out.push_back(mask_listing_line(l));
  return out;
}

namespace detail {

// A line cut into pieces: text, number, text, number, ..., text (always odd in count).
inline std::vector<std::string> split_numbers(const std::string& LINE)
{
  static const std::regex NUMBER("[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][-+]?[0-9]+)?");
  std::vector<std::string> pieces;
  std::size_t done = 0;
  for (std::sregex_iterator it(LINE.begin(), LINE.end(), NUMBER), end; it != end; ++it) {
    pieces.push_back(LINE.substr(done, static_cast<std::size_t>(it->position()) - done));
    pieces.push_back(it->str());
    done = static_cast<std::size_t>(it->position() + it->length());
  }
  pieces.push_back(LINE.substr(done));
  return pieces;
}

// One unit of the last digit TOKEN prints (a real: it holds a decimal point); nullopt for an
// integer.
inline std::optional<double> last_digit_unit(const std::string& TOKEN)
{
  const std::size_t point = TOKEN.find('.');
  if (point == std::string::npos)
    return std::nullopt;
  const std::size_t e = TOKEN.find_first_of("EeDd");
  const std::size_t mantissa_end = e == std::string::npos ? TOKEN.size() : e;
  const int decimals = static_cast<int>(mantissa_end - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(TOKEN.c_str() + e + 1);
  return std::pow(10.0, exponent - decimals);
}

inline double real_value(std::string TOKEN)
{
  for (char& c : TOKEN)
    if (c == 'D' || c == 'd')
      c = 'E';
  return std::strtod(TOKEN.c_str(), nullptr);
}

} // namespace detail

//! Whether the (masked) line GOT stands for the reference line WANT: equal text and integers,
//! and each real within one unit of the last digit WANT prints. Numbers are right-aligned in
//! their fields, so a number must end in the same column; the blanks before it may differ
//! (100.000 and 99.999 in F10.3).
inline bool listing_line_matches(const std::string& WANT, const std::string& GOT)
{
  if (WANT == GOT)
    return true;
  const std::vector<std::string> w = detail::split_numbers(WANT);
  const std::vector<std::string> g = detail::split_numbers(GOT);
  if (w.size() != g.size())
    return false;
  std::size_t wend = 0; // column after the piece, in WANT and in GOT
  std::size_t gend = 0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    wend += w[i].size();
    gend += g[i].size();
    if (i % 2 == 0) { // text between the numbers: equal, but for blanks before a number
      const bool before_number = i + 1 < w.size();
      const auto text = [before_number](const std::string& s) {
        return before_number ? s.substr(0, s.find_last_not_of(' ') + 1) : s;
      };
      if (text(w[i]) != text(g[i]))
        return false;
      continue;
    }
    if (wend != gend)
      return false; // the number's field has moved
    if (w[i] == g[i])
      continue;
    const std::optional<double> unit = detail::last_digit_unit(w[i]);
    if (!unit || !detail::last_digit_unit(g[i]))
      return false; // an integer, or a real against an integer
    const double diff = std::fabs(detail::real_value(w[i]) - detail::real_value(g[i]));
    if (diff > *unit * (1.0 + 1e-9))
      return false;
  }
  return true;
}

//! The first difference between the reference WANT and the (masked) listing GOT, described
//! with its line number and both lines; empty when GOT matches WANT line by line.
inline std::string listing_difference(const std::vector<std::string>& WANT,
                                      const std::vector<std::string>& GOT)
{
  const std::size_t n = WANT.size() < GOT.size() ? WANT.size() : GOT.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!listing_line_matches(WANT[i], GOT[i]))
      return "line " + std::to_string(i + 1) + ":\n  reference: [" + WANT[i] + "]\n  listing:   [" +
             GOT[i] + "]";
  }
  if (WANT.size() != GOT.size())
    return "the reference has " + std::to_string(WANT.size()) + " lines, the listing " +
           std::to_string(GOT.size()) + "; first extra line: [" +
           (WANT.size() > n ? WANT[n] : GOT[n]) + "]";
  return "";
}

} // namespace test_support

#endif // TESTS_SUPPORT_LISTING_COMPARE_H
