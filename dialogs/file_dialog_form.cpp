/*
 * Shows an open or save dialog with an extra panel for note, preview and three buttons, and hands
 * the chosen name back through a FileDialogRequest. RunFileDialog fills the request,
 * RunFileDialogLoop builds a dialog around it, and Execute copies the request into the dialog's
 * fields before the standard dialog runs. The dialog holds a reference to the request and writes
 * its results there, because the loop destroys the dialog before it uses the name. The project and
 * library buttons set a flag and close the dialog; the loop reads the flag and shows a new dialog
 * or calls the library routine.
 */
#include <algorithm>
#include <memory>

#include "dialogs/file_dialog.h"
#include "dialogs/form_paint.h"
#include "dialogs/note_form.h"
#include "platform/disk_helpers.h"
#include "platform/main_window.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"

namespace pelo {

namespace {

// The extension of a name in lower case with its dot, or empty.
std::string LowerExtension(const std::string& name) {
  std::string ext;
  SplitPath(name, 'E', ext);
  return LowerCaseAscii(ext);
}

// A caption of the request, or the dialog's own text when it gives none.
std::string CaptionOr(const FileDialogRequest& request, int which, const char* fallback) {
  const std::string& text = request.captions[static_cast<std::size_t>(which)];
  return text.empty() ? std::string(fallback) : text;
}

// Unlike CaptionOr this passes an empty caption on as null. The pointer leads into the request's
// own string, so it holds only as long as that caption stays unchanged.
const char* CaptionPointer(const FileDialogRequest& request, int which) {
  const std::string& text = request.captions[static_cast<std::size_t>(which)];
  return text.empty() ? nullptr : text.c_str();
}

constexpr ColorRef kMemoTextBlue = MakeRgb(0, 0, 255);

}  // namespace

TOpenDialogQZ::TOpenDialogQZ(FileDialogRequest& request, std::uint32_t options)
    : TOpenDialogQZ(request, FileDialogKind::Open, options) {}

// The save dialog is built through this constructor too. The request is kept by reference and must
// outlive the dialog. Captions and contents are still missing afterwards; SetUp and DoShow fill
// them in.
TOpenDialogQZ::TOpenDialogQZ(FileDialogRequest& request, FileDialogKind kind, std::uint32_t options)
    : StandardFileDialog(kind, options), request_(request) {
  UserAreaWidth = kUserPanelWidth;
  UserAreaHeight = kUserPanelHeight;
  BuildUserPanel();
}

TOpenDialogQZ::~TOpenDialogQZ() = default;

// Places the controls of the panel; those added to UserPanel have coordinates relative to it. The
// click handlers call back into this object.
void TOpenDialogQZ::BuildUserPanel() {
  const FormRect area = UserAreaClient();
  UserPanel = &Add<FormPanel>();
  UserPanel->SetBounds(area.x1, area.y1, area.Width(), area.Height());

  const int memoLeft = 6, memoTop = 20, memoWidth = 320, memoHeight = 80;
  CaptionLabel = &AddTo<FormLabel>(*UserPanel);
  CaptionLabel->SetBounds(8, 4, 200, 20);

  TextMemo = &AddTo<FormMemo>(*UserPanel);
  TextMemo->SetBounds(memoLeft, memoTop, memoWidth, memoHeight);
  TextMemo->Color = kFormWhiteRGB;
  TextMemo->FontName = "Arial";
  TextMemo->FontPixels = 11;
  TextMemo->TextColor = kMemoTextBlue;

  // The check box ends where the preview panel starts, so that a click on
  // the panel never toggles it.
  const int checkLeft = memoLeft + memoWidth * 3 / 5, previewLeft = memoLeft + memoWidth + 5;
  PaintCheckBox = &AddTo<FormCheckBox>(*UserPanel);
  // checkLeft is 6 + 192 = 198 and previewLeft is 331, so the width is min(200, 133) = 133 and the
  // last column of the box is 330.
  PaintCheckBox->SetBounds(checkLeft, 0, std::min(200, previewLeft - checkLeft), 20);
  PaintCheckBox->OnClick = [this] { RefreshPreview(); };

  // The buttons start at 20 + 80 + 5 = 105 and end at row 129, level with the 130 rows of the
  // preview. They are 103 wide at steps of 108, which leaves gaps of five pixels.
  const int buttonTop = memoTop + memoHeight + 5;
  EditButton = &AddTo<FormButton>(*UserPanel);
  EditButton->SetBounds(memoLeft, buttonTop, 103, 25);
  EditButton->OnClick = [this] { EditNote(); };
  ProjectButton = &AddTo<FormButton>(*UserPanel);
  ProjectButton->SetBounds(memoLeft + 108, buttonTop, 103, 25);
  ProjectButton->OnClick = [this] { ProjectPressed(); };
  LibraryButton = &AddTo<FormButton>(*UserPanel);
  LibraryButton->SetBounds(memoLeft + 216, buttonTop, 103, 25);
  LibraryButton->OnClick = [this] { LibraryPressed(); };

  PaintPanel = &AddTo<FormPanel>(*UserPanel);
  PaintPanel->SetBounds(previewLeft, 0, 174, 130);
  PaintPanel->Color = kFormWhiteRGB;
  PaintPanel->BorderSingle = true;
  PaintBox = &AddTo<FormPaintBox>(*PaintPanel);
  PaintBox->SetBounds(0, 0, 174, 130);
  PaintBox->OnPaint = [this](DeviceContext& dc, const FormRect& r) { PaintPreview(dc, r); };
}

// Runs at the start of Execute, so it sees the request as it is then and clears the button flags
// of an earlier run.
void TOpenDialogQZ::SetUp() {
  Title = request_.title;
  Filter = request_.filter;
  FilterIndex = request_.filterIndex;

  // When previews are not allowed the box starts unticked, and DoClose then stores previewOn as 0.
  PaintCheckBox->Checked = request_.previewAllowed && request_.previewOn;
  PaintCheckBox->Enabled = request_.previewAllowed != 0;
  LibraryChosen = ProjectChosen = false;

  // The patterns and default extensions are parallel lists: DoTypeChange reads both with the same
  // index, so they must have the same length and order.
  const FileDialogSetup setup = ComputeFileDialogSetup(request_);
  FileName = setup.fileName;
  InitialDir = setup.initialFolder;
  PreviewExtensionList = setup.previewExtensions;
  FilterPatterns = setup.patterns;
  DefaultExtensions = setup.defaultExtensions;
  DefaultExt = setup.defaultExtension;
  CurrentFilterPattern = setup.currentPattern;
  ProjectFolder = request_.projectFolder;

  EditButton->Enabled = setup.noteButtonEnabled;
  ProjectButton->Enabled = setup.projectButtonEnabled;
  LibraryButton->Enabled = setup.libraryButtonEnabled;
}

// The result tells only whether a name was chosen. The name itself was put into the request by
// DoCanClose.
bool TOpenDialogQZ::Execute() {
  SetUp();
  const bool chosen = StandardFileDialog::Execute();
  // The memo becomes the note only once the name is taken: the overwrite
  // question comes after the OK press and may still send the user back.
  if (chosen && Kind() == FileDialogKind::Save && request_.note)
    FileNoteSetLines(*request_.note, TextMemo->Lines);
  return chosen;
}

void TOpenDialogQZ::DoShow() {
  ParentWindow = request_.owner;
  const bool save = Kind() == FileDialogKind::Save;
  // The standard controls get the request's captions as they are, even empty ones; the controls of
  // the extra panel below fall back to a German text.
  SetControlText(kFileDialogCancel, request_.captions[kCaptionCancelButton]);
  SetControlText(kFileDialogNameLabel, request_.captions[kCaptionFileNameLabel]);
  SetControlText(kFileDialogTypeLabel, request_.captions[kCaptionFileTypeLabel]);
  SetControlText(kFileDialogOk, request_.captions[save ? kCaptionSaveButton : kCaptionOpenButton]);
  SetControlText(kFileDialogFolderLabel,
                 request_.captions[save ? kCaptionSaveFolderLabel : kCaptionOpenFolderLabel]);

  CaptionLabel->Caption = CaptionOr(request_, kCaptionNoteLabel, "Notiz:");
  PaintCheckBox->Caption = CaptionOr(request_, kCaptionPreviewBox, "Vorschau");
  // "\x8E" is A-umlaut in the DOS code page.
  EditButton->Caption = CaptionOr(request_, kCaptionNoteButton,
                                  "\x8E"
                                  "ndern");
  ProjectButton->Caption = CaptionOr(request_, kCaptionProjectButton, "Projekt");
  LibraryButton->Caption = CaptionOr(request_, kCaptionLibraryButton, "Bibliothek");

  TextMemo->Clear();
  if (request_.note) {
    TextMemo->Lines.clear();
    for (const auto& line : request_.note->lines) TextMemo->Lines.push_back(line.str());
    TextMemo->Invalidate();
  }
  // For an open dialog this clears the memo again and shows the note of the current file, so the
  // lines copied from the request's note stay only in a save dialog.
  if (Kind() == FileDialogKind::Open) RefreshPreview();
}

// The request carries the preview state and the file type to the next dialog that
// RunFileDialogLoop builds from it.
void TOpenDialogQZ::DoClose() {
  request_.previewOn = PaintCheckBox->Checked ? 1 : 0;
  request_.filterIndex = FilterIndex;
}

// Completes the name with the default extension, which DoTypeChange keeps in step with the file
// type, and stores it. It does not hold the dialog open. If the run still ends without a choice,
// RunFileDialog ignores the stored name and returns an empty one.
bool TOpenDialogQZ::DoCanClose() {
  FileName = CompleteChosenName(FileName, DefaultExt);
  request_.fileName = FileName;
  return true;
}

void TOpenDialogQZ::DoSelectionChange() {
  RefreshPreview();
}

// The name in the box now stands for a file of the new folder.
void TOpenDialogQZ::DoFolderChange() {
  RefreshPreview();
}

void TOpenDialogQZ::DoTypeChange() {
  // The filter index counts from 1 and the lists from 0, so type 1 reads element 0. An index
  // outside the patterns leaves the extension and pattern as they were.
  const int index = CurrentFilterIndex() - 1;
  if (index < 0 || index >= static_cast<int>(FilterPatterns.size())) return;
  DefaultExt = DefaultExtensions[static_cast<std::size_t>(index)];
  CurrentFilterPattern = FilterPatterns[static_cast<std::size_t>(index)];
  // When saving, the typed name follows the new type; when opening, the name box is left alone.
  if (Kind() == FileDialogKind::Save)
    SetNameBoxText(RenameForTypeChange(NameBoxText(), DefaultExt));
}

// Called when the selection, the folder or the check box changes, and when an open dialog appears.
// In a save dialog the memo holds the note that Execute will store, so it must not be cleared or
// overwritten here.
void TOpenDialogQZ::RefreshPreview() {
  if (Kind() == FileDialogKind::Open) {
    TextMemo->Clear();
    const std::string name = CurrentFileName();
    // A name needs more than four characters: "a.lg1" counts, the bare extension ".lg1" does not.
    // PaintPreview uses the same limit.
    if (name.size() > 4) {
      std::string note;
      ReadFileNote(name, LowerExtension(name), note);
      if (!note.empty()) TextMemo->SetText(note);
    }
    TextMemo->Invalidate();
  }
  // The picture is drawn by PaintPreview when the box is painted, which also wipes it when the
  // check box was just unticked.
  PaintBox->Invalidate();
}

void TOpenDialogQZ::PaintPreview(DeviceContext& dc, const FormRect& rect) {
  // The white ground comes first, so that no earlier picture stays when one of the tests below
  // ends the painting.
  formpaint::Fill(dc, rect, kFormWhiteRGB);
  const std::string name = CurrentFileName();
  if (name.size() <= 4 || !PaintCheckBox->Checked) return;
  const std::string ext = LowerExtension(name);
  // The extension is compared in lower case with its dot, so entries of PreviewExtensionList must
  // be written that way to match.
  const bool previewable = std::find(PreviewExtensionList.begin(), PreviewExtensionList.end(),
                                     ext) != PreviewExtensionList.end();
  if (previewable && request_.previewRoutine) request_.previewRoutine(dc, rect, name);
}

// Works on a copy of the memo's text, which replaces the memo only when EditFileNote returns true.
// In a save dialog Execute later picks the text up from the memo.
void TOpenDialogQZ::EditNote() {
  std::string text = TextMemo->Text();
  if (EditFileNote(text, CaptionPointer(request_, kCaptionNoteOkButton),
                   CaptionPointer(request_, kCaptionCancelButton),
                   CaptionPointer(request_, kCaptionNoteQuestionCaption),
                   CaptionPointer(request_, kCaptionNoteWindowCaption),
                   CaptionPointer(request_, kCaptionNoteQuestion))) {
    TextMemo->SetText(text);
    TextMemo->Invalidate();
  }
}

// Leaves the project folder as the name and closes. RunFileDialogLoop ignores the result of such a
// run and shows a new dialog that starts from this name.
void TOpenDialogQZ::ProjectPressed() {
  request_.fileName = ProjectFolder.substr(0, kFileDialogNameBuffer - 1);
  ProjectChosen = true;
  CloseDialog();
}

void TOpenDialogQZ::LibraryPressed() {
  std::string folder = CurrentFolder();
  // The closing slash marks the whole text as a folder, since the loop takes the folder part out
  // of it with SplitPath. An empty folder becomes "/"; it is tested first because back() needs a
  // character.
  if (folder.empty() || folder.back() != '/') folder += '/';
  request_.fileName = folder.substr(0, kFileDialogNameBuffer - 1);
  LibraryChosen = true;
  CloseDialog();
}

TSaveDialogQZ::TSaveDialogQZ(FileDialogRequest& request, std::uint32_t options)
    : TOpenDialogQZ(request, FileDialogKind::Save, options) {}

bool TSaveDialogQZ::Execute() {
  return TOpenDialogQZ::Execute();
}

// A round starts with a fresh dialog, so what the user set in the one before carries over only
// through the request. A kind other than 0 or 1 ends the loop with false.
bool RunFileDialogLoop(FileDialogRequest& request) {
  for (;;) {
    std::unique_ptr<TOpenDialogQZ> dialog;
    if (request.kind == 0)
      dialog = std::make_unique<TOpenDialogQZ>(request, kFileOpenOptions);
    else if (request.kind == 1)
      dialog = std::make_unique<TSaveDialogQZ>(request, kFileSaveOptions);
    else
      return false;
    const bool chosen = dialog->Execute();
    // The flags and the pattern are copied out first, because the dialog is destroyed before the
    // library routine runs.
    const bool library = dialog->LibraryChosen;
    const bool project = dialog->ProjectChosen;
    const std::string pattern = dialog->CurrentFilterPattern;
    dialog.reset();

    if (library) {
      std::string folder;
      SplitPath(request.fileName, 'D', folder);
      std::string name;
      if (request.libraryRoutine && request.libraryRoutine(folder, pattern, name)) {
        request.fileName = name.substr(0, kFileDialogNameBuffer - 1);
        return true;
      }
      // Without a library choice the dialog comes back, starting from the folder that
      // LibraryPressed stored.
      continue;
    }
    if (project) continue;
    return chosen;
  }
}

// Gives the chosen name, cut to kChosenNameMax characters, or an empty string when nothing was
// chosen. FileDialogOpen stays 1 through repeated dialogs and the library routine.
void RunFileDialog(const std::string& startText, const std::string& filter, std::uint8_t preview,
                   const std::string& title, std::int32_t kind, std::string& fileName) {
  FileDialogRequest request;
  FillFileDialogRequest(request, startText, filter, preview, title, kind);
  FileDialogOpen = 1;
  if (RunFileDialogLoop(request))
    fileName = request.fileName.substr(0, kChosenNameMax);
  else
    fileName.clear();
  FileDialogOpen = 0;
  // Makes the program folder current again after a choice and after a cancel alike.
  ChangeDir(ProgramFolder);
}

}  // namespace pelo
