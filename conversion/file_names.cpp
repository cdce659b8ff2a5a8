/*
 * Splits the input once and joins its parts twice: with base name and new extension for the
 * output, and without either for the folder.
 */
#include "conversion/file_names.h"

namespace quorvane {

DerivedOutput DeriveOutputPath(std::string_view input_path, std::string_view output_extension,
                               PathStyle style) {
  const PathParts parts = SplitPath(input_path, style);
  return {JoinPath(parts.drive, parts.folder, parts.base_name, output_extension, style),
          JoinPath(parts.drive, parts.folder, {}, {}, style)};
}

}  // namespace quorvane
