// higher_kinematics_test.cpp: WKIN84 and WSUR84 for the Stokes, stream-function and cnoidal
// waves: the theory's own evaluation, its horizontal components scaled by the sea state's and
// the input's factors, both vectors rotated by ROTM; the waves solved by their set-ups.
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "input/blocks/exectl.h"
#include "input/blocks/seainp.h"
#include "input/blocks/seatab.h"
#include "support/case_names.h"
#include "waves/cnoidal.h"
#include "waves/kinematics.h"
#include "waves/stokes.h"
#include "waves/stream.h"
#include "waves/waves_support.h"
#include "waves/wavsta.h"
#include "waves/wavtab.h"
#include "waves/wthcom.h"

namespace waves_higher_kinematics_test {

namespace {

struct TheoryCase {
  const char* name;
  int theory;
  float code, H, T, DEPTH;
};
void PrintTo(const TheoryCase& c, std::ostream* os)
{
  *os << c.name;
}

class HigherKinematics
  : public waves_test::WaveTest
  , public ::testing::WithParamInterface<TheoryCase> {};

using V3 = std::array<float, 3>;

//! The theory's own evaluation at XP, unscaled, in global axes.
void own(int theory, const V3& XP, V3& V, V3& A)
{
  float ZW = 0.f;
  if (theory == waves::STOKES)
    waves::stokes_kinematics(XP, V, A);
  else if (theory == waves::STREAM_FUNCTION)
    waves::stream_kinematics(XP, V, A, ZW);
  else
    waves::cnoidal_kinematics(XP, V, A, ZW);
}

TEST_P(HigherKinematics, ScaledAndRotatedLikeEveryTheory)
{
  const TheoryCase c = GetParam();
  input::SEATAB.DEPTH = c.DEPTH;
  waves_test::set_wave(1, c.code, c.H, c.T);
  int IERR = 0;
  if (c.theory == waves::STOKES)
    waves::STOK83(1, IERR);
  else if (c.theory == waves::STREAM_FUNCTION)
    waves::SSFN83(1, IERR);
  else
    waves::CNOD83(1, IERR);
  ASSERT_EQ(IERR, 0);

  auto& S = waves::WAVSTA;
  S.IW = 1;
  S.IWTHE = c.theory;
  S.H = c.H;
  S.T = c.T;
  S.TIME = 1.7f;
  S.BETA = 0.6f;
  S.CBETA = std::cos(S.BETA);
  S.SBETA = std::sin(S.BETA);
  // A rotation about z by 30 degrees, then one about x by 90 degrees.
  const float c30 = std::sqrt(3.f) / 2.f;
  const float R[3][3] = {{c30, 0.5f, 0.f}, {0.f, 0.f, 1.f}, {0.5f, -c30, 0.f}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      S.ROTM(i + 1, j + 1) = R[i][j];
  S.KINFAC = 4.f; // with the input's factor: 2 on the horizontal components
  input::SEAINP.KINSCA = 0.5f;

  for (const float z : {0.3f * c.DEPTH, 0.9f * c.DEPTH, 1.5f * c.DEPTH}) {
    const V3 XP{13.f, -4.f, z};
    V3 V{};
    V3 A{};
    own(c.theory, XP, V, A);
    int ierr = 0;
    waves::WKIN84(XP, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) {
      float ev = 0.f;
      float ea = 0.f;
      for (int j = 0; j < 3; ++j) {
        const float f = j < 2 ? 2.f : 1.f;
        ev += R[i][j] * f * V[static_cast<std::size_t>(j)];
        ea += R[i][j] * f * A[static_cast<std::size_t>(j)];
      }
      // Rotation in single precision: a few units of the last digit of the largest value.
      EXPECT_NEAR(S.WVEL(i + 1), ev, 1e-5f * (1.f + std::fabs(ev))) << "z " << z << " i " << i;
      EXPECT_NEAR(S.WACC(i + 1), ea, 1e-5f * (1.f + std::fabs(ea))) << "z " << z << " i " << i;
    }
  }
  // The vertical component is never scaled: with the factor 0 only it is left.
  S.KINFAC = 0.f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      S.ROTM(i, j) = i == j ? 1.f : 0.f;
  const V3 XP{5.f, 2.f, 0.5f * c.DEPTH};
  V3 V{};
  V3 A{};
  own(c.theory, XP, V, A);
  int ierr = 0;
  waves::WKIN84(XP, ierr);
  EXPECT_EQ(S.WVEL(1), 0.f);
  EXPECT_EQ(S.WVEL(2), 0.f);
  EXPECT_EQ(S.WVEL(3), V[2]);
  EXPECT_EQ(S.WACC(3), A[2]);
  EXPECT_NE(V[2], 0.f);
}

INSTANTIATE_TEST_SUITE_P(
  Theories,
  HigherKinematics,
  ::testing::Values(
    TheoryCase{"Stokes_H10_T12_d100", waves::STOKES, 5.f, 10.f, 12.f, 100.f},
    TheoryCase{"Stream_o12_H6_T10_d30", waves::STREAM_FUNCTION, 6.12f, 6.f, 10.f, 30.f},
    TheoryCase{"Cnoidal_H2_T15_d10", waves::CNOIDAL, 7.f, 2.f, 15.f, 10.f}),
  test_support::CaseName());

// The queries keep the wave of the last query in WTHCOM with its constants. Queries that hop
// between waves (two stream-function waves of different orders and an Airy wave) must give
// exactly what queries of one wave alone give, and leave WTHCOM as the rewrite for the wave
// of the query and its load make it: no coefficient of another wave left behind.
class KeptWaveState : public waves_test::WaveTest {
protected:
  struct Result {
    float ZW;
    V3 V, A;
  };

  static void depth_and_waves()
  {
    input::SEATAB.DEPTH = 30.f;
    input::EXECTL.GRAV = 9.81f;
    waves_test::set_wave(1, 6.12f, 6.f, 10.f);
    waves_test::set_wave(2, 6.20f, 4.f, 8.f);
    int IERR = 0;
    waves::SSFN83(1, IERR);
    ASSERT_EQ(IERR, 0);
    waves::SSFN83(2, IERR);
    ASSERT_EQ(IERR, 0);
    auto& WACO = waves::WAVTAB.WACO; // an Airy wave, T 9 s, H 3 m in 30 m
    WACO(3, waves::WACO_AIRY_OMEGA) = 0.6981317f;
    WACO(3, waves::WACO_AIRY_K) = 0.0592f;
    WACO(3, waves::WACO_AIRY_AMPLITUDE) = 1.5f;
    WACO(3, waves::WACO_AIRY_SINH) = 2.85f;
    auto& S = waves::WAVSTA;
    S.CBETA = 1.f;
    S.KINFAC = 1.f;
    input::SEAINP.KINSCA = 1.f;
    for (int i = 1; i <= 3; ++i)
      S.ROTM(i, i) = 1.f;
  }

  static Result query(int IW, float TIME, const V3& XP)
  {
    static constexpr int THEORY[] = {
      0, waves::STREAM_FUNCTION, waves::STREAM_FUNCTION, waves::AIRY};
    static constexpr float HT[][2] = {{0.f, 0.f}, {6.f, 10.f}, {4.f, 8.f}, {3.f, 9.f}};
    auto& S = waves::WAVSTA;
    S.IW = IW;
    S.IWTHE = THEORY[IW];
    S.H = HT[IW][0];
    S.T = HT[IW][1];
    S.TIME = TIME;
    Result r{};
    int IERR = 0;
    waves::WSUR84(XP, r.ZW, IERR);
    waves::WKIN84(XP, IERR);
    EXPECT_EQ(IERR, 0);
    for (int i = 0; i < 3; ++i) {
      r.V[static_cast<std::size_t>(i)] = S.WVEL(i + 1);
      r.A[static_cast<std::size_t>(i)] = S.WACC(i + 1);
    }
    return r;
  }
};

TEST_F(KeptWaveState, QueriesHoppingBetweenWavesMatchQueriesOfOneWave)
{
  // Below the trough, in the splash zone, above the crest; two times.
  const std::array<V3, 4> points{
    {{0.f, 0.f, 10.f}, {7.f, 0.f, 28.f}, {20.f, 0.f, 33.f}, {41.f, 0.f, 5.f}}};
  const std::array<float, 2> times{0.f, 1.3f};
  std::array<std::array<std::array<Result, 4>, 2>, 4> alone{}; // [wave][time][point]
  for (int IW = 1; IW <= 3; ++IW) {
    waves_test::reset_all();
    depth_and_waves();
    for (std::size_t t = 0; t < times.size(); ++t)
      for (std::size_t p = 0; p < points.size(); ++p)
        alone[static_cast<std::size_t>(IW)][t][p] = query(IW, times[t], points[p]);
  }

  waves_test::reset_all();
  depth_and_waves();
  for (std::size_t t = 0; t < times.size(); ++t)
    for (std::size_t p = 0; p < points.size(); ++p)
      for (const int IW : {1, 3, 2, 2, 1, 3, 1}) {
        const Result r = query(IW, times[t], points[p]);
        const Result& e = alone[static_cast<std::size_t>(IW)][t][p];
        const std::string where = "wave " + std::to_string(IW) + " time " + std::to_string(t) +
                                  " point " + std::to_string(p);
        EXPECT_EQ(r.ZW, e.ZW) << where;
        EXPECT_EQ(r.V, e.V) << where;
        EXPECT_EQ(r.A, e.A) << where;
      }

  // WTHCOM after each: the order-20 wave's 22 values, then none after the Airy wave, then the
  // order-12 wave's 14 and zeros beyond them.
  const auto& W = waves::WTHCOM;
  query(2, 0.f, points[0]);
  EXPECT_EQ(W.NN, 21);
  EXPECT_EQ(W.X(22), waves::WAVTAB.stream_X(22, 2));
  EXPECT_NE(W.X(22), 0.0);
  query(3, 0.f, points[0]);
  for (int i = 1; i <= 25; ++i)
    EXPECT_EQ(W.X(i), 0.0) << i;
  query(1, 0.f, points[0]);
  EXPECT_EQ(W.NN, 13);
  for (int i = 1; i <= 14; ++i)
    EXPECT_EQ(W.X(i), waves::WAVTAB.stream_X(i, 1)) << i;
  for (int i = 15; i <= 25; ++i)
    EXPECT_EQ(W.X(i), 0.0) << i;
}

// A new solve of the wave being queried (WAVSTA unchanged) is what later queries evaluate, and
// a solve of another wave makes the next query rewrite WTHCOM.
TEST_F(KeptWaveState, NewSolveOfTheQueriedWaveIsEvaluated)
{
  depth_and_waves();
  const V3 XP{7.f, 0.f, 20.f};
  const Result before = query(1, 0.5f, XP);
  // The same wave solved at another order: WAVSTA is unchanged, its solution is not.
  waves_test::set_wave(1, 6.08f, 6.f, 10.f);
  int IERR = 0;
  waves::SSFN83(1, IERR);
  ASSERT_EQ(IERR, 0);
  const Result after = query(1, 0.5f, XP);
  EXPECT_EQ(waves::WTHCOM.NN, 9);
  EXPECT_NE(after.V, before.V);
  waves_test::reset_all();
  depth_and_waves();
  waves_test::set_wave(1, 6.08f, 6.f, 10.f);
  waves::SSFN83(1, IERR);
  const Result fresh = query(1, 0.5f, XP);
  EXPECT_EQ(after.V, fresh.V);
  EXPECT_EQ(after.A, fresh.A);
  EXPECT_EQ(after.ZW, fresh.ZW);

  // A solve of another wave between two queries of one wave: the second query finds WTHCOM
  // as the solve left it, and rewrites it.
  waves::SSFN83(2, IERR);
  ASSERT_EQ(IERR, 0);
  query(1, 0.5f, XP);
  EXPECT_EQ(waves::WTHCOM.H, 6.f);
  for (int i = 11; i <= 25; ++i)
    EXPECT_EQ(waves::WTHCOM.X(i), 0.0) << i;
}

} // namespace

} // namespace waves_higher_kinematics_test
