// hierarchy_models.h: the models of the whole-run hierarchy tests: the interface example's pile
// (examples/interface/T1.FEM) as a superelement of any type, the transformations of GELMNT2 and
// HSUPTRAN records (moved along x, turned about z), the records of a top that holds its hierarchy
// (HIERARCH, HSUPTRAN), and the example's two-level top of three piles (two of type 4 at x 0 and
// 30, one of type 3 at x 100) in both forms. Header only, for the driver tests.
#ifndef TESTS_DRIVER_HIERARCHY_MODELS_H
#define TESTS_DRIVER_HIERARCHY_MODELS_H

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "interface/model_support.h"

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

//! The transformation of an occurrence turned by DEG degrees about z and moved by (DX, DY), as
//! words 6-17 of GELMNT2 (the rotation by columns, the translation last).
inline std::vector<float> turned_about_z(double DEG, float DX, float DY)
{
  const double a = DEG * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(a));
  const auto s = static_cast<float>(std::sin(a));
  return {c, s, 0, -s, c, 0, 0, 0, 1, DX, DY, 0};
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

} // namespace hierarchy_models

#endif // TESTS_DRIVER_HIERARCHY_MODELS_H
