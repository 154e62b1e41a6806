// model_file_run_test.cpp: the interface example's input (examples/interface/KAVEL.INP) on the
// pile as one element (one_pile_T1.FEM) run by the built program on model files changed the way
// a user's model, or a damaged copy of one, may differ: one large node or element number, sparse
// section numbers, a set and a concept record longer than any buffer, a table declaration that
// is none. Each run must end in its time and memory: normally with its loads, or refused with a
// message that names the record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recio.h"
#include "platform/text.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace driver_model_file_run_test {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A normal run takes well under a second and a few megabytes. A single large number in the
// model once grew a scratch file without end (1.7 GB after 120 s) or copied for minutes.
constexpr unsigned RUN_SECONDS = 30;
constexpr long RUN_MAX_RSS_KB = 256L * 1024;
// What the run may leave in its folder: the listing, the loads files and the inputs.
constexpr std::uintmax_t FOLDER_MAX_BYTES = 4U << 20;

const std::string NORMAL = " P R O G R A M   N O R M A L   E N D ";
const std::string MODEL_ERROR = "ERROR FROM OPENING QEB MODEL DATABASES";

struct Outcome {
  bool exited = false;
  int status = -1;
  long max_rss_kb = 0;
  Lines listing;
  std::string err; // standard error
};

class ModelFileRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The interface example's input on its pile as one element, the model these tests edit.
    const fs::path example = fs::path(KAVEL_SOURCE_DIR) / "examples" / "interface";
    input_ = test_support::read_lines(example / "KAVEL.INP");
    model_ =
      test_support::read_lines(fs::path(KAVEL_SOURCE_DIR) / "tests" / "driver" / "one_pile_T1.FEM");
    ASSERT_FALSE(model_.empty());
  }
  void TearDown() override { dir_.keep = HasFailure(); }

  //! The first line of the model that begins with NAME (its header line).
  std::string& header(std::string_view NAME)
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [&](const std::string& l) { return l.starts_with(NAME); });
    EXPECT_NE(at, model_.end()) << NAME;
    return *at;
  }

  //! Field K (1 to 4) of an interface line: 16 columns from column 9 + 16 (K - 1).
  static void set_field(std::string& LINE, int K, std::string_view VALUE)
  {
    LINE.resize(std::max<std::size_t>(LINE.size(), 72), ' ');
    std::string f(16 - VALUE.size(), ' ');
    f += VALUE;
    LINE.replace(static_cast<std::size_t>(8 + 16 * (K - 1)), 16, f);
  }

  //! Inserts LINES before the model's "IEND".
  void before_iend(const Lines& LINES)
  {
    const auto at = std::find_if(
      model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("IEND"); });
    model_.insert(at, LINES.begin(), LINES.end());
  }

  //! Writes the model as the unformatted T1.FEM of the run's folder (made by a run before):
  //! each line one record of its name and its four numbers as reals; EDIT may change them. A
  //! name line of a name-and-description record (no numbers after column 8) is a record of its
  //! characters from column 9.
  void write_unformatted(
    const std::function<void(std::string_view, std::array<float, 4>&)>& EDIT = {})
  {
    platform::OpenSpec spec;
    spec.file = (dir_ / "run" / "T1.FEM").string();
    spec.status = platform::OpenStatus::REPLACE;
    spec.formatted = false;
    ASSERT_EQ(platform::open(41, spec), 0);
    for (const std::string& l : model_) {
      platform::FixedText<8> name(
        std::string_view(l).substr(0, std::min<std::size_t>(8, l.size())));
      if (l.size() > 8 && name.trimmed().empty() &&
          l.find_first_not_of(" +-.0123456789E", 8) != std::string::npos) {
        const std::string text = l.substr(8);
        const std::array<platform::Bytes, 1> rec{platform::Bytes{text.data(), text.size()}};
        ASSERT_EQ(platform::write_unformatted(41, rec), 0);
        continue;
      }
      std::array<float, 4> v{};
      for (std::size_t k = 0; k < 4 && 8 + 16 * k < l.size(); ++k)
        v[k] = std::stof(l.substr(8 + 16 * k, 16));
      if (EDIT)
        EDIT(name.trimmed(), v);
      const std::array<platform::Bytes, 2> rec{platform::Bytes{name.data(), 8},
                                               platform::as_bytes_of(std::span<const float>(v))};
      ASSERT_EQ(platform::write_unformatted(41, rec), 0);
    }
    ASSERT_EQ(platform::close(41), 0);
  }

  //! Runs the built program on the input and the model in a fresh folder.
  Outcome run(const Lines& EXTRA_GEOM_CARDS = {})
  {
    fs::remove_all(dir_ / "run");
    fs::create_directories(dir_ / "run");
    const fs::path work = dir_ / "run";
    {
      std::ofstream in(work / "KAVEL.INP");
      for (const std::string& c : input_) {
        in << c << '\n';
        if (c.starts_with("GEOM"))
          for (const std::string& g : EXTRA_GEOM_CARDS)
            in << g << '\n';
      }
      std::ofstream m(work / "T1.FEM");
      for (const std::string& l : model_)
        m << l << '\n';
    }
    return rerun();
  }

  //! Runs the built program again on the files of the folder as they are.
  Outcome rerun()
  {
    const fs::path work = dir_ / "run";
    const std::string err = (dir_ / "stderr.txt").string(); // beside the run's folder
    Outcome r;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ADD_FAILURE() << test_support::failed_call("fork");
      return r;
    }
    if (pid == 0) {
      const int nul = ::open("/dev/null", O_RDWR);
      const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (nul < 0 || errors < 0 || ::dup2(nul, 0) < 0 || ::dup2(nul, 1) < 0 ||
          ::dup2(errors, 2) < 0 || ::chdir(work.c_str()) != 0)
        ::_exit(77);
      ::alarm(RUN_SECONDS);
      ::execl(KAVEL_EXE, KAVEL_EXE, static_cast<char*>(nullptr));
      ::_exit(77);
    }
    int wstatus = 0;
    rusage use{};
    std::string cause;
    if (!test_support::wait_for_child(pid, wstatus, cause, &use)) {
      ADD_FAILURE() << cause;
      return r;
    }
    r.exited = WIFEXITED(wstatus);
    r.status = r.exited ? WEXITSTATUS(wstatus) : WTERMSIG(wstatus);
    r.max_rss_kb = use.ru_maxrss;
    r.listing = test_support::read_lines(work / "KAVEL.LIS");
    {
      std::ifstream in(err);
      r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(work))
      bytes += e.is_regular_file() ? e.file_size() : 0;
    EXPECT_LT(bytes, FOLDER_MAX_BYTES) << "the run left " << bytes << " bytes";
    EXPECT_TRUE(r.exited) << "ended by signal " << r.status;
    EXPECT_LT(r.max_rss_kb, RUN_MAX_RSS_KB);
    return r;
  }

  static bool has(const Lines& LIS, std::string_view TEXT)
  {
    return std::any_of(
      LIS.begin(), LIS.end(), [&](const std::string& l) { return l.find(TEXT) != l.npos; });
  }

  //! The total loads of sea state 1, step 1 (under the column heads, their rule and a blank).
  static std::string first_step(const Lines& LIS)
  {
    for (std::size_t k = 0; k < LIS.size(); ++k)
      if (LIS[k].find("STEP    PHASE      LX") != std::string::npos && k + 3 < LIS.size())
        return LIS[k + 3];
    return "";
  }

  Lines input_;
  Lines model_;
  test_support::ScratchDir dir_{"kavel-model-file"};
};

