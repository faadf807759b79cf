#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/buttons.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"
#include "toolpath/ui/tool_dialog_state.h"
#include "toolpath/ui/tool_symbol.h"

namespace pelo {

namespace {

constexpr int kListFirstRow = 3;
constexpr ColorCode kHighlightBack = 1;

struct HeadBitmap {
  int x;
  const char* name;
};
constexpr HeadBitmap kListHead[] = {
    {16, "Werkzeug"},  {40, "WerkzFar"},  {80, "WerkzNam"},  {208, "WerkzFrS"}, {256, "WerkzFWi"},
    {296, "WerkzFrK"}, {344, "WerkzFEt"}, {392, "WerkzOff"}, {440, "WerkzVXY"}, {488, "WerkzEVZ"},
    {528, "WerkzSpd"}, {568, "WerkzStZ"}, {600, "WerkzWSt"},
};

// Bitmap and label message of each detail row of the basic page.
struct DetailRow {
  int row;
  const char* bitmap;
  int label;
};
constexpr DetailRow kBasicRows[] = {
    {9, "WerkzFar", 541},  {10, "WerkzNam", 542}, {11, "WERKZSNR", 543}, {12, "WerkzFrS", 544},
    {13, "WerkzFWi", 545}, {14, "WerkzFrK", 546}, {16, "WerkzFEt", 547}, {17, "WerkzOff", 548},
    {18, "WerkzVXY", 549}, {19, "WerkzEVZ", 550}, {20, "WerkzSpd", 551}, {21, "WerkzStZ", 552},
    {22, "WerkzWSt", 553},
};

std::string Padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string Fixed(float v, int width, int decimals) {
  return RealToStr(width, decimals, v);
}

std::string Whole(double v, int width) {
  std::string s;
  IntToStrW32(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0e9, 1.0e9))),
              static_cast<std::int16_t>(width), s);
  return s;
}

std::string TipRadiusText(float v) {
  if (v > 99.9f) v = 99.9f;
  return v <= 9.99f ? Fixed(v, 5, 2) : Fixed(v, 5, 1);
}

std::string ListRowText(int index, const ToolRecord& t) {
  std::string s = Padded(Whole(index, 3), 3) + std::string(5, ' ');
  s += Padded(t.Name.str(), 15) + " ";
  s += TipRadiusText(t.TipRadius);
  s += Fixed(t.FlankAngle, 6, 2) + Fixed(t.BallRadius, 5, 2) + Fixed(t.PlungeDepth, 6, 2);
  s += Fixed(t.FlyHeight, 6, 2) + Fixed(t.FeedXY, 6, 2) + Fixed(t.PlungeFeed, 6, 2);
  s += Fixed(t.SpindleSpeed / 1000.0f, 5, 0) + Whole(t.ToolLife, 5) + Whole(t.ChangeStation, 4);
  return s;
}

const char* OperationBitmap(int code) {
  switch (code) {
    case 10:
      return "Stempel";
    case 15:
      return "SpiegelFl";
    case 20:
    case 23:
      return "Projektionen";
    case 21:
    case 22:
      return "PSchraege";
    case 24:
      return "PPolyRad";
    case 25:
      return "PSattel";
    case 26:
      return "PEllipse";
    case 28:
      return "PLiegKegel";
    case 29:
    case 30:
      return "PPolylinie";
    case 31:
    case 33:
      return "PStuetzpkt";
    case 32:
      return "PPolyring";
    case 40:
      return "Relief";
    case 50:
      return "FrKorr2D";
    case 60:
      return "SCHRAUSS";
    case 70:
      return "Bohrung";
    case 80:
      return "IMPORT";
    default:
      return "leer";
  }
}

void RowBitmap(int row, const char* name) {
  DrawResourceBitmap(8, 16 * row, 16, 16, name, kSrcCopy);
}

void RowLabel(int row, int message) {
  TextCellOut(4, row, GetMessageText(message, -34), kColorFace, kColorBlack, false);
}

void Value(int row, int col, const std::string& text) {
  TextCellOut(col, row, text, kColorWhite, kColorBlack, false);
}

void SetArea(ClickArea& a, int x1, int y1, int x2, int y2, bool enabled = true) {
  a.enabled = enabled ? 1 : 0;
  a.x1 = static_cast<std::int16_t>(x1);
  a.y1 = static_cast<std::int16_t>(y1);
  a.x2 = static_cast<std::int16_t>(x2);
  a.y2 = static_cast<std::int16_t>(y2);
}

void SetRowArea(ClickArea& a, int row, int x2, bool enabled = true) {
  SetArea(a, 4, 16 * row - 1, x2, 16 * row + 16, enabled);
}

