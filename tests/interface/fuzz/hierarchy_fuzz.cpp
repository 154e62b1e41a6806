// hierarchy_fuzz.cpp: libFuzzer target of the hierarchy's check against its files. A sound
// hierarchy of three levels is written as its model files and changed word by word: a top of type
// 1 (level 3) over a middle of type 2 (level 2, at x 0) and a pile of type 3 (at x 100); the
// middle over two piles of type 4 (at x 0 and 30). Byte 0 chooses the files' form and records:
// bit 0 set, formatted, else unformatted; bit 1, the top holds the hierarchy in HIERARCH and
// HSUPTRAN records (with bit 2 its GELMNT2 records beside them), else GELMNT2 records give it;
// bit 3, the middle (when it occurs once) and the pile of type 3 carry the RSUPTRAN record that
// places them; bit 4, a second middle of type 2 (at x 200) over two piles of type 4 as the
// first's; bit 5, with bit 1, the middle's file holds no GELMNT2 records, so that the top's
// records alone give each middle's children, and those of the second are held against the
// first's. Each further four bytes change the records: a file (T1, T2, T3, T4), a record of it
// and a word of that record's values, and what becomes of it (a small integer, the value moved a
// little, by one or turned negative, a fraction, a large value, the record left out or its key
// given again, as it is or with another last value, in its file or at the end of the next, a word
// more or less, its length word written with a fraction, or of no count: negative, 0, not finite,
// at or beyond the integers' bound). The hierarchy is loaded
// (GEOSIN) and checked against its files (check_loaded_hierarchy), as the driver does, then its
// tables built (GEOSET) and its references checked. What it holds: the sound hierarchy, in every
// form, passes every check; a hierarchy the checks pass is one the load stage's geometry queries
// take without a failure (model_fuzz_support.h); and no input ends the process, as a system
// error of the geometry access does (status 1): a refusal returns its status. Files live in a
// private folder, the working folder of an input and emptied after it (support/fuzz_folder.h);
// the listing is the null device.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "helvik/records.h"
#include "helvik/rftab.h"
#include "interface/fuzz/model_fuzz_support.h"
#include "interface/geometry.h"
#include "interface/hierarchy_checks.h"
#include "interface/model_references.h"
#include "platform/recio.h"
#include "support/fuzz_folder.h"

namespace {

//! One record: its name and its values from word 2 on (the writer puts the length first), and
//! what its length word is written off its count of words (0: written as it is), or the length
//! word written in its place when LENGTH_GIVEN (negative, 0, not finite, beyond the integers).
struct Rec {
  std::string name;
  std::vector<float> values;
  float length_off = 0.0f;
  bool length_given = false;
  float length = 0.0f;
};

//! The length word the writer is given in place of one of no count (it refuses one that is not
//! finite, and writes no more than a count gives): a value no record of the files holds, its
//! bytes (formatted, its field) then replaced, so that the record's lines stand whole.
constexpr float STAND_IN = 7654321.0f;
constexpr std::string_view STAND_IN_FIELD = "  7.65432100E+06";
using Recs = std::vector<Rec>;

//! The transformation of a child moved by DX along x, as GELMNT2 words 6-17.
std::vector<float> moved_by(float DX)
{
  return {1, 0, 0, 0, 1, 0, 0, 0, 1, DX, 0, 0};
}

Rec connection(float SUB, float TYPE, float DX)
{
  Rec r{"GELMNT2", {SUB, 0, TYPE, 0}};
  const std::vector<float> t = moved_by(DX);
  r.values.insert(r.values.end(), t.begin(), t.end());
  return r;
}

//! A HSUPTRAN or RSUPTRAN record REF of the child moved by DX: the 4 x 4 matrix by columns.
Rec matrix(const char* NAME, float REF, float DX)
{
  Rec r{NAME, {REF}};
  const std::vector<float> t = moved_by(DX);
  for (std::size_t c = 0; c < 4; ++c) {
    for (std::size_t k = 0; k < 3; ++k)
      r.values.push_back(t[3 * c + k]);
    r.values.push_back(c == 3 ? 1.0f : 0.0f);
  }
  return r;
}

Rec hierarch(float REF, float TYPE, float LEVEL, float PARENT, std::vector<float> CHILDREN)
{
  Rec r{"HIERARCH", {REF, TYPE, 0, LEVEL, REF, PARENT, static_cast<float>(CHILDREN.size())}};
  r.values.insert(r.values.end(), CHILDREN.begin(), CHILDREN.end());
  return r;
}

//! A pile of type TYPE: two nodes (z -100 and 10) and one pipe between them.
Recs pile(float TYPE)
{
  return {{"IDENT", {1, TYPE, 0}},
          {"GNODE", {101, 1, 6, 0}},
          {"GNODE", {102, 2, 6, 0}},
          {"GCOORD", {1, 0, 0, -100}},
          {"GCOORD", {2, 0, 0, 10}},
          {"GELMNT1", {501, 1, 15, 0, 1, 2}},
          {"GELREF1", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}},
          {"GPIPE", {7, 0.9f, 1.0f, 0.05f}}};
}

