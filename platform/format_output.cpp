// format_output.cpp: output editing (I, F, E, D, G, L, A, literals, positioning) into records
// in memory, list-directed output, and the conversions of C++ values into output items.
//
// Reals are edited from their exact decimal expansion (exact_decimal), rounded once to the
// digits the field shows, halves away from zero: F5.2 of 0.125 (exactly representable) is
// " 0.13", while 0.145 (stored as 0.14499999999999999...) is " 0.14".
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format_internal.h"
#include "platform/recio.h"

namespace platform {

NonFiniteEdits non_finite_edits;

} // namespace platform

namespace platform::fmt {

void exact_decimal(double X, Decimal& DEC)
{
  DEC.n = 0;
  DEC.exp10 = 0;
  const double x = std::fabs(X);
  if (x == 0.0)
    return;
  // x = mant * 2^e2 exactly, mant odd.
  int e2 = 0;
  const double m = std::frexp(x, &e2);
  std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(m, 53));
  e2 -= 53;
  while ((mant & 1U) == 0) {
    mant >>= 1;
    ++e2;
  }
  // N = mant * 2^e2 (e2 >= 0) or mant * 5^-e2 (e2 < 0, then x = N / 10^-e2), in base 1e9 limbs.
  constexpr std::uint64_t BASE = 1000000000U;
  std::array<std::uint32_t, (MAX_DECIMAL_DIGITS + 8) / 9> limb{}; // N has at most 767 digits
  int nl = 0;
  while (mant != 0) {
    limb[static_cast<std::size_t>(nl++)] = static_cast<std::uint32_t>(mant % BASE);
    mant /= BASE;
  }
  const auto multiply = [&](std::uint64_t f) {
    std::uint64_t carry = 0;
    for (int i = 0; i < nl; ++i) {
      const std::uint64_t t = limb[static_cast<std::size_t>(i)] * f + carry;
      limb[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(t % BASE);
      carry = t / BASE;
    }
    while (carry != 0) {
      limb[static_cast<std::size_t>(nl++)] = static_cast<std::uint32_t>(carry % BASE);
      carry /= BASE;
    }
  };
  int frac = 0; // decimal places of N
  if (e2 >= 0) {
    for (int left = e2; left > 0; left -= 28)
      multiply(std::uint64_t{1} << std::min(left, 28));
  } else {
    frac = -e2;
    constexpr std::uint64_t FIVE13 = 1220703125U; // 5^13, the largest power of 5 below 2^32
    int left = frac;
    for (; left >= 13; left -= 13)
      multiply(FIVE13);
    std::uint64_t f = 1;
    for (; left > 0; --left)
      f *= 5;
    multiply(f);
  }
  // Decimal digits, most significant first.
  char* out = DEC.digits.data();
  int n = 0;
  {
    std::array<char, 10> head{};
    int h = 0;
    for (std::uint32_t v = limb[static_cast<std::size_t>(nl - 1)]; v != 0; v /= 10)
      head[static_cast<std::size_t>(h++)] = static_cast<char>('0' + v % 10);
    while (h > 0)
      out[n++] = head[static_cast<std::size_t>(--h)];
  }
  for (int i = nl - 2; i >= 0; --i) {
    std::uint32_t v = limb[static_cast<std::size_t>(i)];
    for (int j = 8; j >= 0; --j) {
      out[n + j] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    n += 9;
  }
  DEC.exp10 = n - frac;
  while (n > 0 && out[n - 1] == '0')
    --n;
  DEC.n = n;
}

void round_decimal(Decimal& DEC, int K)
{
  if (DEC.n == 0 || K >= DEC.n)
    return;
  if (K < 0) {
    DEC.n = 0;
    return;
  }
  const bool up = DEC.digits[static_cast<std::size_t>(K)] >= '5';
  int n = K;
  if (up) {
    int i = K - 1;
    while (i >= 0 && DEC.digits[static_cast<std::size_t>(i)] == '9')
      --i;
    if (i < 0) {
      DEC.digits[0] = '1';
      n = 1;
      ++DEC.exp10;
    } else {
      ++DEC.digits[static_cast<std::size_t>(i)];
      n = i + 1;
    }
  }
  while (n > 0 && DEC.digits[static_cast<std::size_t>(n - 1)] == '0')
    --n;
  DEC.n = n;
}

namespace {

// Digit I (counted from 1) of DEC, '0' beyond its stored digits.
char digit(const Decimal& DEC, int I)
{
  return I >= 1 && I <= DEC.n ? DEC.digits[static_cast<std::size_t>(I - 1)] : '0';
}

void stars(char* f, int w)
{
  std::memset(f, '*', static_cast<std::size_t>(w));
}

// Starts a number of LEN characters right-justified in the W columns at F: blanks before it,
// then, when SIGN, its sign ('-' when NEG, else '+'; LEN counts it). Returns where the digits
// go; nullptr, with the field filled with asterisks, when the number does not fit.
char* start_number(char* f, int w, int len, bool sign, bool neg)
{
  if (len > w) {
    stars(f, w);
    return nullptr;
  }
  std::memset(f, ' ', static_cast<std::size_t>(w - len));
  char* p = f + (w - len);
  if (sign)
    *p++ = neg ? '-' : '+';
  return p;
}

// NaN and infinities: the field filled with asterisks, as for a value too wide for it (false),
// and the field counted in non_finite_edits.
bool edit_special(char* f, int w)
{
  NonFiniteEdits& N = non_finite_edits;
  if (N.fields++ == 0)
    N.pending = true;
  stars(f, w);
  return false;
}

bool edit_int(char* f, int w, int m, std::int64_t v, bool plus)
{
  const bool neg = v < 0;
  std::uint64_t mag =
    neg ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  std::array<char, 24> buf{};
  int nd = 0;
  for (; mag != 0; mag /= 10)
    buf[static_cast<std::size_t>(nd++)] = static_cast<char>('0' + mag % 10);
  int width = nd;
  if (m < 0) {
    width = std::max(nd, 1); // 0 prints as "0"
  } else {
    width = std::max(nd, m); // I3.0 of 0 is blank
  }
  const bool sign = neg || (plus && width > 0);
  const int len = width + (sign ? 1 : 0);
  char* p = start_number(f, w, len, sign, neg);
  if (p == nullptr)
    return false;
  for (int i = width - 1; i >= 0; --i)
    *p++ = i < nd ? buf[static_cast<std::size_t>(i)] : '0';
  return true;
}

// Fw.d of X with scale factor K (X times 10^K).
bool edit_f(char* f, int w, int d, int k, double x, bool plus)
{
  if (!std::isfinite(x))
    return edit_special(f, w);
  const bool neg = std::signbit(x);
  Decimal dec;
  exact_decimal(x, dec);
  if (dec.n != 0)
    dec.exp10 += k;
  round_decimal(dec, dec.exp10 + d);
  const int intdigits = dec.n != 0 ? std::max(dec.exp10, 0) : 0;
  const bool sign = neg || plus;
  int len = (sign ? 1 : 0) + intdigits + 1 + d;
  const bool zero = intdigits == 0 && len < w; // the optional leading "0"
  if (zero)
    ++len;
  if (intdigits + d == 0 && !zero) {
    // F1.0 of 0.3, F2.0 of -0.22: no room for the "0", and a bare "." or "-." shows no digit.
    stars(f, w);
    return false;
  }
  char* p = start_number(f, w, len, sign, neg);
  if (p == nullptr)
    return false;
  if (zero)
    *p++ = '0';
  for (int i = 1; i <= intdigits; ++i)
    *p++ = digit(dec, i);
  *p++ = '.';
  for (int j = 1; j <= d; ++j)
    *p++ = dec.n != 0 ? digit(dec, dec.exp10 + j) : '0';
  return true;
}

// Ew.d, Ew.dEe and Dw.d (LETTER 'E' or 'D'; E 0 for the default exponent) with scale factor K.
bool edit_e(char* f, int w, int d, int e, int k, char letter, double x, bool plus)
{
  if (!std::isfinite(x))
    return edit_special(f, w);
  if (k <= -d || k >= d + 2) { // no digit would be left to show
    stars(f, w);
    return false;
  }
  const bool neg = std::signbit(x);
  Decimal dec;
  exact_decimal(x, dec);
  const int sig = k > 0 ? d + 1 : d + k;
  round_decimal(dec, sig);
  const int expo = dec.n != 0 ? dec.exp10 - k : 0;
  const int aexp = expo < 0 ? -expo : expo;
  // The exponent part: "E+dd", "+ddd" beyond 99, or "E+" and e digits.
  std::array<char, 16> ex{};
  int exlen = 0;
  int ndig = 0;
  if (e == 0) {
    if (aexp <= 99) {
      ex[static_cast<std::size_t>(exlen++)] = letter;
      ndig = 2;
    } else if (aexp <= 999) {
      ndig = 3;
    } else {
      stars(f, w);
      return false;
    }
  } else {
    long lim = 1;
    for (int i = 0; i < e && lim <= 100000; ++i)
      lim *= 10;
    if (aexp >= lim) {
      stars(f, w);
      return false;
    }
    ex[static_cast<std::size_t>(exlen++)] = letter;
    ndig = e;
  }
  ex[static_cast<std::size_t>(exlen++)] = expo < 0 ? '-' : '+';
  const int mant_len = (k > 0 ? k + 1 + (d - k + 1) : 1 + d);
  const bool sign = neg || plus;
  int len = (sign ? 1 : 0) + mant_len + exlen + ndig;
  const bool zero = k <= 0 && len < w;
  if (zero)
    ++len;
  char* p = start_number(f, w, len, sign, neg);
  if (p == nullptr)
    return false;
  if (k > 0) {
    for (int i = 1; i <= k; ++i)
      *p++ = digit(dec, i);
    *p++ = '.';
    for (int i = k + 1; i <= d + 1; ++i)
      *p++ = digit(dec, i);
  } else {
    if (zero)
      *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -k; ++i)
      *p++ = '0';
    for (int i = 1; i <= d + k; ++i)
      *p++ = digit(dec, i);
  }
  std::memcpy(p, ex.data(), static_cast<std::size_t>(exlen));
  p += exlen;
  int v = aexp;
  for (int i = ndig - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return true;
}

// Gw.d and Gw.dEe of a real: fixed form F(w-n).(d-k) and n blanks (n = 4, or e + 2) when the
// value rounded to d significant digits lies in [0.1, 10^d), else Ew.d; zero takes the exponent
// form. The scale factor applies to the exponent form only.
bool edit_g(char* f, int w, int d, int e, int k, double x, bool plus)
{
  if (!std::isfinite(x))
    return edit_special(f, w);
  Decimal dec;
  exact_decimal(x, dec);
  round_decimal(dec, d);
  if (dec.n != 0 && dec.exp10 >= 0 && dec.exp10 <= d) {
    const int nb = e == 0 ? 4 : e + 2;
    if (w - nb < 1) {
      stars(f, w);
      return false;
    }
    if (!edit_f(f, w - nb, d - dec.exp10, 0, x, plus)) {
      stars(f, w);
      return false;
    }
    std::memset(f + (w - nb), ' ', static_cast<std::size_t>(nb));
    return true;
  }
  return edit_e(f, w, d, e, k, 'E', x, plus);
}

bool edit_l(char* f, int w, bool v)
{
  std::memset(f, ' ', static_cast<std::size_t>(w - 1));
  f[w - 1] = v ? 'T' : 'F';
  return true;
}

std::string_view trim_left(std::string_view s)
{
  const std::size_t i = s.find_first_not_of(' ');
  return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

// The records go to the sink one by one as they are finished, so that a transfer never holds
// more than the record it is making, and a sink that takes no more stops the format at once.
class Output final : public Handler {
public:
  Output(std::span<const OutItem> items, const RecordSink& put, WriteOptions opts)
    : items_(items)
    , put_(put)
    , opts_(opts)
  {}

  bool items_left() const override { return next_ < items_.size(); }

  int data(const Op& op) override
  {
    const OutItem& it = items_[next_++];
    const bool real = it.kind == OutItem::REAL4 || it.kind == OutItem::REAL8;
    if (!room(op.w != 0 ? op.w : static_cast<long>(it.s.size())))
      return ios::RECORD_OVERFLOW;
    bool fits = true;
    switch (op.kind) {
    case Op::I:
      if (it.kind != OutItem::INT)
        return ios::FORMAT_TYPE_MISMATCH;
      fits = edit_int(field(op.w), op.w, op.d, it.i, modes.plus);
      break;
    case Op::F:
      if (!real)
        return ios::FORMAT_TYPE_MISMATCH;
      fits = edit_f(field(op.w), op.w, op.d, modes.scale, it.d, modes.plus);
      break;
    case Op::E:
    case Op::D:
      if (!real)
        return ios::FORMAT_TYPE_MISMATCH;
      fits = edit_e(
        field(op.w), op.w, op.d, op.e, modes.scale, op.kind == Op::D ? 'D' : 'E', it.d, modes.plus);
      break;
    case Op::G:
      if (real)
        fits = edit_g(field(op.w), op.w, op.d, op.e, modes.scale, it.d, modes.plus);
      else if (it.kind == OutItem::INT)
        fits = edit_int(field(op.w), op.w, -1, it.i, modes.plus);
      else if (it.kind == OutItem::LOGICAL)
        fits = edit_l(field(op.w), op.w, it.i != 0);
      else
        text(op.w, it.s);
      break;
    case Op::L:
      if (it.kind != OutItem::LOGICAL)
        return ios::FORMAT_TYPE_MISMATCH;
      fits = edit_l(field(op.w), op.w, it.i != 0);
      break;
    default: // A
      if (it.kind != OutItem::TEXT)
        return ios::FORMAT_TYPE_MISMATCH;
      text(op.w, it.s);
      break;
    }
    if (!fits && opts_.report_overflow)
      return ios::OUTPUT_CONVERSION;
    return 0;
  }

  int next_record() override
  {
    total_ += static_cast<long>(rec_.size()) + 1;
    const int st = put_(rec_);
    rec_.clear();
    pos_ = 0;
    if (st != 0) {
      refused_ = true;
      return st;
    }
    return total_ > MAX_OUTPUT ? ios::RECORD_OVERFLOW : 0;
  }

  int literal(std::string_view s) override
  {
    if (!room(static_cast<long>(s.size())))
      return ios::RECORD_OVERFLOW;
    char* f = field(static_cast<int>(s.size()));
    std::memcpy(f, s.data(), s.size());
    return 0;
  }

  int move(const Op& op) override
  {
    if (op.kind == Op::T || op.kind == Op::TL) {
      pos_ = tab_column(op, pos_);
      return 0;
    }
    if (!room(op.w)) // X, TR
      return ios::RECORD_OVERFLOW;
    pos_ += op.w;
    return 0;
  }

  //! Ends the transfer whose editing returned ST: the record being made goes to the sink unless
  //! the sink has refused one (ST is then the sink's status). An editing failure wins over the
  //! sink's status for this last record.
  int finish(int st)
  {
    if (refused_)
      return st;
    const int put = put_(rec_);
    rec_.clear();
    return st != 0 ? st : put;
  }

private:
  std::span<const OutItem> items_;
  std::size_t next_ = 0;
  const RecordSink& put_;
  bool refused_ = false; // the sink returned a non-zero status
  WriteOptions opts_;
  std::string rec_;
  int pos_ = 0;    // next column, counted from 0
  long total_ = 0; // characters of the records already made

  // True when W more columns at the position keep within the limits of one write.
  bool room(long w) const
  {
    const long end = pos_ + w;
    return end <= MAX_RECORD && total_ + end <= MAX_OUTPUT;
  }

  // The W columns at the position (blank-filling a gap left by X or T), and the position moved
  // past them. Columns already written (after a T backwards) are overwritten.
  char* field(int w)
  {
    if (w == 0)
      return rec_.data(); // nothing to write: no gap to fill either
    const std::size_t end = static_cast<std::size_t>(pos_) + static_cast<std::size_t>(w);
    if (rec_.size() < end)
      rec_.resize(end, ' ');
    char* f = rec_.data() + pos_;
    pos_ += w;
    return f;
  }

  // A (W 0: the whole text) and Aw: the leftmost W characters of a longer text, a shorter one
  // right-justified.
  void text(int w, std::string_view s)
  {
    const int n = static_cast<int>(s.size());
    if (w == 0)
      w = n;
    char* f = field(w);
    if (w == 0)
      return; // nothing to copy (an empty text may have no storage at all)
    if (n >= w) {
      std::memcpy(f, s.data(), static_cast<std::size_t>(w));
    } else {
      std::memset(f, ' ', static_cast<std::size_t>(w - n));
      if (n > 0)
        std::memcpy(f + (w - n), s.data(), s.size());
    }
  }
};

// Powers of ten 10^-31 .. 10^54 as doubles, POW10[i] = 10^(i - 31), each from its decimal literal
// (exact from 10^0 to 10^22, otherwise correctly rounded): the scales that bring any float's nine
// significant digits before the decimal point.
constexpr int POW10_LOW = -31;
// clang-format off
constexpr std::array<double, 86> POW10 = {
  1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19,
  1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5,
  1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
  1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28,
  1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44,
  1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54
};
// clang-format on

// 1PE16.8 of a single-precision X into the 16 columns at F, as edit_e makes it, without the
// exact expansion where it is not needed. X (exact in a double) is multiplied by a power of ten
// to q in [1e8, 1e9): q is then off its exact value by at most about 2.3e-7 (the power of ten
// and the product each rounded once, relative 2^-53 each), so rounding q to the nearest integer
// gives the nine digits edit_e gives (halves away from zero, from the exact value) whenever
// q's fraction lies more than 1e-6 from one half, and whenever q is exact. Other values near a
// half, NaN and infinities take edit_e itself (asterisks for the last two).
void edit_1p_e16_8(float X, char* f)
{
  constexpr double TIE_MARGIN = 1e-6;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(X);
  const bool neg = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFFU);
  f[0] = ' ';
  f[1] = neg ? '-' : ' ';
  f[3] = '.';
  f[12] = 'E';
  if ((bits & 0x7FFFFFFFU) == 0) { // a zero: "0.00000000E+00", signed as it is
    std::memcpy(f + 2, "0.00000000E+00", 14);
    return;
  }
  if (biased == 0xFF) {
    edit_e(f, 16, 8, 0, 1, 'E', static_cast<double>(X), false);
    return;
  }
  const double a = std::fabs(static_cast<double>(X));
  // The binary exponent of a (a in [2^e, 2^(e + 1))), subnormals by their leading bit, and
  // p = floor(e log10 2), the decimal exponent of a or one below it (78913 / 2^18 stands for
  // log10 2: exact for every |e| below 1 650).
  const int e = biased != 0 ? biased - 127 : -127 - std::countl_zero(bits << 9);
  int p = (e * 78913) >> 18;
  double q = a * POW10[static_cast<std::size_t>(8 - p - POW10_LOW)];
  if (q >= 1e9) {
    ++p;
    q = a * POW10[static_cast<std::size_t>(8 - p - POW10_LOW)];
  }
  auto n = static_cast<std::uint32_t>(q);
  const double frac = q - static_cast<double>(n);
  bool decided = std::fabs(frac - 0.5) > TIE_MARGIN;
  if (!decided) {
    // Near a half. Exact ties are common: a float of 1e4 is a multiple of 2^-10, and q, its
    // value times 1e4, then a multiple of 1/64, so one such value in 64 ends in a half. Where
    // the power of ten is exact (10^22 and below) and the product lost nothing (the fused
    // multiply-add leaves no remainder), q is the exact value and decides as it stands.
    const int sc = 8 - p;
    decided = sc >= 0 && sc <= 22 &&
              std::fma(a, POW10[static_cast<std::size_t>(sc - POW10_LOW)], -q) == 0.0;
  }
  if (frac >= 0.5) // a half goes away from zero
    ++n;
  if (!decided || n < 100000000U || n > 1000000000U) {
    edit_e(f, 16, 8, 0, 1, 'E', static_cast<double>(X), false);
    return;
  }
  if (n == 1000000000U) { // 9.999999995 and above round to 1.00000000 of the next decade
    n = 100000000U;
    ++p;
  }
  // "d.dddddddd" from n, two digits at a time after the first.
  static constexpr char PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930"
                                  "31323334353637383940414243444546474849505152535455565758596061"
                                  "62636465666768697071727374757677787980818283848586878889909192"
                                  "93949596979899";
  f[2] = static_cast<char>('0' + n / 100000000U);
  std::uint32_t r = n % 100000000U;
  for (int i = 3; i >= 0; --i) {
    std::memcpy(f + 4 + 2 * i, PAIRS + 2 * (r % 100U), 2);
    r /= 100U;
  }
  const int aexp = p < 0 ? -p : p; // a float's decimal exponent lies in -45 .. 38
  f[13] = p < 0 ? '-' : '+';
  std::memcpy(f + 14, PAIRS + 2 * aexp, 2);
}

} // namespace

void edit_a8_1p4e16_8(std::string_view NAME, std::span<const float, 4> V, std::span<char, 72> REC)
{
  // A8: the leftmost 8 characters of a longer name, a shorter one right-justified.
  char* f = REC.data();
  const std::size_t n = std::min<std::size_t>(NAME.size(), 8);
  std::memset(f, ' ', 8 - n);
  if (n > 0) // a continuation line's blank name may have no characters at all
    std::memcpy(f + (8 - n), NAME.data(), n);
  for (std::size_t i = 0; i < 4; ++i)
    edit_1p_e16_8(V[i], f + 8 + 16 * i);
}

} // namespace platform::fmt

namespace platform {

void edit_a8_1p4e16_8(std::string_view NAME, std::span<const float, 4> V, std::span<char, 72> REC)
{
  fmt::edit_a8_1p4e16_8(NAME, V, REC);
}

void add_out(std::vector<OutItem>& v, int x)
{
  v.push_back(OutItem{OutItem::INT, x, 0.0, {}});
}
void add_out(std::vector<OutItem>& v, long x)
{
  v.push_back(OutItem{OutItem::INT, x, 0.0, {}});
}
void add_out(std::vector<OutItem>& v, long long x)
{
  v.push_back(OutItem{OutItem::INT, x, 0.0, {}});
}
void add_out(std::vector<OutItem>& v, float x)
{
  v.push_back(OutItem{OutItem::REAL4, 0, x, {}});
}
void add_out(std::vector<OutItem>& v, double x)
{
  v.push_back(OutItem{OutItem::REAL8, 0, x, {}});
}
bool finite_items(std::span<const OutItem> ITEMS)
{
  return std::all_of(ITEMS.begin(), ITEMS.end(), [](const OutItem& x) {
    return (x.kind != OutItem::REAL4 && x.kind != OutItem::REAL8) || std::isfinite(x.d);
  });
}
void add_out(std::vector<OutItem>& v, bool x)
{
  v.push_back(OutItem{OutItem::LOGICAL, x ? 1 : 0, 0.0, {}});
}
void add_out(std::vector<OutItem>& v, std::string_view x)
{
  v.push_back(OutItem{OutItem::TEXT, 0, 0.0, x});
}

int edit_records(std::string_view FMT,
                 std::span<const OutItem> ITEMS,
                 const RecordSink& PUT,
                 WriteOptions OPTS)
{
  const fmt::Program& prog = fmt::program_of(FMT);
  if (prog.status != 0)
    return prog.status;
  fmt::Output out(ITEMS, PUT, OPTS);
  return out.finish(fmt::run_format(prog, out));
}

int format_records(std::string_view FMT,
                   std::span<const OutItem> ITEMS,
                   std::vector<std::string>& RECORDS,
                   WriteOptions OPTS)
{
  const RecordSink keep = [&RECORDS](std::string_view REC) {
    RECORDS.emplace_back(REC);
    return 0;
  };
  return edit_records(FMT, ITEMS, keep, OPTS);
}

// List-directed output: one record, a blank of carriage control, then each item after a blank.
// Integers in their fewest digits; logicals T or F; texts whole, as they are; reals in the
// exponent form with one digit before the point and enough digits to read back the same value:
// REAL4 as 1PE15.8 (9 significant digits), REAL8 as 1PE24.16 (17 significant digits), leading
// blanks dropped ("1.00000000E+00", "-2.5000000000000000E-01"; NaN and Inf as asterisks).
int list_records(std::span<const OutItem> ITEMS, std::vector<std::string>& RECORDS)
{
  std::string rec = " ";
  std::array<char, 32> buf{};
  for (const OutItem& it : ITEMS) {
    rec.push_back(' ');
    switch (it.kind) {
    case OutItem::INT: {
      constexpr int W = 21;
      fmt::edit_int(buf.data(), W, -1, it.i, false);
      rec.append(fmt::trim_left(std::string_view(buf.data(), W)));
      break;
    }
    case OutItem::REAL4:
    case OutItem::REAL8: {
      const bool single = it.kind == OutItem::REAL4;
      const int w = single ? 15 : 24;
      fmt::edit_e(buf.data(), w, single ? 8 : 16, 0, 1, 'E', it.d, false);
      rec.append(fmt::trim_left(std::string_view(buf.data(), static_cast<std::size_t>(w))));
      break;
    }
    case OutItem::LOGICAL:
      rec.push_back(it.i != 0 ? 'T' : 'F');
      break;
    case OutItem::TEXT:
      rec.append(it.s);
      break;
    }
  }
  RECORDS.push_back(std::move(rec));
  return 0;
}

} // namespace platform
