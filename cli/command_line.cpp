#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/dump_writer.h"
#include "cli/quoted_name.h"
#include "cli/sound_list.h"
#include "cli/stream_file_system.h"
#include "conversion/point_building.h"
#include "conversion/sound_choice.h"
#include "datum/wgs84_position.h"
#include "formats/csv/csv_reader.h"
#include "formats/geojson/geojson_reader.h"
#include "formats/gpx/gpx_reader.h"
#include "formats/kml/kml_reader.h"
#include "formats/kmz/kmz_reader.h"
#include "import/document_formats.h"
#include "import/point_document.h"
#include "memfile/mem_file.h"
#include "platform/native_path.h"
#include "pointfile/point_table.h"
#include "text/cp932.h"

#ifndef QUORVANE_VERSION
#error "QUORVANE_VERSION must be defined by the build"
#endif

namespace quorvane {

namespace {

// "a, b or c" (or "a, b and c"), for a list in --help.
std::string OneOf(std::span<const std::string> items, std::string_view last = " or ") {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? last : ", ";
    text += items[k];
  }
  return text;
}

// The formats of the table that are read, as people name them.
std::vector<std::string> ReadFormatNames() {
  std::vector<std::string> names;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read != nullptr) names.emplace_back(format.name);
  }
  return names;
}

std::string IconRangeText() {
  return "Icon number " + std::to_string(kFirstIcon) + ".." + std::to_string(kLastIcon);
}

// The texts of --help name the extensions as %1 (input) and %2 (output), and %3 stands for
// the lines on this build's datum transformation; FilledIn puts them in.
std::string FilledIn(std::string_view format) {
  const std::string_view facts[] = {
      MemFile::kExtension, PointTable::kExtension, Wgs84Positions::HelpLines(),
      kGeoJsonExtension,   kJsonExtension,         kGpxExtension,
      kKmlExtension,       kCsvExtension,          kKmzExtension};
  return FormatCp932Numbered(format, facts);
}

// The first lines of --help: what is converted, each format read with its extension, in lines of
// at most 90 columns.
std::string Description() {
  std::vector<std::string> documents;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read == nullptr) continue;
    documents.push_back(std::string(format.name) + " (." + std::string(format.extension) + ')');
  }
  const std::string sentence = FilledIn("Converts memory-point files (.%1) and the points of " +
                                        OneOf(documents, " and ") + " into point files (.%2).");
  std::string text;
  std::string line;
  std::istringstream words(sentence);
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > 90) {
      text += line + '\n';
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  return text + line;
}

