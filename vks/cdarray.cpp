// cdarray.cpp: the CD-array word routines (NCDR01, NCDW01, ICDR00, SCDW00), the fill routine
// CDAC01 and the pager IWRB01 over the master file and the CD-file.
//
// Word JJ of CD-array IA lies in segment s = (JJ - 1) / (NWR - 3); a buffer holding a segment
// has the segment's first word number F in its first data word, so that word JJ is data word
// 3 + JJ - F (area index LAD + 6 + JJ - F).
#include "vks/cdarray.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/recio.h"
#include "shell/safe.h"
#include "shell/walkback.h"
#include "vks/area.h"
#include "vks/pool.h"

namespace vks {

CDStorage cd_storage;

namespace {

// clang-format off
constexpr std::string_view NCDR01_ENTER_FMT = "(/5X,'ENTERING NCDR01 : IA=',I4,' IP=',I8,' NW=',I20)";
constexpr std::string_view NCDR01_LEAVE_FMT = "(/5X,'LEAVING NCDR01 : IP=',I8)";
constexpr std::string_view NCDR01_WORDS_FMT = "(25X,10I8)";
constexpr std::string_view NCDR01_ERROR_FMT = "(' *** ERROR RETURN FROM NCDR01 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view ARGUMENT_FMT = "(/' *** Input argument in error.')";
constexpr std::string_view OUTSIDE_FMT = "(/' *** Attempt to read outside written data.')";
constexpr std::string_view NCDW01_ENTER_FMT = "(/5X,'ENTERING NCDW01 : IA=',I4,' IP=',I7,' NW=',I6)";
constexpr std::string_view NCDW01_ERROR_FMT = "(///' *** ERROR RETURN FROM NCDW01 ***')";
constexpr std::string_view NCDW01_LEAVE_FMT = "(/5X,'LEAVING NCDW01 : IP=',I7)";
constexpr std::string_view ICDR00_ENTER_FMT = "(/5X,'ENTERING ICDR00 : IA=',I4,' IP=',I15)";
constexpr std::string_view ICDR00_LEAVE_FMT = "(/5X,'LEAVING ICDR00 : ICDR00=',I8)";
constexpr std::string_view ICDR00_ERROR_FMT = "(///' *** ERROR RETURN FROM ICDR00 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view SCDW00_ENTER_FMT = "(/5X,'ENTERING SCDW00 : IA=',I4,' IP=',I7)";
constexpr std::string_view SCDW00_LEAVE_FMT = "(/5X,'LEAVING SCDW00 : IP=',I7)";
constexpr std::string_view SCDW00_ERROR_FMT = "(' *** ERROR RETURN FROM SCDW00 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view CDAC01_ENTER_FMT = "(/5X,'ENTERING CDAC01 : IARR=',I6,' IP=',I6,' NW=',I6,' ICD=',I6)";
constexpr std::string_view CDAC01_LEAVE_FMT = "(/5X,'LEAVING CDAC01 : IP=',I6)";
constexpr std::string_view CDAC01_ERROR_FMT = "(' *** ERROR RETURN FROM CDAC01 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view IWRB01_WARNING_FMT = "(///' *** WARNING FROM IWRB01 ***'/5X,'FLAG =',I3/5X,'INPUT ARGUMENTS : IA=',I4,' JJ=',I8,' INDI=',I5)";
constexpr std::string_view IMPOSSIBLE_FMT = "(5X,'A buffer pointer has an impossible value.')";
constexpr std::string_view CD_READ_FMT = "(5X,'Error reading from CD-file. ISTUS=',I6)";
constexpr std::string_view MASTER_FMT = "(5X,'Error reading from Master-file. ISTUS=',I6)";
constexpr std::string_view IWRB01_ERROR_FMT = "(' *** ERROR RETURN FROM IWRB01 ***'/5X,'ERROR FLAG =',I3/5X,'INPUT ARGUMENTS : IA=',I4,' JJ=',I8,' INDI=',I5)";
// clang-format on

// A CD-file read reporting -20 is retried; the warning flag drops by 20 each time until it
// passes this bound.
constexpr int RETRY_BOUND = -1000;

// The pager's outcome of one attempt: a status beside the result for the messages.
struct Paged {
  int result = 0; // offset, or -1, -2, -3, or -20 (retry)
  int status = 0; // the failing transfer's status
};

int print_unit()
{
  return shell::SAFE.IW();
}

int segment_words()
{
  return shell::SAFE.NWR() - 3;
}

int packet_of(int IA)
{
  return cd_storage.BASE + CD_STRIDE * IA;
}

// Word OFF of the data of the segment in buffer L.
int& cd_word(int L, int OFF)
{
  return area(L + BF_DATA + 3 + OFF);
}

// The buffer of P's chain that holds word JJ (its offset in OFF), or 0. MOVE: a buffer found
// beyond the head goes to the head.
int find_in_chain(int P, int JJ, int& OFF)
{
  const int S = segment_words();
  int count = 0;
  for (int L = area(P + BF_NEXT); L > P && count <= shell::SAFE.NBUF();
       L = area(L + BF_NEXT), ++count) {
    const std::int64_t d = static_cast<std::int64_t>(JJ) - area(L + BF_DATA);
    if (d >= 0 && d < S) {
      OFF = static_cast<int>(d);
      return L;
    }
  }
  return 0;
}

void move_to_head(int P, int L)
{
  if (area(P + BF_NEXT) == L)
    return;
  chain_unlink(L);
  chain_push_head(P, L);
}

// Moves the whole chain anchored at FROM to the empty anchor TO.
void move_chain(int FROM, int TO)
{
  const int head = area(FROM + BF_NEXT);
  if (head == FROM || head <= 0) {
    area(TO + BF_NEXT) = TO;
    area(TO + BF_PREV) = TO;
  } else {
    const int tail = area(FROM + BF_PREV);
    area(TO + BF_NEXT) = head;
    area(TO + BF_PREV) = tail;
    area(head + BF_PREV) = TO;
    area(tail + BF_NEXT) = TO;
  }
  area(FROM + BF_NEXT) = FROM;
  area(FROM + BF_PREV) = FROM;
}

// One word W of the master file; false with STATUS when the read failed.
bool master_read(std::int64_t W, int& VALUE, int& STATUS)
{
  if (W < 1 || W > INT_MAX) {
    STATUS = -2;
    return false;
  }
  std::array<int, 1> a{};
  int ip = static_cast<int>(W);
  STATUS = IBRD02(cd_storage.master, 1, a, ip);
  VALUE = a[0];
  return STATUS == 1;
}

// Writes the N words of A at word W of packet INDX (the master or the CD-file).
bool write_words(int INDX, std::int64_t W, std::span<int> A, int& STATUS)
{
  if (W < 1 || W > INT_MAX - static_cast<std::int64_t>(A.size())) {
    STATUS = -2;
    return false;
  }
  int ip = static_cast<int>(W);
  STATUS = IBWT02(INDX, static_cast<int>(A.size()), A, ip);
  return STATUS == static_cast<int>(A.size());
}

// Reads the segment whose CD-file block is at ADDR into a buffer (now the head of the CD-file's
// chain); the offset of JJ in it.
Paged read_segment(int ADDR, int JJ)
{
  std::array<int, 1> a{};
  int ip = ADDR;
  const int st = IBRD02(cd_storage.BASE, 1, a, ip);
  if (st != 1)
    return {st == -20 ? -20 : -2, st};
  const int L = pool_state.record.LAD;
  const std::int64_t d = static_cast<std::int64_t>(JJ) - area(L + BF_DATA);
  if (d < 0 || d >= segment_words())
    return {-2, static_cast<int>(std::clamp<std::int64_t>(d, INT_MIN, INT_MAX))};
  return {static_cast<int>(d), 0};
}

// The master-file word that holds the block of segment S of CD-array IA; the index blocks up to
// it are appended when CREATE (else a missing one gives 0).
Paged index_word(int IA, int S, bool CREATE, std::int64_t& WORD)
{
  const int NWR = shell::SAFE.NWR();
  const int SW = segment_words();
  std::int64_t x = static_cast<std::int64_t>(IA - 1) * NWR + 3; // the next-index link
  int s = S;
  while (s >= SW) {
    int link = 0;
    int st = 0;
    if (!master_read(x, link, st))
      return {-3, st};
    if (link == 0) {
      if (!CREATE) {
        WORD = 0;
        return {0, 0};
      }
      const std::int64_t block = static_cast<std::int64_t>(cd_storage.master_blocks) * NWR + 1;
      if (block > INT_MAX - NWR)
        return {-3, -7};
      link = static_cast<int>(block);
      ++cd_storage.master_blocks;
      std::array<int, 1> one{link};
      if (!write_words(cd_storage.master, x, one, st))
        return {-3, st};
      std::array<int, 3> head{0, static_cast<int>(x - 2), 0};
      if (!write_words(cd_storage.master, link, head, st))
        return {-3, st};
      std::array<int, 3> zeros{};
      for (int k = 3; k < NWR; k += 3) {
        const std::span<int> piece(zeros.data(), static_cast<std::size_t>(std::min(3, NWR - k)));
        if (!write_words(cd_storage.master, static_cast<std::int64_t>(link) + k, piece, st))
          return {-3, st};
      }
    }
    x = static_cast<std::int64_t>(link) + 2;
    s -= SW;
  }
  WORD = x + 1 + s;
  return {0, 0};
}

// Creates segment S of CD-array IA after its predecessor at PREV_ADDR (0: none, S is 0): a new
// CD-file block, linked both ways and entered in the index. Its address in ADDR.
Paged create_segment(int IA, int S, int PREV_ADDR, int& ADDR)
{
  const int NWR = shell::SAFE.NWR();
  const std::int64_t a = static_cast<std::int64_t>(cd_storage.cd_blocks) * NWR + 1;
  if (a > INT_MAX - NWR)
    return {-3, -7};
  ADDR = static_cast<int>(a);
  ++cd_storage.cd_blocks;
  int st = 0;
  if (PREV_ADDR > 0) {
    std::array<int, 1> next{ADDR};
    if (!write_words(cd_storage.BASE, static_cast<std::int64_t>(PREV_ADDR) + 2, next, st))
      return {-3, st};
  }
  const std::int64_t first = static_cast<std::int64_t>(S) * segment_words() + 1;
  std::array<int, 3> head{static_cast<int>(first), PREV_ADDR, 0};
  if (!write_words(cd_storage.BASE, ADDR, head, st))
    return {-3, st};
  std::int64_t word = 0;
  Paged p = index_word(IA, S, true, word);
  if (p.result < 0)
    return p;
  std::array<int, 1> one{ADDR};
  if (!write_words(cd_storage.master, word, one, st))
    return {-3, st};
  return {0, 0};
}

// The pager's long way: through the index, creating the segments that are missing.
Paged page_by_index(int IA, int JJ)
{
  const int s = (JJ - 1) / segment_words();
  std::int64_t word = 0;
  Paged p = index_word(IA, s, true, word);
  if (p.result < 0)
    return p;
  int addr = 0;
  if (!master_read(word, addr, p.status))
    return {-3, p.status};
  if (addr > 0)
    return read_segment(addr, JJ);

  // The nearest earlier segment that exists; the missing ones after it are created in turn.
  int t = s - 1;
  int prev = 0;
  for (; t >= 0; --t) {
    p = index_word(IA, t, false, word);
    if (p.result < 0)
      return p;
    if (!master_read(word, prev, p.status))
      return {-3, p.status};
    if (prev > 0)
      break;
  }
  if (t < 0) {
    p = create_segment(IA, 0, 0, prev);
    if (p.result < 0)
      return p;
    t = 0;
  }
  for (int k = t + 1; k <= s; ++k) {
    int a = 0;
    p = create_segment(IA, k, prev, a);
    if (p.result < 0)
      return p;
    prev = a;
  }
  return read_segment(prev, JJ);
}

// The pager's short way, tried first: a neighbour of a segment in the pool is reached through its
// links.
Paged page_by_neighbour(int JJ, bool& FOUND)
{
  const int BASE = cd_storage.BASE;
  const int S = segment_words();
  FOUND = true;
  int count = 0;
  for (int L = area(BASE + BF_NEXT); L > BASE && count <= shell::SAFE.NBUF();
       L = area(L + BF_NEXT), ++count) {
    const std::int64_t d = static_cast<std::int64_t>(JJ) - area(L + BF_DATA);
    if (d >= 0 && d < S) {
      pool_state.record.LAD = L;
      return {static_cast<int>(d), 0};
    }
    int addr = 0;
    if (d >= S && d < 2 * S)
      addr = area(L + BF_DATA + 2);
    else if (d >= -S && d < 0)
      addr = area(L + BF_DATA + 1);
    if (addr > 0)
      return read_segment(addr, JJ);
  }
  FOUND = false;
  return {};
}

// The buffer holding word JJ of CD-array IA (its offset in OFF); 0 with SAFE's flag at -1 when
// the pager failed.
int locate(int IA, int JJ, int& OFF)
{
  const int P = packet_of(IA);
  const int L = find_in_chain(P, JJ, OFF);
  if (L > 0)
    return L;
  OFF = IWRB01(IA, JJ, P);
  if (OFF < 0) {
    shell::SAFE.IERR() = -1;
    return 0;
  }
  return pool_state.record.LAD;
}

// The stamp of a CD buffer used now.
void touch(int L)
{
  int& stamp = area(L + BF_STAMP);
  if (stamp != pool_state.IACCL - 1)
    stamp = next_stamp();
}

// NCDR01's work: OUT receives (read) or IN gives (write) the words.
void cd_words(int IA, int& IP, int NW, int* OUT, const int* IN, int SIZE)
{
  shell::SAFE_Block& S = shell::SAFE;
  CDStorage& C = cd_storage;
  const bool write = C.mode == 1;
  C.mode = 2;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  if (S.IPSWCD() > 1 || S.IERR() > 0)
    platform::write(unit, NCDR01_ENTER_FMT, IA, IP, NW);
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, NCDR01_ERROR_FMT, CODE);
    platform::write(unit, NCDR01_ENTER_FMT, IA, IP, NW);
    shell::WALK();
  };
  if (IA < 1 || IA > C.NCDA || IP < 1 || NW < 0 || NW > SIZE) {
    platform::write(unit, ARGUMENT_FMT);
    return fail(-2);
  }
  const int P = packet_of(IA);
  int& MRC = area(P);
  if (!write && static_cast<std::int64_t>(IP) + NW - 1 > MRC) {
    platform::write(unit, OUTSIDE_FMT);
    return fail(-3);
  }
  // IP comes back advanced past the last word moved, so that word must lie below the last int.
  if (static_cast<std::int64_t>(IP) + NW > INT_MAX) {
    platform::write(unit, ARGUMENT_FMT);
    return fail(-2);
  }
  const int SW = segment_words();
  int done = 0;
  while (done < NW) {
    int off = 0;
    const int L = locate(IA, IP + done, off);
    if (L == 0)
      return fail(-1);
    const int n = std::min(NW - done, SW - off);
    int* words = &cd_word(L, off);
    if (write) {
      std::copy_n(IN + done, n, words);
      area(L + BF_OWNER) = C.BASE;
    } else {
      std::copy_n(words, n, OUT + done);
    }
    move_to_head(P, L);
    touch(L);
    done += n;
  }
  IP += NW;
  MRC = std::max(MRC, IP - 1);
  if (S.IPSWCD() > 1) {
    platform::write(unit, NCDR01_LEAVE_FMT, IP);
    if (S.IPSWCD() > 2 && NW < 50 && OUT != nullptr)
      platform::write(unit, NCDR01_WORDS_FMT, std::span<const int>(OUT, NW));
  }
}

} // namespace

