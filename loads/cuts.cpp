// cuts.cpp: the working member cut at the mudplane (BINT84) and at the instantaneous water
// surface of the wave theory (WINT84) or of the simulated sea (SURINT).
// Notation: the working member MEMBER.XP1 .. XP2, z up from the mudplane; surface elevations ZW
// measured from the mudplane; lengths in the input's unit.
#include "loads/cuts.h"

#include <cmath>
#include <string_view>

#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/simulated_sea.h"
#include "loads/trace.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/kinematics.h"
#include "waves/wavsta.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM ',A/'     ERROR FLAG = ',I5)";
constexpr std::string_view WARNING_FMT =
  "(' *** WARNING FROM WINT84'/'     CONVERGENCE NOT ACHIEVED WHEN CALCULATING',' WAVE/MEMBER INTERSECTION'/'     MEMBER NO',I6,' DIFF=',G10.4,' P: ',3G10.4/)";
constexpr std::string_view NO_CONVERGENCE_FMT =
  "('     CONVERGENCE NOT ACHIVED, MEMBER NO',I6/'     DIFF=',G10.4,' P: ',3G10.4)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE ',A)";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE ',A)";
constexpr std::string_view INPUT_FMT =
  "('    WITH COMMON INPUT PARAMETERS:'/'    XP1: ',3G10.4,' XP2: ',3G10.4)";
constexpr std::string_view BINT_OUTPUT_FMT =
  "('    WITH COMMON OUTPUT PARAMETERS:'/'    XP1: ',3G10.4,' XP2: ',3G10.4/'    DIST1=',G10.4,' DIST2=',G10.4)";
constexpr std::string_view WINT_OUTPUT_FMT =
  "('    WITH COMMON OUTPUT PARAMETERS:'/'    XP1: ',3G10.4,' XP2: ',3G10.4/'    DIST1=',G10.4,' DIST2=',G10.4,' NOTEXP=',I3)";
constexpr std::string_view INTERNAL_FMT =
  "('    INTERNAL PARAMETERS ',A,':'/'    ZWP1=',G10.4,' ZWP2=',G10.4)";
constexpr std::string_view ITER_FMT = "('    ITER=',I3,' P: ',3G10.4,' DIFF=',G10.4)";

constexpr int MAX_HALVINGS = 30;
constexpr float TOLERANCE = 1.0E-4f; // of the member length

std::span<const float, 3> ends(const platform::Array1<float, 3>& X)
{
  return std::span<const float, 3>(X.data(), 3);
}

void trace_enter(std::string_view NAME, int level, int from)
{
  if (level >= from) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT, NAME);
  }
  if (level >= from + 1) {
    const CurrentMember& M = MEMBER;
    shell::LINCNT(2);
    platform::write(LISTING, INPUT_FMT, M.XP1(1), M.XP1(2), M.XP1(3), M.XP2(1), M.XP2(2), M.XP2(3));
  }
}

void trace_leave(std::string_view NAME, int level, int from)
{
  if (level >= from) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT, NAME);
  }
}

float distance(const float* A, const platform::Array1<float, 3>& B)
{
  const float dx = A[0] - B(1), dy = A[1] - B(2), dz = A[2] - B(3);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

//! Moves end 2 (CUT_END2) or end 1 of the working member to P and books the length removed.
void cut_at(const float* P, bool CUT_END2)
{
  CurrentMember& M = MEMBER;
  platform::Array1<float, 3>& X = CUT_END2 ? M.XP2 : M.XP1;
  float& DIST = CUT_END2 ? M.DIST2 : M.DIST1;
  DIST = distance(P, X);
  M.XLENG -= DIST;
  for (int k = 1; k <= 3; ++k)
    X(k) = P[k - 1];
}

//! The elevation ZW above the mudplane of a surface at the point XYZ; IERR negative when it
//! cannot be had.
using SurfaceFn = void (*)(std::span<const float, 3> XYZ, float& ZW, int& IERR);

//! The common part of WINT84 and SURINT. FAIL_ON_DIVERGENCE: SURINT's error return instead of
//! WINT84's warning.
void surface_cut(std::string_view NAME,
                 SurfaceFn SURFACE,
                 bool FAIL_ON_DIVERGENCE,
                 int& NOTEXP,
                 int& IERR)
{
  CurrentMember& M = MEMBER;
  const int level = shell::print_level();
  trace_enter(NAME, level, 6);

  NOTEXP = 0;
  M.surface_cut_end = 0;
  auto fail = [&](int CODE) {
    IERR = CODE;
    shell::LINCNT(3);
    platform::write(LISTING, ERROR_FMT, NAME, CODE);
  };
  int IST = 0;
  float ZW1 = 0.0f, ZW2 = 0.0f;
  SURFACE(ends(M.XP1), ZW1, IST);
  if (IST >= 0)
    SURFACE(ends(M.XP2), ZW2, IST);
  if (IST < 0) {
    fail(-1);
    return;
  }
  if (level >= 9 && !trace_values(2, shell::Counted::BEFORE, INTERNAL_FMT, NAME, ZW1, ZW2)) {
    fail(CROSSING_NOT_FINITE);
    return;
  }

  const float z1 = M.XP1(3), z2 = M.XP2(3);
  int CASE = 0; // 1: end 2 is cut; 2: end 1 is cut
  if (z1 >= ZW1 && z2 >= ZW2)
    NOTEXP = 1;
  else if (z1 <= ZW1 && z2 <= ZW2)
    CASE = 0;
  else if (ZW1 > z1 && ZW2 < z2)
    CASE = 1;
  else if (ZW1 < z1 && ZW2 > z2)
    CASE = 2;

  if (CASE != 0) {
    float P[3];
    float DIFF = 0.0f;
    const auto surface_at = [](const void* CTX, std::span<const float, 3> X, float& ZW) {
      int IST = 0;
      (*static_cast<const SurfaceFn*>(CTX))(X, ZW, IST);
      return IST >= 0;
    };
    const int IST = surface_crossing(
      CASE, ZW1, surface_at, &SURFACE, level >= 9, std::span<float, 3>(P, 3), DIFF);
    if (IST == -1 || IST == CROSSING_NOT_FINITE) {
      fail(IST);
      return;
    }
    if (IST == -2) {
      if (FAIL_ON_DIVERGENCE) {
        fail(-2);
        shell::LINCNT(2);
        platform::write(LISTING, NO_CONVERGENCE_FMT, external_number(), DIFF, P[0], P[1], P[2]);
        return;
      }
      shell::LINCNT(4);
      platform::write(LISTING, WARNING_FMT, external_number(), DIFF, P[0], P[1], P[2]);
    }
    cut_at(P, CASE == 1);
    M.surface_cut_end = CASE == 1 ? 2 : 1;
  }

  if (level >= 8) {
    shell::LINCNT(3);
    platform::write(LISTING,
                    WINT_OUTPUT_FMT,
                    M.XP1(1),
                    M.XP1(2),
                    M.XP1(3),
                    M.XP2(1),
                    M.XP2(2),
                    M.XP2(3),
                    M.DIST1,
                    M.DIST2,
                    NOTEXP);
  }
  trace_leave(NAME, level, 6);
}

} // namespace

