/*
 * Shows a path file as text rows beside the drawing and traces it there record by record. A
 * command loop turns keys, clicks and toolbar buttons into single characters; each one moves the
 * current record or edits it, and the direction text is then brought up to date. Moves go through
 * single drawn steps, so the trace in the view always matches the position in the list. The row
 * marker is drawn by inversion, so every change of row needs it erased first and drawn again
 * afterwards.
 */
#include "formats/ui/path_listing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "formats/path_listing_line.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/progress_bar.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

constexpr ColorCode kHighlight = 13;
// Text of row n starts at y = 16n + 7, so row 8 starts at 135, clear of the toolbar that ends at
// 126.
constexpr int kFirstListLine = 8;
constexpr int kToolbarTop = 65, kToolbarBottom = 126;
constexpr int kButtonTop = 97;

// The command is the same character the keyboard delivers, so one switch in Run serves both. A
// button added here needs a case there.
struct ToolbarButton {
  const char* bitmap;
  char command;
  int hint;  // message number, 0 none
};

// The Esc button first, then the seven buttons of the row.
constexpr ToolbarButton kButtons[] = {
    {"Abbruch", 27, 0},       {"TBZeileVor", ' ', 1649}, {"TBSeiteVor", 'S', 1654},
    {"TBBisPosA", 'A', 1650}, {"TBBisEnde", 'L', 1652},  {"TBZeileZur", 'Z', 1655},
    {"MarkPos", 'M', 1653},   {"TBPosEdit", 'E', 1651},
};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];

void FillArea(int x1, int y1, int x2, int y2, ColorCode code) {
  FillBoxRGB(x1, y1, x2, y2, ColorCodeToRGB(code));
}

// Between commands, line_ is the row that shows record current_. The usable rows run from
// kFirstListLine to lines_ - 1. The file stays open during the loop except where a command hands
// it to code that works by name, and count_ is fixed when Run starts.
class Listing {
 public:
  Listing(const std::string& name, ColorCode colour) : name_(name), colour_(colour) {}
  void Run();

 private:
  bool Open();
  void Close() { FileClose(file_); }
  bool ReadRecord(std::int32_t n, PathRecord& r);
  bool WriteRecord(std::int32_t n, const PathRecord& r);

  void FillPage(std::int32_t first);
  void WriteLine(int row, const PathRecord& r);
  void DrawMarker(int n);
  void DrawToolbar();
  void DrawCaption(const std::string& text);
  void DrawToolPanel();
  // Forward: other is the record before r, and the segment onto r is
  // highlighted; backward: other is the record being left.
  void DrawRecord(const PathRecord& r, const PathRecord& other, bool forward);

  // One record forward or back from the current one, drawn, without
  // refilling the page.
  void StepForwardDrawn();
  void StepBackDrawn();
  void NextLine();
  void PreviousLine();
  void NextPage();
  void ToEnd();
  void NextPiece();
  void ToPicked();
  void Edit();
  void ShowDirectionChange();
  char WaitCommand();
  void ShowPrompt();

  std::string name_;
  ColorCode colour_;
  FileRec file_;
  std::int32_t count_ = 0;
  std::int32_t current_ = -1;
  int line_ = 7;
  int lines_ = 0;
  int left_ = 0;
  bool toolPanel_ = false;
  bool edited_ = false;
  bool toolbarClick_ = false;
  // Length of the direction text last shown, without its padding.
  std::size_t directionWidth_ = 0;
  float angleA_ = 0, angleB_ = 0;
  ClickArea areas_[kButtonCount];
};

bool Listing::Open() {
  FileAssign(file_, name_);
  FileReset(file_, sizeof(PathRecord));
  return file_.isOpen();
}