void NCDR01(int IA, int& IP, int NW, std::span<int> A)
{
  cd_words(IA, IP, NW, A.data(), A.data(), static_cast<int>(A.size()));
}

void NCDW01(int IA, int& IP, int NW, std::span<const int> A)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  if (S.IPSWCD() > 1)
    platform::write(unit, NCDW01_ENTER_FMT, IA, IP, NW);
  cd_storage.mode = 1;
  cd_words(IA, IP, NW, nullptr, A.data(), static_cast<int>(A.size()));
  if (S.IERR() < 0)
    platform::write(unit, NCDW01_ERROR_FMT);
  if (S.IPSWCD() > 1 || S.IERR() > 0)
    platform::write(unit, NCDW01_LEAVE_FMT, IP);
}

int ICDR00(int IA, int IP)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return 0;
  const int unit = print_unit();
  if (S.IPSWCD() > 0)
    platform::write(unit, ICDR00_ENTER_FMT, IA, IP);
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, ICDR00_ERROR_FMT, CODE);
    platform::write(unit, ICDR00_ENTER_FMT, IA, IP);
    return 0;
  };
  if (IA < 1 || IA > cd_storage.NCDA || IP < 1)
    return fail(-2);
  const int P = packet_of(IA);
  if (IP > area(P))
    return fail(-3);
  const int S_W = segment_words();
  int L = area(P + BF_NEXT);
  int off = 0;
  const std::int64_t d = L > P ? static_cast<std::int64_t>(IP) - area(L + BF_DATA) : -1;
  if (d >= 0 && d < S_W) {
    off = static_cast<int>(d);
    touch(L);
  } else {
    L = find_in_chain(P, IP, off);
    if (L == 0) {
      off = IWRB01(IA, IP, P);
      if (off < 0)
        return fail(-1);
      L = pool_state.record.LAD;
    }
    move_to_head(P, L);
    area(L + BF_STAMP) = next_stamp();
  }
  const int value = cd_word(L, off);
  if (S.IPSWCD() > 0)
    platform::write(unit, ICDR00_LEAVE_FMT, value);
  return value;
}

