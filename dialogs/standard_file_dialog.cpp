/*
 * Runs a modal dialog for opening or saving a file, with its own folder listing, mask filter and
 * name entry. Execute takes its start values from the public fields, fills the list and shows the
 * form; the control handlers then change folder_ or pattern_ and call Refill, and a chosen name
 * must pass Confirm before the dialog reports success. entries_ runs parallel to the rows of the
 * list box and keeps names as file system bytes, while the controls show them in the DOS code
 * page. Names therefore have to be converted whenever they cross between the two.
 */
#include "dialogs/standard_file_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dialogs/form_paint.h"
#include "host/font.h"
#include "host/utf8.h"
#include "platform/disk_helpers.h"
#include "platform/file_names.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/oem_text.h"
#include "platform/program_folder.h"

namespace pelo {

namespace {

// The standard controls fill the top of the client area; the user area
// lies below.
constexpr int kMinClientWidth = 536;
constexpr int kStandardHeight = 272;
constexpr int kMargin = 8;
constexpr int kLabelWidth = 80;
constexpr int kButtonWidth = 103, kButtonHeight = 25;

// Names that differ only in case are ordered by their bytes, so the sort has a fixed result:
// "A.txt" comes before "a.txt".
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string la = LowerCaseAscii(a), lb = LowerCaseAscii(b);
  return la != lb ? la < lb : a < b;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // The root already ends in a slash, so "/" and "a" give "/a" and not "//a".
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives an empty folder.
std::string FolderPart(const std::string& full) {
  const auto slash = full.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : full.substr(0, slash);
}

std::string NamePart(const std::string& full) {
  const auto slash = full.rfind('/');
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

// The error code form does not throw for an unreadable path; such a path simply counts as no
// regular file.
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ResolveFileName(path), ec);
}

std::string CurrentProcessFolder() {
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  // The current folder can be gone or unreadable; the root stands in for it then.
  return ec ? std::string("/") : cwd;
}

// The DOS code page letters that ANSI also has, by their ANSI codes.
struct OemTable {
  std::uint8_t toAnsi[256] = {};
  OemTable() {
    for (int a = 128; a < 256; ++a) {
      const std::uint8_t o = AnsiCharToOem(static_cast<std::uint8_t>(a));
      // Builds the reverse table by converting each upper ANSI code. A result equal to its
      // argument counts as no counterpart, and entries left at 0 mean the same to
      // DisplayToFileName.
      if (o != a && o >= 128) toAnsi[o] = static_cast<std::uint8_t>(a);
    }
  }
};

const OemTable& Oem() {
  // Built at the first call and kept for the rest of the run.
  static const OemTable table;
  return table;
}

}  // namespace

