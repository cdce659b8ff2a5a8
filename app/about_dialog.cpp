#include "app/about_dialog.h"

#include <QPushButton>

#include "app/application_qicon.h"
#include "app/template_dialog.h"
#include "resources/resource_ids.h"

namespace quorvane {

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
  BuildFromTemplate(*this, AboutDialogTemplate(), ApplicationQIcon());
  // The box's texts are fixed; the exact version of this build shows when pointed at.
  setToolTip(QStringLiteral("quorvane " QUORVANE_VERSION));
  if (auto* ok = findChild<QPushButton*>(ControlName(resource_id::kOk))) {
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setFocus();
  }
}

}  // namespace quorvane