void SCDW00(int IA, int& IP, int VALUE)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int JJ = IP;
  if (IP < INT_MAX)
    ++IP; // the last int has no successor: refused below
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  if (S.IPSWCD() > 0)
    platform::write(unit, SCDW00_ENTER_FMT, IA, JJ);
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, SCDW00_ERROR_FMT, CODE);
    platform::write(unit, SCDW00_ENTER_FMT, IA, JJ);
  };
  if (IA < 1 || IA > cd_storage.NCDA || JJ < 1 || JJ == INT_MAX)
    return fail(-2);
  int off = 0;
  const int L = locate(IA, JJ, off);
  if (L == 0)
    return fail(-1);
  cd_word(L, off) = VALUE;
  area(L + BF_OWNER) = cd_storage.BASE;
  area(L + BF_STAMP) = next_stamp();
  int& MRC = area(packet_of(IA));
  MRC = std::max(MRC, JJ);
  if (S.IPSWCD() > 0)
    platform::write(unit, SCDW00_LEAVE_FMT, IP);
}

void CDAC01(int IARR, int& IP, int NW, int ICD)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int IP0 = IP;
  if (S.IPSWCD() > 0)
    platform::write(unit, CDAC01_ENTER_FMT, IARR, IP, NW, ICD);
  std::array<int, CD_FILL_WORDS>& F = cd_storage.fill;
  if (NW <= CD_FILL_WORDS) {
    std::fill_n(F.begin(), std::max(NW, 0), ICD);
    NCDW01(IARR, IP, NW, std::span<const int>(F.data(), static_cast<std::size_t>(std::max(NW, 0))));
  } else {
    F.fill(ICD);
    for (int k = 0; k < NW / CD_FILL_WORDS && S.IERR() >= 0; ++k)
      NCDW01(IARR, IP, CD_FILL_WORDS, F);
    if (NW % CD_FILL_WORDS > 0)
      NCDW01(IARR, IP, NW % CD_FILL_WORDS, std::span<const int>(F).first(NW % CD_FILL_WORDS));
  }
  if (S.IERR() < 0) {
    S.IERR() = -1;
    platform::write(unit, CDAC01_ERROR_FMT, -1);
    platform::write(unit, CDAC01_ENTER_FMT, IARR, IP0, NW, ICD);
  }
  if (S.IPSWCD() > 0)
    platform::write(unit, CDAC01_LEAVE_FMT, IP);
}