// True if one of the masks separated by semicolons fits. Blanks around a mask are dropped, so
// "*.txt; *.doc" works, and empty masks are skipped. An empty list therefore matches nothing,
// which ChangeFolder uses to test a folder without collecting its files.
bool MatchesMaskList(const std::string& name, const std::string& masks) {
  std::size_t start = 0;
  while (start <= masks.size()) {
    const auto end = masks.find(';', start);
    const std::string mask = TrimRight(
        TrimLeft(masks.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (!mask.empty() && (mask == "*" || NameMatchesMask(name, mask))) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Lists subfolders and matching files, each group sorted. ok stays false only if the folder cannot
// be opened; an error midway ends the walk and keeps what was found so far.
FolderListing ListFolder(const std::string& folder, const std::string& masks) {
  FolderListing listing;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return listing;
  listing.ok = true;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // Names starting with a dot are left out, folders as well as files.
    if (name.empty() || name[0] == '.') continue;
    std::error_code e2;
    // A separate error code keeps one unreadable entry from ending the whole walk. Folders are
    // taken whatever the masks say, so the user can still move through them.
    if (it->is_directory(e2)) {
      listing.folders.push_back(name);
    } else if (it->is_regular_file(e2) && MatchesMaskList(name, masks)) {
      listing.files.push_back(name);
    }
  }
  std::sort(listing.folders.begin(), listing.folders.end(), LessIgnoringCase);
  std::sort(listing.files.begin(), listing.files.end(), LessIgnoringCase);
  // Added after sorting so that it stays at the top; the root has no parent to offer.
  if (NormalizeFolderPath(folder) != "/") listing.folders.insert(listing.folders.begin(), "..");
  return listing;
}

// Cuts the filter at each bar and joins the pieces in twos: "Text|*.txt|All|*" gives (Text, *.txt)
// and (All, *). A last piece without a partner is dropped.
std::vector<std::pair<std::string, std::string>> SplitFileFilter(const std::string& filter) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < filter.size()) {
    auto end = filter.find('|', start);
    if (end == std::string::npos) end = filter.size();
    items.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) pairs.emplace_back(items[i], items[i + 1]);
  return pairs;
}

// Works on the text alone and does not look at the disk. "/a/./b/../c/" becomes "/a/c", "a/.."
// becomes "." and an empty path stays empty.
std::string NormalizeFolderPath(const std::string& path) {
  if (path.empty()) return {};
  const bool absolute = path[0] == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A leading ".." of a relative path has nothing to cancel and must stay, so "../../x" is
      // unchanged. Above the root it is dropped, and "/.." gives "/".
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  if (out.empty()) out = ".";
  return out;
}

// Converts UTF-8 bytes to DOS code page text, one character for each code point. An invalid byte
// gives one question mark and the scan goes on at the next byte. Characters without a DOS code
// also become question marks, so the result cannot always be turned back into the name.
std::string FileNameToDisplay(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp = 0;
    const int len = DecodeUtf8(bytes, i, cp);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(len);
    const int ansi = UnicodeToAnsi(cp);
    // ANSI codes below 128 are not converted: plain ASCII was copied above, so what arrives here
    // with such a code has no usable letter and ends as a question mark.
    const std::uint8_t oem = ansi >= 128 ? AnsiCharToOem(static_cast<std::uint8_t>(ansi)) : 0;
    out += (ansi >= 128 && oem != ansi) ? static_cast<char>(oem) : '?';
  }
  return out;
}

// The way back for typed text. A DOS character without an ANSI counterpart becomes an underscore,
// so the result contains no invalid UTF-8 from it.
std::string DisplayToFileName(const std::string& oem) {
  std::string out;
  for (char ch : oem) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (const std::uint8_t a = Oem().toAnsi[c]) {
      AppendUtf8(out, AnsiToUnicode(a));
    } else {
      out += '_';
    }
  }
  return out;
}

// Creates the controls and connects their events; position and contents come later, from Layout
// and Refill. The handlers capture this, so the object has to stay where it was built.
StandardFileDialog::StandardFileDialog(FileDialogKind kind, std::uint32_t options)
    : Options(options), kind_(kind) {
  const bool open = kind == FileDialogKind::Open;
  folderLabel_ = &Add<FormLabel>();
  folderLabel_->Id = kFileDialogFolderLabel;
  folderLabel_->Caption = open ? "Suchen in:" : "Speichern in:";
  folderLine_ = &Add<FormLabel>();
  folderLine_->Id = kFileDialogFolderLine;
  folderLine_->Transparent = false;
  folderLine_->Color = kFormWhiteRGB;
  list_ = &Add<FormListBox>();
  list_->Id = kFileDialogList;
  nameLabel_ = &Add<FormLabel>();
  nameLabel_->Id = kFileDialogNameLabel;
  nameLabel_->Caption = "Dateiname:";
  nameBox_ = &Add<FormEdit>();
  nameBox_->Id = kFileDialogNameBox;
  typeLabel_ = &Add<FormLabel>();
  typeLabel_->Id = kFileDialogTypeLabel;
  typeLabel_->Caption = "Dateityp:";
  typeBox_ = &Add<FormComboBox>();
  typeBox_->Id = kFileDialogTypeBox;
  okButton_ = &Add<FormButton>();
  okButton_->Id = kFileDialogOk;
  // The literal is split because a hex escape takes all hex digits that follow, and the letters f
  // would become part of the number.
  okButton_->Caption = open ? "\x99"
                              "ffnen"
                            : "Speichern";
  okButton_->Default = true;
  cancelButton_ = &Add<FormButton>();
  cancelButton_->Id = kFileDialogCancel;
  cancelButton_->Caption = "Abbrechen";
  cancelButton_->Cancel = true;
  // The cancel button has no click handler; it ends the dialog through its modal result, and
  // accepted_ is still false from Execute.
  cancelButton_->ModalResult = kMrCancel;

  okButton_->OnClick = [this] { OkPressed(); };
  list_->OnSelect = [this] { SelectionChanged(); };
  list_->OnDoubleClick = [this] {
    const int i = list_->ItemIndex;
    if (i < 0 || i >= static_cast<int>(entries_.size())) return;
    if (entries_[static_cast<std::size_t>(i)].folder)
      EnterSelectedFolder();
    else
      OkPressed();
  };
  // Returns true only when a folder row was entered. For a file row it returns false and does
  // nothing itself.
  list_->OnEnterKey = [this] {
    const int i = list_->ItemIndex;
    if (i < 0 || i >= static_cast<int>(entries_.size()) ||
        !entries_[static_cast<std::size_t>(i)].folder)
      return false;
    EnterSelectedFolder();
    return true;
  };
  typeBox_->OnChange = [this] { TypeChanged(); };
}

