#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "text/japanese_text.h"

// Crossing between Qt's Unicode strings and the CP932 byte strings of the converter.
namespace quorvane {

// A fixed text, for display.
QString ToQString(JapaneseText text);
// A CP932 text for display. Bytes that are not CP932 are shown one character per byte rather
// than dropped.
QString Cp932ToQString(std::string_view cp932);
// std::nullopt when the text holds a character that CP932 cannot express.
std::optional<std::string> QStringToCp932(const QString& text);

// A file name that Qt gives (a file dialog, a drop, a field) as the native name
// (platform/native_path.h); std::nullopt when it has no exact native form.
std::optional<std::string> QStringToNativeName(const QString& name);
// A native name for a field: its exact text where it has one, otherwise the text that messages
// show for it.
QString NativeNameToQString(std::string_view native);

}  // namespace quorvane
