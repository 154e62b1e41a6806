// format_input.cpp: input editing (I, F, E, D, G, L, A, positioning) of records taken one at a
// time from a record source, and the conversions of C++ variables into input items.
//
// Numeric fields: leading blanks are skipped; further blanks are ignored (BN, the default) or
// zeros (BZ); an all-blank field is zero. A real is [sign] digits [. digits] [exponent] with at
// least one mantissa digit; the exponent is E, D (either case) or a bare sign, then digits. A
// mantissa without a point is scaled by 10^-d; without an exponent, kP scales by 10^-k. Any other
// character (a comma, a letter, INF, NAN, a hexadecimal number) is INPUT_CONVERSION, which card
// handlers use to tell a name from a number.
#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/format_internal.h"
#include "platform/recio.h"

namespace platform::fmt {

namespace {

// Mantissa digits kept exactly: MAX_DECIMAL_DIGITS; further ones only shift the exponent (a
// correctly rounded result needs at most 767 digits, no card holds that many).
// Exponent values beyond this give infinity or zero whatever the mantissa.
constexpr int MAX_EXPONENT = 100000;

bool is_digit(char c)
{
  return c >= '0' && c <= '9';
}

// The field as the number parser sees it: blanks before the first other character dropped,
// later blanks dropped (BN) or read as '0' (BZ). A field with no blank after its first other
// character (a number right-justified in its field, as files write them) is seen in place.
class Compact {
public:
  Compact(std::string_view field, bool blank_zero)
  {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
      ++i;
    view_ = field.substr(i);
    if (view_.find(' ') == std::string_view::npos)
      return;
    for (; i < field.size(); ++i) {
      const char c = field[i];
      if (c == ' ') {
        if (blank_zero)
          s_.push_back('0');
      } else {
        s_.push_back(c);
      }
    }
    view_ = s_;
  }
  Compact(const Compact&) = delete;
  Compact& operator=(const Compact&) = delete;
  std::string_view view() const { return view_; }

private:
  std::string s_;
  std::string_view view_;
};

// The decimal text "[-]digits[e[-]exponent]" that parse_real makes for from_chars, held in place:
// at most a sign, MAX_DECIMAL_DIGITS digits, 'e' and an exponent clamped to 7 characters.
class Decimal {
public:
  void clear() { n_ = 0; }
  void push_back(char c)
  {
    assert(n_ < CAPACITY); // parse_real keeps at most a sign, the digits kept and the 'e'
    c_[n_++] = c;
  }
  void append_exponent(long E)
  {
    const auto r = std::to_chars(c_.data() + n_, c_.data() + c_.size(), E);
    assert(r.ec == std::errc()); // parse_real clamps the exponent to 7 characters
    n_ = static_cast<std::size_t>(r.ptr - c_.data());
  }
  std::string_view view() const { return std::string_view(c_.data(), n_); }

private:
  static constexpr std::size_t CAPACITY = 1 + MAX_DECIMAL_DIGITS + 1 + 12;
  std::array<char, CAPACITY> c_;
  std::size_t n_ = 0;
};

// Parses an integer field. Returns false on any character that is not part of one.
bool parse_int(std::string_view s, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
  out = 0;
  if (s.empty())
    return true;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    ++i;
  }
  if (i == s.size())
    return false;
  // Accumulate the magnitude negatively so that the lowest value fits.
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i]))
      return false;
    const int dg = s[i] - '0';
    if (v < (std::numeric_limits<std::int64_t>::min() + dg) / 10)
      return false;
    v = v * 10 - dg;
  }
  if (!neg) {
    if (v == std::numeric_limits<std::int64_t>::min())
      return false;
    v = -v;
  }
  if (v < lo || v > hi)
    return false;
  out = v;
  return true;
}