bool Listing::ReadRecord(std::int32_t n, PathRecord& r) {
  // Cleared first, so a caller that ignores the result gets a cleared record and not leftovers.
  // Stepping onto record 0 relies on this when it reads record -1 as the predecessor.
  PathRecordClear(r);
  if (!file_.isOpen() || n < 0 || n >= count_) return false;
  SysSeek(file_, n);
  std::uint16_t got = 0;
  FileBlockRead(file_, &r, 1, got);
  return got == 1;
}

bool Listing::WriteRecord(std::int32_t n, const PathRecord& r) {
  if (!file_.isOpen() || n < 0 || n >= count_) return false;
  SysSeek(file_, n);
  std::uint16_t written = 0;
  FileBlockWrite(file_, &r, 1, written);
  return written == 1;
}

void Listing::WriteLine(int row, const PathRecord& r) {
  SetColor(kColorBlack);
  TextOutSmall(left_ + 2, 16 * row + 7, ListingFormatLine(r));
}

void Listing::FillPage(std::int32_t first) {
  // A negative start means that fewer records lie before the current one than the page has rows.
  // The page then begins at record 0 and line_ moves up to match. With lines_ 42 and current_ 10,
  // PreviousLine passes -24: line_ becomes 18, the caller lowers it to 17, and record 9 does stand
  // in row 8 + 9 = 17.
  if (first < 0) {
    line_ = std::max(kFirstListLine, lines_ + first);
    first = 0;
  }
  if (first >= count_) first = count_ - 1;
  FillArea(left_, kToolbarBottom + 1, ScreenMaxX, 16 * lines_ + 4, kColorWhite);
  DrawToolPanel();
  for (int row = kFirstListLine; row < lines_ && first < count_; ++row, ++first) {
    PathRecord r;
    if (ReadRecord(first, r)) WriteLine(row, r);
  }
}

// Inverting pen: a second call on the same row removes the marker. Calls must therefore come in
// pairs around any change of line_, and an odd one leaves stray lines behind.
void Listing::DrawMarker(int n) {
  SetDrawMode(kRopXorPen, 12);
  DrawLine(left_ + 2, 16 * n + 4, ScreenMaxX, 16 * n + 4);
  DrawLine(left_ + 2, 16 * n + 18, ScreenMaxX, 16 * n + 18);
  SetCopyPen();
}

void Listing::DrawCaption(const std::string& text) {
  // Ends at ScreenMaxX - 26, where the Esc button begins, so changing the caption does not paint
  // over that button.
  DrawCaptionGradient(left_ + 4, 69, ScreenMaxX - 26, 69 + 21);
  SetColor(kColorWhite);
  TextOutSmall((left_ + 4 + ScreenMaxX - 26 - TextWidthUI(text)) / 2, 77, text);
}

void Listing::DrawToolbar() {
  FillArea(left_, kToolbarTop, ScreenMaxX, kToolbarBottom, kColorFace);
  DrawRaisedFrame(left_, kToolbarTop, ScreenMaxX, kToolbarBottom);
  DrawCaption(GetMessageText(1648, -16));
  for (int i = 0; i < kButtonCount; ++i) {
    // The rectangles are set here and tested by WaitCommand, so the toolbar has to be drawn before
    // the first wait.
    ClickArea& a = areas_[i];
    a.enabled = 1;
    if (i == 0) {
      a.x1 = static_cast<std::int16_t>(ScreenMaxX - 26);
      a.x2 = static_cast<std::int16_t>(ScreenMaxX - 3);
      a.y1 = 69;
      a.y2 = 90;
    } else {
      // Buttons are 19 wide at a pitch of 20: the first of the row starts at left_ + 6, the second
      // at left_ + 26.
      a.x1 = static_cast<std::int16_t>(left_ + 6 + 20 * (i - 1));
      a.x2 = static_cast<std::int16_t>(a.x1 + 19);
      a.y1 = kButtonTop;
      a.y2 = kButtonTop + 20;
    }
    FillArea(a.x1, a.y1, a.x2, a.y2, kColorFace);
    DrawRaisedFrame(a.x1, a.y1, a.x2, a.y2);
    DrawResourceBitmap((a.x1 + a.x2) / 2 - 7, (a.y1 + a.y2) / 2 - 7, 16, 16, kButtons[i].bitmap,
                       kSrcCopy);
  }
}

