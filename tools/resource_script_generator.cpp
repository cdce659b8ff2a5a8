// Writes the Windows resource script of quorvane.exe and its icon file from the resources floor's
// data, so that the templates, the menu and its keys, the string and the icon pixels are written
// down once (resources/) and drawn by both faces. It runs on the build machine, before windres.
//
//   quorvane_resource_script_generator OUTPUT.rc OUTPUT.ico MANIFEST VERSION
//
// The script is UTF-8 under code page 65001: windres cuts a CP932 string whose last character
// has the second byte 0x5C (一覧表 becomes 一).

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "resources/application_icon.h"
#include "resources/dialog_template.h"
#include "resources/menu_resource.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tools/icon_file.h"

namespace {

using namespace quorvane;

// A string as a resource script writes it: quotes doubled, backslashes escaped.
std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Each character is copied as it stands except four: a double quote is doubled and a
    // backslash, newline or tab becomes its backslash escape, so `say "a\b"` comes out as `"say
    // ""a\\b"""`.
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// One flag bit and the name windows.h gives it; the same pairing also names the accelerator
// modifiers in kModifierNames.
struct StyleName {
  std::uint32_t flag;
  std::string_view name;
};

// The window styles that every kind of window takes.
constexpr StyleName kWindowStyles[] = {
    {style::kPopup, "WS_POPUP"},
    {style::kVisible, "WS_VISIBLE"},
    {style::kCaption, "WS_CAPTION"},
    {style::kSystemMenu, "WS_SYSMENU"},
    {style::kMinimizeBox, "WS_MINIMIZEBOX"},
    {style::kMaximizeBox, "WS_MAXIMIZEBOX"},
    {style::kThickFrame, "WS_THICKFRAME"},
    {style::kChild, "WS_CHILD"},
    {style::kBorder, "WS_BORDER"},
    {style::kTabStop, "WS_TABSTOP"},
    {style::kGroup, "WS_GROUP"},
    {style::kVerticalScroll, "WS_VSCROLL"},
};

// Each kind of control adds only its own class's flags; StyleText takes such a list together with
// kWindowStyles, and a flag that neither list names stops the build.
constexpr StyleName kDialogStyles[] = {
    {style::kModalFrame, "DS_MODALFRAME"},
    {style::kSetFont, "DS_SETFONT"},
};

constexpr StyleName kEditStyles[] = {
    {style::kAutoHorizontalScroll, "ES_AUTOHSCROLL"},
    {style::kRightAligned, "ES_RIGHT"},
};
constexpr StyleName kButtonStyles[] = {{style::kDefaultPushButton, "BS_DEFPUSHBUTTON"}};
constexpr StyleName kStaticStyles[] = {
    {style::kCentered, "SS_CENTER"},
    {style::kCenteredVertically, "SS_CENTERIMAGE"},
    {style::kSunken, "SS_SUNKEN"},
    {style::kNoPrefix, "SS_NOPREFIX"},
};
constexpr StyleName kListViewStyles[] = {
    {style::kReport, "LVS_REPORT"},
    {style::kShowSelectionAlways, "LVS_SHOWSELALWAYS"},
};
constexpr StyleName kComboStyles[] = {{style::kDropDown, "CBS_DROPDOWN"}};
constexpr StyleName kUpDownStyles[] = {
    {style::kSetBuddyInteger, "UDS_SETBUDDYINT"},
    {style::kAlignToBuddyRight, "UDS_ALIGNRIGHT"},
    {style::kArrowKeys, "UDS_ARROWKEYS"},
};

constexpr StyleName kExtendedStyles[] = {
    {extended_style::kAppWindow, "WS_EX_APPWINDOW"},
    {extended_style::kStaticEdge, "WS_EX_STATICEDGE"},
    {extended_style::kClientEdge, "WS_EX_CLIENTEDGE"},
    {extended_style::kAcceptFiles, "WS_EX_ACCEPTFILES"},
};

// The flags by name; a flag that none of the lists names for this kind of window stops the
// build, so that no style of a template is lost on the way.
std::string StyleText(std::uint32_t flags, std::string_view base,
                      std::initializer_list<std::span<const StyleName>> lists) {
  // The base style opens the text, and every flag set in any list is appended and then cleared, so
  // a bit named in two lists is written once, under the first list that names it. For example,
  // kPopup | kCaption | kModalFrame with an empty base gives "WS_POPUP | WS_CAPTION |
  // DS_MODALFRAME".
  std::string text(base);
  for (const std::span<const StyleName> list : lists) {
    for (const StyleName& entry : list) {
      if ((flags & entry.flag) == 0) continue;
      if (!text.empty()) text += " | ";
      text += entry.name;
      flags &= ~entry.flag;
    }
  }
  // Bits still set here are ones that no given list names.
  if (flags != 0) throw std::runtime_error("a template style has no Windows style here");
  // With no base and no flags the text would be empty, so the number 0 is written in its place.
  return text.empty() ? "0" : text;
}

// A control's window class, the style text that opens its style expression, and the styles that
// only this class takes.
struct ControlClass {
  std::string_view name;
  std::string_view base;  // the style that makes the class's kind
  std::span<const StyleName> styles;
};

// Up-down, combo box and list view have an empty base, so their style text is made of the flags
// alone. For example, a combo box with kVisible | kChild | kDropDown gives "WS_VISIBLE | WS_CHILD
// | CBS_DROPDOWN", in kWindowStyles order first.
ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return {"EDIT", "ES_LEFT", kEditStyles};
    case ControlKind::PushButton:
      return {"BUTTON", "BS_PUSHBUTTON", kButtonStyles};
    case ControlKind::GroupBox:
      return {"BUTTON", "BS_GROUPBOX", {}};
    case ControlKind::StaticText:
      return {"STATIC", "SS_LEFT", kStaticStyles};
    case ControlKind::StaticIcon:
      return {"STATIC", "SS_ICON", kStaticStyles};
    case ControlKind::UpDown:
      return {"msctls_updown32", "", kUpDownStyles};
    case ControlKind::ComboBox:
      return {"COMBOBOX", "", kComboStyles};
    case ControlKind::ListView:
      return {"SysListView32", "", kListViewStyles};
  }
  // Reached only for a value outside the listed kinds, since every case returns.
  throw std::runtime_error("unknown control kind");
}