//! The four files of the sound hierarchy, T1 to T4, in the form byte 0 (FORM) asks for.
std::array<Recs, 4> sound_files(std::uint8_t FORM)
{
  const bool held = (FORM & 2) != 0;
  const bool placed = (FORM & 8) != 0;
  const bool two = (FORM & 16) != 0;          // a second middle, occurrence 6
  const bool bare = held && (FORM & 32) != 0; // the middle's file without GELMNT2 records
  std::array<Recs, 4> F;
  F[0] = {{"IDENT", {3, 1, 0}}};
  if (held) {
    F[0].push_back(two ? hierarch(1, 1, 3, 1, {2, 3, 6}) : hierarch(1, 1, 3, 1, {2, 3}));
    F[0].insert(F[0].end(),
                {hierarch(2, 2, 2, 1, {4, 5}),
                 hierarch(3, 3, 1, 1, {}),
                 hierarch(4, 4, 1, 2, {}),
                 hierarch(5, 4, 1, 2, {})});
    if (two)
      F[0].insert(
        F[0].end(),
        {hierarch(6, 2, 2, 1, {7, 8}), hierarch(7, 4, 1, 6, {}), hierarch(8, 4, 1, 6, {})});
    F[0].insert(F[0].end(),
                {matrix("HSUPTRAN", 2, 0),
                 matrix("HSUPTRAN", 3, 100),
                 matrix("HSUPTRAN", 4, 0),
                 matrix("HSUPTRAN", 5, 30)});
    if (two)
      F[0].insert(
        F[0].end(),
        {matrix("HSUPTRAN", 6, 200), matrix("HSUPTRAN", 7, 0), matrix("HSUPTRAN", 8, 30)});
  }
  if (!held || (FORM & 4) != 0) {
    F[0].insert(F[0].end(), {connection(1, 2, 0), connection(2, 3, 100)});
    if (two)
      F[0].push_back(connection(3, 2, 200));
  }
  F[1] = {{"IDENT", {2, 2, 0}}};
  if (!bare)
    F[1].insert(F[1].end(), {connection(1, 4, 0), connection(2, 4, 30)});
  F[2] = pile(3);
  F[3] = pile(4);
  if (placed) {
    // The RSUPTRAN of a type's file places each of its occurrences: of one middle only.
    if (!two)
      F[1].push_back(matrix("RSUPTRAN", 1, 0));
    F[2].push_back(matrix("RSUPTRAN", 1, 100));
  }
  return F;
}

//! Record R's length word replaced by one of no count, chosen by K.
void length_of_no_count(Rec& R, unsigned K)
{
  constexpr float INF = std::numeric_limits<float>::infinity();
  const float count = static_cast<float>(R.values.size() + 1);
  const float lengths[] = {-count,
                           -1.0f,
                           -2.0f,
                           -3.0f,
                           0.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           INF,
                           -INF,
                           2147483520.0f,
                           2147483648.0f,
                           -2147483648.0f,
                           3.0e38f,
                           count + 1.0e-5f * count};
  R.length_given = true;
  R.length = lengths[K % std::size(lengths)];
}

