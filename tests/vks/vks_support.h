// vks_support.h: helpers of the file-system tests: a fixture with a fresh folder that is the
// working folder and TMPDIR, the whole process reset, and the listing on
// unit 6 read back; files of 4-byte words in either byte order; a packet opened on a file;
// records written to save file 1 and opened for reading.
#ifndef TESTS_VKS_VKS_SUPPORT_H
#define TESTS_VKS_VKS_SUPPORT_H

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace vks_test {

//! A fresh folder for each test (working folder and TMPDIR), SAFE and the file system at their
//! start, the temporary-file prefix forgotten, and unit 6 (the print unit) on a listing file of
//! the folder.
class FileSystemTest : public test_support::FolderTest {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Closes the listing and returns its lines, trailing blanks removed.
  std::vector<std::string> listing();
  //! The folder's file NAME.
  std::filesystem::path file(std::string_view NAME) const { return dir_ / NAME; }
};

//! The lines without their trailing blanks.
std::vector<std::string> trimmed(const std::vector<std::string>& LINES);

//! WORDS as the bytes of a file in this machine's byte order, or in the other one when SWAP.
std::string word_bytes(const std::vector<std::int32_t>& WORDS, bool SWAP = false);

//! The first 8 words of a database file written on a machine of the other byte order: the
//! packed key "HELVIK  " (header and two text words) then five integers, every integer word
//! byte-reversed, the text words as they were stored.
std::string swapped_database_head(const std::vector<std::int32_t>& INTEGERS);

//! The word holding the four characters C in storage order.
std::int32_t chars_word(std::string_view C);

//! The file system opened as this program opens it: SAFE's words set as the driver's opening
//! sets them (LENGT 99 991 among them), then OPEN00 with 99 CD-arrays, 7 MD-file numbers
//! (MD-file 1 a scratch file on unit 10, 2 to 7 reserved), no save files, the master file and
//! the CD-file on units 8 and 9, the default block size. Returns SAFE's error flag.
int open_program_file_system();

//! The same with blocks of NWR words, a buffer area of LENGT words and NMDF MD-file numbers.
int open_file_system(int NWR, int LENGT, int NMDF = 7);

//! Opens MD-file IFILE with MAOP02 (block size NWS, unit IUNIT, name NAME, status STATUS);
//! returns the status text MAOP02 gave back, trimmed.
std::string open_md(int IFILE,
                    std::string_view NAME,
                    std::string_view STATUS,
                    int IUNIT = 11,
                    int NWS = 1);

//! The words of MD-file IFILE from value pointer IPT (MARD02).
std::vector<int> read_md(int IFILE, int IPT, int NW);

//! Writes WORDS to MD-file IFILE at value pointer IPT (MAWT02).
void write_md(int IFILE, int IPT, std::vector<int> WORDS);

//! The 32-bit words of the file PATH (native byte order).
std::vector<std::int32_t> file_words(const std::filesystem::path& PATH);

//! The file system opened as open_file_system does (blocks of NWR words, LENGT, NMDF MD-file
//! numbers), with a save file per entry of MNWSR (its block size) and MSFU (its unit: positive
//! a sequential unit, negative a direct scratch file, 0 reserved without a file). Returns
//! SAFE's error flag.
int open_with_save_files(const std::vector<int>& MNWSR,
                         const std::vector<int>& MSFU,
                         int NWR = 0,
                         int LENGT = 99991,
                         int NMDF = 7);

//! Opens the direct file PATH (status ST_NEW, ST_OLD, ...) into the packet of save file ISFILE,
//! as the system opening would have opened it, with blocks of NWSR words on unit IU. Returns
//! the opening's result (0 on success).
int attach_save_file(int ISFILE, const std::filesystem::path& PATH, int STATUS, int NWSR, int IU);

//! Writes to save file 1 a record of mark MARK and mask MASK whose data stream is STREAM word by
//! word (SADM04, SCON04, STOR04) and ends it (end_record).
void write_stream_record(std::array<int, 2> MARK,
                         std::span<const int> MASK,
                         std::span<const int> STREAM);

//! Ends the record being written to save file 1: SDUM04 twice.
void end_record();

//! Opens save file 1 for reading at its first data word: rewound (SADM04, TPRW04) and the control
//! block of its first record read (LCON04). Returns LCON04's ICON.
int open_record();

//! A record of MARK, MASK and STREAM written to save file 1 (write_stream_record) and opened for
//! reading at its first data word (open_record). Returns LCON04's ICON.
int stream_record_for_reading(std::array<int, 2> MARK,
                              std::span<const int> MASK,
                              std::span<const int> STREAM);

} // namespace vks_test

#endif // TESTS_VKS_VKS_SUPPORT_H