// One number of the model: an internal node or element number far beyond the records of its
// group, or a reference value whose dense table would be far larger than the model.
struct HugeNumber {
  const char* name;
  const char* record;
  int field;
  const char* value;
  const char* message; // what the listing says about it
};
void PrintTo(const HugeNumber& c, std::ostream* os)
{
  *os << c.name;
}
class HugeNumbers
  : public ModelFileRun
  , public ::testing::WithParamInterface<HugeNumber> {};

TEST_P(HugeNumbers, AreRefusedWithTheRecordNamedAtTheCostOfTheModelsSize)
{
  const HugeNumber c = GetParam();
  set_field(header(c.record), c.field, c.value);
  const Outcome r = run();
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_TRUE(has(r.listing, c.message)) << c.message;
  EXPECT_FALSE(has(r.listing, NORMAL));
}
const HugeNumber HUGE_NUMBERS[] = {
  {"nodeInternalNumber",
   "GNODE",
   2,
   "2.00000000E+09",
   "Maximum reference value exceeded. IDGR: GNODE"},
  {"coordinatesNode",
   "GCOORD",
   1,
   "2.00000000E+09",
   "Maximum reference value exceeded. IDGR: GCOORD"},
  {"elementInternalNumber",
   "GELMNT1",
   2,
   "2.00000000E+09",
   "Maximum reference value exceeded. IDGR: GELMNT1"},
  {"elementReferences",
   "GELREF1",
   1,
   "1.00000000E+08",
   "Maximum reference value exceeded. IDGR: GELREF1"},
  {"nodeWithinTheBound",
   "GNODE",
   2,
   "9.00000000E+00",
   "Record GNODE of T1.FEM has the internal number 9 outside 1 to 2."},
  {"elementWithinTheBound",
   "GELMNT1",
   2,
   "3.00000000E+00",
   "Record GELMNT1 of T1.FEM has the internal number 3 outside 1 to 1."},
};
INSTANTIATE_TEST_SUITE_P(Model,
                         HugeNumbers,
                         ::testing::ValuesIn(HUGE_NUMBERS),
                         test_support::CaseName());

// A node coordinate of the model beyond the limit the cards hold their node coordinates to
// (1e10 m): x = 1e15 m once ended normally with an overturning moment of 1e33 Nm in the listing
// and the loads file. The model is refused as it loads, the node and the coordinate named, and
// no loads file is written.
TEST_F(ModelFileRun, ANodeCoordinateBeyondTheCardsLimitIsRefused)
{
  struct Case {
    int field; // of node 2's GCOORD line: 2 x, 3 y, 4 z
    const char* value;
    const char* named; // the listing's two lines of the message
    const char* limit;
  };
  const Case cases[] = {
    {2,
     "1.00000000E+15",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate X =",
     "1.0000E+15, beyond the limit 1.0000E+10."},
    {4,
     "-1.00000000E+11",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate Z =",
     "-1.0000E+11, beyond the limit 1.0000E+10."},
    {3, // beyond single precision: read as the largest real
     "1.00000000E+50",
     "Record GCOORD of T1.FEM gives internal node 2 the coordinate Y =",
     "3.4028E+38, beyond the limit 1.0000E+10."},
  };
  const Lines model = model_;
  for (const Case& c : cases) {
    model_ = model;
    const auto node2 = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
      return l.starts_with("GCOORD    2.00000000E+00");
    });
    ASSERT_NE(node2, model_.end());
    set_field(*node2, c.field, c.value);
    const Outcome r = run();
    EXPECT_TRUE(has(r.listing, c.named)) << c.value;
    EXPECT_TRUE(has(r.listing, c.limit)) << c.value;
    EXPECT_TRUE(has(r.listing, MODEL_ERROR)) << c.value;
    EXPECT_FALSE(has(r.listing, NORMAL)) << c.value;
    EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL1.FEM")) << c.value;
  }
}