int IWRB01(int IA, int JJ, int INDI)
{
  shell::SAFE_Block& S = shell::SAFE;
  CDStorage& C = cd_storage;
  const int unit = print_unit();
  const int P = INDI;
  const int BASE = C.BASE;
  const auto report = [&](const Paged& PG) {
    if (PG.result == -1)
      platform::write(unit, IMPOSSIBLE_FMT);
    else if (PG.result == -2)
      platform::write(unit, CD_READ_FMT, PG.status);
    else
      platform::write(unit, MASTER_FMT, PG.status);
    platform::write(unit, IWRB01_ERROR_FMT, PG.result, IA, JJ, INDI);
    shell::WALK();
    return PG.result;
  };
  // Without the two files of the CD storage no segment can be reached.
  if (S.NCDF() != 2 || C.master <= 0 || BASE <= 0 || segment_words() <= 0 || JJ < 1)
    return report({-3, -1});

  // The array's chain goes onto the CD-file's packet while the pool reads and writes.
  const int head = area(P + BF_NEXT);
  const int tail = area(P + BF_PREV);
  if ((head != P && head <= P) || (tail != P && tail <= P))
    return report({-1, 0});
  move_chain(P, BASE);

  bool found = false;
  Paged pg = page_by_neighbour(JJ, found);
  int flag = 0;
  if (!found || pg.result == -20) {
    for (;;) {
      pg = page_by_index(IA, JJ);
      if (pg.result != -20)
        break;
      flag -= 20;
      platform::write(unit, IWRB01_WARNING_FMT, flag, IA, JJ, INDI);
      if (S.IERR() < 0)
        S.IERR() = 0;
      if (flag < RETRY_BOUND) {
        pg = {-2, -20};
        break;
      }
    }
  }
  // The chain, with the buffers brought in, goes back to the array.
  move_chain(BASE, P);
  if (pg.result < 0)
    return report(pg);
  return pg.result;
}

int cd_extent(int IA)
{
  if (IA < 1 || IA > cd_storage.NCDA || cd_storage.BASE <= 0)
    return 0;
  return area(packet_of(IA));
}

void reset_cdarray()
{
  cd_storage = {};
}

} // namespace vks
