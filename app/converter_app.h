#pragma once

#include <string>
#include <vector>

class QWidget;

namespace quorvane {

// Starts the converter: shows the converter dialog modally as the program's only window and
// answers its help requests. The program ends when the dialog closes.
class ConverterApp {
 public:
  // `arguments` are the program's arguments after its own name, the bytes it was given.
  explicit ConverterApp(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

  // Always false: there is nothing to run after the dialog.
  bool InitInstance();

  // The help that F1 shows over `owner`; it changes nothing in the dialog.
  static void OnHelp(QWidget& owner);

 private:
  std::vector<std::string> arguments_;
};

}  // namespace quorvane
