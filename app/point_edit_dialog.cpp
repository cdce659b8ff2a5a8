/*
 * A modal editor for one point or for several at once, covering name, extra text, digits, icon and
 * sound. Each change reads every field into a PointEdit and shows the behaviour's preview of the
 * shown texts, warnings and refusal. OK hands the same values to the behaviour's confirm, and the
 * dialog stays open when confirm refuses them.
 */
#include "app/point_edit_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "conversion/point_building.h"
#include "dialog/points_window_texts.h"

namespace quorvane {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

PointEditDialog::PointEditDialog(QWidget* owner, const PointEditStart& start, Behaviour behaviour)
    : QDialog(owner), behaviour_(std::move(behaviour)), several_(start.points > 1) {
  namespace text = points_window_text;
  setWindowTitle(ToQString(text::kEditTitle));

  name_ = new QLineEdit(FromUtf8(start.values.name), this);
  extra_text_ = new QLineEdit(FromUtf8(start.values.extra_text), this);
  digits_ = new QLineEdit(FromUtf8(start.values.digits), this);
  name_->setObjectName(QStringLiteral("pointName"));
  extra_text_->setObjectName(QStringLiteral("pointExtraText"));
  digits_->setObjectName(QStringLiteral("pointDigits"));

  // The icon spin of the converter dialog; for several points whose icons differ it starts
  // below the first icon, shown empty: each keeps its own.
  icon_ = new QSpinBox(this);
  icon_->setObjectName(QStringLiteral("pointIcon"));
  // For several points the range starts one below kFirstIcon, and that extra value shows as a
  // blank and means each point keeps its own icon.
  icon_->setRange(several_ ? kFirstIcon - 1 : kFirstIcon, kLastIcon);
  if (several_) icon_->setSpecialValueText(QStringLiteral(" "));
  // An empty icon text starts at the minimum, which is the blank for several points and kFirstIcon
  // for one; any other text is read as a number.
  icon_->setValue(start.values.icon.empty() ? icon_->minimum() : std::stoi(start.values.icon));

  // The converter dialog's sound list, with the typed name completed inline.
  sound_ = new QComboBox(this);
  sound_->setObjectName(QStringLiteral("pointSound"));
  sound_->setEditable(true);
  // Typed names are never added to the list; the edit text itself is the sound.
  sound_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string_view name : PointSoundNames()) sound_->addItem(Cp932ToQString(name));
  auto* completer = new QCompleter(sound_->model(), sound_);
  completer->setCompletionMode(QCompleter::InlineCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  sound_->setCompleter(completer);
  // The index is set before the edit text, so a name missing from the list (index -1) still shows
  // as given.
  sound_->setCurrentIndex(sound_->findText(FromUtf8(start.values.sound)));
  sound_->setEditText(FromUtf8(start.values.sound));

  shown_name_ = PlainLabel(this);
  shown_extra_text_ = PlainLabel(this);
  warnings_ = PlainLabel(this);
  warnings_->setObjectName(QStringLiteral("pointWarnings"));
  refusal_ = PlainLabel(this);
  refusal_->setObjectName(QStringLiteral("pointRefusal"));
  refusal_->setStyleSheet(QStringLiteral("color: #b00020"));

  auto* form = new QFormLayout;
  // Each label becomes its field's buddy, so the label's mnemonic moves focus to that field.
  const auto add = [this, form](JapaneseText label_text, QWidget* field) {
    auto* label = new QLabel(ToQString(label_text), this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  add(text::kNameLabel, name_);
  // The preview rows have no buddy; each shows what the behaviour makes of the field above it.
  form->addRow(ToQString(text::kShownLabel), shown_name_);
  add(text::kExtraTextLabel, extra_text_);
  form->addRow(ToQString(text::kShownLabel), shown_extra_text_);
  add(text::kDigitsLabel, digits_);
  add(text::kIconLabel, icon_);
  add(text::kSoundLabel, sound_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(ToQString(text::kOkButton), QDialogButtonBox::AcceptRole);
  buttons->addButton(ToQString(text::kCancelButton), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Room for the longest name's line and two lines of warnings and of a refusal, so that the
  // dialog does not jump while the user types.
  for (QLabel* line : {warnings_, refusal_}) {
    // Two lines are reserved for each, for example 34 px at a 17 px line spacing.
    line->setMinimumHeight(fontMetrics().lineSpacing() * 2);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  setMinimumWidth(fontMetrics().averageCharWidth() * 64);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(warnings_);
  layout->addWidget(refusal_);
  layout->addWidget(buttons);

  for (QLineEdit* field : {name_, extra_text_, digits_}) {
    // For several points the text fields are disabled but still show their starting values.
    field->setEnabled(!several_);
    connect(field, &QLineEdit::textChanged, this, &PointEditDialog::ShowPreview);
  }
  connect(icon_, &QSpinBox::textChanged, this, &PointEditDialog::ShowPreview);
  connect(sound_, &QComboBox::editTextChanged, this, &PointEditDialog::ShowPreview);
  // One preview at construction fills the labels before the first edit.
  ShowPreview();

  // The name when there is one to edit, else the icon.
  QWidget* first = several_ ? static_cast<QWidget*>(icon_) : name_;
  first->setFocus();
  if (!several_) name_->selectAll();
}

PointEdit PointEditDialog::Values() const {
  PointEdit values;
  values.name = name_->text().toStdString();
  values.extra_text = extra_text_->text().toStdString();
  values.digits = digits_->text().toStdString();
  // The blank value below kFirstIcon turns into an empty icon text, which can only happen when
  // several points are edited.
  values.icon = icon_->value() < kFirstIcon ? std::string() : std::to_string(icon_->value());
  values.sound = sound_->currentText().toStdString();
  return values;
}

void PointEditDialog::ShowPreview() {
  const PointEditPreview preview = behaviour_.preview(Values());
  shown_name_->setText(Cp932ToQString(preview.name));
  shown_extra_text_->setText(Cp932ToQString(preview.extra_text));
  warnings_->setText(Cp932ToQString(preview.warnings));
  refusal_->setText(Cp932ToQString(preview.refusal));
}

void PointEditDialog::accept() {
  // Confirm gets the same values that the preview showed, and only its consent closes the dialog
  // as accepted.
  if (!behaviour_.confirm(Values())) {
    // The refusal line says why; the old values stay until the user changes them.
    ShowPreview();
    return;
  }
  QDialog::accept();
}

}  // namespace quorvane
