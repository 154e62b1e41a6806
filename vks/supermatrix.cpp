// supermatrix.cpp: supermatrix storage: ALSM03 allocates the blocks, RESM03 and RMAR03 release
// them with their tables, MDIR29 copies a directory record into IWORK, INDX29 finds a block's
// place in the address table, MCDP03 dumps a record.
#include "vks/supermatrix.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/alloc.h"
#include "vks/cdarray.h"
#include "vks/smlist.h"
#include "vks/workarea.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view ALSM03_ENTER_FMT = "(/5X,'ENTERING ALSM03 : MDI=',I5,' IPMDI=',I9,' IFILE=',I5)";
constexpr std::string_view ALSM03_LEAVE_FMT = "(/5X,'LEAVING ALSM03 : IFILE=',I5)";
constexpr std::string_view RESM03_ENTER_FMT = "(/5X,'ENTERING RESM03 : MDI=',I4,' IPMDI=',I6)";
constexpr std::string_view RELEASE_FMT = "('     RELEASE OF MATRIX WITH POINTER TO MDI =',I8)";
constexpr std::string_view RESM03_LEAVE_FMT = "(/5X,'LEAVING RESM03')";
constexpr std::string_view ERROR_FMT = "(///' *** ERROR RETURN FROM ',A6,' ***'//5X,'ERROR FLAG =',I3)";
constexpr std::string_view DUMP_ATTEMPT_FMT = "(5X,'DUMP OF MDI OF THE SUPERMATRIX IS ATTEMPTED')";
constexpr std::string_view SAFE_VALUES_FMT = "(5X,'VALUES OF ELEMENTS MAXSUB AND NCDA OF COMMON/SAFE/ :',2I4)";
constexpr std::string_view RESM03_WARNING_FMT = "(//' *** WARNING FROM RESM03 ***'/5X,'STATUS FLAG =',I3)";
constexpr std::string_view RMAR03_ENTER_FMT = "(/' ENTERING RMAR03',5X,'IP38 =',I5)";
constexpr std::string_view RMAR03_LEAVE_FMT = "(/' LEAVING  RMAR03',5X,'NMARS =',I5)";
constexpr std::string_view MPMARS_FMT = "('MPMARS :')";
constexpr std::string_view IMARS_FMT = "(' IMARS =',I5,' :',10I5/(14X,10I5))";
constexpr std::string_view RMAR03_ERROR_FMT = "(///' *** ERROR RETURN FROM RMAR03 ***'/' ERROR FLAG =',I5)";
constexpr std::string_view RMAR03_WARNING_FMT = "(' *** WARNING FROM RMAR03 ***'/5X,' ERROR FLAG =',I5/'     Failure to release data.')";
constexpr std::string_view MDIR29_ERROR_FMT = "(///'*** ERROR detected by MDIR29 ***'/'     Array pointer outside IWORK. Error flag =',I5)";
constexpr std::string_view MDIR29_VKS_FMT = "(///'*** VKS-Error detected by MDIR29 ***'/'     VKS Error flag =',I5)";
constexpr std::string_view INDX29_MN_FMT = "(///'*** ERROR RETURN FROM INDX29 ***'/'     ERROR FLAG =',I3/'     I =',I3,'   K =',I3,'   M =',I3,'   N =',I3)";
constexpr std::string_view INDX29_DIAG_FMT = "(///'*** ERROR RETURN FROM INDX29 ***'/'     ERROR FLAG =',I3/'     I =',I3,'   K =',I3,'   ITYP =',I3)";
constexpr std::string_view DUMP_TITLE_FMT = "(/5X,'DUMP OF MATRIX CONTROL DATA')";
constexpr std::string_view DUMP_PROHIBITED_FMT = "(/5X,'THE DUMP IS PROHIBITED BY THE ERROR FLAG')";
constexpr std::string_view DUMP_IT_FMT = "(/5X,15X,' IT=',I4)";
constexpr std::string_view DUMP_WORDS_FMT = "(/5X,' MDI=',I4,' IPMDI=',I9,' IT=',I4,' MA=',I4,' IPMA=',I9,' NRP=',I5,' NCP=',I5)";
constexpr std::string_view DUMP_ROWS_FMT = "(/5X,'MATRIX OF ROW PARTITIONS')";
constexpr std::string_view DUMP_COLUMNS_FMT = "(/5X,'MATRIX OF COLUMN PARTITIONS')";
constexpr std::string_view DUMP_ADDRESSES_FMT = "(/5X,'ADDRESSES TO THE SUBMATRICES'/5X,'FILE :',I5)";
constexpr std::string_view DUMP_VALUES_FMT = "(5X,10I12)";
// clang-format on