StandardFileDialog::~StandardFileDialog() = default;

// Sizes the client area and places the controls; UserAreaWidth and UserAreaHeight must be set
// before Execute calls this. At the minimum width of 536, fields start at 92 and buttons at 425,
// which leaves the name box 425 - 8 - 92 = 325 pixels.
void StandardFileDialog::Layout() {
  ClientWidth = std::max(kMinClientWidth, UserAreaWidth);
  ClientHeight = kStandardHeight + std::max(0, UserAreaHeight);
  const int w = ClientWidth;
  const int fieldX = kMargin + kLabelWidth + 4;
  const int buttonX = w - kMargin - kButtonWidth;
  folderLabel_->SetBounds(kMargin, 10, kLabelWidth, 16);
  folderLine_->SetBounds(fieldX, 8, w - kMargin - fieldX, 18);
  list_->SetBounds(kMargin, 32, w - 2 * kMargin, 174);
  nameLabel_->SetBounds(kMargin, 218, kLabelWidth, 16);
  nameBox_->SetBounds(fieldX, 214, buttonX - 8 - fieldX, 21);
  okButton_->SetBounds(buttonX, 212, kButtonWidth, kButtonHeight);
  typeLabel_->SetBounds(kMargin, 246, kLabelWidth, 16);
  typeBox_->SetBounds(fieldX, 242, buttonX - 8 - fieldX, 21);
  cancelButton_->SetBounds(buttonX, 240, kButtonWidth, kButtonHeight);
}

FormRect StandardFileDialog::UserAreaClient() const {
  // The corners are inclusive, hence the - 1. With a user area height of 0 the bottom is 271,
  // above the top at 272, so the rectangle is empty.
  return {0, kStandardHeight, std::max(kMinClientWidth, UserAreaWidth) - 1,
          kStandardHeight + std::max(0, UserAreaHeight) - 1};
}

FormRect StandardFileDialog::UserArea() const {
  const FormRect c = ClientRect();
  const FormRect u = UserAreaClient();
  return {c.x1 + u.x1, c.y1 + u.y1, c.x1 + u.x2, c.y1 + u.y2};
}

