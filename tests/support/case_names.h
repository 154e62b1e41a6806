// case_names.h: names for the cases of table-driven tests, so that every case keeps one short
// readable name from build to build (test lists, CTest names, failure lines) instead of the bytes
// of its parameter. CTest registers each case under its test name (the test discovery leaves the
// printed parameter out), so every instantiation names its cases:
//   INSTANTIATE_TEST_SUITE_P(Types, WaveDispatch, ::testing::ValuesIn(WAVE_CASES),
//                            test_support::CaseName());
// A case type with a `name` field is named by it; bring the printer below into the test's
// namespace (`using test_support::PrintTo;`) and its failure lines show that name too. A case
// type without one gets a PrintTo of its key values beside it, and is named by what it prints.
#ifndef TESTS_SUPPORT_CASE_NAMES_H
#define TESTS_SUPPORT_CASE_NAMES_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace test_support {

//! TEXT as a test name: letters and digits kept, every other run of characters one '_' (none at
//! either end); "empty" for a TEXT without letters or digits.
inline std::string case_name(std::string_view TEXT)
{
  std::string out;
  bool gap = false;
  for (const char c : TEXT) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) {
      gap = !out.empty();
      continue;
    }
    if (gap)
      out += '_';
    gap = false;
    out += c;
  }
  return out.empty() ? "empty" : out;
}

//! A case that carries its own name.
template<class C>
concept NamedCase = requires(const C& c)
{
  std::string_view(c.name);
};

//! Prints a named case as its name. Found for a test's case types once the test's namespace
//! holds `using test_support::PrintTo;`; a PrintTo of the case type's own takes precedence.
template<class C>
requires NamedCase<C>
void PrintTo(const C& c, std::ostream* os)
{
  *os << case_name(c.name);
}

//! Name generator of INSTANTIATE_TEST_SUITE_P: a case's `name` field, else the case as it prints
//! (its PrintTo), made a test name by case_name; after `prefix` where one is given (the case 3
//! of CaseName{"write"} is write_3).
struct CaseName {
  std::string_view prefix;

  template<class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const
  {
    std::string text(prefix);
    text += ' ';
    if constexpr (NamedCase<P>)
      text += info.param.name;
    else
      text += ::testing::PrintToString(info.param);
    return case_name(text);
  }
};

} // namespace test_support

#endif // TESTS_SUPPORT_CASE_NAMES_H
