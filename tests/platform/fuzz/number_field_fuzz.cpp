// number_field_fuzz.cpp: libFuzzer target that compares the two readings of a real field. A field
// with no blank after its first other character is read where it stands; one with such a blank
// is first copied without its blanks (BN, the default). Each input is a control byte, a position
// byte and the field's text: the text, its blanks after its first other character dropped, is
// read by the F, E, D or G edit, the d and the scale factor the control byte chooses, once as it
// stands and once with a blank put after its first other character (at the position byte's
// choice) in a field one column wider. Both readings must give the same status and the same
// value, bit for bit, in single and in double precision; a difference aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/recio.h"

// The reader asserts the room of its digits and exponent; the target is there to trip them.
#ifdef NDEBUG
#error "the number reader's fuzz target needs its asserts: build it without NDEBUG"
#endif

namespace {

//! The longest field tried: past the mantissa digits the reader keeps (800) and its buffer.
constexpr std::size_t MOST_COLUMNS = 1200;

//! The status of reading FIELD (one record) by FMT into V.
template<class T>
int read_field(const std::string& FIELD, const std::string& FMT, T& V)
{
  V = T{};
  return platform::read_internal_items(
    FIELD, static_cast<int>(FIELD.size()), FMT, platform::in_items(V));
}

//! The format of one real of width W by EDIT with D decimals and scale factor K.
std::string real_format(char EDIT, std::size_t W, int D, int K)
{
  return "(" + std::to_string(K) + "P," + EDIT + std::to_string(W) + "." + std::to_string(D) + ")";
}

//! Both readings of the two fields in the precision of T agree.
template<class T>
void compare(const std::string& IN_PLACE,
             const std::string& COPIED,
             const std::string& FMT_IN_PLACE,
             const std::string& FMT_COPIED)
{
  T a{};
  T b{};
  const int sa = read_field(IN_PLACE, FMT_IN_PLACE, a);
  const int sb = read_field(COPIED, FMT_COPIED, b);
  if (sa != sb || (sa == 0 && std::memcmp(&a, &b, sizeof(T)) != 0))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 3)
    return 0;
  const unsigned control = DATA[0];
  const unsigned position = DATA[1];
  const std::string_view text(reinterpret_cast<const char*>(DATA + 2),
                              std::min(SIZE - 2, MOST_COLUMNS));
  // The field read in place: leading blanks kept, no blank after its first other character.
  std::string field;
  std::size_t first = std::string::npos;
  for (const char c : text) {
    if (c == ' ' && first != std::string::npos)
      continue;
    if (c != ' ' && first == std::string::npos)
      first = field.size();
    field.push_back(c);
  }
  if (first == std::string::npos)
    return 0; // all blank: no other character to put a blank after
  // The same field with a blank after its first other character, where the position byte says.
  std::string copied = field;
  copied.insert(first + 1 + position % (field.size() - first), 1, ' ');

  const char edit = "FEDG"[control & 3];
  const int d = static_cast<int>((control >> 2) & 7);
  const int k = static_cast<int>((control >> 5) & 7) - 3;
  const std::string fmt_in_place = real_format(edit, field.size(), d, k);
  const std::string fmt_copied = real_format(edit, copied.size(), d, k);
  if (platform::check_format(fmt_in_place) != platform::ios::OK ||
      platform::check_format(fmt_copied) != platform::ios::OK)
    return 0;
  compare<float>(field, copied, fmt_in_place, fmt_copied);
  compare<double>(field, copied, fmt_in_place, fmt_copied);
  return 0;
}
