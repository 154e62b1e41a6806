// hierarchy_models.h: the models of the whole-run hierarchy tests: the interface example's pile
// (examples/interface/T1.FEM) and a frame of two piles and a brace, as superelements of any type;
// the transformations of GELMNT2 and HSUPTRAN records (moved along x; standing at a place, turned
// about z); the records of a top that holds its hierarchy (HIERARCH, HSUPTRAN); the two-level top
// of three piles (two of type 4 at x 0 and 30, one of type 3 at x 100) in both forms; a hierarchy
// of any depth given by its types, written in either form or as the same structure in one model
// file; the comparison of two listings' loads; and a run of the built program on model files
// written into a fresh folder, and what its listing's messages say. Header only, for the driver
// tests.
#ifndef TESTS_DRIVER_HIERARCHY_MODELS_H
#define TESTS_DRIVER_HIERARCHY_MODELS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/card_run_support.h"
#include "interface/model_support.h"
#include "shell/driver/reset_process.h"
#include "support/listing_compare.h"
#include "support/scratch.h"

namespace hierarchy_models {

using model_test::Rec;
using Recs = std::vector<Rec>;

//! The interface example's pile as superelement type TYPE of level 1: five nodes at x = y = 0
//! (z -100, -40, -12, 0, 10), four pipe elements of section 7.
inline Recs pile(int TYPE)
{
  Recs R = {{"IDENT", {1, static_cast<float>(TYPE), 0}}};
  const float Z[] = {-100, -40, -12, 0, 10};
  for (int n = 1; n <= 5; ++n)
    R.push_back({"GNODE", {100.0f + n, static_cast<float>(n), 6, 0}});
  for (int n = 1; n <= 5; ++n)
    R.push_back({"GCOORD", {static_cast<float>(n), 0, 0, Z[n - 1]}});
  for (int e = 1; e <= 4; ++e)
    R.push_back(
      {"GELMNT1", {500.0f + e, static_cast<float>(e), 15, 0, static_cast<float>(e), e + 1.0f}});
  for (int e = 1; e <= 4; ++e)
    R.push_back({"GELREF1", {static_cast<float>(e), 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}});
  R.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return R;
}

//! The transformation of an occurrence moved by DX along x, as words 6-17 of GELMNT2: the
//! rotation by columns, the translation last. It takes global coordinates to the child's: the
//! child's origin stands at x = -DX.
inline std::vector<float> moved_by(float DX)
{
  return {1, 0, 0, 0, 1, 0, 0, 0, 1, DX, 0, 0};
}

//! The transformation of an occurrence whose origin stands at (X, Y, 0) of its parent's axes (the
//! global axes under the top), turned by DEG degrees about z (its x axis along (cos DEG, sin DEG,
//! 0)), as words 6-17 of GELMNT2. The rotation's rows are the occurrence's axes in its parent's,
//! so by columns (cos, -sin, 0), (sin, cos, 0), (0, 0, 1); the translation is minus the rotation
//! times the place.
inline std::vector<float> standing_at(double DEG, double X, double Y)
{
  const double a = DEG * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const auto f = [](double V) { return static_cast<float>(V); };
  return {f(c), f(-s), 0, f(s), f(c), 0, 0, 0, 1, f(-(c * X + s * Y)), f(s * X - c * Y), 0};
}

//! The HIERARCH record of occurrence REF: its type, level and parent, its transformation
//! reference its own, index 0, and its children.
inline Rec hierarch(int REF, int TYPE, int LEVEL, int PARENT, std::initializer_list<int> CHILDREN)
{
  Rec r{"HIERARCH",
        {static_cast<float>(REF),
         static_cast<float>(TYPE),
         0,
         static_cast<float>(LEVEL),
         static_cast<float>(REF),
         static_cast<float>(PARENT),
         static_cast<float>(CHILDREN.size())}};
  for (const int c : CHILDREN)
    r.values.push_back(static_cast<float>(c));
  return r;
}

//! The HSUPTRAN record of transformation reference REF: the 4 x 4 matrix by columns whose rows
//! 1-3 are the twelve words T (as GELMNT2's words 6-17) and whose row 4 is 0 0 0 1.
inline Rec hsuptran(int REF, const std::vector<float>& T)
{
  Rec r{"HSUPTRAN", {static_cast<float>(REF)}};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 3; ++k)
      r.values.push_back(T[static_cast<std::size_t>(3 * c + k)]);
    r.values.push_back(c == 3 ? 1.0f : 0.0f);
  }
  return r;
}

