// refusal_hints_run_test.cpp: whole runs of the built program on a model file whose refusal names,
// beside the record refused, a record that may be its cause or the value as written: the one-file
// pile (one_pile_T1.FEM), the leaf of the hierarchy example (examples/hierarchy/T2.FEM, under the
// top's GELMNT2 records or under the held form's HIERARCH records) and the example's top, each
// formatted and unformatted. The record before a refused header is named only where it can be
// the cause (a set's name record whose one line is as many as its count is not); a text record
// that took in a header is named, whatever the length of its lines, with how many lines too many
// its count may be; a GELMNT2 given again names the first one's line, a leaf's HIERARCH of a key
// the hierarchy gave names the hierarchy; a key is quoted as the file holds it, a key written
// without its point is refused as holding no integer, and a whole-number word that is not finite
// is told so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/model_file_run_support.h"
#include "support/case_names.h"

namespace driver_refusal_hints_run_test {

namespace {

namespace fs = std::filesystem;
using test_support::PrintTo;
using Lines = test_support::ModelFileRun::Lines;

//! The file a case changes, and the run it is read in.
enum class Model {
  PILE,      // the one-file pile, T1.FEM
  LEAF,      // T2.FEM of the hierarchy example, placed by the top's GELMNT2 records
  HELD_LEAF, // the same T2.FEM under the held form's top (HIERARCH and HSUPTRAN records)
  TOP,       // T1.FEM of the hierarchy example, its GELMNT2 records
};

struct HintCase {
  std::string name;
  Model model;
  bool formatted;
  std::function<void(Lines&)> edit; // the changed file's lines
  //! Sentences the refusal's messages hold, joined across their lines: '#' for "line" or
  //! "record", "{F}" for the changed file's name.
  std::vector<std::string> said;
  std::vector<std::string> unsaid; // words no line of the listing holds
};

const fs::path SOURCE(KAVEL_SOURCE_DIR);

Lines record(std::string_view NAME, const std::vector<double>& V)
{
  return test_support::ModelFileRun::record_lines(NAME, V);
}

//! A header line of NAME with its four fields as written (each right-aligned in 16 columns).
std::string header_of(std::string_view NAME, const std::vector<std::string>& FIELDS)
{
  std::string l(NAME);
  l.resize(8, ' ');
  for (const std::string& f : FIELDS)
    l += std::string(16 - f.size(), ' ') + f;
  return l;
}

void after_ident(Lines& L, const Lines& R)
{
  L.insert(L.begin() + 1, R.begin(), R.end());
}

void before_iend(Lines& L, const Lines& R)
{
  L.insert(L.end() - 1, R.begin(), R.end());
}

//! A set's or superelement's name record NAME of key KEY (its field as written) and one name
//! line "LEGS", its count 100 x LINES + 4.
Lines name_record(std::string_view NAME, const std::string& KEY, int LINES)
{
  return {header_of(NAME, {"4.00000000E+00", KEY, std::to_string(100 * LINES + 4) + ".", "0."}),
          "        LEGS"};
}

//! The file's lines as the unformatted form holds them, at PATH: a blank line an empty record;
//! a line with characters of no number after column 8 (but "NaN" and "Inf") a text line, a
//! record of its characters (from column 9 where columns 1-8 are blank); any other a header or
//! continuation of its name and four reals as strtof reads its fields.
void write_unformatted(const fs::path& PATH, const Lines& L)
{
  std::ofstream out(PATH, std::ios::binary);
  const auto frame = [&](const std::string& BYTES) {
    const auto n = static_cast<std::uint32_t>(BYTES.size());
    out.write(reinterpret_cast<const char*>(&n), 4);
    out.write(BYTES.data(), static_cast<std::streamsize>(BYTES.size()));
    out.write(reinterpret_cast<const char*>(&n), 4);
  };
  for (const std::string& l : L) {
    std::string numbers = l.size() > 8 ? l.substr(8) : "";
    for (const char* word : {"NaN", "Inf"})
      for (std::size_t at = numbers.find(word); at != std::string::npos; at = numbers.find(word))
        numbers.replace(at, 3, "   ");
    if (l.size() > 8 && (numbers.find_first_not_of(" +-.0123456789E") != std::string::npos ||
                         l.find_first_not_of(' ') == std::string::npos)) {
      frame(l.find_first_not_of(' ') >= 8 ? l.substr(8) : l);
      continue;
    }
    if (l.empty()) {
      frame("");
      continue;
    }
    std::string rec = l.substr(0, 8);
    rec.resize(8, ' ');
    for (std::size_t k = 0; k < 4; ++k) {
      const float v =
        l.size() > 8 + 16 * k ? std::strtof(l.substr(8 + 16 * k, 16).c_str(), nullptr) : 0.0f;
      rec.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    frame(rec);
  }
}

void write_file(const fs::path& PATH, const Lines& L, bool FORMATTED)
{
  if (!FORMATTED)
    return write_unformatted(PATH, L);
  std::ofstream out(PATH);
  for (const std::string& l : L)
    out << l << '\n';
}

//! The listing's messages from the first refusal ("    ** ") on, each line without its leading
//! columns, joined by one blank.
std::string messages(const Lines& LIS)
{
  std::string out;
  bool on = false;
  for (const std::string& l : LIS) {
    on = on || l.starts_with("    ** ");
    if (on && l.size() > 7)
      out += (out.empty() ? "" : " ") + l.substr(7);
  }
  return out;
}

class RefusalHintRun
  : public test_support::ModelFileRun
  , public ::testing::WithParamInterface<HintCase> {
protected:
  //! Runs case C: its file changed, formatted or not, in its model's run.
  Outcome run_case(const HintCase& C)
  {
    const fs::path example = SOURCE / "examples" / "hierarchy";
    Lines top =
      test_support::read_lines(example / (C.model == Model::HELD_LEAF ? "held" : ".") / "T1.FEM");
    Lines leaf = test_support::read_lines(example / "T2.FEM");
    if (C.model != Model::PILE)
      input_ = test_support::read_lines(example / "KAVEL.INP");
    Lines& changed = C.model == Model::PILE ? model_ : C.model == Model::TOP ? top : leaf;
    C.edit(changed);
    run(); // the run's folder and input
    const fs::path work = dir_ / "run";
    write_file(work / "T1.FEM", C.model == Model::PILE ? model_ : top, C.formatted);
    if (C.model != Model::PILE)
      write_file(work / "T2.FEM", leaf, C.formatted);
    return rerun();
  }
};

TEST_P(RefusalHintRun, NamesWhatCanBeTheCauseAndTheValuesAsWritten)
{
  const HintCase& c = GetParam();
  const Outcome r = run_case(c);
  EXPECT_EQ(r.status, 3);
  const std::string said = messages(r.listing);
  const std::string file =
    c.model == Model::LEAF || c.model == Model::HELD_LEAF ? "T2.FEM" : "T1.FEM";
  for (std::string s : c.said) {
    for (std::size_t at = s.find('#'); at != std::string::npos; at = s.find('#'))
      s.replace(at, 1, c.formatted ? "line" : "record");
    for (std::size_t at = s.find("{F}"); at != std::string::npos; at = s.find("{F}"))
      s.replace(at, 3, file);
    EXPECT_NE(said.find(s), std::string::npos) << s << "\n in: " << said;
  }
  for (const std::string& s : c.unsaid)
    EXPECT_FALSE(has(r.listing, s)) << s;
  for (const char* none : {"ERROR RETURN FROM", "cut or damaged", NORMAL.c_str()})
    EXPECT_FALSE(has(r.listing, none)) << none;
}

std::vector<HintCase> hint_cases()
{
  std::vector<HintCase> c;
  const auto both = [&](const std::string& NAME,
                        std::vector<Model> MODELS,
                        std::vector<bool> FORMS,
                        const std::function<void(Lines&)>& EDIT,
                        const std::function<std::vector<std::string>(bool)>& SAID,
                        std::vector<std::string> UNSAID) {
    for (const Model m : MODELS)
      for (const bool f : FORMS)
        c.push_back({NAME +
                       (m == Model::PILE        ? "InAPile"
                        : m == Model::LEAF      ? "InALeaf"
                        : m == Model::HELD_LEAF ? "InAHeldLeaf"
                                                : "InATop") +
                       (f ? "Formatted" : "Unformatted"),
                     m,
                     f,
                     EDIT,
                     SAID(f),
                     UNSAID});
  };
  const std::vector<Model> files = {Model::PILE, Model::LEAF};
  const std::vector<bool> forms = {true, false};
  // A set's length word with a fraction after its name record of one name line, as its count
  // (104) gives: the name record cannot be the cause.
  both(
    "SetLengthAfterASoundName",
    files,
    forms,
    [](Lines& L) {
      Lines r = name_record("TDSETNAM", "1.00000000E+00", 1);
      const Lines set = record("GSETMEMB", {6.5, 1, 1, 2, 0, 1});
      r.insert(r.end(), set.begin(), set.end());
      before_iend(L, r);
    },
    [](bool) { return std::vector<std::string>{"holds no integer in its word 1."}; },
    {"The record before it", "may hold fewer or more lines"});
  // A superelement's name record of two name lines of 4 characters, one written: its count took
  // in the GNODE header after it, a record of 24 bytes unformatted.
  both(
    "ShortNameLinesTakeInAHeader",
    files,
    forms,
    [](Lines& L) { after_ident(L, name_record("TDSUPNAM", "1.00000000E+00", 2)); },
    [](bool) {
      return std::vector<std::string>{
        "The TDSUPNAM record at # 2 of {F} took in # 4, which reads as a GNODE header, as a text "
        "line: its count of lines may be one too many."};
    },
    {});
  // A text count of 10^9 after one line: it took in every line after it, the count 999999999
  // lines beyond its own.
  both(
    "TextCountOfABillion",
    files,
    forms,
    [](Lines& L) {
      std::string line = "THE DESCRIPTION, LINE 1";
      line.resize(72, ' ');
      after_ident(
        L, {header_of("TEXT", {"1.00000000E+00", "0.", "1.00000000E+09", "7.20000000E+01"}), line});
    },
    [](bool) {
      return std::vector<std::string>{
        "Record TEXT at # 2 of {F} disagrees with its length: its header gives 1000000000 text "
        "lines; the file holds",
        "The TEXT record at # 2 of {F} took in # 4, which reads as a GNODE header, as a text "
        "line: its count of lines may be 999999999 too many."};
    },
    {"Its header", "one too many"});
  // The top's second GELMNT2 given again, its child placed at x 40 for 30.
  both(
    "GelmntTwoGivenAgain",
    {Model::TOP},
    forms,
    [](Lines& L) {
      Lines again(L.begin() + 5, L.begin() + 9);
      again.back() = record("", {1, 40, 0, 0}).front();
      before_iend(L, again);
    },
    [](bool) {
      return std::vector<std::string>{"Record GELMNT2 at # 10 of {F} gives key 2 again: the "
                                      "record GELMNT2 at # 6 holds key 2 with other values."};
    },
    {"record before it"});
  // A leaf's HIERARCH of 1200 words, more than a hierarchy holds: stored, its key 1 the
  // hierarchy's.
  const auto long_hierarch = [](Lines& L) {
    std::vector<double> v = {1200, 1, 1, 0, 0, 1, 1, 1192};
    v.resize(1200, 2.0);
    after_ident(L, record("HIERARCH", v));
  };
  both("LongHierarch",
       {Model::LEAF},
       forms,
       long_hierarch,
       [](bool) {
         return std::vector<std::string>{"Record HIERARCH at # 2 of T2.FEM gives key 1 again: the "
                                         "hierarchy that the GELMNT2 records of T1.FEM give holds "
                                         "key 1 with other values."};
       },
       {"record before it"});
  both("LongHierarch",
       {Model::HELD_LEAF},
       forms,
       long_hierarch,
       [](bool) {
         return std::vector<std::string>{"Record HIERARCH at # 2 of T2.FEM gives key 1 again: the "
                                         "hierarchy's record HIERARCH at # 2 of T1.FEM holds key 1 "
                                         "with other values."};
       },
       {"record before it"});
  // A superelement's name of key 2^31, beyond the tables: quoted as written.
  both(
    "KeyOfTwoToThe31",
    files,
    forms,
    [](Lines& L) { after_ident(L, name_record("TDSUPNAM", "2147483648.", 1)); },
    [](bool F) {
      return std::vector<std::string>{std::string("Record TDSUPNAM at # 2 of {F} cannot be stored "
                                                  "in the model's database: its key ") +
                                      (F ? "2147483648." : "2.1474836E+09") +
                                      " (word 2) is beyond the largest its tables hold."};
    },
    {"2147483647"});
  // A key written 2, without its point: read as 2.0E-08, no integer.
  both(
    "KeyWithoutItsPoint",
    files,
    {true},
    [](Lines& L) { after_ident(L, name_record("TDSUPNAM", "2", 1)); },
    [](bool) {
      return std::vector<std::string>{
        "Record TDSUPNAM at line 2 of {F} holds no integer in its word 2. It reads 2.0E-08: a "
        "number written without a decimal point is read with 8 implied decimals; write 2. or "
        "2.0."};
    },
    {"A blank field", "its key 0"});
  // Unformatted, a whole-number word that is not a number: a set's key, a concept's word 2, a
  // node's number.
  both(
    "SetKeyNotFinite",
    files,
    {false},
    [](Lines& L) { before_iend(L, name_record("TDSETNAM", "NaN", 1)); },
    [](bool) { return std::vector<std::string>{"Record TDSETNAM at record"}; },
    {"holds no integer"});
  both(
    "ConceptWordNotFinite",
    files,
    {false},
    [](Lines& L) {
      Lines r = record("SCONCEPT", {6, 1, 2, 3, 4, 5});
      r.front().replace(24, 16, std::string(13, ' ') + "NaN");
      before_iend(L, r);
    },
    [](bool) { return std::vector<std::string>{"Record SCONCEPT at record"}; },
    {"holds no integer"});
  both(
    "NodeNumberInfinite",
    files,
    {false},
    [](Lines& L) {
      for (std::string& l : L)
        if (l.starts_with("GNODE")) {
          l.replace(8, 16, std::string(13, ' ') + "Inf");
          break;
        }
    },
    [](bool) { return std::vector<std::string>{"Record GNODE at record 2 of {F}"}; },
    {"holds no integer"});
  for (HintCase& h : c)
    if (h.name.find("NotFinite") != std::string::npos ||
        h.name.find("Infinite") != std::string::npos)
      h.said.push_back("holds a value that is not finite.");
  return c;
}

INSTANTIATE_TEST_SUITE_P(Hints,
                         RefusalHintRun,
                         ::testing::ValuesIn(hint_cases()),
                         test_support::CaseName());

} // namespace

} // namespace driver_refusal_hints_run_test
