// directory_test.cpp: the record directory: look-ups by name with their columns, the walk over
// all 180 slots in order, the empty slots, and the statuses of unknown names and options.
#include "interface/toolkit/directory.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "shell/driver/reset_process.h"

namespace interface_toolkit_directory_test {

namespace {

using platform::FixedText;

// What QEFDIR returns for one slot, its members first set to values it never returns.
struct Row : interface::toolkit::DirEntry {
  Row()
  {
    lfirst = ltext = lrept = nkeya = nkeyb = nref = -9;
    keypos.fill(-9);
    keycod.fill(-9);
    ierr = -99;
  }

  void call(int IOPT) { interface::toolkit::directory_entry(IOPT, *this); }
  std::string key(int I) const // "KIND:pos:code" of key I (1-based)
  {
    const auto i = static_cast<std::size_t>(I - 1);
    return std::string(keytxt[i].trimmed()) + ":" + std::to_string(keypos[i]) + ":" +
           std::to_string(keycod[i]);
  }
};

Row lookup(std::string_view NAME)
{
  Row r;
  r.name = NAME;
  r.call(0);
  return r;
}

class Directory : public ::testing::Test {
protected:
  void SetUp() override { shell::reset_process(); }
};

TEST_F(Directory, LookUpByNameGivesTheSlotsColumns)
{
  const Row pipe = lookup("GPIPE");
  EXPECT_EQ(pipe.ierr, 0);
  EXPECT_EQ(pipe.name, "GPIPE");
  EXPECT_EQ(pipe.categ, "MODL");
  EXPECT_EQ(pipe.descr, "Section - type Pipe");
  EXPECT_EQ(pipe.nkeya, 1);
  EXPECT_EQ(pipe.nkeyb, 0);
  EXPECT_EQ(pipe.nref, 0);
  EXPECT_EQ(pipe.key(1), "SECT:2:1");
  EXPECT_EQ(pipe.keypos[1], -9); // only the slot's fields are written

  const Row ref = lookup("GELREF1");
  EXPECT_EQ(ref.nref, 5);
  const std::vector<std::string> refs = {
    "MATE:3:2", "SECT:-1:3", "TRAN:-1:3", "ECCE:-1:1", "FIXA:-1:1"};
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(std::string(ref.reftxt[k].trimmed()) + ":" + std::to_string(ref.refpos[k]) + ":" +
                std::to_string(ref.refcod[k]),
              refs[k]);
  }
  const Row node = lookup("GNODE"); // internal number code 1, external code 2
  EXPECT_EQ(node.key(1), "NODE:3:1");
  EXPECT_EQ(node.key(2), "NODE:2:2");
  const Row set = lookup("GSETMEMB");
  EXPECT_EQ(std::vector<int>({set.lfirst, set.ltext, set.lrept}), std::vector<int>({1, 0, 1}));
  const Row date = lookup("DATE");
  EXPECT_EQ(std::vector<int>({date.lfirst, date.ltext, date.lrept}), std::vector<int>({0, 1, 1}));

  // A description cut to a short text, and IEND reported as the last slot.
  std::array<char, 12> shortd{};
  FixedText<8> nm("TDSETNAM");
  FixedText<4> cat;
  int a, b, c, d, e, f, ierr;
  std::array<FixedText<4>, 3> kt;
  std::array<int, 3> kp{}, kc{};
  std::array<FixedText<4>, 6> rt;
  std::array<int, 6> rp{}, rc{};
  interface::toolkit::QEFDIR(
    0, nm, cat, platform::Chars(shortd), a, b, c, d, e, f, kt, kp, kc, rt, rp, rc, ierr);
  EXPECT_EQ(std::string(shortd.data(), 12), "Set - name a");
  EXPECT_EQ(lookup("IEND").ierr, 1);
}

TEST_F(Directory, UnknownNamesAndOptions)
{
  // The kinematics record the program writes has no entry.
  const Row kin = lookup("BEWAKIN");
  EXPECT_EQ(kin.ierr, -4);
  EXPECT_EQ(kin.categ, "");       // nothing set
  EXPECT_EQ(lookup("").ierr, -4); // a blank name finds no empty slot
  EXPECT_EQ(lookup("????????").ierr, -4);
  Row neg;
  neg.call(-1);
  EXPECT_EQ(neg.ierr, -1);
  // An option above 2 ends the walk: option 2 then finds nothing more.
  Row r;
  r.call(1);
  EXPECT_EQ(r.name, "IDENT");
  r.call(3);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.name, "????????");
  r.call(2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.name, "????????");
}

