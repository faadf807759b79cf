/*
 * Opens, inserts, saves and exports drawings, with the file dialog supplying the names. The
 * folders and the current drawing name are kept as path sections of the parameters, which the
 * dialogs start from and update after a choice. Opening goes from OpenDrawingDialog to
 * OpenDrawingByName, which picks the reader by extension, while inserting reads into the present
 * drawing. Saving first flushes the auxiliary vector buffer into the layer, so that its contents
 * are part of what is tested and written.
 */
#include "vector/ui/drawing_file_commands.h"

#include "dialogs/file_dialog.h"
#include "dialogs/note_form.h"
#include "platform/ascii_text.h"
#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/file_notes.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/recent_drawings.h"
#include "vector/sld_file.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_clipboard.h"
#include "vector/vector_loader.h"

namespace pelo {

namespace {

// Keeps the closing slash, so folder and file name can be joined directly; a name without a folder
// gives an empty string.
std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string Section(int n) {
  return ParGetRecord<ParPathSection>(n).Path.str();
}

void StoreSection(int n, const std::string& text) {
  ParPathSection s{};
  s.Path.set(text);
  ParPutRecord(n, s);
}

}  // namespace

void OpenDrawingByName(const std::string& name, std::uint8_t mode) {
  if (UpperExtension(name) == ".SLD") {
    ClearTextObjects();
    ReadSldFile(name, mode);
  } else {
    // This branch reads no drawing header, so the note of the previous drawing is cleared here and
    // in its two copies, the current note and the stored header.
    for (int i = 0; i < kFileNoteLines; ++i) SldHeader.Note.lines[i].clear();
    CurrentFileNote = SldHeader.Note;
    WriteTextObjectHeader(SldHeader, CurrentTextObjectNumber);
    LoadVectorFile(name, kLoadNewDrawing | kLoadDrawRecords);
  }
  StoreSection(kParDrawingFileSection, name);
  UpdateWindowTitle(7036);
  CheckStoredTextParams();
  ParSave();
}

void OpenDrawingDialog(std::uint16_t mode) {
  MessageAreaShowPrompt(GetMessageText(598, -40));
  std::string name;
  // The import offers every drawing format a reader exists for (type 28);
  // opening, the program's own drawings (type 4).
  const bool importing = (mode & 1) != 0;
  SelectFileName(Section(kParDrawingFolderSection), "", importing && ForeignDrawingReader ? 28 : 4,
                 0, name);
  if (name.empty()) {
    MessageAreaClearIdle();
    return;
  }
  StoreSection(kParDrawingFolderSection, FolderOf(name));
  // A foreign drawing is a text or a file of its own records, no path file:
  // it needs only to hold something.
  const std::string ext = UpperExtension(name);
  const bool own = ext == ".SLD" || ext == ".LG1" || ext == ".H2R" || ext == ".PLI";
  // Path files are judged by their record count, foreign files on import by their size in bytes.
  const bool empty = own || !importing ? DatRecordCount(name) <= 0 : FileSizeByName(name) <= 0;
  if (empty) return;
  RecentDrawingsAdd(name, true);
  ClearAuxVectorBuffer();
  if ((mode & 1) == 0) {
    OpenDrawingByName(name, static_cast<std::uint8_t>(mode));
  } else {
    std::string layer;
    CurrentLayerFileName(layer);
    // An insert tries the foreign reader for everything but .SLD. When there is none or it
    // declines the file, the vector loader takes over, here without the new-drawing flag.
    if (ext == ".SLD")
      ReadSldFile(name, static_cast<std::uint8_t>(mode));
    else if (!ForeignDrawingReader || !ForeignDrawingReader(name, layer))
      LoadVectorFile(name, kLoadDrawRecords);
    DeleteFileIfExists("LG_LDP.TMP");
  }
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
  MessageAreaClearIdle();
}

bool SaveDrawingAs(std::uint8_t askName) {
  // Must precede the test below, or a drawing whose only vectors are still in the buffer would
  // count as empty.
  FlushAuxVectorBufferToLayer();
  if (SldHeader.TextCount <= 0 && !AnyLayerFileHasData(0)) return false;
  std::string name;
  const std::string current = Section(kParDrawingFileSection);
  // Saves without asking only for a full path with a real file name: the length test wants at
  // least one character between the folder and .SLD.
  if (askName == 0 && !FolderOf(current).empty() && UpperExtension(current) == ".SLD" &&
      current.size() > FolderOf(current).size() + 4) {
    name = current;
  } else {
    MessageAreaShowPrompt(GetMessageText(606, -40));
    std::string proposal = current;
    const std::string ext = UpperExtension(current);
    // Swaps the extension for .SLD, so PLAN.H2R is proposed as PLAN.SLD. With no current name the
    // dialog starts from the drawing folder.
    if (!ext.empty()) proposal.resize(proposal.size() - ext.size());
    name = proposal.empty() ? std::string() : proposal + ".SLD";
    if (name.empty()) name = Section(kParDrawingFolderSection);
    SelectFileName(Section(kParDrawingFolderSection), ".SLD", 0, 1, name);
    if (!name.empty()) {
      RecentDrawingsAdd(name, false);
      StoreSection(kParDrawingFolderSection, FolderOf(name));
      StoreSection(kParDrawingFileSection, name);
    }
  }
  if (!name.empty()) {
    FlushAuxVectorBufferToLayer();
    CurrentLayerCountRefresh();
    UpdateWindowTitle(7036);
    if (askName == 0) MessageAreaShowPrompt(GetMessageText(739, -40));
    WriteSldFile("", name, kSldWholeDrawing);
    CheckStoredTextParams();
    ParSave();
    // Keeps the saving message on screen for a moment before it is cleared below.
    if (askName == 0) SleepMs(200);
  }
  WaitMouseUp();
  MessageAreaClearIdle();
  CheckEscAbort();
  return !name.empty();
}

bool EditExportNote() {
  // The whole header is kept, so a cancelled edit puts back every field and not just the note.
  const SldHeaderRecord before = SldHeader;
  std::string text = FileNoteText(SldHeader.Note);
  if (!EditFileNote(text, nullptr, nullptr, nullptr, GetMessageText(2824, -40).c_str(), nullptr)) {
    SldHeader = before;
    return false;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at each line break. The test includes the end of the text, so an empty text gives one
  // empty line and a closing line break gives an empty last line.
  while (start <= text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  FileNoteSetLines(SldHeader.Note, lines);
  CurrentFileNote = SldHeader.Note;
  WriteTextObjectHeader(SldHeader, 0);
  return true;
}

void ExportSld(const std::string& source, std::uint8_t mode) {
  // A file with fewer than two records is dropped before the user is asked for a name.
  if (DatRecordCount(source) < 2) return;
  std::string name;
  SelectFileName(Section(kParExportFolderSection), ".SLD", 0, 1, name);
  if (name.empty()) return;
  StoreSection(kParExportFolderSection, FolderOf(name));
  // Cancelling the note restores the header, and the export goes on with the note as it was.
  EditExportNote();
  WriteSldFile(source, name, mode);
}

}  // namespace pelo