const char* ButtonBitmap(int area) {
  switch (area) {
    case kAreaOk:
      return "OK";
    case kAreaCancel:
      return "Abbruch";
    case kAreaLineUp:
      return "PfeilAuf";
    case kAreaLineDown:
      return "PfeilAb";
    case kAreaPageUp:
      return "DPfeilAuf";
    case kAreaPageDown:
      return "DPfeilAb";
    case kAreaPresets:
      return "_WZTYPAUSW";
    case kAreaHelp:
      return "KHilfe";
    case kAreaOpen:
      return "OEFFNEN";
    case kAreaSave:
      return "SpeichUnter";
    default:
      return nullptr;
  }
}

void DrawButtons(ToolDialogState& s) {
  int y = kArrowButtonY;
  for (int area : {kAreaPageUp, kAreaLineUp, kAreaLineDown, kAreaPageDown, kAreaPresets}) {
    SetArea(s.areas[static_cast<std::size_t>(area)], kArrowButtonX, y, kArrowButtonX + 22, y + 22);
    DrawToolDialogButton(s, area, false);
    y += kArrowButtonStep;
  }
}

}  // namespace

int ToolDialogState::lastField() const {
  switch (page) {
    case 1:
      return 30;
    case 2:
      return 23;
    case 3:
      return 22;
    default:
      return 20;
  }
}

int ToolFieldRow(int field) {
  if (field <= 13) return field + 1;
  if (field <= 20) return field + 2;
  // The pass depths and their flags share a row.
  return 24 + (field - 21) / 2;
}

int ToolDialogRows(int page) {
  switch (page) {
    case 1:
      return 30;
    case 2:
      return 28;
    case 3:
      return 27;
    default:
      return 24;
  }
}

bool ToolNeedsDepthWarning(const ToolRecord& t) {
  return t.FlankAngle < 0.01f && 2.0f * t.TipRadius < t.PlungeDepth;
}

void DrawToolDialogTitle(ToolDialogState& s, bool withSound) {
  const Panel& p = s.panel;
  const int right = p.x2 - 118;
  if (ToolNeedsDepthWarning(s.tool())) {
    const std::string text =
        GetMessageText(1505, -40) + " " + GetMessageText(2887, -40) + GetMessageText(2888, -40);
    DrawCaptionBarRed(p.x1, p.y1, right, p.y1 + 25, text);
    if (withSound) SignalEvent();
  } else {
    DrawCaptionBarBlue(p.x1, p.y1, right, p.y1 + 25, s.title);
  }
}

void DrawToolList(ToolDialogState& s) {
  for (const HeadBitmap& h : kListHead) DrawResourceBitmap(h.x, 32, 16, 16, h.name, kSrcCopy);
  for (int k = 0; k < kToolListRows; ++k) {
    const int n = s.top + k;
    const int row = kListFirstRow + k;
    SetRowArea(s.areas[static_cast<std::size_t>(kAreaFirstListRow + k)], row, 636);
    if (n >= kToolCount) {
      TextCellOut(2, row, std::string(78, ' '), kColorFace, kColorBlack, false);
      continue;
    }
    const ToolRecord& t = s.tools->tools[n];
    const bool current = n == s.current;
    TextCellOut(2, row, ListRowText(n, t), current ? kHighlightBack : kColorWhite,
                current ? kColorWhite : kColorBlack, false);
    FillBoxRGB(41, 16 * row + 4, 71, 16 * row + 15, ColorCodeToRGB(t.ToolColor));
  }
}