int surface_crossing(int CASE,
                     float ZW1,
                     SurfaceAtFn SURFACE,
                     const void* CTX,
                     bool TRACE,
                     std::span<float, 3> P,
                     float& DIFF)
{
  const CurrentMember& M = MEMBER;
  const float z1 = M.XP1(3), z2 = M.XP2(3);
  DIFF = 0.0f;
  if (waves::WAVSTA.H <= 0.0f) {
    // Flat surface: the member meets the level of end 1.
    const float f = (ZW1 - z1) / (z2 - z1);
    P[0] = M.XP1(1) + (M.XP2(1) - M.XP1(1)) * f;
    P[1] = M.XP1(2) + (M.XP2(2) - M.XP1(2)) * f;
    P[2] = ZW1;
    return 0;
  }
  const float D[3] = {M.XP2(1) - M.XP1(1), M.XP2(2) - M.XP1(2), M.XP2(3) - M.XP1(3)};
  const float LAMBDA = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
  P[0] = M.XP1(1);
  P[1] = M.XP1(2);
  P[2] = M.XP1(3);
  float s = 1.0f;
  float step = 1.0f;
  for (int i = 1; i <= MAX_HALVINGS; ++i) {
    step *= 0.5f;
    for (std::size_t k = 0; k < 3; ++k)
      P[k] += s * D[k] * step;
    float ZW = 0.0f;
    if (!SURFACE(CTX, P, ZW))
      return -1;
    DIFF = (ZW - P[2]) / LAMBDA;
    if (TRACE && !trace_values(1, shell::Counted::BEFORE, ITER_FMT, i, P[0], P[1], P[2], DIFF))
      return CROSSING_NOT_FINITE;
    if (std::fabs(DIFF) <= TOLERANCE)
      return 0;
    if (DIFF > 0.0f)
      s = CASE == 1 ? 1.0f : -1.0f; // the point is below the surface
    else
      s = CASE == 1 ? -1.0f : 1.0f;
  }
  return -2;
}

void BINT84(int& IERR)
{
  (void)IERR; // never fails
  CurrentMember& M = MEMBER;
  const int level = shell::print_level();
  trace_enter("BINT84", level, 6);

  const float z1 = M.XP1(3), z2 = M.XP2(3);
  const bool above1 = z1 >= 0.0f, above2 = z2 >= 0.0f;
  if (above1 != above2) {
    const float f = -z1 / (z2 - z1);
    const float C[3] = {
      M.XP1(1) + (M.XP2(1) - M.XP1(1)) * f, M.XP1(2) + (M.XP2(2) - M.XP1(2)) * f, 0.0f};
    cut_at(C, above1);
  }

  if (level >= 8) {
    shell::LINCNT(3);
    platform::write(LISTING,
                    BINT_OUTPUT_FMT,
                    M.XP1(1),
                    M.XP1(2),
                    M.XP1(3),
                    M.XP2(1),
                    M.XP2(2),
                    M.XP2(3),
                    M.DIST1,
                    M.DIST2);
  }
  trace_leave("BINT84", level, 6);
}

void WINT84(int& NOTEXP, int& IERR)
{
  surface_cut("WINT84", &waves::WSUR84, false, NOTEXP, IERR);
}

void SURINT(int& NOTEXP, int& IERR)
{
  surface_cut("SURINT", &grid_surface_at, true, NOTEXP, IERR);
}

} // namespace loads
