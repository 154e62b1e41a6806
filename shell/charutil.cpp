// charutil.cpp: character routines on fixed-length, blank-filled texts.
#include "shell/charutil.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/recio.h"

namespace shell {

namespace {

bool is_blank_or_nul(char C)
{
  return C == ' ' || C == '\0';
}

char upper(char C)
{
  return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

char lower(char C)
{
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Character I (from 1) of T; a blank beyond its end.
char char_at(std::string_view T, int I)
{
  return (I >= 1 && I <= static_cast<int>(T.size())) ? T[static_cast<std::size_t>(I - 1)] : ' ';
}

// TEXT begins with DELIM at position P; a piece that would run past the end counts as DELIM.
bool delim_at(std::string_view TEXT, int P, std::string_view DELIM)
{
  const int n = static_cast<int>(TEXT.size());
  const int d = static_cast<int>(DELIM.size());
  if (P + d - 1 > n)
    return true;
  return TEXT.substr(static_cast<std::size_t>(P - 1), DELIM.size()) == DELIM;
}

} // namespace

int LENTRM(std::string_view TEXT)
{
  return platform::len_trim(TEXT);
}

int LENSTR(std::string_view TEXT)
{
  return platform::len_trim(TEXT);
}

int NBLPOS(std::string_view TEXT)
{
  for (std::size_t i = 0; i < TEXT.size(); ++i)
    if (!is_blank_or_nul(TEXT[i]))
      return static_cast<int>(i) + 1;
  return -1;
}

int FIRSTC(std::string_view TEXT)
{
  const int p = NBLPOS(TEXT);
  return p < 0 ? static_cast<int>(TEXT.size()) + 1 : p;
}

void UPCASE(platform::Chars TEXT, int N)
{
  const int n = std::min(N, TEXT.size());
  for (int i = 1; i <= n; ++i)
    TEXT(i) = upper(TEXT(i));
}

void UPCASE(platform::Chars TEXT)
{
  UPCASE(TEXT, TEXT.size());
}

void GETTOK(std::string_view TEXT, int N, std::string_view DELIM, platform::Chars TOKEN, int& IERR)
{
  TOKEN.fill();
  IERR = 0;
  if (N <= 0)
    return;
  if (DELIM.empty())
    DELIM = " ";
  const int n = static_cast<int>(TEXT.size());
  const int d = static_cast<int>(DELIM.size());
  int p = 1;
  for (int k = 1; k <= N; ++k) {
    // A run of delimiters is passed over one whole delimiter at a time, so that "::::"
    // between two tokens separates them like "::".
    while (p <= n && delim_at(TEXT, p, DELIM))
      p += (p + d - 1 <= n) ? d : 1;
    if (p > n) {
      IERR = -1;
      return;
    }
    int e = p; // the token runs from p to e - 1
    while (e <= n - d + 1 && !delim_at(TEXT, e, DELIM))
      ++e;
    if (e > n - d + 1)
      e = n + 1; // no further delimiter: the token runs to the end
    if (k == N) {
      TOKEN = TEXT.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(e - p));
      return;
    }
    p = e;
  }
}

void LSTWRD(std::string_view OP, platform::Chars LINE, int K, platform::Chars VALUE)
{
  const bool get = platform::text_eq(OP, "GET");
  const bool put = platform::text_eq(OP, "PUT");
  if (!get && !put)
    return;
  const int n = LINE.size();
  int p = 1; // start of word i
  for (int i = 1; i <= K; ++i) {
    int b = p;
    while (b <= n && LINE(b) != ' ')
      ++b;
    if (b > n)
      return; // word i has no blank after it: nothing is done
    int q = b;
    while (q <= n && LINE(q) == ' ')
      ++q;
    if (q > n) {
      // LINE ends before word K + 1: K - i words are missing between word i and VALUE
      if (get) {
        VALUE.fill();
        return;
      }
      std::string tail;
      for (int m = 0; m < K - i; ++m)
        tail += ", ";
      tail += VALUE.trimmed();
      LINE.sub(b + 1, n) = tail;
      return;
    }
    p = q;
  }
  if (get) {
    int e = p;
    while (e <= n && LINE(e) != ' ')
      ++e;
    VALUE = LINE.sub(p, e - 1).view();
  } else {
    LINE.sub(p, n) = VALUE.view();
  }
}

void STREDT(platform::Chars TEXT, std::string_view CODE)
{
  const char c1 = upper(char_at(CODE, 1));
  const char c2 = upper(char_at(CODE, 2));
  const int n = TEXT.size();
  const int f = FIRSTC(TEXT);
  const int e = LENSTR(TEXT);

  if (c1 == 'L' && c2 == 'O') {
    for (int i = 1; i <= n; ++i)
      TEXT(i) = lower(TEXT(i));
  } else if (c1 == 'L' && c2 == 'E') {
    if (e > 0 && f >= 2) {
      const std::string content(TEXT.sub(f, e).view());
      TEXT.sub(1, e) = content;
    }
  } else if (c1 == '+' && c2 == 'H') {
    for (int i = f + 1; i <= e - 1; ++i)
      if (TEXT(i) == ' ')
        TEXT(i) = '-';
  } else if (c1 == '-' && c2 == 'H') {
    for (int i = f + 1; i <= e - 1; ++i)
      if (TEXT(i) == '-')
        TEXT(i) = ' ';
  } else if (c1 == '-' && c2 == 'T') {
    for (int i = f; i <= e; ++i)
      if (TEXT(i) == '\t')
        TEXT(i) = ' ';
  } else if (c1 == 'X' && c2 == ':') {
    const std::string_view drop = CODE.size() > 2 ? CODE.substr(2) : std::string_view{};
    std::string kept;
    for (int i = 1; i <= n; ++i)
      if (drop.find(TEXT(i)) == std::string_view::npos)
        kept += TEXT(i);
    TEXT = kept;
  } else if (c1 == 'U') {
    UPCASE(TEXT, n);
  } else if (c1 == 'R') {
    if (e > 0 && e < n) {
      const std::string content(TEXT.sub(f, e).view());
      TEXT.fill();
      TEXT.sub(n - static_cast<int>(content.size()) + 1, n) = content;
    }
  } else if (c1 == 'C') {
    if (e > 0) {
      const std::string content(TEXT.sub(f, e).view());
      const int m = static_cast<int>(content.size());
      int s = (n - m) / 2 + 1;
      if ((n - m) % 2 == 1 && CODE.size() >= 7 && (CODE[6] == 'L' || CODE[6] == 'l'))
        s = (n - m) / 2 + 2;
      TEXT.fill();
      TEXT.sub(s, s + m - 1) = content;
    }
  } else if (c1 == 'I') {
    for (int i = 1; i <= n; ++i)
      if (TEXT(i) >= 'a' && TEXT(i) <= 'z')
        return; // the text is already in mixed case
    for (int i = n; i >= 2; --i)
      if (TEXT(i) >= 'A' && TEXT(i) <= 'Z' && TEXT(i - 1) != ' ')
        TEXT(i) = lower(TEXT(i));
  }
}

namespace {

enum class Match { NONE, COUNTED, EXACT };

// One entry of ABBMAT: W and E are the trimmed word and entry.
Match abbreviation_match(std::string_view W, std::string_view E)
{
  const int d = static_cast<int>(W.size());
  const int t = static_cast<int>(E.size());
  if (d == 0)
    return t == 0 ? Match::EXACT : Match::NONE;
  int i = 1;
  int j = 1;
  for (;;) {
    const char cw = upper(char_at(W, i));
    if (cw != upper(char_at(E, j))) {
      if (cw != '-')
        return Match::NONE;
      // The word skips the rest of this hyphenated part of the entry.
      while (j <= t && char_at(E, j) != '-' && char_at(E, j) != ' ')
        ++j;
      if (j > t || char_at(E, j) != '-')
        return Match::NONE;
    }
    if (i >= d || j >= t)
      return t == d ? Match::EXACT : Match::COUNTED;
    ++i;
    ++j;
  }
}

} // namespace

int ABBMAT(std::string_view WORD, std::span<const std::string_view> LIST, int N)
{
  const std::string_view w = platform::trim(WORD);
  const int count = std::min(N, static_cast<int>(LIST.size()));
  int matches = 0;
  int last = 0;
  for (int i = 1; i <= count; ++i) {
    const Match m = abbreviation_match(w, platform::trim(LIST[static_cast<std::size_t>(i - 1)]));
    if (m == Match::EXACT)
      return i;
    if (m == Match::COUNTED) {
      ++matches;
      last = i;
    }
  }
  return matches == 1 ? last : -matches;
}

void INTTXT(int IVAL, std::string_view CODE, platform::Chars TEXT, int WIDTH, int& NCHAR)
{
  platform::FixedText<20> num;
  platform::write_internal(num.chars(), "(I20)", IVAL);
  const std::string_view digits = num.view().substr(static_cast<std::size_t>(FIRSTC(num) - 1));
  const int n = static_cast<int>(digits.size());
  const char code = char_at(CODE, 1);
  TEXT.fill();
  switch (code) {
  case 'C': {
    const int s = (WIDTH - n) / 2 + 1;
    TEXT.sub(s, s + n - 1) = digits;
    NCHAR = WIDTH;
    break;
  }
  case 'R':
  case 'Z':
    TEXT.sub(WIDTH - n + 1, WIDTH) = digits;
    if (code == 'Z') {
      if (IVAL < 0) {
        TEXT(1) = '-';
        for (int i = 2; i <= std::min(WIDTH - n + 1, TEXT.size()); ++i)
          TEXT(i) = '0';
      } else {
        for (int i = 1; i <= std::min(WIDTH - n, TEXT.size()); ++i)
          TEXT(i) = '0';
      }
    }
    NCHAR = WIDTH;
    break;
  default:
    TEXT = digits;
    NCHAR = n;
    break;
  }
}

double TXTREA(std::string_view TEXT, int& IERR)
{
  IERR = 0;
  const int a = platform::len_trim(TEXT);
  if (a == 0)
    return 0.0;
  const std::string_view t = TEXT.substr(0, static_cast<std::size_t>(a));
  if (t.find_first_of("0123456789") == std::string_view::npos) {
    IERR = -3;
    return 0.0;
  }
  // The width is the text's length, written with two digits at least; no implied decimals, so
  // a number without a point is a whole number.
  platform::FixedText<12> fmt;
  platform::write_internal(fmt.chars(), "('(D',I2.2,'.0)')", a);
  double value = 0.0;
  const int ios = platform::read_internal(t, fmt.trimmed(), value);
  if (ios != 0) {
    IERR = ios;
    return 0.0;
  }
  return value;
}

int TXTINT(std::string_view TEXT, int& IERR)
{
  const double v = TXTREA(TEXT, IERR);
  if (IERR != 0)
    return 0;
  if (std::fabs(v) <= 2147483647.0) {
    const double t = std::trunc(v);
    IERR = (t != v) ? -2 : 0;
    return static_cast<int>(t);
  }
  IERR = -1;
  return v < 0.0 ? -2147483647 : 2147483647;
}

} // namespace shell
