// safe.h: SAFE, the process-wide control and status block shared by the analysis driver and the
// direct-access file system: the error flag, the listing unit, the file-system parameters, the
// print switches, and as its tail the buffer area IPACK that holds the IO packets, the hashing
// table and the buffers. The block is one contiguous array of 4-byte words.
//
// Two numberings meet here. word(K) counts from 0, as the driver and its listings do (word 0 is
// the error flag); the file system's documentation counts the same words from 1 (word 1 is the
// error flag), and word_no(N) follows that numbering: word_no(N) is word(N - 1). IPACK(I) runs
// from -10 (word number 55) through 0 (word number 65, LPACK) to IPACK_WORDS.
#ifndef SHELL_SAFE_H
#define SHELL_SAFE_H

#include <array>
#include <cstddef>

#include "platform/array.h"

namespace shell {

struct SAFE_Block {
  static constexpr int IPACK_WORDS = 1000000; // the largest buffer area LENGT may give
  static constexpr int IPACK_ZERO = 64;       // word(IPACK_ZERO) is IPACK(0)
  static constexpr int NWORDS = IPACK_ZERO + 1 + IPACK_WORDS;
  static constexpr int IPACK_FIRST = -10; // IPACK(-10) is word number 55

  //! A tag for "SAFE = {};": the reset of the block in place to its start values. Assigning
  //! from an empty brace list picks this overload (a scalar beats the conversion to the block
  //! itself), so no temporary of four megabytes is made.
  enum class Initial {};

  //! The one instance has static storage, all zero before this runs: it sets only the words
  //! that start elsewhere, and leaves the four megabytes of the buffer area untouched until the
  //! file system uses them (clearing them cost every run a thousand page faults).
  SAFE_Block() { set_start_values(); }
  SAFE_Block(const SAFE_Block&) = delete;
  SAFE_Block& operator=(const SAFE_Block&) = delete;
  SAFE_Block& operator=(Initial)
  {
    reset();
    return *this;
  }

  //! Every word to its start value (the values the program image gives): the whole block is
  //! cleared, then IW 6, MAXSUB 36, NWORK 20000, NIWORK 7500, word numbers 30, 31, 33 and 34 to
  //! 14, 36, 15 and 6, LENGT 1 000 000, NWR 1024 and LPACK 19.
  void reset();
  void set_start_values();

  std::array<int, NWORDS> words; // word K at words[K]; zero from static storage

  //! Word K, 0 .. NWORDS - 1.
  int& word(int K)
  {
    platform::check_index(K + 1, NWORDS);
    return words[static_cast<std::size_t>(K)];
  }
  //! Word number N, 1 .. NWORDS, as the file system numbers its words.
  int& word_no(int N) { return word(N - 1); }
  //! IPACK(I), I = -10 .. IPACK_WORDS: the buffer area and its header words.
  int& IPACK(int I)
  {
    platform::check_index(I - IPACK_FIRST + 1, IPACK_WORDS - IPACK_FIRST + 1);
    return words[static_cast<std::size_t>(IPACK_ZERO + I)];
  }

  // The named words (word numbers from 1 in the comments).
  int& IERR() { return word(0); }            // 1: 0 normal, negative: the failing routine's code
  int& error_flag() { return word(0); }      //    every file-system routine returns while negative
  int& IW() { return word(1); }              // 2: print unit of the file system's messages
  int& listing_unit() { return word(1); }    //    the listing unit
  int& MAXSUB() { return word(2); }          // 3: submatrix size
  int& NWORK() { return word(3); }           // 4: real work area in words
  int& NCDA() { return word(4); }            // 5: number of CD-arrays
  int& md_file_count() { return word(5); }   // 6: MD-file numbers given at the opening
  int& save_file_count() { return word(6); } // 7: save files given at the opening
  int& NIWORK() { return word(7); }          // 8: integer work area in words
  int& IPSW01() { return word(10); }         // 11 .. 19: the general print switches
  int& IPSW02() { return word(11); }
  int& IPSW03() { return word(12); }
  int& IPSW04() { return word(13); }
  int& IPSW05() { return word(14); }
  int& IPSW06() { return word(15); }
  int& IPSW07() { return word(16); }
  int& IPSW08() { return word(17); } // 18: the program's print level IPRSW
  int& IPRSW() { return word(17); }
  int& IPSW09() { return word(18); } // 19: its copy
  int& IPSWCD() { return word(19); } // 20 .. 23: the layers' trace switches
  int& IPSWMD() { return word(20); }
  int& IPSWAL() { return word(21); }
  int& IPSWSA() { return word(22); }
  int& LENGT() { return IPACK(-8); }       // 57: length of the buffer area in words
  int& next_packet() { return IPACK(-7); } // 58: next free packet index, then the first buffer
  int& IXHASH() { return IPACK(-6); }      // 59: index of the hashing table
  int& NWR() { return IPACK(-5); }         // 60: buffer and block size in words
  int& NBUF() { return IPACK(-4); }        // 61: number of buffers
  int& NMDF() { return IPACK(-3); }        // 62: MD-file packets reserved
  int& NSF() { return IPACK(-2); }         // 63: save-file packets reserved
  int& NCDF() { return IPACK(-1); }        // 64: CD-files (0 CD storage in memory, 2 files)
  int& LPACK() { return IPACK(0); }        // 65: words per IO packet
};
extern SAFE_Block SAFE;

//! The program's print level (SAFE word 17), read by every traced routine.
inline int print_level()
{
  return SAFE.IPRSW();
}

} // namespace shell

#endif // SHELL_SAFE_H
