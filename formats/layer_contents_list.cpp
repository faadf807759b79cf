/*
 * Builds the report on a path file as a list of text lines and writes that list out as a text
 * file. LayerContentsLines takes the heading from program state (loaded settings, WorkArea,
 * CurrentFileNote), then reads the tools from the path file and appends a section for each. That
 * state is read at the moment of the call, so it must already belong to the drawing being
 * reported. WriteLayerContentsFile asks for the whole list first and only then opens the report.
 */
#include "formats/layer_contents_list.h"

#include <cstdint>

#include "platform/ascii_text.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"
#include "platform/path_sections.h"
#include "platform/pen_colors.h"
#include "platform/program_title.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_record.h"
#include "toolpath/tool_blocks.h"

namespace pelo {
namespace {

// A label padded to the column where its value starts.
std::string Label(int message, int read, int width) {
  // The colon is added before the padding, so it counts towards width.
  return PadRight(GetMessageText(message, read) + ":", width);
}

std::string Millimetres(float v) {
  return RealToStr(0, 3, v) + "mm";
}

// The value labels of a tool, in the single-byte code page of the program
// title (0xF6 is o umlaut, 0xB0 the degree sign).
void AppendTool(std::vector<std::string>& lines, int index, ToolRecord tool) {
  lines.push_back("  " + GetMessageText(501, -10) + " " + std::to_string(index));
  // The header records keep the name padded with blanks.
  std::string name = TrimRight(tool.Name.str());
  // The name is converted in place after trimming, so that it shares the code page of the labels
  // around it.
  PStrOemToAnsi(name);
  lines.push_back(PadRight("    " + GetMessageText(127, -19), 27) + name);
  const auto value = [&](const char* label, float v) {
    lines.push_back(std::string(label) + RealToStr(8, 3, v));
  };
  value("    Schaftradius     [mm]: ", tool.ShankRadius);
  value("    Spitzenradius    [mm]: ", tool.TipRadius);
  value("    Winkel            [\xB0]: ", tool.FlankAngle);
  value("    Kugelradius      [mm]: ", tool.BallRadius);
  value("    Eintauchtiefe    [mm]: ", tool.PlungeDepth);
  value("    Flugh\xF6he         [mm]: ", tool.FlyHeight);
  value("    Vorschub XY   [m/min]: ", tool.FeedXY);
  value("    EintauchvorsZ [m/min]: ", tool.PlungeFeed);
  value("    Spindeldrehz. [U/min]: ", tool.SpindleSpeed);
  value("    Werkzeugstandweg [mm]: ", tool.ToolLife);
  lines.push_back("    Wechselstation       : " + RealToStr(8, 0, float(tool.ChangeStation)));
  lines.push_back("");
}

}  // namespace

std::vector<std::string> LayerContentsLines(const std::string& pathFileName,
                                            const std::string& dateTime) {
  std::vector<std::string> lines{GetProgramTitle(), GetVersionText(), dateTime, ""};
  std::string drawing;
  // Without loaded settings the name stays empty and the line shows its label alone.
  if (ParImageLoaded()) drawing = ParGetRecord<ParPathSection>(kParDrawingFileSection).Path.str();
  lines.push_back(Label(3345, -20, 20) + drawing);
  lines.push_back(Label(3008, -29, 20) + "X0=" + Millimetres(WorkArea.min.x) +
                  "  Y0=" + Millimetres(WorkArea.min.y) + "  X1=" + Millimetres(WorkArea.max.x) +
                  "  Y1=" + Millimetres(WorkArea.max.y));
  lines.push_back(PadRight(GetMessageText(2824, -29), 20) + CurrentFileNote.lines[0].str());
  // The first note line is listed above even when it is empty. The further ones stop at the first
  // empty line, so text after a gap is not listed.
  for (int i = 1; i < kFileNoteLines && !CurrentFileNote.lines[i].str().empty(); ++i)
    lines.push_back(std::string(20, ' ') + CurrentFileNote.lines[i].str());
  lines.push_back("");
  lines.push_back(GetMessageText(1683, -20) + ":");

  std::vector<ToolRecord> tools(kToolCount);
  std::vector<std::int32_t> positions(kToolCount);
  // The tools get their defaults before the file is read, each with the pen colour of its index.
  for (int i = 0; i < kToolCount; ++i) InitToolRecord(tools[std::size_t(i)], PenColorIndex(i));
  std::uint16_t count = 0;
  std::int16_t slot = 0;
  DatOpen(pathFileName, kDatPathOpen, slot, 0);
  // Slot 0 means that the file did not open; count then stays 0 and the report ends after the tool
  // heading.
  if (slot != 0) {
    ReadToolsFromElementFile(tools.data(), positions.data(), count, slot);
    DatClose(slot);
  }
  // The second limit keeps the index inside the array whatever count the read returned.
  for (int i = 0; i < count && i < kToolCount; ++i) AppendTool(lines, i, tools[std::size_t(i)]);
  return lines;
}

bool WriteLayerContentsFile(const std::string& pathFileName, const std::string& reportName,
                            const std::string& dateTime) {
  const std::vector<std::string> lines = LayerContentsLines(pathFileName, dateTime);
  TextFile out;
  FileAssign(out, reportName);
  FileRewriteTextReplacing(out);
  if (!out.isOpen()) return false;
  for (const std::string& line : lines) SysWriteLn(out, line);
  return FileCloseSucceeded(out);
}

}  // namespace pelo
