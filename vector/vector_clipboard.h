#pragma once
// The floating selection and the program's own vector clipboard: records are
// taken out of the current layer into VekAR1.TMP, edited there and put back
// into a layer; VekArZwC.TMP is the clipboard and VekArZw.TMP holds results
// of importers and generators waiting to be taken over as the selection.
#include <cstdint>
#include <string>

#include "vector/selection_state.h"

namespace pelo {

inline constexpr const char* kSelectionFileName = "VekAR1.TMP";
inline constexpr const char* kClipboardFileName = "VekArZwC.TMP";
inline constexpr const char* kIntermediateFileName = "VekArZw.TMP";
// Above this many layer records a deleted selection is only erased from the
// screen instead of redrawing the whole view.
inline constexpr std::int32_t kDeleteRedrawLimit = 20000;

// Empties VekAR1.TMP and ends the selection.
void ClearAuxVectorBuffer();
// Drops an active selection into the named layer file, drawn in the current
// layer colour, then ends it.
void FlushAuxVectorBuffer(const std::string& layerFileName);
void FlushAuxVectorBufferToLayer();
// Takes the whole current layer into the selection (message 42 when it is
// empty).
void SelectWholeLayer();
void CutSelectionToClipboard();
void CopySelectionToClipboard();
// Appends the clipboard to the selection after an undo capture; the
// clipboard keeps its contents.
void PasteClipboardToSelection();
void ClearVectorClipboard();
// Makes the waiting results of VekArZw.TMP the selection (an active
// selection is put into the current layer first) and empties VekArZw.TMP.
void AdoptIntermediateVectors();
void DeleteSelection();

}  // namespace pelo
