// superelement_files.cpp: the loader of a superelement hierarchy's files into the scratch
// database: the readers of one superelement's model, load and results files (QEFREH, QEFRET,
// QEFRLF), the whole hierarchy from the top's model file with its breadth-first queue (QEFHIR)
// and the superelements of a list (QEFSIN), each file copied as model_files.cpp copies it.
#include "interface/model_files.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "helvik/blocks.h"
#include "helvik/catalogue.h"
#include "helvik/copy.h"
#include "helvik/records.h"
#include "helvik/rftab.h"
#include "helvik/sequential.h"
#include "helvik/status.h"
#include "helvik/superelement.h"
#include "helvik/words.h"
#include "input/blocks/convert.h"
#include "input/blocks/exectl.h"
#include "input/summary.h"
#include "interface/blank_readings.h"
#include "interface/files_read.h"
#include "interface/hierarchy.h"
#include "interface/hierarchy_checks.h"
#include "interface/model_db.h"
#include "interface/model_files_copy.h"
#include "interface/model_references.h"
#include "interface/model_references_kept.h"
#include "interface/model_refusals.h"
#include "interface/node_extents.h"
#include "interface/queries.h"
#include "interface/records/records.h"
#include "interface/toolkit/directory.h"
#include "interface/toolkit/toolkit.h"
#include "platform/recio.h"
#include "shell/messag.h"

