/*
 * Changes the language or the menu variant by copying text files over the working ones. The two
 * choosers offer only entries whose files are present, then hand the code to SwitchLanguageFiles
 * or SwitchMenuTextVariant. These close the working text file before overwriting it, reopen it and
 * rebuild the menus from the new text. SetJobKind and SetLanguageCode then record the choice in
 * the stored settings, which keeps the settings in step with the files.
 */
#include "shell/language_selection.h"

#include <vector>

#include "dialogs/help_texts.h"
#include "dialogs/selection_list.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "shell/menu_screen.h"
#include "shell/menu_text.h"

namespace pelo {
namespace {

constexpr const char* kHelpTextFile = "V4IRAD.TXT";
// Also the end test of the copy loop: a read shorter than this was the last one.
constexpr std::int32_t kCopyBlock = 65000;

struct Language {
  const char* code;
  std::int16_t number;
  int message;         // 0: the caption stands in text
  const char* text;    // caption, or what follows the message
  const char* bitmap;  // "_" first: from the program's own resources
  bool counts;         // offered on its own (E1, Pt and ES only with others)
};
// The order here is the order in the list. The code picks the files, while the number is what gets
// stored; "00" shares number 0 with "DE".
constexpr Language kLanguages[] = {
    {"DE", 0, 2819, "", "NatDeutsch", true},
    {"D1", 1, 2819, " 1", "NatDeutsch", true},
    {"EN", 2, 2820, "", "NatEnglisch", true},
    {"E1", 3, 2820, " 1", "NatEnglisch", false},
    {"IT", 4, 2823, "", "NatItalien", true},
    {"FR", 5, 2821, "", "NatFrankr", true},
    {"NL", 6, 2822, "", "NatNetherland", true},
    {"TY", 7, 0, "t\x81rkisch", "NatTurkey", true},
    {"RU", 8, 0, "russisch", "_NatRussland", true},
    {"PL", 9, 0, "polnisch", "_NatPoland", true},
    {"Pt", 10, 0, "portugis.", "_NATPORTUGAL", false},
    {"ES", 11, 0, "spanisch", "_NATSPANIEN", false},
    {"00", 0, 0, "Neu", "NEUGRAF", true},
};

struct Variant {
  const char* dashCode;  // empty: only the underscore file
  const char* underscoreCode;
  std::int16_t jobKind;
  int message;
  const char* bitmap;
};
constexpr Variant kVariants[] = {
    {"-S", "_S", 1, 3532, "_NeuSchild"}, {"-E", "_E", 2, 3533, "_NeuSchild"},
    {"-M", "_M", 3, 3534, "SchErzeug"},  {"", "_F", 4, 3535, "AUTOSATZ"},
    {"-2", "_2", 5, 3536, "SCHRAUSS"},   {"", "_3", 6, 3537, "Stempel"},
    {"", "_R", 7, 3538, "Relief"},
};

// The limit itself does not count: a file of 10 bytes is treated as absent, one of 11 as present.
bool Present(const std::string& name) {
  return FileSizeByName(name) > kLanguageFileMinBytes;
}

// The three names are built differently: for "DE" they are PELODE.TXT, PELO_DE.TX0 and
// V4IRADDE.TXT. Variant codes bring their own dash or underscore, as in PELO-S.TXT.
std::string MenuFile(const std::string& code) {
  return std::string(kMenuFilePrefix) + code + ".TXT";
}
std::string MessageFile(const std::string& code) {
  return "PELO_" + code + ".TX0";
}
std::string HelpFile(const std::string& code) {
  return "V4IRAD" + code + ".TXT";
}

bool MenuPrefixSet() {
  return kMenuFilePrefix[0] != '\0';
}

void RebuildMenus() {
  MenuBarLoad(0);
  MenuSwitchTo(2);
}

std::string Trimmed(int n, int length) {
  return GetMessageText(n, -length);
}

}  // namespace

void CopyFileChunked(const std::string& source, const std::string& target) {
  FileRec in, out;
  FileAssign(in, source);
  FileReset(in, 1, 0);
  // The target is opened only after the source, so a source that can't be opened leaves the target
  // untouched.
  if (!in.isOpen()) return;
  FileAssign(out, target);
  FileRewrite(out, 1);
  if (!out.isOpen()) {
    FileClose(in);
    return;
  }
  std::vector<std::uint8_t> buffer(kCopyBlock);
  std::int32_t got = 0;
  do {
    FileBlockReadL(in, buffer.data(), kCopyBlock, got);
    std::int32_t written = 0;
    if (got > 0) FileBlockWriteL(out, buffer.data(), got, written);
  } while (got == kCopyBlock);
  FileClose(out);
  FileClose(in);
}

// One of the three files is enough, since SwitchLanguageFiles handles each of them on its own.
bool LanguageAvailable(const std::string& code) {
  return (MenuPrefixSet() && Present(MenuFile(code))) || Present(MessageFile(code)) ||
         Present(HelpFile(code));
}

void SetJobKind(std::int16_t kind) {
  // The whole section is read, changed in one field and written back, so its other settings
  // survive.
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.JobKind = kind;
  ParPutRecord(kParViewSection, view);
  UpdateWindowTitle(7036);
}

void SetLanguageCode(std::int16_t number) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  general.LanguageNumber = number;
  ParPutRecord(kParGeneralSection, general);
  // The running program's copy is set together with the stored record, so the two agree.
  LanguageCode = number;
}

