// gprp81.cpp: the batch structure of a structure given on cards.
#include "input/gprp81.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "input/blocks/batstr.h"
#include "input/blocks/convert.h"
#include "input/blocks/geoinp.h"
#include "platform/recio.h"
#include "shell/lispag.h"
#include "shell/safe.h"

#include "input/summary.h"
#include "input/units.h"

namespace input {

namespace {

// clang-format off
constexpr std::string_view HEADING_FMT = "(//' BATCH MODE GEOMETRIC STRUCTURE AS SET UP:'/1X,41('-')/)";
constexpr std::string_view NODES_FMT = "(3X,' NODES INPUT')";
constexpr std::string_view NODE_FMT = "(4X,I3,3X,I6,3X,3G11.4)";
constexpr std::string_view MEMBERS_FMT = "(/3X,' MEMBERS RE-INDEXED AND DIAMETER')";
constexpr std::string_view MEMBER_FMT = "(4X,I3,3I7,3X,G11.4)";
// A member end without its node: the member cannot be placed.
constexpr std::string_view UNDEFINED_NODE_FMT = "(/'    *** ERROR: NODE NUMBER',I8,' AT END',I2,' OF MEMBER',I8,' IS NOT DEFINED ON CARD TYPE NODE *** ')";

constexpr std::string_view ENTER_FMT = "(/' ENTERING SUBROUTINE GPRP81')";
constexpr std::string_view INPUT_FMT = "('    WITH COMMON INPUT PARAMETERS:')";
constexpr std::string_view MEMB_HEAD_FMT = "('    MEMBERS DEFINITION:')";
constexpr std::string_view MEMB_ROW_FMT = "(4X,I3,3X,4I11)";
constexpr std::string_view NODE_HEAD_FMT = "('    NODES DEFINITION:')";
constexpr std::string_view NODE_ROW_FMT = "(4X,I3,3X,4G11.4)";
constexpr std::string_view DIAM_HEAD_FMT = "('    DIAMETER DEFINITION:')";
constexpr std::string_view DIAM_ROW_FMT = "(4X,I3,3X,2G11.4)";
constexpr std::string_view LEAVE_FMT = "(/' LEAVING SUBROUTINE GPRP81')";
// clang-format on

void trace_entry(int NMEMB, int NNODE, int NDIAM)
{
  const int level = shell::print_level();
  if (level < 3)
    return;
  platform::write(LISTING_UNIT, ENTER_FMT);
  if (level < 4)
    return;
  const auto& G = GEOINP;
  platform::write(LISTING_UNIT, INPUT_FMT);
  platform::write(LISTING_UNIT, MEMB_HEAD_FMT);
  for (int i = 1; i <= NMEMB; ++i)
    platform::write(LISTING_UNIT,
                    MEMB_ROW_FMT,
                    i,
                    G.MEMB(i, MEMB_NUMBER),
                    G.MEMB(i, MEMB_END1),
                    G.MEMB(i, MEMB_END2),
                    G.MEMB(i, MEMB_CATEGORY));
  platform::write(LISTING_UNIT, NODE_HEAD_FMT);
  for (int j = 1; j <= NNODE; ++j)
    platform::write(LISTING_UNIT,
                    NODE_ROW_FMT,
                    j,
                    G.NODE(j, NODE_NUMBER),
                    G.NODE(j, NODE_X),
                    G.NODE(j, NODE_Y),
                    G.NODE(j, NODE_Z));
  platform::write(LISTING_UNIT, DIAM_HEAD_FMT);
  for (int k = 1; k <= NDIAM; ++k)
    platform::write(LISTING_UNIT, DIAM_ROW_FMT, k, G.DIAM_category(k), G.DIAM_diameter(k));
}

//! The structure as set up, on a new page (data-check runs).
void list_structure(int NMEMB, int NNODE)
{
  const auto& B = BATSTR;
  shell::NEWPAG();
  platform::write(LISTING_UNIT, HEADING_FMT);
  shell::LINCNT(5);
  platform::write(LISTING_UNIT, NODES_FMT);
  shell::LINCNT(2);
  for (int j = 1; j <= NNODE; ++j) {
    platform::write(
      LISTING_UNIT, NODE_FMT, j, B.node_number(j), B.node_x(j), B.node_y(j), B.node_z(j));
    shell::LINCNT(1);
  }
  platform::write(LISTING_UNIT, MEMBERS_FMT);
  shell::LINCNT(3);
  for (int i = 1; i <= NMEMB; ++i) {
    platform::write(
      LISTING_UNIT, MEMBER_FMT, i, B.member_number(i), B.end1(i), B.end2(i), B.member_diameter(i));
    shell::LINCNT(1);
  }
}

//! The whole structure (every member end at a defined node) against the mudplane: the extent
//! in z of its members' end nodes. IERR -1 when no part lies above the mudplane; otherwise as it
//! came.
void mudplane_check(int NMEMB, int& IERR)
{
  const auto& B = BATSTR;
  float ZMIN = std::numeric_limits<float>::infinity();
  float ZMAX = -ZMIN;
  for (int i = 1; i <= NMEMB; ++i)
    for (const int POSITION : {B.end1(i), B.end2(i)}) {
      ZMIN = std::min(ZMIN, B.node_z(POSITION));
      ZMAX = std::max(ZMAX, B.node_z(POSITION));
    }
  bool LOGERR = false;
  if (ZMIN <= ZMAX && structure_below_mudplane(ZMIN, ZMAX, LOGERR)) // a member's end found
    IERR = -1;
}

} // namespace

void GPRP81(bool& LOGCHK, int& IERR)
{
  auto& B = BATSTR;
  auto& G = GEOINP;
  const int NMEMB = std::clamp(G.MEMB_count, 0, BATSTR_Block::MAX_MEMBERS);
  const int NNODE = std::clamp(G.NODE_count, 0, BATSTR_Block::MAX_NODES);
  const int NDIAM = std::clamp(G.DIAM_count, 0, G.DIAM_category.size());
  trace_entry(NMEMB, NNODE, NDIAM);

  B = {};
  for (int i = 1; i <= NMEMB; ++i) {
    const int CATEGORY = G.MEMB(i, MEMB_CATEGORY);
    for (int k = 1; k <= NDIAM; ++k) {
      if (int_of(G.DIAM_category(k)) == CATEGORY)
        B.member_diameter(i) = G.DIAM_diameter(k);
    }
    for (int j = 1; j <= NNODE; ++j) {
      const int NUMBER = int_of(G.NODE(j, NODE_NUMBER));
      if (NUMBER == G.MEMB(i, MEMB_END1))
        B.end1(i) = j;
      if (NUMBER == G.MEMB(i, MEMB_END2))
        B.end2(i) = j;
    }
    B.member_number(i) = G.MEMB(i, MEMB_NUMBER);
  }
  for (int j = 1; j <= NNODE; ++j) {
    B.node_x(j) = G.NODE(j, NODE_X);
    B.node_y(j) = G.NODE(j, NODE_Y);
    B.node_z(j) = G.NODE(j, NODE_Z);
    B.node_number(j) = int_of(G.NODE(j, NODE_NUMBER));
  }

  G.NTYPE = 1;
  const int ENTRY[7] = {0, 1, NMEMB, 1, NNODE, 1, 0}; // ISETYP IDM1 NBELM IDN1 NNOD NSEL -
  for (int c = 1; c <= 7; ++c)
    G.type_table(1, c) = ENTRY[c - 1];

  if (LOGCHK)
    list_structure(NMEMB, NNODE);

  // A member end at position 0 would reach the load stage as a node that does not exist.
  bool undefined = false;
  for (int i = 1; i <= NMEMB; ++i) {
    const int POSITION[2] = {B.end1(i), B.end2(i)};
    for (int END = 1; END <= 2; ++END) {
      if (POSITION[END - 1] != 0)
        continue;
      platform::write(LISTING_UNIT,
                      UNDEFINED_NODE_FMT,
                      G.MEMB(i, MEMB_END1 - 1 + END),
                      END,
                      G.MEMB(i, MEMB_NUMBER));
      shell::LINCNT(2);
      IERR = -1;
      undefined = true;
    }
  }

  // An undefined node is no point of the structure: without it the structure's extent is not
  // known, and the node's own error stands alone.
  if (!undefined)
    mudplane_check(NMEMB, IERR);

  if (shell::print_level() >= 3)
    platform::write(LISTING_UNIT, LEAVE_FMT);
}

} // namespace input
