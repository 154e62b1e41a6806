// text.cpp: trimming, comparison and assignment of fixed-length texts.
#include "platform/text.h"

#include <algorithm>
#include <cstring>

namespace platform {

int len_trim(std::string_view T)
{
  std::size_t n = T.size();
  while (n > 0 && (T[n - 1] == ' ' || T[n - 1] == '\0'))
    --n;
  return static_cast<int>(n);
}

std::string_view trim(std::string_view T)
{
  return T.substr(0, static_cast<std::size_t>(len_trim(T)));
}

void blank_control_characters(Chars T)
{
  for (int k = 1; k <= T.size(); ++k)
    if (static_cast<unsigned char>(T(k)) < ' ')
      T(k) = ' ';
}

int text_compare(std::string_view A, std::string_view B)
{
  // Equal bytes other than NUL are equal whatever follows them: the common start at once (the
  // readers compare record names many times a record, most unequal in their first byte).
  const std::size_t common = std::min(A.size(), B.size());
  std::size_t i = 0;
  while (i < common && A[i] == B[i] && A[i] != '\0')
    ++i;
  if (i < common && A[i] != B[i] && A[i] != '\0' && B[i] != '\0') // differ where neither is NUL
    return static_cast<unsigned char>(A[i]) < static_cast<unsigned char>(B[i]) ? -1 : 1;
  const std::size_t n = std::max(A.size(), B.size());
  for (; i < n; ++i) {
    char a = i < A.size() ? A[i] : ' ';
    char b = i < B.size() ? B[i] : ' ';
    // A NUL counts as a blank only where the rest of the text is blank or NUL.
    if (a == '\0' && len_trim(A.substr(i)) == 0)
      a = ' ';
    if (b == '\0' && len_trim(B.substr(i)) == 0)
      b = ' ';
    if (a != b)
      return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1;
  }
  return 0;
}

Chars Chars::sub(int FIRST, int LAST) const
{
  FIRST = std::max(FIRST, 1);
  LAST = std::min(LAST, n_);
  if (LAST < FIRST)
    return Chars(p_ + std::min(std::max(FIRST - 1, 0), n_), 0);
  return Chars(p_ + (FIRST - 1), LAST - FIRST + 1);
}

void Chars::assign(std::string_view S) const
{
  const std::size_t n = static_cast<std::size_t>(n_);
  const std::size_t k = std::min(n, S.size());
  if (k > 0)
    std::memmove(p_, S.data(), k); // S may overlap this text
  if (n > k)
    std::memset(p_ + k, ' ', n - k);
}

void Chars::fill(char C) const
{
  if (n_ > 0)
    std::memset(p_, C, static_cast<std::size_t>(n_));
}

} // namespace platform