namespace interface {

namespace {

using helvik::rounded;

//! The type of occurrence ISUP from its HIERARCH (or, for the top, its IDENT); 0 when unknown.
int type_of_occurrence(int ISUP)
{
  // The selection is moved to the top before the reads, so a caller that has selected a
  // superelement must not count on that selection after this call.
  int ISTAT = 0;
  select_top(ISTAT);
  std::array<float, 3> h{};
  read_hierarchy(ISUP, h, ISTAT);
  // Three words are enough, because the type is the third word of the record. The status for a
  // group longer than the buffer is therefore as good as success here.
  if (ISTAT == 0 || ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER)
    return rounded(h[2]);
  // Only occurrence 1 has a second source for its type. For the others a missing HIERARCH record
  // means unknown, told by 0, which valid_type refuses.
  if (ISUP != 1)
    return 0;
  std::array<float, 3> ident{};
  read_first("IDENT", ident, ISTAT);
  return ISTAT == 0 || ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER ? rounded(ident[2]) : 0;
}

bool valid_type(int ITYPE)
{
  // The lower bound matters as much as the upper one: 0 is what type_of_occurrence returns for an
  // unknown type, and it must not reach a file name such as T0.
  return ITYPE >= 1 && ITYPE <= input::SUPERELEMENT_TYPE_LIMIT;
}

void illegal_filtyp(std::string_view ROUTINE, std::string_view FILTYP)
{
  // Only lists the message; the caller still has to set IERR and return.
  shell::MSGPUT(std::string(ROUTINE) + " called with illegal FILTYP:");
  shell::MSGAPP(1, platform::trim(FILTYP));
  shell::MSGAPP(0, ". It must be FEM, QEF or QEU.");
  shell::MSGUSE(5);
}

} // namespace

// Loads one file as occurrence 1: settle the name, open, copy, close, check the type, then try the
// loads. IERR is -1 for a bad FILTYP, an unusable type or a file that cannot be opened; otherwise
// it is what the copy or the type check set.
void QEFREH(std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            std::string_view FILTYP,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  const FileKind KIND = file_kind(FILTYP);
  if (KIND == FileKind::ILLEGAL) {
    illegal_filtyp("QEFREH", FILTYP);
    IERR = -1;
    return;
  }
  // A given FNAME wins, and INUM is then not examined. With a blank FNAME and INUM 3 the name
  // becomes T3 for a model and R3 for the other kinds.
  std::string name(platform::trim(FNAME));
  if (name.empty()) {
    if (!valid_type(INUM)) {
      shell::MSGPUT("Superelement type");
      shell::MSGINT(1, INUM);
      shell::MSGAPP(1, "cannot name a file.");
      shell::MSGUSE(2);
      IERR = -1;
      return;
    }
    // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) of "T" + string.
    name = std::string(KIND == FileKind::MODEL ? "T" : "R").append(std::to_string(INUM));
  }
  OpenFile F;
  int IOSTAT = 0;
  open_superelement_file(PREFIX, name, KIND, "FORMATTED", IUNIT, 0, F, IOSTAT);
  if (IOSTAT != 0) {
    cannot_read(IOSTAT, F.name, 2);
    IERR = -1;
    return;
  }
  if (IPRINT == 1)
    reading(F.name);
  if (KIND != FileKind::MODEL)
    platform::rewind(IUNIT);
  // The first pass copies in mode 2. If a file that is not a model then leaves exactly one
  // hierarchy entry, it is rewound and copied again in mode 1, the mode QEFRET uses for a single
  // occurrence. Without the rewind the second pass would start where the first one stopped.
  copy_file(F, IUNIT, IDB, 2, 1, IPRINT, IERR);
  if (IERR == 0 && KIND != FileKind::MODEL && count_hierarchy() == 1) {
    platform::rewind(IUNIT);
    copy_file(F, IUNIT, IDB, 1, 1, IPRINT, IERR);
  }
  // Closed whether or not the copy succeeded, and before the loads are tried, since QEFRLF opens
  // its file on the same IUNIT.
  close_superelement_file(IUNIT, F);
  // The type in the file is compared with INUM only when INUM named the file; a file given by
  // FNAME may hold another type.
  if (IERR == 0 && KIND == FileKind::MODEL && platform::trim(FNAME).empty())
    check_superelement_type(1, INUM, true, IERR);
  if (IERR != 0)
    return;
  // The load file's status goes to the local st, so a model without loads still returns IERR 0.
  // The sign of IPRINT is turned to quiet QEFRLF: IPRINT 1 arrives as -1, and a load file that
  // cannot be opened is then not listed.
  if (KIND == FileKind::MODEL && platform::trim(LOPT) != "NONE") {
    int st = 0;
    QEFRLF(PREFIX, 1, LOPT, IDB, IUNIT, -IPRINT, st);
  }
}

// Loads one file for occurrence ISUP. A file that cannot be opened gives -2, apart from the -1 of
// a bad FILTYP, type or name, because QEFHIR and QEFSIN test for -2 to name the record that asked
// for the file.
void QEFRET(std::string_view PREFIX,
            int ISUP,
            int INUM,
            std::string_view FILTYP,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  const FileKind KIND = file_kind(FILTYP);
  if (KIND == FileKind::ILLEGAL) {
    illegal_filtyp("QEFRET", FILTYP);
    IERR = -1;
    return;
  }
  // A positive INUM is taken as the type; QEFSIN passes 0 to have it looked up in the database. An
  // unknown type comes back as 0 and is refused by the next test.
  const int ITYPE = INUM >= 1 ? INUM : type_of_occurrence(ISUP);
  if (!valid_type(ITYPE)) {
    shell::MSGPUT("Superelement type");
    shell::MSGINT(1, ITYPE);
    shell::MSGAPP(1, "cannot name a file.");
    shell::MSGUSE(2);
    IERR = -1;
    return;
  }
  std::string name;
  if (KIND == FileKind::MODEL) {
    // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) of "T" + string.
    name = std::string("T").append(std::to_string(ITYPE));
  } else {
    platform::FixedText<40> r;
    QEFRNM(ISUP, ITYPE, r, IERR);
    // Every failure of QEFRNM is turned into -1, so that it cannot be taken for the -2 of a file
    // that is not there.
    if (IERR != 0) {
      IERR = -1;
      return;
    }
    name = std::string(r.trimmed());
  }
  OpenFile F;
  int IOSTAT = 0;
  open_superelement_file(PREFIX, name, KIND, "FORMATTED", IUNIT, 0, F, IOSTAT);
  if (IOSTAT != 0) {
    cannot_read(IOSTAT, F.name, 2);
    IERR = -2;
    return;
  }
  if (IPRINT > 0)
    reading(F.name);
  copy_file(F, IUNIT, IDB, 1, ISUP, IPRINT, IERR);
  close_superelement_file(IUNIT, F);
  if (IERR == 0 && KIND == FileKind::MODEL)
    check_superelement_type(ISUP, ITYPE, false, IERR);
}

// Loads the L file of occurrence ISUP. A type that cannot name a file and a file that cannot be
// opened both give IERR 1, not a negative value. A negative IPRINT has the size of the positive
// one but leaves a failed open unlisted.
void QEFRLF(std::string_view PREFIX,
            int ISUP,
            std::string_view LFORM,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  int ITYPE = type_of_occurrence(ISUP);
  if (ITYPE == 0) {
    if (IPRINT != 0) {
      shell::MSGPUT("IDENT record not found");
      shell::MSGUSE(2);
    }
    // With no type on record the occurrence number stands in for it: occurrence 4 then reads L4.
    ITYPE = ISUP;
  }
  if (!valid_type(ITYPE)) {
    IERR = 1;
    return;
  }
  OpenFile F;
  int IOSTAT = 0;
  open_superelement_file(PREFIX,
                         std::string("L").append(std::to_string(ITYPE)),
                         FileKind::MODEL,
                         LFORM,
                         IUNIT,
                         std::abs(IPRINT),
                         F,
                         IOSTAT);
  if (IOSTAT != 0) {
    if (IPRINT >= 0)
      cannot_read(IOSTAT, F.name, 2);
    IERR = 1;
    return;
  }
  if (IPRINT != 0)
    reading(F.name);
  copy_file(F, IUNIT, IDB, 11, ISUP, IPRINT, IERR);
  close_superelement_file(IUNIT, F);
}

// Reads the top, then works through a queue of child references: each file is checked, given its
// hierarchy records and its own children are queued. IERR is 1 when the top's file already brought
// a hierarchy, in which case nothing below the top is read here, and negative after a failure
// listed by fail.
void QEFHIR(std::string_view /*T1*/,
            std::string_view /*T2*/,
            std::string_view HOPT,
            std::string_view PREFIX,
            std::string_view FNAME,
            int INUM,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  const auto fail = [&](std::string_view TEXT, int VALUE, bool WITH_VALUE) {
    shell::MSGPUT(TEXT);
    if (WITH_VALUE)
      shell::MSGINT(1, VALUE);
    shell::MSGUSE(-1);
    IERR = -1;
  };
  QEFREH(PREFIX, FNAME, INUM, "FEM", LOPT, IDB, IUNIT, IPRINT, IERR);
  if (IERR != 0) {
    fail("ERROR FROM READING SUPERELEMENT", INUM, true);
    return;
  }
  int ISTAT = 0;
  select_top(ISTAT);
  // What the loading takes from each file, its children or the hierarchy it holds, is held:
  // a record swallowed by a short one before it once ended the loading without naming it, or
  // lost a superelement's loads.
  check_superelement_connections(1, IERR);
  if (IERR != 0)
    return;
  if (count_hierarchy() > 0) {
    IERR = 1;
    return;
  }
  check_occurrence_count(1, 2, IERR);
  if (IERR != 0)
    return;
  // The type and parent of every reference, to refuse a type contained in itself.
  std::vector<int> type_of(2, 0);
  std::vector<int> parent_of(2, 0);
  std::array<float, 3> ident{};
  read_first("IDENT", ident, ISTAT);
  // References count from 1, so element 0 is unused. The top's parent is 0, which ends a climb
  // through parent_of.
  type_of[1] = rounded(ident[2]);
  parent_of[1] = 0;
  std::vector<float> rbuf(HIERARCHY_BUFFER_WORDS);
  int NSUB = 0;
  CREHIR(1, 1, 2, NSUB, HIERARCHY_BUFFER_WORDS, rbuf, ISTAT);
  if (ISTAT != 0) {
    fail("ERROR CREATING TOP LEVEL HIERARCH CARD", 0, false);
    return;
  }
  struct Entry {
    int parent, ref, type;
  };
  std::vector<Entry> queue;
  // The first reference number not yet given out. CREHIR is handed it before queue_children moves
  // it on, so both number the same children alike.
  int next = 2;
  // Appends the children of REF (NSUB of them, from its GELMNT2 records) to the queue.
  const auto queue_children = [&](int REF, int N) {
    // The children take next to next + N - 1: with next 2 and N 3 they become 2, 3 and 4, and next
    // becomes 5. The last of these numbers must still fit the tables.
    if (next + N - 1 > MAX_OCCURRENCES) {
      fail("MORE SUPERELEMENT OCCURRENCES THAN THE HIERARCHY TABLES HOLD:", MAX_OCCURRENCES, true);
      return false;
    }
    std::vector<float> rec(HIERARCHY_BUFFER_WORDS);
    for (int j = 1; j <= N; ++j) {
      // Reads from the superelement selected at the time, so the caller has to select REF before
      // it calls queue_children.
      find_child_connection(j, rec, ISTAT);
      if (ISTAT != 0) {
        if (REF == 1)
          fail("ERROR FROM GREM73, IERR =", ISTAT, true);
        else
          fail("ERROR FROM TRANSFERRING SUPERELEMENT", INUM, true);
        return false;
      }
      queue.push_back({REF, next + j - 1, rounded(rec[3])});
    }
    next += N;
    type_of.resize(static_cast<std::size_t>(next), 0);
    parent_of.resize(static_cast<std::size_t>(next), 0);
    return true;
  };
  select_superelement(1, ISTAT);
  if (!queue_children(1, NSUB))
    return;
  int previous_parent = -1;
  int sibling = 0;
  // The loop goes by index and copies the entry, because queue_children appends to the queue
  // inside the loop and may move its storage; an iterator or a reference would be left dangling.
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const Entry E = queue[q];
    // Children of one parent stand together in the queue, so the count restarts when the parent
    // changes. It is taken before a child without a type is skipped, so such a child still uses up
    // its place: in types 4, 0, 6 the last is sibling 3.
    sibling = E.parent == previous_parent ? sibling + 1 : 1;
    previous_parent = E.parent;
    if (E.type <= 0)
      continue;
    if (!valid_type(E.type)) {
      if (connection_refused(E.parent, sibling, E.type))
        IERR = -1;
      else
        fail("SUPERELEMENT TYPE CANNOT NAME A MODEL FILE:", E.type, true);
      return;
    }
    // Climbs from the parent to the top. With a top of type 5 holding type 3, a child of type 5
    // under that type 3 is refused at reference 1. The same type twice under one parent is
    // allowed, since only ancestors are compared. Unchecked, such a loop would queue new levels
    // until the tables were full.
    for (int a = E.parent; a >= 1; a = parent_of[static_cast<std::size_t>(a)]) {
      if (type_of[static_cast<std::size_t>(a)] == E.type) {
        if (connection_refused(E.parent, sibling, E.type))
          IERR = -1;
        else
          fail("SUPERELEMENT TYPE CONTAINS ITSELF:", E.type, true);
        return;
      }
      if (a == 1)
        break;
    }
    // Set before this superelement's children are queued, because their own climbs will read these
    // two entries.
    type_of[static_cast<std::size_t>(E.ref)] = E.type;
    parent_of[static_cast<std::size_t>(E.ref)] = E.parent;
    QEFRET(PREFIX, E.ref, E.type, "FEM", IDB, IUNIT, IPRINT, ISTAT);
    if (ISTAT != 0) {
      if (ISTAT == -2) // no file: the record that asked for it
        file_asked_by(E.parent, sibling);
      fail("ERROR FROM READING SUPERELEMENT", E.type, true);
      return;
    }
    check_superelement_connections(E.ref, IERR);
    if (IERR != 0)
      return;
    check_occurrence_count(E.ref, next, IERR);
    if (IERR != 0)
      return;
    int N = 0;
    CREHIR(E.parent, E.ref, next, N, HIERARCHY_BUFFER_WORDS, rbuf, ISTAT);
    if (ISTAT == 0)
      CREHSU(E.parent, E.ref, E.type, sibling, ISTAT);
    if (ISTAT == -2) { // the top's file gives its key to an HSUPTRAN record: refused, named
      IERR = -1;
      return;
    }
    if (ISTAT != 0) {
      fail("ERROR FROM TRANSFERRING SUPERELEMENT", INUM, true);
      return;
    }
    if (N > 0) {
      // The file read and the hierarchy records may have changed the selection, and queue_children
      // needs this superelement's connections.
      select_superelement(E.ref, ISTAT);
      if (!queue_children(E.ref, N))
        return;
    }
  }
  select_top(ISTAT);
  const int NHIER = count_hierarchy();
  for (int ref = 2; ref <= NHIER; ++ref) {
    CRERSU(ref, "ALWAYS", ISTAT);
    if (ISTAT != 0) {
      fail("ERROR FROM TRANSFERRING SUPERELEMENT", INUM, true);
      return;
    }
  }
  if (platform::trim(HOPT) != "UPDATE")
    return;
  std::vector<int> list(static_cast<std::size_t>(MAX_OCCURRENCES));
  int NLIST = 0;
  QEFGLS(1, "ALL", MAX_OCCURRENCES, list, NLIST, ISTAT);
  for (int i = 0; i < NLIST && ISTAT == 0; ++i) {
    int INDX = 0;
    UPDIND(list[static_cast<std::size_t>(i)], INDX, ISTAT);
    if (ISTAT != 0)
      fail("ERROR FROM UPDATING SUPERELEMENT INDICES, I =", i + 1, true);
  }
  // Reports a failure of QEFGLS itself, with index 0. A failure inside the loop has already set
  // IERR and is not listed twice.
  if (ISTAT != 0 && IERR == 0)
    fail("ERROR FROM UPDATING SUPERELEMENT INDICES, I =", 0, true);
  select_top(ISTAT);
}