// The most entries a dump prints of a table that may be damaged.
constexpr int DUMP_LIMIT = 100000;

int print_unit()
{
  return shell::SAFE.IW();
}

// Words FIRST .. FIRST + N - 1 of CD-array IA, ten at a time through NCDR01.
bool read_words(int IA, int FIRST, int N, std::vector<int>& OUT)
{
  OUT.assign(static_cast<std::size_t>(std::max(N, 0)), 0);
  int ip = FIRST;
  if (N > 0)
    NCDR01(IA, ip, N, OUT);
  return shell::SAFE.IERR() >= 0;
}

} // namespace

int read_layout(int MDI, int IPMDI, SupermatrixLayout& L)
{
  shell::SAFE_Block& S = shell::SAFE;
  std::vector<int> w;
  if (!read_words(MDI, IPMDI, 7, w)) {
    S.IERR() = 0;
    return -1;
  }
  L = {};
  L.IT = w[2];
  L.MA = w[3];
  L.IPMA = w[4];
  L.NRP = w[5];
  L.NCP = w[6];
  if (L.IT < 2 || L.IT > 5 || L.MA < 1 || L.MA > S.NCDA() || L.IPMA < 1 || L.NRP < 1)
    return -3;
  if ((L.IT < 5 && L.NCP != -1) || (L.IT == 5 && L.NCP < 1))
    return -3;
  // No CD-array holds more words than a 32-bit count.
  if (static_cast<std::int64_t>(L.NRP) + std::max(L.NCP, 0) + 9 > INT_MAX / 2)
    return -3;
  const std::int64_t most = static_cast<std::int64_t>(S.MAXSUB()) * S.MAXSUB();
  const auto partitions = [&](int FIRST, int N, std::vector<int>& SIZES) {
    std::vector<int> b;
    if (!read_words(MDI, FIRST, N + 1, b))
      return -1;
    if (b[0] != 1)
      return -3;
    SIZES.resize(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i) {
      const std::int64_t n = static_cast<std::int64_t>(b[i + 1]) - b[i];
      if (n < 1 || n > most)
        return -3;
      SIZES[static_cast<std::size_t>(i)] = static_cast<int>(n);
    }
    return 0;
  };
  int r = partitions(IPMDI + 7, L.NRP, L.rows);
  if (r == 0 && L.IT == 5)
    r = partitions(IPMDI + 8 + L.NRP, L.NCP, L.columns);
  if (r == -1)
    S.IERR() = 0;
  if (r < 0)
    return r;
  if (L.IT < 5)
    L.columns = L.rows;
  const auto n = [&](int I) {
    return static_cast<std::int64_t>(L.rows[static_cast<std::size_t>(I - 1)]);
  };
  const auto c = [&](int K) {
    return static_cast<std::int64_t>(L.columns[static_cast<std::size_t>(K - 1)]);
  };
  std::int64_t entries = L.IT == 4   ? static_cast<std::int64_t>(L.NRP) * (L.NRP + 1) / 2
                         : L.IT == 5 ? static_cast<std::int64_t>(L.NRP) * L.NCP
                                     : L.NRP;
  if (entries > INT_MAX / 2)
    return -3;
  L.sizes.reserve(static_cast<std::size_t>(entries));
  switch (L.IT) {
  case 2:
    for (int i = 1; i <= L.NRP; ++i)
      L.sizes.push_back(n(i));
    break;
  case 3:
    for (int i = 1; i <= L.NRP; ++i)
      L.sizes.push_back(n(i) * n(i));
    break;
  case 4:
    for (int k = 1; k <= L.NRP; ++k)
      for (int l = 1; l <= k; ++l)
        L.sizes.push_back(n(l) * n(k));
    break;
  default:
    for (int k = 1; k <= L.NCP; ++k)
      for (int l = 1; l <= L.NRP; ++l)
        L.sizes.push_back(n(l) * c(k));
    break;
  }
  return 0;
}

