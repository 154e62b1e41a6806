// vks_support.cpp: the file-system test fixture, the makers of word files and of save records.
#include "vks_support.h"

#include <array>
#include <cstring>

#include "platform/recio.h"
#include "shell/driver/reset_process.h"
#include "shell/reset.h"
#include "shell/safe.h"
#include "vks/area.h"
#include "vks/iopack.h"
#include "vks/mdfile.h"
#include "vks/mdword.h"
#include "vks/reset.h"
#include "vks/savefile.h"
#include "vks/sysopen.h"
#include "vks/transfer.h"

namespace vks_test {

namespace {

// Mirrors the four bytes, so 0x11223344 becomes 0x44332211. Applying it twice gives the word back,
// so the same function serves both directions. The word is unsigned so that the right shifts bring
// in zeros, not copies of a sign bit.
std::uint32_t reversed(std::uint32_t W)
{
  return (W >> 24) | ((W >> 8) & 0xff00u) | ((W << 8) & 0xff0000u) | (W << 24);
}

} // namespace

void FileSystemTest::SetUp()
{
  shell::reset_process();
  FolderTest::SetUp();
  // Comes after the base SetUp because the listing goes into that test's own folder.
  ASSERT_EQ(test_support::open_replace(6, dir_ / "KAVEL.LIS"), 0);
}

void FileSystemTest::TearDown()
{
  // Whatever a test left open goes; a closing that fails here is no concern of the test.
  shell::SAFE.IERR() = 0;
  shell::SAFE.IPSWMD() = -1;
  vks::MACL02(0);
  vks::reset();
  shell::reset(); // the temporary file a test reserved goes with the name
  FolderTest::TearDown();
}

std::vector<std::string> FileSystemTest::listing()
{
  // Unit 6 is closed by this, so call it after the last output the test wants to see.
  return trimmed(test_support::close_and_read(6, dir_ / "KAVEL.LIS"));
}

std::vector<std::string> trimmed(const std::vector<std::string>& LINES)
{
  std::vector<std::string> out;
  // Each line is taken by copy, so stripping it leaves the caller's lines as they were.
  for (std::string l : LINES) {
    // The empty test must come first, since back() is undefined on an empty string; a line of
    // blanks only ends up empty.
    while (!l.empty() && l.back() == ' ')
      l.pop_back();
    out.push_back(l);
  }
  return out;
}

std::string word_bytes(const std::vector<std::int32_t>& WORDS, bool SWAP)
{
  std::string bytes(WORDS.size() * 4, '\0');
  for (std::size_t i = 0; i < WORDS.size(); ++i) {
    // The cast keeps the bit pattern of negative words: -2 becomes 0xfffffffe, and swapped
    // 0xfeffffff.
    std::uint32_t w = static_cast<std::uint32_t>(WORDS[i]);
    if (SWAP)
      w = reversed(w);
    std::memcpy(bytes.data() + 4 * i, &w, 4);
  }
  return bytes;
}

std::int32_t chars_word(std::string_view C)
{
  // C must hold at least four characters, as four bytes are copied whatever its length. The bytes
  // keep their order, so the numeric value depends on the machine.
  std::int32_t w = 0;
  std::memcpy(&w, C.data(), 4);
  return w;
}

std::string swapped_database_head(const std::vector<std::int32_t>& INTEGERS)
{
  // Characters are byte strings: the other machine stored "HELV" and "IK  " as these bytes.
  std::string bytes = word_bytes({8 * 256 + 3}, true);
  // Appended as it stands, not through word_bytes, because swapping would scramble the text; eight
  // characters fill exactly two words.
  bytes += "HELVIK  ";
  bytes += word_bytes(INTEGERS, true);
  return bytes;
}

int open_file_system(int NWR, int LENGT, int NMDF)
{
  shell::SAFE_Block& S = shell::SAFE;
  S.MAXSUB() = 40;
  S.NWORK() = 1201000;
  S.NCDA() = 99;
  S.md_file_count() = NMDF;
  S.NIWORK() = 500000;
  S.word_no(30) = 11;
  S.word_no(31) = 19;
  S.word_no(33) = 6;
  S.word_no(34) = 0; // cleared by the program start
  S.LENGT() = LENGT;
  std::vector<int> mnws(static_cast<std::size_t>(NMDF), 1);
  std::vector<int> mmdfu(static_cast<std::size_t>(NMDF), 0);
  // With no MD-files the vector is empty and has no first element to set. Otherwise only MD-file 1
  // gets a unit, and the rest keep 0.
  if (NMDF > 0)
    mmdfu[0] = 10;
  const std::array<int, 2> mcdfu{8, 9};
  int nsf = 0;
  int nwr = NWR;
  vks::OPEN00(99, NMDF, nsf, nwr, {}, mnws, mcdfu, mmdfu, {});
  return S.IERR();
}

int open_with_save_files(const std::vector<int>& MNWSR,
                         const std::vector<int>& MSFU,
                         int NWR,
                         int LENGT,
                         int NMDF)
{
  // These settings repeat those of open_file_system, so a change to one belongs in the other too.
  shell::SAFE_Block& S = shell::SAFE;
  S.MAXSUB() = 40;
  S.NWORK() = 1201000;
  S.NCDA() = 99;
  S.md_file_count() = NMDF;
  S.NIWORK() = 500000;
  S.word_no(30) = 11;
  S.word_no(31) = 19;
  S.word_no(33) = 6;
  S.word_no(34) = 0;
  S.LENGT() = LENGT;
  std::vector<int> mnws(static_cast<std::size_t>(NMDF), 1);
  std::vector<int> mmdfu(static_cast<std::size_t>(NMDF), 0);
  if (NMDF > 0)
    mmdfu[0] = 10;
  const std::array<int, 2> mcdfu{8, 9};
  // The count comes from MNWSR alone, so MSFU must have an entry for each of its entries.
  int nsf = static_cast<int>(MNWSR.size());
  int nwr = NWR;
  vks::OPEN00(99, NMDF, nsf, nwr, MNWSR, mnws, mcdfu, mmdfu, MSFU);
  return S.IERR();
}

int attach_save_file(int ISFILE, const std::filesystem::path& PATH, int STATUS, int NWSR, int IU)
{
  // INDX is where the save file's packet starts in the area, and INDT lies PX_INDT words further
  // on. ICAT00 works on INDT, while the fields set below are counted from INDX.
  const int INDX = vks::save_packet(ISFILE);
  const int INDT = INDX + vks::PX_INDT;
  int mx = 0;
  int istat = STATUS;
  const std::string name = PATH.string();
  // A negative result returns before the packet fields below are set. On success, what ICAT00 left
  // in mx becomes the packet's limit.
  const int r = vks::ICAT00(INDT, NWSR, mx, IU, name, istat, vks::ORG_DIRECT);
  if (r < 0)
    return r;
  vks::area(INDX + vks::PX_IPOS) = 0;
  vks::area(INDX + vks::PX_NWSI) = NWSR;
  vks::area(INDX + vks::PX_LIMIT) = mx;
  vks::area(INDX + vks::PX_INDU) = INDT;
  vks::area(INDX + vks::PX_MRC) = 0;
  vks::IRES00(INDT);
  return 0;
}

int open_program_file_system()
{
  // A block size of 0 asks for the default one.
  return open_file_system(0, 99991);
}

std::string open_md(int IFILE, std::string_view NAME, std::string_view STATUS, int IUNIT, int NWS)
{
  // The name as a text of its own length (8 blanks for none), as a caller passes it.
  std::string name = NAME.empty() ? std::string(8, ' ') : std::string(NAME);
  platform::FixedText<8> status(STATUS);
  // MAOP02 takes the block size before the unit, the reverse of this helper's own order. The
  // status goes in and comes back through the same text, which is why it is a local variable.
  vks::MAOP02(
    IFILE, NWS, IUNIT, platform::Chars(name.data(), static_cast<int>(name.size())), status);
  return std::string(status.trimmed());
}

std::vector<int> read_md(int IFILE, int IPT, int NW)
{
  std::vector<int> a(static_cast<std::size_t>(NW), 0);
  vks::MARD02(IFILE, IPT, NW, a);
  return a;
}

void write_md(int IFILE, int IPT, std::vector<int> WORDS)
{
  vks::MAWT02(IFILE, IPT, static_cast<int>(WORDS.size()), WORDS);
}

std::vector<std::int32_t> file_words(const std::filesystem::path& PATH)
{
  const std::string bytes = test_support::read_bytes(PATH);
  // The division drops an incomplete last word: a file of 10 bytes gives 2 words, and 8 bytes are
  // copied.
  std::vector<std::int32_t> w(bytes.size() / 4);
  if (!w.empty()) // an empty vector's data() may be null, which memcpy may not be given
    std::memcpy(w.data(), bytes.data(), w.size() * 4);
  return w;
}

void write_stream_record(std::array<int, 2> MARK,
                         std::span<const int> MASK,
                         std::span<const int> STREAM)
{
  vks::SADM04(1);
  vks::SCON04(MARK, static_cast<int>(MASK.size()), MASK);
  vks::STOR04(static_cast<int>(STREAM.size()), 0, 0, STREAM, 0);
  end_record();
}

void end_record()
{
  vks::SDUM04();
  vks::SDUM04();
}

int open_record()
{
  // The rewind must come before LCON04, so that the control block read is that of the first
  // record, however many were written. The mark read with it is dropped, and only ICON goes back
  // to the caller.
  vks::SADM04(1);
  vks::TPRW04(1);
  int ICON = 0;
  std::array<int, 2> MARK{};
  vks::LCON04(ICON, MARK);
  return ICON;
}

int stream_record_for_reading(std::array<int, 2> MARK,
                              std::span<const int> MASK,
                              std::span<const int> STREAM)
{
  write_stream_record(MARK, MASK, STREAM);
  return open_record();
}

} // namespace vks_test