void Listing::DrawToolPanel() {
  if (!toolPanel_) return;
  const int top = 16 * lines_ + 5;
  FillArea(left_, top, ScreenMaxX, ScreenMaxY, kColorFace);
  DrawEtchedBox(left_, top, ScreenMaxX, ScreenMaxY);
  const int cx = (left_ + ScreenMaxX) / 2, cy = (top + ScreenMaxY) / 2;
  SetDrawMode(kRopCopyPen, 12);
  DrawLine(cx - 6, cy, cx + 6, cy);
  DrawLine(cx, cy - 6, cx, cy + 6);
  DrawRectOutline(cx - 4, cy - 4, cx + 4, cy + 4);
  // The angles are in radians, and their sines tilt a pointer 31 pixels long seen from its end.
  // With both at 0 it shrinks to the centre; angleB_ at a quarter turn puts its tip 31 pixels to
  // the right.
  const int ex = cx + static_cast<int>(std::lround(31 * std::sin(angleB_)));
  const int ey = cy - static_cast<int>(std::lround(31 * std::sin(angleA_)));
  SetDrawMode(kRopCopyPen, 9);
  DrawLine(cx, cy, ex, ey);
  DrawRectOutline(ex - 2, ey - 2, ex + 2, ey + 2);
  SetCopyPen();
}

void Listing::DrawRecord(const PathRecord& r, const PathRecord& other, bool forward) {
  switch (r.type) {
    case kPathDraw:
    case kPathMove:
    case kPathDraw3D:
    case kPathRapid3D: {
      HideCursor();
      if (forward) {
        WorldMoveTo(other.x, other.y);
        SetDrawMode(kRopCopyPen, kHighlight);
        DrawPathRecordPlain(r);
      } else {
        // The highlighted segment ends at the record being left: it is
        // drawn again with that record's type, in the file's colour.
        WorldMoveTo(r.x, r.y);
        SetDrawMode(kRopCopyPen, colour_);
        DrawPathRecordPlain(other);
      }
      SetCopyPen();
      // The mouse follows the traced point only when that point is inside the view. After a
      // toolbar click it stays put, so the same button can be clicked again.
      if (!toolbarClick_ && r.x >= WorldMinX && r.x <= WorldMaxX && r.y >= WorldMinY &&
          r.y <= WorldMaxY) {
        std::int16_t sx = 0, sy = 0;
        WorldToScreen(r.x, r.y, sx, sy);
        SetMousePos(sx, sy);
      }
      break;
    }
    case kPathRotary:
      angleA_ = r.x;
      angleB_ = r.y;
      DrawToolPanel();
      break;
    default:
      break;
  }
}

// Leaves line_ and the marker alone; the callers keep these in step. They also make sure that a
// next record exists.
void Listing::StepForwardDrawn() {
  PathRecord previous, r;
  ReadRecord(current_, previous);
  ++current_;
  ReadRecord(current_, r);
  DrawRecord(r, previous, true);
}

void Listing::StepBackDrawn() {
  PathRecord left, r;
  ReadRecord(current_, left);
  --current_;
  ReadRecord(current_, r);
  DrawRecord(r, left, false);
}

void Listing::NextLine() {
  if (current_ >= count_ - 1) return;
  DrawMarker(line_);
  ++line_;
  // The marker has run off the page, so the next record opens a new page in the first row.
  if (line_ >= lines_) {
    line_ = kFirstListLine;
    FillPage(current_ + 1);
  }
  StepForwardDrawn();
  DrawMarker(line_);
}