// The four numbers in the order DIALOGEX and CONTROL take them: x, y, width, height.
std::string Rect(const DialogRect& rect) {
  std::ostringstream out;
  out << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height;
  return out.str();
}

void WriteDialog(std::ostream& out, const DialogTemplate& dialog) {
  out << dialog.id << " DIALOGEX " << Rect(dialog.rect) << "\n"
      << "STYLE " << StyleText(dialog.styles, "", {kWindowStyles, kDialogStyles}) << "\n";
  // EXSTYLE and MENU are written only when nonzero; the other lines are always there.
  if (dialog.extended_styles != 0) {
    out << "EXSTYLE " << StyleText(dialog.extended_styles, "", {kExtendedStyles}) << "\n";
  }
  if (dialog.menu_id != 0) out << "MENU " << dialog.menu_id << "\n";
  // Normal weight, not italic, the default character set.
  out << "CAPTION " << Quoted(dialog.caption.readable) << "\n"
      << "FONT " << dialog.font_points << ", " << Quoted(dialog.font_name.readable)
      << ", 400, 0, 1\nBEGIN\n";
  // One CONTROL line per control, in the template's order: text, id, class, style, rectangle, and
  // extended style when there is one.
  for (const ControlTemplate& control : dialog.controls) {
    const ControlClass type = ClassOf(control.kind);
    // A static icon's text names the icon resource it shows: the application's.
    const std::string text = control.kind == ControlKind::StaticIcon
                                 ? std::to_string(resource_id::kApplicationIcon)
                                 : Quoted(control.text.readable);
    out << "  CONTROL " << text << ", " << control.id << ", " << Quoted(type.name) << ", "
        << StyleText(control.styles, type.base, {kWindowStyles, type.styles}) << ", "
        << Rect(control.rect);
    if (control.extended_styles != 0) {
      out << ", " << StyleText(control.extended_styles, "", {kExtendedStyles});
    }
    out << "\n";
  }
  out << "END\n\n";
}

void WriteMenu(std::ostream& out, int id, std::span<const MenuEntry> entries) {
  out << id << " MENU\nBEGIN\n";
  // `level` is one more than the level of the innermost popup still open, so 1 means that only the
  // menu's own block is open.
  int level = 1;
  for (const MenuEntry& entry : entries) {
    // Before an entry at a shallower level, each deeper open popup is closed. For example, after
    // POPUP at level 1 (level becomes 2) and an item at 2, a popup at level 1 writes one END
    // indented two spaces, matching its POPUP.
    for (; level > entry.level; --level) out << std::string(2 * (level - 1), ' ') << "END\n";
    const std::string indent(2 * entry.level, ' ');
    if (entry.is_popup) {
      out << indent << "POPUP " << Quoted(entry.text.readable) << "\n" << indent << "BEGIN\n";
      level = entry.level + 1;
    } else {
      out << indent << "MENUITEM " << Quoted(entry.text.readable) << ", " << entry.command << "\n";
    }
  }
  // Closes the popups still open before the menu's own END.
  for (; level > 1; --level) out << std::string(2 * (level - 1), ' ') << "END\n";
  out << "END\n\n";
}

