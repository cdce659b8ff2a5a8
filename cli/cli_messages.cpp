#include "cli/cli_messages.h"

#include "memfile/mem_file.h"
#include "pointfile/point_table.h"

namespace quorvane {

std::string Quoted(std::string_view utf8) {
  std::string quoted = "'";
  quoted += utf8;
  quoted += '\'';
  return quoted;
}

std::string WrongInputTypeMessage(std::string_view utf8_input) {
  return Quoted(utf8_input) + ": not a memory-point file name; the input must end in ." +
         std::string(MemFile::kExtension);
}

std::string WrongOutputTypeMessage(std::string_view utf8_output) {
  return Quoted(utf8_output) + ": not a point-file name; the output must end in ." +
         std::string(PointTable::kExtension);
}

std::string NotNativeNameMessage(std::string_view utf8_name) {
  return Quoted(utf8_name) + ": the name cannot be written in code page 932";
}

}  // namespace quorvane
