// member_axes.cpp: the local axes of the current member (MROT84 after its record queries).
// Notation: global x, y, z (z up); e the unit member axis from P1 to P2; c = 1 - |e3| (below
// 1.0E-4 the member counts as vertical); angles in radians.
#include "loads/member_axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "loads/blocks/member_block.h"
#include "loads/blocks/structure.h"
#include "loads/rotation.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"
#include "shell/safe.h"
#include "waves/wavsta.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr std::string_view NO_REFERENCE_FMT =
  "(/' *** WARNING: MEMBER NO.',I10,'   NO REFERENCE TO',' LOCAL ELEMENT COORDINATE SYSTEM ON TORVA INTERFACE',' FILE.'/'              UNIT VECTORS WILL BE CALCULATED',' ACCORDING TO THE DEFAULT DEFINITION OF',' THE LOCAL COORDINATE SYSTEM IN KAVEL')";
constexpr std::string_view PARALLEL_FMT =
  "(/' *** WARNING: MEMBER NO.',I10,'   UNIT NORMAL VECTOR',' READ FROM TORVA INTERFACE FILE IS PARALLEL TO',' THE ELEMENT-AXIS.'/'              UNIT VECTORS WILL BE CALCULATED',' ACCORDING TO THE DEFAULT DEFINITION OF',' THE LOCAL COORDINATE SYSTEM IN KAVEL')";
constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM MROT84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view ZERO_LENGTH_FMT = "('     ZERO LENGTH MEMBER')";
constexpr std::string_view MEMBER_FMT =
  "('    MEMBEX(IBELM)=',I6,' IBELM=',I4,' P1:',3G10.3,' P2:',3G10.3)";
constexpr std::string_view ENTER_FMT = "(' ENTERING SUBROUTINE MROT84')";
constexpr std::string_view LEAVE_FMT = "(' LEAVING SUBROUTINE MROT84')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view OUTPUT_FMT =
  "('    WITH COMMON OUTPUT PARAMETERS:'/'    P1P2=',G12.5,' THETA=',G12.5,' PHI=',G12.5)";
constexpr std::string_view MATRIX_FMT = "(4X,A/(4X,3G12.5))";

constexpr float VERTICAL = 1.0E-4f; // c below this: a vertical member
constexpr float PARALLEL = 1.0E-4f; // |e x u| below this: the reference is useless

using Vec = std::array<float, 3>;

float norm(const Vec& a)
{
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

void print_member()
{
  shell::LINCNT(1);
  platform::write(LISTING,
                  MEMBER_FMT,
                  external_number(),
                  MEMBER.IBELM,
                  MEMBER.P1(1),
                  MEMBER.P1(2),
                  MEMBER.P1(3),
                  MEMBER.P2(1),
                  MEMBER.P2(2),
                  MEMBER.P2(3));
}

//! LABEL, then the three rows of A.
void print_rows(std::string_view LABEL, const platform::Array2<float, 3, 3>& A)
{
  std::vector<float> rows;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      rows.push_back(A(i, j));
  platform::write(LISTING, MATRIX_FMT, LABEL, rows);
}

} // namespace

void member_axes(int NVAL, std::span<const float, 3> U, int& IERR)
{
  CurrentMember& M = MEMBER;
  const int level = shell::print_level();
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, ENTER_FMT);
  }
  if (level >= 6) {
    shell::LINCNT(1);
    platform::write(LISTING, INPUT_FMT);
    print_member();
  }

  // Length and unit axis.
  Vec e{M.P2(1) - M.P1(1), M.P2(2) - M.P1(2), M.P2(3) - M.P1(3)};
  M.P1P2 = norm(e);
  if (!(M.P1P2 / M.DIA > 0.001f)) {
    IERR = -1;
    shell::LINCNT(5);
    platform::write(LISTING, ERROR_FMT, IERR);
    platform::write(LISTING, ZERO_LENGTH_FMT);
    print_member();
    return;
  }
  for (float& x : e)
    x /= M.P1P2;

  // The element's reference vector, in global axes.
  Vec w{};
  bool by_default = true;
  if (NVAL >= 1) {
    Vec ug{};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        ug[static_cast<std::size_t>(i - 1)] +=
          tables.TRINV(i, j) * U[static_cast<std::size_t>(j - 1)];
    w = cross(e, ug);
    by_default = norm(w) < PARALLEL;
    if (by_default) {
      shell::LINCNT(3);
      platform::write(LISTING, PARALLEL_FMT, external_number());
    }
  } else if (NVAL == 0) {
    shell::LINCNT(3);
    platform::write(LISTING, NO_REFERENCE_FMT, external_number());
  }

  // Vertical or not.
  const float c = 1.0f - std::fabs(e[2]);
  Vec v{};
  if (by_default && c < VERTICAL) {
    // Default rule for a vertical member: fixed axes.
    const float s = e[2] >= 0.0f ? 1.0f : -1.0f;
    w = {1.0f, 0.0f, 0.0f};
    e = {0.0f, 0.0f, s};
    v = {0.0f, -s, 0.0f};
    M.THETA = std::asin(s);
    M.PHI = 0.0f;
  } else {
    // Default rule for any other member: the horizontal normal e x (0, 0, 1).
    if (by_default)
      w = {e[1], -e[0], 0.0f};
    // Common part.
    const float wn = norm(w);
    for (float& x : w)
      x /= wn;
    v = cross(w, e);
    const float vn = norm(v);
    for (float& x : v)
      x /= vn;
    e[1] = std::clamp(e[1], -1.0f, 1.0f);
    e[2] = std::clamp(e[2], -1.0f, 1.0f);
    M.THETA = std::asin(e[2]);
    M.PHI = std::acos(e[1]);
    if (e[0] > 0.0f)
      M.PHI = -M.PHI;
    if (c < VERTICAL)
      M.PHI = 0.0f; // a vertical member with a reference vector
  }

  // Rows w, e, v; the inverse is the transpose. The kinematics query uses the same matrix.
  for (int j = 1; j <= 3; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    M.ROTM(1, j) = w[k];
    M.ROTM(2, j) = e[k];
    M.ROTM(3, j) = v[k];
  }
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      M.ROTINV(i, j) = M.ROTM(j, i);
  waves::WAVSTA.ROTM = M.ROTM;

  if (level >= 7) {
    shell::LINCNT(10);
    platform::write(LISTING, OUTPUT_FMT, M.P1P2, M.THETA, M.PHI);
    print_rows("ROTM:", M.ROTM);
    print_rows("ROTINV:", M.ROTINV);
  }
  if (level >= 5) {
    shell::LINCNT(1);
    platform::write(LISTING, LEAVE_FMT);
  }
}

} // namespace loads
