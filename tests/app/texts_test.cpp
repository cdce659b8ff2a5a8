// The CP932 bytes of the fixed Japanese texts of the dialogs agree with their readable form.
#include <QTest>
#include <vector>

#include "app/app_texts.h"
#include "dialog/dialog_texts.h"
#include "platform/text_codec.h"
#include "resources/dialog_template.h"
#include "resources/menu_resource.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace quorvane::test_support {

// Each JapaneseText carries a readable UTF-8 form and its CP932 bytes; the tests check that the
// two agree for every fixed text and that a string id the table lacks yields an empty text.
class TextsTest : public QObject {
  Q_OBJECT

 private:
  // AllTexts gathers the dialog and app texts, one string resource, the caption, font name and
  // control texts of both dialog templates, every menu entry's text and the texts for bringing
  // points in from documents.
  static std::vector<JapaneseText> AllTexts() {
    std::vector<JapaneseText> texts{
        dialog_text::kInputGroupFormat, dialog_text::kOutputGroupFormat,
        dialog_text::kInputDialogTitle, dialog_text::kOutputDialogTitle,
        dialog_text::kFilterFormat,     dialog_text::kWrongDropType,
        dialog_text::kUnusableName,     dialog_text::kDropErrorCaption,
        dialog_text::kHelpCaption,      dialog_text::kHelpFormat,
        app_text::kFolderMissing,       app_text::kMinimizeItem,
        app_text::kCloseItem,           LoadStringResource(resource_id::kAboutMenuString)};
    for (const DialogTemplate* dialog : {&MainDialogTemplate(), &AboutDialogTemplate()}) {
      texts.push_back(dialog->caption);
      texts.push_back(dialog->font_name);
      for (const ControlTemplate& control : dialog->controls) texts.push_back(control.text);
    }
    for (const MenuEntry& entry : MainMenu()) texts.push_back(entry.text);
    // Bringing points in from documents.
    texts.insert(texts.end(),
                 {dialog_text::kDocumentFilterFormat, dialog_text::kAlsoDocumentsFormat,
                  dialog_text::kOutputIsInput, dialog_text::kDocumentBroken,
                  dialog_text::kDocumentOfAnotherFormat, dialog_text::kNoPointsFormat,
                  dialog_text::kPointsWrittenFormat, dialog_text::kPointsWrittenInFilesFormat,
                  dialog_text::kPointsSkippedFormat, dialog_text::kPointsWarnedFormat,
                  dialog_text::kDetailsByConverter, dialog_text::kPartlyWrittenFormat,
                  dialog_text::kHelpDocumentsFormat});
    return texts;
  }

 private slots:
  // Utf8ToCp932 gives no value when a character has no CP932 form; either failure prints the
  // readable text as its message.
  void everyTextsBytesAreItsReadableTextInCp932() {
    for (const JapaneseText& text : AllTexts()) {
      const std::optional<std::string> converted = Utf8ToCp932(text.readable);
      QVERIFY2(converted.has_value(), text.readable.data());
      QVERIFY2(*converted == text.cp932, text.readable.data());
    }
  }

  // A few texts byte for byte, so that a wrong readable text cannot hide a wrong byte.
  void someTextsPinnedByteForByte() {
    QCOMPARE(QByteArray::fromStdString(std::string(MainDialogTemplate().font_name.cp932)),
             QByteArray::fromHex("826c827220826f835383568362834e"));
    // The ASCII ".%s" is joined between two byte runs, so the format's placeholder stays plain
    // ASCII inside the CP932 bytes.
    QCOMPARE(QByteArray::fromStdString(std::string(dialog_text::kInputGroupFormat.cp932)),
             QByteArray::fromHex("93fc97cd8140837483408343838b96bc8169") + ".%s" +
                 QByteArray::fromHex("816a"));
    QCOMPARE(
        QByteArray::fromStdString(
            std::string(LoadStringResource(resource_id::kAboutMenuString).cp932)),
        QByteArray("Quorvane ") + QByteArray::fromHex("82cccadeb0bcdeaedd8fee95f1") + "(&A)...");
  }

  // Asking for an id the string table does not hold yields an empty text rather than a failure.
  void aStringTheTableDoesNotHoldIsEmpty() { QVERIFY(LoadStringResource(102).cp932.empty()); }
};

}  // namespace quorvane::test_support

// QTEST_MAIN supplies main and runs every private slot of TextsTest in order.
QTEST_MAIN(quorvane::test_support::TextsTest)
#include "texts_test.moc"