// A node the model does not list (internal node 3: no GNODE record, no element) is no part of
// the structure: with the mudplane at 20 the pile from -100 to 10 lies wholly below it, whether
// the stray node stands above the mudplane (z 50: the run ended normally with every load 0) or
// below the pile (z -200: the message gave -200 for the structure's foot). Both forms.
TEST_F(ModelFileRun, AStrayNodeIsNoPartOfTheStructureAgainstTheMudplane)
{
  const std::string error =
    "    *** ERROR: MUDPLANE ELEVATION ON CARD TYPE MUDP = 2.0000E+01 LEAVES NO PART OF THE "
    "STRUCTURE ABOVE IT: ITS Z RUNS FROM -1.0000E+02 TO  1.0000E+01 ***";
  const auto mudp = std::find_if(
    input_.begin(), input_.end(), [](const std::string& c) { return c.starts_with("MUDP"); });
  ASSERT_NE(mudp, input_.end());
  *mudp = "MUDP             20.";
  const Lines model = model_;
  for (const char* z : {"5.00000000E+01", "-2.00000000E+02"}) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(z) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      std::string stray = "GCOORD    3.00000000E+00  0.00000000E+00  0.00000000E+00";
      set_field(stray, 4, z);
      const auto node2 = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
        return l.starts_with("GCOORD    2.00000000E+00");
      });
      ASSERT_NE(node2, model_.end());
      model_.insert(node2 + 1, stray);
      Outcome r = run();
      if (!formatted) {
        write_unformatted();
        r = rerun();
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing, error));
      EXPECT_FALSE(has(r.listing, NORMAL));
    }
  }
}

// A top superelement whose connection to its one child has a transformation of zeros, which
// cannot be inverted: the geometry access stops the run with a system error (exit status 1).
// Its error box, on standard error, showed no text; it shows the cause the listing gives.
TEST_F(ModelFileRun, ASystemErrorStopShowsItsCauseOnStandardError)
{
  set_field(header("IDENT"), 2, "5.00000000E+00"); // the pile, as superelement type 5
  const Lines pile = model_;
  model_ = {
    "IDENT     2.00000000E+00  1.00000000E+00  0.00000000E+00  0.00000000E+00",
    "GELMNT2   1.00000000E+00  0.00000000E+00  5.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
    "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
  };
  run(); // the folder with the top's file: the child's file is still missing
  {
    std::ofstream child(dir_ / "run" / "T5.FEM");
    for (const std::string& l : pile)
      child << l << '\n';
  }
  const Outcome r = rerun();
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.listing, "  ***** SYSTEM ERROR IN ROUTINE: GEOCUR *****"));
  EXPECT_TRUE(
    has(r.listing, "Transformation from global to local coordinates cannot be inverted."));
  EXPECT_EQ(r.err,
            "Error (stop): ***** SYSTEM ERROR IN ROUTINE: GEOCUR *****\n"
            "Error (stop): Transformation from global to local coordinates cannot be inverted.\n"
            "Error (stop): Cannot select superelement with index 1 and occurrence 1\n");
}

TEST_F(ModelFileRun, SparseSectionNumbersStayAccepted)
{
  const std::string loads = first_step(run().listing);
  ASSERT_FALSE(loads.empty());
  // The pile's section numbered 100000 in its GPIPE record and in its element's references.
  set_field(header("GPIPE"), 1, "1.00000000E+05");
  const auto gelref1 = std::find_if(
    model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("GELREF1"); });
  ASSERT_LT(gelref1 + 2, model_.end());
  set_field(*(gelref1 + 2), 1, "1.00000000E+05"); // word 10: the geometry number
  const Outcome r = run();
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.listing.back(), NORMAL);
  EXPECT_EQ(first_step(r.listing), loads);
}

