// member_rotation.cpp: MROT84, the record queries of the member axes.
#include "loads/member_rotation.h"

#include <array>
#include <cmath>
#include <string_view>

#include "helvik/records.h"
#include "helvik/status.h"
#include "interface/batch_model.h"
#include "interface/queries.h"
#include "loads/blocks/member_block.h"
#include "loads/member_axes.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/prgcon.h"

namespace loads {

namespace {

constexpr int LISTING = shell::LISTING_UNIT;

constexpr std::string_view ERROR_FMT = "(/' *** ERROR RETURN FROM MROT84'/'     ERROR FLAG = ',I5)";
constexpr std::string_view MEMBER_FMT =
  "('    MEMBEX(IBELM)=',I6,' IBELM=',I4,' P1:',3G10.3,' P2:',3G10.3)";

constexpr int MAX_TRANSNO = 5;   // TRANSNO values asked for (one per node at most)
constexpr int GUNIVEC_WORDS = 5; // length, TRANSNO, unit vector x, y, z

//! The error return of a failed record query, with the member line.
void query_failed(int& IERR)
{
  IERR = -1;
  const CurrentMember& M = MEMBER;
  shell::LINCNT(4);
  platform::write(LISTING, ERROR_FMT, IERR);
  platform::write(LISTING,
                  MEMBER_FMT,
                  external_number(),
                  M.IBELM,
                  M.P1(1),
                  M.P1(2),
                  M.P1(3),
                  M.P2(1),
                  M.P2(2),
                  M.P2(3));
}

} // namespace

void MROT84(int& IERR)
{
  const CurrentMember& M = MEMBER;
  std::array<float, 3> U{};
  // A member too short for axes fails as such before the model is asked anything.
  const float dx = M.P2(1) - M.P1(1);
  const float dy = M.P2(2) - M.P1(2);
  const float dz = M.P2(3) - M.P1(3);
  if (!(std::sqrt(dx * dx + dy * dy + dz * dz) / M.DIA > 0.001f))
    return member_axes(0, U, IERR);

  if (interface::batch_model()) // cards give no element axes: the default rule, no warning
    return member_axes(-1, U, IERR);

  std::array<int, MAX_TRANSNO> IVAL{};
  int NVAL = 0;
  int ISTAT = 0;
  interface::QEFGF1("TRANSNO", M.IBELM, MAX_TRANSNO, NVAL, IVAL, ISTAT);
  if (ISTAT != 0)
    return query_failed(IERR);
  if (NVAL >= 1) {
    std::array<float, GUNIVEC_WORDS> RBUF{};
    const std::array<int, 1> IREF{IVAL[0]};
    int NW = 0;
    // A record of more words than these (a continuation line after its vector) comes cut to
    // them (7304), as the geometry lookup takes a section or an eccentricity.
    helvik::GRES73("GUNIVEC", NW, IREF, 1, RBUF, GUNIVEC_WORDS, ISTAT);
    if (ISTAT != 0 && ISTAT != helvik::rdb::GROUP_LONGER_THAN_BUFFER)
      return query_failed(IERR);
    U = {RBUF[2], RBUF[3], RBUF[4]};
  }
  member_axes(NVAL, U, IERR);
}

} // namespace loads
