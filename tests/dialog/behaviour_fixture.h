#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dialog/converter_dialog_behaviour.h"
#include "recording_face.h"
#include "support/fixed_clock.h"
#include "support/scripted_file_system.h"

namespace quorvane::test_support {

// The behaviour over a recording face, started as the program starts it.
class BehaviourTest : public testing::Test {
 protected:
  static constexpr std::string_view kCurrentFolder = "/home/user/work";

  void Start(const GivenName& command_line = NativeName({})) {
    behaviour_.Start(kCurrentFolder, command_line);
  }

  RecordingFace face_;
  ScriptedFileSystem files_;
  FixedClock clock_ = JanuaryFifthClock();
  ConverterDialogBehaviour behaviour_{face_, files_, clock_};
};

}  // namespace quorvane::test_support