// A negative first number in a GNODE header, which the reader once took for a table
// declaration, swallowing the next node with it: the line is a node of its own, and the
// internal number it gives (9 of 3 nodes) has the model refused with the record named.
TEST_F(ModelFileRun, ANegativeFirstNumberIsNoDeclarationThatSwallowsANode)
{
  const auto gnode = std::find_if(
    model_.begin(), model_.end(), [](const std::string& l) { return l.starts_with("GNODE"); });
  ASSERT_NE(gnode, model_.end());
  model_.insert(gnode, "GNODE    -5.00000000E+00  9.00000000E+00  6.00000000E+00  1.00000000E+00");
  const Outcome r = run();
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_TRUE(has(r.listing, "Record GNODE of T1.FEM has the internal number 9 outside 1 to 3."));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

// A number beyond single precision in a record of the model that the loads do not use: the
// record was lost with a conversion error and the model refused; it loads now, the number
// kept as the largest real, and the loads are those of the model without it.
TEST_F(ModelFileRun, ANumberBeyondSinglePrecisionLosesNoRecord)
{
  const std::string loads = first_step(run().listing);
  ASSERT_FALSE(loads.empty());
  before_iend({"MYDATA    6.00000000E+00  1.00000000E+00  1.00000000E+50  1.00000000E-50",
               "          1.00000000E+50  2.00000000E+00  0.00000000E+00  0.00000000E+00"});
  const Outcome r = run();
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.listing.back(), NORMAL);
  EXPECT_EQ(first_step(r.listing), loads);
}

// An unformatted model whose IDENT type word is not a number: once taken as type 0 (a loads
// file "PILEL0.FEM" written); every integer the program reads from a model must be one.
TEST_F(ModelFileRun, ANonIntegerInAnIntegerFieldOfAnUnformattedModelIsRefused)
{
  const auto unformatted = [&](float TYPE) {
    run(); // the folder, with the formatted model in it
    write_unformatted([&](std::string_view NAME, std::array<float, 4>& V) {
      if (NAME == "IDENT")
        V[1] = TYPE; // word 3 of the record
    });
  };
  for (const float type : {std::numeric_limits<float>::quiet_NaN(), 1.5f, 3.0e9f}) {
    unformatted(type);
    const Outcome r = rerun();
    EXPECT_TRUE(has(r.listing, "Record IDENT of T1.FEM holds no integer in its word 3.")) << type;
    EXPECT_TRUE(has(r.listing, MODEL_ERROR)) << type;
    EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL0.FEM")) << type;
  }
  unformatted(1.0f); // the same model with its type: loads as the formatted one does
  const Outcome r = rerun();
  ASSERT_FALSE(r.listing.empty());
  EXPECT_EQ(r.listing.back(), NORMAL);
}

