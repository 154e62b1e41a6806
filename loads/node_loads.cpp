// node_loads.cpp: BELO84 (BELOAD1 records from the segment-load buffer) and NODELO (end forces
// into the node-load accumulator).
#include "loads/node_loads.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "interface/records/records.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "vks/mdword.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;
constexpr int MAX_SLOT = 12; // (ICMPLX + 1) * NDOF with NDOF 6 or 3

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE NODELO')";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE NODELO')";
constexpr std::string_view INPUT_FMT =
  "('    WITH INPUT PARAMETERS:'/'       ILC    INOD   NLC    NNOD   ICMPLX NDOF   IFLOAD'/4X,7I7)";
constexpr std::string_view OUTPUT_FMT = "('    WITH OUTPUT PARAMETERS:')";
constexpr std::string_view INTERNAL_FMT = "('    INTERNAL PARAMETERS NODELO:')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM NODELO'/'     ERROR FLAG = ',I5)";

//! The nearest integer of a buffer word, as a record value.
float rounded(float W)
{
  return static_cast<float>(std::lround(W));
}

} // namespace

void BELO84(int IOPT8, int IUNIT, int IFORM, std::span<const float> BUF, int& IOSTAT)
{
  const auto word = [&](int K) { return BUF[static_cast<std::size_t>(K - 1)]; };
  if (BUF.size() < 5) {
    IOSTAT = -1;
    return;
  }
  const int ICMPLX = static_cast<int>(std::lround(word(3)));
  const long NP = std::lround(word(4));
  const float L = word(5);
  // The header must describe a buffer we were given: its points and intensities inside BUF.
  if ((ICMPLX != 0 && ICMPLX != 1) || NP < 0 || NP > static_cast<long>(BUF.size()) ||
      static_cast<long>(segment_buffer_words(static_cast<int>(NP), ICMPLX)) >
        static_cast<long>(BUF.size())) {
    IOSTAT = -1;
    return;
  }
  const int np = static_cast<int>(NP);
  const float EPS = L * 1.0E-6f;
  const int NVAL = 15 + 6 * ICMPLX;
  std::array<float, 24> REC{};
  int NRECS = 0;
  for (int k = 1; k < np; ++k) {
    const float sk = word(5 + k);
    const float sk1 = word(6 + k);
    if (std::fabs(sk1 - sk) < EPS)
      continue;
    REC[0] = rounded(word(1));
    REC[1] = 1.0f;
    REC[2] = static_cast<float>(ICMPLX);
    REC[3] = static_cast<float>(IOPT8);
    REC[4] = rounded(word(2));
    REC[5] = sk;
    REC[6] = L - sk1;
    REC[7] = 6.0f;
    REC[8] = 0.0f;
    const int re = 5 + np;     // word before the real intensities of point 1
    const int im = 5 + 4 * np; // word before their imaginary parts
    for (int c = 1; c <= 3; ++c) {
      REC[static_cast<std::size_t>(8 + c)] = word(re + 3 * (k - 1) + c);
      REC[static_cast<std::size_t>(11 + c)] = word(re + 3 * k + c);
      if (ICMPLX == 1) {
        REC[static_cast<std::size_t>(14 + c)] = word(im + 3 * (k - 1) + c);
        REC[static_cast<std::size_t>(17 + c)] = word(im + 3 * k + c);
      }
    }
    int IOS = 0;
    interface::IFWREC(IUNIT, IFORM, "BELOAD1", REC, NVAL, {}, NRECS, IOS);
    if (IOS != 0) {
      IOSTAT = -1;
      return;
    }
  }
}

void NODELO(int ILC,
            int INOD,
            int NLC,
            int NNOD,
            int ICMPLX,
            int NDOF,
            std::span<const float> F,
            int IFLOAD,
            int& IERR)
{
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(2);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(3);
    platform::write(LISTING, INPUT_FMT, ILC, INOD, NLC, NNOD, ICMPLX, NDOF, IFLOAD);
  }
  if (level >= 8) {
    shell::LINCNT(1);
    platform::write(LISTING, INTERNAL_FMT);
  }

  const int LREC = (ICMPLX + 1) * NDOF;
  const long first = ((static_cast<long>(INOD) - 1) * NLC + ILC - 1) * LREC + 1;
  bool ok = ICMPLX >= 0 && NDOF >= 1 && LREC <= MAX_SLOT &&
            F.size() >= static_cast<std::size_t>(NDOF) && INOD >= 1 && ILC >= 1 && NLC >= ILC &&
            first <= 0x7fffffffL - LREC;
  if (ok) {
    std::array<int, MAX_SLOT> slot{};
    const std::span<int> words(slot.data(), static_cast<std::size_t>(LREC));
    int IPT = static_cast<int>(first);
    vks::MARD02(IFLOAD, IPT, LREC, words);
    ok = shell::SAFE.IERR() >= 0;
    if (ok) {
      for (int k = 0; k < NDOF; ++k) {
        auto& w = slot[static_cast<std::size_t>(k)];
        w = std::bit_cast<int>(std::bit_cast<float>(w) + F[static_cast<std::size_t>(k)]);
      }
      IPT = static_cast<int>(first);
      vks::MAWT02(IFLOAD, IPT, LREC, words);
      ok = shell::SAFE.IERR() >= 0;
    }
  }
  if (!ok) {
    IERR = -1;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
    return;
  }

  if (level >= 7) {
    shell::LINCNT(1);
    platform::write(LISTING, OUTPUT_FMT);
  }
  if (level >= 5) {
    shell::LINCNT(2);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace loads
