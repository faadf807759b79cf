#include "nc/nc_program_head.h"

#include <optional>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_start_lines.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/program_title.h"

namespace pelo {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr float kNoValue = -9999.999f;

std::optional<std::tm>& FixedMoment() {
  static std::optional<std::tm> moment;
  return moment;
}

enum class Lines { Raw, Blocks, Upper };

void Raw(NcWriterState& st, std::string_view text) {
  NcBufferAppend(st, std::string(text) + kCrLf);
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

// The whole comment block with one opening and closing text.
void CommentBlock(NcWriterState& st, std::string_view o, std::string_view c, Lines head,
                  bool toolBlocks) {
  TitleLines(st, o, c, head);
  WriteNcCylinderNote(st, o, c);
  WriteNcToolComments(st, o, c, toolBlocks);
}

void DefaultBlock(NcWriterState& st) {
  CommentBlock(st, "(", ")", Lines::Raw, false);
}

std::string Title(const NcWriterState& st) {
  return st.ProgramTitle;
}

std::string ProgramNumber(const NcWriterState& st) {
  return FormatZeroPaddedInteger(st.Settings.ProgramNumber, 3);
}

// The Maho rows: comment blocks numbered from 9001, the diameter both as a
// raw line in brackets and, while wrapping, as a comment block.
void MahoBlock(NcWriterState& st) {
  st.BlockNumber = 9001;
  TitleLines(st, "(", ")", Lines::Blocks);
  WriteNcCylinderNote(st, "[", "]");
  if (st.RotaryWrapOn) NcWriteBlock(st, "(" + NcDiameterText(st) + ")");
  WriteNcToolComments(st, "(", ")", true);
  st.BlockNumber = 1;
}

void SpinnerSiemensBlock(NcWriterState& st, const char* surface) {
  NcWriteBlock(st, "%_N_" + Title(st) + "_MPF");
  TitleLines(st, ";", "", Lines::Blocks);
  NcWriteBlock(st, surface);
  WriteNcCylinderNote(st, ";", "");
  WriteNcToolComments(st, ";", "", true);
  for (const char* b : {"GETD(AX5)", "TRANS", "TRAFOOF", "DIAMON", "M48", "SETMS()", "SYNC_OFF",
                        "G0 Q1=20", "G54"}) {
    NcWriteBlock(st, b);
  }
}

void SpinnerFanucBlock(NcWriterState& st, bool surface) {
  NcWriteBlock(st, "%");
  NcWriteBlock(st, Title(st));
  TitleLines(st, "(", ")", Lines::Upper);
  if (surface) {
    NcWriteBlockUpper(st, "(Gravur auf Mantelflaeche)");
    NcWriteBlockUpper(st, "(" + NcDiameterText(st) + ")");
  } else {
    NcWriteBlockUpper(st, "(Gravur auf Stirnflaeche)");
  }
  WriteNcToolComments(st, "(", ")", false);
}

void WriteStartAndComments(NcWriterState& st) {
  const int d = st.Dialect;
  switch (d) {
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 23:
    case 24:
    case 26:
    case 33:
    case 37:
    case 38:
    case 43:
    case 58:
    case 63:
    case 66:
    case 76:
    case 80:
    case 94:
    case 95:
    case 96:
    case 100:
    case 107:
    case 110:
      DefaultBlock(st);
      break;
    case 20:
    case 39:
    case 59:
    case 91:
    case 108:
    case 109:
      Raw(st, "%0001");
      DefaultBlock(st);
      break;
    case 34:
    case 92:
      Raw(st, "%");
      DefaultBlock(st);
      break;
    case 61:
      Raw(st, "\x12%");
      DefaultBlock(st);
      break;
    case 86:
    case 101:
    case 111:
      Raw(st, "%1");
      DefaultBlock(st);
      break;
    case 28:
      Raw(st, "O0001;");
      DefaultBlock(st);
      break;
    case 42:
      Raw(st, "O0001");
      DefaultBlock(st);
      break;
    case 57:
    case 65:
      Raw(st, "O1233");
      DefaultBlock(st);
      break;
    case 85:
      Raw(st, "%");
      Raw(st, "O1233");
      DefaultBlock(st);
      break;
    case 67:
      Raw(st, "%PM");
      Raw(st, "N9001");
      DefaultBlock(st);
      break;
    case 55:
      Raw(st, "%" + ProgramNumber(st) + " (" + Title(st) + ")");
      DefaultBlock(st);
      break;
    case 88:
      Raw(st, "%1234 (" + Title(st) + ")");
      DefaultBlock(st);
      break;
    case 90:
      Raw(st, "00001 (" + Title(st) + ")");
      DefaultBlock(st);
      break;
    case 32:
      Raw(st, "O00000001");
      TitleLines(st, "(", ")", Lines::Raw);
      Raw(st, st.LatheWrapX ? "(Mantelfl\xE4"
                              "che Z/W[X], C/H[Y], X/U[Z], T32-Betrieb A-Code )"
                            : "(Planseite, kartesisch, T32-Betrieb A-Code )");
      WriteNcCylinderNote(st, "(", ")");
      WriteNcToolComments(st, "(", ")", false);
      break;
    case 46:
      DefaultBlock(st);
      Raw(st, "%%%%");
      break;
    case 56:
      DefaultBlock(st);
      Raw(st, "%1000");
      break;
    case 87:
      DefaultBlock(st);
      Raw(st, "%");
      Raw(st, "(&P01/0000)");
      break;
    case 77:
      DefaultBlock(st);
      switch (st.Settings.Km2060Head) {
        case 1:
          Raw(st, "(Werkzeugvermessung mit Laser)");
          break;
        case 2:
          Raw(st,
              "(Werkzeugvermessung mit Me\xDF"
              "dose)");
          break;
        case 3:
          Raw(st, "(keine Werkzeugvermessung)");
          break;
        default:
          break;
      }
      break;
    case 104:
      TitleLines(st, "(", ")", Lines::Raw);
      WriteNcToolComments(st, "(", ")", false);
      break;
    case 0:
      if (st.ChosenEntry().HeaderComments == 1) DefaultBlock(st);
      break;

    // Other comment texts, raw lines.
    case 1:
      TitleLines(st, "(", ")", Lines::Raw);
      WriteNcCylinderNote(st, ";(", ")");
      WriteNcToolComments(st, ";(", ")", false);
      break;
    case 4:
      CommentBlock(st, "%(", ")", Lines::Raw, false);
      break;
    case 11:
      TitleLines(st, "(", "", Lines::Raw);
      WriteNcCylinderNote(st, "(", ")");
      WriteNcToolComments(st, "(", ")", false);
      break;
    case 12:
      CommentBlock(st, ";", "", Lines::Raw, false);
      break;
    case 40:
      CommentBlock(st, "//", "", Lines::Raw, false);
      break;
    case 48: {
      std::string date;
      DateString(date);
      if (FixedMoment()) date = DateStringOf(*FixedMoment());
      Raw(st, date);
      Raw(st, "Tarvex");
      CommentBlock(st, ";", "", Lines::Raw, false);
      break;
    }
    case 49:
      NcBufferAppend(st, "\x02\r\r\n");
      Raw(st, "(DFS,P 1234, Tarvex,RWED)");
      CommentBlock(st, "(* ", " *)", Lines::Raw, false);
      break;
    case 50:
      CommentBlock(st, "( ", " )", Lines::Raw, false);
      break;
    case 52:
      CommentBlock(st, "[", "]", Lines::Raw, false);
      break;
    case 62:
      CommentBlock(st, "/*", "*/", Lines::Raw, false);
      break;
    case 82:
      NcWriteBlock(st, "% //Programmstart");
      CommentBlock(st, "//", "", Lines::Raw, false);
      break;
    case 25:
    case 81:
      NcWriteBlock(st, "M90");
      if (st.ChosenEntry().HeaderComments == 1) CommentBlock(st, "//", "", Lines::Raw, false);
      break;

    // Comment lines as blocks.
    case 2:
    case 78:
      TitleLines(st, "(", ")", Lines::Blocks);
      if (st.RotaryWrapOn) NcWriteBlock(st, "(" + NcDiameterText(st) + ")");
      WriteNcToolComments(st, "(", ")", true);
      break;
    case 9:
    case 106:
      NcWriteBlock(st, "IMF_PBL");
      CommentBlock(st, ";", "", Lines::Blocks, true);
      break;
    case 22:
      TitleLines(st, ";", "", Lines::Blocks);
      WriteNcCylinderNote(st, ";(", ")");
      WriteNcToolComments(st, ";(", ")", true);
      break;
    case 36:
      CommentBlock(st, ";", "", Lines::Blocks, true);
      break;
    case 64:
      CommentBlock(st, ";", "", Lines::Blocks, false);
      break;
    case 51:
      WriteNcSiemensFileHeader(st);
      CommentBlock(st, ";", "", Lines::Raw, true);
      break;
    case 68:
      NcWriteBlock(st, "BEGIN PGM 9001 MM");
      CommentBlock(st, ";", "", Lines::Blocks, true);
      break;
    case 69:
    case 73:
    case 93:
    case 99:
    case 105:
      NcWriteBlock(st, "BEGIN PGM " + Title(st) + " MM");
      CommentBlock(st, ";", "", Lines::Blocks, true);
      break;
    case 70:
    case 71:
      NcWriteBlock(st, "BEGIN PGM " + Title(st) + " MM");
      break;
    case 72:
    case 83:
      Raw(st, "%_N_" + Title(st) + "_MPF");
      CommentBlock(st, ";", "", Lines::Blocks, true);
      break;
    case 74:
      SpinnerSiemensBlock(st, ";Gravur auf Mantelflaeche");
      break;
    case 75:
      SpinnerSiemensBlock(st, ";Gravur auf Stirnflaeche");
      break;
    case 84:
      Raw(st, "%");
      Raw(st, "O1");
      CommentBlock(st, "/", "", Lines::Blocks, true);
      break;
    case 53:
      Raw(st, "%PM");
      MahoBlock(st);
      break;
    case 97:
      Raw(st, "%PM9" + ProgramNumber(st));
      Raw(st, "N9" + ProgramNumber(st));
      MahoBlock(st);
      break;
    case 102:
      SpinnerFanucBlock(st, true);
      break;
    case 103:
      SpinnerFanucBlock(st, false);
      break;

    // Start lines only.
    case 16:
      Raw(st, "%1");
      break;
    case 29:
      Raw(st, "%10");
      break;
    case 89:
      Raw(st, "O0001");
      break;
    case 35:
      Raw(st, "%");
      WriteNcUserHeaderLines(st);
      break;
    case 44:
      Raw(st, "DEF TEST ( )");
      Raw(st, "");
      TitleLines(st, "(", ")", Lines::Raw);
      Raw(st, "");
      break;
    case 79:
      Raw(st, "[");
      Raw(st, "\"" + Title(st) + "\"");
      break;
    case 98:
      Raw(st, "&%" + Title(st));
      Raw(st, "%");
      Raw(st, "(&%" + Title(st) + "/000000\")");
      break;
    default:  // 6, 21, 27, 30, 31, 41, 45, 47, 54, 60
      break;
  }
}

}  // namespace

std::string NcDateTimeText() {
  if (FixedMoment()) return DateStringOf(*FixedMoment()) + TimeStringOf(*FixedMoment());
  std::string date, time;
  DateString(date);
  TimeString(time);
  return date + time;
}

void NcSetFixedMoment(const std::tm* moment) {
  if (moment) {
    FixedMoment() = *moment;
  } else {
    FixedMoment().reset();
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

}  // namespace pelo