// The blank-separated words of LINE.
Lines words(const std::string& LINE)
{
  Lines w;
  std::istringstream in(LINE);
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

// A record as the interface format writes it: header and continuation lines of four numbers,
// edited as the loads file's records are.
Lines record_lines(std::string_view NAME, const std::vector<double>& V)
{
  Lines out;
  for (std::size_t k = 0; k < V.size(); k += 4) {
    std::array<float, 4> four{};
    for (std::size_t j = k; j < k + 4 && j < V.size(); ++j)
      four[j - k] = static_cast<float>(V[j]);
    std::array<char, 72> line{};
    platform::edit_a8_1p4e16_8(k == 0 ? NAME : std::string_view(), four, line);
    out.emplace_back(line.data(), line.size());
  }
  return out;
}

// A jacket's set of 5000 members and a concept record of 3000 words, both longer than the
// copy's buffer of 1152 words: the model loads, and a FLOO card naming the set floods the pile,
// which is its last member (so that the whole record must have been read).
TEST_F(ModelFileRun, LongSetAndConceptRecordsLoadAndTheSetIsFlooded)
{
  const std::string dry = first_step(run().listing);
  ASSERT_FALSE(dry.empty());
  // TDSETNAM: set 1, one name line of 8 characters, no description.
  Lines added = record_lines("TDSETNAM", {4, 1, 108, 0});
  added.push_back("        ALLPILES");
  // GSETMEMB: length, set 1, its first record, members of kind 2 (elements), then 5000
  // element numbers: 4999 the model does not have, element 1 (the pile) last.
  std::vector<double> set{5005, 1, 1, 2, 0};
  for (int k = 2; k <= 5000; ++k)
    set.push_back(1000 + k);
  set.push_back(1);
  for (const std::string& l : record_lines("GSETMEMB", set))
    added.push_back(l);
  // SCONCEPT: length 3000, concept 1, the rest of its words.
  std::vector<double> sconcept(3000, 0.0);
  sconcept[0] = 3000;
  sconcept[1] = 1;
  for (std::size_t k = 2; k < sconcept.size(); ++k)
    sconcept[k] = static_cast<double>(k % 7);
  for (const std::string& l : record_lines("SCONCEPT", sconcept))
    added.push_back(l);
  before_iend(added);

  const Outcome loaded = run();
  EXPECT_EQ(loaded.status, 0);
  ASSERT_FALSE(loaded.listing.empty());
  EXPECT_EQ(loaded.listing.back(), NORMAL);
  EXPECT_EQ(first_step(loaded.listing), dry); // the records change nothing by themselves

  const std::string floo = "FLOO      ALLPILES" + std::string(22, ' ') + "        1.        1.";
  const Outcome flooded = run({floo});
  EXPECT_EQ(flooded.status, 0);
  ASSERT_FALSE(flooded.listing.empty());
  EXPECT_EQ(flooded.listing.back(), NORMAL);
  // Flooded, the pile loses its buoyancy: the vertical load of the first step changes.
  const Lines wet = words(first_step(flooded.listing));
  const Lines was = words(dry);
  ASSERT_EQ(wet.size(), 8U);
  ASSERT_EQ(was.size(), 8U);
  EXPECT_EQ(Lines(wet.begin(), wet.begin() + 4), Lines(was.begin(), was.begin() + 4)); // to LY
  EXPECT_NE(wet[4], was[4]);                                                           // LZ
}

// A damaged set record whose length word claims 2e9 (or 1e8) words where the file holds two
// lines: the unformatted model of 448 bytes once ran 30 s, wrote 8 GB (0.4 GB) of scratch and
// ended normally with its loads; the formatted one ended with a bare "Error from QEFHIR". Both
// are refused within a second, the record, its place and the file named, the scratch small
// (rerun holds the folder to a few MB), and the run ends with execution errors.
TEST_F(ModelFileRun, ASetRecordLongerThanItsFileIsRefusedAtOnce)
{
  const std::string EXECUTION = " E X E C U T I O N   E R R O R S   D E T E C T E D ";
  const Lines model = model_;
  for (const bool formatted : {true, false}) {
    for (const auto& [claim, count] :
         {std::pair{"2.00000000E+09", "2000000000"}, std::pair{"1.00000000E+08", "100000000"}}) {
      SCOPED_TRACE(std::string(formatted ? "formatted, " : "unformatted, ") + claim);
      model_ = model;
      Lines set = record_lines("GSETMEMB", {0, 1, 1, 2, 1}); // set 1 of element 1
      set_field(set[0], 1, claim);
      before_iend(set);
      run(); // the folder, with the formatted model in it
      if (!formatted) {
        write_unformatted();
        ASSERT_EQ(fs::file_size(dir_ / "run" / "T1.FEM"), 448U); // 14 records of 24 bytes
      }
      const auto start = std::chrono::steady_clock::now();
      const Outcome r = rerun();
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                10.0);
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing,
                      std::string("Record GSETMEMB at ") + (formatted ? "line" : "record") +
                        " 12 of T1.FEM disagrees with its length:"));
      EXPECT_TRUE(
        has(r.listing, std::string("Its header gives ") + count + " values; the file holds 8."));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_TRUE(has(r.listing, EXECUTION));
      EXPECT_FALSE(has(r.listing, NORMAL));
      EXPECT_FALSE(fs::exists(dir_ / "run" / "PILEL1.FEM"));
    }
  }
}