constexpr std::string_view kFooter =
    "Each input is converted as the dialog converts it, into a point file beside it under\n"
    "the same name with .%2 (or the file named by -o, or the same name in the folder named\n"
    "by -d). Each success is reported on standard output as 'INPUT -> OUTPUT (N points)',\n"
    "or 'INPUT -> OUTPUT .. OUTPUT-K (N points in K files)' when the points fill several;\n"
    "each failure is one line on standard error naming its file. Names are quoted as ls\n"
    "quotes them, control characters as $'\\n' escapes. Points after the first blank entry\n"
    "are not converted; a file that has some gets a warning with their count. The default\n"
    "sound is row 0, no sound; --list-sounds shows them all. -s takes full-width digits\n"
    "and letters as ASCII.\n"
    "\n"
    "The input - (alone) reads standard input and writes to standard output unless -o names\n"
    "a file; -o - writes the point file to standard output, with no other text there.\n"
    "Standard input is a .%1 unless --input-format names its type (gpx, csv, ...).\n"
    "\n"
    "A GeoJSON (.%4, .%5), GPX (.%6), KML (.%7, zipped .%9), CSV (.%8, .tsv: UTF-8, CP932 or\n"
    "UTF-16, comma or tab) or point file (.%2) input gives a point file as a .%1 does: its\n"
    "Point features (each position of a MultiPoint, a saved place's name and address), its\n"
    "waypoints (its route points when it has none; tracks are passed over), its Placemarks\n"
    "with a Point, its rows, or its points read back. Positions are taken from WGS 84 to the\n"
    "Tokyo datum (--datum tokyo: taken as they are); Quorvane's own dumps read back exactly.\n"
    "Names go into Shift-JIS, a character without a form there as its look-alike, its NFKC\n"
    "form or '?' (--strict: the point is left out instead), cut at 20 bytes; digits keep at\n"
    "most 10. A point may name its icon (1..31) and sound; else -i and -s apply. More than\n"
    "200 points go into NAME.%2, NAME-2.%2 and so on. Each change is a warning, each point\n"
    "left out a line naming the file and the point. An output that would replace its own\n"
    "input is refused. --merge -o OUT.%2 puts the points of all inputs, of any of these\n"
    "kinds, into OUT.%2 (and OUT-2.%2 ...) in the order given.\n"
    "\n"
    "The files of a set are all written before any replaces its old file, so a failure\n"
    "leaves the old set whole. A file of an earlier, longer set that the new one does not\n"
    "replace (NAME-3.%2 when it ends at NAME-2.%2) is named in a warning (exit status 1);\n"
    "--prune removes those that are point files and names each one removed.\n"
    "\n"
    "--dump prints, per point, the index, name, second text, digits, longitude and latitude\n"
    "as the point file carries them and in decimal degrees, all inputs in one document, on\n"
    "standard output or into the file named by -o. Formats: text (a table per input), csv\n"
    "(with a WKT column that GDAL reads as the position), json, geojson (RFC 7946), gpx\n"
    "(GPX 1.1 waypoints; sym says 'icon N' and the sound's name when -i or -s is given) and\n"
    "kml, all in UTF-8; a byte that is no Shift-JIS character shows as U+FFFD.\n"
    "\n"
    "--datum names the datum of the coordinates in the inputs: tokyo (EPSG:4301, the old\n"
    "Japanese datum that such units commonly keep; the default for .%1) or wgs84\n"
    "(EPSG:4326; the default for the decimal positions of GeoJSON, GPX, KML and CSV). The\n"
    "DMS texts of a .%1, of a .%2 and of Quorvane's own dumps are always Tokyo datum.\n"
    "%3"
    "The texts as the point file carries them, and the point files, are never changed.\n"
    "\n"
    "Exit status: 0 when every input was converted (or dumped), 1 when at least one failed\n"
    "or a point was left out (the others are still done), 2 for a usage error.\n"
    "\n"
    "Examples:\n"
    "  quorvane-convert -i 5 -s 00DC -d out routes/*.%1\n"
    "  quorvane-convert --dump --format geojson -o points.geojson routes/*.%1\n"
    "  quorvane-convert --dump --format gpx --datum wgs84 -i 5 -o points.gpx route.%1\n"
    "  quorvane-convert -i 5 -s 00DC shops.%4 trip.%6\n"
    "  quorvane-convert --merge -o all.%2 route.%1 shops.%8 trip.%6";

// A number as a person types it: decimal digits only, leading zeros meaning nothing (010 is ten,
// 08 is eight); no sign, no base prefix such as 0x.
std::optional<int> DecimalNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

CommandLine UsageError(std::ostream& err, std::string_view program, std::string_view reason) {
  err << program << ": " << reason << '\n'
      << "Try '" << program << " --help' for more information.\n";
  return {std::nullopt, kExitUsage};
}