//! The top that holds the hierarchy: HIERARCH 1 (children 2, 3, 4), 2 and 3 of type 4, 4 of type
//! 3, with their HSUPTRAN records. Lines (formatted): IDENT 1, HIERARCH 1 from 2, 2 from 5, 3
//! from 7, 4 from 9.
inline Recs hierarchy_top()
{
  return {{"IDENT", {2, 1, 0}},
          hierarch(1, 1, 2, 1, {2, 3, 4}),
          hierarch(2, 4, 1, 1, {}),
          hierarch(3, 4, 1, 1, {}),
          hierarch(4, 3, 1, 1, {}),
          hsuptran(2, moved_by(0)),
          hsuptran(3, moved_by(30)),
          hsuptran(4, moved_by(100))};
}

//! The same hierarchy given by the top's GELMNT2 records.
inline Recs connected_top()
{
  return {{"IDENT", {2, 1, 0}},
          {"GELMNT2", model_test::connection(1, 4, moved_by(0))},
          {"GELMNT2", model_test::connection(2, 4, moved_by(30))},
          {"GELMNT2", model_test::connection(3, 3, moved_by(100))}};
}

//! The HIERARCH record of occurrence REF in a top.
inline Rec& occurrence(Recs& TOP, float REF)
{
  for (Rec& r : TOP)
    if (r.name == "HIERARCH" && r.values[0] == REF)
      return r;
  ADD_FAILURE() << "no HIERARCH " << REF;
  return TOP.front();
}

//! A frame as superelement type TYPE of level 1: two piles as the pile's (section 7), at x = 0
//! and x = 20 (y = 0), and a brace along x between them at z = -12. Nodes 1-5 and 6-10 up the
//! piles, elements 1-4 and 5-8 the piles, 9 the brace. Its loads change as it is turned.
inline Recs frame(int TYPE)
{
  Recs R = {{"IDENT", {1, static_cast<float>(TYPE), 0}}};
  const float Z[] = {-100, -40, -12, 0, 10};
  for (int n = 1; n <= 10; ++n)
    R.push_back({"GNODE", {100.0f + n, static_cast<float>(n), 6, 0}});
  for (int n = 1; n <= 10; ++n)
    R.push_back({"GCOORD", {static_cast<float>(n), n > 5 ? 20.0f : 0.0f, 0, Z[(n - 1) % 5]}});
  const auto element = [&R](int E, int N1, int N2) {
    R.push_back(
      {"GELMNT1",
       {500.0f + E, static_cast<float>(E), 15, 0, static_cast<float>(N1), static_cast<float>(N2)}});
  };
  for (int e = 1; e <= 4; ++e)
    element(e, e, e + 1);
  for (int e = 5; e <= 8; ++e)
    element(e, e + 1, e + 2);
  element(9, 3, 8);
  for (int e = 1; e <= 9; ++e)
    R.push_back({"GELREF1", {static_cast<float>(e), 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}});
  R.push_back({"GPIPE", {7, 0.9f, 1.0f, 0.05f}});
  return R;
}

// -------------------------------------------------------------------------------------------
// A hierarchy given by its types

//! A child of a superelement type: its type and its transformation (GELMNT2 words 6-17), which
//! takes the parent's coordinates to the child's.
struct Child {
  int type = 0;
  std::vector<float> t;
};

//! A superelement type: its level and what its model file holds besides its IDENT: for level 1
//! its own records (a pile's, a frame's, without their IDENT), above it its children.
struct TypeDef {
  int level = 1;
  Recs own;
  std::vector<Child> children;
};

//! The types of a hierarchy by type number.
using Types = std::map<int, TypeDef>;

//! A level-1 type from a superelement's records (its IDENT left out).
inline TypeDef level_one(const Recs& RECS)
{
  return {1, Recs(RECS.begin() + 1, RECS.end()), {}};
}

//! The model file of type TYPE as the GELMNT2 form gives it: its IDENT (level, type), its own
//! records, and a GELMNT2 record for each child (sub-numbers 1, 2, ...).
inline Recs type_file(const Types& TYPES, int TYPE)
{
  const TypeDef& d = TYPES.at(TYPE);
  Recs R = {{"IDENT", {static_cast<float>(d.level), static_cast<float>(TYPE), 0}}};
  R.insert(R.end(), d.own.begin(), d.own.end());
  int sub = 0;
  for (const Child& c : d.children)
    R.push_back({"GELMNT2", model_test::connection(++sub, c.type, c.t)});
  return R;
}

