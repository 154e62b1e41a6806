// model_run_support.h: the fixture of the load tests that walk a model read from a model file,
// as an interface-mode run (a MODE card) reads it: a fresh folder (working folder and TMPDIR),
// the whole process reset, the listing and the message module on unit 6 (one endless page),
// then, once the test has given its model, the model databases opened and the model loaded
// by the driver's own steps, the file system's MD-file 4 (the node-load accumulator) among them.
#ifndef TESTS_LOADS_MODEL_RUN_SUPPORT_H
#define TESTS_LOADS_MODEL_RUN_SUPPORT_H

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interface/model_support.h"
#include "support/scratch.h"

namespace loads_test {

class ModelRun : public test_support::FolderTest {
protected:
  void SetUp() override;
  void TearDown() override;
  //! Writes RECS as the model file T<ITYPE>.FEM (formatted), the top superelement of type
  //! ITYPE, opens the model databases and loads the model as the driver does; the listing then
  //! starts afresh. Fails the test when a step fails.
  void load_model(const std::vector<model_test::Rec>& RECS, int ITYPE = 1);
  //! Closes the listing and returns its lines, trailing blanks removed.
  std::vector<std::string> listing();
  std::filesystem::path file(const std::string& NAME) const { return dir_ / NAME; }
};

} // namespace loads_test

#endif // TESTS_LOADS_MODEL_RUN_SUPPORT_H
