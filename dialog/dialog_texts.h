#pragma once

#include "text/japanese_text.h"

// Fixed texts of the converter dialog that every face shows the same way.
namespace quorvane::dialog_text {

inline constexpr std::string_view kProgramName = "Quorvane";
// Group-box labels; %s is the extension without its dot.
inline constexpr JapaneseText kInputGroupFormat = kJapanese<"入力　ファイル名（.%s）">;
inline constexpr JapaneseText kOutputGroupFormat = kJapanese<"出力　ファイル名（.%s）">;
// File dialogs. The same filter format serves both, so the input dialog's first filter
// also says 出力.
inline constexpr JapaneseText kInputDialogTitle = kJapanese<"入力 ファイル指定">;
inline constexpr JapaneseText kOutputDialogTitle = kJapanese<"出力 ファイル指定">;
inline constexpr JapaneseText kFilterFormat =
    kJapanese<"出力 ファイル (*.%s)|*.%s|すべてのファイル (*.*)|*.*||">;
// A dropped file of another type; %s is the input extension.
inline constexpr JapaneseText kWrongDropType =
    kJapanese<"入力ファイルのファイルタイプが違います。\n拡張子[.%s]のファイルを選択して下さい。">;
// The dialog's refusals: a drop of another type, an output that would replace its input.
inline constexpr JapaneseText kDropErrorCaption = kJapanese<"Error">;
// Documents that points are brought in from. The open dialog's filter; %s is the list of their
// patterns, "*.geojson;*.json;...", which the filter also stands for.
inline constexpr JapaneseText kDocumentFilterFormat = kJapanese<"地点データ (%s)">;
// Follows kWrongDropType on a line of its own; %s is the documents' filter text.
inline constexpr JapaneseText kAlsoDocumentsFormat = kJapanese<"%s も選択できます。">;
// A point file read back would be replaced by its own points.
inline constexpr JapaneseText kOutputIsInput = kJapanese<
    "出力ファイルが入力ファイルと同じです。\n"
    "入力ファイルを上書きしないよう、別の出力ファイル名を指定して下さい。">;
// Points brought in from a document. A document that is read but gives nothing, after the
// core's "ファイル %s の読み込みに失敗しました"; the reader's own words (English) follow.
inline constexpr JapaneseText kDocumentBroken =
    kJapanese<"壊れているか、読めない内容を含んでいます。">;
inline constexpr JapaneseText kDocumentOfAnotherFormat =
    kJapanese<"拡張子の示す形式のファイルではありません。">;
// A document whose points are all skipped, or that holds none: nothing is written.
inline constexpr JapaneseText kNoPointsFormat =
    kJapanese<"ファイル %1 には変換できる地点がありません。\n読み飛ばした地点: %2 個">;
// Before the core's completion notice. %1 points, %2 files, %3 and %4 the first and last file,
// %5 the points a file holds.
inline constexpr JapaneseText kPointsWrittenFormat =
    kJapanese<"%1 個の地点をポイント ファイルに書き込みました。">;
inline constexpr JapaneseText kPointsWrittenInFilesFormat = kJapanese<
    "%1 個の地点を %2 個のポイント ファイル (%3 ～ %4) に書き込みました。\n"
    "1 つのファイルには %5 個までしか入りません。">;
inline constexpr JapaneseText kPointsSkippedFormat =
    kJapanese<"%1 個の地点は、範囲外の位置などのため書き込んでいません。">;
inline constexpr JapaneseText kPointsWarnedFormat =
    kJapanese<"注意 %1 件 (名前の切り詰め、置き換えた文字など)。">;
inline constexpr JapaneseText kDetailsByConverter =
    kJapanese<"一つずつの内容は quorvane-convert で同じファイルを変換すると表示されます。">;
// Some point files are in place, then one could not be written (the writer said why when it
// could); %1 files in place, %2 the one that failed.
inline constexpr JapaneseText kPartlyWrittenFormat =
    kJapanese<"%1 個のポイント ファイルは書き込みましたが、\n%2 は書き込めませんでした。">;
// The point files of an earlier, longer set that the new one left: %1 names them, joined by
// kNameSeparator. The answer offered first keeps them.
inline constexpr JapaneseText kLeftoversFormat =
    kJapanese<"前回の %1 が残っています。削除しますか？">;
inline constexpr JapaneseText kNameSeparator = kJapanese<"、">;
// %1 is the file that could not be removed.
inline constexpr JapaneseText kLeftoverNotRemovedFormat = kJapanese<"%1 を削除できませんでした。">;
// A name that the user gave which has no native form (on Windows: a character that CP932
// cannot hold). %1 is the name as the user wrote it; the face puts it in, since that name has
// no CP932 form of its own.
inline constexpr JapaneseText kUnusableName = kJapanese<
    "ファイル名に Shift_JIS (CP932) "
    "で表せない文字が含まれているため、\nこのファイルは使えません。\n%1">;
// F1.
inline constexpr JapaneseText kHelpCaption = kJapanese<"Quorvane の使い方">;
// F1's text names the input and output extensions (%1, %2) and the icon range (%3 to %4); the
// behaviour fills them in (HelpText).
inline constexpr JapaneseText kHelpFormat = kJapanese<
    "Quorvane はメモリーポイント ファイル (.%1) をポイント ファイル (.%2) に変換します。\n\n1. "
    "入力ファイル名に .%1 "
    "ファイルを入力します。「参照」で選ぶか、ファイルをこのウィンドウにドロップしても指定できます。"
    "\n2. "
    "出力ファイル名は入力ファイル名から作られます。変えるときは入力するか「参照」で選びます。\n3. "
    "アイコンの番号 (%3から%4) と音声案内を選びます。\n4. "
    "「変換」を押すと変換します。終了のメッセージで OK を押すとプログラムは終わります。">;

// Follows kHelpFormat: %1 is the documents' filter text, %2 the points a point file holds.
inline constexpr JapaneseText kHelpDocumentsFormat = kJapanese<
    "\n\n入力には %1 も使えます。アイコンや音声案内を持たない地点には、選んだものが使われます。"
    "1 つのポイント ファイルには %2 個まで入り、それを超える地点は名前に -2、-3… "
    "を付けたファイルに書き込みます。">;

}  // namespace quorvane::dialog_text
