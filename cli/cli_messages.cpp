#include "cli/cli_messages.h"

#include "cli/display_text.h"
#include "cli/quoted_name.h"
#include "cli/stream_file_system.h"
#include "memfile/mem_file.h"
#include "pointfile/point_table.h"

namespace quorvane {

std::string PrintedName(std::string_view native_name) {
  if (native_name == kStandardInputName) return "standard input";
  if (native_name == kStandardOutputName) return "standard output";
  return QuotedName(ShownName(native_name));
}

std::string WrongInputTypeReason() {
  return "not a memory-point file name; the input must end in ." + std::string(MemFile::kExtension);
}

std::string WrongOutputTypeReason() {
  return "not a point-file name; the output must end in ." + std::string(PointTable::kExtension);
}

std::string NotNativeNameMessage(std::string_view utf8_name) {
  return QuotedArgument(utf8_name) + ": the name cannot be written in code page 932";
}

}  // namespace quorvane
