// The main() of every GoogleTest program of the tree. Besides running the tests it resets the
// program-wide state (engine, screen reader, imaging, play flags, mouse jitter, settings record,
// tick source) before and after each test, so that no test sees what an earlier one left behind
// and no fixture has to reset its own part of it.
#include <gtest/gtest.h>

#include "app/program_state.h"

namespace {

class ProgramStateReset : public testing::EmptyTestEventListener {
  // Called before the test's fixture is made and after it is gone.
  void OnTestStart(const testing::TestInfo&) override { morvane::ResetProgramWideState(); }
  void OnTestEnd(const testing::TestInfo&) override { morvane::ResetProgramWideState(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return RUN_ALL_TESTS();
}
