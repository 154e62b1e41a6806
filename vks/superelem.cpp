// superelem.cpp: the superelement table IAS: FIAS09 finds an element type's entry, LIAS09
// merges an entry loaded from a save record.
#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/recio.h"
#include "shell/safe.h"
#include "vks/cdarray.h"
#include "vks/elemtype.h"
#include "vks/iselty.h"
#include "vks/savefile.h"
#include "vks/smlist.h"

namespace vks {

namespace {

// clang-format off
constexpr std::string_view ERROR_FMT = "(///' *** ERROR RETURN FROM LIAS09 ***'/5X,'ERROR FLAG =',I3)";
constexpr std::string_view TOO_SMALL_FMT = "(5X,'LOCAL SCRATCH ARRAY IS TOO SMALL. SHOULD BE',I6)";
constexpr std::string_view LENGTH_FMT = "(5X,'LENGTH OF IAS ON SAVE FILE DIFFERS FROM NIAS IN ','COMMON/ISELTY/.')";
constexpr std::string_view LOAD_FMT = "(5X,'NEGATIVE ERROR FLAG RECEIVED FROM HELVIK LOAD04.')";
constexpr std::string_view NOT_EXPECTED_FMT = "(5X,'HELVIK ELEMENT NO.',I6,' IN IAS IS NOT WHAT EXPECTED.',' IT SHOULD HAVE BEEN',I6,'.')";
constexpr std::string_view CD_FMT = "(5X,'NEGATIVE ERROR FLAG RECEIVED FROM HELVIK-VKS.')";
constexpr std::string_view USED_FMT = "(5X,'HELVIK ELEMENT NO.',I6,' IS ALREADY USED WITH SUPER','ELEMENT ',I6,'. (LOADING SUPERELEMENT',I6,')')";
constexpr std::string_view WARNING_FMT = "(///' *** WARNING FROM LIAS09 ***')";
constexpr std::string_view TRANS_IGNORED_FMT = "(5X,'TRANS ELEMENT (IELT =',I6,') IGNORED AS THE PARENT ','ELEMENT (IELT=',I6,') HAS NOT BEEN LOADED.')";
constexpr std::string_view REPLACED_FMT = "(5X,'SUPERELEMENT NO.',I6,'ALREADY EXISTS. THE OLD ONE ','IS REPLACED BY ELEMENT WITH HELVIK NO.',I6,'.')";
// clang-format on

constexpr int STATE_LOADED = -1;
constexpr int STATE_KEPT = -2;

int print_unit()
{
  return shell::SAFE.IW();
}

int entry_position(int I)
{
  return 1 + (I - 1) * ISELTY.LIAS;
}

} // namespace

int FIAS09(int IELT)
{
  shell::SAFE_Block& S = shell::SAFE;
  if (IELT <= 0 || S.IERR() < 0)
    return 0;
  for (int i = 1; i <= ISELTY.NIAS; ++i) {
    const int at = entry_position(i);
    const int e = ICDR00(ISELTY.IAS, at + 1);
    if (S.IERR() < 0) {
      S.IERR() = 0;
      return 0;
    }
    if (e == IELT)
      return at;
  }
  return 0;
}

void LIAS09(int IELT, int& IPIAS, int& IER)
{
  shell::SAFE_Block& S = shell::SAFE;
  const int unit = print_unit();
  const int LIAS = ISELTY.LIAS;
  const auto fail = [&](int CODE, std::string_view FMT, auto... ARGS) {
    IER = CODE;
    platform::write(unit, ERROR_FMT, CODE);
    platform::write(unit, FMT, ARGS...);
  };
  IER = 0;
  if (LIAS > MAX_LIAS || LIAS < 5)
    return fail(-5, TOO_SMALL_FMT, LIAS);
  std::array<int, 1> length{};
  LOAD04(1, 0, 0, length, 0);
  if (S.IERR() < 0)
    return fail(-2, LOAD_FMT);
  if (length[0] != LIAS)
    return fail(-3, LENGTH_FMT);
  std::array<int, MAX_LIAS> entry{};
  LOAD04(LIAS, 0, 0, entry, 0);
  if (S.IERR() < 0)
    return fail(-2, LOAD_FMT);
  if (entry[1] != IELT)
    return fail(-4, NOT_EXPECTED_FMT, entry[1], IELT);
  const int number = entry[0];
  if (number < 0) {
    // The parent's number is the stored word negated, in 64 bits: a damaged file's word may be
    // the lowest int, whose parent (2^31) no entry of the table can be.
    const long long parent = -static_cast<long long>(entry[3]);
    if (parent > INT_MAX || FIAS09(static_cast<int>(parent)) == 0) {
      IER = 1;
      platform::write(unit, WARNING_FMT);
      platform::write(unit, TRANS_IGNORED_FMT, IELT, parent);
      return;
    }
  }
  // The table as it stands, changed in memory and written back whole.
  std::vector<int> table(static_cast<std::size_t>(ISELTY.NIAS * LIAS));
  if (!table.empty()) {
    int ip = 1;
    NCDR01(ISELTY.IAS, ip, static_cast<int>(table.size()), table);
    if (S.IERR() < 0)
      return fail(-1, CD_FMT);
  }
  const auto word = [&](int I, int W) -> int& {
    return table[static_cast<std::size_t>((I - 1) * LIAS + W - 1)];
  };
  int nias = ISELTY.NIAS;
  int place = 0;
  if (number > 0) {
    for (int i = 1; i <= nias;) {
      if (word(i, 1) == -number && word(i, 5) != STATE_KEPT) {
        table.erase(table.begin() + (i - 1) * LIAS, table.begin() + i * LIAS);
        --nias;
        continue;
      }
      if (word(i, 1) == number) {
        place = i;
        platform::write(unit, WARNING_FMT);
        platform::write(unit, REPLACED_FMT, number, IELT);
      }
      ++i;
    }
  } else {
    for (int i = 1; i <= nias; ++i)
      if (word(i, 1) == number && word(i, 2) == IELT)
        place = i;
  }
  for (int i = 1; i <= nias; ++i) {
    if (i != place && word(i, 2) == IELT && word(i, 1) != number)
      return fail(-6, USED_FMT, IELT, word(i, 1), number);
  }
  if (place == 0) {
    table.resize(table.size() + static_cast<std::size_t>(LIAS), 0);
    place = ++nias;
  }
  entry[4] = STATE_LOADED;
  std::copy_n(entry.begin(), LIAS, table.begin() + (place - 1) * LIAS);
  // Entries removed above leave words behind the table: cleared.
  const int old_words = ISELTY.NIAS * LIAS;
  if (static_cast<int>(table.size()) < old_words)
    table.resize(static_cast<std::size_t>(old_words), 0);
  int at = 1;
  NCDW01(ISELTY.IAS, at, static_cast<int>(table.size()), table);
  if (S.IERR() < 0)
    return fail(-1, CD_FMT);
  ISELTY.NIAS = nias;
  IPIAS = entry_position(place);
  if (S.IPSWSA() >= 3) {
    int ier = 0;
    PIAS05(ier);
  }
}

} // namespace vks
