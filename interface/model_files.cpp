// model_files.cpp: the form probe of a model file, and the copy of a superelement file into the
// scratch database with the table of the records it reads and its checks (the refusals worded in
// model_refusals.cpp), its opening and closing; superelement_files.cpp loads the hierarchy's
// files through it.
#include "interface/model_files.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/copy.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/sequential.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/summary.h"
#include "interface/blank_readings.h"
#include "interface/files_read.h"
#include "interface/geometry.h"
#include "interface/hierarchy.h"
#include "interface/hierarchy_checks.h"
#include "interface/model_db.h"
#include "interface/model_files_copy.h"
#include "interface/model_references.h"
#include "interface/model_references_kept.h"
#include "interface/model_refusals.h"
#include "interface/node_extents.h"
#include "interface/queries.h"
#include "interface/records/records.h"
#include "interface/toolkit/directory.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "shell/messag.h"

namespace interface {

namespace {

//! The extension of model files (the toolkit's table).
std::string model_extension()
{
  platform::FixedText<20> ext;
  toolkit::QEFEXT("FEM", ext);
  return std::string(ext.trimmed());
}

//! Reads the first record of IUNIT as a header line in the given form: 0 or END_OF_FILE when it
//! is one (an empty file is taken), else the read status.
int probe_header(int IUNIT, bool FORMATTED)
{
  platform::FixedText<8> name;
  std::array<float, 4> v{};
  int IOS = 0;
  if (FORMATTED) {
    std::string rec;
    IOS = platform::read_record(IUNIT, rec);
    if (IOS == platform::ios::OK) {
      // Strict: a binary record is never taken for a text header.
      for (const char c : rec) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 32 && c != '\r') || u > 126)
          return platform::ios::INPUT_CONVERSION;
      }
      rec.resize(std::max<std::size_t>(rec.size(), 72), ' ');
      // A number beyond single precision is a header's number all the same, read by the copy as
      // on any later line, not a sign of the other form.
      bool overflow = false;
      IOS = helvik::line_numbers(rec, false, &name, v, overflow);
    }
  } else {
    const platform::MutBytes PIECES[] = {{name.data(), 8}, {v.data(), sizeof v}};
    IOS = platform::read_unformatted(IUNIT, PIECES);
  }
  return IOS == platform::ios::END_OF_FILE ? platform::ios::OK : IOS;
}

} // namespace

bool usable_file_name(std::string_view NAME)
{
  NAME = platform::trim(NAME);
  if (NAME.size() > static_cast<std::size_t>(MAX_FILE_NAME))
    return false;
  for (const char c : NAME) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127)
      return false;
  }
  return true;
}

void QEFOPN(std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            platform::Chars FORM,
            int IUNIT,
            int IPRINT,
            platform::Chars FULL,
            int& IOSTAT)
{
  std::string base = std::string(platform::trim(FNAME));
  if (INUM >= 1)
    base += std::to_string(INUM);
  const std::string full = std::string(platform::trim(PREFIX)) + base + model_extension();
  FULL = full;
  if (!usable_file_name(full)) {
    IOSTAT = platform::ios::FILE_NAME_ERROR;
    return;
  }
  std::string form = std::string(platform::trim(FORM.view()));
  if (form != "UNFORMATTED")
    form = "FORMATTED";
  for (int attempt = 1;; ++attempt) {
    records::IFOPEN(IUNIT, PREFIX, base, model_extension(), "READ", form, IOSTAT);
    if (IOSTAT != 0)
      return;
    IOSTAT = probe_header(IUNIT, form == "FORMATTED");
    if (IOSTAT == 0)
      break;
    if (attempt == 2) {
      int ios = 0;
      records::IFCLOS(IUNIT, ios);
      return;
    }
    const std::string other = form == "FORMATTED" ? "UNFORMATTED" : "FORMATTED";
    if (IPRINT > 0) {
      shell::MSGPUT(full);
      shell::MSGAPP(1, "is not a");
      shell::MSGAPP(1, form);
      shell::MSGAPP(1, "file.");
      shell::MSGPUT("Trying");
      shell::MSGAPP(1, other);
      shell::MSGAPP(1, "read instead.");
      shell::MSGUSE(0);
    }
    int ios = 0;
    records::IFCLOS(IUNIT, ios);
    form = other;
  }
  IOSTAT = platform::rewind(IUNIT);
  FORM = form;
}

} // namespace interface

