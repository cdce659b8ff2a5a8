#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/cli_texts.h"
#include "cli/dump_writer.h"
#include "cli/quoted_name.h"
#include "cli/sound_list.h"
#include "cli/stream_file_system.h"
#include "cli/terminal_columns.h"
#include "conversion/point_building.h"
#include "conversion/sound_choice.h"
#include "datum/datum.h"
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

#ifndef QUORVANE_VERSION
#error "QUORVANE_VERSION must be defined by the build"
#endif

namespace quorvane {

namespace {

// "a, b or c" (or "a, b and c"), "a、b、c" in Japanese, for a list in --help.
std::string OneOf(std::span<const std::string> items, CliLanguage language,
                  std::string_view last = " or ") {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) {
      text += language == CliLanguage::Japanese ? "、" : k + 1 == items.size() ? last : ", ";
    }
    text += items[k];
  }
  return text;
}

// A format's name as people write it; the program's own point file is named in the language.
std::string FormatName(const DocumentFormat& format, CliLanguage language) {
  if (format.extension == PointTable::kExtension) {
    return std::string(Words(language, CliText::PointFileFormat));
  }
  return std::string(format.name);
}

// The formats of the table that are read, as people name them.
std::vector<std::string> ReadFormatNames(CliLanguage language) {
  std::vector<std::string> names;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read != nullptr) names.push_back(FormatName(format, language));
  }
  return names;
}

// The footer of --help names the extensions as %1 (input) and %2 (output), and %3 stands for
// the lines on this build's datum transformation.
std::string Footer(CliLanguage language) {
  const std::string datum_lines = Worded(language, CliText::HelpDatumLines);
  return Worded(language, CliText::HelpFooter,
                {MemFile::kExtension, PointTable::kExtension, datum_lines, kGeoJsonExtension,
                 kJsonExtension, kGpxExtension, kKmlExtension, kCsvExtension, kKmzExtension});
}

// The first lines of --help: what is converted, each format read with its extension, in lines of
// at most 90 bytes.
std::string Description(CliLanguage language) {
  std::vector<std::string> documents;
  for (const DocumentFormat& format : kDocumentFormats) {
    if (format.read == nullptr) continue;
    documents.push_back(FormatName(format, language) + " (." + std::string(format.extension) + ')');
  }
  const std::string sentence =
      Worded(language, CliText::HelpDescription,
             {MemFile::kExtension, OneOf(documents, language, " and "), PointTable::kExtension});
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

// CLI11 pads an option's name to the descriptions' column by bytes; a Japanese name takes fewer
// columns than bytes, so the padding here counts the terminal's columns, as CLI11 would for ASCII.
class ColumnFormatter : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* option, bool is_positional) const override {
    std::string text = "  " + make_option_name(option, is_positional) + make_option_opts(option);
    const std::string description = make_option_desc(option);
    const std::size_t width = get_column_width();
    const std::size_t used = DisplayColumns(text);
    if (used < width) {
      text.append(width - used, ' ');
    } else if (!description.empty()) {
      text += '\n' + std::string(width, ' ');
    }
    for (const char c : description) {
      text += c;
      if (c == '\n') text.append(width, ' ');
    }
    return text + '\n';
  }
};

CommandLine UsageError(std::ostream& err, std::string_view program, CliLanguage language,
                       std::string_view reason) {
  err << program << ": " << reason << '\n' << Worded(language, CliText::TryHelp, {program}) << '\n';
  return {std::nullopt, kExitUsage};
}

std::string UnknownSoundReason(std::string_view sound, CliLanguage language) {
  std::string reason = Worded(language, CliText::UnknownSoundChoice, {QuotedArgument(sound)});
  std::vector<std::string> similar;
  for (const std::string_view name : SimilarSoundNames(sound)) similar.emplace_back(name);
  if (!similar.empty()) reason += Worded(language, CliText::DidYouMean, {OneOf(similar, language)});
  return reason;
}