//! An occurrence of a hierarchy as the loading numbers them: breadth first from the top (1),
//! the children of an occurrence numbered on from the last reference given.
struct Occurrence {
  int ref = 0;
  int type = 0;
  int parent = 0;
  std::vector<float> t; // from the parent's GELMNT2 record
  std::vector<int> children;
};

inline std::vector<Occurrence> occurrences(const Types& TYPES, int TOP)
{
  std::vector<Occurrence> out = {{1, TOP, 1, {}, {}}};
  int next = 2;
  for (std::size_t q = 0; q < out.size(); ++q) {
    const std::vector<Child> children = TYPES.at(out[q].type).children;
    for (const Child& c : children) {
      out[q].children.push_back(next);
      out.push_back({next++, c.type, out[q].ref, c.t, {}});
    }
  }
  return out;
}

//! The top of type TOP that holds its hierarchy: its IDENT, a HIERARCH record for each
//! occurrence (in the order of ORDER, references; all in reference order when empty), an
//! HSUPTRAN record for each occurrence but the top, and, with CONNECTIONS, the GELMNT2 records of
//! its children as well (the HIERARCH and HSUPTRAN records agreeing with them).
inline Recs held_top(const Types& TYPES,
                     int TOP,
                     bool CONNECTIONS,
                     const std::vector<int>& ORDER = {})
{
  const std::vector<Occurrence> all = occurrences(TYPES, TOP);
  Recs R = {{"IDENT", {static_cast<float>(TYPES.at(TOP).level), static_cast<float>(TOP), 0}}};
  std::vector<int> order = ORDER;
  if (order.empty()) {
    order.resize(all.size());
    std::iota(order.begin(), order.end(), 1);
  }
  for (const int ref : order) {
    const Occurrence& o = all[static_cast<std::size_t>(ref - 1)];
    Rec h = hierarch(o.ref, o.type, TYPES.at(o.type).level, o.parent, {});
    h.values[6] = static_cast<float>(o.children.size());
    for (const int c : o.children)
      h.values.push_back(static_cast<float>(c));
    R.push_back(h);
  }
  for (const Occurrence& o : all)
    if (o.ref > 1)
      R.push_back(hsuptran(o.ref, o.t));
  if (CONNECTIONS) {
    const Recs own = type_file(TYPES, TOP);
    R.insert(R.end(), own.begin() + 1, own.end());
  }
  return R;
}

//! A transformation of homogeneous points: x' = A x + b.
struct Affine {
  std::array<std::array<double, 3>, 3> a{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::array<double, 3> b{};
  std::array<double, 3> apply(const std::array<double, 3>& X) const
  {
    std::array<double, 3> y = b;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        y[i] += a[i][j] * X[j];
    return y;
  }
};

//! GELMNT2 words 6-17 (the rotation by columns, then the translation) as a transformation.
inline Affine affine_of(const std::vector<float>& T)
{
  Affine m;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      m.a[r][c] = T[static_cast<std::size_t>(3 * c + r)];
  for (int r = 0; r < 3; ++r)
    m.b[r] = T[static_cast<std::size_t>(9 + r)];
  return m;
}

//! F followed by G (G after F): x -> G(F(x)).
inline Affine then(const Affine& F, const Affine& G)
{
  Affine m;
  for (int i = 0; i < 3; ++i) {
    m.b[i] = G.b[i];
    for (int j = 0; j < 3; ++j) {
      m.a[i][j] = 0;
      m.b[i] += G.a[i][j] * F.b[j];
      for (int k = 0; k < 3; ++k)
        m.a[i][j] += G.a[i][k] * F.a[k][j];
    }
  }
  return m;
}

//! The inverse of M (its matrix by its adjugate).
inline Affine inverse(const Affine& M)
{
  const auto& a = M.a;
  Affine m;
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
      m.a[i][j] = (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]) / det;
    }
  for (int i = 0; i < 3; ++i) {
    m.b[i] = 0;
    for (int j = 0; j < 3; ++j)
      m.b[i] -= m.a[i][j] * M.b[j];
  }
  return m;
}