std::string UnknownSoundReason(std::string_view sound) {
  std::string reason = "unknown sound " + QuotedArgument(sound) +
                       ": give a row 0..64, a four-digit code or a name of --list-sounds";
  const std::vector<std::string_view> similar = SimilarSoundNames(sound);
  for (std::size_t k = 0; k < similar.size(); ++k) {
    reason += k == 0 ? "; did you mean " : k + 1 == similar.size() ? " or " : ", ";
    reason += similar[k];
  }
  if (!similar.empty()) reason += '?';
  return reason;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> argv, std::string_view program,
                             std::ostream& out, std::ostream& err) {
  CliOptions options;
  std::string output;
  std::string output_dir;
  std::string icon;
  std::string sound;
  std::string format = std::string(kTextDumpName);
  std::string datum = "tokyo";
  std::string input_format = std::string(MemFile::kExtension);

  // The description and the footer are filled in when --help asks for them: a conversion has
  // no use for them.
  CLI::App app{"", std::string(program)};
  app.set_version_flag("--version", std::string(program) + " " + QUORVANE_VERSION);
  std::vector<std::string> input_kinds{"memory-point file"};
  for (std::string& name : ReadFormatNames()) input_kinds.push_back(std::move(name));
  app.add_option("inputs", options.inputs, "Files to convert: " + OneOf(input_kinds))
      ->type_name(FilledIn("INPUT.%1"));
  CLI::Option* output_option =
      app.add_option("-o,--output", output,
                     "Output path, for a single input or the dump; - for standard output")
          ->type_name("FILE");
  CLI::Option* output_dir_option =
      app.add_option("-d,--output-dir", output_dir, "Write every output into DIR")
          ->type_name("DIR");
  // Read as text: CLI11 would take 010 as octal and 0x10 as hexadecimal, while a user means ten.
  app.add_option("-i,--icon", icon,
                 IconRangeText() + " (default " + std::to_string(CliOptions{}.icon_number) + ")")
      ->type_name("N");
  app.add_option("-s,--sound", sound,
                 "Sound: row 0..64, code such as 00DC, or name (full-width digits alike)")
      ->type_name("VALUE");
  app.add_flag("--list-sounds", options.list_sounds,
               "Print the 65 sounds (row, code, name); --format text, csv or json");
  app.add_flag("--dump", options.dump, "Print the points of the inputs, convert nothing");
  const std::vector<std::string> format_names = DumpFormatNames();
  app.add_option("--format", format,
                 "Format of --dump: " + OneOf(format_names) + " (default " +
                     std::string(kTextDumpName) + "); of --list-sounds: text, csv or json")
      ->type_name("FORMAT")
      ->check(CLI::IsMember(format_names));
  std::vector<std::string> datum_names;
  for (const DatumName& name : kDatumNames) datum_names.emplace_back(name.text);
  CLI::Option* datum_option =
      app.add_option("--datum", datum,
                     "Datum of the input coordinates: tokyo (EPSG:4301, default for .mem; a dump "
                     "moves it to WGS 84 by GSI's grid) or wgs84 (EPSG:4326, default for "
                     "GeoJSON, GPX, KML and CSV)")
          ->type_name("DATUM")
          ->check(CLI::IsMember(datum_names, CLI::ignore_case));
  app.add_flag("--merge", options.merge,
               "Put the points of all inputs into the one point file named by --output");
  app.add_flag("--strict", options.strict,
               "Leave out a point whose name or second text would get '?' for a character");
  app.add_flag("--prune", options.prune,
               "Remove the point files of an earlier, longer set that the new one leaves");
  // The types are the extensions of the inputs: the one list of them, and the one dispatcher.
  std::vector<std::string> input_types{std::string(MemFile::kExtension)};
  for (const std::string_view extension : PointDocumentExtensions()) {
    input_types.emplace_back(extension);
  }
  CLI::Option* input_format_option =
      app.add_option("--input-format", input_format,
                     "Type of standard input (-), by its extension (default " +
                         std::string(MemFile::kExtension) + ")")
          ->type_name("TYPE")
          ->check(CLI::IsMember(input_types, CLI::ignore_case));
  app.add_flag("-q,--quiet", options.quiet, "No progress line, no success lines");

  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    app.description(Description());
    app.footer(FilledIn(kFooter));
    out << app.help();
    return {std::nullopt, kExitConverted};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, kExitConverted};
  } catch (const CLI::ParseError& error) {
    return UsageError(err, program, error.what());
  }

  options.format = DumpDocumentFormat(format);
  if (options.list_sounds) {
    if (!CanListSounds(options.format)) {
      return UsageError(err, program,
                        "--list-sounds prints text, csv or json, not " + QuotedArgument(format));
    }
    return {options, kExitConverted};
  }

  options.icon_given = app.count("--icon") > 0;
  if (options.icon_given) {
    const std::optional<int> number = DecimalNumber(icon);
    const std::string range = "the icon number must be " + std::to_string(kFirstIcon) + " to " +
                              std::to_string(kLastIcon);
    if (!number) {
      return UsageError(err, program, range + " in decimal digits, not '" + icon + "'");
    }
    if (*number < kFirstIcon || *number > kLastIcon) {
      return UsageError(err, program, range + ", not " + std::to_string(*number));
    }
    options.icon_number = *number;
  }
  options.sound_given = app.count("--sound") > 0;
  if (options.sound_given) {
    const std::optional<int> row = ResolveSound(sound);
    if (!row) return UsageError(err, program, UnknownSoundReason(sound));
    options.voice_row = *row;
  }
  const bool output_given = output_option->count() > 0;
  const bool output_dir_given = output_dir_option->count() > 0;
  if (output_given && output_dir_given) {
    return UsageError(err, program, "--output and --output-dir cannot be used together");
  }
  if (options.dump && output_dir_given) {
    return UsageError(err, program,
                      "--dump writes one document; name its file with --output, not --output-dir");
  }
  if (options.merge && options.dump) {
    return UsageError(err, program, "--merge writes a point file; --dump writes none");
  }
  if (options.prune && options.dump) {
    return UsageError(err, program,
                      "--prune removes files of a point-file set; --dump writes none");
  }
  if (options.merge && !output_given) {
    return UsageError(err, program,
                      "--merge puts all points into one point file; name it with --output");
  }
  options.datum = ParseDatum(datum).value_or(Datum::Tokyo);
  options.datum_given = datum_option->count() > 0;
  if (options.inputs.empty()) return UsageError(err, program, "no input file given");
  // "-" is standard input, which can be read once and has no name to derive an output from.
  const auto standard_inputs = std::ranges::count(options.inputs, kStandardStreamArgument);
  const bool reads_standard_input = standard_inputs > 0;
  if (reads_standard_input && options.inputs.size() > 1 &&
      (!options.merge || standard_inputs > 1)) {
    return UsageError(err, program,
                      options.merge ? "standard input ('-') can be read only once"
                                    : "standard input ('-') can only be the one input");
  }
  if (input_format_option->count() > 0) {
    if (!reads_standard_input) {
      return UsageError(err, program, "--input-format names the type of standard input ('-')");
    }
  }
  if (reads_standard_input && output_dir_given) {
    return UsageError(err, program,
                      "standard input ('-') has no name to write under --output-dir; name the "
                      "output with --output");
  }
  if (reads_standard_input) {
    std::ranges::replace(options.inputs, std::string(kStandardStreamArgument),
                         StandardInputName(input_format));
  }
  if (output_given) {
    if (output.empty()) return UsageError(err, program, "--output needs a file name");
    // A dump is one document for all inputs, as is a merge; a conversion writes one file per
    // input.
    if (!options.dump && !options.merge && options.inputs.size() > 1) {
      return UsageError(err, program,
                        "--output names the output of a single input; use --output-dir for "
                        "several inputs");
    }
    if (output == kStandardStreamArgument) {
      // A dump goes to standard output anyway.
      if (!options.dump) options.output = std::string(kStandardOutputName);
    } else {
      options.output = NativePathFromUtf8(output);
      if (!options.output) return UsageError(err, program, NotNativeNameMessage(output));
    }
  } else if (reads_standard_input && !options.dump) {
    options.output = std::string(kStandardOutputName);
  }
  if (output_dir_given) {
    // An empty folder name would put the outputs at the root of the file system.
    if (output_dir.empty()) return UsageError(err, program, "--output-dir needs a folder name");
    options.output_dir = NativePathFromUtf8(output_dir);
    if (!options.output_dir) return UsageError(err, program, NotNativeNameMessage(output_dir));
  }
  return {options, kExitConverted};
}

}  // namespace quorvane