namespace interface {

namespace {

using helvik::rounded;

//! The copy's buffer; it grows to an unformatted file's record size up to the results copy's
//! bound (helvik::hold_pieces).
constexpr int COPY_WORDS = 1152;

//! The internal numbers of the records that number the model's nodes and elements ("GNODE",
//! "GCOORD", "GELMNT1"): the geometry tables are laid out over 1 to the number of such records,
//! so every internal number must lie there.
struct InternalNumbers {
  std::string_view name;
  int word = 0;    // the internal number's word of the record
  int records = 0; // the group's records of the file
  int lowest = 0;  // the lowest and highest internal numbers met
  int highest = 0;
  long long lowest_line = 0; // the line (record) of the first record that gave each
  long long highest_line = 0;
};

//! READS of an element's GELMNT1: word 5 and one word for each node of its type (word 4).
constexpr int ELEMENT_NODES = -1;
//! LAST of a GELREF1: word 13 and, for each of its negative words 10 to 13, a list of one word
//! for each node of its element's type after it (node_lists_end).
constexpr int NODE_LISTS = -1;

//! Words of a model's records that the program reads: as integers (node, element, set, section
//! and superelement numbers, types, counts, codes) FIRST to LAST, LAST 0 to the last word it
//! reads by its place (READS; a record of its own count whole); and by their place, words 1 to
//! READS (0: none beyond what any record holds, or words whose number the record's own counts
//! give, checked where they are read). A record whose lines end before word READS would give the
//! loads a 0 for each word it lacks; the words after those it reads are not read, nor checked.
//! KEY: the word of the database's first key of a type of one record a key, whose records'
//! lines the copy notes so that a record giving a key again names the first (0: none noted).
struct RecordWords {
  std::string_view name;
  int first = 2;
  int last = 0;
  int reads = 0;
  int key = 0;
};
// The words read: sections as the geometry lookup (GEOSEC) takes them, a GELREF1 its geometry,
// fixation, eccentricity and unit-vector numbers (words 10 to 13; the lists of the negative ones
// after them are checked with the element's type, model_references.cpp), a SCONCEPT the value of
// word 5 (GEOCON); an element's nodes by its type; a GELMNT2 its child's transformation (words 6
// to 17) and a HSUPTRAN its matrix (words 3 to 18), which the loading takes by place.
// HIERARCH is integers from its key on; HSUPTRAN and RSUPTRAN have an integer key (word 2) and
// are checked for their matrices by the hierarchy check.
// clang-format off
constexpr RecordWords RECORD_WORDS[] = {
  {"GNODE", 2, 0, 3, 3},     {"GCOORD", 2, 2, 5, 2},    {"GELMNT1", 2, 0, ELEMENT_NODES, 3},
  {"GELREF1", 2, NODE_LISTS, 13, 2},  {"IDENT", 2, 0, 3, 0},     {"GELMNT2", 2, 5, 17, 2},
  {"GSETMEMB", 2, 0, 0, 0},  {"TDSETNAM", 2, 4, 0, 2},  {"SCONMESH", 2, 0, 0, 0},
  {"SCONPLIS", 2, 0, 0, 0},  {"SPROSELE", 2, 0, 0, 0},  {"SCONCEPT", 2, 2, 5, 0},
  {"GUNIVEC", 2, 2, 5, 2},   {"GECCEN", 2, 2, 5, 2},    {"GPIPE", 2, 2, 5, 0},
  {"GBEAMG", 2, 2, 4, 0},    {"GIORH", 2, 2, 8, 0},     {"GUSYI", 2, 2, 10, 0},
  {"GCHAN", 2, 2, 6, 0},     {"GBOX", 2, 2, 7, 0},      {"GBARM", 2, 2, 5, 0},
  {"GTONP", 2, 2, 0, 0},     {"GDOBO", 2, 2, 0, 0},     {"GLSEC", 2, 2, 6, 0},
  {"GIORHR", 2, 2, 0, 0},    {"GCHANR", 2, 2, 0, 0},    {"GLSECR", 2, 2, 0, 0},
  {"GELTH", 2, 2, 0, 0},     {"HIERARCH", 2, 0, 0, 2},  {"HSUPTRAN", 2, 2, 18, 2},
  {"RSUPTRAN", 2, 2, 0, 2},
};
// clang-format on
constexpr std::size_t RECORD_ROWS = std::size(RECORD_WORDS);

//! The row of RSUPTRAN in RECORD_WORDS. Its records are held to their length, 18, where they are
//! copied, in every file: the geometry access reads an occurrence's record into a buffer of 18
//! words, and a longer one (19 or 20 words fill its five lines as well) ended the run on its
//! system error (GEOCUR, status 1), naming no record, where a hierarchy placed the file's
//! level-1 superelement, and was read over silently elsewhere.
constexpr const RecordWords* PLACEMENT_ROW = &RECORD_WORDS[RECORD_ROWS - 1];
static_assert(PLACEMENT_ROW->name == "RSUPTRAN");

//! Whether an RSUPTRAN record whose length word (whole, as the reader read it) is LENGTH is of
//! 18 words; else it is refused (transformation_length), its header placed as the reader of FILE
//! (FORMATTED or not) found it. Out of line: the copy's loop over every record stays as small.
[[gnu::noinline]] bool placement_length_holds(float LENGTH, bool FORMATTED, std::string_view FILE)
{
  constexpr int PLACEMENT_WORDS = 18;
  if (rounded(LENGTH) == PLACEMENT_WORDS)
    return true;
  transformation_length("RSUPTRAN", rounded(LENGTH), FORMATTED, header_line(), FILE);
  return false;
}

//! Where each key of the types of RECORD_WORDS with a KEY came first in the file being copied:
//! the key and the line (record) of its header, in the order the records came. Noted for every
//! record stored; looked through only for a record that gives a key again.
class KeyLines {
public:
  void note(const RecordWords& ROW, std::span<const float> W)
  {
    if (ROW.key == 0 || ROW.key > static_cast<int>(W.size()) || helvik::RFTAB.input <= 0)
      return;
    lines_[row_of(ROW)].push_back(
      {rounded(W[static_cast<std::size_t>(ROW.key - 1)]),
       static_cast<int>(std::min<long long>(helvik::RFTAB.in().record.line, INT_MAX))});
  }
  //! Record NAME, W, of a type without a row of RECORD_WORDS, stored: where the record directory
  //! gives its type one key (a boundary condition BNBCD by its node, ...), the key and the line
  //! (record) of its header, unless a record before it gave the key. Out of line: no record of
  //! a row comes here.
  [[gnu::noinline]] void note_other(const platform::FixedText<8>& NAME, std::span<const float> W)
  {
    const std::uint64_t name = name_word(NAME);
    const int pos = key_position(name, NAME);
    if (pos < 2 || pos > static_cast<int>(W.size()) || helvik::RFTAB.input <= 0)
      return;
    others_.emplace(std::pair{name, rounded(W[static_cast<std::size_t>(pos - 1)])},
                    helvik::RFTAB.in().record.line);
  }
  //! The line of the first record of ROW's type (of NAME's, noted by note_other, where ROW is
  //! nullptr) that gave the key of W; 0 when none did.
  [[gnu::noinline]] long long first(const RecordWords* ROW,
                                    const platform::FixedText<8>& NAME,
                                    std::span<const float> W) const
  {
    if (ROW == nullptr) {
      const std::uint64_t name = name_word(NAME);
      const int pos = noted_position(name);
      if (pos < 2 || pos > static_cast<int>(W.size()))
        return 0;
      const auto at = others_.find({name, rounded(W[static_cast<std::size_t>(pos - 1)])});
      return at == others_.end() ? 0 : at->second;
    }
    if (ROW->key == 0 || ROW->key > static_cast<int>(W.size()))
      return 0;
    const int key = rounded(W[static_cast<std::size_t>(ROW->key - 1)]);
    for (const auto& [k, line] : lines_[row_of(*ROW)])
      if (k == key)
        return line;
    return 0;
  }

private:
  static std::size_t row_of(const RecordWords& ROW)
  {
    return static_cast<std::size_t>(&ROW - RECORD_WORDS);
  }
  static std::uint64_t name_word(const platform::FixedText<8>& NAME)
  {
    std::uint64_t word = 0;
    std::memcpy(&word, NAME.data(), sizeof word);
    return word;
  }
  //! The word of the key of the type NAME (its name as a word), from the record directory: 0
  //! where it gives the type no one key. Looked up once a type.
  int key_position(std::uint64_t WORD, const platform::FixedText<8>& NAME)
  {
    if (const int pos = noted_position(WORD); pos >= 0)
      return pos;
    toolkit::DirEntry e;
    e.name = NAME.view();
    toolkit::directory_entry(0, e);
    const int pos = e.ierr < 0 || e.lrept != 0 || e.nkeya + e.nkeyb != 1 ? 0 : e.keypos[0];
    positions_.emplace_back(WORD, pos);
    return pos;
  }
  //! The key's word of the type WORD as key_position looked it up; -1 before it did.
  int noted_position(std::uint64_t WORD) const
  {
    for (const auto& [word, pos] : positions_)
      if (word == WORD)
        return pos;
    return -1;
  }
  std::array<std::vector<std::pair<int, int>>, RECORD_ROWS> lines_;
  std::vector<std::pair<std::uint64_t, int>> positions_; // a type's name as a word, its key's word
  std::map<std::pair<std::uint64_t, int>, long long> others_; // a type and key: the first line
};

//! The row of record NAME in RECORD_WORDS; nullptr for a record of none.
const RecordWords* record_words(std::string_view NAME)
{
  for (const RecordWords& f : RECORD_WORDS)
    if (platform::text_eq(NAME, f.name))
      return &f;
  return nullptr;
}

//! The last word of a record of ROW, W(1 .. NW), that the program reads by its place: ROW's
//! READS, for a GELMNT1 word 5 and one word for each node of its type (word 4). 0 when it reads
//! none so (words whose number the record's own counts give), or for an element of a type the
//! element table lacks (the references' check refuses it). A GELREF1's lists are node_lists_end's.
int words_read(const RecordWords& ROW, std::span<const float> W)
{
  if (ROW.reads != ELEMENT_NODES)
    return ROW.reads;
  int NNOD = 0;
  int st = 0;
  NNODEL(W.size() >= 4 ? rounded(W[3]) : 0, NNOD, st);
  return st == 0 && NNOD >= 0 ? 5 + NNOD : 0;
}

//! The last word of a GELREF1 record W that the program reads: word 13, and for each of its
//! negative words 10 to 13 a list of one word for each node of its element's type (word 2) after
//! it. KNOWN false when the lists' length is not known: the element is not among the GELMNT1
//! records copied before it (copied_element_nodes), and 13 and one word a list are returned.
int node_lists_end(std::span<const float> W, bool& KNOWN)
{
  const int negative = negative_list_words(W);
  KNOWN = true;
  if (negative == 0)
    return 13;
  const int nodes = copied_element_nodes(W.size() >= 2 ? rounded(W[1]) : 0);
  KNOWN = nodes >= 0;
  return 13 + negative * std::max(nodes, 1);
}

//! The first word of a record of ROW, W(1 .. NW), READS the last it reads by its place
//! (words_read), that should hold an integer and does not: not a number, an infinity, a fraction
//! or beyond the integers (an unformatted file may hold any bit pattern, which rounding would
//! turn into 0 or a bound). The words after the last that the program reads are not looked at:
//! a GELREF1's after its lists (all after word 13 where their length is not known), a GELMNT1's
//! after its nodes (after its type, word 4, for a type the element table lacks). 0 when every
//! such word is one.
int not_integral(const RecordWords& ROW, std::span<const float> W, int READS)
{
  int last = ROW.last;
  if (last == NODE_LISTS && W.size() <= 13) { // no word after word 13: none to look at there
    last = 13;
  } else if (last == NODE_LISTS) {
    bool known = true;
    last = node_lists_end(W, known);
    if (!known)
      last = static_cast<int>(W.size());
  } else if (last == 0) {
    last = READS != 0 ? READS : ROW.reads == ELEMENT_NODES ? 4 : static_cast<int>(W.size());
  }
  last = std::min(last, static_cast<int>(W.size()));
  for (int k = ROW.first; k <= last; ++k) {
    if (!helvik::whole_word(W[static_cast<std::size_t>(k - 1)]))
      return k;
  }
  return 0;
}

//! The first coordinate of a "GCOORD" record, W(1 .. NW) (word 2 the internal node number,
//! words 3 to 5 x, y, z), that is not a number or lies beyond the length limit of the node
//! coordinates of the cards: such a node would give the loads infinite or absurd moments. 0
//! when every coordinate is within it.
int coordinate_beyond_limit(std::span<const float> W)
{
  const int last = std::min(5, static_cast<int>(W.size()));
  for (int k = 3; k <= last; ++k)
    if (!(std::fabs(W[static_cast<std::size_t>(k - 1)]) <= input::LENGTH_LIMIT))
      return k;
  return 0;
}

//! The internal numbers of FILE's records (FORMATTED or not) checked once the file is copied:
//! the first group with a number outside 1 to its count of records is named by the first record
//! that gave it ("Record GNODE at line 4 of T1.FEM has the internal number 9 outside 1 to 2.",
//! severity 2) and IERR becomes -1.
void check_internal_numbers(const std::array<InternalNumbers, 3>& NUMBERS,
                            bool FORMATTED,
                            std::string_view FILE,
                            int& IERR)
{
  for (const InternalNumbers& n : NUMBERS) {
    if (n.records == 0 || (n.lowest >= 1 && n.highest <= n.records))
      continue;
    const bool low = n.lowest < 1;
    kept::record_opening(n.name, FORMATTED, low ? n.lowest_line : n.highest_line, FILE);
    shell::MSGAPP(1, "has the internal number");
    shell::MSGINT(1, low ? n.lowest : n.highest);
    // The range whole on one line: cut, it left its count alone on the last ("1.").
    shell::append_unbroken(1, "outside 1 to " + std::to_string(n.records) + ".");
    shell::MSGUSE(2);
    IERR = -1;
    return;
  }
}

//! How the program reads a record of ROW by the place of its words (blank_readings): the last
//! word it reads (words_read; a GELREF1's lists by node_lists_end), and whether it reads words
//! W: none short of it, whole numbers where they are due (as not_integral), its key 1 or above, an
//! element's nodes 1 or above, a GELREF1's element 1 or above and, of a beam or an element not
//! copied yet, its geometry and listed unit vector (references_read), a GELMNT2's sub-number (its
//! key) 1 or above and its transformation a rotation (transformation_fault), a section's dimensions
//! a diameter other than 0 (section_diameter, as the loads take it).
RecordReading record_reading(const RecordWords& ROW)
{
  RecordReading R;
  R.last = [&ROW](std::span<const float> W) {
    bool known = true;
    return ROW.last == NODE_LISTS ? node_lists_end(W, known) : words_read(ROW, W);
  };
  R.read = [&ROW, last = R.last](std::span<const float> W) {
    const int end = last(W);
    if (end <= 0 || static_cast<int>(W.size()) < end)
      return false;
    const auto word = [&W](int K) { return W[static_cast<std::size_t>(K - 1)]; };
    // Its whole-number words as not_integral takes them (not called here: a second caller would
    // leave it out of line in the copy's loop, 0.1 % of a 20 000-beam job).
    const int whole = ROW.last == NODE_LISTS || ROW.last == 0 ? end : std::min(ROW.last, end);
    for (int k = ROW.first; k <= whole; ++k)
      if (!helvik::whole_word(word(k)))
        return false;
    if (ROW.key > 0 && ROW.key <= end && word(ROW.key) < 1.0f)
      return false;
    if (ROW.reads == ELEMENT_NODES)
      for (int k = 6; k <= end; ++k)
        if (word(k) < 1.0f)
          return false;
    if (ROW.last == NODE_LISTS) {
      int type = 0;
      const int nodes = copied_element_nodes(rounded(word(2)), &type);
      if (!references_read(W, nodes < 0 || type == BEAM_ELEMENT))
        return false;
    }
    // A GELMNT2's sub-number is its key (word 2), held to 1 or above with the keys above.
    if (ROW.name == "GELMNT2" &&
        kept::transformation_fault(W, true).kind != kept::TransformationFault::NONE)
      return false;
    // A section whose dimensions give the loads a diameter of 0, which they refuse for a beam.
    return section_diameter(ROW.name, W) != 0.0f;
  };
  return R;
}

//! The words of the last record read by its own count that held a blank line among its count's
//! lines, and the line (record) of its header: kept for the refusal of a line of numbers after it
//! (count_line_moved_refused).
struct CountWords {
  long long line = 0;
  std::vector<float> words;
};

//! How the program reads a record NAME of ROW (null: none of RECORD_WORDS) read by its own COUNT
//! of words, as blank_readings takes its words: W(1) a place of its own and W(2 .. COUNT + 1) the
//! record's words 1 to COUNT, so that its line L holds W(4 L + 2) to W(4 L + 5) as a record read
//! by place does. The last word read is the count's; the record is read where its whole-number
//! words hold whole numbers (not_integral), its key is 1 or above and, of an HSUPTRAN, its
//! transformation is a rotation (transformation_fault). It never runs on after its count.
RecordReading count_reading(std::string_view NAME, const RecordWords* ROW, int COUNT)
{
  RecordReading R;
  R.last = [COUNT](std::span<const float>) { return COUNT + 1; };
  R.read = [NAME, ROW, COUNT](std::span<const float> W) {
    if (static_cast<int>(W.size()) < COUNT + 1)
      return false;
    const std::span<const float> w = W.subspan(1, static_cast<std::size_t>(COUNT));
    if (ROW == nullptr)
      return true;
    if (not_integral(*ROW, w, words_read(*ROW, w)) != 0)
      return false;
    if (ROW->key > 0 && ROW->key <= COUNT && w[static_cast<std::size_t>(ROW->key - 1)] < 1.0f)
      return false;
    return !platform::text_eq(NAME, "HSUPTRAN") ||
           kept::transformation_fault(w, false).kind == kept::TransformationFault::NONE;
  };
  R.runs_on = false;
  return R;
}

//! The reader's refusal of a line of numbers where a header is due after a record read by its
//! own count that held blank lines among its count's lines (KEPT, its words): a blank line
//! inserted there moved its last line out. Refused naming every blank line of it, with the
//! removals whose record the program then reads (count_line_moved, count_reading), and true;
//! false where the refusal is another (read_refused names it). Out of line: a sound file never
//! comes here.
[[gnu::noinline]] bool count_line_moved_refused(const CountWords& KEPT,
                                                bool FORMATTED,
                                                std::string_view FILE)
{
  if (helvik::RFTAB.input <= 0)
    return false;
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  const helvik::ReaderRefusal& refusal = in.refusal;
  const helvik::RecordRead& r = refusal.record;
  const helvik::UnheadedLine& moved = helvik::RFTAB.unheaded;
  if (refusal.kind != helvik::ReadRefusal::NO_HEADER || refusal.foreign || in.blank_within == 0 ||
      !refusal.at_name.trimmed().empty() || !helvik::read_by_count(r.name.view()) ||
      KEPT.line != r.line || KEPT.words.empty() || moved.slot != helvik::RFTAB.input ||
      moved.line != refusal.at)
    return false;
  const int count = static_cast<int>(KEPT.words.size());
  const int lines = (count + 3) / 4;
  // The record's lines as the file holds them, the line moved out after them, in the place
  // blank_readings takes.
  std::vector<float> w(1 + 4 * static_cast<std::size_t>(lines), 0.0f);
  std::copy(KEPT.words.begin(), KEPT.words.end(), w.begin() + 1);
  // The numbers of its last line after the count, which a removal moves into it.
  if (const helvik::UnheadedLine& tail = helvik::RFTAB.count_tail;
      tail.slot == helvik::RFTAB.input && tail.line > r.line && tail.line < refusal.at)
    for (int k = count + 1; k <= 4 * lines; ++k)
      w[static_cast<std::size_t>(k)] = tail.values[static_cast<std::size_t>((k - 1) % 4)];
  w.insert(w.end(), moved.values.begin(), moved.values.end());
  w[0] = static_cast<float>(w.size());
  std::vector<int> blanks;
  for (const long long b : helvik::RFTAB.blank_lines)
    if (b > r.line && b - r.line < lines)
      blanks.push_back(static_cast<int>(b - r.line));
  std::vector<BlankReading> readings =
    blank_readings(r.name.trimmed(),
                   w,
                   blanks,
                   0,
                   count_reading(r.name.trimmed(), record_words(r.name.view()), count));
  for (BlankReading& k : readings) { // the record's own word numbers
    --k.first;
    --k.last;
  }
  count_line_moved(r.name.trimmed(), FORMATTED, r.line, blanks, FILE, refusal.at, count, readings);
  return true;
}

//! Record NAME of FILE (FORMATTED or not), BUF(1 .. NW) as the reader gave it (CUT: the reader
//! cut it to the buffer), held wholly blank lines (empty records) or was followed by them before
//! the next header (the file's blank_within and blank_after, the reader's); each within it is
//! four blank fields, zeros. A record the program reads by the place of its words (its row's
//! READS; not one read by its own count, whose blank lines are among its count's values) takes
//! the lines its values fill (words_read, a GELREF1's lists included), as a writer that leaves
//! zero fields blank writes them: blank lines after it, up to those lines, are its last lines of
//! zeros (NW grows, BUF(1) with it). One whose first blank line stands within those lines and
//! that holds more lines than they (a blank line inserted: the values after it moved a line on)
//! is refused (severity 2), every blank line within it named (the reader's RFTAB.blank_lines)
//! with the readings the program would read (blank_readings, record_reading): "Record GBOX at
//! line 12 of T1.FEM holds a blank line, line 13, and 3 lines, 1 beyond the 2 its 6 values
//! fill:" and blank_line_inserted's lines. Where a GELREF1's lists are
//! of no length known yet (its element's GELMNT1 comes after it), every blank line after it is
//! taken and its words and blank lines are left to the check of its lists, which reads them so
//! once the element is known (note_lists_blank_lines), as are those of a GELREF1 whose blank
//! line reads two ways, whose readings the check judges with the file's records; in a file whose
//! references are not checked, a blank line anywhere within its lines counts as moving them ("...
//! where its values fill at least 4:"). Records the program does not read by place keep their blank
//! lines within as zeros; of one read by its own count, the words are kept in BY_COUNT for the
//! refusal of a line of numbers after its count (count_line_moved_refused). False when refused.
//! Out of line: a writer that writes every field leaves no blank line.
[[gnu::noinline]] bool blank_lines_taken(const platform::FixedText<8>& NAME,
                                         std::vector<float>& BUF,
                                         int& NW,
                                         bool CUT,
                                         bool FORMATTED,
                                         std::string_view FILE,
                                         CountWords& BY_COUNT)
{
  const helvik::ResultsFile& in = helvik::RFTAB.in();
  const helvik::RecordRead& r = in.record;
  if (helvik::read_by_count(NAME.view())) {
    if (in.blank_within != 0 && !CUT) { // its words kept where they were (no new allocation)
      BY_COUNT.line = r.line;
      BY_COUNT.words.assign(BUF.begin(), BUF.begin() + std::max(NW, 0));
    }
    return true;
  }
  const RecordWords* row = record_words(NAME.view());
  if (row == nullptr || row->reads == 0)
    return true;
  const std::span<const float> W(BUF.data(), static_cast<std::size_t>(std::max(NW, 0)));
  bool known = true;
  const int last = row->last == NODE_LISTS ? node_lists_end(W, known) : words_read(*row, W);
  if (last <= 0)
    return true;
  const long long room = (static_cast<long long>(BUF.size()) - NW) / 4;
  // ZEROS blank lines after the record taken as its last lines of zeros.
  const auto take = [&](long long ZEROS) {
    const int zeros = static_cast<int>(std::min(ZEROS, room));
    std::fill_n(BUF.begin() + NW, 4 * zeros, 0.0f);
    NW += 4 * zeros;
    BUF[0] = static_cast<float>(NW);
  };
  // A GELREF1 before its element: the lines its lists fill are known once the element is, and the
  // check of its lists reads its blank lines then (note_lists_blank_lines). Every blank line after
  // it is taken, as lines its lists may fill: those beyond them hold words after the values read,
  // neither read nor checked, and a writer of zero fields blank leaves none.
  const int lines = (std::max(NW, 1) - 1) / 4;
  // Every blank line within it, counted from its header, as the reader noted them.
  std::vector<int> blanks;
  if (in.blank_within != 0) {
    for (const long long b : helvik::RFTAB.blank_lines)
      if (b > r.line && b - r.line <= lines)
        blanks.push_back(static_cast<int>(b - r.line));
    if (blanks.empty())
      blanks.push_back(static_cast<int>(std::min<long long>(in.blank_within - r.line, INT_MAX)));
  }
  const int fill = (last + 2) / 4; // the lines of its values: words 2 .. LAST, four a line
  const bool two_ways =
    in.blank_within != 0 && lines > fill && (!known || in.blank_within - r.line < fill);
  // References whose readings hang on records the file may give after them (their element, the
  // sections, unit vectors and eccentricities their numbers name) are read by the check.
  if (!known || (two_ways && row->last == NODE_LISTS)) {
    const long long after = CUT ? 0 : std::min(in.blank_after, room);
    if (note_lists_blank_lines(W, blanks, static_cast<int>(after))) {
      take(after);
      return true;
    }
  }
  if (two_ways) {
    const std::vector<BlankReading> readings =
      blank_readings(NAME.trimmed(),
                     W,
                     blanks,
                     CUT ? 0 : static_cast<int>(std::min(in.blank_after, room)),
                     record_reading(*row));
    blank_line_inserted(NAME.trimmed(),
                        FORMATTED,
                        r.line,
                        blanks,
                        FILE,
                        lines,
                        known ? last - 1 : -1,
                        fill,
                        readings);
    return false;
  }
  if (in.blank_after > 0 && lines < fill && !CUT)
    take(std::min(in.blank_after, static_cast<long long>(fill - lines)));
  return true;
}

//! Whether a second record of NAME for a key the database already holds must repeat the first:
//! a type the datatype table keys (one it does not know is keyed by its second word as a guess)
//! and the directory gives one record a key (repeat flag 0); and RSUPTRAN, which the table does
//! not know, but whose second word is the key the directory gives it (the loading places an
//! occurrence by the first of key 1 and would pass over another). Asked only of a record so
//! refused.
bool one_record_a_key(std::string_view NAME)
{
  if (helvik::datatype_code(NAME) < 0 && !platform::text_eq(NAME, "RSUPTRAN"))
    return false;
  toolkit::DirEntry e;
  e.name = NAME;
  toolkit::directory_entry(0, e);
  return e.ierr >= 0 && e.lrept == 0;
}

//! The rest of record NAME that the reader cut (7304) after its first NW words were put (LBUF as
//! the put left it, IPUT its status), copied, or read past when the put found its key held
//! (copy_record_rest), through BUF. False when it ends the copy, IERR set after the lines: a
//! piece longer than the copy holds, the reader's refusal, a value not finite (the database's
//! count of such refusals grown past REFUSALS). Out of line, as pass_over_repeat: the copy's loop
//! over every record stays as small as without them.
[[gnu::noinline]] bool copy_rest(const platform::FixedText<8>& NAME,
                                 int NW,
                                 int LBUF,
                                 std::vector<float>& BUF,
                                 int IPUT,
                                 bool FORMATTED,
                                 std::string_view FILE,
                                 long long REFUSALS,
                                 int& IERR)
{
  // The buffer holds a piece of the rest: one record of reals of an unformatted file.
  helvik::hold_pieces(BUF, 0);
  if (helvik::copy_record_rest(NAME.view(), NW, LBUF, BUF, IPUT))
    return true;
  IERR = IPUT < 0 ? IPUT : -1;
  if (IPUT == -helvik::rdb::GROUP_LONGER_THAN_BUFFER && helvik::piece_too_long(NAME.view(), BUF))
    return false;
  read_refused(IPUT, FORMATTED, FILE);
  not_finite(NAME.trimmed(), FORMATTED, FILE, REFUSALS);
  return false;
}

//! Whether NAME is a HIERARCH or HSUPTRAN record, which hold the hierarchy (the top's).
[[gnu::noinline]] bool hierarchy_record(const platform::FixedText<8>& NAME)
{
  return platform::text_eq(NAME.view(), "HIERARCH") || platform::text_eq(NAME.view(), "HSUPTRAN");
}

//! Record NAME, refused by the database as one for a key it holds (7307), or not put for a key
//! that a record kept in sequence gives already (HELD_LINE the line of that record's header):
//! HEAD its words read with its header, CUT when the reader cut it (its rest to read past, as
//! copy_rest). Of a MODEL file, in a type of one record a key, its words are compared with those
//! of the record held, read from the database (the file is not read again). False when it ends
//! the copy, IERR -1: words that differ (repeated_key's lines, the record placed where its header
//! was read; of a hierarchy record of a file BELOW_TOP whose key the file did not give, the
//! hierarchy's record named as the holder), the held record unreadable, or copy_rest's failures.
//! Out of line: a repeat is rare, and inlined into the copy's loop it cost every record of a valid
//! model (0.1 % of a 20 000-beam job).
[[gnu::noinline]] bool pass_over_repeat(const platform::FixedText<8>& NAME,
                                        std::span<const float> HEAD,
                                        bool CUT,
                                        int NW,
                                        int LBUF,
                                        std::vector<float>& BUF,
                                        bool MODEL,
                                        bool FORMATTED,
                                        std::string_view FILE,
                                        long long REFUSALS,
                                        int& IERR,
                                        bool BELOW_TOP,
                                        long long HELD_LINE = 0)
{
  const bool judged = MODEL && one_record_a_key(NAME.view());
  const long long line = judged && helvik::RFTAB.input > 0 ? helvik::RFTAB.in().record.line : 0;
  if (judged && !helvik::compare_with_established(HEAD, 1)) {
    IERR = -1;
    return false;
  }
  if (CUT && !copy_rest(NAME,
                        NW,
                        LBUF,
                        BUF,
                        helvik::rdb::RECORD_ALREADY_ESTABLISHED,
                        FORMATTED,
                        FILE,
                        REFUSALS,
                        IERR))
    return false;
  if (!judged || helvik::established_record().same)
    return true;
  // A hierarchy record of a file below the top (a HIERARCH cut by the reader, stored) of a key
  // the file did not give: the hierarchy, the top's, gave it.
  const std::string held_by =
    BELOW_TOP && HELD_LINE == 0 && hierarchy_record(NAME)
      ? hierarchy_holder(NAME.trimmed(), helvik::established_record().refs[0])
      : std::string();
  repeated_key(NAME.trimmed(), FORMATTED, line, FILE, HELD_LINE, held_by);
  IERR = -1;
  return false;
}

//! The records of a MODEL file that the database keeps in sequence, without a key, in a type to
//! which the record directory gives one record a key (IDENT by its superelement type, a section
//! such as GPIPE by its geometry number, a material by its number): where each key came first,
//! so that a second record for it is compared with that one as a keyed type's repeat is.
class SequenceKeys {
public:
  //! Record NAME (HEAD its words read with its header), of a data group the database keeps in
  //! sequence (the reader's helvik::RecordRead::in_sequence), found in the copy's loop.
  void find(const platform::FixedText<8>& NAME, std::span<const float> HEAD)
  {
    at_ = held_.end();
    pending_ = false;
    look_up(NAME, HEAD);
  }
  //! Whether a record before it gave its key: the record held is then the one established
  //! (helvik::established_record), as after a put refused with 7307; its header's line in LINE.
  bool repeated(const platform::FixedText<8>& NAME, long long& LINE) const
  {
    if (at_ == held_.end() ||
        !helvik::establish_in_sequence(NAME.view(), at_->second.sequence, key_.second))
      return false;
    LINE = at_->second.line;
    return true;
  }
  //! After the record was put: its key noted with its place in the sequence and the line
  //! (record) of its header.
  void note_put()
  {
    if (!pending_)
      return;
    pending_ = false;
    held_.emplace(key_, Place{helvik::sequence_of_put_last(), helvik::RFTAB.in().record.line});
  }

private:
  struct Place {
    int sequence = 0;
    long long line = 0;
  };
  using Key = std::pair<std::uint64_t, int>; // the name's 8 characters as a word, the key
  [[gnu::noinline]] void look_up(const platform::FixedText<8>& NAME, std::span<const float> HEAD)
  {
    toolkit::DirEntry e;
    e.name = NAME.view();
    toolkit::directory_entry(0, e);
    const int pos = e.keypos[0];
    if (e.ierr < 0 || e.lrept != 0 || e.nkeya + e.nkeyb != 1 || pos < 2 ||
        pos > static_cast<int>(HEAD.size()))
      return;
    std::uint64_t word = 0;
    std::memcpy(&word, NAME.data(), sizeof word);
    key_ = {word, helvik::rounded(HEAD[static_cast<std::size_t>(pos - 1)])};
    at_ = held_.find(key_);
    pending_ = at_ == held_.end();
  }
  std::map<Key, Place> held_;
  std::map<Key, Place>::const_iterator at_ = held_.end();
  Key key_{};
  bool pending_ = false; // a key no record gave before: noted once the record is put
};

//! Copies the records of the selected sequential input (a superelement file up to its IEND,
//! FORMATTED or not) into the selected output database. IOPT below 10 first releases the
//! output's data groups; 10 and above adds to those active. A record longer than the buffer goes
//! over in pieces, as the results database's copy MRES73 carries it, its place growing as the
//! pieces come. A record's wholly blank lines (empty records) are its lines of zeros where its
//! values fill them, one that moves the values read a line on refused (blank_lines_taken). IERR:
//! 0, or -1 (or the failing status) with a message: a record whose values or
//! lines end before its header's count, a record whose lines end before the words the program
//! reads of it by their place (RECORD_WORDS, record_short; a word that should hold an integer
//! and does not, no_integer), an RSUPTRAN of another length than 18 (PLACEMENT_ROW,
//! transformation_length), a field that is no number, a record of reals of an
//! unformatted file longer than helvik::MOST_PIECE_WORDS, a read or store failure, a file
//! that ends without IEND, an internal node or element number outside 1 to the number of its
//! records, or a node coordinate beyond the length limit (or not a number); of a MODEL file (one
//! copied as its superelement) also a record for a key the database already holds, in a type of one
//! record a key, whose words differ from the record held (the same words again are passed over, as
//! the database passes over every repeat; repeated_key's lines). Not MRES73 itself, though both
//! walk GREC73 and PRES73: that one ends a complete copy with the input's end status (7301, 7302)
//! where the loaders take 0, and reports a failure by its error-return line where the user is told
//! which file and record failed. A MODEL file BELOW_TOP (the file of an occurrence under the top)
//! has its HIERARCH and HSUPTRAN records read over: the hierarchy is the top's, and the database
//! keeps those two groups across superelements, where a leaf's record once took the key of the
//! top's (or of one the hierarchy makes) with the database's lines alone.
void copy_into_database(int IOPT,
                        bool FORMATTED,
                        bool MODEL,
                        bool BELOW_TOP,
                        std::string_view FILE,
                        int& IERR)
{
  IERR = 0;
  if (IOPT < 10) {
    helvik::RSEL73(IERR);
    if (IERR < 0)
      return;
  }
  // The row of GNODE, whose records count the nodes the model lists (note_stored_node).
  constexpr std::size_t GNODE_ROW = 0;
  std::array<InternalNumbers, 3> numbers{
    {{"GNODE", 3, 0, 0, 0}, {"GCOORD", 2, 0, 0, 0}, {"GELMNT1", 3, 0, 0, 0}}};
  std::vector<float> buf(COPY_WORDS);
  // The refusals of the reader are named below, each with the file, the record and its line,
  // before anything else: the reader writes no lines of its own for them. So are the database's
  // of a record for its key or length (store_refused), for which copy_file has it write none.
  if (helvik::RFTAB.input > 0)
    helvik::RFTAB.in().refusals_named = true;
  // The input's slot, whose reader tells of each record's blank lines.
  const helvik::ResultsFile* input = helvik::RFTAB.input > 0 ? &helvik::RFTAB.in() : nullptr;
  SequenceKeys sequence_keys;
  KeyLines key_lines;
  CountWords by_count; // a record read by its count with blank lines, for the next refusal
  for (;;) {
    platform::FixedText<8> name;
    int NW = 0;
    int MAXW = COPY_WORDS;
    int ISTAT = 0;
    helvik::GREC73(name, NW, buf, MAXW, ISTAT);
    if (ISTAT == helvik::rdb::END_OF_FILE || ISTAT == helvik::rdb::END_OF_SUPERELEMENT) { // IEND
      if (const helvik::TakenHeader& t = helvik::RFTAB.in().taken; MODEL && t.at > 0)
        note_taken_header(
          t.by.name.trimmed(), t.by.line, t.at, t.name.trimmed(), FORMATTED, t.by.count);
      if (const helvik::RecordDeclared& d = helvik::RFTAB.record_declared;
          MODEL && d.slot == helvik::RFTAB.input)
        note_declared_record(d.name.trimmed(), d.line, d.first, FORMATTED);
      return check_internal_numbers(numbers, FORMATTED, FILE, IERR);
    }
    if (ISTAT == -helvik::rdb::END_OF_FILE) {
      shell::MSGPUT(FILE);
      shell::MSGAPP(1, "ends without an IEND record.");
      // A record read by its count (not one that ends at the next name) may have taken it in.
      if (helvik::RFTAB.input > 0 && helvik::count_may_be_cause(helvik::RFTAB.in().record, false))
        before_it(helvik::RFTAB.in().record, FORMATTED, "The last record read,");
      shell::MSGUSE(2);
      IERR = -1;
      return;
    }
    if (ISTAT < 0 ||
        (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER &&
         ISTAT != helvik::rdb::NO_POINTER_TABLE && ISTAT != helvik::rdb::UNKNOWN_GROUP_TYPE &&
         ISTAT != helvik::rdb::MORE_RECORDS_SAME_ID && ISTAT != helvik::rdb::LAST_RECORD_SAME_ID &&
         ISTAT != helvik::rdb::PRECISION_CHANGED)) {
      IERR = ISTAT < 0 ? ISTAT : -1;
      if (count_line_moved_refused(by_count, FORMATTED, FILE))
        return;
      return read_refused(ISTAT, FORMATTED, FILE);
    }
    if (ISTAT == helvik::rdb::PRECISION_CHANGED || name.trimmed().empty())
      continue; // a number-width switch or a declaration read: nothing to store
    // Wholly blank lines within the record or after it, which a writer of every field leaves
    // nowhere: the lines its values fill.
    if (input != nullptr && (input->blank_within | input->blank_after) != 0 &&
        !blank_lines_taken(name,
                           buf,
                           NW,
                           ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER,
                           FORMATTED,
                           FILE,
                           by_count)) {
      IERR = -1;
      return;
    }
    // The record's words read with its header (the buffer grows only below, for its rest).
    const std::span<const float> head =
      std::span<const float>(buf).first(static_cast<std::size_t>(std::clamp(NW, 0, COPY_WORDS)));
    const RecordWords* row = record_words(name.view());
    const int reads = row != nullptr ? words_read(*row, head) : 0;
    if (const int k = row != nullptr ? not_integral(*row, head, reads) : 0; k > 0) {
      no_integer(name.trimmed(), k, head, FORMATTED, FILE);
      IERR = -1;
      return;
    }
    // A record whose lines end before the words read: a whole line short (a field left blank,
    // or the blank columns of a short line, read as 0). One read by its count holds what its
    // count gives (its READS 0); so does an element of a type the element table lacks, which the
    // references' check refuses.
    if (NW < reads) {
      record_short(name.trimmed(), head, NW, reads, FORMATTED, FILE);
      IERR = -1;
      return;
    }
    const bool coordinates = platform::text_eq(name.view(), "GCOORD");
    if (coordinates) {
      if (const int k = coordinate_beyond_limit(head); k > 0) {
        coordinate_error(FILE, head, k);
        IERR = -1;
        return;
      }
    }
    const InternalNumbers* numbered = nullptr; // the record's group among them
    for (InternalNumbers& n : numbers) {
      if (!platform::text_eq(name.view(), n.name))
        continue;
      const int v = NW >= n.word ? rounded(buf[static_cast<std::size_t>(n.word - 1)]) : 0;
      if (n.records == 0 || v < n.lowest) {
        n.lowest = v;
        n.lowest_line = header_line();
      }
      if (n.records == 0 || v > n.highest) {
        n.highest = v;
        n.highest_line = header_line();
      }
      ++n.records;
      numbered = &n;
    }
    // A hierarchy record of a file below the top, read over. One cut by the reader (a HIERARCH
    // of more than COPY_WORDS - 8 children, more than a hierarchy holds) is stored as before.
    if (BELOW_TOP && name.data()[0] == 'H' && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER &&
        MODEL && hierarchy_record(name))
      continue;
    int LBUF = NW;
    int IPUT = 0;
    const long long refusals = helvik::RFTAB.non_finite_refusals;
    // A record whose key is held already: passed over when it is the same, else refused.
    const auto pass_over = [&](long long HELD_LINE) {
      return pass_over_repeat(name,
                              head,
                              ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER,
                              NW,
                              LBUF,
                              buf,
                              MODEL,
                              FORMATTED,
                              FILE,
                              refusals,
                              IERR,
                              BELOW_TOP,
                              HELD_LINE);
    };
    long long held_line = 0;
    if (MODEL && helvik::RFTAB.input > 0 && helvik::RFTAB.in().record.in_sequence) {
      sequence_keys.find(name, head);
      if (sequence_keys.repeated(name, held_line)) { // not put: passed over, or refused
        if (!pass_over(held_line))
          return;
        continue;
      }
    }
    // A word 2 below 1 is rare: only then is the name looked at.
    if (head.size() >= 2 && head[1] < 1.0f &&
        sub_number_refused(name.view(), head, FORMATTED, FILE)) {
      IERR = -1;
      return;
    }
    if (ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER) // its place grows as the rest comes
      helvik::put_first_piece(name, NW, buf, LBUF, IPUT);
    else
      helvik::PRES73(name, NW, buf, LBUF, IPUT);
    if (IPUT < 0 || (IPUT != 0 && IPUT != helvik::rdb::REFERENCE_OUTSIDE_TABLE &&
                     IPUT != helvik::rdb::RECORD_ALREADY_ESTABLISHED)) {
      IERR = IPUT < 0 ? IPUT : -1;
      return store_refused(name.trimmed(), head, IPUT, FORMATTED, FILE, refusals);
    }
    if (IPUT == helvik::rdb::RECORD_ALREADY_ESTABLISHED) { // a key held: passed over, or refused
      if (!pass_over(key_lines.first(row, name, head)))
        return;
      continue;
    }
    // An RSUPTRAN of another length than 18, refused once stored, beside the note of its key:
    // there the row is at hand (before the store the test cost a 20 000-beam job 0.02 %).
    if (row == PLACEMENT_ROW && !placement_length_holds(buf[0], FORMATTED, FILE)) {
      IERR = -1;
      return;
    }
    if (row != nullptr)
      key_lines.note(*row, head);
    else if (MODEL && input != nullptr && !input->record.in_sequence) // kept by a key
      key_lines.note_other(name, head);
    if (coordinates)
      note_stored_coordinates(head);
    else if (numbered == &numbers[GNODE_ROW])
      note_stored_node();
    else if (MODEL)
      sequence_keys.note_put();
    note_model_record(name, head);
    if (ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      continue;
    if (!copy_rest(name, NW, LBUF, buf, IPUT, FORMATTED, FILE, refusals, IERR))
      return;
    note_model_record_rest(name);
  }
}

} // namespace

FileKind file_kind(std::string_view FILTYP)
{
  const std::string_view T = platform::trim(FILTYP);
  if (T == "FEM")
    return FileKind::MODEL;
  if (T == "QEF")
    return FileKind::FORMATTED_RESULT;
  if (T == "QEU")
    return FileKind::UNFORMATTED_RESULT;
  return FileKind::ILLEGAL;
}

void cannot_read(int IOSTAT, std::string_view FILE, int ISEV)
{
  shell::MSGOPR(IOSTAT);
  shell::MSGAPP(2, "Cannot read");
  shell::MSGAPP(1, FILE);
  shell::MSGUSE(ISEV);
}

void reading(std::string_view FILE)
{
  shell::MSGPUT("Reading");
  shell::MSGAPP(1, FILE);
  shell::MSGUSE(0);
}

void open_superelement_file(std::string_view PREFIX,
                            std::string_view NAME,
                            FileKind KIND,
                            std::string_view FIRST_FORM,
                            int IUNIT,
                            int IPRINT,
                            OpenFile& F,
                            int& IOSTAT)
{
  if (KIND == FileKind::MODEL) {
    platform::FixedText<11> form(FIRST_FORM);
    std::vector<char> full(MAX_FILE_NAME + 1, ' ');
    platform::Chars FULL(full.data(), static_cast<int>(full.size()));
    QEFOPN(PREFIX, NAME, 0, form, IUNIT, IPRINT, FULL, IOSTAT);
    F = {std::string(form.trimmed()), std::string(FULL.trimmed()), true};
    return;
  }
  const bool formatted = KIND == FileKind::FORMATTED_RESULT;
  platform::FixedText<20> ext;
  toolkit::QEFEXT(formatted ? "QEF" : "QEU", ext);
  F = {formatted ? "FORMATTED" : "UNFORMATTED",
       std::string(platform::trim(PREFIX)) + std::string(platform::trim(NAME)) +
         std::string(ext.trimmed()),
       false};
  if (!usable_file_name(F.name)) {
    IOSTAT = platform::ios::FILE_NAME_ERROR;
    return;
  }
  records::IFHOOK("PUT-IDENT", formatted ? "RESULT-FILE+QEF" : "RESULT-FILE+QEU", PREFIX, NAME);
  records::IFOPNR(IUNIT, PREFIX, NAME, ext.trimmed(), "OLD", F.form, IOSTAT);
}

void close_superelement_file(int IUNIT, const OpenFile& F)
{
  int ios = 0;
  if (F.model)
    records::IFCLOS(IUNIT, ios);
  else
    records::IFCLSR(IUNIT, ios);
  if (ios != 0) {
    shell::MSGOPR(ios);
    shell::MSGUSE(1);
  }
}

void copy_file(const OpenFile& F, int IUNIT, int IDB, int IOPT, int ISUP, int IPRINT, int& IERR)
{
  IERR = 0;
  note_file_read(F.name, F.form);
  const int LEVEL = std::max(IPRINT - 2, 0);
  int in = IUNIT;
  int out = IDB;
  if (IOPT >= 10) {
    int db = IDB;
    helvik::SRES73(db, "HELVIK", out, "HELVIK", LEVEL, IERR);
    select_superelement(ISUP, IERR);
    if (IERR != 0) {
      IERR = -1;
      return;
    }
    out = IDB;
  }
  helvik::SRES73(in, F.form, out, "HELVIK", LEVEL, IERR);
  if (IERR != 0) {
    IERR = -1;
    return;
  }
  start_node_extent(ISUP, IOPT < 10);
  if (F.model)
    start_model_references(ISUP, IOPT < 10, F.name);
  // The copy names every refusal of a record with the file and the record: the database and
  // the reader write no line of their own meanwhile (helvik::listing), and the database's
  // refusals of a record for its key or length (store_refused) stay its own at every print
  // level. A load file (IOPT 11) joins the records of the model file read before: its repeats
  // stay passed over, as the database passes them over.
  helvik::RFTAB.store_refusals_named = true;
  helvik::RFTAB.lines_named = true;
  const bool below_top = ISUP > 1;
  copy_into_database(IOPT, F.form == "FORMATTED", F.model && IOPT < 10, below_top, F.name, IERR);
  helvik::RFTAB.store_refusals_named = false;
  helvik::RFTAB.lines_named = false;
  // A refusal of the copy is followed by the text record that took in a line reading as a
  // header before it, when one did, and by the record read as a table's declaration, when one
  // was: the record so lost may be what the refusal misses.
  if (IERR != 0 && F.model && IOPT < 10 && helvik::RFTAB.input > 0) {
    const bool formatted = F.form == "FORMATTED";
    kept::TakenLine taken;
    if (const helvik::TakenHeader& t = helvik::RFTAB.in().taken; t.at > 0)
      taken = {std::string(t.by.name.trimmed()),
               t.by.line,
               t.at,
               std::string(t.name.trimmed()),
               formatted,
               t.by.count};
    kept::DeclaredLine declared;
    if (const helvik::RecordDeclared& d = helvik::RFTAB.record_declared;
        d.slot == helvik::RFTAB.input)
      declared = {std::string(d.name.trimmed()), d.line, d.first, formatted};
    kept::records_lost(taken, declared, F.name);
  }
  int ISTAT = 0;
  if (IERR == 0) {
    helvik::PSEL73(ISUP, ISTAT);
    if (ISTAT < 0)
      IERR = -1;
    else {
      keep_node_extent();
      keep_model_references();
      if (F.model && IOPT < 10)
        keep_model_file_name(ISUP, F.name);
    }
  }
  helvik::RSEL73(ISTAT);
  // Release the file's input slot, then the database for both sides again.
  in = -IUNIT;
  out = IDB;
  helvik::SRES73(in, F.form, out, "HELVIK", LEVEL, ISTAT);
  in = IDB;
  out = IDB;
  helvik::SRES73(in, "HELVIK", out, "HELVIK", LEVEL, ISTAT);
  if (IERR != 0)
    IERR = -1;
}

} // namespace interface