// A key by the name windows.h gives it; a letter is its own virtual-key code.
std::string KeyName(int key) {
  // Any other key without a case below stops the build, digits included.
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key));
  switch (key) {
    case accelerator_key::kDelete:
      return "VK_DELETE";
    case accelerator_key::kF2:
      return "VK_F2";
    case accelerator_key::kUp:
      return "VK_UP";
    case accelerator_key::kDown:
      return "VK_DOWN";
    default:
      throw std::runtime_error("an accelerator's key has no name here");
  }
}

constexpr StyleName kModifierNames[] = {
    {accelerator_modifier::kControl, "CONTROL"},
    {accelerator_modifier::kShift, "SHIFT"},
    {accelerator_modifier::kAlt, "ALT"},
};

void WriteAccelerators(std::ostream& out, int id, std::span<const Accelerator> keys) {
  out << id << " ACCELERATORS\nBEGIN\n";
  for (const Accelerator& key : keys) {
    const std::string name = KeyName(key.key);
    // A one-character name is quoted so that the script reads it as that letter's code under
    // VIRTKEY; a VK_ name is written bare as the windows.h constant.
    out << "  " << (name.size() == 1 ? Quoted(name) : name) << ", " << key.command << ", VIRTKEY";
    // The same clearing as in StyleText: a modifier bit that kModifierNames does not name stops
    // the build.
    unsigned modifiers = key.modifiers;
    for (const StyleName& modifier : kModifierNames) {
      if ((modifiers & modifier.flag) == 0) continue;
      out << ", " << modifier.name;
      modifiers &= ~modifier.flag;
    }
    if (modifiers != 0) throw std::runtime_error("an accelerator's modifier has no name here");
    out << "\n";
  }
  out << "END\n\n";
}

void WriteVersion(std::ostream& out, std::string version) {
  for (char& c : version) {
    if (c == '.') c = ',';
  }
  // File and product version of an application for 32-bit Windows; no text entries.
  out << "1 VERSIONINFO\nFILEVERSION " << version << "\nPRODUCTVERSION " << version
      << "\nFILEFLAGSMASK 0\nFILEFLAGS 0\nFILEOS VOS__WINDOWS32\nFILETYPE VFT_APP\n"
         "FILESUBTYPE 0\nBEGIN\n  BLOCK \"VarFileInfo\"\n  BEGIN\n"
         "    VALUE \"Translation\", 0x0411, 1200\n  END\nEND\n\n";
}

std::string ResourceScript(const std::string& icon_path, const std::string& manifest_path,
                           const std::string& version) {
  std::ostringstream out;
  out << "// Made by the build from resources/ (tools/resource_script_generator.cpp).\n"
         "#pragma code_page(65001)\n#include <windows.h>\n#include <commctrl.h>\n\n";
  WriteDialog(out, MainDialogTemplate());
  WriteDialog(out, AboutDialogTemplate());
  WriteDialog(out, PointsDialogTemplate());
  WriteDialog(out, PointEditDialogTemplate());
  WriteDialog(out, LineDialogTemplate());
  WriteDialog(out, SaveChangesDialogTemplate());
  WriteMenu(out, resource_id::kMainMenu, MainMenu());
  WriteAccelerators(out, resource_id::kMainAccelerators, MainAccelerators());
  WriteAccelerators(out, resource_id::kPointsAccelerators, PointsAccelerators());
  out << "STRINGTABLE\nBEGIN\n  " << resource_id::kAboutMenuString << ", "
      << Quoted(LoadStringResource(resource_id::kAboutMenuString).readable) << "\nEND\n\n";
  // The icon and the manifest are given by path and read by windres, so both files must exist
  // before it runs; backslashes in the paths are doubled by Quoted.
  out << resource_id::kApplicationIcon << " ICON " << Quoted(icon_path) << "\n\n";
  WriteVersion(out, version);
  out << "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST " << Quoted(manifest_path) << "\n";
  return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode leaves the bytes as they are, with no newline translation, and truncation replaces
  // an older file completely.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  file.close();
  // Checked after close, so a failed open, write or flush all show up here; the message is printed
  // here, and callers only return 1.
  if (!file) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  // argv[1] is the script, argv[2] the icon file, argv[3] the manifest and argv[4] the version;
  // exit code 2 is for usage, 1 for any failure.
  if (argc != 5) {
    std::fputs("usage: quorvane_resource_script_generator OUTPUT.rc OUTPUT.ico MANIFEST VERSION\n",
               stderr);
    return 2;
  }
  try {
    // The icon file is written first, under the same path the script then names. A later throw
    // from the script's styles or keys leaves that .ico on disk but writes no .rc.
    if (!WriteFile(argv[2], IconFileBytes(ApplicationIcon()))) return 1;
    if (!WriteFile(argv[1], ResourceScript(argv[2], argv[3], argv[4]))) return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane_resource_script_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