// Files that the reader reads to the writer's data, though their lines say more than the counts:
// a blank line after a set read by its count, one extra line of zeros after a set or a concept
// record (both forms), a record of another tool after the set (both forms), a sign, a star or a
// digit in columns 1-8 of the set's line of numbers. A
// FLOO card names the set, so that the set's member must have been read: each run ends normally
// with the clean file's flooded loads.
TEST_F(ModelFileRun, FilesTheReaderReadsRightGiveTheCleanFilesLoads)
{
  const Lines model = model_;
  const std::string floo = "FLOO      ALLPILES" + std::string(22, ' ') + "        1.        1.";
  // TDSETNAM: set 1, one name line of 8 characters; GSETMEMB: set 1 of element 1 (the pile);
  // SCONCEPT: concept 1.
  const auto records = [](const Lines& AFTER_SET, const Lines& AFTER_CONCEPT) {
    Lines r = record_lines("TDSETNAM", {4, 1, 108, 0});
    r.push_back("        ALLPILES");
    for (const std::string& l : record_lines("GSETMEMB", {6, 1, 1, 2, 0, 1}))
      r.push_back(l);
    r.insert(r.end(), AFTER_SET.begin(), AFTER_SET.end());
    for (const std::string& l : record_lines("SCONCEPT", {6, 1, 2, 3, 4, 5}))
      r.push_back(l);
    r.insert(r.end(), AFTER_CONCEPT.begin(), AFTER_CONCEPT.end());
    return r;
  };
  before_iend(records({}, {}));
  const Outcome clean = run({floo});
  ASSERT_EQ(clean.status, 0);
  const std::string want = first_step(clean.listing);
  ASSERT_FALSE(want.empty());
  model_ = model;
  const Outcome dry = run();
  ASSERT_NE(first_step(dry.listing), want); // the flooded pile's loads differ from the dry one's

  const Lines zeros = record_lines("", {0, 0, 0, 0});
  struct Case {
    const char* name;
    Lines model;
    bool unformatted_too;
  };
  std::vector<Case> cases = {
    {"a blank line after the set", records({""}, {}), false},
    {"a line of zeros after the set", records(zeros, {}), true},
    {"a line of zeros after the concept", records({}, zeros), true},
    {"a record of another tool after the set",
     records(record_lines("XUSERREC", {6, 1, 2, 3, 4, 5}), {}),
     true},
  };
  for (const char* mark : {"+", "*", "1"}) {
    Lines r = records({}, {});
    const auto set = std::find_if(
      r.begin(), r.end(), [](const std::string& l) { return l.starts_with("GSETMEMB"); });
    (set + 1)->replace(0, 8, std::string(mark) + std::string(7, ' '));
    cases.push_back({mark, r, false});
  }
  for (const Case& c : cases) {
    for (const bool formatted : {true, false}) {
      if (!formatted && !c.unformatted_too)
        continue;
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      before_iend(c.model);
      Outcome r = run({floo});
      if (!formatted) {
        write_unformatted();
        r = rerun();
      }
      EXPECT_EQ(r.status, 0);
      ASSERT_FALSE(r.listing.empty());
      EXPECT_EQ(r.listing.back(), NORMAL);
      EXPECT_EQ(first_step(r.listing), want);
    }
  }
}