void Listing::PreviousLine() {
  if (current_ <= 0) return;
  DrawMarker(line_);
  if (line_ == kFirstListLine) {
    // One past the last row, because the common decrement below brings it back onto the page.
    // FillPage may replace this value when the page would start before record 0.
    line_ = lines_;
    FillPage(current_ - lines_ + kFirstListLine);
  }
  --line_;
  StepBackDrawn();
  DrawMarker(line_);
}

void Listing::NextPage() {
  // This step turns the page when the marker is in the last row. The loop then runs down to the
  // last row, so one command never crosses more than one page boundary.
  NextLine();
  DrawMarker(line_);
  while (current_ < count_ - 1 && line_ < lines_ - 1) {
    StepForwardDrawn();
    ++line_;
  }
  DrawMarker(line_);
}

void Listing::ToEnd() {
  DrawMarker(line_);
  while (current_ < count_ - 1) StepForwardDrawn();
  // The last record is put in the first row, alone on its page. Stepping back from there makes
  // PreviousLine fill a page with the records before it.
  line_ = kFirstListLine;
  FillPage(current_);
  DrawMarker(line_);
}

void Listing::NextPiece() {
  if (current_ >= count_ - 1) return;
  DrawMarker(line_);
  for (;;) {
    StepForwardDrawn();
    PathRecord r;
    ReadRecord(current_, r);
    // A piece starts at a move or a 3D rapid. The test comes after the step, so starting on such a
    // record still goes on to the next one.
    if (r.type == kPathMove || r.type == kPathRapid3D || current_ >= count_ - 1) break;
  }
  line_ = kFirstListLine;
  FillPage(current_);
  DrawMarker(line_);
}

void Listing::ToPicked() {
  // Closed while the search works on the file by name. It is opened again before the early return,
  // so the command loop always gets the file back.
  Close();
  PathRecord2D point{};
  InputPointInView(GetMessageText(32, 39), point);
  std::int32_t index = -1;
  // Only this button accepts the point. Any other way out, or a point that comes back with type 0,
  // leaves index at -1 and the position unchanged.
  if (MouseButtons == 2) {
    FindNearestRecord(name_, point, index, kNearestSegment);
    if (point.type == 0) index = -1;
  }
  Open();
  if (index < 0 || index >= count_) return;
  DrawMarker(line_);
  while (current_ < index) StepForwardDrawn();
  while (current_ > index) StepBackDrawn();
  line_ = kFirstListLine;
  FillPage(current_);
  DrawMarker(line_);
}

// The leading spaces of the fixed width are cut off: 12.5 is formatted as "   12.5000" and
// returned as "12.5000".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%10.4f", v);
  std::string s = text;
  return s.substr(s.find_first_not_of(' '));
}

void Listing::ShowPrompt() {
  TextCellOut(1, 2, GetMessageText(482, -39), kColorBlack, kColorWhite, false);
}

