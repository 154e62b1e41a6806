// sgeo81.cpp: the geometry section of the input summary, SGEO81: the structure given on NODE,
// MEMB and DIAM cards in batch mode with its completeness checks, or the warning that interface
// mode ignores those cards; then the conductors, conductor arrays, leg permeability factors,
// overlapping, flooded and eliminated members, excluded superelement types and the mudplane.
#include <string_view>

#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/blocks/geoinp.h"
#include "input/blocks/memlst.h"
#include "platform/recio.h"
#include "platform/text.h"
#include "shell/lispag.h"

#include "input/summ81.h"
#include "input/summary.h"

namespace input {

namespace {

// Handed to both summary_enter and summary_leave, so the entry and exit trace carry the same
// routine name.
constexpr SummaryTrace
  TRACE{"SGEO81", "    WITH INPUT PARAMETERS: ", "    WITH OUTPUT PARAMETERS: ", 5, 6};

// clang-format off
constexpr std::string_view IGNORED_FMT = "(/'    *** WARNING: INFORMATION ON CARD TYPE ',A4,' IS IGNORED IN INTERFACE MODE *** ')";

// A slash starts a new print line, so this leading one puts a blank line above the message: two
// lines, which is the count passed along with the format. A format and the count at its call must
// be changed together.
constexpr std::string_view NO_NODES_FMT = "(/'    *** ERROR: NO NODE COORDINATES DEFINED *** ')";
constexpr std::string_view NODES_FMT = "('    NODES DEFINED:'/)";
constexpr std::string_view NODE_HEAD_FMT = "('    NODENUMBER   X-COORDINATE   Y-COORDINATE   Z-COORDINATE'/)";
constexpr std::string_view NODE_ROW_FMT = "(2X,I8,8X,E10.2,5X,E10.2,5X,E10.2)";

constexpr std::string_view NO_MEMBERS_FMT = "(/'    *** ERROR: NO MEMBERS DEFINED *** ')";
constexpr std::string_view MEMBERS_FMT = "('    MEMBERS DEFINED:'/)";
// Three lines of text and a blank line from the closing slash, hence the count of 4 where it is
// written.
constexpr std::string_view MEMBER_HEAD_FMT = "(20X,'NODE      NODE'/4X,'MEMBERNUMBER   NUMBER    NUMBER   DIAMETER'/18X,'AT END 1  AT END 2  CATEGORY'/)";
constexpr std::string_view MEMBER_ROW_FMT = "(3X,I8,4X,I8,2X,I8,7X,I3)";
constexpr std::string_view UNDEFINED_CATEGORY_FMT = "(/'    *** ERROR: UNDEFINED DIAMETER CATEGORIES ARE REFERENCED ON CARD TYPE MEMB *** ')";

constexpr std::string_view NO_DIAMETERS_FMT = "(/'    *** ERROR: NO DIAMETER CATEGORIES DEFINED *** ')";
constexpr std::string_view DIAMETERS_FMT = "(/'    DIAMETER CATEGORIES DEFINED:'/)";
constexpr std::string_view DIAMETER_HEAD_FMT = "('    CATEGORYNUMBER      DIAMETER'/)";
constexpr std::string_view DIAMETER_ROW_FMT = "(6X,I5,11X,E10.2)";

constexpr std::string_view CONDUCTORS_FMT = "('    CONDUCTORS CANNOT BE TREATED IN PRESENT VERSION OF KAVEL. ')";
constexpr std::string_view CONDUCTOR_ARRAY_FMT = "('    THE FOLLOWING MEMBERS HAVE BEEN SPECIFIED AS PART OF A CONDUCTOR ARRAY:'/)";

constexpr std::string_view NO_LEGS_FMT = "('    DEFAULT VALUES FOR CPERM IS USED.'/'    ALL LEGS ARE ASSUMED TO HAVE FULL BUOYANCY. ')";
// The double slash leaves a blank line under the title, so this prints five lines: title, blank
// and three lines of column titles.
constexpr std::string_view LEGS_FMT = "('    PERMABILITY FACTORS HAVE BEEN DEFINED FOR LEGS AS:'//'       SOIL        IS                                    OF           ACTUAL  '/'    PERMABILITY  DEFINED  NODENUMBER AND NODENUMBER SUP.ELEMENT AND SUP.ELEMENT'/'      FACTOR     BETWEEN                                TYPE          INDEX   ')";
constexpr std::string_view LEG_ROW_FMT = "(7X,F4.2,13X,I8,7X,I8,4X,I8,7X,I8)";

constexpr std::string_view OVERLAP_FMT = "('    OVERLAPPING MEMBERS HAVE BEEN DEFINED AS:'/)";
constexpr std::string_view OVERLAP_HEAD_FMT = "('                                        OF             ACTUAL  '/'    MEMBERNUMBER  INTERSECTING END SUP.ELEMENT  AND SUP.ELEMENT'/'                                       TYPE            INDEX   ')";
constexpr std::string_view OVERLAP_ROW_FMT = "(3X,I8,7X,I8,7X,I8,9X,I8)";

constexpr std::string_view FLOODED_FMT = "('    THE FOLLOWING MEMBERS HAVE BEEN SPECIFIED AS FLOODED:'/)";
constexpr std::string_view ELIMINATED_FMT = "('    LOADS ARE  N O T  CALCULATED ON THE FOLLOWING MEMBERS:'/)";

constexpr std::string_view RANGE_HEAD_FMT = "('                              BY       OF      AND ACTUAL'/'    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT  SUP.ELEMENT'/'    ( OR SETNAME )            OF      TYPE       INDEX   '/)";
constexpr std::string_view RANGE_HEAD_DXDY_FMT = "('                              BY       OF      AND ACTUAL'/'    MEMBER  THROUGH  MEMBER  STEP SUP.ELEMENT  SUP.ELEMENT       DX           DY'/'    ( OR SETNAME )            OF      TYPE       INDEX   '/)";
// The three row layouts put the superelement type in the same column: 4+8+21, 8+25 and 8+9+8+1+6+1
// all come to 33 positions before it. Changing a width in one row means adjusting the other two
// and the heading.
constexpr std::string_view RANGE_SET_FMT = "(4X,A8,21X,I8,3X,I8)";
constexpr std::string_view RANGE_ONE_FMT = "(I8,25X,I8,3X,I8)";
constexpr std::string_view RANGE_RANGE_FMT = "(I8,9X,I8,1X,I6,1X,I8,3X,I8)";
// The DXDY rows are the three plain layouts with two E10.2 fields added at the end, so a column
// moved above must be moved here as well.
constexpr std::string_view RANGE_SET_DXDY_FMT = "(4X,A8,21X,I8,3X,I8,8X,E10.2,3X,E10.2)";
constexpr std::string_view RANGE_ONE_DXDY_FMT = "(I8,25X,I8,3X,I8,8X,E10.2,3X,E10.2)";
constexpr std::string_view RANGE_RANGE_DXDY_FMT = "(I8,9X,I8,1X,I6,1X,I8,3X,I8,8X,E10.2,3X,E10.2)";

constexpr std::string_view SELI_FMT = "(/'    THE FOLLOWING SUPERELEMENT TYPES ARE  E X C L U D E D  FROM THE ANALYSIS:'/)";
constexpr std::string_view SELI_ROW_FMT = "('    SUPERELEMENT TYPE:',I3)";

constexpr std::string_view MUDPLANE_DEFAULT_FMT = "('    THE DEFAULT VALUE 0.00 IN THE STRUCTURE COORDINATE SYSTEM IS USED FOR THE MUDPLANE ELEVATION. ')";
constexpr std::string_view MUDPLANE_FMT = "('    THE MUDPLANE ELEVATION IS SET TO ',G10.4,' IN THE STRUCTURE COORDINATE SYSTEM. ')";
// clang-format on

//! Writes the column heading again when the last row started a new page.
class Heading {
public:
  // Writes the heading at once through W. The page number is stored first, as the reference that
  // after_row compares with.
  template<class Write>
  explicit Heading(Write W)
    : page_(shell::LISPAG.NPAGE)
  {
    W();
  }
  // Call this after every row. The row is already printed when the page number is compared, so a
  // repeated heading stands below the row that turned the page.
  template<class Write>
  void after_row(Write W)
  {
    if (shell::LISPAG.NPAGE != page_) {
      W();
      // Stored after W has run, so a page turn caused by the heading itself does not trigger
      // another heading after the next row.
      page_ = shell::LISPAG.NPAGE;
    }
  }

private:
  int page_;
};

//! The member-range heading, with the DX and DY columns for conductor arrays.
void range_heading(bool DXDY)
{
  summary_line(4, DXDY ? RANGE_HEAD_DXDY_FMT : RANGE_HEAD_FMT);
}

//! One member-range row of entry K of a named list (step 0 and index 0 printed as 1), with DX
//! and DY from columns 6 and 7 for conductor arrays.
template<class List>
void range_row(const List& L, int K, bool DXDY)
{
  // The list columns go through int_of because the same table also holds DX and DY, which are
  // printed as real numbers.
  const int FROM = int_of(L(K, RANGE_FROM));
  const int THROUGH = int_of(L(K, RANGE_THROUGH));
  int STEP = int_of(L(K, RANGE_STEP));
  const int TYPE = int_of(L(K, RANGE_TYPE));
  int INDEX = int_of(L(K, RANGE_INDEX));
  if (STEP == 0)
    STEP = 1;
  if (INDEX == 0)
    INDEX = 1;
  // Zeros choose the layout. FROM 0 means the entry is given by set name, and THROUGH 0 means a
  // single member. FROM 10, THROUGH 20, STEP 0 prints as 10, 20 and step 1. The step appears in
  // that last layout only.
  if (FROM == 0) {
    if (DXDY)
      summary_line(1, RANGE_SET_DXDY_FMT, L.name(K), TYPE, INDEX, L(K, COND_DX), L(K, COND_DY));
    else
      summary_line(1, RANGE_SET_FMT, L.name(K), TYPE, INDEX);
  } else if (THROUGH == 0) {
    if (DXDY)
      summary_line(1, RANGE_ONE_DXDY_FMT, FROM, TYPE, INDEX, L(K, COND_DX), L(K, COND_DY));
    else
      summary_line(1, RANGE_ONE_FMT, FROM, TYPE, INDEX);
  } else {
    if (DXDY)
      summary_line(
        1, RANGE_RANGE_DXDY_FMT, FROM, THROUGH, STEP, TYPE, INDEX, L(K, COND_DX), L(K, COND_DY));
    else
      summary_line(1, RANGE_RANGE_FMT, FROM, THROUGH, STEP, TYPE, INDEX);
  }
}

//! A member-range list under its heading; REPEAT writes the heading again on a new page.
template<class List>
void range_list_of(const List& L, bool DXDY, bool REPEAT)
{
  // The heading is written here even if the list is empty, so callers test the count first.
  Heading H([DXDY] { range_heading(DXDY); });
  for (int K = 1; K <= L.count; ++K) {
    range_row(L, K, DXDY);
    if (REPEAT)
      H.after_row([DXDY] { range_heading(DXDY); });
  }
}

//! Batch mode: nodes, members and diameter categories, each with its completeness check.
void batch_structure(bool& LOGERR)
{
  summary_new_page();
  // 32 is the length of the heading text without its leading blank.
  summary_heading(" BATCH MODE STRUCTURE DEFENITION:", 32);

  const int NNODE = GEOINP.NODE_count;
  if (NNODE <= 0) {
    summary_error(LOGERR, 2, NO_NODES_FMT);
  } else {
    // Asks for the title and the column heading together, 2+2 lines, before either is written.
    summary_room(4);
    summary_line(2, NODES_FMT);
    Heading H([] { summary_line(2, NODE_HEAD_FMT); });
    for (int K = 1; K <= NNODE; ++K) {
      summary_line(1,
                   NODE_ROW_FMT,
                   int_of(GEOINP.NODE(K, NODE_NUMBER)),
                   GEOINP.NODE(K, NODE_X),
                   GEOINP.NODE(K, NODE_Y),
                   GEOINP.NODE(K, NODE_Z));
      H.after_row([] { summary_line(2, NODE_HEAD_FMT); });
    }
  }

  const int NMEMB = GEOINP.MEMB_count;
  const int NDIAM = GEOINP.DIAM_count;
  if (NMEMB <= 0) {
    summary_error(LOGERR, 2, NO_MEMBERS_FMT);
  } else {
    // The member table starts on its own page, so no room is asked for first.
    summary_new_page();
    summary_line(2, MEMBERS_FMT);
    Heading H([] { summary_line(4, MEMBER_HEAD_FMT); });
    // Collects the result over all members, so the error is reported once below the complete table
    // and not once per member.
    bool undefined = false;
    for (int K = 1; K <= NMEMB; ++K) {
      const int CATEGORY = GEOINP.MEMB(K, MEMB_CATEGORY);
      summary_line(1,
                   MEMBER_ROW_FMT,
                   GEOINP.MEMB(K, MEMB_NUMBER),
                   GEOINP.MEMB(K, MEMB_END1),
                   GEOINP.MEMB(K, MEMB_END2),
                   CATEGORY);
      H.after_row([] { summary_line(4, MEMBER_HEAD_FMT); });
      bool found = false;
      // The search stops at the first matching category, so a category defined twice does no harm
      // here. With no categories at all nothing is found, and a structure with members then gets
      // both this error and the one for missing diameters.
      for (int D = 1; D <= NDIAM && !found; ++D)
        found = int_of(GEOINP.DIAM_category(D)) == CATEGORY;
      undefined = undefined || !found;
    }
    if (undefined)
      summary_error(LOGERR, 2, UNDEFINED_CATEGORY_FMT);
  }

  if (NDIAM <= 0) {
    summary_error(LOGERR, 2, NO_DIAMETERS_FMT);
    // Leaves the whole function, so a check added below the diameter table would be skipped when
    // there are no categories.
    return;
  }
  // Room for the whole table, as it is written.
  summary_room(5 + NDIAM);
  // The 3 lines here, 2 for the column heading and one per category make up the 5 + NDIAM asked
  // for above; 10 categories need 15.
  summary_line(3, DIAMETERS_FMT);
  Heading H([] { summary_line(2, DIAMETER_HEAD_FMT); });
  for (int K = 1; K <= NDIAM; ++K) {
    summary_line(1, DIAMETER_ROW_FMT, int_of(GEOINP.DIAM_category(K)), GEOINP.DIAM_diameter(K));
    H.after_row([] { summary_line(2, DIAMETER_HEAD_FMT); });
  }
}

// Prints its heading in every case, because without leg entries the reader must still be told that
// the default applies.
void legs()
{
  summary_heading(" LEG PERMABILITY FACTORS:", 24);
  const auto& LEG = MEMLST.LEG;
  if (LEG.count <= 0) {
    summary_line(2, NO_LEGS_FMT);
    return;
  }
  summary_line(5, LEGS_FMT);
  for (int K = 1; K <= LEG.count; ++K) {
    // As in the member ranges, index 0 is printed as 1; the stored value is left unchanged.
    const int INDEX = int_of(LEG(K, LEG_INDEX));
    summary_line(1,
                 LEG_ROW_FMT,
                 LEG(K, LEG_CPERM),
                 int_of(LEG(K, LEG_NODBOT)),
                 int_of(LEG(K, LEG_NODTOP)),
                 int_of(LEG(K, LEG_TYPE)),
                 INDEX == 0 ? 1 : INDEX);
  }
}

// Prints nothing at all for an empty list, unlike the leg section.
void overlapping_members()
{
  const auto& OVLP = MEMLST.OVLP;
  if (OVLP.count <= 0)
    return;
  summary_heading(" OVERLAPPING MEMBERS:", 20);
  summary_line(2, OVERLAP_FMT);
  Heading H([] { summary_line(3, OVERLAP_HEAD_FMT); });
  for (int K = 1; K <= OVLP.count; ++K) {
    const int INDEX = int_of(OVLP(K, OVLP_INDEX));
    summary_line(1,
                 OVERLAP_ROW_FMT,
                 int_of(OVLP(K, OVLP_MEMBER)),
                 int_of(OVLP(K, OVLP_END)),
                 int_of(OVLP(K, OVLP_TYPE)),
                 INDEX == 0 ? 1 : INDEX);
    H.after_row([] { summary_line(3, OVERLAP_HEAD_FMT); });
  }
}

} // namespace

// LOGERR can be changed only by the batch checks before it reaches summary_leave. The function has
// no early return, so the leaving trace always matches the entering one; keep it that way when
// adding sections.
void SGEO81(bool& LOGCHK, bool& LOGERR)
{
  summary_enter(TRACE, LOGCHK);

  // Any nonzero IMODE counts as interface mode. The warning goes out through summary_line and not
  // summary_error, so LOGERR is not involved. With both NODE and MEMB cards given, only NODE is
  // named.
  if (EXECTL.IMODE != 0) {
    // The first of the batch-mode card types given, if any.
    summary_room(2);
    if (GEOINP.NODE_count > 0)
      summary_line(2, IGNORED_FMT, "NODE");
    else if (GEOINP.MEMB_count > 0)
      summary_line(2, IGNORED_FMT, "MEMB");
    else if (GEOINP.DIAM_count > 0)
      summary_line(2, IGNORED_FMT, "DIAM");
  } else {
    batch_structure(LOGERR);
  }

  // Either attachments or conductors are enough for the message, and none of their data is listed.
  if (GEOINP.ATCH_count > 0 || GEOINP.NCOND > 0) {
    summary_heading(" CONDUCTORS DEFENITION/ATTACHMENT:", 33);
    summary_line(1, CONDUCTORS_FMT);
  }

  if (MEMLST.COND.count > 0) {
    summary_heading(" CONDUCTOR ARRAY MEMBERS:", 24);
    summary_line(2, CONDUCTOR_ARRAY_FMT);
    range_list_of(MEMLST.COND, true, true);
  }

  legs();
  overlapping_members();

  if (MEMLST.FLOO.count > 0) {
    summary_heading(" FLOODED MEMBERS:", 16);
    summary_line(2, FLOODED_FMT);
    range_list_of(MEMLST.FLOO, false, true);
  }

  if (MEMLST.ELIM.count > 0) {
    summary_heading(" ELIMINATED MEMBERS:", 19);
    summary_line(2, ELIMINATED_FMT);
    // REPEAT is false here, so the column heading is written once even if the list runs over
    // several pages.
    range_list_of(MEMLST.ELIM, false, false);
  }

  if (GEOINP.NSELI > 0) {
    summary_heading(" ELIMINATED SUPERELEMENT TYPES:", 28);
    summary_line(3, SELI_FMT);
    for (int K = 1; K <= GEOINP.NSELI; ++K)
      summary_line(1, SELI_ROW_FMT, int_of(GEOINP.SELI(K)));
  }

  summary_heading(" MUDPLANE ELEVATION:", 19);
  // The card count decides, not the value: an elevation given explicitly as 0.0 is reported as
  // set, not as the default.
  if (GEOINP.MUDP_count <= 0)
    summary_line(1, MUDPLANE_DEFAULT_FMT);
  else
    summary_line(1, MUDPLANE_FMT, GEOINP.MUDP);

  summary_leave(TRACE, LOGERR);
}

} // namespace input
