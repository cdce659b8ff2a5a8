#pragma once

#include <windows.h>

#include <functional>

#include "dialog/points_window_behaviour.h"

namespace quorvane {

// The points window's 地点の編集 dialog on Win32: template 104, modal over the points window. A
// labelled field for each value of a point, what the navigation will show of each text and the
// warnings while the user types, and the line that says why a value cannot be written. OK
// (Enter) hands the values to the behaviour and stays open when it refuses them; キャンセル
// (Escape) leaves everything as it was. For several points only the icon and the sound can be
// changed. The texts go in and out as UTF-8: the user may type what CP932 cannot hold.
class PointEditDialog {
 public:
  struct Behaviour {
    std::function<PointEditPreview(const PointEdit&)> preview;
    std::function<bool(const PointEdit&)> confirm;
  };

  // `instance` is the module that holds template 104.
  PointEditDialog(HINSTANCE instance, const PointEditStart& start, Behaviour behaviour);

  // Runs the dialog over `owner` until it ends; true when the values were taken.
  bool Run(HWND owner);

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  void OnInitDialog();
  INT_PTR OnMessage(UINT message, WPARAM w, LPARAM l);
  void OnCommand(int id, int notification);
  HWND Item(int id) const { return ::GetDlgItem(window_, id); }
  // The values as the fields hold them; `sound_row`: the sound is that row of the list, which a
  // choice in the list puts into the field only after it is told.
  [[nodiscard]] PointEdit Values(int sound_row = -1) const;
  void ShowPreview(int sound_row = -1);

  HINSTANCE instance_;
  const PointEditStart& start_;
  Behaviour behaviour_;
  HWND window_ = nullptr;
  bool filled_ = false;  // the fields hold the start's values: their changes are the user's
};

}  // namespace quorvane