// Sets up the whole state anew on each call, so one object can be shown repeatedly. Returns true
// only if Confirm accepted a name, which is then in FileName.
bool StandardFileDialog::Execute() {
  accepted_ = false;
  pairs_ = SplitFileFilter(Filter);
  const int count = static_cast<int>(pairs_.size());
  // FilterIndex counts from 1. With three filters, 0 becomes 1 and 9 becomes 3; without filters
  // the pattern is "*" and no type is selected.
  filterIndex_ = count > 0 ? std::clamp(FilterIndex, 1, count) : 1;
  pattern_ = count > 0 ? pairs_[static_cast<std::size_t>(filterIndex_ - 1)].second : "*";
  typedPattern_ = false;
  typeBox_->Items.clear();
  for (const auto& p : pairs_) typeBox_->Items.push_back(p.first);
  typeBox_->ItemIndex = count > 0 ? filterIndex_ - 1 : -1;

  // A folder in FileName takes precedence over InitialDir. "/data/" sets only the folder,
  // "/data/a.txt" sets folder and name, and "a.txt" keeps InitialDir.
  std::string folder = InitialDir, name;
  if (!FileName.empty()) {
    if (FileName.back() == '/') {
      folder = FileName;
    } else {
      name = NamePart(FileName);
      if (FileName.find('/') != std::string::npos) folder = FolderPart(FileName);
    }
  }
  if (!folder.empty() && folder[0] != '/') folder = Join(CurrentProcessFolder(), folder);
  folder = NormalizeFolderPath(folder);
  // An empty or missing start folder is replaced by the process's current one, so the list has a
  // place to start from.
  if (folder.empty() || !DirExists(folder)) folder = CurrentProcessFolder();
  folder_ = NormalizeFolderPath(ResolveFileName(folder));
  nameBox_->SetText(FileNameToDisplay(name));
  Caption = !Title.empty()                  ? Title
            : kind_ == FileDialogKind::Open ? std::string(
                                                  "\x99"
                                                  "ffnen")
                                            : std::string("Speichern unter");
  // Must precede Refill, which reads the width of the folder line to shorten the path.
  Layout();
  Refill();
  SetFocus(*nameBox_);
  ShowModal();
  // Written back after a cancel too, so the caller keeps the last chosen type. DoClose runs after
  // this and finds the final value.
  FilterIndex = filterIndex_;
  DoClose();
  return accepted_;
}

void StandardFileDialog::OnShow() {
  DoShow();
  // What the hook added or changed is drawn with the rest.
  Repaint();
}

bool StandardFileDialog::CloseQuery(int) {
  // Closing is never refused here; the checks on a name are made in Confirm before it calls Close.
  return true;
}

void StandardFileDialog::CloseDialog() {
  accepted_ = false;
  Close(kMrCancel);
}

std::string StandardFileDialog::NameBoxText() const {
  return nameBox_->Text;
}

void StandardFileDialog::SetNameBoxText(const std::string& text) {
  nameBox_->SetText(text);
}

void StandardFileDialog::SetControlText(int id, const std::string& text) {
  FormControl* c = nullptr;
  // Only the buttons and labels listed here can be renamed. Other ids, such as those of the name
  // box or the list, are ignored without a message.
  switch (id) {
    case kFileDialogOk:
    case kFileDialogCancel:
    case kFileDialogNameLabel:
    case kFileDialogTypeLabel:
    case kFileDialogFolderLabel:
      c = ControlById(id);
      break;
    default:
      return;
  }
  if (!c) return;
  c->Caption = text;
  c->Invalidate();
}

