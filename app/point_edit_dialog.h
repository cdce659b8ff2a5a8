#pragma once

#include <QDialog>
#include <functional>

#include "dialog/points_window_behaviour.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quorvane {

// The points window's 地点の編集 dialog on Qt: a labelled field for each value of a point, what
// the navigation will show of each text and the warnings while the user types, and the line
// that says why a value cannot be written. OK (Enter) hands the values to the behaviour and
// stays open when it refuses them; キャンセル (Escape) leaves everything as it was. For several
// points only the icon and the sound can be changed.
class PointEditDialog : public QDialog {
  Q_OBJECT

 public:
  struct Behaviour {
    std::function<PointEditPreview(const PointEdit&)> preview;
    std::function<bool(const PointEdit&)> confirm;
  };

  PointEditDialog(QWidget* owner, const PointEditStart& start, Behaviour behaviour);

  // The controls, for the tests.
  QLineEdit& NameField() const { return *name_; }
  QSpinBox& IconField() const { return *icon_; }
  QComboBox& SoundField() const { return *sound_; }
  QLabel& WarningsLine() const { return *warnings_; }
  QLabel& RefusalLine() const { return *refusal_; }

  void accept() override;

 private:
  [[nodiscard]] PointEdit Values() const;
  void ShowPreview();

  Behaviour behaviour_;
  bool several_ = false;
  QLineEdit* name_ = nullptr;
  QLineEdit* extra_text_ = nullptr;
  QLineEdit* digits_ = nullptr;
  QSpinBox* icon_ = nullptr;
  QComboBox* sound_ = nullptr;
  QLabel* shown_name_ = nullptr;
  QLabel* shown_extra_text_ = nullptr;
  QLabel* warnings_ = nullptr;
  QLabel* refusal_ = nullptr;
};

}  // namespace quorvane
