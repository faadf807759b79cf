/*
 * Builds the caption of the main window and sets it. WorkMode 1 takes the relief path, which reads
 * names, grid size and steps from the header of the working relief file; other modes take the
 * drawing path, which uses two stored settings sections, WorkArea and the current layer's tool.
 * Nothing is kept between calls, so a caption is as current as the file and the globals at that
 * moment.
 */
#include "platform/window_title.h"

#include <cstdint>
#include <cstring>

#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/number_format.h"
#include "platform/path_sections.h"
#include "platform/program_title.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_record.h"
#include "platform/view_settings.h"

namespace pelo {
namespace {

// The fields of the 128-byte relief header that the caption shows; the
// header's own record belongs to the relief layer above this one.
constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kRowsAt = 2, kColumnsAt = 4, kXStepAt = 10, kYStepAt = 14;
// A name is a length byte followed by its characters. The short name ends at 55 + 1 + 8 = 64,
// where the next one starts, and that ends at 64 + 1 + 63 = 128, the end of the header.
constexpr std::size_t kShortNameAt = 55, kShortNameMax = 8;
constexpr std::size_t kNameAt = 64, kNameMax = 63;
constexpr std::size_t kToolNameMax = 30;

template <typename T>
T HeaderField(const std::uint8_t* header, std::size_t at) {
  // Copied bytewise because offsets such as 10 are not aligned for a float.
  T value;
  std::memcpy(&value, header + at, sizeof value);
  return value;
}

std::string HeaderName(const std::uint8_t* header, std::size_t at, std::size_t max) {
  // The cap keeps a damaged length byte inside its field: 200 at kNameAt still gives 63
  // characters.
  const std::size_t len = std::min<std::size_t>(header[at], max);
  return std::string(reinterpret_cast<const char*>(header + at + 1), len);
}

std::string SizeText(float value) {
  return RealToStr(3, 3, value);
}

// Reads the working relief's header through a file slot; false when the
// file is missing or shorter than a header.
bool ReadWorkReliefHeader(std::uint8_t (&header)[kHeaderBytes]) {
  if (!FileExistsEx(kWorkReliefFile)) return false;
  std::int16_t slot = 0;
  DatOpen(kWorkReliefFile, kDatReliefOpen, slot, 0);
  if (slot == 0) return false;
  std::int32_t got = 0;
  // Counts go in and come back in units of two bytes, so a full header is 64. The slot is closed
  // before the test, so a short file does not keep it.
  FileBlockReadL(DatSlotFile(slot), header, kHeaderBytes / 2, got);
  DatClose(slot);
  return got * 2 == static_cast<std::int32_t>(kHeaderBytes);
}

std::string ReliefTitle(int version) {
  // These values stay when the header cannot be read, giving {0.0mm x 0.0mm} and no name.
  std::string width = "0.0", height = "0.0", name;
  std::uint8_t header[kHeaderBytes]{};
  if (ReadWorkReliefHeader(header)) {
    name = HeaderName(header, kShortNameAt, kShortNameMax);
    if (!name.empty()) name += " : ";
    name += HeaderName(header, kNameAt, kNameMax);
    const auto rows = HeaderField<std::uint16_t>(header, kRowsAt);
    const auto columns = HeaderField<std::uint16_t>(header, kColumnsAt);
    const float xStep = HeaderField<float>(header, kXStepAt);
    const float yStep = HeaderField<float>(header, kYStepAt);
    // Grid points enclose one step fewer than their number: 101 columns at 0.5 give 50 mm. Without
    // the zero test an empty grid would show a negative size.
    width = SizeText(columns == 0 ? 0.0f : static_cast<float>(columns - 1) * xStep);
    height = SizeText(rows == 0 ? 0.0f : static_cast<float>(rows - 1) * yStep);
  }
  std::string namePart;
  if (!name.empty()) namePart = " - \"" + name + "\"";
  return std::string(kProductName) + FormatVersionText(version) + " - {" + width + "mm x " +
         height + "mm}" + namePart;
}

std::string ToolPart() {
  const auto table = ParGetRecord<ToolTable>(kParToolTableSection);
  const ToolRecord& tool = table.tools[CurrentLayer % kToolCount];
  std::string name = tool.Name.str().substr(0, kToolNameMax);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Replaces even a stored name, but needs both fields to be zero.
  if (tool.ChangeStation == 0 && tool.PlungeDepth == 0.0f) name = "NO TOOL!";
  if (name.empty()) return {};
  return (" - \"" + name + "\"").substr(0, kToolNameMax);
}

std::string JobKindLabel(std::int16_t kind) {
  static constexpr const char* kLabels[] = {" (label)", " (plate)",   " (serial plate)",
                                            " (panel)", " (2D-mill)", " (3D-stamp)",
                                            " (relief)"};
  // Kinds count from 1, the table from 0; a kind outside 1 to 7 adds nothing to the caption.
  if (kind < 1 || kind > 7) return {};
  return kLabels[kind - 1];
}

std::string DrawingTitle(int version) {
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  const auto drawing = ParGetRecord<ParPathSection>(kParDrawingFileSection);
  const std::string width = SizeText(WorkArea.max.x - WorkArea.min.x);
  const std::string height = SizeText(WorkArea.max.y - WorkArea.min.y);
  return std::string(kProductName) + JobKindLabel(view.JobKind) + FormatVersionText(version) +
         " - [" + drawing.Path.str() + "] - {" + width + "mm x " + height + "mm}" + ToolPart();
}

}  // namespace

std::string BuildWindowTitle(int version) {
  return WorkMode == 1 ? ReliefTitle(version) : DrawingTitle(version);
}

void UpdateWindowTitle(int version) {
  SetWindowTitleText(BuildWindowTitle(version));
}

void SetWindowTitleText(const std::string& text) {
  SetWindowTitle(text);
}

}  // namespace pelo
