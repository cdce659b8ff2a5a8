/*
 * Holds every message, help and heading text of the converter in English and Japanese, one row per
 * CliText, and fills their numbered placeholders. Words picks a row by the enum's value and
 * returns that language's column; Worded takes the same text and puts the caller's values in place
 * of each %1..%9. Three compile-time checks keep the table matched to the enum: one row per text,
 * rows in the enum's order, and no empty column. A new CliText therefore needs a row at the same
 * position, worded in both languages, or the build stops. The texts are string literals, so the
 * views Words returns stay valid for the whole run.
 */
#include "cli/cli_texts.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// One row of the table. It repeats the text it words so that InOrder can check the row's position,
// and it carries that text's words in each language.
struct Wording {
  CliText text;
  std::string_view english;
  // Worded fills placeholders by number, not by position. A Japanese text may therefore place
  // %1..%N in its own word order, and each placeholder still gets the value meant for it.
  std::string_view japanese;
};

// The rows follow CliText's order because Words indexes this array by the enum's value; a row out
// of place would print another message's words. A placeholder %N stands for the N-th value given
// to Worded. The same number may appear several times, as %2 does in the help footer, and each
// occurrence gets the same value. A text may also leave out numbers that are given. Rows whose
// English is only %1 print the value alone, while their Japanese adds its own lead-in before it.
constexpr Wording kWordings[] = {
    {CliText::StandardInput, "standard input", "標準入力"},
    {CliText::StandardOutput, "standard output", "標準出力"},
    {CliText::WrongInputType, "not a memory-point file name; the input must end in .%1",
     "メモリーポイントファイルの名前ではありません (入力の名前は .%1 で終わること)"},
    {CliText::WrongOutputType, "not a point-file name; the output must end in .%1",
     "ポイントファイルの名前ではありません (出力の名前は .%1 で終わること)"},
    {CliText::NotNativeName, "%1: the name cannot be written in code page 932",
     "%1: この名前はコードページ 932 で表せません"},
    {CliText::StandardOutputNotWritten, "the standard output could not be written",
     "標準出力に書き込めませんでした"},
    {CliText::OutputFolderNotFolder, "the output folder is no folder; nothing was converted",
     "出力先はフォルダーではありません。何も変換していません"},
    {CliText::OutputFolderMissing, "the output folder does not exist; nothing was converted",
     "出力先のフォルダーがありません。何も変換していません"},
    {CliText::OutputAlreadyWritten,
     "its output %1 was already written by this call from another input; skipped so that it is "
     "not replaced",
     "出力 %1 にはこの実行で別の入力を書き込み済みのため、上書きせずに飛ばしました"},
    {CliText::NotConverted, "not converted", "変換できませんでした"},
    {CliText::NothingWritten, "%1; nothing was written", "%1 (何も書き込んでいません)"},
    {CliText::NoDocumentInput,
     "no memory-point file and no document points are brought in from; nothing was written",
     "取り込めるメモリーポイントファイルも文書もありません。何も書き込んでいません"},
    {CliText::OutputIsInput,
     "the output %1 is this input itself; nothing was written (name another file with --output)",
     "出力 %1 はこの入力そのものです。何も書き込んでいません (--output で別のファイルを指定)"},
    {CliText::TooManyForStandardOutput,
     "has more than %1 points, for more than one point file; name the output with --output, not "
     "'-'",
     "%1 地点を超え、ポイントファイル 1 つに収まりません。出力は '-' ではなく --output "
     "で指定してください"},
    {CliText::NoInputRead, "no input could be read; nothing was written",
     "どの入力も読み込めませんでした。何も書き込んでいません"},
    {CliText::DumpReplacesInput,
     "is one of the inputs; the dump would replace it, so nothing was written",
     "入力の 1 つです。上書きしてしまうため、何も書き込んでいません"},
    {CliText::NoPlaceKept,
     "point %1 (longitude %2, latitude %3) is no place on the earth; written without a position",
     "地点 %1 (経度 %2、緯度 %3) は地球上の位置ではないため、位置なしで出力"},
    {CliText::NoPlaceLeftOut,
     "point %1 (longitude %2, latitude %3) is no place on the earth; left out, this format needs "
     "one",
     "地点 %1 (経度 %2、緯度 %3) は地球上の位置ではなく、この形式には位置が必要なため除外"},
    {CliText::Converted, "%1 -> %2 (%3)", "%1 -> %2 (%3)"},
    {CliText::ConvertedIntoFiles, "%1 -> %2 .. %3 (%4 in %5 files)",
     "%1 -> %2 .. %3 (%4、%5 ファイル)"},
    {CliText::Points, "%1 points", "%1 地点"},
    {CliText::OnePoint, "1 point", "1 地点"},
    {CliText::Inputs, "%1 inputs", "入力 %1 件"},
    {CliText::OneInput, "1 input", "入力 1 件"},
    {CliText::Removed, "removed %1 (left from an earlier, longer set of %2)",
     "%1 を削除 (%2 の以前の長い組の残り)"},
    {CliText::LeftoverNotRemoved, "left from an earlier, longer set of %1, could not be removed",
     "%1 の以前の長い組の残りですが、削除できませんでした"},
    {CliText::NotPointFileNotRemoved,
     "warning: follows the files of %1 but is no point file; not removed",
     "警告: %1 の組に続く名前ですが、ポイントファイルではないため削除しません"},
    {CliText::LeftoverKept,
     "warning: left from an earlier, longer set of %1, which now ends before it; remove it or run "
     "with --prune",
     "警告: %1 の以前の長い組の残りです (今の組はその前で終わります)。削除するか、--prune "
     "を付けて実行してください"},
    {CliText::Warning, "warning: %1", "警告: %1"},
    {CliText::NameText, "name", "名称"},
    {CliText::ExtraText, "second text", "補足"},
    {CliText::DigitsHeading, "digits", "数字"},
    {CliText::LongitudeHeading, "longitude", "経度"},
    {CliText::LatitudeHeading, "latitude", "緯度"},
    {CliText::LongitudeDegreesHeading, "lon (deg)", "経度 (度)"},
    {CliText::LatitudeDegreesHeading, "lat (deg)", "緯度 (度)"},
    {CliText::TryHelp, "Try '%1 --help' for more information.",
     "詳しくは '%1 --help' を実行してください。"},
    {CliText::HelpUsage, "Usage", "使い方"},
    {CliText::HelpOptions, "Options", "オプション"},
    {CliText::HelpOptionsPlaceholder, "OPTIONS", "オプション"},
    {CliText::HelpPositionals, "Positionals", "引数"},
    {CliText::InputsName, "inputs", "入力"},
    {CliText::HelpHelp, "Print this help message and exit", "このヘルプを表示して終了"},
    {CliText::HelpVersion, "Display program version information and exit",
     "バージョンを表示して終了"},
    {CliText::HelpDescription,
     "Converts memory-point files (.%1) and the points of %2 into point files (.%3).",
     "メモリーポイントファイル (.%1) と %2 の地点を、ポイントファイル (.%3) に変換します。"},
    {CliText::HelpInputs, "Files to convert: %1", "変換するファイル: %1"},
    {CliText::MemoryPointFile, "memory-point file", "メモリーポイントファイル"},
    {CliText::PointFileFormat, "point file", "ポイントファイル"},
    {CliText::HelpOutput, "Output path, for a single input or the dump; - for standard output",
     "出力先 (入力が 1 つのとき、またはダンプの出力先)。- は標準出力"},
    {CliText::HelpOutputDir, "Write every output into DIR", "すべての出力を DIR に書き込む"},
    {CliText::HelpIcon, "Icon number %1..%2 (default %3)", "アイコン番号 %1..%2 (既定値 %3)"},
    {CliText::HelpSound, "Sound: row 0..64, code such as 00DC, or name (full-width digits alike)",
     "音声案内: 行 0..64、00DC のようなコード、または名前 (全角の数字も可)"},
    {CliText::HelpListSounds, "Print the 65 sounds (row, code, name); --format text, csv or json",
     "65 の音声案内 (行、コード、名前) を表示。--format で text、csv、json を選択"},
    {CliText::HelpDump, "Print the points of the inputs, convert nothing",
     "入力の地点を表示し、何も変換しない"},
    {CliText::HelpFormat, "Format of --dump: %1 (default %2); of --list-sounds: text, csv or json",
     "--dump の形式: %1 (既定値 %2)。--list-sounds の形式: text、csv、json"},
    {CliText::HelpDatum,
     "Datum of the input coordinates: tokyo (EPSG:4301, default for .mem; a dump moves it to WGS "
     "84 by GSI's grid) or wgs84 (EPSG:4326, default for GeoJSON, GPX, KML and CSV)",
     "入力の座標の測地系: tokyo (日本測地系 EPSG:4301、.mem の既定値。ダンプでは国土地理院の"
     "グリッドで世界測地系に変換) または wgs84 (EPSG:4326、GeoJSON、GPX、KML、CSV の既定値)"},
    {CliText::HelpMerge, "Put the points of all inputs into the one point file named by --output",
     "すべての入力の地点を、--output で指定した 1 つのポイントファイルにまとめる"},
    {CliText::HelpStrict,
     "Leave out a point whose name or second text would get '?' for a character",
     "名称か補足の文字が '?' になる地点を除外する"},
    {CliText::HelpPrune, "Remove the point files of an earlier, longer set that the new one leaves",
     "以前の長い組の残りのポイントファイルを削除する"},
    {CliText::HelpInputFormat, "Type of standard input (-), by its extension (default %1)",
     "標準入力 (-) の種類を拡張子で指定 (既定値 %1)"},
    {CliText::HelpQuiet, "No progress line, no success lines",
     "進行状況の行と成功の行を表示しない"},
    {CliText::HelpFooter,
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
     "  quorvane-convert --merge -o all.%2 route.%1 shops.%8 trip.%6",
     "入力はそれぞれダイアログと同じように変換し、同じ名前で拡張子 .%2 のポイントファイルを\n"
     "入力の隣に書き込みます (-o で指定したファイル、または -d で指定したフォルダーの同じ名前\n"
     "にも書き込めます)。成功は標準出力に「入力 -> 出力 (N 地点)」、地点が複数のファイルに\n"
     "分かれるときは「入力 -> 出力 .. 出力-K (N 地点、K ファイル)」と表示します。失敗は 1 件\n"
     "ごとにファイル名を含む 1 行を標準エラー出力に表示します。名前は ls と同じように引用符で\n"
     "囲み、制御文字は $'\\n' の形で表します。最初の空き項目の後の地点は変換せず、その数を\n"
     "警告します。音声案内の既定値は行 0 (設定なし) で、--list-sounds で一覧を表示します。\n"
     "-s では全角の数字と英字も使えます。\n"
     "\n"
     "入力 - (単独) は標準入力を読み込み、-o でファイルを指定しなければ標準出力に書き込みます。\n"
     "-o - はポイントファイルを標準出力に書き込み、ほかには何も出力しません。標準入力は\n"
     "--input-format で種類 (gpx、csv など) を指定しなければ .%1 として読み込みます。\n"
     "\n"
     "GeoJSON (.%4、.%5)、GPX (.%6)、KML (.%7、ZIP 圧縮の .%9)、CSV (.%8、.tsv: UTF-8、CP932、\n"
     "UTF-16、カンマ区切りまたはタブ区切り)、ポイントファイル (.%2) の入力も .%1 と同じように\n"
     "ポイントファイルにします。取り込むのは、点の地物 (MultiPoint の各位置、保存した場所の\n"
     "名前と住所)、ウェイポイント (ないときはルートの点。トラックは読み飛ばし)、点を持つ\n"
     "Placemark、表の行、ポイントファイルの地点です。位置は世界測地系 (WGS 84) から日本測地系\n"
     "に変換します (--datum tokyo のときはそのまま)。Quorvane のダンプは元のとおりに読み戻せ\n"
     "ます。名称は Shift_JIS にし、表せない文字は似た文字、NFKC の形、または '?' にして\n"
     "(--strict のときはその地点を除外)、20 バイトで切ります。数字は 10 桁までです。地点ごとに\n"
     "アイコン (1..31) と音声案内を指定でき、ないときは -i と -s を使います。200 地点を超えると\n"
     "名前.%2、名前-2.%2 のように分けて書き込みます。変更はそれぞれ警告し、除外した地点はファイル\n"
     "と地点を示す 1 行で知らせます。入力そのものを上書きする出力は拒否します。--merge -o\n"
     "OUT.%2 は、すべての入力 (どの種類でも) の地点を、指定した順に OUT.%2 (と OUT-2.%2 ...)\n"
     "にまとめます。\n"
     "\n"
     "組のファイルは、すべて書き込んでから古いファイルと置き換えるため、失敗しても古い組は\n"
     "そのまま残ります。以前の長い組のファイルのうち新しい組が置き換えないもの (名前-2.%2 で\n"
     "終わるときの 名前-3.%2) は警告で示します (終了ステータス 1)。--prune を付けると、その\n"
     "うちポイントファイルであるものを削除し、削除したものを示します。\n"
     "\n"
     "--dump は地点ごとに、番号、名称、補足、数字、経度と緯度 (ポイントファイルのままの形と\n"
     "10 進の度) を、すべての入力について 1 つの文書として標準出力または -o のファイルに出力\n"
     "します。形式: text (入力ごとの表)、csv (GDAL が位置として読む WKT 列つき)、json、geojson\n"
     "(RFC 7946)、gpx (GPX 1.1 のウェイポイント。-i か -s を指定すると sym にアイコンと音声案内\n"
     "の名前)、kml。どれも UTF-8 で、Shift_JIS の文字でないバイトは U+FFFD で表します。\n"
     "\n"
     "--datum は入力の座標の測地系を指定します: tokyo (EPSG:4301、このような機器が多く使う\n"
     "日本測地系。.%1 の既定値) または wgs84 (EPSG:4326。GeoJSON、GPX、KML、CSV の 10 進の\n"
     "位置の既定値)。.%1、.%2、Quorvane のダンプの度分秒の文字列は常に日本測地系です。\n"
     "%3"
     "ポイントファイルのままの文字列も、ポイントファイルも、変更しません。\n"
     "\n"
     "終了ステータス: すべての入力を変換 (またはダンプ) できたとき 0、1 つでも失敗したか除外した\n"
     "地点があるとき 1 (ほかの入力は処理します)、使い方の誤りのとき 2。\n"
     "\n"
     "例:\n"
     "  quorvane-convert -i 5 -s 00DC -d out routes/*.%1\n"
     "  quorvane-convert --dump --format geojson -o points.geojson routes/*.%1\n"
     "  quorvane-convert --dump --format gpx --datum wgs84 -i 5 -o points.gpx route.%1\n"
     "  quorvane-convert -i 5 -s 00DC shops.%4 trip.%6\n"
     "  quorvane-convert --merge -o all.%2 route.%1 shops.%8 trip.%6"},
    {CliText::HelpDatumLines,
     "Dumps give WGS 84 decimal degrees. From the Tokyo datum a point is moved by GSI's\n"
     "TKY2JGD grid, which the program carries (within 0.1-0.2 m of GSI's own conversion),\n"
     "or by EPSG:15484 (about 9 m) where the grid has no parameter: at sea, on islands the\n"
     "grid leaves out. Every point of a dump names its method (method; in GPX, src).\n",
     "ダンプの位置は世界測地系 (WGS 84) の 10 進の度です。日本測地系からは、プログラムが持つ\n"
     "国土地理院の TKY2JGD グリッドで変換し (国土地理院の変換との差は 0.1-0.2 m)、グリッドに\n"
     "パラメーターがない場所 (海上、グリッドにない島) では EPSG:15484 (約 9 m) で変換します。\n"
     "ダンプの各地点は変換の方法を示します (method、GPX では src)。\n"},
    {CliText::ListSoundsFormat, "--list-sounds prints text, csv or json, not %1",
     "--list-sounds の形式は text、csv、json のどれかです (%1 は使えません)"},
    {CliText::IconNotDecimal, "the icon number must be %1 to %2 in decimal digits, not '%3'",
     "アイコン番号は %1 から %2 までの 10 進の数字で指定してください ('%3' は使えません)"},
    {CliText::IconOutOfRange, "the icon number must be %1 to %2, not %3",
     "アイコン番号は %1 から %2 までです (%3 は使えません)"},
    {CliText::UnknownSoundChoice,
     "unknown sound %1: give a row 0..64, a four-digit code or a name of --list-sounds",
     "音声案内 %1 は不明です。行 0..64、4 桁のコード、または --list-sounds の名前を指定して"
     "ください"},
    {CliText::DidYouMean, "; did you mean %1?", "。もしかして: %1"},
    {CliText::OutputWithOutputDir, "--output and --output-dir cannot be used together",
     "--output と --output-dir は同時に使えません"},
    {CliText::DumpWithOutputDir,
     "--dump writes one document; name its file with --output, not --output-dir",
     "--dump は 1 つの文書を書き込みます。ファイルは --output-dir ではなく --output で指定して"
     "ください"},
    {CliText::MergeWithDump, "--merge writes a point file; --dump writes none",
     "--merge はポイントファイルを書き込み、--dump は書き込みません"},
    {CliText::PruneWithDump, "--prune removes files of a point-file set; --dump writes none",
     "--prune はポイントファイルの組のファイルを削除しますが、--dump は書き込みません"},
    {CliText::MergeWithoutOutput,
     "--merge puts all points into one point file; name it with --output",
     "--merge はすべての地点を 1 つのポイントファイルにまとめます。--output で指定してください"},
    {CliText::NoInput, "no input file given", "入力ファイルが指定されていません"},
    {CliText::StandardInputTwice, "standard input ('-') can be read only once",
     "標準入力 ('-') は 1 度しか読み込めません"},
    {CliText::StandardInputNotAlone, "standard input ('-') can only be the one input",
     "標準入力 ('-') はただ 1 つの入力としてだけ使えます"},
    {CliText::InputFormatWithoutStandardInput,
     "--input-format names the type of standard input ('-')",
     "--input-format は標準入力 ('-') の種類を指定します"},
    {CliText::StandardInputWithOutputDir,
     "standard input ('-') has no name to write under --output-dir; name the output with "
     "--output",
     "標準入力 ('-') には --output-dir に書き込む名前がありません。出力は --output で指定して"
     "ください"},
    {CliText::OutputNeedsName, "--output needs a file name", "--output にはファイル名が必要です"},
    {CliText::OutputOfSeveralInputs,
     "--output names the output of a single input; use --output-dir for several inputs",
     "--output は入力が 1 つのときの出力です。入力が複数のときは --output-dir を使ってください"},
    {CliText::OutputDirNeedsName, "--output-dir needs a folder name",
     "--output-dir にはフォルダー名が必要です"},
    {CliText::UnexpectedArguments, "%1", "使えない引数: %1"},
    {CliText::MissingValue, "%1", "%1 に値が必要です"},
    {CliText::InvalidValue, "%1", "使えない値: %1"},
    {CliText::BadArguments, "%1", "引数が正しくありません: %1"},
};

