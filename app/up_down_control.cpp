#include "app/up_down_control.h"

#include <QLineEdit>

namespace quorvane {

UpDownControl::UpDownControl(QWidget* parent) : QSpinBox(parent) {}

void UpDownControl::SetBuddy(QLineEdit* buddy) {
  const QRect place = buddy->geometry();
  const Qt::Alignment alignment = buddy->alignment();
  const QString name = buddy->objectName();
  // Out of the window first: moved straight from the window into the spin box, the buddy
  // leaves the window's focus chain split in two, and Tab never reaches the controls after it.
  buddy->setParent(nullptr);
  setLineEdit(buddy);
  buddy->setObjectName(name);
  setAlignment(alignment);
  setGeometry(place);
  show();
}

}  // namespace quorvane