// A file that the language lacks leaves the working one as it was, so texts of two languages can
// stand side by side.
void SwitchLanguageFiles(const std::string& code) {
  if (MenuPrefixSet()) {
    CloseMenuTextFile();
    if (Present(MenuFile(code))) CopyFileChunked(MenuFile(code), kMenuTextFileName);
    // Reopened even when nothing was copied, because the file was closed in any case.
    OpenMenuTextFile();
  }
  if (Present(MessageFile(code))) {
    CloseMessageTextFile();
    CopyFileChunked(MessageFile(code), kMessageTextFileName);
    OpenMessageTextFile();
  }
  if (Present(HelpFile(code))) CopyFileChunked(HelpFile(code), kHelpTextFile);
  // Must come after the menu text file is open again, so that the menus are built from the new
  // text.
  RebuildMenus();
  ViewState = 0;
  WaitMouseUp();
}

void ChooseLanguage() {
  std::vector<const Language*> offered;
  bool any = false;
  for (const Language& l : kLanguages) {
    if (!LanguageAvailable(l.code)) continue;
    offered.push_back(&l);
    any = any || l.counts;
  }
  // Rows with counts false are listed beside others but don't bring up the list by themselves.
  if (!any) return;
  SelectionList list;
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = Trimmed(2188, 20) + " " + Trimmed(3185, 20) + " " + Trimmed(3186, 20);
  list.captions[0] = Trimmed(1716, 29);
  std::size_t k = 1;
  for (const Language* l : offered) {
    // Languages beyond the room of the list are left out.
    if (k >= list.captions.size()) break;
    list.captions[k] = (l->message ? Trimmed(l->message, 29) : std::string()) + l->text;
    list.iconNames[k] = std::string(l->bitmap).substr(0, 16);
    ++k;
  }
  ShowSelectionList(list);
  // chosen counts from 1 and entry 1 is the fixed first caption, so 2 means offered[0]. With three
  // languages offered, 2 to 4 are valid and 3 picks offered[1].
  if (list.chosen < 2 || static_cast<std::size_t>(list.chosen) > offered.size() + 1) return;
  const Language& chosen = *offered[static_cast<std::size_t>(list.chosen - 2)];
  // "00" is laid over the German files, so whatever it doesn't bring itself stays German.
  if (std::string(chosen.code) == "00") SwitchLanguageFiles("DE");
  SwitchLanguageFiles(chosen.code);
  // The menu variant goes back to 0, as the language's own menu file may have replaced that of a
  // variant.
  SetJobKind(0);
  SetLanguageCode(chosen.number);
}

// Changes only the menu texts; message and help files and the stored language stay.
void SwitchMenuTextVariant(const std::string& code) {
  if (!MenuPrefixSet()) return;
  CloseMenuTextFile();
  if (Present(MenuFile(code))) CopyFileChunked(MenuFile(code), kMenuTextFileName);
  OpenMenuTextFile();
  ViewState = 201;
  RebuildMenus();
  ViewState = 0;
  WaitMouseUp();
}

void ChooseMenuTextVariant() {
  const bool german = Present(MenuFile("DE"));
  std::vector<const Variant*> offered;
  for (const Variant& v : kVariants) {
    // A variant counts with either of its files. An empty dashCode must be skipped, or the test
    // would look for PELO.TXT.
    const bool dash = v.dashCode[0] != '\0' && Present(MenuFile(v.dashCode));
    if (dash || Present(MenuFile(v.underscoreCode))) offered.push_back(&v);
  }
  if (offered.empty()) {
    ShowMessageBox(Trimmed(3542, 39));
    return;
  }
  SelectionList list;
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 48);
  list.title = Trimmed(3539, 20) + " " + Trimmed(3540, 20) + " " + Trimmed(3541, 20);
  list.captions[0] = Trimmed(3530, 29);
  std::size_t k = 1;
  if (german) {
    list.captions[k] = Trimmed(3531, 29);
    list.iconNames[k++] = "NatDeutsch";
  }
  // The German entry shifts the variants by one: they start at index 2 with it and at 1 without.
  // With German and all seven variants the list fills indexes 0 to 9, help being the last.
  const std::size_t firstVariant = k;
  for (const Variant* v : offered) {
    list.captions[k] = Trimmed(v->message, 29);
    list.iconNames[k++] = v->bitmap;
  }
  const std::size_t helpEntry = k;
  list.captions[k] = Trimmed(1154, 29);
  list.iconNames[k] = "HILFE_W";
  ShowSelectionList(list);
  if (list.chosen < 2) return;
  // Turns the choice into a caption index. A choice of 4 gives index 3, which is offered[1] with
  // the German entry and offered[2] without it.
  const auto index = static_cast<std::size_t>(list.chosen - 1);
  if (german && index == 1) {
    SwitchMenuTextVariant("DE");
    SetJobKind(0);
  } else if (index >= firstVariant && index < helpEntry) {
    const Variant& v = *offered[index - firstVariant];
    // offered keeps only the variant, not which file was found, so the test is repeated; the dash
    // file wins when both are present.
    const bool dash = v.dashCode[0] != '\0' && Present(MenuFile(v.dashCode));
    SwitchMenuTextVariant(dash ? v.dashCode : v.underscoreCode);
    SetJobKind(v.jobKind);
  } else if (index == helpEntry) {
    ShowHelpTopic(7913);
  }
}

}  // namespace pelo
