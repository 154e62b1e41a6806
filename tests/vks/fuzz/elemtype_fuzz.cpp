// elemtype_fuzz.cpp: libFuzzer target that loads an outside save record of element types with
// ADDF04, so that LTYP04, LSES09 and LIAS09 read whatever its mask and data stream hold. The
// block framing is made well-formed here, so that the input reaches the element-type loaders
// rather than the block reader:
//   byte 0: bits 0-1 the record's MARK(1) (1, 2, -2 or 3), bit 2 a negative IFLAG (load mode -4),
//           bit 3 MD data back in place, bit 4 a superelement table of 11 words an entry (LIAS
//           too long), bits 5-7 with byte 1's bits 0-2 the mask length (1 to 60, what a
//           control block of 64 words holds);
//   byte 1: bit 3 the stream's words of four bytes (else two);
//   then the mask words, one byte each: below 208 a code of the element-type mask (table
//           below), 255 a whole word in the four bytes that follow (little end first, so that
//           any int reaches the loaders: positions and lengths near the ends of int), else the
//           small number byte - 208 (a count, an array number, a position);
//   the rest, two or four bytes a word (signed, little end first), the record's data stream,
//           cut into data blocks of 61 words and followed by the end marker.
// Whatever the record holds, no file of the input may grow past FILE_BOUND: a load that writes
// far past the data it was given (the CD-array pager making every segment up to a far word)
// aborts.
// The file system is opened afresh for every input (blocks of 64 words, 99 CD-arrays, MD-file 1
// a scratch file with an account); element type 1 exists as a basic element with one entry (no
// list, no supermatrix) in the element-type matrix table, so that its load cases can be merged,
// and the superelement table is CD-array 50 holding one superelement. Files live in a private
// folder, the working folder and TMPDIR of an input and emptied after it
// (support/fuzz_folder.h); the print unit is the null device.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "shell/safe.h"
#include "support/fuzz_folder.h"
#include "vks/alloc.h"
#include "vks/area.h"
#include "vks/cdarray.h"
#include "vks/iopack.h"
#include "vks/iselty.h"
#include "vks/mdfile.h"
#include "vks/reset.h"
#include "vks/savefile.h"
#include "vks/saverest.h"
#include "vks/sysopen.h"
#include "vks/transfer.h"

namespace {

constexpr int NWR = 64;
constexpr int NWSR = 64;
constexpr int L = 14; // words of an element-type entry
constexpr std::array<int, 13> CODES{1, -5, 3, 4, 5, 8, 101, 102, 103, 104, 105, 106, 107};
constexpr std::array<int, 4> MARKS{1, 2, -2, 3};
constexpr int WHOLE_WORD = 255;       // a mask byte announcing a four-byte word
constexpr off_t FILE_BOUND = 8 << 20; // bytes: a few MB, far above what an input may fill

// The little-end word of N bytes (2 or 4) at P, sign-extended.
std::int32_t word_at(const std::uint8_t* P, int N)
{
  std::uint32_t w = 0;
  for (int i = N - 1; i >= 0; --i)
    w = (w << 8) | P[i];
  if (N == 2)
    return static_cast<std::int16_t>(w);
  return static_cast<std::int32_t>(w);
}

// Aborts when a file this process holds open is larger than FILE_BOUND (scratch files have no
// name in the folder, so they are found through the descriptors).
void check_file_sizes()
{
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    struct stat st {};
    if (::stat(fd.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > FILE_BOUND)
      std::abort();
  }
}

// Opens S.SAV into save file 1's packet as the system opening opens a direct save file.
bool attach()
{
  const int INDX = vks::save_packet(1);
  const int INDT = INDX + vks::PX_INDT;
  int mx = 0;
  int istat = vks::ST_OLD;
  if (vks::ICAT00(INDT, NWSR, mx, 31, "S.SAV", istat, vks::ORG_DIRECT) < 0)
    return false;
  vks::area(INDX + vks::PX_IPOS) = 0;
  vks::area(INDX + vks::PX_NWSI) = NWSR;
  vks::area(INDX + vks::PX_LIMIT) = mx;
  vks::area(INDX + vks::PX_INDU) = INDT;
  vks::area(INDX + vks::PX_MRC) = 0;
  vks::IRES00(INDT);
  return true;
}

// The save file: control block, data blocks, two dummy blocks.
void write_file(int MARK1, const std::vector<int>& MASK, const std::vector<int>& STREAM)
{
  std::vector<std::int32_t> words;
  std::vector<std::int32_t> block(NWSR, 0);
  block[0] = 1;
  block[1] = MARK1;
  block[2] = 0;
  block[3] = static_cast<int>(MASK.size());
  for (std::size_t i = 0; i < MASK.size(); ++i)
    block[4 + i] = MASK[i];
  words.insert(words.end(), block.begin(), block.end());
  constexpr std::size_t PER_BLOCK = NWSR - 3;
  for (std::size_t at = 0, k = 1; at < STREAM.size(); at += PER_BLOCK, ++k) {
    std::fill(block.begin(), block.end(), 0);
    const std::size_t n = std::min(PER_BLOCK, STREAM.size() - at);
    block[0] = 2;
    block[1] = static_cast<int>(k);
    block[2] = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i)
      block[3 + i] = STREAM[at + i];
    words.insert(words.end(), block.begin(), block.end());
  }
  words.insert(words.end(), 2 * NWSR, 0);
  std::ofstream out("S.SAV", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(words.data()),
            static_cast<std::streamsize>(words.size() * sizeof(std::int32_t)));
}

