#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_language.h"
#include "cli/dump_writer.h"
#include "conversion/point_building.h"
#include "datum/datum.h"

namespace quorvane {

// What one call of the command-line converter is asked to do. File names are the arguments'
// bytes exactly as the terminal gave them: native names (platform/native_path.h), which every file
// operation uses unchanged and only messages convert, to show them. The argument "-" is
// given as kStandardInputName or kStandardOutputName (cli/standard_streams.h).
struct CliOptions {
  std::vector<std::string> inputs;
  std::optional<std::string> output;      // -o: a single input's point file, or the dump
  std::optional<std::string> output_dir;  // -d
  int icon_number = kFirstIcon;           // kFirstIcon..kLastIcon
  int voice_row = 0;                      // a row of the VoiceGuidanceTable
  bool icon_given = false;                // -i or -s was named: a GPX dump shows them
  bool sound_given = false;
  bool list_sounds = false;
  bool dump = false;
  // --format: a format of the table that is written, or nullptr for the text table.
  const DocumentFormat* format = nullptr;
  Datum datum = Datum::Tokyo;  // of the coordinates in the inputs, for --dump
  bool datum_given = false;    // map documents are WGS 84 unless --datum says otherwise
  bool quiet = false;
  // The points of all inputs into the one output -o names.
  bool merge = false;
  // A point whose name or second text has a character without a CP932 form is skipped.
  bool strict = false;
  // The point files of an earlier, longer set that a new set leaves are removed.
  bool prune = false;
  // The language of every line printed, the user's (UserLanguage), decided once by main.
  CliLanguage language = CliLanguage::English;
};

}  // namespace quorvane
