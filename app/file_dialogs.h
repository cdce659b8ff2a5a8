#pragma once

#include <QString>
#include <optional>

#include "dialog/dialog_face.h"

class QWidget;

// The open-file and save-as dialogs that the behaviour asks for, behind an interface that tests
// answer themselves.
namespace quorvane {

// A name chosen in a save dialog, and the index of the filter selected when it was chosen.
struct ChosenSaveName {
  QString path;
  int filter = 0;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen full path in native form, or std::nullopt when the user cancelled.
  virtual std::optional<QString> Choose(QWidget& owner, const FileNameRequest& request) = 0;
  // The same, with the filter that was selected; without one of its own, the first.
  virtual std::optional<ChosenSaveName> ChooseWithFilter(QWidget& owner,
                                                         const FileNameRequest& request) {
    std::optional<QString> path = Choose(owner, request);
    if (!path) return std::nullopt;
    return ChosenSaveName{*path, 0};
  }
};

// The window system's dialogs, through Qt.
class PlatformFileDialogs : public FileDialogs {
 public:
  std::optional<QString> Choose(QWidget& owner, const FileNameRequest& request) override;
  std::optional<ChosenSaveName> ChooseWithFilter(QWidget& owner,
                                                 const FileNameRequest& request) override;
};

}  // namespace quorvane
