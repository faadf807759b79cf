#include "dialogs/file_dialog.h"

#include <algorithm>

#include "dialogs/file_filters.h"
#include "platform/disk_helpers.h"
#include "platform/file_names.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

// Where the name of a path starts (after its last separator).
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the extension's dot in the name part, or npos.
std::size_t ExtensionDot(const std::string& path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < start ? std::string::npos : dot;
}

struct CaptionSource {
  int message;
  int length;
};

// The message and length of each caption; the save dialog's folder label is
// the save button's text.
constexpr std::array<CaptionSource, kFileDialogCaptionCount> kCaptionSources = {{
    {598, -29},
    {739, -12},
    {668, -12},
    {3295, -12},
    {3296, -12},
    {3304, -12},
    {739, -12},
    {2824, -29},
    {3297, -12},
    {3298, -12},
    {3299, -12},
    {2044, -20},
    {192, -8},
    {1170, -39},
    {3305, -39},
    {3306, -39},
}};

}  // namespace

std::string FileDialogTitle(std::uint8_t mode) {
  switch (mode) {
    case 1:
      return GetMessageText(739, -12);
    case 2:
      return GetMessageText(3375, -20);
    case 3:
      return GetMessageText(3373, -20);
    default:
      return GetMessageText(598, -29);
  }
}

std::uint8_t PreviewDefault(const std::string& extension, std::int16_t fileType,
                            std::uint8_t mode) {
  if (mode == 1) return 0;
  switch (fileType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 20:
    case 22:
    case 27:
      return 1;
    case 0:
      for (const char* e : {".SLD", ".LG1", ".H2R", ".HRL", ".HRP", ".HRS", ".RLF", ".SOR", ".STL"})
        if (extension == e) return 1;
      return 0;
    default:
      return 0;
  }
}

void FillFileDialogRequest(FileDialogRequest& request, const std::string& startText,
                           const std::string& filter, std::uint8_t preview,
                           const std::string& title, std::int32_t kind) {
  request = FileDialogRequest{};
  request.owner = MainWindow;
  request.title = title;
  request.kind = kind;
  request.filterIndex = 1;
  request.previewBorder = 0;
  request.fileName = startText.substr(0, kFileDialogNameBuffer - 1);
  request.previewOn = request.previewAllowed = preview;
  request.previewExtensions = kPreviewExtensions;
  request.projectFolder = ProgramFolder + "PROJECT/";
  if (kind == 1 && (filter == "SLD|*.SLD|" || filter == "WZB|*.wzb|" || filter == "AKV|*.akv|"))
    request.note = &CurrentFileNote;
  for (int i = 0; i < kFileDialogCaptionCount; ++i) {
    std::string text = GetMessageText(kCaptionSources[static_cast<std::size_t>(i)].message,
                                      kCaptionSources[static_cast<std::size_t>(i)].length);
    if (text.size() > 40) text.resize(40);
    request.captions[static_cast<std::size_t>(i)] = text;
  }
  request.previewRoutine = FilePreviewRoutineSlot;
  request.libraryRoutine = FileLibraryRoutineSlot;
  request.filter = filter;
}

void SplitStartText(const std::string& startText, std::string& fileName,
                    std::string& initialFolder) {
  const std::size_t start = NameStart(startText);
  const std::string name = startText.substr(start);
  std::string folder = startText.substr(0, start);
  // A separator at the end goes, except for the root folder itself.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  initialFolder = folder;
  if (name.empty() || name.find('*') != std::string::npos)
    fileName.clear();
  else
    fileName = startText;
}

std::vector<std::string> SplitPreviewExtensions(const std::string& text) {
  std::vector<std::string> items;
  std::size_t pos = text.find('.');
  while (pos != std::string::npos) {
    const std::size_t next = text.find('.', pos + 1);
    items.push_back(
        LowerCaseAscii(text.substr(pos, next == std::string::npos ? next : next - pos)));
    pos = next;
  }
  return items;
}

void SplitFilterPatterns(const std::string& filter, std::vector<std::string>& patterns,
                         std::vector<std::string>& defaultExtensions) {
  patterns.clear();
  defaultExtensions.clear();
  std::size_t pos = 0;
  int item = 0;
  while (pos < filter.size()) {
    std::size_t bar = filter.find('|', pos);
    if (bar == std::string::npos) bar = filter.size();
    if (item % 2 == 1) {
      // A blank at the end of a pattern ("*.nc ") means nothing to the file
      // system; kept, it would make the dialog append "nc " to typed names.
      const std::string pattern = TrimRight(LowerCaseAscii(filter.substr(pos, bar - pos)));
      std::string ext = pattern.rfind("*.", 0) == 0 ? pattern.substr(2) : pattern;
      ext = TrimRight(ext.substr(0, ext.find(';')));
      if (ext == "*") ext.clear();
      patterns.push_back(pattern);
      defaultExtensions.push_back(ext);
    }
    ++item;
    pos = bar + 1;
  }
}

