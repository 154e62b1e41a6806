// sequential_format.h: what the writer (sequential_writer.cpp) and the reader
// (sequential_reader.cpp) of the sequential results files share: the line layout, the formats
// of a header, a continuation and a control line at 16 and 24 digits, written and read, the
// characters of a text line and the bytes of an unformatted header record; and the small tests
// of a slot's form and width and of the control records' names. For those two files only: the
// routines they serve are declared in sequential.h.
#ifndef HELVIK_SEQUENTIAL_FORMAT_H
#define HELVIK_SEQUENTIAL_FORMAT_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "helvik/blocks.h"
#include "platform/text.h"

namespace helvik {

using Quad = std::array<float, 4>;

//! Characters of a line of a "DATE" or "TEXT" record, and the most characters of any text line.
inline constexpr int LINE = 72;

// A formatted header and continuation, as written (1P) and as read, 16 digits a number or, after
// a "FORMAT24" record, 24.
inline constexpr std::string_view HEAD16 = "(A8,1P,4E16.8)";
inline constexpr std::string_view HEAD24 = "(A8,1P,4E24.16)";
inline constexpr std::string_view CONT16 = "(8X,1P,4E16.8)";
inline constexpr std::string_view CONT24 = "(8X,1P,4E24.16)";
inline constexpr std::string_view READ_HEAD16 = "(A8,4E16.8)";
inline constexpr std::string_view READ_HEAD24 = "(A8,4E24.16)";
inline constexpr std::string_view READ_CONT16 = "(8X,4E16.8)";
inline constexpr std::string_view READ_CONT24 = "(8X,4E24.16)";
// "IEND" and the "FORMAT" records: two decimals in the fields of the file's width.
inline constexpr std::string_view CONTROL16 = "(A8,4F16.2)";
inline constexpr std::string_view CONTROL24 = "(A8,4(16X,F8.2))";
//! The bytes of an unformatted header record: 8 name characters and four reals.
inline constexpr std::size_t HEADER_BYTES = 24;

// The slot's form and width, and the names of the control records.
inline bool is_formatted(const ResultsFile& F)
{
  return platform::text_eq(F.kind.view(), "FORMATTED");
}

// Width 24 takes the 24-digit forms; every other width the 16-digit ones, so that no width
// leaves numbers out of the file.
inline bool wide(const ResultsFile& F)
{
  return F.width == 24;
}

inline bool is_format_name(std::string_view NAME)
{
  return NAME.substr(0, std::min<std::size_t>(NAME.size(), 6)) == "FORMAT";
}

inline bool is_control(std::string_view NAME)
{
  return platform::text_eq(NAME, "IEND") || is_format_name(NAME);
}

inline int clamp_int(double V)
{
  return static_cast<int>(std::clamp(V, double(INT_MIN), double(INT_MAX)));
}

// The integer part of X (a width read from a file), bounded; 0 for not a number.
inline int whole(float X)
{
  return std::isnan(X) ? 0 : clamp_int(std::trunc(static_cast<double>(X)));
}

} // namespace helvik

#endif // HELVIK_SEQUENTIAL_FORMAT_H