void MCDP03(int MDI, int IPMDI, int IOPT)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  platform::write(unit, DUMP_TITLE_FMT);
  if (S.IERR() < 0) {
    platform::write(unit, DUMP_PROHIBITED_FMT);
    return;
  }
  // The record may be the damaged one that brought us here: every read is bounded by the
  // CD-array, and a read that fails ends the dump with the flag as it came.
  const int kept = S.IERR();
  const auto done = [&] { S.IERR() = kept; };
  std::vector<int> w;
  if (!read_words(MDI, IPMDI, 3, w))
    return done();
  if (w[2] < 2) {
    platform::write(unit, DUMP_IT_FMT, w[2]);
    return done();
  }
  if (!read_words(MDI, IPMDI, 7, w))
    return done();
  const int IT = w[2], MA = w[3], IPMA = w[4], NRP = w[5], NCP = w[6];
  platform::write(unit, DUMP_WORDS_FMT, MDI, IPMDI, IT, MA, IPMA, NRP, NCP);
  if (IT == 105)
    return done();
  std::vector<int> v;
  if (NRP >= 0 && NRP < DUMP_LIMIT) {
    if (!read_words(MDI, IPMDI + 7, NRP + 1, v))
      return done();
    platform::write(unit, DUMP_ROWS_FMT);
    platform::write(unit, DUMP_VALUES_FMT, v);
  }
  if (NCP >= 1 && NCP < DUMP_LIMIT && NRP >= 0 && NRP < DUMP_LIMIT) {
    if (!read_words(MDI, IPMDI + 8 + NRP, NCP + 1, v))
      return done();
    platform::write(unit, DUMP_COLUMNS_FMT);
    platform::write(unit, DUMP_VALUES_FMT, v);
  }
  if (IOPT == 2) {
    const std::int64_t entries = IT < 4    ? NRP
                                 : IT == 4 ? static_cast<std::int64_t>(NRP) * (NRP + 1) / 2
                                           : static_cast<std::int64_t>(NRP) * NCP;
    if (!read_words(MA, IPMA, 1, v))
      return done();
    platform::write(unit, DUMP_ADDRESSES_FMT, v[0]);
    if (entries > 0 && entries < DUMP_LIMIT) {
      if (!read_words(MA, IPMA + 2, static_cast<int>(entries), v))
        return done();
      platform::write(unit, DUMP_VALUES_FMT, v);
    }
  }
  done();
}