// Parses a real field by Fw.d (also E, D, G) with scale factor K into a decimal string
// "[-]digitsEexp" for from_chars. Returns false when the field is no number.
bool parse_real(std::string_view s, int d, int k, Decimal& dec)
{
  dec.clear();
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (n == 0) {
    dec.push_back('0');
    return true;
  }
  if (s[0] == '+' || s[0] == '-') {
    if (s[0] == '-')
      dec.push_back('-');
    ++i;
  }
  int ndig = 0;   // mantissa digits seen
  int kept = 0;   // digits stored in dec
  long shift = 0; // power of ten to apply to the stored digits
  bool point = false;
  bool nonzero = false; // a significant digit has been stored
  for (; i < n; ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      ++ndig;
      if (c != '0' || nonzero) {
        nonzero = true;
        if (kept < MAX_DECIMAL_DIGITS) {
          dec.push_back(c);
          ++kept;
          if (point)
            --shift;
        } else if (!point) {
          ++shift; // dropped digit before the point
        }
      } else if (point) {
        --shift; // a leading zero after the point
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (ndig == 0)
    return false;
  bool has_exp = false;
  long expo = 0;
  if (i < n) {
    char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      if (i == n)
        return false;
      c = s[i];
    }
    bool eneg = false;
    if (c == '+' || c == '-') {
      eneg = c == '-';
      ++i;
    } else if (!is_digit(c)) {
      return false;
    }
    if (i == n)
      return false;
    for (; i < n; ++i) {
      if (!is_digit(s[i]))
        return false;
      if (expo < MAX_EXPONENT)
        expo = expo * 10 + (s[i] - '0');
    }
    if (eneg)
      expo = -expo;
    has_exp = true;
  }
  if (!nonzero) {
    dec.push_back('0');
    return true;
  }
  if (!point)
    shift -= d;
  if (!has_exp)
    shift -= k;
  const long total = std::clamp(shift + expo, -4L * MAX_EXPONENT, 4L * MAX_EXPONENT);
  dec.push_back('e');
  dec.append_exponent(total);
  return true;
}

template<class T>
bool convert(std::string_view dec, T& out)
{
  T v{};
  const auto r = std::from_chars(dec.data(), dec.data() + dec.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large is an error; too small is zero (or the nearest subnormal from_chars declines).
    const std::size_t e = dec.find('e');
    long ex = 0;
    std::from_chars(dec.data() + e + 1, dec.data() + dec.size(), ex);
    const long digits = static_cast<long>(e) - (dec[0] == '-' ? 1 : 0);
    if (digits + ex > 0)
      return false;
    out = dec[0] == '-' ? -T{0} : T{0};
    return true;
  }
  if (r.ec != std::errc() || r.ptr != dec.data() + dec.size() || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

class Input final : public Handler {
public:
  Input(std::span<const InItem> items, const RecordSource& next)
    : items_(items)
    , next_(next)
  {}

  int start() { return next_(rec_); }

  bool items_left() const override { return item_ < items_.size(); }

  int data(const Op& op) override
  {
    const InItem& it = items_[item_++];
    if (static_cast<long>(pos_) + (op.w != 0 ? op.w : std::max(it.len, 0)) > MAX_RECORD)
      return ios::TOO_MUCH_DATA;
    const bool real = it.kind == InItem::REAL4 || it.kind == InItem::REAL8;
    const bool integer = it.kind == InItem::INT || it.kind == InItem::INT64;
    switch (op.kind) {
    case Op::I:
      if (!integer)
        return ios::FORMAT_TYPE_MISMATCH;
      return read_int(op.w, it);
    case Op::F:
    case Op::E:
    case Op::D:
      if (!real)
        return ios::FORMAT_TYPE_MISMATCH;
      return read_real(op.w, op.d, it);
    case Op::G:
      if (real)
        return read_real(op.w, op.d, it);
      if (integer)
        return read_int(op.w, it);
      if (it.kind == InItem::LOGICAL)
        return read_logical(op.w, it);
      return read_text(op.w, it);
    case Op::L:
      if (it.kind != InItem::LOGICAL)
        return ios::FORMAT_TYPE_MISMATCH;
      return read_logical(op.w, it);
    default: // A
      if (it.kind != InItem::TEXT)
        return ios::FORMAT_TYPE_MISMATCH;
      return read_text(op.w, it);
    }
  }

  int next_record() override
  {
    pos_ = 0;
    return next_(rec_);
  }

  int literal(std::string_view s) override { return advance(static_cast<long>(s.size())); }

  int move(const Op& op) override
  {
    if (op.kind == Op::T || op.kind == Op::TL) {
      pos_ = tab_column(op, pos_);
      return 0;
    }
    return advance(op.w); // X, TR
  }

private:
  std::span<const InItem> items_;
  std::size_t item_ = 0;
  const RecordSource& next_;
  std::string rec_;
  int pos_ = 0; // next column, counted from 0
  std::string buf_;

  int advance(long n)
  {
    if (pos_ + n > MAX_RECORD)
      return ios::TOO_MUCH_DATA;
    pos_ += static_cast<int>(n);
    return 0;
  }

  // The W columns at the position, blank beyond the end of the record; moves past them.
  std::string_view field(int w)
  {
    const std::size_t at = static_cast<std::size_t>(pos_);
    const std::size_t want = static_cast<std::size_t>(w);
    pos_ += w;
    if (at + want <= rec_.size())
      return std::string_view(rec_).substr(at, want);
    buf_.assign(want, ' ');
    if (at < rec_.size())
      buf_.replace(0, rec_.size() - at, rec_, at, rec_.size() - at);
    return buf_;
  }

  int read_int(int w, const InItem& it)
  {
    const Compact c(field(w), modes.blank_zero);
    std::int64_t v = 0;
    if (it.kind == InItem::INT) {
      if (!parse_int(c.view(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return ios::INPUT_CONVERSION;
      *static_cast<int*>(it.p) = static_cast<int>(v);
    } else {
      if (!parse_int(c.view(),
                     std::numeric_limits<std::int64_t>::min(),
                     std::numeric_limits<std::int64_t>::max(),
                     v))
        return ios::INPUT_CONVERSION;
      *static_cast<std::int64_t*>(it.p) = v;
    }
    return 0;
  }

  int read_real(int w, int d, const InItem& it)
  {
    const Compact c(field(w), modes.blank_zero);
    Decimal dec;
    if (!parse_real(c.view(), d, modes.scale, dec))
      return ios::INPUT_CONVERSION;
    if (it.kind == InItem::REAL4) {
      float v = 0.0f;
      if (!convert(dec.view(), v))
        return ios::INPUT_CONVERSION;
      *static_cast<float*>(it.p) = v;
    } else {
      double v = 0.0;
      if (!convert(dec.view(), v))
        return ios::INPUT_CONVERSION;
      *static_cast<double*>(it.p) = v;
    }
    return 0;
  }

  // T or F, optionally after blanks and a point; the rest of the field is ignored.
  int read_logical(int w, const InItem& it)
  {
    const std::string_view f = field(w);
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ')
      ++i;
    if (i < f.size() && f[i] == '.')
      ++i;
    if (i >= f.size())
      return ios::INPUT_CONVERSION;
    const char c = f[i];
    if (c == 'T' || c == 't')
      *static_cast<bool*>(it.p) = true;
    else if (c == 'F' || c == 'f')
      *static_cast<bool*>(it.p) = false;
    else
      return ios::INPUT_CONVERSION;
    return 0;
  }

  // Aw into a text of length len: w >= len takes the rightmost len characters of the field,
  // w < len the w characters left-justified and blank-filled. A alone reads len characters.
  int read_text(int w, const InItem& it)
  {
    const int len = it.len;
    if (w == 0)
      w = len;
    const std::string_view f = field(w);
    char* dst = static_cast<char*>(it.p);
    if (len <= 0)
      return 0;
    if (w >= len) {
      std::memcpy(dst, f.data() + (w - len), static_cast<std::size_t>(len));
    } else {
      std::memcpy(dst, f.data(), static_cast<std::size_t>(w));
      std::memset(dst + w, ' ', static_cast<std::size_t>(len - w));
    }
    return 0;
  }
};

} // namespace

} // namespace platform::fmt

namespace platform {

void add_in(std::vector<InItem>& v, int& x)
{
  v.push_back(InItem{InItem::INT, &x, 0});
}
void add_in(std::vector<InItem>& v, std::int64_t& x)
{
  v.push_back(InItem{InItem::INT64, &x, 0});
}
void add_in(std::vector<InItem>& v, float& x)
{
  v.push_back(InItem{InItem::REAL4, &x, 0});
}
void add_in(std::vector<InItem>& v, double& x)
{
  v.push_back(InItem{InItem::REAL8, &x, 0});
}
void add_in(std::vector<InItem>& v, bool& x)
{
  v.push_back(InItem{InItem::LOGICAL, &x, 0});
}
void add_in(std::vector<InItem>& v, Chars x)
{
  v.push_back(InItem{InItem::TEXT, x.data(), x.size()});
}

int scan_records(std::string_view FMT, std::span<const InItem> ITEMS, const RecordSource& NEXT)
{
  const fmt::Program& prog = fmt::program_of(FMT);
  if (prog.status != 0)
    return prog.status;
  fmt::Input in(ITEMS, NEXT);
  if (const int st = in.start(); st != 0)
    return st;
  return fmt::run_format(prog, in);
}

} // namespace platform