void DrawToolDetails(ToolDialogState& s) {
  const ToolRecord& t = s.tool();
  for (const DetailRow& r : kBasicRows) {
    RowBitmap(r.row, r.bitmap);
    RowLabel(r.row, r.label);
  }
  for (int f = kFirstToolField; f <= 20; ++f)
    SetRowArea(s.areas[static_cast<std::size_t>(f)], ToolFieldRow(f), kArrowButtonX - 8);
  for (int f = 21; f <= 23; ++f)
    SetRowArea(s.areas[static_cast<std::size_t>(f)], ToolFieldRow(f), kArrowButtonX - 8,
               (s.page == 2 || s.page == 3) && f <= s.lastField());

  Value(9, kToolValueColumn, Padded(Whole(s.current, 3), 8));
  FillBoxRGB(8 * (kToolValueColumn + 4), 16 * 9 + 4, 8 * (kToolValueColumn + 8) - 1, 16 * 9 + 15,
             ColorCodeToRGB(t.ToolColor));
  Value(10, kToolValueColumn, Padded(t.Name.str(), 20));
  const float reals[] = {t.ShankRadius, t.TipRadius, t.FlankAngle, t.BallRadius,
                         t.PlungeDepth, t.FlyHeight, t.FeedXY,     t.PlungeFeed};
  for (int k = 0; k < 8; ++k) Value(ToolFieldRow(10 + k), kToolValueColumn, Fixed(reals[k], 8, 3));
  Value(ToolFieldRow(18), kToolValueColumn, Whole(t.SpindleSpeed, 8));
  Value(ToolFieldRow(19), kToolValueColumn, Whole(t.ToolLife, 8));
  Value(ToolFieldRow(20), kToolValueColumn, Whole(t.ChangeStation, 8));
  if (s.page == 1 || t.JobPathLength > 0.0f)
    TextCellOut(kToolValueColumn + 10, ToolFieldRow(19), Padded(ToolRealText(t.JobPathLength), 6),
                kColorFace, kColorBlack, false);

  switch (s.page) {
    case 1:
      for (int k = 0; k < 5; ++k) {
        const int row = 24 + k;
        RowBitmap(row, "WerkzSMX");
        RowLabel(row, 800 + k);
        Value(row, kToolValueColumn, Fixed(t.PassDepths[k], 8, 3));
        const bool set = (t.PassFlags >> k) & 1;
        Value(row, kPassFlagColumn, Padded(GetMessageText(set ? 799 : 798, -10), 10));
      }
      break;
    case 2:
      RowBitmap(24, "WerkzSMX");
      RowBitmap(25, "WerkzSbh");
      RowBitmap(26, "WerkzSof");
      RowLabel(24, 1286);
      RowLabel(25, 1287);
      RowLabel(26, 1288);
      Value(24, kToolValueColumn, Fixed(t.StepDepth, 8, 3));
      Value(25, kToolValueColumn, Fixed(t.ValueBrZ, 8, 3));
      Value(26, kToolValueColumn, Fixed(t.ValueSof, 8, 3));
      break;
    case 3:
      RowBitmap(24, "WerkzSMX");
      RowBitmap(25, "SpanEintWi");
      RowLabel(24, 1286);
      RowLabel(25, 3529);
      Value(24, kToolValueColumn, Fixed(t.StepDepth, 8, 3));
      Value(25, kToolValueColumn, Fixed(t.PlungeAngle, 8, 3));
      break;
    default:
      break;
  }
  DrawResourceBitmap(464, 320, 16, 16, OperationBitmap(t.OperationCode), kSrcCopy);
  DrawResourceBitmap(440, 320, 16, 16, t.OperationSubKind == 1 ? "SpanTiefen" : "leer", kSrcCopy);
}

bool DrawToolDialogButton(ToolDialogState& s, int area, bool pressed) {
  const char* name = ButtonBitmap(area);
  if (!name) return false;
  ClickArea& a = s.areas[static_cast<std::size_t>(area)];
  IconButton("", a, kColorFace, kColorBlack, pressed);
  DrawResourceBitmap(a.x1 + 3, a.y1 + 3, 16, 16, name, kSrcCopy);
  return true;
}

bool ToolProfileChanged(const ToolDialogState& s) {
  const ToolRecord& a = s.tools->tools[s.current];
  const ToolRecord& b = s.drawn;
  return a.ShankRadius != b.ShankRadius || a.TipRadius != b.TipRadius ||
         a.FlankAngle != b.FlankAngle || a.BallRadius != b.BallRadius ||
         a.PlungeDepth != b.PlungeDepth || a.StepDepth != b.StepDepth;
}

void DrawToolDialogProfile(ToolDialogState& s) {
  s.drawn = s.tool();
  const int mode = s.page == 3 ? 0 : s.page;
  DrawToolProfile(kProfileX1, kProfileY1, kProfileX2, kProfileY2, s.drawn,
                  static_cast<std::uint8_t>(mode));
}

void DrawToolDialog(ToolDialogState& s) {
  Panel& p = s.panel;
  for (int a : {kAreaOk, kAreaCancel, kAreaHelp, kAreaOpen, kAreaSave}) s.areas[a].enabled = 1;
  DrawPanelWithFileButtons(p.x1, p.y1, p.x2, p.y2, "", 1, s.areas[kAreaHelp], s.areas[kAreaOpen],
                           s.areas[kAreaSave], s.areas[kAreaOk], s.areas[kAreaCancel]);
  DrawToolDialogTitle(s, false);
  DrawButtons(s);
  DrawToolList(s);
  DrawToolDetails(s);
  DrawToolDialogProfile(s);
}

}  // namespace pelo