//! The same structure as the hierarchy under type TOP, written into one model file of level 1
//! and type AS_TYPE: every level-1 occurrence's nodes at their global places (each occurrence's
//! transformations, from the top down, taken back), its nodes and elements numbered on from the
//! last occurrence's, and each other record (a section) once.
inline Recs one_file(const Types& TYPES, int TOP, int AS_TYPE)
{
  const std::vector<Occurrence> all = occurrences(TYPES, TOP);
  std::vector<Affine> to_local(all.size()); // global to each occurrence's axes
  Recs nodes, coords, elements, refs, others;
  int node_offset = 0;
  int element_offset = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Occurrence& o = all[i];
    if (o.ref > 1)
      to_local[i] = then(to_local[static_cast<std::size_t>(o.parent - 1)], affine_of(o.t));
    const TypeDef& d = TYPES.at(o.type);
    if (d.level != 1)
      continue;
    const Affine to_global = inverse(to_local[i]);
    const auto on = [](float W, int BY) { return W + static_cast<float>(BY); };
    int n_nodes = 0;
    int n_elements = 0;
    for (Rec r : d.own) {
      std::vector<float>& w = r.values;
      if (r.name == "GNODE") {
        w[0] = on(w[0], 1000 * o.ref), w[1] = on(w[1], node_offset);
        nodes.push_back(r), ++n_nodes;
      } else if (r.name == "GCOORD") {
        const std::array<double, 3> g = to_global.apply({w[1], w[2], w[3]});
        w = {on(w[0], node_offset),
             static_cast<float>(g[0]),
             static_cast<float>(g[1]),
             static_cast<float>(g[2])};
        coords.push_back(r);
      } else if (r.name == "GELMNT1") {
        w[0] = on(w[0], 1000 * o.ref), w[1] = on(w[1], element_offset);
        for (std::size_t k = 4; k < w.size(); ++k)
          w[k] = on(w[k], node_offset);
        elements.push_back(r), ++n_elements;
      } else if (r.name == "GELREF1") {
        w[0] = on(w[0], element_offset);
        refs.push_back(r);
      } else if (std::none_of(others.begin(), others.end(), [&r](const Rec& X) {
                   return X.name == r.name && X.values == r.values;
                 })) {
        others.push_back(r);
      }
    }
    node_offset += n_nodes;
    element_offset += n_elements;
  }
  Recs R = {{"IDENT", {1, static_cast<float>(AS_TYPE), 0}}};
  for (const Recs* part : {&nodes, &coords, &elements, &refs, &others})
    R.insert(R.end(), part->begin(), part->end());
  return R;
}

// -------------------------------------------------------------------------------------------
// The loads of two listings

namespace detail {

//! The words of LINE.
inline std::vector<std::string> words(const std::string& LINE)
{
  std::istringstream in(LINE);
  std::vector<std::string> w;
  for (std::string x; in >> x;)
    w.push_back(x);
  return w;
}

//! The step lines of the total load summaries of LIS (a table a sea state, a line a step: its
//! number, its phase or time, LX, LY, LZ, MX, MY, MZ), the tables in their order.
inline std::vector<std::vector<std::vector<double>>> load_tables(
  const std::vector<std::string>& LIS)
{
  std::vector<std::vector<std::vector<double>>> out;
  bool in_summary = false;
  for (const std::string& l : LIS) {
    if (l.find("T O T A L   L O A D   S U M M A R Y") != std::string::npos)
      in_summary = true;
    else if (l.find("C E N T R E   O F   B U O Y A N C Y") != std::string::npos)
      in_summary = false;
    if (!in_summary)
      continue;
    if (l.find("       STEP    ") == 0) {
      out.emplace_back();
      continue;
    }
    const std::vector<std::string> w = words(l);
    if (out.empty() || w.size() != 8 || w[0].find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::vector<double> v;
    for (const std::string& x : w)
      v.push_back(std::strtod(x.c_str(), nullptr));
    out.back().push_back(v);
  }
  return out;
}

} // namespace detail

//! How the loads of the listing GOT differ from those of WANT (empty when they do not): the total
//! load summary's maxima and their phases, and the centre of buoyancy, each within one unit of
//! the last digit printed; the loads of each step within one unit of the last digit of the
//! largest in its column of the table (a load that is nought in one listing may be some 1E-03 N
//! of rounding in the other).
inline std::string load_difference(const std::vector<std::string>& WANT,
                                   const std::vector<std::string>& GOT)
{
  constexpr std::size_t MAX_SAID = 2000; // the first differences of the steps tell enough
  const auto lines_with = [](const std::vector<std::string>& LIS, std::string_view TEXT) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < LIS.size(); ++i) {
      if (LIS[i].find("C E N T R E   O F   B U O Y A N C Y") != std::string::npos && TEXT == "X=") {
        for (std::size_t k = i + 1; k < LIS.size() && k < i + 4; ++k)
          if (LIS[k].find("X=") != std::string::npos)
            out.push_back(LIS[k]);
      } else if (TEXT != "X=" && LIS[i].find(TEXT) != std::string::npos) {
        out.push_back(LIS[i]);
      }
    }
    return out;
  };
  std::string said;
  for (const std::string_view text : {std::string_view("MAXIMUM BASE SHEAR         ="),
                                      std::string_view("MAXIMUM OVERTURNING"),
                                      std::string_view("X=")}) {
    const std::vector<std::string> w = lines_with(WANT, text);
    const std::vector<std::string> g = lines_with(GOT, text);
    if (w.empty())
      said += "no line " + std::string(text) + " in the reference\n";
    else if (w.size() != g.size())
      said += std::to_string(w.size()) + " lines " + std::string(text) + " against " +
              std::to_string(g.size()) + "\n";
    for (std::size_t i = 0; i < w.size() && i < g.size(); ++i)
      if (!test_support::listing_line_matches(w[i], g[i]))
        said += "[" + w[i] + "] against [" + g[i] + "]\n";
  }
  const auto want = detail::load_tables(WANT);
  const auto got = detail::load_tables(GOT);
  if (want.empty())
    said += "no load summary in the reference\n";
  if (want.size() != got.size())
    return said + std::to_string(want.size()) + " load tables against " +
           std::to_string(got.size()) + "\n";
  for (std::size_t t = 0; t < want.size(); ++t) {
    if (want[t].size() != got[t].size()) {
      said += "table " + std::to_string(t + 1) + ": " + std::to_string(want[t].size()) +
              " steps against " + std::to_string(got[t].size()) + "\n";
      continue;
    }
    for (std::size_t c = 2; c < 8; ++c) {
      double largest = 0;
      for (const auto& step : want[t])
        largest = std::max(largest, std::abs(step[c]));
      // One unit of the fifth digit of the largest (the summary prints 1.2345E+05).
      const double unit = largest > 0 ? std::pow(10.0, std::floor(std::log10(largest)) - 4) : 0;
      for (std::size_t s = 0; s < want[t].size() && said.size() < MAX_SAID; ++s)
        if (std::abs(want[t][s][c] - got[t][s][c]) > unit * (1 + 1e-9))
          said += "table " + std::to_string(t + 1) + " step " + std::to_string(s + 1) + " column " +
                  std::to_string(c - 1) + ": " + std::to_string(want[t][s][c]) + " against " +
                  std::to_string(got[t][s][c]) + "\n";
    }
  }
  return said;
}

