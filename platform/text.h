// text.h: fixed-length, blank-padded texts: the owning FixedText<N> and the view Chars that a
// routine receives for a text argument of any length. Trailing blanks and NULs never count:
// trimming ignores them and comparisons pad the shorter text with blanks.
#ifndef PLATFORM_TEXT_H
#define PLATFORM_TEXT_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

//! Length of T without its trailing blanks and NUL characters.
int len_trim(std::string_view T);

//! T without its trailing blanks and NUL characters.
std::string_view trim(std::string_view T);

//! Compares A and B as blank-padded texts (the shorter is extended with blanks; a trailing NUL
//! counts as a blank). Returns <0, 0 or >0 by unsigned byte order.
int text_compare(std::string_view A, std::string_view B);

//! True when A and B are equal as blank-padded texts.
inline bool text_eq(std::string_view A, std::string_view B)
{
  return text_compare(A, B) == 0;
}

//! A mutable view of a fixed-length text owned elsewhere (a routine's text argument). Assigning
//! copies and blank-fills or cuts at the view's length, as a fixed-length text assignment does.
class Chars {
public:
  constexpr Chars() = default;
  constexpr Chars(char* data, int len)
    : p_(data)
    , n_(len < 0 ? 0 : len)
  {}
  template<std::size_t N>
  constexpr Chars(std::array<char, N>& a)
    : p_(a.data())
    , n_(static_cast<int>(N))
  {}

  constexpr int size() const { return n_; }
  constexpr char* data() const { return p_; }
  constexpr std::string_view view() const { return {p_, static_cast<std::size_t>(n_)}; }
  constexpr operator std::string_view() const { return view(); }
  std::string_view trimmed() const { return trim(view()); }
  int len_trim() const { return platform::len_trim(view()); }
  std::string str() const { return std::string(view()); }

  //! Character I, counted from 1.
  char& operator()(int I) const { return p_[I - 1]; }

  //! The substring of characters FIRST to LAST, counted from 1 (clamped to the text).
  Chars sub(int FIRST, int LAST) const;

  //! Copies S in, blank-filling or cutting at the view's length.
  void assign(std::string_view S) const;
  const Chars& operator=(std::string_view S) const
  {
    assign(S);
    return *this;
  }
  void fill(char C = ' ') const;

private:
  char* p_ = nullptr;
  int n_ = 0;
};

//! T with its characters below the blank (NUL padding, a tab, a carriage return) made blanks,
//! as a text read from a file is echoed, so that a listing stays text.
void blank_control_characters(Chars T);

//! A blank-padded text of N characters held by value (a block member, a local).
template<int N>
class FixedText {
  static_assert(N > 0);

public:
  FixedText() { c_.fill(' '); }
  FixedText(std::string_view S) { chars().assign(S); }
  FixedText(const char* S) { chars().assign(S); }

  static constexpr int size() { return N; }
  char* data() { return c_.data(); }
  const char* data() const { return c_.data(); }
  std::string_view view() const { return {c_.data(), static_cast<std::size_t>(N)}; }
  operator std::string_view() const { return view(); }
  std::string_view trimmed() const { return trim(view()); }
  int len_trim() const { return platform::len_trim(view()); }
  std::string str() const { return std::string(view()); }
  Chars chars() { return Chars(c_.data(), N); }
  operator Chars() { return chars(); }

  char& operator()(int I) { return c_[static_cast<std::size_t>(I - 1)]; }
  char operator()(int I) const { return c_[static_cast<std::size_t>(I - 1)]; }
  Chars sub(int FIRST, int LAST) { return chars().sub(FIRST, LAST); }

  FixedText& operator=(std::string_view S)
  {
    chars().assign(S);
    return *this;
  }
  FixedText& operator=(const char* S) { return *this = std::string_view(S); }
  void fill(char C = ' ') { c_.fill(C); }

  friend bool operator==(const FixedText& A, const FixedText& B)
  {
    return text_eq(A.view(), B.view());
  }
  friend bool operator==(const FixedText& A, std::string_view B) { return text_eq(A.view(), B); }
  friend bool operator==(const FixedText& A, const char* B)
  {
    return text_eq(A.view(), std::string_view(B));
  }

private:
  std::array<char, N> c_;
};

} // namespace platform

#endif // PLATFORM_TEXT_H