//! The change of four bytes B to FILES: a word set, moved or refused a value; a record left out
//! or its key given again (as it is or with another last value, in its file or another's); a record
//! a word longer (a 0 after its values) or shorter (its last word left out), which its length word
//! follows, so that an HSUPTRAN or RSUPTRAN of 17, 19 or 20 words comes; its length word written
//! off its count by a fraction (0.4, 0.5); or a length word of no count: its count negative, -1 to
//! -3 (a short table declaration's layout), 0, not finite (NaN, +Inf, -Inf), at or beyond the
//! integers' bound (2147483520, 2^31, -2^31, 3e38).
void change(std::array<Recs, 4>& FILES, const std::uint8_t* B)
{
  Recs& R = FILES[B[0] % 4];
  if (R.empty())
    return;
  const std::size_t at = B[1] % R.size();
  const std::uint8_t what = B[3];
  if (what >= 250) { // the record left out, or its key given again
    if (what % 2 == 0) {
      R.erase(R.begin() + static_cast<std::ptrdiff_t>(at));
      return;
    }
    // By byte 2: the record twice; again with its last value other; at the end of its file,
    // with its last value other; at the end of the next file (a top's HSUPTRAN in a pile's).
    Rec again = R[at];
    if (B[2] % 4 != 0 && B[2] % 4 != 3 && !again.values.empty())
      again.values.back() += 1.0f;
    if (B[2] % 4 < 2)
      R.insert(R.begin() + static_cast<std::ptrdiff_t>(at), again);
    else if (B[2] % 4 == 2)
      R.push_back(again);
    else
      FILES[(B[0] + 1u) % 4].push_back(again);
    return;
  }
  if (what >= 226) { // a word more (226-237) or less (238-243), or the length word off its count
    Rec& r = R[at];
    if (what < 238)
      r.values.push_back(0.0f);
    else if (what < 244 && !r.values.empty())
      r.values.pop_back();
    else if (what < 246)
      r.length_off = what % 2 == 0 ? 0.4f : 0.5f;
    else
      length_of_no_count(r, static_cast<unsigned>(what - 246) * 256U + B[2]);
    return;
  }
  std::vector<float>& W = R[at].values;
  if (W.empty())
    return;
  float& w = W[B[2] % W.size()];
  switch (what % 16) {
  case 10:
    w *= 1.0f + 1.0e-4f;
    break;
  case 11:
    w += 1.0f;
    break;
  case 12:
    w = -w;
    break;
  case 13:
    w = 0.5f;
    break;
  case 14:
    w = 1.0e7f;
    break;
  case 15:
    w *= 1.0f + 1.0e-6f;
    break;
  default: // 0 to 9: -3 to 6
    w = static_cast<float>(what % 16) - 3.0f;
    break;
  }
}