// Searches for the text as the list shows it, so a folder needs its brackets. Gives the first
// match or -1.
int StandardFileDialog::EntryIndex(const std::string& shown) const {
  const auto& items = list_->Items;
  const auto it = std::find(items.begin(), items.end(), shown);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Reads folder_ with pattern_ again and rebuilds the rows. entries_ and shown are filled in the
// same order, folders first, because the handlers use the list's ItemIndex directly as an index
// into entries_.
void StandardFileDialog::Refill() {
  const FolderListing listing = ListFolder(folder_, pattern_);
  entries_.clear();
  std::vector<std::string> shown;
  for (const std::string& f : listing.folders) {
    entries_.push_back({true, f});
    shown.push_back("[" + FileNameToDisplay(f) + "]");
  }
  for (const std::string& f : listing.files) {
    entries_.push_back({false, f});
    shown.push_back(FileNameToDisplay(f));
  }
  list_->SetItems(std::move(shown));
  // A long folder keeps its end in view.
  std::string line = FileNameToDisplay(folder_);
  // Text cannot be measured without a drawing context; the path then stays at full length.
  if (DrawDC) {
    const FontSpec font = formpaint::FontFor(folderLine_->FontName, folderLine_->FontPixels);
    const int room = folderLine_->Width - 4;
    // Each pass removes four characters and puts three dots in front, so the line gets one
    // shorter: "/home/user" becomes "...e/user", then ".../user". At four characters the loop
    // stops even if the text is still too wide.
    while (line.size() > 4 && formpaint::TextWidth(*DrawDC, line, font) > room)
      line = "..." + line.substr(4);
  }
  folderLine_->Caption = line;
  folderLine_->Invalidate();
}

// Moves to another folder, taking a relative one from folder_. Nothing is changed until the new
// folder has proved readable, so after false the old list and path still hold.
bool StandardFileDialog::ChangeFolder(const std::string& folder) {
  std::string f = folder;
  if (!f.empty() && f[0] != '/') f = Join(folder_, f);
  f = NormalizeFolderPath(ResolveFileName(NormalizeFolderPath(f)));
  // The empty mask list matches no file; only the ok flag matters here. Refill then reads the
  // folder again with the real pattern.
  if (f.empty() || !ListFolder(f, "").ok) return false;
  folder_ = f;
  Refill();
  DoFolderChange();
  return true;
}

void StandardFileDialog::EnterSelectedFolder() {
  const int i = list_->ItemIndex;
  if (i < 0 || i >= static_cast<int>(entries_.size())) return;
  // A copy, because ChangeFolder refills entries_ and a reference into it would no longer be
  // valid.
  const Entry e = entries_[static_cast<std::size_t>(i)];
  if (!e.folder) return;
  if (!ChangeFolder(Join(folder_, e.bytes)))
    ShowMessageBox("Der Ordner kann nicht gelesen werden:\r\n" +
                   FileNameToDisplay(Join(folder_, e.bytes)));
}

// Copies a selected file's name into the name box. A selected folder leaves the typed name alone,
// but the hook is called in either case.
void StandardFileDialog::SelectionChanged() {
  const int i = list_->ItemIndex;
  if (i >= 0 && i < static_cast<int>(entries_.size()) &&
      !entries_[static_cast<std::size_t>(i)].folder)
    nameBox_->SetText(FileNameToDisplay(entries_[static_cast<std::size_t>(i)].bytes));
  DoSelectionChange();
}

// A newly chosen type replaces a pattern typed by the user. The list is refilled before the hook
// runs, so the hook sees the new contents.
void StandardFileDialog::TypeChanged() {
  const int i = typeBox_->ItemIndex;
  if (i < 0 || i >= static_cast<int>(pairs_.size())) return;
  filterIndex_ = i + 1;
  pattern_ = pairs_[static_cast<std::size_t>(i)].second;
  typedPattern_ = false;
  Refill();
  DoTypeChange();
}

std::string StandardFileDialog::ResolveTyped(const std::string& text) const {
  // A name exactly as the list shows it stands for that entry's own bytes.
  for (const Entry& e : entries_)
    if (!e.folder && FileNameToDisplay(e.bytes) == text) return Join(folder_, e.bytes);
  // Reached when no listed file has this text. Typed text is converted back to bytes, and a name
  // without a leading slash is taken from the folder shown.
  const std::string bytes = DisplayToFileName(text);
  const std::string path = bytes[0] == '/' ? bytes : Join(folder_, bytes);
  return ResolveFileName(NormalizeFolderPath(path));
}

std::string StandardFileDialog::CurrentFileName() const {
  const std::string text = TrimRight(TrimLeft(nameBox_->Text));
  // An empty or blank name box gives an empty result and not the folder's path.
  if (text.empty()) return {};
  return ResolveTyped(text);
}

// Tries the meanings of the typed text in a fixed order: nothing typed enters the selected folder,
// then a name from the list, a pattern, an existing folder, and last a file name.
void StandardFileDialog::OkPressed() {
  const std::string text = TrimRight(TrimLeft(nameBox_->Text));
  if (text.empty()) {
    EnterSelectedFolder();
    return;
  }
  // Must come before the pattern test: a listed name may contain a question mark, also one that
  // FileNameToDisplay put in, and would otherwise be taken for a pattern.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.folder && "[" + FileNameToDisplay(e.bytes) + "]" == text) {
      list_->SetItemIndex(static_cast<int>(i));
      // Emptied before the move, so that the bracketed folder name does not stay behind as if it
      // were a file name.
      nameBox_->SetText("");
      EnterSelectedFolder();
      return;
    }
    if (!e.folder && FileNameToDisplay(e.bytes) == text) {
      Confirm(Join(folder_, e.bytes));
      return;
    }
  }
  if (text.find_first_of("*?") != std::string::npos) {
    // A typed pattern filters the list (in its folder when it names one).
    std::string masks = text;
    const auto slash = text.rfind('/');
    if (slash != std::string::npos) {
      const std::string folder = slash == 0 ? "/" : DisplayToFileName(text.substr(0, slash));
      if (!ChangeFolder(folder)) {
        ShowMessageBox("Der Pfad existiert nicht:\r\n" + text.substr(0, slash));
        return;
      }
      masks = text.substr(slash + 1);
    }
    // Set only after the folder change has succeeded, so a wrong path leaves the earlier filter in
    // force.
    pattern_ = DisplayToFileName(masks);
    typedPattern_ = true;
    nameBox_->SetText(masks);
    Refill();
    return;
  }
  std::string full = ResolveTyped(text);
  if (DirExists(full)) {
    if (ChangeFolder(full))
      nameBox_->SetText("");
    else
      ShowMessageBox("Der Ordner kann nicht gelesen werden:\r\n" + FileNameToDisplay(full));
    return;
  }
  // Only a name without a dot is completed: with DefaultExt "txt", "report" becomes "report.txt"
  // and "report.old" stays. The folder test above comes first, so a folder's name gets no
  // extension.
  if (!DefaultExt.empty() && NamePart(full).find('.') == std::string::npos)
    full = ResolveFileName(full + "." + DefaultExt);
  Confirm(full);
}

