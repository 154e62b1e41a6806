// input_support.cpp: helpers of the input tests.
#include "input/input_support.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "input/blocks/blocks.h"
#include "input/blocks/curtab.h"
#include "input/blocks/exectl.h"
#include "input/blocks/memlst.h"
#include "input/card81.h"
#include "input/gprp81.h"
#include "input/inpr81.h"
#include "input/reader_state.h"
#include "interface/records/records.h"
#include "platform/recio.h"
#include "shell/lispag.h"

namespace input_test {

void reset_all()
{
  input::reset_blocks();
  input::reset();
  interface::records::reset_records(); // the record form's read-ahead
  shell::LISPAG = {};
  shell::LISPAG.MAXLIN = 60;
}

ListingCapture::ListingCapture(const TempDir& DIR)
  : file_(DIR.path() / "listing.lis")
{
  EXPECT_EQ(test_support::open_replace(6, file_), 0);
  open_ = true;
}

ListingCapture::~ListingCapture()
{
  if (open_)
    platform::close(6);
}

std::vector<std::string> ListingCapture::lines()
{
  if (open_) {
    platform::close(6);
    open_ = false;
  }
  return test_support::read_lines(file_);
}

std::vector<std::string> InputRun::lines_with(std::string_view TEXT) const
{
  std::vector<std::string> out;
  for (const auto& l : listing) {
    if (l.find(TEXT) != std::string::npos)
      out.push_back(l);
  }
  return out;
}

bool InputRun::has_line(std::string_view LINE) const
{
  for (const auto& l : listing) {
    std::string_view v(l);
    while (!v.empty() && v.back() == ' ')
      v.remove_suffix(1);
    if (v == LINE)
      return true;
  }
  return false;
}

InputRun run_input(const std::string& TEXT, bool STRUCTURE)
{
  reset_all();
  TempDir dir;
  const auto inp = dir.path() / "KAVEL.INP";
  test_support::write_bytes(inp, TEXT);
  platform::OpenSpec spec;
  spec.file = inp.string();
  spec.status = platform::OpenStatus::READ;
  EXPECT_EQ(platform::open(5, spec), 0);

  InputRun run;
  {
    ListingCapture lis(dir);
    input::INPR81(run.CHKONL, run.IERR);
    if (STRUCTURE && run.IERR >= 0 && input::EXECTL.IMODE == 0)
      input::GPRP81(run.CHKONL, run.IERR);
    run.listing = lis.lines();
  }
  platform::close(5);
  return run;
}

void expect_refused(const InputRun& RUN, const std::string& LINE, bool ALONE)
{
  const auto errors = RUN.lines_with("*** ERROR");
  EXPECT_EQ(RUN.IERR, -1);
  EXPECT_TRUE(RUN.has_line(LINE)) << LINE << "\nlisted:\n" << joined(errors);
  if (ALONE) {
    EXPECT_EQ(errors.size(), 1u) << joined(errors); // nothing else of the summary
  }
}

std::string joined(const std::vector<std::string>& LINES)
{
  std::string out;
  for (const auto& l : LINES)
    out += l + "\n";
  return out;
}

std::string lines_of(std::initializer_list<std::string_view> LINES)
{
  std::string out;
  for (auto l : LINES) {
    out += l;
    out += '\n';
  }
  return out;
}

std::string& place(std::string& LINE, int COL, std::string_view TEXT)
{
  const std::size_t at = static_cast<std::size_t>(COL - 1);
  if (LINE.size() < at + TEXT.size())
    LINE.resize(at + TEXT.size(), ' ');
  LINE.replace(at, TEXT.size(), TEXT);
  return LINE;
}

std::string card(std::string_view KEY,
                 std::initializer_list<std::string_view> FIELDS,
                 int WIDTH,
                 int FIRST)
{
  std::string line(KEY);
  int col = FIRST;
  for (auto f : FIELDS) {
    const int pad = WIDTH - static_cast<int>(f.size());
    place(line, col + (pad > 0 ? pad : 0), f);
    col += WIDTH;
  }
  return line;
}

std::string laid(std::string_view KEY, int FIRST, std::initializer_list<Field> FIELDS)
{
  std::string line(KEY);
  int col = FIRST;
  for (const Field& f : FIELDS) {
    const int pad = f.width - static_cast<int>(f.text.size());
    place(line, col + (pad > 0 ? pad : 0), f.text);
    col += f.width;
  }
  return line;
}

std::string airy_sea_card()
{
  return laid("SEA ",
              6,
              {{5, ""},
               {5, "3"},
               {5, "1."},
               {10, "10."},
               {10, "12."},
               {10, "0."},
               {10, "0."},
               {10, "30."},
               {10, "-12."}});
}

void CardTest::SetUp()
{
  reset_all();
  dir_ = std::make_unique<TempDir>();
  lis_ = std::make_unique<ListingCapture>(*dir_);
}

void CardTest::TearDown()
{
  lis_.reset();
  dir_.reset();
}

void CardTest::decode(int ISET, std::string_view CARD)
{
  NCARD += 1;
  const std::string_view KEY = CARD.substr(0, std::min<std::size_t>(4, CARD.size()));
  if (KEY.find_first_not_of(' ') != std::string_view::npos)
    CID = std::string(KEY) + std::string(4 - KEY.size(), ' ');
  input::CARD81(ISET, CID, NCARD, CARD, LOGCHK, LOGERR);
}

std::vector<std::string> CardTest::listing()
{
  return lis_->lines();
}

std::vector<std::string> CardTest::trimmed_listing()
{
  auto out = listing();
  for (auto& l : out) {
    while (!l.empty() && l.back() == ' ')
      l.pop_back();
  }
  return out;
}

void add_current_table(float NUMBER)
{
  auto& C = input::CURTAB;
  const int k = ++C.NT;
  C.table_number(k) = NUMBER;
  C.levels(k) = 2;
}

void add_mprt(float SEA, float STEP)
{
  auto& L = input::MEMLST.XMPRT;
  const int k = ++L.count;
  L(k, input::RANGE_FROM) = 3.f;
  L(k, input::XMPRT_PRINT_CODE) = -5.f; // a code left from before
  L(k, input::XMPRT_SEA) = SEA;
  L(k, input::XMPRT_STEP) = STEP;
}

std::vector<std::string> trimmed(std::vector<std::string> LINES)
{
  for (auto& l : LINES)
    l.erase(l.find_last_not_of(' ') + 1);
  return LINES;
}

std::string record_input(const std::vector<Rec>& RECORDS)
{
  test_support::ScratchDir dir("recform");
  constexpr int UNIT = 33;
  EXPECT_EQ(test_support::open_replace(UNIT, dir / "IN.DAT"), 0);
  int NRECS = 0;
  int IOS = 0;
  const std::vector<float> ID = {1.f};
  interface::records::IFWREC(UNIT, 1, "IKAVEL", ID, 1, {}, NRECS, IOS);
  for (const Rec& r : RECORDS) {
    const std::vector<std::string_view> txt(r.lines.begin(), r.lines.end());
    interface::records::IFWREC(
      UNIT, 1, r.name, r.values, static_cast<int>(r.values.size()), txt, NRECS, IOS);
    EXPECT_EQ(IOS, 0) << r.name;
  }
  platform::close(UNIT);
  return test_support::slurp(dir / "IN.DAT");
}

} // namespace input_test