void Listing::Edit() {
  PathRecord old;
  if (!ReadRecord(current_, old)) return;
  // Other record types have no text form here, so the command passes over them.
  const char* prefix = old.type == kPathDraw     ? "PE = "
                       : old.type == kPathMove   ? "PA = "
                       : old.type == kPathDraw3D ? "P3 = "
                                                 : nullptr;
  if (!prefix) return;
  std::string text = prefix + Number(old.x) + " " + Number(old.y);
  if (old.type == kPathDraw3D) text += " " + Number(old.z);
  if (text.size() > 40) text.resize(40);
  std::uint8_t code = 0;
  do {
    EditLine(1, 2, 40, 0, text, kColorBlack, kColorWhite, code);
  } while (code != 2 && code != 3 && code != 8);

  PathRecord2D numbers[3];
  std::uint8_t n = 0;
  PathRecord changed = old;
  bool accepted = false;
  // Code 3 drops the input. The other two codes that end the loop go on to parsing, and text that
  // does not parse as one of the three forms changes nothing.
  if (code != 3) {
    ParseCoordinateInput(text, numbers, 0, n);
    const std::string head = text.substr(0, 2);
    if ((head == "PA" || head == "PE") && n >= 2) {
      // The head typed decides the type, so changing PE to PA turns a draw into a move. Both forms
      // set z to 0.
      changed = PathRecord{head == "PA" ? kPathMove : kPathDraw, numbers[0].x, numbers[0].y, 0.0f};
      accepted = true;
    } else if (head == "P3" && n >= 4) {
      // The 3 in the head counts as the first number, hence four values and the shift by one: "P3
      // = 10 20 5" gives 3, 10, 20, 5, and x is taken from numbers[0].y.
      changed = PathRecord{kPathDraw3D, numbers[0].y, numbers[1].x, numbers[1].y};
      accepted = true;
    }
  }
  if (accepted) {
    // The state is saved once per listing, before the first write; later edits add no further one.
    // The file is closed meanwhile and opened again for the write.
    if (!edited_) {
      Close();
      UndoSaveState(3);
      Open();
      edited_ = true;
    }
    PathRecord previous, next;
    // At either end of the file the old record stands in for the missing neighbour, so the segment
    // painted over there has no length. The changed record takes that role before the new segments
    // are drawn.
    if (!ReadRecord(current_ - 1, previous)) previous = old;
    if (!ReadRecord(current_ + 1, next)) next = old;
    HideCursor();
    SetDrawMode(kRopCopyPen, WorkAreaColor);
    WorldMoveTo(previous.x, previous.y);
    WorldLineTo(old.x, old.y);
    WorldLineTo(next.x, next.y);
    if (current_ == 0) previous = changed;
    if (current_ == count_ - 1) next = changed;
    SetDrawMode(kRopCopyPen, kHighlight);
    WorldMoveTo(previous.x, previous.y);
    WorldLineTo(changed.x, changed.y);
    SetDrawMode(kRopCopyPen, colour_);
    WorldLineTo(next.x, next.y);
    SetCopyPen();
    WriteRecord(current_, changed);
    DrawMarker(line_);
    FillArea(left_, 16 * line_ + 4, ScreenMaxX, 16 * line_ + 18, kColorWhite);
    WriteLine(line_, changed);
    DrawMarker(line_);
  }
  ClearMessageArea();
  // The input line used the same cells as the prompt, so the prompt has to be written again, even
  // after a cancelled edit.
  ShowPrompt();
}

void Listing::ShowDirectionChange() {
  PathRecord p, c, nx;
  if (!ReadRecord(current_ - 1, p)) p = PathRecord{kPathMove, 0, 0, 0};
  ReadRecord(current_, c);
  if (!ReadRecord(current_ + 1, nx)) nx = PathRecord{kPathMove, 0, 0, 0};
  std::string text = ListingDirectionText(p, c, nx);
  const std::size_t shown = text.size();
  // Spaces cover the rest of a longer text before it. After 20 characters, a text of 12 is padded
  // to 20, and 12 is kept as the width for next time.
  if (text.size() < directionWidth_) text.resize(directionWidth_, ' ');
  directionWidth_ = shown;
  TextCellWrite(1, 1, text, kColorBlack, kColorWhite);
}

char Listing::WaitCommand() {
  // Without this, a button still held from the last command would count as a new one.
  WaitMouseUp();
  int pending = -1;
  while (GetMouseButtons() == 0 && ViewState != 1) {
    DialogWait();
    TrackViewCursor();
    if (ViewKey != 255) break;
    int over = -1;
    for (int i = 0; i < kButtonCount; ++i)
      if (MouseInRect(areas_[i])) over = i;
    if (over != pending) {
      pending = over;
      // The Esc button has index 0 and no hint, so the caption stays as it was there. It also
      // stays when the mouse leaves the buttons.
      if (over > 0) DrawCaption(GetMessageText(kButtons[over].hint, -16));
    }
  }
  if (ViewState == 1) return 27;
  if (ViewKey != 255) {
    const std::uint8_t key = ViewKey;
    // 255 means that no key is waiting. Resetting it uses up the key, which would otherwise be
    // returned again on the next wait.
    ViewKey = 255;
    return static_cast<char>(std::toupper(key));
  }
  const std::uint8_t buttons = GetMouseButtons();
  if (buttons == 2) {
    for (int i = 0; i < kButtonCount; ++i)
      if (MouseInRect(areas_[i])) {
        toolbarClick_ = true;
        return kButtons[i].command;
      }
    // A click outside the toolbar with this button turns to the next page.
    return 'S';
  }
  if (buttons == 4) return 27;
  return ' ';
}

