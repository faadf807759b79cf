#include "nc/nc_program_head.h"

#include <optional>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_dialect_lists.h"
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

// The whole comment block in the controller's brackets.
void RowCommentBlock(NcWriterState& st, Lines head, bool toolBlocks) {
  const NcCommentMarks& marks = NcSequenceRow(st).Comment;
  CommentBlock(st, marks.Open, marks.Close, head, toolBlocks);
}

void DefaultBlock(NcWriterState& st) {
  RowCommentBlock(st, Lines::Raw, false);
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

// Dialects 3, 4, 5, 7, 8, 10, 12, 13, 14, 15, 17, 18, 19, 23, 24, 26, 33, 37, 38, 40, 43, 50, 52,
// 58, 62, 63, 66, 76, 80, 94, 95, 96, 100, 107, 110.
void Start3(NcWriterState& st) {
  DefaultBlock(st);
}

// Dialects 20, 39, 59, 91, 108, 109.
void Start20(NcWriterState& st) {
  Raw(st, "%0001");
  DefaultBlock(st);
}

// Dialects 34, 92.
void Start34(NcWriterState& st) {
  Raw(st, "%");
  DefaultBlock(st);
}

// Dialect 61.
void Start61(NcWriterState& st) {
  Raw(st, "\x12%");
  DefaultBlock(st);
}

// Dialects 86, 101, 111.
void Start86(NcWriterState& st) {
  Raw(st, "%1");
  DefaultBlock(st);
}

// Dialect 28.
void Start28(NcWriterState& st) {
  Raw(st, "O0001;");
  DefaultBlock(st);
}

// Dialect 42.
void Start42(NcWriterState& st) {
  Raw(st, "O0001");
  DefaultBlock(st);
}

// Dialects 57, 65.
void Start57(NcWriterState& st) {
  Raw(st, "O1233");
  DefaultBlock(st);
}

// Dialect 85.
void Start85(NcWriterState& st) {
  Raw(st, "%");
  Raw(st, "O1233");
  DefaultBlock(st);
}

// Dialect 67.
void Start67(NcWriterState& st) {
  Raw(st, "%PM");
  Raw(st, "N9001");
  DefaultBlock(st);
}

// Dialect 55.
void Start55(NcWriterState& st) {
  Raw(st, "%" + ProgramNumber(st) + " (" + Title(st) + ")");
  DefaultBlock(st);
}

// Dialect 88.
void Start88(NcWriterState& st) {
  Raw(st, "%1234 (" + Title(st) + ")");
  DefaultBlock(st);
}

// Dialect 90.
void Start90(NcWriterState& st) {
  Raw(st, "00001 (" + Title(st) + ")");
  DefaultBlock(st);
}

// Dialect 32.
void Start32(NcWriterState& st) {
  Raw(st, "O00000001");
  TitleLines(st, "(", ")", Lines::Raw);
  Raw(st, NcLatheWrapX(st) ? "(Mantelfl\xE4"
                             "che Z/W[X], C/H[Y], X/U[Z], T32-Betrieb A-Code )"
                           : "(Planseite, kartesisch, T32-Betrieb A-Code )");
  WriteNcCylinderNote(st, "(", ")");
  WriteNcToolComments(st, "(", ")", false);
}

// Dialect 46.
void Start46(NcWriterState& st) {
  DefaultBlock(st);
  Raw(st, "%%%%");
}

// Dialect 56.
void Start56(NcWriterState& st) {
  DefaultBlock(st);
  Raw(st, "%1000");
}

// Dialect 87.
void Start87(NcWriterState& st) {
  DefaultBlock(st);
  Raw(st, "%");
  Raw(st, "(&P01/0000)");
}

// Dialect 77.
void Start77(NcWriterState& st) {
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
}

// Dialect 104.
void Start104(NcWriterState& st) {
  TitleLines(st, "(", ")", Lines::Raw);
  WriteNcToolComments(st, "(", ")", false);
}

// Dialect 0.
void Start0(NcWriterState& st) {
  if (st.ChosenEntry().HeaderComments == 1) DefaultBlock(st);
}

// Dialect 1.
void Start1(NcWriterState& st) {
  TitleLines(st, "(", ")", Lines::Raw);
  WriteNcCylinderNote(st, ";(", ")");
  WriteNcToolComments(st, ";(", ")", false);
}

// Dialect 11.
void Start11(NcWriterState& st) {
  TitleLines(st, "(", "", Lines::Raw);
  WriteNcCylinderNote(st, "(", ")");
  WriteNcToolComments(st, "(", ")", false);
}

// Dialect 48.
void Start48(NcWriterState& st) {
  std::string date;
  DateString(date);
  if (FixedMoment()) date = DateStringOf(*FixedMoment());
  Raw(st, date);
  Raw(st, "Tarvex");
  DefaultBlock(st);
}

// Dialect 49.
void Start49(NcWriterState& st) {
  NcBufferAppend(st, "\x02\r\r\n");
  Raw(st, "(DFS,P 1234, Tarvex,RWED)");
  DefaultBlock(st);
}

// Dialect 82.
void Start82(NcWriterState& st) {
  NcWriteBlock(st, "% //Programmstart");
  DefaultBlock(st);
}

// Dialects 25, 81.
void Start25(NcWriterState& st) {
  NcWriteBlock(st, "M90");
  if (st.ChosenEntry().HeaderComments == 1) DefaultBlock(st);
}

// Dialects 2, 78.
void Start2(NcWriterState& st) {
  TitleLines(st, "(", ")", Lines::Blocks);
  if (st.RotaryWrapOn) NcWriteBlock(st, "(" + NcDiameterText(st) + ")");
  WriteNcToolComments(st, "(", ")", true);
}

// Dialects 9, 106.
void Start9(NcWriterState& st) {
  NcWriteBlock(st, "IMF_PBL");
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialect 22.
void Start22(NcWriterState& st) {
  TitleLines(st, ";", "", Lines::Blocks);
  WriteNcCylinderNote(st, ";(", ")");
  WriteNcToolComments(st, ";(", ")", true);
}

// Dialect 36.
void Start36(NcWriterState& st) {
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialect 64.
void Start64(NcWriterState& st) {
  RowCommentBlock(st, Lines::Blocks, false);
}

// Dialect 51.
void Start51(NcWriterState& st) {
  WriteNcSiemensFileHeader(st);
  RowCommentBlock(st, Lines::Raw, true);
}

// Dialect 68.
void Start68(NcWriterState& st) {
  NcWriteBlock(st, "BEGIN PGM 9001 MM");
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialects 69, 73, 93, 99, 105.
void Start69(NcWriterState& st) {
  NcWriteBlock(st, "BEGIN PGM " + Title(st) + " MM");
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialects 70, 71.
void Start70(NcWriterState& st) {
  NcWriteBlock(st, "BEGIN PGM " + Title(st) + " MM");
}

// Dialects 72, 83.
void Start72(NcWriterState& st) {
  Raw(st, "%_N_" + Title(st) + "_MPF");
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialect 74.
void Start74(NcWriterState& st) {
  SpinnerSiemensBlock(st, ";Gravur auf Mantelflaeche");
}

// Dialect 75.
void Start75(NcWriterState& st) {
  SpinnerSiemensBlock(st, ";Gravur auf Stirnflaeche");
}

// Dialect 84.
void Start84(NcWriterState& st) {
  Raw(st, "%");
  Raw(st, "O1");
  RowCommentBlock(st, Lines::Blocks, true);
}

// Dialect 53.
void Start53(NcWriterState& st) {
  Raw(st, "%PM");
  MahoBlock(st);
}

// Dialect 97.
void Start97(NcWriterState& st) {
  Raw(st, "%PM9" + ProgramNumber(st));
  Raw(st, "N9" + ProgramNumber(st));
  MahoBlock(st);
}

// Dialect 102.
void Start102(NcWriterState& st) {
  SpinnerFanucBlock(st, true);
}

// Dialect 103.
void Start103(NcWriterState& st) {
  SpinnerFanucBlock(st, false);
}

// Dialect 16.
void Start16(NcWriterState& st) {
  Raw(st, "%1");
}

// Dialect 29.
void Start29(NcWriterState& st) {
  Raw(st, "%10");
}

// Dialect 89.
void Start89(NcWriterState& st) {
  Raw(st, "O0001");
}

// Dialect 35.
void Start35(NcWriterState& st) {
  Raw(st, "%");
  WriteNcUserHeaderLines(st);
}

// Dialect 44.
void Start44(NcWriterState& st) {
  Raw(st, "DEF TEST ( )");
  Raw(st, "");
  TitleLines(st, "(", ")", Lines::Raw);
  Raw(st, "");
}

// Dialect 79.
void Start79(NcWriterState& st) {
  Raw(st, "[");
  Raw(st, "\"" + Title(st) + "\"");
}

// Dialect 98.
void Start98(NcWriterState& st) {
  Raw(st, "&%" + Title(st));
  Raw(st, "%");
  Raw(st, "(&%" + Title(st) + "/000000\")");
}

struct StartRow {
  int Dialect;
  void (*Write)(NcWriterState&);
};

// The program start and comment block of each dialect; the others write none here.
constexpr StartRow kStartRows[] = {
    {3, Start3},   {5, Start3},     {7, Start3},   {8, Start3},     {10, Start3},    {13, Start3},
    {14, Start3},  {15, Start3},    {17, Start3},  {18, Start3},    {19, Start3},    {23, Start3},
    {24, Start3},  {26, Start3},    {33, Start3},  {37, Start3},    {38, Start3},    {43, Start3},
    {58, Start3},  {63, Start3},    {66, Start3},  {76, Start3},    {80, Start3},    {94, Start3},
    {95, Start3},  {96, Start3},    {100, Start3}, {107, Start3},   {110, Start3},   {20, Start20},
    {39, Start20}, {59, Start20},   {91, Start20}, {108, Start20},  {109, Start20},  {34, Start34},
    {92, Start34}, {61, Start61},   {86, Start86}, {101, Start86},  {111, Start86},  {28, Start28},
    {42, Start42}, {57, Start57},   {65, Start57}, {85, Start85},   {67, Start67},   {55, Start55},
    {88, Start88}, {90, Start90},   {32, Start32}, {46, Start46},   {56, Start56},   {87, Start87},
    {77, Start77}, {104, Start104}, {0, Start0},   {1, Start1},     {4, Start3},     {11, Start11},
    {12, Start3},  {40, Start3},    {48, Start48}, {49, Start49},   {50, Start3},    {52, Start3},
    {62, Start3},  {82, Start82},   {25, Start25}, {81, Start25},   {2, Start2},     {78, Start2},
    {9, Start9},   {106, Start9},   {22, Start22}, {36, Start36},   {64, Start64},   {51, Start51},
    {68, Start68}, {69, Start69},   {73, Start69}, {93, Start69},   {99, Start69},   {105, Start69},
    {70, Start70}, {71, Start70},   {72, Start72}, {83, Start72},   {74, Start74},   {75, Start75},
    {84, Start84}, {53, Start53},   {97, Start97}, {102, Start102}, {103, Start103}, {16, Start16},
    {29, Start29}, {89, Start89},   {35, Start35}, {44, Start44},   {79, Start79},   {98, Start98},
};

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
  const int d = st.Dialect;
  if (const StartRow* row = NcRowOf(kStartRows, d)) {
    row->Write(st);
    return;
  }
  // 6, 21, 27, 30, 31, 41, 45, 47, 54 and 60 write nothing here.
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