void ALSM03(int MDI, int IPMDI, int& IFILE)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int entry_file = IFILE;
  const auto enter = [&] { platform::write(unit, ALSM03_ENTER_FMT, MDI, IPMDI, entry_file); };
  if (S.IPSWAL() > 0)
    enter();
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, ERROR_FMT, "ALSM03", CODE);
    enter();
    if (CODE == -2)
      return;
    platform::write(unit, DUMP_ATTEMPT_FMT);
    S.IERR() = 0;
    MCDP03(MDI, IPMDI, 2);
    S.IERR() = CODE;
    platform::write(unit, SAFE_VALUES_FMT, S.MAXSUB(), S.NCDA());
  };
  const int NMD = S.md_file_count();
  if (IFILE == 0 || std::abs(IFILE) > NMD || MDI < 1 || MDI > S.NCDA() || IPMDI < 1)
    return fail(-2);
  const int IT = ICDR00(MDI, IPMDI + 2);
  if (S.IERR() < 0)
    return fail(-1);
  if (IT < 0 || IT > 5)
    return fail(-3);
  if (IT <= 1) {
    IFILE = std::abs(IFILE);
    if (S.IPSWAL() > 0)
      platform::write(unit, ALSM03_LEAVE_FMT, IFILE);
    return;
  }
  SupermatrixLayout L;
  if (const int r = read_layout(MDI, IPMDI, L); r < 0)
    return fail(r);
  const int sign = IFILE < 0 ? -1 : 1;
  int current = std::abs(IFILE);
  const std::size_t nblocks = L.sizes.size();
  // Each entry's flag as it came, and the file its area now lies in (0: none taken yet).
  std::vector<int> flags;
  if (!read_words(L.MA, L.IPMA + 2, static_cast<int>(nblocks), flags))
    return fail(-1);
  std::vector<int> entries = flags;
  std::vector<int> held(nblocks, 0);
  const auto store = [&](std::size_t i) {
    int ip = L.IPMA + 2 + static_cast<int>(i);
    SCDW00(L.MA, ip, entries[i]);
    return S.IERR() >= 0;
  };
  const auto size_of = [&](std::size_t i) {
    return static_cast<int>(std::min<std::int64_t>(L.sizes[i], INT_MAX));
  };
  for (std::size_t i = 0; i < nblocks;) {
    if (flags[i] == 0) {
      entries[i] = 0;
      ++i;
      continue;
    }
    if (held[i] != 0) { // a block of an earlier walk: its area there is given back first
      REMD03(held[i], std::abs(entries[i]), size_of(i));
      if (S.IERR() < 0)
        return fail(-1);
      S.IERR() = 0;
      held[i] = 0;
    }
    int file = sign * current;
    const int ip = IAMD03(file, size_of(i));
    if (S.IERR() == -3 || (S.IERR() >= 0 && ip < 1)) {
      // No room: everything taken so far goes back.
      S.IERR() = 0;
      for (std::size_t j = 0; j < nblocks; ++j) {
        if (held[j] != 0) {
          REMD03(held[j], std::abs(entries[j]), size_of(j));
          if (S.IERR() < 0)
            return fail(-1);
          S.IERR() = 0;
          entries[j] = flags[j];
          store(j);
        }
      }
      return fail(-4);
    }
    if (S.IERR() < 0)
      return fail(-1);
    S.IERR() = 0; // the spill-over warning
    if (std::abs(file) > current) {
      // The area came from a following file: give it back and walk again from there.
      REMD03(std::abs(file), ip, size_of(i));
      if (S.IERR() < 0)
        return fail(-1);
      S.IERR() = 0;
      current = std::abs(file);
      i = 0;
      continue;
    }
    entries[i] = flags[i] < 0 ? -ip : ip;
    held[i] = current;
    if (!store(i))
      return fail(-1);
    ++i;
  }
  int ip = L.IPMA;
  SCDW00(L.MA, ip, current);
  if (S.IERR() < 0)
    return fail(-1);
  IFILE = current;
  if (S.IPSWAL() > 1)
    MCDP03(MDI, IPMDI, 2);
  if (S.IPSWAL() > 0)
    platform::write(unit, ALSM03_LEAVE_FMT, IFILE);
}

