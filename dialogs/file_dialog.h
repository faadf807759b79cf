#pragma once
// The file dialog through which every file name the user picks comes: a
// title, a filter set and a preview default from the caller's file type,
// the standard open or save dialog with the program's user panel (note
// memo, note, project and library buttons, preview), and the extension check
// of the chosen name.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/file_dialog_state.h"
#include "dialogs/standard_file_dialog.h"
#include "platform/file_notes.h"

namespace pelo {

// The name buffer of the request holds at most this many characters and a
// terminating zero; the name handed back to callers at most 255.
inline constexpr std::size_t kFileDialogNameBuffer = 1024;
inline constexpr std::size_t kChosenNameMax = 255;

enum FileDialogCaption : int {
  kCaptionOpenButton,
  kCaptionSaveButton,
  kCaptionCancelButton,
  kCaptionFileNameLabel,
  kCaptionFileTypeLabel,
  kCaptionOpenFolderLabel,
  kCaptionSaveFolderLabel,
  kCaptionNoteLabel,
  kCaptionPreviewBox,
  kCaptionNoteButton,
  kCaptionProjectButton,
  kCaptionLibraryButton,
  kCaptionNoteOkButton,
  kCaptionNoteQuestionCaption,
  kCaptionNoteWindowCaption,
  kCaptionNoteQuestion,
  kFileDialogCaptionCount
};

// One run of the dialog: filled from the arguments of SelectFileName, read
// by the dialog while it is open and written back by it.
struct FileDialogRequest {
  HostWindow* owner = nullptr;
  std::string title;
  // 0 open, 1 save; any other value shows no dialog.
  std::int32_t kind = 0;
  // In: a folder with its trailing separator or a proposed full name. Out:
  // the chosen full name. Never longer than kFileDialogNameBuffer - 1.
  std::string fileName;
  std::string filter;
  // 1-based pair of the filter string.
  std::int32_t filterIndex = 1;
  std::int32_t previewBorder = 0;
  std::uint8_t previewOn = 0;
  std::uint8_t previewAllowed = 0;
  std::string previewExtensions;
  FilePreviewRoutine previewRoutine = nullptr;
  FileLibraryRoutine libraryRoutine = nullptr;
  // The program folder + "PROJECT/".
  std::string projectFolder;
  // The note the save dialog shows and edits, or null.
  FileNote* note = nullptr;
  std::array<std::string, kFileDialogCaptionCount> captions;
};

// The previewable extensions every request offers.
inline constexpr const char* kPreviewExtensions =
    ".h2r.pli.sld.hrl.hrp.hrs.sor.pcx.bmp.gif.jpg.jpeg.stl.pro.tif.tiff";

// Mode 0 open, 1 save, 2 and 3 open with other titles.
std::string FileDialogTitle(std::uint8_t mode);
std::uint8_t PreviewDefault(const std::string& extension, std::int16_t fileType, std::uint8_t mode);

// Fills a cleared request as the dialog runner does before the first pass:
// name buffer, preview flags, project folder, the current note for the
// note-carrying filters of a save dialog, captions and routine slots.
void FillFileDialogRequest(FileDialogRequest& request, const std::string& startText,
                           const std::string& filter, std::uint8_t preview,
                           const std::string& title, std::int32_t kind);

// What the dialog is set up with before it is shown.
struct FileDialogSetup {
  // The proposed name, or empty when the start text names a folder (or a
  // pattern); then initialFolder is that folder without its separator.
  std::string fileName;
  std::string initialFolder;
  std::vector<std::string> previewExtensions;  // lower case, with the dot
  std::vector<std::string> patterns;           // lower case, one per pair
  std::vector<std::string> defaultExtensions;  // without the dot
  std::string defaultExtension;
  std::string currentPattern;
  bool noteButtonEnabled = false;
  bool projectButtonEnabled = false;
  bool libraryButtonEnabled = false;
};
FileDialogSetup ComputeFileDialogSetup(const FileDialogRequest& request);

// The start text split into the proposed name and the initial folder.
void SplitStartText(const std::string& startText, std::string& fileName,
                    std::string& initialFolder);
// ".h2r.pli" to {".h2r", ".pli"}, lower case.
std::vector<std::string> SplitPreviewExtensions(const std::string& text);
// The patterns of the filter pairs and their default extensions ("*.jpg;
// *.jpeg" gives "jpg", "*.*" gives nothing).
void SplitFilterPatterns(const std::string& filter, std::vector<std::string>& patterns,
                         std::vector<std::string>& defaultExtensions);
bool ProjectFolderExists(const std::string& projectFolder);

// The OK press: a name without an extension gets "." and the default
// extension, one ending in a bare "." the default extension (nothing when
// there is no default extension); cut to the name buffer.
std::string CompleteChosenName(const std::string& name, const std::string& defaultExtension);
// A type change in the save dialog: the extension of the name in the name
// box becomes the new default extension; a name without one stays, and so
// does every name when the new pair has no default extension.
std::string RenameForTypeChange(const std::string& boxText, const std::string& defaultExtension);

// Upper-cases the extension of fileName and checks it against the extension
// list of the filter set; a name that does not pass shows message 1091 and
// becomes empty. An empty name stays empty.
void CheckChosenName(std::string& fileName, const std::string& extensionList);

// Options of the two dialogs.
inline constexpr std::uint32_t kFileOpenOptions =
    kOfHideReadOnly | kOfNoChangeDir | kOfPathMustExist | kOfFileMustExist | kOfEnableSizing;
inline constexpr std::uint32_t kFileSaveOptions =
    kOfOverwritePrompt | kOfHideReadOnly | kOfNoChangeDir | kOfPathMustExist | kOfEnableSizing;

// The size of the user panel below the standard controls.
inline constexpr int kUserPanelWidth = 512;
inline constexpr int kUserPanelHeight = 136;

// The program's open dialog: the standard one with the user panel. It reads
// the request while open and writes the chosen name, the filter index and
// the preview state back into it; a save dialog with a note also writes
// the memo's first four lines into the note once a name is taken.
class TOpenDialogQZ : public StandardFileDialog {
 public:
  TOpenDialogQZ(FileDialogRequest& request, std::uint32_t options);
  ~TOpenDialogQZ() override;