void Listing::Run() {
  HideCursor();
  CursorType = 4;
  count_ = DatRecordCount(name_);
  current_ = -1;
  // Starts at the side panel, or further left if the sample line would not fit in the width.
  left_ = std::min<int>(ScreenMaxX - TextWidthUI("PE 999.999 999.999 99.999"), SidePanelX + 1);
  lines_ = ScreenMaxY / 16;
  if (lines_ > 10 && HasToolSymbolRecords(name_)) {
    // Five rows are given up for the tool panel. With ScreenMaxY 767 there are 47 rows, then 42,
    // so the list uses rows 8 to 41 for 34 records.
    lines_ -= 5;
    toolPanel_ = true;
  }
  ScreenBitmap saved = nullptr;
  // Has to come before anything is drawn in the panel, since both ways out put this picture back.
  PanelSaveBackground(left_, ScreenMaxX, 32, (ScreenMaxY - 32) / 16 + 1, saved);
  ShowPrompt();
  DrawToolPanel();
  ClearKeyBuffer();
  if (!Open()) {
    PanelRestoreBackground(left_, 32, saved);
    return;
  }
  FillPage(0);
  DrawToolbar();
  // One row above the list, matching current_ = -1. The loop's first command is a blank, which
  // steps from here onto record 0 in row 8.
  line_ = 7;
  DrawMarker(line_);
  ClearKeyBuffer();
  edited_ = false;
  for (char command = ' '; command != 27; command = WaitCommand()) {
    switch (command) {
      case ' ':
      case 'P':
        NextLine();
        break;
      case 'H':
      case 'I':
      case 'Z':
        PreviousLine();
        break;
      case 'Q':
      case 'S':
        NextPage();
        break;
      case 'L':
      case 'O':
        ToEnd();
        break;
      case 'A':
        NextPiece();
        break;
      case 'M':
        ToPicked();
        break;
      case 'E':
        Edit();
        break;
      default:
        break;
    }
    // Holds for one command only, so that the next key press moves the mouse along with the trace
    // again.
    toolbarClick_ = false;
    ShowDirectionChange();
  }
  Close();
  HideCursor();
  PanelRestoreBackground(left_, 32, saved);
}

}  // namespace

void ListingRun(const std::string& fileName, ColorCode colour) {
  Listing(fileName, colour).Run();
}

void ShowPathListing(const std::string& fileName) {
  ClearMessageArea();
  // A file that is not there is passed over without an error box.
  const auto holdsRecords = [](const std::string& name) {
    return !name.empty() && FileExistsEx(name) && DatRecordCount(name) > 0;
  };
  if (holdsRecords(fileName)) {
    ListingRun(fileName, kColorBlack);
  } else if (SelectionActive && holdsRecords(kSelectionFileName)) {
    ListingRun(kSelectionFileName, 12);
  } else {
    std::string layer;
    CurrentLayerFileName(layer);
    // A layer needs two records, while a named file or the selection is listed from one record on.
    if (DatRecordCount(layer) < 2) {
      ShowErrorNo(42);
      WaitMouseUp();
      return;
    }
    ListingRun(layer, CurrentLayerColor());
  }
  // Waits out the click that ended the listing, so it is not still held down when the caller goes
  // on.
  WaitMouseUp();
}

}  // namespace pelo