// CLI11's reason for a command line it refused. Its words are English; in Japanese the reason
// is worded from the kind of error, naming the option (CLI11 puts it before the first colon) or
// the arguments it did not expect.
std::string ParseErrorReason(const CLI::ParseError& error, const CLI::App& app,
                             CliLanguage language) {
  const std::string what = error.what();
  if (language == CliLanguage::English) return what;
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    std::vector<std::string> arguments;
    for (const std::string& argument : app.remaining()) {
      arguments.push_back(QuotedArgument(argument));
    }
    return Worded(language, CliText::UnexpectedArguments, {OneOf(arguments, language)});
  }
  const std::string option = what.substr(0, what.find(':'));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return Worded(language, CliText::MissingValue, {option});
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    return Worded(language, CliText::InvalidValue, {option});
  }
  return Worded(language, CliText::BadArguments, {option});
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> argv, std::string_view program,
                             CliLanguage language, std::ostream& out, std::ostream& err) {
  CliOptions options;
  options.language = language;
  const auto words = [language](CliText text) { return std::string(Words(language, text)); };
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
  app.formatter(std::make_shared<ColumnFormatter>());
  app.get_formatter()->label("Usage", words(CliText::HelpUsage));
  app.get_formatter()->label("OPTIONS", words(CliText::HelpOptionsPlaceholder));
  app.get_formatter()->label("Positionals", words(CliText::HelpPositionals));
  // The group of every option, the help and version flags too, which are made again in it.
  app.option_defaults()->group(words(CliText::HelpOptions));
  app.set_help_flag("-h,--help", words(CliText::HelpHelp));
  app.set_version_flag("--version", std::string(program) + " " + QUORVANE_VERSION,
                       words(CliText::HelpVersion));
  std::vector<std::string> input_kinds{words(CliText::MemoryPointFile)};
  for (std::string& name : ReadFormatNames(language)) input_kinds.push_back(std::move(name));
  app.add_option(words(CliText::InputsName), options.inputs,
                 Worded(language, CliText::HelpInputs, {OneOf(input_kinds, language)}))
      ->type_name("INPUT." + std::string(MemFile::kExtension));
  CLI::Option* output_option =
      app.add_option("-o,--output", output, words(CliText::HelpOutput))->type_name("FILE");
  CLI::Option* output_dir_option =
      app.add_option("-d,--output-dir", output_dir, words(CliText::HelpOutputDir))
          ->type_name("DIR");
  // Read as text: CLI11 would take 010 as octal and 0x10 as hexadecimal, while a user means ten.
  app.add_option("-i,--icon", icon,
                 Worded(language, CliText::HelpIcon,
                        {std::to_string(kFirstIcon), std::to_string(kLastIcon),
                         std::to_string(CliOptions{}.icon_number)}))
      ->type_name("N");
  app.add_option("-s,--sound", sound, words(CliText::HelpSound))->type_name("VALUE");
  app.add_flag("--list-sounds", options.list_sounds, words(CliText::HelpListSounds));
  app.add_flag("--dump", options.dump, words(CliText::HelpDump));
  const std::vector<std::string> format_names = DumpFormatNames();
  app.add_option(
         "--format", format,
         Worded(language, CliText::HelpFormat, {OneOf(format_names, language), kTextDumpName}))
      ->type_name("FORMAT")
      ->check(CLI::IsMember(format_names));
  std::vector<std::string> datum_names;
  for (const DatumName& name : kDatumNames) datum_names.emplace_back(name.text);
  CLI::Option* datum_option = app.add_option("--datum", datum, words(CliText::HelpDatum))
                                  ->type_name("DATUM")
                                  ->check(CLI::IsMember(datum_names, CLI::ignore_case));
  app.add_flag("--merge", options.merge, words(CliText::HelpMerge));
  app.add_flag("--strict", options.strict, words(CliText::HelpStrict));
  app.add_flag("--prune", options.prune, words(CliText::HelpPrune));
  // The types are the extensions of the inputs: the one list of them, and the one dispatcher.
  std::vector<std::string> input_types{std::string(MemFile::kExtension)};
  for (const std::string_view extension : PointDocumentExtensions()) {
    input_types.emplace_back(extension);
  }
  CLI::Option* input_format_option =
      app.add_option("--input-format", input_format,
                     Worded(language, CliText::HelpInputFormat, {MemFile::kExtension}))
          ->type_name("TYPE")
          ->check(CLI::IsMember(input_types, CLI::ignore_case));
  app.add_flag("-q,--quiet", options.quiet, words(CliText::HelpQuiet));

  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    app.description(Description(language));
    app.footer(Footer(language));
    out << app.help();
    return {std::nullopt, kExitConverted};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, kExitConverted};
  } catch (const CLI::ParseError& error) {
    return UsageError(err, program, language, ParseErrorReason(error, app, language));
  }

  options.format = DumpDocumentFormat(format);
  if (options.list_sounds) {
    if (!CanListSounds(options.format)) {
      return UsageError(err, program, language,
                        Worded(language, CliText::ListSoundsFormat, {QuotedArgument(format)}));
    }
    return {options, kExitConverted};
  }

  options.icon_given = app.count("--icon") > 0;
  if (options.icon_given) {
    const std::optional<int> number = DecimalNumber(icon);
    const std::string first = std::to_string(kFirstIcon);
    const std::string last = std::to_string(kLastIcon);
    if (!number) {
      return UsageError(err, program, language,
                        Worded(language, CliText::IconNotDecimal, {first, last, icon}));
    }
    if (*number < kFirstIcon || *number > kLastIcon) {
      return UsageError(
          err, program, language,
          Worded(language, CliText::IconOutOfRange, {first, last, std::to_string(*number)}));
    }
    options.icon_number = *number;
  }
  options.sound_given = app.count("--sound") > 0;
  if (options.sound_given) {
    const std::optional<int> row = ResolveSound(sound);
    if (!row) return UsageError(err, program, language, UnknownSoundReason(sound, language));
    options.voice_row = *row;
  }
  const bool output_given = output_option->count() > 0;
  const bool output_dir_given = output_dir_option->count() > 0;
  if (output_given && output_dir_given) {
    return UsageError(err, program, language, words(CliText::OutputWithOutputDir));
  }
  if (options.dump && output_dir_given) {
    return UsageError(err, program, language, words(CliText::DumpWithOutputDir));
  }
  if (options.merge && options.dump) {
    return UsageError(err, program, language, words(CliText::MergeWithDump));
  }
  if (options.prune && options.dump) {
    return UsageError(err, program, language, words(CliText::PruneWithDump));
  }
  if (options.merge && !output_given) {
    return UsageError(err, program, language, words(CliText::MergeWithoutOutput));
  }
  options.datum = ParseDatum(datum).value_or(Datum::Tokyo);
  options.datum_given = datum_option->count() > 0;
  if (options.inputs.empty()) return UsageError(err, program, language, words(CliText::NoInput));
  // "-" is standard input, which can be read once and has no name to derive an output from.
  const auto standard_inputs = std::ranges::count(options.inputs, kStandardStreamArgument);
  const bool reads_standard_input = standard_inputs > 0;
  if (reads_standard_input && options.inputs.size() > 1 &&
      (!options.merge || standard_inputs > 1)) {
    return UsageError(
        err, program, language,
        words(options.merge ? CliText::StandardInputTwice : CliText::StandardInputNotAlone));
  }
  if (input_format_option->count() > 0) {
    if (!reads_standard_input) {
      return UsageError(err, program, language, words(CliText::InputFormatWithoutStandardInput));
    }
  }
  if (reads_standard_input && output_dir_given) {
    return UsageError(err, program, language, words(CliText::StandardInputWithOutputDir));
  }
  if (reads_standard_input) {
    std::ranges::replace(options.inputs, std::string(kStandardStreamArgument),
                         StandardInputName(input_format));
  }
  if (output_given) {
    if (output.empty()) return UsageError(err, program, language, words(CliText::OutputNeedsName));
    // A dump is one document for all inputs, as is a merge; a conversion writes one file per
    // input.
    if (!options.dump && !options.merge && options.inputs.size() > 1) {
      return UsageError(err, program, language, words(CliText::OutputOfSeveralInputs));
    }
    if (output == kStandardStreamArgument) {
      // A dump goes to standard output anyway.
      if (!options.dump) options.output = std::string(kStandardOutputName);
    } else {
      options.output = NativePathFromUtf8(output);
      if (!options.output)
        return UsageError(err, program, language, NotNativeNameMessage(output, language));
    }
  } else if (reads_standard_input && !options.dump) {
    options.output = std::string(kStandardOutputName);
  }
  if (output_dir_given) {
    // An empty folder name would put the outputs at the root of the file system.
    if (output_dir.empty())
      return UsageError(err, program, language, words(CliText::OutputDirNeedsName));
    options.output_dir = NativePathFromUtf8(output_dir);
    if (!options.output_dir)
      return UsageError(err, program, language, NotNativeNameMessage(output_dir, language));
  }
  return {options, kExitConverted};
}

}  // namespace quorvane
