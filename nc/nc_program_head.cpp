#include "nc/nc_program_head.h"

#include <optional>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_head_hooks.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_slots_state.h"
#include "nc/nc_start_lines.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/program_title.h"

namespace pelo {

namespace {

constexpr float kNoValue = -9999.999f;

enum class Lines { Raw, Blocks, Upper };

void Raw(NcWriterState& st, std::string_view text) {
  NcWriteRawLine(st, text);
}

void Line(NcWriterState& st, const std::string& text, Lines mode) {
  switch (mode) {
    case Lines::Raw:
      Raw(st, text);
      break;
    case Lines::Blocks:
      NcWriteBlock(st, text);
      break;
    case Lines::Upper:
      NcWriteBlockUpper(st, text);
      break;
  }
}

// Steps 1 to 3 of the comment block: title, version, export line.
void TitleLines(NcWriterState& st, std::string_view o, std::string_view c, Lines mode) {
  Line(st, NcComment(o, GetProgramTitle(), c), mode);
  Line(st, NcComment(o, GetVersionText(), c), mode);
  Line(st, NcComment(o, "Export " + NcQuotedControllerName(st) + NcDateTimeText(), c), mode);
}

std::string DateText() {
  if (NcFixedMoment) return DateStringOf(*NcFixedMoment);
  std::string date;
  DateString(date);
  return date;
}

// The title as the text before it lets it stand: inside a comment (an
// open bracket or quote) as comment text, else as a program name.
std::string TitleFor(std::string_view before, const std::string& title) {
  char open = 0;
  for (const char c : before) {
    if (open == 0 && (c == '(' || c == '[' || c == '"'))
      open = c;
    else if ((open == '(' && c == ')') || (open == '[' && c == ']') || (open == '"' && c == '"'))
      open = 0;
  }
  return open == 0 ? NcProgramName(title) : NcCommentText(std::string(1, open), title);
}

// A line of the row's texts with its names replaced: {title}, {number} (the
// program number in three digits), {date} and {diameter}; other text stands
// as it is.
std::string Filled(const NcWriterState& st, std::string_view line) {
  if (line.find('{') == std::string_view::npos) return std::string(line);
  static constexpr std::string_view kTitle = "{title}", kNumber = "{number}", kDate = "{date}",
                                    kDiameter = "{diameter}";
  std::string out;
  while (!line.empty()) {
    if (line.starts_with(kTitle)) {
      out += TitleFor(out, st.ProgramTitle);
      line.remove_prefix(kTitle.size());
    } else if (line.starts_with(kNumber)) {
      out += FormatZeroPaddedInteger(st.Settings.ProgramNumber, 3);
      line.remove_prefix(kNumber.size());
    } else if (line.starts_with(kDate)) {
      out += DateText();
      line.remove_prefix(kDate.size());
    } else if (line.starts_with(kDiameter)) {
      out += NcDiameterText(st);
      line.remove_prefix(kDiameter.size());
    } else {
      out += line.front();
      line.remove_prefix(1);
    }
  }
  return out;
}

// The lines of a text of the row, each "\n" ending one: "a\n" is the line
// "a" and an empty line.
void TextLines(NcWriterState& st, const char* text, Lines mode) {
  if (text == nullptr) return;
  std::string_view lines = text;
  while (true) {
    const std::size_t end = lines.find('\n');
    Line(st, Filled(st, lines.substr(0, end)), mode);
    if (end == std::string_view::npos) return;
    lines.remove_prefix(end + 1);
  }
}

std::string_view OpenOf(const NcHeadMarks& marks, const NcCommentMarks& row) {
  return marks.Open ? marks.Open : row.Open;
}
std::string_view CloseOf(const NcHeadMarks& marks, const NcCommentMarks& row) {
  if (!marks.Open) return row.Close;
  return marks.Close ? marks.Close : "";
}

// The comment block of the head: title lines, the row's note, the wrap
// diameter and the tool lines, each part in its brackets.
void CommentBlock(NcWriterState& st, const NcDialectInfo& row) {
  if (row.HeadTitles == NcHeadLines::None) return;
  if (row.HeadCommentsOnRequest && st.ChosenEntry().HeaderComments != 1) return;
  const NcCommentMarks& marks = row.Comment;
  if (row.HeadNumberFrom != 0) st.BlockNumber = row.HeadNumberFrom;
  const Lines titles = row.HeadTitles == NcHeadLines::Raw      ? Lines::Raw
                       : row.HeadTitles == NcHeadLines::Blocks ? Lines::Blocks
                                                               : Lines::Upper;
  TitleLines(st, marks.Open, marks.Close, titles);
  TextLines(st, row.HeadNoteLines, titles);
  if (row.HeadNote) row.HeadNote(st);
  const NcHeadDiameter diameter = row.HeadDiameter;
  if (diameter == NcHeadDiameter::Raw || diameter == NcHeadDiameter::RawAlways ||
      diameter == NcHeadDiameter::RawAndBlock) {
    WriteNcCylinderNote(st, OpenOf(row.NoteComment, marks), CloseOf(row.NoteComment, marks));
  }
  if ((diameter == NcHeadDiameter::Block || diameter == NcHeadDiameter::RawAndBlock) &&
      st.RotaryWrapOn) {
    NcWriteBlock(st, std::string(marks.Open) + NcDiameterText(st) + marks.Close);
  }
  if (row.HeadTools != NcHeadTools::None) {
    WriteNcToolComments(st, OpenOf(row.ToolComment, marks), CloseOf(row.ToolComment, marks),
                        row.HeadTools == NcHeadTools::Blocks);
  }
  if (row.HeadNumberFrom != 0) st.BlockNumber = 1;
}

void WriteStartAndComments(NcWriterState& st) {
  if (st.Row && st.Row->StartLines) {
    std::string_view lines = st.Row->StartLines;
    for (std::size_t end = 0; !lines.empty(); lines.remove_prefix(end)) {
      end = lines.find('\n');
      Raw(st, lines.substr(0, end));
      end = end == std::string_view::npos ? lines.size() : end + 1;
    }
    return;
  }
  const NcDialectInfo& row = NcSequenceRow(st);
  if (row.HeadOpening) row.HeadOpening(st);
  TextLines(st, row.HeadLines, Lines::Raw);
  TextLines(st, row.HeadBlocks, Lines::Blocks);
  CommentBlock(st, row);
  TextLines(st, row.HeadEndLines, Lines::Raw);
  TextLines(st, row.HeadEndBlocks, Lines::Blocks);
  if (row.HeadClosing) row.HeadClosing(st);
}

}  // namespace

std::string NcDateTimeText() {
  if (NcFixedMoment) return DateStringOf(*NcFixedMoment) + TimeStringOf(*NcFixedMoment);
  std::string date, time;
  DateString(date);
  TimeString(time);
  return date + time;
}

void NcSetFixedMoment(const std::tm* moment) {
  if (moment) {
    NcFixedMoment = *moment;
  } else {
    NcFixedMoment.reset();
  }
}

void WriteNcProgramStart(NcWriterState& st) {
  WriteStartAndComments(st);
  // The tool stands at the tool-change point at the safe height (z is
  // positive below the surface); a wrapped axis has no value yet, so that
  // the first move writes it.
  st.LastPosition.x = st.Settings.ToolChangeX;
  st.LastPosition.y = st.Settings.ToolChangeY;
  st.LastPosition.z = -st.Settings.SafeZ;
  if (st.RotaryWrapOn) {
    if (st.WrappedAxis == 1) st.LastPosition.x = kNoValue;
    if (st.WrappedAxis == 2) st.LastPosition.y = kNoValue;
  }
}

void WriteNcProgramHeader(NcWriterState& st) {
  WriteNcProgramStart(st);
  WriteNcSetupBlock(st);
}

void WriteNcMeasuringNote(NcWriterState& st) {
  switch (st.Settings.Km2060Head) {
    case kKm2060Laser:
      Raw(st, "(Werkzeugvermessung mit Laser)");
      break;
    case kKm2060Cell:
      Raw(st,
          "(Werkzeugvermessung mit Me\xDF"
          "dose)");
      break;
    case kKm2060NoMeasuring:
      Raw(st, "(keine Werkzeugvermessung)");
      break;
    default:
      break;
  }
}

void WriteNcLatheFaceNote(NcWriterState& st) {
  Raw(st, NcLatheWrapX(st) ? "(Mantelfl\xE4"
                             "che Z/W[X], C/H[Y], X/U[Z], T32-Betrieb A-Code )"
                           : "(Planseite, kartesisch, T32-Betrieb A-Code )");
}

}  // namespace pelo
