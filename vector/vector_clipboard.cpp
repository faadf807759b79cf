/*
 * Moves vectors between the current layer's file, the selection file, the clipboard file and the
 * intermediate file. SelectionActive says whether the contents of the selection file count, so
 * functions that start a selection empty that file first when the flag is off. Paste and delete
 * save an undo state before they change anything; the other functions here do not.
 */
#include "vector/vector_clipboard.h"

#include <string>

#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/selection_state.h"
#include "vector/undo_store.h"

namespace pelo {

namespace {

constexpr ColorCode kSelectionColour = 12;

std::string CurrentLayerFile() {
  std::string name;
  CurrentLayerFileName(name);
  return name;
}

bool HoldsRecords(const std::string& name) {
  return DatRecordCount(name) > 0;
}

}  // namespace

// File and flag are reset together, so no stale records remain behind an inactive selection.
void ClearAuxVectorBuffer() {
  CreateEmptyFile(kSelectionFileName);
  SelectionActive = false;
}

// Does not refresh the layer's record count; FlushAuxVectorBufferToLayer adds that for the current
// layer.
void FlushAuxVectorBuffer(const std::string& layerFileName) {
  if (SelectionActive)
    PathFileCopy(kSelectionFileName, layerFileName, kCopyDraw, CurrentLayerColor());
  ClearAuxVectorBuffer();
}

void FlushAuxVectorBufferToLayer() {
  FlushAuxVectorBuffer(CurrentLayerFile());
  CurrentLayerCountRefresh();
}

void SelectWholeLayer() {
  if (!SelectionActive) CreateEmptyFile(kSelectionFileName);
  const std::string layer = CurrentLayerFile();
  // An empty layer ends here with the flag unchanged, so a selection that was already active stays
  // active.
  if (!HoldsRecords(layer)) {
    ShowErrorNo(42);
    return;
  }
  PathFileCopy(layer, kSelectionFileName, kCopyDraw, kSelectionColour);
  // Only after the copy, which needs the layer's records.
  CreateEmptyFile(layer);
  CurrentLayerCountRefresh();
  SelectionActive = true;
}

// Without an active selection the clipboard keeps its contents.
void CutSelectionToClipboard() {
  if (SelectionActive)
    PathFileCopy(kSelectionFileName, kClipboardFileName, kCopyCreate | kCopyDraw, WorkAreaColor);
  ClearAuxVectorBuffer();
}

void CopySelectionToClipboard() {
  if (SelectionActive) PathFileCopy(kSelectionFileName, kClipboardFileName, kCopyCreate, 0);
}

void PasteClipboardToSelection() {
  if (!HoldsRecords(kClipboardFileName)) return;
  if (!SelectionActive) CreateEmptyFile(kSelectionFileName);
  // Comes before the copy and before the flag is set, so that undoing a paste into no selection
  // also ends with none active.
  UndoSaveState(kUndoCurrentLayer | kUndoSelection);
  PathFileCopy(kClipboardFileName, kSelectionFileName, kCopyDraw, kSelectionColour);
  SelectionActive = true;
}

void ClearVectorClipboard() {
  CreateEmptyFile(kClipboardFileName);
}

void AdoptIntermediateVectors() {
  // An active selection goes into its layer first: the results replace the
  // selection file, and the user's objects must not go with it.
  if (SelectionActive) FlushAuxVectorBufferToLayer();
  CreateEmptyFile(kSelectionFileName);
  if (!HoldsRecords(kIntermediateFileName)) {
    SelectionActive = false;
  } else {
    if (ElementFileHasToolRecords(CurrentLayerFile())) {
      std::string text;
      for (int n : {1505, 1632, 1035, 1036}) {
        if (!text.empty()) text += '\n';
        text += GetMessageText(n, -60);
      }
      // Only informs: the results are taken over whatever the user does with the box.
      ShowMessageBox(text);
    }
    PathFileCopy(kIntermediateFileName, kSelectionFileName, kCopyCreate, kSelectionColour);
    SelectionActive = true;
  }
  // Emptied in both cases, so the same results are not taken over twice.
  CreateEmptyFile(kIntermediateFileName);
}

void DeleteSelection() {
  if (!SelectionActive) return;
  // Saved while SelectionActive is still true; otherwise the capture would leave out the selection
  // file and undo could not bring the objects back.
  UndoSaveState(kUndoCurrentLayer | kUndoSelection);
  HideCursor();
  if (LayerRecordCountTotal() <= kDeleteRedrawLimit) {
    ClearAuxVectorBuffer();
    RedrawMode(2);
  } else {
    // Above the limit the objects are painted over in the work area colour instead of redrawing.
    // This reads the selection file, so it must come before the file is emptied.
    DrawPathFile(kSelectionFileName, kRopCopyPen, WorkAreaColor, 0);
    ClearAuxVectorBuffer();
  }
}

}  // namespace pelo
