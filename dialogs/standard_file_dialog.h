#pragma once
// Our standard open and save dialog, in place of the platform's: a folder
// line, one list of the current folder's sub-folders and of its files that
// match the selected pattern, a name box, a file type box, OK and cancel
// buttons, and a user area below them where a derived dialog puts its own
// panel. It lists the real file system and never changes the process's
// current folder. Folders are written with "/".
//
// File names travel to and from the file system as their bytes. The list
// shows a name's UTF-8 letters in the DOS code page where the code page has
// them and "?" for the others; picking an entry (or typing exactly what the
// list shows) keeps the entry's own bytes. Typed letters of the code page
// become their UTF-8 form; other typed bytes outside ASCII become "_".
// ASCII names round-trip exactly.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/form_controls.h"

namespace pelo {

enum class FileDialogKind { Open, Save };

// Option bits, numbered as the platform's.
constexpr std::uint32_t kOfOverwritePrompt = 0x00000002;
constexpr std::uint32_t kOfHideReadOnly = 0x00000004;
constexpr std::uint32_t kOfNoChangeDir = 0x00000008;
constexpr std::uint32_t kOfPathMustExist = 0x00000800;
constexpr std::uint32_t kOfFileMustExist = 0x00001000;
constexpr std::uint32_t kOfEnableSizing = 0x00800000;

// Identifiers of the standard controls.
constexpr int kFileDialogOk = 1, kFileDialogCancel = 2, kFileDialogNameLabel = 1089,
              kFileDialogTypeLabel = 1090, kFileDialogFolderLabel = 1091, kFileDialogNameBox = 1152,
              kFileDialogList = 1120, kFileDialogTypeBox = 1136, kFileDialogFolderLine = 1137;

// The pure part, testable without a window.

// True when name matches one of the masks joined by ";" (blanks around a
// mask ignored), without regard to case; "*.*" and "*" match every name.
bool MatchesMaskList(const std::string& name, const std::string& masks);

struct FolderListing {
  bool ok = false;                   // the folder could be read
  std::vector<std::string> folders;  // ".." first unless at the root, then sorted
  std::vector<std::string> files;    // the names matching the masks, sorted
};
// Lists a folder: sub-folders (hidden ones, starting with ".", left out) and
// the regular files whose names match masks, each sorted without regard to
// case.
FolderListing ListFolder(const std::string& folder, const std::string& masks);

// The description and pattern pairs of a filter text "d1|p1|d2|p2|"; a last
// item without its bar counts too, a description without a pattern does not.
std::vector<std::pair<std::string, std::string>> SplitFileFilter(const std::string& filter);

// A folder or full name with "." and ".." parts taken out and "/" doubled
// or trailing removed (the root stays "/").
std::string NormalizeFolderPath(const std::string& path);

// The name rule above: a name's bytes as the list shows them, and a typed
// name as the bytes that reach the file system.
std::string FileNameToDisplay(const std::string& bytes);
std::string DisplayToFileName(const std::string& oem);

class StandardFileDialog : public Form {
 public:
  explicit StandardFileDialog(FileDialogKind kind, std::uint32_t options = 0);
  ~StandardFileDialog() override;

  std::string Title;
  std::string FileName;
  std::string InitialDir;
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::uint32_t Options;
  // The height of the user area below the standard controls, in pixels.
  int UserAreaHeight = 0;
  // Its width at least; the dialog grows to hold it.
  int UserAreaWidth = 0;

  FileDialogKind Kind() const { return kind_; }

  // Runs the dialog modally; true when a name was chosen (then FileName is
  // the full name and FilterIndex the selected pair).
  virtual bool Execute();

  // Hooks of a derived dialog.
  virtual void DoShow() {}
  virtual void DoClose() {}
  // The OK press, once FileName holds the full name: false keeps the
  // dialog open.
  virtual bool DoCanClose() { return true; }
  virtual void DoSelectionChange() {}
  virtual void DoFolderChange() {}
  virtual void DoTypeChange() {}

  // Queries and actions for the hooks.
  std::string CurrentFolder() const { return folder_; }
  // The full name of the file under the cursor or typed in the name box.
  std::string CurrentFileName() const;
  std::string NameBoxText() const;
  void SetNameBoxText(const std::string& text);
  int CurrentFilterIndex() const { return filterIndex_; }
  // The pattern of the selected filter pair (or the one typed over it).
  std::string CurrentPattern() const { return pattern_; }
  // Sets the text of a standard control (1, 2, 1089, 1090, 1091).
  void SetControlText(int id, const std::string& text);
  // The client rectangle below the standard controls, on the screen.
  FormRect UserArea() const;
  // The same rectangle relative to the client area, for placing controls.
  FormRect UserAreaClient() const;
  // Closes as a window close: Execute returns false.
  void CloseDialog();
  // Goes to another folder (the list follows); false when it cannot be read.
  bool ChangeFolder(const std::string& folder);

  // The standard controls, for a derived dialog's own use and for tests.
  FormListBox& FileList() { return *list_; }
  FormEdit& NameBox() { return *nameBox_; }
  FormComboBox& TypeBox() { return *typeBox_; }
  FormButton& OkButton() { return *okButton_; }
  FormButton& CancelButtonControl() { return *cancelButton_; }
  // The list entry that shows this name (a folder as "[name]"), or -1.
  int EntryIndex(const std::string& shown) const;

  bool CloseQuery(int result) override;
  void OnShow() override;

 private:
  struct Entry {
    bool folder;
    std::string bytes;
  };
  void Layout();
  void Refill();
  void OkPressed();
  void EnterSelectedFolder();
  void SelectionChanged();
  void TypeChanged();
  std::string ResolveTyped(const std::string& text) const;
  bool Confirm(const std::string& fullName);

  FileDialogKind kind_;
  std::string folder_;
  std::string pattern_;
  bool typedPattern_ = false;
  int filterIndex_ = 1;
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::vector<Entry> entries_;
  FormLabel* folderLabel_ = nullptr;
  FormLabel* folderLine_ = nullptr;
  FormListBox* list_ = nullptr;
  FormLabel* nameLabel_ = nullptr;
  FormEdit* nameBox_ = nullptr;
  FormLabel* typeLabel_ = nullptr;
  FormComboBox* typeBox_ = nullptr;
  FormButton* okButton_ = nullptr;
  FormButton* cancelButton_ = nullptr;
  bool accepted_ = false;
};

}  // namespace pelo