// The last gate for a chosen name. Returns false with the dialog still open if a check fails;
// otherwise it records success and closes.
bool StandardFileDialog::Confirm(const std::string& fullName) {
  const std::string folder = FolderPart(fullName);
  if ((Options & kOfPathMustExist) && !DirExists(folder.empty() ? "/" : folder)) {
    ShowMessageBox("Der Pfad existiert nicht:\r\n" + FileNameToDisplay(folder));
    return false;
  }
  // Applies to opening only, since a file to be saved need not exist yet.
  if (kind_ == FileDialogKind::Open && (Options & kOfFileMustExist) && !IsRegularFile(fullName)) {
    ShowMessageBox(FileNameToDisplay(NamePart(fullName)) + "\r\nDie Datei wurde nicht gefunden.");
    return false;
  }
  // FileName is set before DoCanClose so that the hook can read or alter it. Each refusal from
  // here on puts the earlier value back, so a rejected name does not reach the caller.
  const std::string before = FileName;
  FileName = fullName;
  if (!DoCanClose()) {
    FileName = before;
    return false;
  }
  // An output never replaces what the program reads at its next start.
  if (kind_ == FileDialogKind::Save && IsProgramOwnFile(FileName)) {
    ShowMessageBox(FileNameToDisplay(NamePart(FileName)) +
                   "\r\nist eine Datei des Programms und wird nicht \x81"
                   "berschrieben.");
    FileName = before;
    return false;
  }
  // Asked for the name that the hook may have completed.
  if (kind_ == FileDialogKind::Save && (Options & kOfOverwritePrompt) && IsRegularFile(FileName) &&
      !AskYesNo(FileNameToDisplay(NamePart(FileName)) + " existiert bereits.\r\nM\x94"
                                                        "chten Sie sie ersetzen?")) {
    FileName = before;
    return false;
  }
  // Set before Close, since Execute returns this flag once ShowModal has ended.
  accepted_ = true;
  Close(kMrOk);
  return true;
}

}  // namespace pelo
