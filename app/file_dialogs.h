#pragma once

#include <QString>
#include <optional>

#include "dialog/dialog_face.h"

class QWidget;

// The open-file and save-as dialogs that the behaviour asks for, behind an interface that tests
// answer themselves.
namespace quorvane {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen full path in native form, or std::nullopt when the user cancelled.
  virtual std::optional<QString> Choose(QWidget& owner, const FileNameRequest& request) = 0;
};

// The window system's dialogs, through Qt.
class PlatformFileDialogs : public FileDialogs {
 public:
  std::optional<QString> Choose(QWidget& owner, const FileNameRequest& request) override;
};

}  // namespace quorvane