bool ProjectFolderExists(const std::string& projectFolder) {
  std::string folder = projectFolder;
  if (folder.size() > 3 && folder.back() == '/') folder.pop_back();
  return DirExists(folder);
}

FileDialogSetup ComputeFileDialogSetup(const FileDialogRequest& request) {
  FileDialogSetup setup;
  SplitStartText(request.fileName, setup.fileName, setup.initialFolder);
  setup.previewExtensions = SplitPreviewExtensions(request.previewExtensions);
  SplitFilterPatterns(request.filter, setup.patterns, setup.defaultExtensions);
  const int index = request.filterIndex - 1;
  if (index >= 0 && index < static_cast<int>(setup.patterns.size())) {
    setup.currentPattern = setup.patterns[static_cast<std::size_t>(index)];
    setup.defaultExtension = setup.defaultExtensions[static_cast<std::size_t>(index)];
  }
  setup.noteButtonEnabled = request.kind == 1 && request.note != nullptr;
  setup.projectButtonEnabled = ProjectFolderExists(request.projectFolder);
  setup.libraryButtonEnabled = request.libraryRoutine != nullptr;
  return setup;
}

std::string CompleteChosenName(const std::string& name, const std::string& defaultExtension) {
  std::string result = name;
  const std::size_t dot = ExtensionDot(name);
  // Under "*.*" there is nothing to add: a name without an extension stays
  // as typed instead of ending in a dot, which this file system would keep.
  if (!defaultExtension.empty()) {
    if (dot == std::string::npos)
      result = name + "." + defaultExtension;
    else if (dot + 1 == name.size())
      result = name + defaultExtension;
  }
  if (result.size() > kFileDialogNameBuffer - 1) result.resize(kFileDialogNameBuffer - 1);
  return result;
}

std::string RenameForTypeChange(const std::string& boxText, const std::string& defaultExtension) {
  const std::size_t dot = ExtensionDot(boxText);
  if (dot == std::string::npos || defaultExtension.empty()) return boxText;
  return boxText.substr(0, dot + 1) + defaultExtension;
}

void CheckChosenName(std::string& fileName, const std::string& extensionList) {
  if (fileName.empty()) return;
  if (fileName.size() > kChosenNameMax) fileName.resize(kChosenNameMax);
  const std::size_t dot = ExtensionDot(fileName);
  std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
  UpperCaseDE(extension);
  fileName = fileName.substr(0, dot == std::string::npos ? fileName.size() : dot) + extension;

  // The list is walked in windows of five characters; each candidate runs
  // up to the next dot within its window, so ".AI .EPS" gives ".AI " and
  // ".EPS".
  const std::string list = extensionList.substr(0, 255);
  bool passed = false;
  std::size_t pos = 0;
  while (pos < list.size() && !passed) {
    const std::string window = list.substr(pos, 5);
    std::size_t n = window.size() < 5 ? window.size() : 5;
    std::size_t step = 5;
    for (std::size_t k = 1; k < window.size(); ++k) {
      if (window[k] == '.') {
        n = k;
        step = k;
        break;
      }
    }
    // A dot right after the first character ends the list.
    if (n == 1 && window.size() > 1) break;
    std::string candidate = TrimRight(window.substr(0, n));
    if (candidate.empty()) break;
    UpperCaseDE(candidate);
    passed = candidate == extension || (candidate.size() > 1 && candidate[1] == '*') ||
             candidate == ".???";
    pos += step;
  }
  if (!passed) {
    ShowMessageBox(GetMessageText(1091, -29));
    fileName.clear();
    return;
  }
  // The extension is compared in capitals, but a file that exists keeps the
  // spelling it has on disk: "logo.JPG" would name no file here, and the
  // caption and the settings would show it.
  fileName = ResolveFileName(fileName);
}

void SelectFileName(const std::string& startFolder, const std::string& extension,
                    std::int16_t fileType, std::uint8_t mode, std::string& fileName) {
  std::string startText = startFolder.substr(0, kChosenNameMax);
  if (mode == 1 && !fileName.empty()) startText = fileName.substr(0, kChosenNameMax);
  const std::string title = FileDialogTitle(mode);
  const std::int32_t kind = mode == 1 ? 1 : 0;
  const std::uint8_t preview = PreviewDefault(extension, fileType, mode);
  std::string filter, extensionList;
  BuildFileFilter(extension, fileType, filter, extensionList);

  RunFileDialog(startText, filter, preview, title, kind, fileName);
  CheckChosenName(fileName, extensionList);

  // The click that closed the dialog must not reach the program's input.
  WaitMouseUp();
  ClearKeyBuffer();
  SleepMs(20);
  WaitMouseUp();
}

}  // namespace pelo
