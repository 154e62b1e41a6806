// words.cpp: word transfers that report their success, packed names, the error-return line,
// and the refusal of a record that holds a number that is not finite.
#include "helvik/words.h"

#include <algorithm>

#include "helvik/blocks.h"
#include "numerics/matkit.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/mdword.h"
#include "vks/packtext.h"

namespace helvik {

namespace {

// clang-format off
constexpr std::string_view NOT_FINITE_FMT = "('     Value is not finite, record not written. IDGR: ',A8,'  WORD:',I8,'  FILE:',I6,1X,A)";
// clang-format on

} // namespace

bool read_single(int F, int P, std::span<int> A)
{
  int ip = P;
  vks::MARS02(F, ip, static_cast<int>(A.size()), A);
  return shell::SAFE.IERR() >= 0;
}

bool write_single(int F, int P, std::span<int> A)
{
  int ip = P;
  vks::MAWS02(F, ip, static_cast<int>(A.size()), A);
  return shell::SAFE.IERR() >= 0;
}

bool read_int(int F, int P, std::span<int> A)
{
  int ip = P;
  vks::MARI02(F, ip, static_cast<int>(A.size()), A);
  return shell::SAFE.IERR() >= 0;
}

bool write_int(int F, int P, std::span<int> A)
{
  int ip = P;
  vks::MAWI02(F, ip, static_cast<int>(A.size()), A);
  return shell::SAFE.IERR() >= 0;
}

int int_at(int F, int P)
{
  std::array<int, 1> w{};
  if (!read_int(F, P, w))
    return 0;
  return w[0];
}

bool put_int(int F, int P, int V)
{
  std::array<int, 1> w{V};
  return write_int(F, P, w);
}

namespace {

// The end of data of MD-file F in words (0 when the file system cannot tell).
long long end_of_data(int F)
{
  if (shell::SAFE.IERR() < 0)
    return 0;
  const int eod = vks::IFNW03(F, 1);
  if (shell::SAFE.IERR() < 0) {
    shell::SAFE.IERR() = 0; // a file the walk cannot measure: its chains are taken as short
    return 0;
  }
  return eod > 0 ? eod : 0;
}

} // namespace

long long chain_records(int F, int P)
{
  return end_of_data(F) / (std::max(P, 1) + 1LL) + 1;
}

bool chain_fits(int F, long long WORDS, long long LONGEST)
{
  return WORDS <= end_of_data(F) + LONGEST;
}

PackedName pack_name(std::string_view IDGR)
{
  PackedName p;
  platform::FixedText<8> name(IDGR);
  int nchar = 0;
  vks::TXPK73(name, nchar, std::span<int>(p.words), p.NW, 1);
  return p;
}

void error_return(std::string_view NAME, int IERR)
{
  platform::write(listing(), "(' *** ERROR RETURN FROM ',A,', ERROR FLAG =',I6)", NAME, IERR);
}

int non_finite_word(std::span<const float> W, int NREF, int TYPE)
{
  std::size_t numbers = W.size();
  if (TYPE == 4)
    numbers = std::min<std::size_t>(numbers, NREF == 0 ? 5 : 4);
  return numerics::first_non_finite(W.first(numbers));
}

void refuse_non_finite(std::string_view IDGR,
                       int K,
                       int STATUS,
                       int& IERR,
                       std::string_view ROUTINE)
{
  IERR = STATUS;
  ++RFTAB.non_finite_refusals;
  const ResultsFile& F = RFTAB.slot[static_cast<std::size_t>(RFTAB.output)];
  platform::write(listing(), NOT_FINITE_FMT, name8(IDGR), K, F.unit, F.kind.trimmed());
  platform::write(listing(),
                  "(' *** ERROR RETURN FROM ',A,', ERROR FLAG =',2I6)",
                  ROUTINE,
                  IERR,
                  shell::SAFE.IERR());
}

} // namespace helvik
