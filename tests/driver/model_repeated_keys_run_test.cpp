// model_repeated_keys_run_test.cpp: whole runs of the built program on the interface example
// (examples/interface/KAVEL.INP and its four-element pile T1.FEM), formatted and unformatted,
// with lines written twice. A record for a key the model already holds, in a type of one record
// a key, is refused with exit status 3 naming the record, its place and the key when its values
// differ from the first (the pile with one element's continuation and the next element's header
// written twice once ended normally with element 504 loaded between the wrong nodes, the base
// shear 19 % high); the same record again is passed over, and the run ends with the clean loads.
// In a type the database keeps without a key (a section, IDENT) the first record's place is
// named too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/model_file_run_support.h"

namespace driver_model_repeated_keys_run_test {

namespace {

using test_support::ModelFileRun;
using Lines = ModelFileRun::Lines;

class RepeatedKeysRun : public test_support::ExampleModelRun {
public:
  //! Lines FIRST to LAST of the model (from 1) written again after LAST.
  void twice(int FIRST, int LAST)
  {
    const Lines again(model_.begin() + FIRST - 1, model_.begin() + LAST);
    model_.insert(model_.begin() + LAST, again.begin(), again.end());
  }

  //! Line LINE of the model (from 1) written again after it with field K set to VALUE.
  void again_with(int LINE, int K, std::string_view VALUE)
  {
    std::string l = model_[static_cast<std::size_t>(LINE - 1)];
    set_field(l, K, VALUE);
    model_.insert(model_.begin() + LINE, l);
  }
};

// A model with lines written twice; its refusal's two lines (both empty: read with the clean
// loads). Lines of the clean model: 2-6 GNODE, 7-11 GCOORD, 12-19 GELMNT1 (two lines each, 504 at
// 18), 20-31 GELREF1 (three lines each), 32 GPIPE.
struct Repeat {
  const char* name;
  std::function<void(RepeatedKeysRun&)> edit;
  const char* first = "";
  const char* second = "";
};

const Repeat REPEATS[] = {
  // Written twice whole: the record again, passed over.
  {"NodeLine", [](RepeatedKeysRun& M) { M.twice(6, 6); }},
  {"ElementRecord", [](RepeatedKeysRun& M) { M.twice(18, 19); }},
  {"ReferencesAndSection", [](RepeatedKeysRun& M) { M.twice(29, 32); }},
  // Element 503's continuation and element 504's header written twice: a first 504 of nodes 3
  // and 4, then the true one of nodes 4 and 5.
  {"ContinuationAndNextHeader",
   [](RepeatedKeysRun& M) { M.twice(17, 18); },
   "Record GELMNT1 at line 20 of T1.FEM gives key 4 again:",
   "the record GELMNT1 at line 18 holds key 4 with other values."},
  // The node's coordinates again with z 20 (internal node 5), the node again as external 106.
  {"CoordinatesMoved",
   [](RepeatedKeysRun& M) { M.again_with(11, 4, "2.00000000E+01"); },
   "Record GCOORD at line 12 of T1.FEM gives key 5 again:",
   "the record GCOORD at line 11 holds key 5 with other values."},
  {"NodeRenumbered",
   [](RepeatedKeysRun& M) { M.again_with(6, 1, "1.06000000E+02"); },
   "Record GNODE at line 7 of T1.FEM gives key 5 again:",
   "the record GNODE at line 6 holds key 5 with other values."},
  // Types the database keeps without a key, each record in turn: the pipe section again with
  // DI 1.9 (once loaded with the first's section, or, in the other order, 3.6 times the loads),
  // and the IDENT again with level 2. Both places are named.
  {"SectionOtherDiameter",
   [](RepeatedKeysRun& M) { M.again_with(32, 2, "1.90000000E+00"); },
   "Record GPIPE at line 33 of T1.FEM gives key 7 again:",
   "the record GPIPE at line 32 holds key 7 with other values."},
  {"IdentOtherLevel",
   [](RepeatedKeysRun& M) { M.again_with(1, 1, "2.00000000E+00"); },
   "Record IDENT at line 2 of T1.FEM gives key 1 again:",
   "the record IDENT at line 1 holds key 1 with other values."},
  {"IdentAgain", [](RepeatedKeysRun& M) { M.twice(1, 1); }},
};

TEST_F(RepeatedKeysRun, ARepeatedKeyIsRefusedUnlessItsRecordRepeats)
{
  const Lines model = model_;
  const std::string clean = first_step(run().listing);
  ASSERT_FALSE(clean.empty());
  for (const Repeat& c : REPEATS) {
    for (const bool formatted : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (formatted ? ", formatted" : ", unformatted"));
      model_ = model;
      c.edit(*this);
      const Outcome r = run_in(formatted);
      ASSERT_FALSE(r.listing.empty());
      EXPECT_TRUE(r.err.empty()) << r.err;
      EXPECT_FALSE(has(r.listing, "SYSTEM ERROR"));
      if (*c.first == '\0') {
        expect_normal_end(r, clean);
        continue;
      }
      EXPECT_EQ(r.status, 3);
      EXPECT_FALSE(has(r.listing, NORMAL));
      std::string first = c.first;
      std::string second = c.second;
      if (!formatted) {
        first.replace(first.find("at line"), 7, "at record");
        if (second.find("at line") != std::string::npos)
          second.replace(second.find("at line"), 7, "at record");
      }
      const auto at = std::find_if(r.listing.begin(), r.listing.end(), [&](const std::string& l) {
        return l.find(first) != l.npos;
      });
      ASSERT_NE(at, r.listing.end()) << first;
      ASSERT_NE(at + 1, r.listing.end());
      EXPECT_NE((at + 1)->find(second), std::string::npos) << *(at + 1);
    }
  }
}

} // namespace

} // namespace driver_model_repeated_keys_run_test
