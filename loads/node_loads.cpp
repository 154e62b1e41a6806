// node_loads.cpp: BELO84 (BELOAD1 records from the segment-load buffer) and NODELO (end forces
// into the node-load accumulator), with the window of a member's end-node slots held in memory
// over its steps.
#include "loads/node_loads.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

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

//! One end node's run of held slots: load cases FIRST .. FIRST + COUNT - 1 of slot length LREC,
//! read from the file at its first use (LREC 0 until then).
struct HeldNode {
  int INOD = 0;
  int LREC = 0;
  std::vector<int> words; // the slots' words as the file holds them (single-precision bits)
};

//! The window of hold_node_loads. The word vectors keep their room from member to member.
struct NodeLoadWindow {
  bool active = false;
  int IFLOAD = 0;
  int NLC = 0;
  int FIRST = 0;
  int COUNT = 0;
  std::array<HeldNode, 2> nodes{}; // the second unused (INOD 0) when both ends share a node
};
NodeLoadWindow window;

//! First word of the slot of (INOD, ILC): ((INOD - 1) NLC + ILC - 1) LREC + 1.
long slot_word(int INOD, int ILC, int NLC, int LREC)
{
  return ((static_cast<long>(INOD) - 1) * NLC + ILC - 1) * LREC + 1;
}

//! Moves the held words of N between memory and the file: READ or write. False when the file
//! system fails.
bool transfer(const HeldNode& N, std::vector<int>& words, bool READ)
{
  const long first = slot_word(N.INOD, window.FIRST, window.NLC, N.LREC);
  const long count = static_cast<long>(window.COUNT) * N.LREC;
  if (first + count > 0x7fffffffL)
    return false;
  int IPT = static_cast<int>(first);
  const std::span<int> A(words.data(), static_cast<std::size_t>(count));
  if (READ)
    vks::MARD02(window.IFLOAD, IPT, static_cast<int>(count), A);
  else
    vks::MAWT02(window.IFLOAD, IPT, static_cast<int>(count), A);
  return shell::SAFE.IERR() >= 0;
}

//! Writes back the held words of N (when they were read) and forgets them.
bool write_back(HeldNode& N)
{
  const bool ok = N.LREC == 0 || transfer(N, N.words, false);
  N.LREC = 0;
  return ok;
}

//! The held slot of (INOD, ILC) for a slot of LREC words, read in at the node's first use, or
//! nullptr when the slot is not held (or, with OK false, when the read failed).
int* held_slot(int IFLOAD, int NLC, int ILC, int INOD, int LREC, bool& OK)
{
  NodeLoadWindow& W = window;
  if (!W.active || IFLOAD != W.IFLOAD || NLC != W.NLC || ILC < W.FIRST || ILC >= W.FIRST + W.COUNT)
    return nullptr;
  for (HeldNode& N : W.nodes) {
    if (N.INOD != INOD || INOD < 1)
      continue;
    if (N.LREC != LREC) {
      // First use, or a slot length other than the one read: the file takes what is held.
      if (!write_back(N)) {
        OK = false;
        return nullptr;
      }
      N.LREC = LREC;
      try {
        N.words.resize(static_cast<std::size_t>(W.COUNT) * static_cast<std::size_t>(LREC));
      } catch (...) {
        N.LREC = 0;
        return nullptr; // no room to hold it: the slots go to the file one by one
      }
      if (!transfer(N, N.words, true)) {
        N.LREC = 0;
        OK = false;
        return nullptr;
      }
    }
    return N.words.data() +
           static_cast<std::size_t>(ILC - W.FIRST) * static_cast<std::size_t>(LREC);
  }
  return nullptr;
}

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
    interface::records::IFWREC(IUNIT, IFORM, "BELOAD1", REC, NVAL, {}, NRECS, IOS);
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
  int* held = ok ? held_slot(IFLOAD, NLC, ILC, INOD, LREC, ok) : nullptr;
  if (held != nullptr) {
    for (int k = 0; k < NDOF; ++k) {
      int& w = held[k];
      w = std::bit_cast<int>(std::bit_cast<float>(w) + F[static_cast<std::size_t>(k)]);
    }
  } else if (ok) {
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

void hold_node_loads(int IFLOAD, int NLC, int FIRST, int COUNT, int INOD1, int INOD2)
{
  NodeLoadWindow& W = window;
  if (W.active || COUNT < 1 || FIRST < 1)
    return;
  W.active = true;
  W.IFLOAD = IFLOAD;
  W.NLC = NLC;
  W.FIRST = FIRST;
  W.COUNT = COUNT;
  W.nodes[0].INOD = INOD1;
  W.nodes[1].INOD = INOD2 != INOD1 ? INOD2 : 0;
  for (HeldNode& N : W.nodes)
    N.LREC = 0;
}

void release_node_loads(int& IERR)
{
  NodeLoadWindow& W = window;
  if (!W.active)
    return;
  bool ok = true;
  for (HeldNode& N : W.nodes)
    ok = write_back(N) && ok;
  W.active = false;
  if (!ok) {
    IERR = -1;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, IERR);
  }
}

void reset_node_loads()
{
  window.active = false;
  for (HeldNode& N : window.nodes) {
    N.INOD = 0;
    N.LREC = 0;
  }
}

} // namespace loads