void cd_write(int IA, int IP, const std::vector<int>& V)
{
  vks::NCDW01(IA, IP, static_cast<int>(V.size()), V);
}

// Element type 1, a basic element with one triple of CD-array 20 and one entry of the
// element-type matrix table, and superelement 7 of type 2 in the superelement table.
void define_types(int LIAS)
{
  shell::SAFE_Block& S = shell::SAFE;
  S.word_no(29) = L;
  S.word_no(30) = 11;
  S.word_no(39) = 2;
  const int data = vks::IACD03(20, 3);
  cd_write(20, data, {1, 2, 3});
  const int block = vks::IACD03(12, 10);
  cd_write(12, block, {0, 1, 1, 0, 0, 20, data, 3, 0, 0});
  std::vector<int> entry(L, 0);
  entry[12] = block;
  entry[13] = 10;
  cd_write(11, 1, entry);
  S.word_no(32) = 1;
  S.word_no(33) = 6;
  cd_write(38, 1, {1, 0, 0});
  vks::ISELTY = {1, LIAS, 50};
  std::vector<int> ias(static_cast<std::size_t>(LIAS), 0);
  ias[0] = 7;
  ias[1] = 2;
  cd_write(50, 1, ias);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzz_support::make_private_folder("/tmp/vks-typefuzz-XXXXXX", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 2)
    return 0;
  const fuzz_support::InputFolder in_folder;
  const int options = DATA[0];
  const int nmask = std::min(1 + ((options >> 5) | ((DATA[1] & 7) << 3)), NWSR - 4);
  const int width = (DATA[1] & 8) != 0 ? 4 : 2;
  std::size_t at = 2;
  std::vector<int> mask;
  while (at < SIZE && static_cast<int>(mask.size()) < nmask) {
    const int b = DATA[at++];
    if (b == WHOLE_WORD) {
      if (at + 4 > SIZE)
        break;
      mask.push_back(word_at(DATA + at, 4));
      at += 4;
    } else {
      mask.push_back(b < 208 ? CODES[static_cast<std::size_t>(b) % CODES.size()] : b - 208);
    }
  }
  if (mask.empty())
    return 0;
  std::vector<int> stream;
  for (; at + static_cast<std::size_t>(width) <= SIZE; at += static_cast<std::size_t>(width))
    stream.push_back(word_at(DATA + at, width));
  const int mark1 = MARKS[options & 3];
  write_file(mark1, mask, stream);

  shell::SAFE = {};
  vks::reset();
  shell::SAFE_Block& S = shell::SAFE;
  S.LENGT() = 20000;
  int nsf = 1;
  int nwr = NWR;
  const std::array<int, 1> mnwsr{NWSR};
  const std::array<int, 1> msfu{0};
  const std::array<int, 2> mnws{1, 1};
  const std::array<int, 2> mmdfu{10, 0};
  const std::array<int, 2> mcdfu{8, 9};
  vks::OPEN00(99, 2, nsf, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
  if (S.IERR() != 0)
    std::abort(); // the opening itself never depends on the input
  define_types((options & 16) != 0 ? 11 : 5);
  if (S.IERR() != 0)
    std::abort();
  if (attach()) {
    const int IFLAG = (options & 4) != 0 ? -1 : 1;
    const int IFILE = (options & 8) != 0 ? -1 : 1;
    const std::array<int, 2> any{0, 0};
    int IPFREE = 0;
    int NFREE = IFLAG < 0 ? -1 : 0; // with a negative IFLAG: load mode -4, MD-file |IFILE|
    vks::ADDF04(IFLAG, 1, any, 0, {}, 21, IFILE, 0, 30, IPFREE, NFREE);
    check_file_sizes();
    S.IERR() = 0;
    vks::ICLO00(vks::save_packet(1) + vks::PX_INDT);
  }
  S.IERR() = 0;
  vks::MACL02(0);
  ::unlink("S.SAV");
  return 0;
}
