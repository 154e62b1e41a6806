// iostxt_test.cpp: status texts of the record I/O layer.
#include "shell/iostxt.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/recio.h"
#include "platform/text.h"

namespace shell_iostxt_test {

namespace {

using platform::FixedText;

TEST(Iostxt, TableEntryIsCopiedAndBlankFilled)
{
  FixedText<80> t("garbage");
  shell::IOSTXT(29, t);
  EXPECT_EQ(t.view(), (std::string("    29:FILE NOT FOUND") + std::string(59, ' ')));
  shell::IOSTXT(613, t);
  EXPECT_EQ(t.trimmed(), "   613:END OF FILE ENCOUNTERED");
  shell::IOSTXT(27, t); // the table's own spelling
  EXPECT_EQ(t.trimmed(), "    27:TOO MANY RECORDS IN I/O STATEMEMT");
  FixedText<12> shorter;
  shell::IOSTXT(45, shorter); // cut at the text's length
  EXPECT_EQ(shorter.view(), "    45:KEYWO");
}

TEST(Iostxt, EveryNamedStatusOfTheIoLayerHasItsOwnText)
{
  const int named[] = {
    platform::ios::DUPLICATE_FILE,
    platform::ios::RECORD_TOO_LONG,
    platform::ios::BACKSPACE_ERROR,
    platform::ios::END_OF_FILE,
    platform::ios::OPEN_REQUIRED,
    platform::ios::CLOSE_ERROR,
    platform::ios::FILE_NOT_FOUND,
    platform::ios::OPEN_FAILURE,
    platform::ios::MIXED_ACCESS,
    platform::ios::INVALID_UNIT,
    platform::ios::ENDFILE_ERROR,
    platform::ios::UNIT_ALREADY_OPEN,
    platform::ios::WRITE_ERROR,
    platform::ios::READ_ERROR,
    platform::ios::RECURSIVE_IO,
    platform::ios::FILE_NAME_ERROR,
    platform::ios::OPEN_KEYWORD_ERROR,
    platform::ios::INCONSISTENT_OPEN_CLOSE,
    platform::ios::WRITE_TO_READONLY,
    platform::ios::INFINITE_FORMAT_LOOP,
    platform::ios::FORMAT_TYPE_MISMATCH,
    platform::ios::FORMAT_SYNTAX,
    platform::ios::OUTPUT_CONVERSION,
    platform::ios::INPUT_CONVERSION,
    platform::ios::RECORD_OVERFLOW,
    platform::ios::TOO_MUCH_DATA,
    platform::ios::ACCESS_NOT_ALLOWED,
    platform::ios::FILE_EXISTS,
    platform::ios::TOO_MANY_OPEN_FILES,
    platform::ios::BAD_UNFORMATTED,
    platform::ios::READ_ONLY,
    platform::ios::NO_SPACE,
  };
  for (const int ios : named) {
    FixedText<72> t;
    shell::IOSTXT(ios, t);
    FixedText<6> number;
    platform::write_internal(number.chars(), "(I6)", ios);
    EXPECT_EQ(t.view().substr(0, 6), number.view()) << ios;
    EXPECT_EQ(t(7), ':') << ios;
  }
}

TEST(Iostxt, NumbersOutsideTheTableGiveTheFallback)
{
  struct Case {
    int ios;
    const char* text;
  };
  const Case cases[] = {
    {0, "OPERATING SYSTEM MESSAGE NO.:      0"},
    {9999, "OPERATING SYSTEM MESSAGE NO.:   9999"},
    {58, "OPERATING SYSTEM MESSAGE NO.:     58"}, // a gap in the table
    {platform::ios::OS_BASE + 2, "OPERATING SYSTEM MESSAGE NO.:  10002"},
    {-100000, "OPERATING SYSTEM MESSAGE NO.: ******"}, // too wide for six columns
    {1000000, "OPERATING SYSTEM MESSAGE NO.: ******"},
  };
  for (const Case& c : cases) {
    FixedText<72> t;
    shell::IOSTXT(c.ios, t);
    EXPECT_EQ(t.trimmed(), c.text) << c.ios;
  }
  FixedText<35> narrow("x");
  shell::IOSTXT(9999, narrow); // no room for the number: the words only
  EXPECT_EQ(narrow.trimmed(), "OPERATING SYSTEM MESSAGE NO.:");
}

} // namespace

} // namespace shell_iostxt_test