TEST_F(Directory, WalkVisitsEverySlotInOrder)
{
  std::vector<std::string> names;
  std::map<std::string, int> by_category;
  std::vector<int> empty;
  Row r;
  r.call(1);
  int slot = 1;
  // A look-up by name in the middle of the walk does not move it.
  for (; slot <= 200 && r.ierr != 1; ++slot) {
    if (r.ierr == -3) {
      EXPECT_EQ(r.name, "????????");
      empty.push_back(slot);
    } else {
      ASSERT_EQ(r.ierr, 0) << slot;
      names.emplace_back(r.name.trimmed());
      ++by_category[std::string(r.categ.trimmed())];
      Row check = lookup(r.name.trimmed()); // the name finds this very slot's columns
      EXPECT_EQ(check.categ, r.categ) << slot;
      EXPECT_EQ(check.descr, r.descr) << slot;
    }
    r.call(2);
  }
  EXPECT_EQ(slot, 178);
  EXPECT_EQ(r.name, "IEND");
  EXPECT_EQ(names.size(), 176u);
  EXPECT_EQ(empty, std::vector<int>({53}));
  // Slot numbers of the directory's order, as other programs of the family number them.
  const std::map<int, std::string> anchors = {{1, "IDENT"},
                                              {4, "TDSUPNAM"},
                                              {35, "GPIPE"},
                                              {52, "SCONPLIS"},
                                              {54, "SPROSELE"},
                                              {65, "GUNIVEC"},
                                              {71, "GNODE"},
                                              {80, "GELMNT1"},
                                              {89, "GSETMEMB"},
                                              {90, "TDLOAD"},
                                              {104, "BELOAD1"},
                                              {109, "BNINCO"},
                                              {124, "RSUPTRAN"},
                                              {140, "RVABSCIS"},
                                              {141, "W1EXFORC"},
                                              {162, "WBODCON"},
                                              {167, "AMATRIX"},
                                              {175, "AMDVELO"},
                                              {177, "W2MOTSUM"}};
  for (const auto& [s, name] : anchors)
    EXPECT_EQ(names[static_cast<std::size_t>(s < 53 ? s - 1 : s - 2)], name) << s;
  const std::map<std::string, int> counts = {{"GENE", 3},
                                             {"HIER", 4},
                                             {"MODL", 81},
                                             {"LOAD", 20},
                                             {"RESU", 27},
                                             {"SERI", 4},
                                             {"WHYD", 28},
                                             {"MELE", 9}};
  EXPECT_EQ(by_category, counts);
  // After IEND the two empty slots, then nothing.
  r.call(2);
  EXPECT_EQ(r.ierr, -3);
  r.call(2);
  EXPECT_EQ(r.ierr, -3);
  r.call(2);
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.name, "????????");
}

TEST_F(Directory, KeysTheToolkitsLookUpsRelyOn)
{
  // Every model type with a section key has it at word 2 with code 1; every load type has the
  // load case at word 2 first.
  Row r;
  r.call(1);
  int sections = 0;
  int loads = 0;
  for (int guard = 0; guard < 200 && r.ierr != 1; ++guard, r.call(2)) {
    if (r.ierr != 0)
      continue;
    for (int k = 1; k <= r.nkeya + r.nkeyb; ++k)
      if (r.categ == "MODL" && r.keytxt[static_cast<std::size_t>(k - 1)] == "SECT") {
        EXPECT_EQ(r.key(k), "SECT:2:1") << r.name.trimmed();
        ++sections;
      }
    if (r.categ == "LOAD") {
      EXPECT_EQ(r.key(1), "LOAD:2:1") << r.name.trimmed();
      ++loads;
    }
  }
  EXPECT_EQ(sections, 21); // TDSECT, TSLAYER, GELTH and 18 section shapes and layers
  EXPECT_EQ(loads, 20);
  const Row bnload = lookup("BNLOAD");
  EXPECT_EQ(bnload.key(2), "NODE:6:1");
  EXPECT_EQ(bnload.lrept, 1);
  const Row bewalo = lookup("BEWALO1");
  EXPECT_EQ(bewalo.key(2), "ELEM:3:1");
  EXPECT_EQ(bewalo.lrept, 0);
}

} // namespace

} // namespace interface_toolkit_directory_test
