#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/cli_language.h"

// Every word the converter prints, in each language it speaks, in one table (cli_texts.cpp).
// A text names its values %1, %2, ...: file names, numbers, a format's or a point's name, which
// stay as they are in either language.
namespace quorvane {

enum class CliText {
  // Names and reasons of the converter's own.
  StandardInput,
  StandardOutput,
  WrongInputType,   // %1: the extension
  WrongOutputType,  // %1: the extension
  NotNativeName,    // %1: the name
  StandardOutputNotWritten,
  OutputFolderNotFolder,
  OutputFolderMissing,
  OutputAlreadyWritten,  // %1: the output
  NotConverted,
  NothingWritten,            // %1: the reason before it
  NoDocumentInput,           // a merge of nothing
  OutputIsInput,             // %1: the output
  TooManyForStandardOutput,  // %1: a point file's capacity
  NoInputRead,
  DumpReplacesInput,
  NoPlaceKept,     // %1: the point's index, %2 and %3: its coordinate texts
  NoPlaceLeftOut,  // as NoPlaceKept
  // Success lines and counts.
  Converted,           // %1 -> %2, %3: the count
  ConvertedIntoFiles,  // %1 -> %2 .. %3, %4: the count, %5: the number of files
  Points,              // %1
  OnePoint,
  Inputs,  // %1
  OneInput,
  Removed,                 // %1: the file, %2: the output of the set
  LeftoverNotRemoved,      // %1: the output of the set
  NotPointFileNotRemoved,  // %1: the output of the set
  LeftoverKept,            // %1: the output of the set
  // What happened to the points brought in (the rest of the line is the words floor's).
  Warning,  // %1: the rest of the line
  // The headings of --dump's table.
  NameText,
  ExtraText,
  DigitsHeading,
  LongitudeHeading,
  LatitudeHeading,
  LongitudeDegreesHeading,
  LatitudeDegreesHeading,
  // The command line.
  TryHelp,  // %1: the program
  HelpUsage,
  HelpOptions,
  HelpOptionsPlaceholder,
  HelpPositionals,
  InputsName,
  HelpHelp,
  HelpVersion,
  HelpDescription,  // %1: the memory-point extension, %2: the formats read, %3: the output's
  HelpInputs,       // %1: the kinds of input
  MemoryPointFile,
  PointFileFormat,
  HelpOutput,
  HelpOutputDir,
  HelpIcon,  // %1..%2: the range, %3: the default
  HelpSound,
  HelpListSounds,
  HelpDump,
  HelpFormat,  // %1: the formats, %2: the default
  HelpDatum,
  HelpMerge,
  HelpStrict,
  HelpPrune,
  HelpInputFormat,  // %1: the default
  HelpQuiet,
  HelpFooter,          // the extensions as --help names them, %3: the datum lines
  HelpDatumLines,      // the datum transformation's methods and their accuracy
  ListSoundsFormat,    // %1: the format given
  IconNotDecimal,      // %1..%2: the range, %3: the value
  IconOutOfRange,      // %1..%2: the range, %3: the value
  UnknownSoundChoice,  // %1: the value
  DidYouMean,          // %1: the names
  OutputWithOutputDir,
  DumpWithOutputDir,
  MergeWithDump,
  PruneWithDump,
  MergeWithoutOutput,
  NoInput,
  StandardInputTwice,
  StandardInputNotAlone,
  InputFormatWithoutStandardInput,
  StandardInputWithOutputDir,
  OutputNeedsName,
  OutputOfSeveralInputs,
  OutputDirNeedsName,
  UnexpectedArguments,  // %1: the arguments
  MissingValue,         // %1: the option
  InvalidValue,         // %1: the option and its value as CLI11 names them
  BadArguments,         // %1: CLI11's reason, for what the converter's options cannot meet
  kCount,
};

// The text of `text` in `language`, with its %N as they are.
[[nodiscard]] std::string_view Words(CliLanguage language, CliText text);

// The text with each %N replaced by the Nth value (counted from 1).
[[nodiscard]] std::string Worded(CliLanguage language, CliText text,
                                 std::initializer_list<std::string_view> values = {});

}  // namespace quorvane