// A set one line (record) short of its count with another set after it, or a record of another
// tool (a name the datatype table does not know): the next header was once read as the set's
// last numbers, the run ended normally, the second set lost or the set's members wrong. The set
// is refused where its numbers end, its line and the file named.
TEST_F(ModelFileRun, ASetShortOfItsCountBeforeAnotherRecordIsRefused)
{
  const Lines model = model_;
  for (const auto& [next, values] : {std::pair{"GSETMEMB", std::vector<double>{6, 2, 1, 2, 0, 1}},
                                     std::pair{"XUSERREC", std::vector<double>{6, 1, 2, 3, 4, 5}}})
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(next) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      Lines sets = record_lines("GSETMEMB", {12, 1, 1, 2, 0, 1, 0, 0});
      for (const std::string& l : record_lines(next, values))
        sets.push_back(l);
      before_iend(sets);
      const auto at = std::find_if(model_.begin(), model_.end(), [](const std::string& l) {
        return l.starts_with("GSETMEMB");
      });
      const auto line = std::to_string(at - model_.begin() + 1);
      Outcome r = run();
      if (!formatted) {
        write_unformatted();
        r = rerun();
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_TRUE(has(r.listing,
                      "Record GSETMEMB at " + std::string(formatted ? "line " : "record ") + line +
                        " of T1.FEM disagrees with its length:"));
      EXPECT_TRUE(has(r.listing, "Its header gives 12 values; the file holds 8."));
      EXPECT_TRUE(has(r.listing, MODEL_ERROR));
      EXPECT_FALSE(has(r.listing, NORMAL));
    }
}

// The pipe's outer diameter of an unformatted model beyond the limit of the cards' diameters,
// or not a number: these once went on into the member loads (not a number ended by the last
// guard with exit status 3, the member unnamed). The member set-up refuses the element by name,
// from the next float past the limit on; a diameter at the limit, or within it (a 10 m leg in
// millimetres), still loads.
TEST_F(ModelFileRun, APipeDiameterBeyondTheCardsLimitIsRefusedWithItsElement)
{
  struct Case {
    float diameter; // word 4 of GPIPE
    const char* listed;
    const char* also = nullptr; // a second line the refusal lists
  };
  const Case cases[] = {
    {1.0e30f,
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+30, BEYOND THE LIMIT 1.0000E+05"},
    {1.0e12f,
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+12, BEYOND THE LIMIT 1.0000E+05"},
    // One step past the limit, and the limit itself (a wider pile would be a tank).
    {std::nextafter(1.0e5f, std::numeric_limits<float>::infinity()),
     "     BEAM ELEMENT       501 HAS THE GPIPE DIAMETER  1.0000E+05, BEYOND THE LIMIT 1.0000E+05"},
    {1.0e5f, nullptr},
    {std::numeric_limits<float>::quiet_NaN(),
     "Record GPIPE at record 11 of T1.FEM holds a value that is not finite.",
     "*** ERROR RETURN FROM PRES73, ERROR FLAG = -7315"},
    {1.0e4f, nullptr},
  };
  run(); // the folder, with the formatted model in it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    write_unformatted([&](std::string_view NAME, std::array<float, 4>& V) {
      if (NAME == "GPIPE")
        V[2] = c.diameter;
    });
    const Outcome r = rerun();
    ASSERT_FALSE(r.listing.empty());
    if (c.listed == nullptr) {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.listing.back(), NORMAL);
      continue;
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(has(r.listing, c.listed));
    if (c.also != nullptr) {
      EXPECT_TRUE(has(r.listing, c.also));
    }
    EXPECT_TRUE(has(r.listing, " E X E C U T I O N   E R R O R S   D E T E C T E D "));
    EXPECT_FALSE(has(r.listing, NORMAL));
  }
}

// The same diameter in a formatted model: a field the E16.8 reading cannot take as a finite
// number once ended with the reader's bare conversion error; the record is named by its line.
TEST_F(ModelFileRun, AFormattedPipeDiameterThatIsNoNumberIsRefusedWithItsRecord)
{
  set_field(header("GPIPE"), 3, "             NaN");
  const Outcome r = run();
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(
    has(r.listing, "Record GPIPE at line 11 of T1.FEM holds a field that is no real number."));
  EXPECT_TRUE(has(r.listing, MODEL_ERROR));
  EXPECT_FALSE(has(r.listing, NORMAL));
}

} // namespace

} // namespace driver_model_file_run_test
