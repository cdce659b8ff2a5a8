#pragma once

#include <span>
#include <string>

namespace quorvane {

// What a start of `quorvane` asks for, decided from its arguments and environment before the
// window system starts, so that the answers work on a machine without a display.
enum class StartRequest {
  Help,       // print the usage and end
  Version,    // print the version and end
  NoDisplay,  // nothing to show the window on: say so and end
  Window,     // start the window system and show the dialog
};

// Looks an environment variable up; null when it is not set.
using EnvironmentLookup = const char* (*)(const char* name);

// `arguments` are the program's arguments without the program name.
[[nodiscard]] StartRequest DecideStartRequest(std::span<const char* const> arguments,
                                              EnvironmentLookup environment);

// The usage that --help prints. `converter` is where the command-line converter lies, or empty
// when it was not found beside this program.
[[nodiscard]] std::string UsageText(const std::string& converter);

[[nodiscard]] std::string VersionText();

// The one line printed when no display is named.
[[nodiscard]] std::string NoDisplayText();

// The line printed when the window system cannot start on the display that is named.
[[nodiscard]] std::string WindowSystemFailedText();

// quorvane-convert beside the running program, or empty when it is not there.
[[nodiscard]] std::string ConverterBesideThisProgram();

}  // namespace quorvane