// A new CliText without a row, or a row with no text, fails the build here. Without this check,
// Words could read past the end of the array.
static_assert(std::size(kWordings) == static_cast<std::size_t>(CliText::kCount),
              "every text of the converter has its words in each language");

// Checks, at compile time, that row k words text k for every k. If two rows are swapped, the count
// is still right, but this check fails.
constexpr bool InOrder() {
  for (std::size_t k = 0; k < std::size(kWordings); ++k) {
    if (static_cast<std::size_t>(kWordings[k].text) != k) return false;
  }
  return true;
}
static_assert(InOrder(), "the table of words lists the texts in the order of CliText");

// Rejects an empty column in either language. A forgotten translation then stops the build, and
// Words never returns an empty view for a listed text.
constexpr bool AllWorded() {
  for (const Wording& wording : kWordings) {
    if (wording.english.empty() || wording.japanese.empty()) return false;
  }
  return true;
}
static_assert(AllWorded(), "no text is left empty");

}  // namespace

// Indexes the row by the text's value, which the asserts tie to its position. It returns a view
// into the static table, so the caller owns nothing and may keep the view.
std::string_view Words(CliLanguage language, CliText text) {
  const Wording& wording = kWordings[static_cast<std::size_t>(text)];
  // Each language has its case. The return after the switch gives English for any language value
  // without a case here.
  switch (language) {
    case CliLanguage::English:
      return wording.english;
    case CliLanguage::Japanese:
      return wording.japanese;
  }
  return wording.english;
}

