#pragma once

#include <string>
#include <string_view>

#include "paths/path_rules.h"

// The output name that belongs to an input name, for the dialog and the command-line converter.
namespace quorvane {

struct DerivedOutput {
  std::string output_path;   // input's drive, folder and base name with "." + extension
  std::string input_folder;  // input's drive and folder, e.g. "C:\data\" or "/data/", or empty
};

// `output_extension` is given without its dot ("pmf").
DerivedOutput DeriveOutputPath(std::string_view input_path, std::string_view output_extension,
                               PathStyle style = kNativePathStyle);

}  // namespace quorvane
