// safe.h: SAFE, the process-wide control and status block shared by the analysis driver and the
// direct-access file system: the error flag, the listing unit, the file-system parameters and the
// print switches. Words are counted from 0, as the file system and its listings count them.
#ifndef SHELL_SAFE_H
#define SHELL_SAFE_H

#include <array>
#include <cassert>

namespace shell {

struct SAFE_Block {
  static constexpr int NWORDS = 100;
  std::array<int, NWORDS> words{}; // word K at words[K]

  //! Word K, 0 .. NWORDS - 1.
  int& word(int K)
  {
    assert(K >= 0 && K < NWORDS);
    return words[static_cast<std::size_t>(K)];
  }

  // The named words.
  int& error_flag() { return word(0); } // every file-system routine returns while negative
  int& listing_unit() { return word(1); }
  int& MAXSUB() { return word(2); }
  int& NWORK() { return word(3); }
  int& NCDA() { return word(4); }
  int& NIWORK() { return word(7); }
  int& IPSW08() { return word(17); } // the program's print level IPRSW
  int& IPRSW() { return word(17); }
  int& IPSW09() { return word(18); } // its copy
  int& IPSWCD() { return word(19); } // IPRSW00 .. IPRSW03: the layers' trace switches
  int& IPSWMD() { return word(20); }
  int& IPSWAL() { return word(21); }
  int& IPSWSA() { return word(22); }
  int& LENGT() { return word(56); }
};
extern SAFE_Block SAFE;

//! The program's print level (SAFE word 17), read by every traced routine.
inline int print_level()
{
  return SAFE.IPRSW();
}

} // namespace shell

#endif // SHELL_SAFE_H