// -------------------------------------------------------------------------------------------
// The runs

//! The interface example's input, which the hierarchy runs read.
inline const std::filesystem::path INTERFACE_INPUT =
  std::filesystem::path(KAVEL_SOURCE_DIR) / "examples" / "interface" / "KAVEL.INP";

inline const std::string NORMAL_END = " P R O G R A M   N O R M A L   E N D ";

//! The first sea state of the interface example on three of its piles standing apart (x 0, 30
//! and 100), where the example has one (8.8393E+04).
inline const std::string SOUND_SHEAR = "MAXIMUM BASE SHEAR         = 1.1715E+05";

//! Model files: a file's name and its records.
using NamedFiles = std::vector<std::pair<std::string, Recs>>;

//! Writes FILES (in FORMATTED form or not) into the folder D, made afresh, lets EDIT change the
//! folder's files, and runs the input INPUT there.
inline test_support::RunResult run_models(
  const std::filesystem::path& D,
  const NamedFiles& FILES,
  bool FORMATTED,
  const std::function<void(const std::filesystem::path&)>& EDIT = {},
  const std::filesystem::path& INPUT = INTERFACE_INPUT)
{
  std::filesystem::remove_all(D);
  std::filesystem::create_directories(D);
  for (const auto& [file, recs] : FILES)
    EXPECT_EQ(model_test::write_model_file((D / file).string(), FORMATTED, recs), 0) << file;
  shell::reset_process(); // the writer's files and units closed, as the run starts
  if (EDIT)
    EDIT(D);
  return test_support::run_cards(KAVEL_EXE, D, test_support::read_lines(INPUT));
}

//! Whether the listing's messages say TEXT, a message's lines joined by one blank where it
//! wraps (each line without its indent and the "**" of a message's first line).
inline bool said(const test_support::RunResult& R, const std::string& TEXT)
{
  std::string all;
  for (const std::string& l : R.listing) {
    std::size_t from = l.find_first_not_of(' ');
    if (from == std::string::npos)
      continue;
    if (l.compare(from, 3, "** ") == 0)
      from += 3;
    all.append(l, from).push_back(' ');
  }
  return all.find(TEXT) != std::string::npos;
}

} // namespace hierarchy_models

#endif // TESTS_DRIVER_HIERARCHY_MODELS_H