// Copies the text byte by byte and puts values[N-1] in place of each %N, for N from 1 to 9.
// Example: "%1 -> %2 (%3)" with {"x", "y", "3 points"} gives "x -> y (3 points)". Values are
// appended and never scanned again, so a value that holds "%1" is printed as it is.
std::string Worded(CliLanguage language, CliText text,
                   std::initializer_list<std::string_view> values) {
  // '%' is never a byte of a UTF-8 sequence, so the texts can be scanned byte by byte.
  const std::string_view words = Words(language, text);
  std::string line;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // The byte after this one, or NUL at the end of the text. A '%' that ends the text therefore
    // reads no further and is copied as it is.
    const char next = k + 1 < words.size() ? words[k + 1] : '\0';
    // Only one digit is read, so "%12" is placeholder 1 followed by a literal '2'. "%0", or '%'
    // before any other byte, gives 0 and is no placeholder.
    const std::size_t number =
        next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
    // A number beyond the values given keeps both the '%' and the digit: "%1 of %2" with {"5"}
    // gives "5 of %2". "%%1" is no escape: the first '%' is copied, and the second one starts
    // placeholder 1.
    if (words[k] == '%' && number > 0 && number <= values.size()) {
      line += values.begin()[number - 1];
      // Steps over the digit as well, so it is not copied after the value.
      ++k;
    } else {
      // Every other byte is copied unchanged, including the bytes of multibyte characters and a
      // '%' that starts no placeholder.
      line += words[k];
    }
  }
  return line;
}

}  // namespace quorvane
