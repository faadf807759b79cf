#include "relief/lang_relief.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cancel.h"
#include "platform/disk_helpers.h"
#include "platform/main_window.h"
#include "platform/progress_bar.h"
#include "platform/view_background.h"
#include "relief/picture_line.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/screen_palette.h"

namespace pelo {

namespace {

// Told when the source had no usable header and the undo copy came back.
constexpr int kMessageNoLangRelief = 4250;

// The steps must be positive and the box finite: a negative grid step or a
// units-per-mm so small that its inverse overflows would give a relief that
// every later step mis-measures.
bool UsableHeader(const LangReliefHeader& h) {
  const std::uint16_t rows = h.rows, columns = h.columns;
  if (rows == 0 || columns == 0) return false;
  const float gridStep = h.gridStep, unitsPerMm = h.unitsPerMm;
  if (!(gridStep > 0.0f) || !(unitsPerMm > 0.0f)) return false;
  const float zStep = 1.0f / unitsPerMm;
  const float side = gridStep * static_cast<float>(std::max(rows, columns));
  const float height = zStep * 65535.0f;
  return std::isfinite(gridStep) && std::isfinite(zStep) && zStep > 0.0f && std::isfinite(side) &&
         std::isfinite(height);
}

// The relief's name: "LANG Relief " and the file name without folder and
// extension.
std::string LangReliefName(const std::string& sourceName) {
  std::string base;
  SplitPath(sourceName, 'N', base);
  return "LANG Relief " + base;
}

}  // namespace

std::uint32_t LangPaddedWidth(std::uint16_t columns) {
  return (static_cast<std::uint32_t>(columns) + 7) / 8 * 8;
}

bool ImportLangRelief(const std::string& sourceName, const std::string& targetName) {
  ReliefIoFile source(ReliefIoFile::kSlot);
  if (!source.openRead(sourceName)) return false;
  ReliefBackupWorkFile();
  LangReliefHeader lang{};
  if (source.read(&lang, sizeof lang) != sizeof lang || !UsableHeader(lang)) {
    source.close();
    ReliefRestoreFromBackup();
    ReliefShowErrorNo(kMessageNoLangRelief);
    return false;
  }
  ReliefIoFile target(ReliefIoFile::kSlot);
  if (!target.create(targetName)) return false;

  SetWorldWindowFitted(0, 0, lang.columns, lang.rows, false);
  ClearView();

  // A range that fits 16 bits is moved to start at 0.
  const int lowest = lang.lowest, highest = lang.highest;
  const bool shifted = highest - lowest <= 32767;
  const int offset = shifted ? lowest : 0;
  const std::int16_t rawMin = static_cast<std::int16_t>(shifted ? 0 : lowest);
  const std::int16_t rawMax = static_cast<std::int16_t>(shifted ? highest - lowest : highest);
  ReliefHeader header{};
  ReliefHeaderInit(header, lang.rows, lang.columns, rawMin, rawMax, lang.gridStep, lang.gridStep,
                   1.0f / lang.unitsPerMm, 0, 0, 0, LangReliefName(sourceName));
  bool ok = target.write(&header, sizeof header);

  const double scale = ReliefPreviewScale(header.rows, header.columns);
  const int pictureWidth =
      std::clamp(static_cast<int>(header.columns * scale), 0, kReliefPictureMaxWidth);
  std::vector<std::uint16_t> columnOf(kReliefIndexTableSize, 0);
  BuildColumnIndexTable(pictureWidth, header.columns - 1, columnOf.data(), scale);
  const double factor = PaletteScaleFactor(highest, lowest);
  PictureLine line(std::max(pictureWidth, 1));

  const std::uint32_t padded = LangPaddedWidth(lang.columns);
  std::vector<std::int16_t> stored(padded);
  std::vector<std::int16_t> row(header.columns);
  int low = 32767, high = -32767;
  int previewLines = 0;
  bool complete = true, cut = false;
  ProgressStart(header.rows);
  for (int r = 0; ok && r < header.rows; ++r) {
    const std::size_t bytes = stored.size() * sizeof(std::int16_t);
    if (source.read(stored.data(), bytes) != bytes) {
      complete = false;
      cut = true;
      break;
    }
    for (int c = 0; c < header.columns; ++c) {
      const int v = std::clamp(stored[c] - offset, -32767, 32767);
      row[c] = static_cast<std::int16_t>(v);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    if (!target.write(row.data(), row.size() * sizeof(std::int16_t))) {
      ReliefShowErrorNo(8);
      ok = false;
      break;
    }
    if (pictureWidth > 0 && (r + 1) * scale >= previewLines + 1) {
      for (int x = 0; x < pictureWidth; ++x) {
        const int v = row[std::min<int>(columnOf[x], header.columns - 1)];
        // Clamped while still a real: a tiny raw range gives a huge factor.
        const double colour =
            std::clamp(kReliefPaletteBase + std::nearbyint((v - rawMin) * factor), 0.0, 255.0);
        line.pixels()[x] = static_cast<std::uint8_t>(colour);
      }
      line.draw(ViewRect.left, ViewRect.top + previewLines);
      ++previewLines;
    }
    ProgressStep(r + 1);
    if (CheckEscAbort()) {
      complete = false;
      break;
    }
  }
  ProgressClear();
  source.close();
  if (!ok || !complete) {
    // A file cut short, a stop or a failed write is no relief: the one
    // before comes back, and a cut file is named as no LANG relief.
    target.close();
    ReliefDeleteIfExists(targetName);
    ReliefRestoreFromBackup();
    if (cut) ReliefShowErrorNo(kMessageNoLangRelief);
    return false;
  }
  header.rawMin = static_cast<std::int16_t>(low);
  header.rawMax = static_cast<std::int16_t>(high);
  WriteReliefHeaderToFile(target, header);
  return target.close();
}

}  // namespace pelo