  bool Execute() override;

  void DoShow() override;
  void DoClose() override;
  bool DoCanClose() override;
  void DoSelectionChange() override;
  void DoFolderChange() override;
  void DoTypeChange() override;

  HostWindow* ParentWindow = nullptr;
  FormPanel* UserPanel = nullptr;
  FormLabel* CaptionLabel = nullptr;
  FormCheckBox* PaintCheckBox = nullptr;
  FormMemo* TextMemo = nullptr;
  FormButton* EditButton = nullptr;
  FormButton* ProjectButton = nullptr;
  FormButton* LibraryButton = nullptr;
  FormPanel* PaintPanel = nullptr;
  FormPaintBox* PaintBox = nullptr;
  std::vector<std::string> PreviewExtensionList;
  std::vector<std::string> FilterPatterns;
  std::vector<std::string> DefaultExtensions;
  // Set when the library or the project button closed the dialog.
  bool LibraryChosen = false;
  bool ProjectChosen = false;
  std::string ProjectFolder;
  std::string CurrentFilterPattern;

 protected:
  TOpenDialogQZ(FileDialogRequest& request, FileDialogKind kind, std::uint32_t options);

 private:
  void SetUp();
  void BuildUserPanel();
  void PaintPreview(DeviceContext& dc, const FormRect& rect);
  // Shows the note of the file under the cursor (open dialog) and repaints
  // the preview box.
  void RefreshPreview();
  void EditNote();
  void ProjectPressed();
  void LibraryPressed();

  FileDialogRequest& request_;
};

// The same with the standard save dialog.
class TSaveDialogQZ : public TOpenDialogQZ {
 public:
  TSaveDialogQZ(FileDialogRequest& request, std::uint32_t options);
  bool Execute() override;
};

// The dialog loop for a filled request: reopens the dialog after the
// project button and after a library browser that chose nothing. True when
// a name was chosen; it is then in request.fileName.
bool RunFileDialogLoop(FileDialogRequest& request);

// Runs the dialog for a request and hands back the chosen name (cut to 255
// characters) or an empty one.
void RunFileDialog(const std::string& startText, const std::string& filter, std::uint8_t preview,
                   const std::string& title, std::int32_t kind, std::string& fileName);

// startFolder: a folder with its trailing separator, or empty. extension:
// with its dot, upper case, for the file types 0 and 10. fileType 0..28,
// mode 0 open, 1 save, 2 and 3 open with other titles. fileName: in save
// mode a proposed name; on return the chosen full name with its extension in
// upper case, or empty.
void SelectFileName(const std::string& startFolder, const std::string& extension,
                    std::int16_t fileType, std::uint8_t mode, std::string& fileName);

}  // namespace pelo