void RESM03(int MDI, int IPMDI)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const auto enter = [&] { platform::write(unit, RESM03_ENTER_FMT, MDI, IPMDI); };
  if (S.IPSWAL() > 1)
    enter();
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    platform::write(unit, ERROR_FMT, "RESM03", CODE);
    enter();
    if (CODE == -2)
      return;
    platform::write(unit, DUMP_ATTEMPT_FMT);
    S.IERR() = 0;
    MCDP03(MDI, IPMDI, 2);
    S.IERR() = CODE;
  };
  const auto leave = [&] {
    if (S.IPSWAL() > 1) {
      const int kept = S.IERR();
      MCDP03(MDI, IPMDI, 2);
      S.IERR() = kept;
      platform::write(unit, RESM03_LEAVE_FMT);
    }
  };
  if (MDI < 1 || MDI > S.NCDA() || IPMDI < 1)
    return fail(-2);
  if (S.IPSWAL() >= 1)
    platform::write(unit, RELEASE_FMT, IPMDI);
  const int NMD = S.md_file_count();
  const auto release_record = [&](int LENGTH) {
    int ip = IPMDI;
    CDAC01(MDI, ip, LENGTH, 0);
    RECD03(MDI, IPMDI, LENGTH);
    return S.IERR() >= 0;
  };
  // REMD03's positive status stops the releasing: the matrix is listed for the user.
  const auto not_released = [&](int STATUS) {
    platform::write(unit, RESM03_WARNING_FMT, STATUS);
    platform::write(unit, DUMP_ATTEMPT_FMT);
    S.IERR() = 0;
    int nstored = 0;
    int nalloc = 0;
    PSMS05(MDI, IPMDI, 3, nstored, nalloc);
    S.IERR() = STATUS;
  };
  std::vector<int> w;
  if (!read_words(MDI, IPMDI, 3, w))
    return fail(-1);
  const int IT = w[2];
  if (IT < 0)
    return fail(-3);
  if (IT <= 1) {
    if (!release_record(3))
      return fail(-1);
    return leave();
  }
  if (IT == 105) {
    if (!read_words(MDI, IPMDI, 7, w))
      return fail(-1);
    if (w[3] > NMD)
      return leave();
    const std::int64_t values = static_cast<std::int64_t>(w[5]) * w[6];
    S.IERR() = 0;
    REMD03(w[3], w[4], static_cast<int>(std::clamp<std::int64_t>(values, INT_MIN, INT_MAX)));
    if (S.IERR() < 0)
      return fail(-1);
    if (S.IERR() > 0)
      return not_released(S.IERR());
    if (!release_record(7))
      return fail(-1);
    return leave();
  }
  if (IT > 5)
    return fail(-3);
  SupermatrixLayout L;
  if (const int r = read_layout(MDI, IPMDI, L); r < 0)
    return fail(r);
  const int file = ICDR00(L.MA, L.IPMA);
  if (S.IERR() < 0)
    return fail(-1);
  if (file > NMD || file < 0)
    return leave();
  const int n = static_cast<int>(L.sizes.size());
  if (file > 0) {
    std::vector<int> entries;
    if (!read_words(L.MA, L.IPMA + 2, n, entries))
      return fail(-1);
    for (int i = 0; i < n; ++i) {
      const int e = entries[static_cast<std::size_t>(i)];
      if (e == 0 || e == -1)
        continue;
      S.IERR() = 0;
      REMD03(file, std::abs(e), static_cast<int>(L.sizes[static_cast<std::size_t>(i)]));
      if (S.IERR() < 0)
        return fail(-1);
      if (S.IERR() > 0)
        return not_released(S.IERR());
    }
  }
  RECD03(L.MA, L.IPMA, n + 2);
  if (S.IERR() < 0 || !release_record(L.record_length()))
    return fail(-1);
  leave();
}

void RMAR03(int IP38)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const auto enter = [&] { platform::write(unit, RMAR03_ENTER_FMT, IP38); };
  if (S.IPSWAL() >= 1)
    enter();
  const auto fail = [&](int CODE) {
    S.IERR() = CODE;
    if (S.IPSWAL() < 1)
      enter();
    platform::write(unit, RMAR03_ERROR_FMT, CODE);
  };
  if (IP38 < 1)
    return fail(-2);
  S.IERR() = 0;
  const int R = S.word_no(30);
  const int B = S.word_no(33);
  const int E = std::max(S.word_no(34), 3);
  int& NMARS = S.word_no(32);
  const int t = ICDR00(MATRIX_TABLE, IP38);
  const int s = ICDR00(MATRIX_TABLE, IP38 + 1);
  const int p = ICDR00(MATRIX_TABLE, IP38 + 2);
  const std::int64_t at_q = (static_cast<std::int64_t>(t) - 1) * R + R - 1;
  const int q = at_q >= 1 && at_q <= INT_MAX ? ICDR00(11, static_cast<int>(at_q)) : ICDR00(11, 0);
  const int r = ICDR00(12, q + 32);
  const int n = ICDR00(12, q + 33);
  const int v = ICDR00(12, q + 101);
  if (S.IERR() < 0)
    return fail(-1);
  bool lists_failed = false;
  for (int j = n; j >= 1 && !lists_failed; --j) {
    const int a = ICDR00(39, p + j - 1);
    if (S.IERR() < 0) {
      lists_failed = true;
      break;
    }
    if (a <= 0)
      continue;
    const int f = ICDR00(33, r + j - 1);
    const int k = f < 0 ? -f : 1;
    for (int g = k; g >= 1 && !lists_failed; --g) {
      for (int word = B; word >= 3; --word) {
        const int m = ICDR00(40, a + (g - 1) * B + word - 1);
        if (S.IERR() < 0) {
          lists_failed = true;
          break;
        }
        if (m > 0) {
          RESM03(41, m);
          if (S.IERR() < 0) {
            lists_failed = true;
            break;
          }
          S.IERR() = 0;
        }
      }
    }
    if (!lists_failed) {
      RECD03(40, a, k * B);
      lists_failed = S.IERR() < 0;
    }
  }
  int status = 0;
  if (lists_failed) {
    S.IERR() = 0;
    if (S.IPSWAL() < 1)
      enter();
    platform::write(unit, RMAR03_WARNING_FMT, 2);
    status = 2;
  } else {
    // An entry without a list or without a supermatrix of its own has nothing of it to give
    // back (RECD03 and RESM03 refuse an empty area or a descriptor position below 1).
    if (n > 0)
      RECD03(39, p, n);
    if (S.IERR() >= 0 && s > 0 && s != v)
      RESM03(41, s);
    if (S.IERR() < 0)
      return fail(-1);
    S.IERR() = 0;
  }
  // The entry goes: every later word moves down by one entry.
  for (int i = IP38; i <= E * (NMARS - 1); ++i) {
    const int moved = ICDR00(MATRIX_TABLE, i + E);
    int at = i;
    SCDW00(MATRIX_TABLE, at, moved);
    if (S.IERR() < 0)
      return fail(-1);
  }
  --NMARS;
  S.IERR() = status;
  if (S.IPSWAL() >= 1) {
    platform::write(unit, RMAR03_LEAVE_FMT, NMARS);
    platform::write(unit, MPMARS_FMT);
    std::vector<int> e;
    for (int i = 1; i <= NMARS; ++i) {
      const int kept = S.IERR();
      if (!read_words(MATRIX_TABLE, (i - 1) * E + 1, E, e)) {
        S.IERR() = kept;
        break;
      }
      platform::write(unit, IMARS_FMT, i, e);
    }
  }
}