//! The length words STOOD_IN put in the places of the stand-ins of the model file NAME
//! (FORMATTED or not), in their order: unformatted, the real's bytes; formatted, the value as
//! E16.8 writes it, or for one not finite, which a formatted file cannot hold, a field of no
//! number ("NaN", "Infinity" or "-Infinity"). False when the file cannot be read or written.
bool put_in_place(const std::string& NAME, bool FORMATTED, const std::vector<float>& STOOD_IN)
{
  if (STOOD_IN.empty())
    return true;
  std::string bytes;
  {
    std::ifstream in(NAME, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
      return false;
  }
  std::array<char, sizeof(float)> stand_in{};
  std::memcpy(stand_in.data(), &STAND_IN, sizeof STAND_IN);
  const std::string_view find =
    FORMATTED ? STAND_IN_FIELD : std::string_view(stand_in.data(), stand_in.size());
  std::size_t from = 0;
  for (const float v : STOOD_IN) {
    const std::size_t at = bytes.find(find, from);
    if (at == std::string::npos)
      break;
    if (FORMATTED) {
      std::array<char, 32> value{};
      std::snprintf(value.data(), value.size(), "%16.8E", static_cast<double>(v));
      const std::string field = std::isnan(v)   ? "NaN"
                                : std::isinf(v) ? (v > 0.0f ? "Infinity" : "-Infinity")
                                                : std::string(value.data());
      bytes.replace(at,
                    find.size(),
                    std::string(16 - std::min<std::size_t>(field.size(), 16), ' ') +
                      field.substr(0, 16));
    } else {
      std::memcpy(bytes.data() + at, &v, sizeof v);
    }
    from = at + find.size();
  }
  std::ofstream out(NAME, std::ios::binary | std::ios::trunc);
  out << bytes;
  return out.good();
}

//! Writes RECS as the model file NAME (FORMATTED or not) through the results database's
//! sequential output, ended by IEND. False when a record or the file cannot be written.
bool write_model_file(const std::string& NAME, bool FORMATTED, const Recs& RECS)
{
  constexpr int UNIT = 40;
  const std::string_view KIND = FORMATTED ? "FORMATTED" : "UNFORMATTED";
  platform::OpenSpec spec;
  spec.file = NAME;
  spec.status = platform::OpenStatus::REPLACE;
  spec.formatted = FORMATTED;
  if (platform::open(UNIT, spec) != 0)
    return false;
  int in = 0;
  int out = UNIT;
  int ierr = 0;
  helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
  bool written = ierr == 0;
  Recs all = RECS;
  all.push_back({"IEND", {0, 0, 0}});
  std::vector<float> stood_in; // the length words not finite, in the order of their records
  for (const Rec& r : all) {
    float length = static_cast<float>(r.values.size() + 1) + r.length_off;
    if (r.length_given) {
      stood_in.push_back(r.length);
      length = STAND_IN;
    }
    std::vector<float> w{length};
    w.insert(w.end(), r.values.begin(), r.values.end());
    int lbuf = static_cast<int>(w.size());
    helvik::PRES73(r.name, static_cast<int>(w.size()), w, lbuf, ierr);
    written = written && ierr == 0;
  }
  in = 0;
  out = -UNIT;
  helvik::SRES73(in, "DEFAULT", out, KIND, 0, ierr);
  return platform::close(UNIT) == 0 && written && put_in_place(NAME, FORMATTED, stood_in);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
  fuzz_support::make_private_folder("/tmp/hierarchy-fuzz-XXXXXX", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* DATA, std::size_t SIZE)
{
  if (SIZE < 1)
    return 0;
  const fuzz_support::EndOfProcessHeld held_end;
  const fuzz_support::InputFolder in_folder;
  std::array<Recs, 4> files = sound_files(DATA[0]);
  for (std::size_t k = 1; k + 4 <= SIZE; k += 4)
    change(files, DATA + k);
  const bool sound = SIZE < 5;
  if (fuzz_support::open_model_files() == 0) {
    bool written = true;
    for (std::size_t f = 0; f < files.size(); ++f)
      written = written && write_model_file(
                             "T" + std::to_string(f + 1) + ".FEM", (DATA[0] & 1) != 0, files[f]);
    int ierr = written ? 0 : 1;
    if (ierr == 0) {
      interface::GEOSIN("", 1, 1, 4, ierr);
      fuzz_support::held(!sound || ierr == 0, "the sound hierarchy's loading", ierr);
    }
    if (ierr == 0) {
      interface::check_loaded_hierarchy(ierr);
      fuzz_support::held(!sound || ierr == 0, "the sound hierarchy's check", ierr);
    }
    if (ierr == 0)
      interface::GEOSET("", 1, 1, ierr);
    if (ierr == 0)
      interface::check_model_references(ierr);
    if (ierr == 0)
      fuzz_support::walk_as_the_load_stage();
    fuzz_support::held(!sound || ierr == 0, "the sound hierarchy's references", ierr);
  }
  fuzz_support::close_model_files();
  return 0;
}
