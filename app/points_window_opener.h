#pragma once

#include <QString>

#include "dialog/points_window_face.h"

namespace quorvane {

// The desktop's opener behind an interface that tests answer themselves, so that no test starts
// a map program.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Opens the file at `path` (a local file name, as Qt spells it) with the program that the
  // desktop associates with its type.
  [[nodiscard]] virtual OpenOutcome Open(const QString& path) = 0;
  // Opens a web address in the desktop's browser.
  [[nodiscard]] virtual OpenOutcome OpenAddress(const QString& url) = 0;
};

// The desktop's own opener through QDesktopServices (xdg-open on Linux, the shell on Windows).
// Qt tells only whether the opener could be started, not whether a program took the file: a
// failure is taken to mean that none is associated, the usual cause.
class PlatformDesktopOpener : public DesktopOpener {
 public:
  OpenOutcome Open(const QString& path) override;
  OpenOutcome OpenAddress(const QString& url) override;
};

}  // namespace quorvane