void MDIR29(int IA, int IP, int& IPW, int& INEXT)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (S.IERR() < 0)
    return;
  const int unit = print_unit();
  const int NIWORK = S.NIWORK();
  const auto outside = [&] {
    S.IERR() = 2906;
    platform::write(unit, MDIR29_ERROR_FMT, 2906);
  };
  if (!ensure_int_work() || (IPW != NIWORK && (IPW < 1 || IPW > NIWORK - 8)))
    return outside();
  std::vector<int> w;
  int length = 3;
  if (IP != 0) {
    if (read_words(IA, IP, 3, w) && w[2] > 1) {
      length = 7;
      if (w[2] < 6 && read_words(IA, IP, 7, w))
        length = 7 + std::max(0, w[5] + w[6] + 2);
    }
  }
  if (S.IERR() >= 0) {
    // At the top of IWORK a whole record ends on IWORK(NIWORK); its shorter forms (3 or 7
    // words) end one word below, so that INEXT is NIWORK.
    const bool whole = length > 7;
    const int first = IPW == NIWORK ? NIWORK - length + (whole ? 1 : 0) : IPW;
    // The whole record must lie inside IWORK; a record beyond it is refused like a bad IPW.
    if (first < 1 || static_cast<std::int64_t>(first) + length - 1 > NIWORK)
      return outside();
    const auto to = int_work_words(first, length);
    if (IP == 0) {
      std::fill(to.begin(), to.end(), 0);
    } else {
      int ip = IP;
      NCDR01(IA, ip, length, to);
    }
    IPW = first;
    INEXT = first + length;
  }
  if (S.IERR() < 0)
    platform::write(unit, MDIR29_VKS_FMT, S.IERR());
}

int INDX29(int I, int K, int M, int N, int ITYP, int IORD, int& IERR)
{
  const int unit = print_unit();
  if (I > M || K > N) {
    IERR = -1;
    platform::write(unit, INDX29_MN_FMT, IERR, I, K, M, N);
    return 0;
  }
  if (ITYP < 4 && I != K) {
    IERR = -1;
    platform::write(unit, INDX29_DIAG_FMT, IERR, I, K, ITYP);
    return 0;
  }
  IERR = 0;
  if (ITYP < 4)
    return I;
  if (ITYP == 4)
    return I <= K ? I + K * (K - 1) / 2 : K + I * (I - 1) / 2;
  return IORD > 1 ? (I - 1) * N + K : I + (K - 1) * M;
}

} // namespace vks
