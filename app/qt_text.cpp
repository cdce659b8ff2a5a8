#include "app/qt_text.h"

#include "platform/native_path.h"
#include "platform/text_codec.h"

namespace quorvane {

QString ToQString(JapaneseText text) {
  // The CP932 bytes are made from the readable text when the program is built, so the two
  // always say the same.
  return QString::fromUtf8(text.readable.data(), static_cast<qsizetype>(text.readable.size()));
}

QString Cp932ToQString(std::string_view cp932) {
  if (const auto utf8 = Cp932ToUtf8(cp932)) return QString::fromStdString(*utf8);
  return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
}

std::optional<std::string> QStringToCp932(const QString& text) {
  return Utf8ToCp932(text.toStdString());
}

std::optional<std::string> QStringToNativeName(const QString& name) {
  // On Linux these are the bytes that QFile::encodeName gives, those that Qt itself hands to the
  // file system; the platform's seam decides what they become.
  const QByteArray encoded = name.toUtf8();
  return NativePathFromUtf8(std::string_view(encoded.constData(), encoded.size()));
}

QString NativeNameToQString(std::string_view native) {
  if (const auto utf8 = Utf8FromNativePath(native)) return QString::fromStdString(*utf8);
  return Cp932ToQString(DisplayName(native));
}

}  // namespace quorvane