// Loads the files of the listed occurrences, then updates their indices if asked. A file that
// fails does not stop the others and gives -1 at the end; a failing CRERSU stops at once with -3,
// a failing UPDIND with -2.
void QEFSIN(std::span<const int> LIST,
            int NLIST,
            std::string_view RDOPT,
            std::string_view RSOPT,
            std::string_view IXOPT,
            std::string_view PREFIX,
            std::string_view FILTYP,
            std::string_view LOPT,
            int IDB,
            int IUNIT,
            int IPRINT,
            int& IERR)
{
  IERR = 0;
  // A negative NLIST counts as 0 and one beyond LIST is cut to its size.
  const int N = std::clamp(NLIST, 0, static_cast<int>(LIST.size()));
  if (N < 1)
    return;
  const bool one = platform::trim(RDOPT) == "ONE";
  std::vector<int> read_types;
  const auto marked = [&](int T) {
    return std::find(read_types.begin(), read_types.end(), T) != read_types.end();
  };
  int ISTAT = 0;
  if (one) { // types of which a listed occurrence already holds data
    for (int i = 0; i < N && static_cast<int>(read_types.size()) < MAX_OCCURRENCES; ++i) {
      const int REF = LIST[static_cast<std::size_t>(i)];
      select_superelement(REF, ISTAT);
      if (ISTAT != 0)
        continue;
      std::array<float, 3> w{};
      const std::array<int, 1> node1{1};
      int NW = 0;
      // A GNODE record found under key 1 is the sign that the occurrence holds data. This look-up
      // must come before type_of_occurrence, which selects the top.
      helvik::GRES73("GNODE", NW, node1, 1, w, 3, ISTAT);
      const int T = type_of_occurrence(REF);
      if ((ISTAT == 0 || ISTAT == helvik::rdb::GROUP_LONGER_THAN_BUFFER) && !marked(T))
        read_types.push_back(T);
    }
  }
  bool unread = false; // a file not read whole, its occurrence left without data
  for (int i = 0; i < N; ++i) {
    const int REF = LIST[static_cast<std::size_t>(i)];
    bool read = true;
    if (one) {
      const int T = type_of_occurrence(REF);
      // Under ONE a type is marked before its file is read, so a file that fails is not tried
      // again for a later occurrence of the same type.
      if (marked(T))
        read = false;
      else if (static_cast<int>(read_types.size()) < MAX_OCCURRENCES)
        read_types.push_back(T);
    }
    if (read) {
      QEFRET(PREFIX, REF, 0, FILTYP, IDB, IUNIT, IPRINT, ISTAT);
      if (ISTAT == -2 && file_kind(FILTYP) == FileKind::MODEL)
        file_asked_by(REF, 0); // no file: the HIERARCH record that gave its type
      if (ISTAT == 0 && file_kind(FILTYP) == FileKind::MODEL)
        check_superelement_identified(REF, ISTAT); // its level and type: read as a GELMNT2 child's
      // Taken before the load file is tried, so missing loads do not count as an unread file.
      unread = unread || ISTAT != 0;
      if (ISTAT == 0 && file_kind(FILTYP) == FileKind::MODEL && platform::trim(LOPT) != "NONE")
        QEFRLF(PREFIX, REF, LOPT, IDB, IUNIT, -IPRINT, ISTAT);
    }
    const std::string_view R = platform::trim(RSOPT);
    if (R != "NONE") {
      // Runs for each listed occurrence, also one whose file was skipped or failed. ALL is handed
      // on as ALWAYS; other values go through unchanged.
      CRERSU(REF, R == "ALL" ? "ALWAYS" : R, ISTAT);
      if (ISTAT != 0) {
        IERR = -3;
        return;
      }
    }
  }
  for (int i = 0; i < N && platform::trim(IXOPT) == "UPDATE"; ++i) {
    int INDX = 0;
    UPDIND(LIST[static_cast<std::size_t>(i)], INDX, ISTAT);
    if (ISTAT != 0) {
      IERR = -2;
      return;
    }
  }
  if (unread)
    IERR = -1;
}

} // namespace interface
