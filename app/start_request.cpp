/*
 * Decides from the arguments and an injected environment lookup, before any window system starts,
 * whether a start asks for help, the version, the dialog or nothing at all. It also builds the
 * text printed for each outcome that ends without a window. ConverterBesideThisProgram supplies
 * the path that UsageText names.
 */
#include "app/start_request.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quorvane {

namespace {

constexpr std::string_view kProgram = "quorvane";
constexpr std::string_view kConverter = "quorvane-convert";

bool IsSet(EnvironmentLookup environment, const char* name) {
  const char* value = environment(name);
  // An empty value counts as unset, so a DISPLAY set to nothing still leads to NoDisplay.
  return value != nullptr && *value != '\0';
}

// Qt takes the platform from QT_QPA_PLATFORM or from a -platform argument; one named there
// (offscreen, minimal, vnc, linuxfb) may need no display, and a wrong one is Qt's to report.
bool PlatformNamed(std::span<const char* const> arguments, EnvironmentLookup environment) {
  if (IsSet(environment, "QT_QPA_PLATFORM")) return true;
  for (const std::string_view argument : arguments) {
    // Matched anywhere in the list, so route.mem -platform offscreen still counts as naming a
    // platform.
    if (argument == "-platform" || argument == "--platform") return true;
  }
  return false;
}

}  // namespace

StartRequest DecideStartRequest(std::span<const char* const> arguments,
                                EnvironmentLookup environment) {
  // Help and version are recognised only as the first argument: route.mem --help falls through to
  // the display checks.
  if (!arguments.empty()) {
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h") return StartRequest::Help;
    if (first == "--version") return StartRequest::Version;
  }
  // A named platform wins before the display variables, so QT_QPA_PLATFORM=offscreen opens the
  // window even with no DISPLAY.
  if (PlatformNamed(arguments, environment)) return StartRequest::Window;
  if (IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY")) {
    return StartRequest::Window;
  }
  return StartRequest::NoDisplay;
}

std::string UsageText(const std::string& converter) {
  std::string text;
  text += "Usage: quorvane [FILE.mem]\n";
  text += "Converts a car-navigation memory-point file (.mem) into a point file (.pmf) in a\n";
  text += "dialog window, giving every point the chosen icon number and voice-guidance sound.\n";
  text += "\n";
  text += "FILE.mem, the one argument, is the memory-point file to convert. The output name is\n";
  text += "derived from it (route.mem gives route.pmf in the same folder) and can be changed in\n";
  text += "the window. Without it, both names are typed, chosen or dropped on the window.\n";
  text += "\n";
  text += "Options:\n";
  text += "  -h, --help     print this help and exit\n";
  text += "      --version  print the version and exit\n";
  text += "\n";
  text += "The dialog needs a display (an X11 or Wayland session). The command-line\n";
  text += "converter, for batches and scripts without a window, is quorvane-convert";
  // With no converter path the sentence ends on the same line; otherwise the path follows on a
  // line of its own.
  text += converter.empty() ? std::string(";\n") : ",\ninstalled as " + converter + ";\n";
  text += "see quorvane-convert --help.\n";
  return text;
}

std::string VersionText() {
  return std::string(kProgram) + " " + QUORVANE_VERSION + "\n";
}

std::string NoDisplayText() {
  return std::string(kProgram) +
         ": no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in an X11 or"
         " Wayland session, or convert with quorvane-convert\n";
}

std::string WindowSystemFailedText() {
  return std::string(kProgram) +
         ": the window system could not start on this display; run it in an X11 or Wayland"
         " session, or convert with quorvane-convert\n";
}

std::string ConverterBesideThisProgram() {
  std::error_code error;
  // Resolves the running executable through the Linux /proc link; any failure gives an empty
  // result rather than an exception.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path converter = self.parent_path() / kConverter;
  // is_regular_file follows symlinks, so a link to the converter also counts; an error here also
  // yields empty.
  if (!std::filesystem::is_regular_file(converter, error)) return {};
  return converter.string();
}

}  // namespace quorvane
