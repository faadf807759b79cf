/*
 * Finds the centre of a workpiece by probing its edges, and the height of a single point. One
 * dialog class serves the four centre searches; the kind picks its picture, its number of
 * directions and the record fields behind its rows. Its loop edits the start values of the current
 * direction, moves between rows by the editor's exit code and, on the run button, probes and keeps
 * the edge; once enough edges are found the centre appears and can be accepted. Edited values go
 * straight into the caller's machine record, also when the dialog is cancelled.
 */
#include "machine/ui/probe_dialogs.h"

#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "dialogs/form_lines.h"
#include "dialogs/input_form.h"
#include "dialogs/number_fields.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/mcg_measuring.h"
#include "machine/probe_edge.h"
#include "machine/ui/probe_frame.h"
#include "platform/bitmap_library.h"
#include "platform/input.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

enum class ProbeKind { kRectangle, kRectangleSpecial, kCircleOuter, kBore };

struct Offset {
  int x, y;
};

struct KindInfo {
  int title;
  const char* picture;
  int pictureWidth;
  int directions;
  int firstCaption;  // caption message of direction or point 1
  // Pixel offsets of the direction markers from the picture's corner; kinds with three directions
  // leave the fourth at 0, 0.
  Offset squares[4];
};

const KindInfo& Info(ProbeKind kind) {
  static const KindInfo kInfo[4] = {
      {3066, "_RechtEckKante", 100, 4, 3056, {{3, 36}, {46, 69}, {88, 36}, {46, 2}}},
      {3078, "_RechtEckKanteS", 100, 3, 3056, {{3, 28}, {46, 61}, {88, 28}, {0, 0}}},
      {3067, "_KreisKante", 100, 3, 3060, {{5, 68}, {65, 68}, {35, 3}, {0, 0}}},
      {3077, "_KrsKanteInn", 80, 3, 3060, {{59, 16}, {12, 16}, {36, 65}, {0, 0}}},
  };
  return kInfo[static_cast<int>(kind)];
}

constexpr float kPositionLimit = 10000, kTravelLimit = 1000, kBallLimit = 100, kAngleLimit = 360,
                kOffsetLimit = 9999;
constexpr ColorCode kSquareOff = kColorWhite;
// The exit codes the loop acts on.
constexpr std::uint8_t kCodeEnter = 2, kCodeCancel = 3, kCodeUp = 4, kCodeDown = 5,
                       kCodeAccepted = 8, kCodeMiddle = 9;

std::string AngleText(float angle) {
  // Texts are held in code page 437, where the degree sign is 248.
  return RealToStr(0, 3, angle) + "\xF8";
}

// One object serves one call of Run: the found edges, the done bits and the centre start empty and
// are gone with the dialog, while the start positions live on in the machine record.
class ProbeDialog {
 public:
  ProbeDialog(ProbeKind kind, ParMachine& machine) : kind_(kind), info_(Info(kind)), m_(machine) {}

  void Run(float& outX, float& outY) {
    outX = kNoValue;
    outY = kNoValue;
    OpenProbeWindow(GetMessageText(info_.title, -39), w_, b_);
    DrawResourceBitmap(w_.pictureX, w_.pictureY, info_.pictureWidth, 80, info_.picture, kSrcCopy);
    for (int d = 1; d <= info_.directions; ++d) {
      // Direction 1 of the rectangle has the offset 3, 36, so its marker covers 3 to 12 across and
      // 36 to 45 down from the picture's corner.
      const Offset o = info_.squares[d - 1];
      ClickArea& a = b_[kProbeFirstSquare + d - 1];
      a = ClickArea{1, static_cast<std::int16_t>(w_.pictureX + o.x),
                    static_cast<std::int16_t>(w_.pictureY + o.y),
                    static_cast<std::int16_t>(w_.pictureX + o.x + 9),
                    static_cast<std::int16_t>(w_.pictureY + o.y + 9)};
      DrawFilledBox(a, d == dir_ ? kProbeMarked : kSquareOff);
    }
    DrawProbeButtons(b_, kProbeInput);
    CursorType = 4;
    DrawRows();
    const int count = kProbeFirstSquare + info_.directions - 1;
    while (code_ != kCodeCancel && code_ != kCodeAccepted) {
      DrawPrompt();
      Act(outX, outY);
      PollButtonClick(b_, count, entry_, code_);
      // Taken after the click is polled, so that the test at the end of the loop sees only moves
      // made by the exit code.
      const int before = entry_;
      switch (code_) {
        case kCodeEnter:
        case kCodeDown:
          // Row 6 has no editor in the rectangle dialogs. Act leaves code_ alone there, so the
          // code that led to the row can carry the entry on to row 7.
          if (entry_ < LastEditable()) ++entry_;
          break;
        case kCodeUp:
          if (entry_ > kProbeFirstRow) --entry_;
          break;
        case kCodeMiddle:
          if (entry_ >= kProbeFirstRow && entry_ <= kProbeFirstRow + 2) Teach();
          break;
        default:
          break;
      }
      if (GetMouseButtons() & 4) ConfirmCancel(code_);
      // A row without an editor that the code does not move on from waits
      // for a click; the loop must not spin meanwhile.
      if (entry_ == before && entry_ >= kProbeFirstRow && entry_ < kProbeInput &&
          !Editable(entry_) && code_ != kCodeCancel)
        DialogWait();
    }
    PanelClose(w_.panel);
    WaitMouseUp();
  }

 private:
  bool Circle() const { return kind_ == ProbeKind::kCircleOuter || kind_ == ProbeKind::kBore; }

  // The start position of the current direction or point (the bore has one
  // start for all three).
  float Start(int axis) const {
    switch (kind_) {
      case ProbeKind::kCircleOuter:
        return m_.CircleProbePoints[dir_ - 1][axis];
      case ProbeKind::kBore:
        return m_.BoreProbeStart[axis];
      default:
        return m_.RectProbeStart[dir_ - 1][axis];
    }
  }
  void SetStart(int axis, float v) {
    switch (kind_) {
      case ProbeKind::kCircleOuter:
        m_.CircleProbePoints[dir_ - 1][axis] = v;
        break;
      case ProbeKind::kBore:
        m_.BoreProbeStart[axis] = v;
        break;
      default:
        m_.RectProbeStart[dir_ - 1][axis] = v;
        break;
    }
  }
  // Directions 1 to 4 of a rectangle are fixed at 0, 90, 180 and 270 degrees. The circle kinds
  // read the fourth value of CircleProbePoints, so the bore shares its angles with the outer
  // circle although its start is its own.
  float Angle(int point) const {
    return Circle() ? m_.CircleProbePoints[point - 1][3] : static_cast<float>((point - 1) * 90);
  }
  int Caption() const { return info_.firstCaption + dir_ - 1; }
  std::string QuotedCaption() const { return ProbeQuotedCaption(Caption()); }

  bool OffsetEditable() const { return kind_ == ProbeKind::kRectangleSpecial && dir_ == 2; }
  bool Editable(int entry) const {
    switch (entry) {
      case 3:
      case 4:
      case 5:
      case 7:
        return true;
      case 6:
        return Circle();
      case 8:
        return Circle() || OffsetEditable();
      default:
        return false;
    }
  }
  // The last row that Enter or Down can reach; row 8 is the ball diameter for circles and the Y
  // offset for direction 2 of the special rectangle.
  int LastEditable() const {
    if (kind_ == ProbeKind::kRectangle) return 7;
    if (kind_ == ProbeKind::kRectangleSpecial) return OffsetEditable() ? 8 : 7;
    return 8;
  }

  // Values of the editable rows, read and written through copies of the
  // packed record's fields.
  float Value(int entry) const {
    switch (entry) {
      case 6:
        return Angle(dir_);
      case 7:
        return m_.ProbeTravelLimit;
      case 8:
        return Circle() ? m_.ProbeBallDiameter : m_.SpecialRectOffsetY;
      default:
        return Start(entry - kProbeFirstRow);
    }
  }
  // Row 6 must be written only for circle kinds; Editable sees to that, since Act asks it first.
  void SetValue(int entry, float v) {
    switch (entry) {
      case 6:
        m_.CircleProbePoints[dir_ - 1][3] = v;
        break;
      case 7:
        m_.ProbeTravelLimit = v;
        break;
      case 8:
        if (Circle())
          m_.ProbeBallDiameter = v;
        else
          m_.SpecialRectOffsetY = v;
        break;
      default:
        SetStart(entry - kProbeFirstRow, v);
        break;
    }
  }
  void Limits(int entry, float& min, float& max) const {
    switch (entry) {
      case 6:
        min = -kAngleLimit, max = kAngleLimit;
        break;
      case 7:
        min = 0, max = kTravelLimit;
        break;
      case 8:
        if (Circle())
          min = 0, max = kBallLimit;
        else
          min = -kOffsetLimit, max = kOffsetLimit;
        break;
      default:
        min = -kPositionLimit, max = kPositionLimit;
        break;
    }
  }

  void DrawCentre(int row, float v) {
    if (ProbeValueMissing(v))
      DrawProbeValue(w_, row, kProbeGreyed, kColorWhite, 0);
    else
      DrawProbeValue(w_, row, kProbeMarked, kColorWhite, v);
  }

  void DrawRows() {
    // Rows are counted from 0 here and entries from kProbeFirstRow in the rest of the class, so
    // row 5 is entry 8.
    for (int axis = 0; axis < 3; ++axis)
      DrawProbeValue(w_, axis, kColorBlack, kColorWhite, Start(axis));
    if (Circle())
      DrawProbeValue(w_, 3, kColorBlack, kColorWhite, Angle(dir_));
    else
      TextCellOut(w_.valueCol, w_.firstRow + 3, GetMessageText(Caption(), -8), kColorWhite,
                  kColorBlack, false);
    DrawProbeValue(w_, 4, kColorBlack, kColorWhite, m_.ProbeTravelLimit);
    if (kind_ == ProbeKind::kRectangleSpecial) {
      DrawProbeLabel(w_, GetMessageText(3079, -39), 5);
      DrawProbeValue(w_, 5, OffsetEditable() ? kColorBlack : kProbeGreyed, kColorWhite,
                     m_.SpecialRectOffsetY);
    } else {
      DrawProbeValue(w_, 5, Circle() ? kColorBlack : kProbeGreyed, kColorWhite,
                     m_.ProbeBallDiameter);
    }
    DrawCentre(6, centreX_);
    DrawCentre(7, centreY_);
    DrawProbeLabel(w_, GetMessageText(3063, -39) + " " + QuotedCaption(), 8);
  }

  void DrawPrompt() {
    std::string prompt = " ";
    if (entry_ == kProbeRun)
      prompt = GetMessageText(3065, -39) + QuotedCaption();
    else if (Circle() && !ProbeValueMissing(radius_))
      prompt = GetMessageText(35, -39) + " " + RealToStr(0, 3, radius_);
    else if (entry_ >= kProbeFirstRow && entry_ <= kProbeFirstRow + 2)
      prompt = GetMessageText(3036, -39);
    DrawProbeLabel(w_, prompt, 9);
  }

  // One pass over the current entry.
  void Act(float& outX, float& outY) {
    if (entry_ == kProbeOk || entry_ == kProbeAccept) {
      ReportProbeResult(b_, outX, outY, centreX_, centreY_, code_);
      if (code_ != kCodeCancel && code_ != kCodeAccepted) DrawProbeButtons(b_, kProbeInput);
      return;
    }
    if (entry_ == kProbeCancel) {
      ConfirmCancel(code_);
      return;
    }
    if (entry_ >= kProbeFirstRow && entry_ < kProbeInput) {
      if (!Editable(entry_)) return;
      float v = Value(entry_), min = 0, max = 0;
      Limits(entry_, min, max);
      EditRealField(v, w_.valueCol, w_.firstRow + entry_ - kProbeFirstRow, max, min, 3, code_);
      SetValue(entry_, v);
      DrawRows();
      return;
    }
    if (entry_ == kProbeInput) {
      entry_ = kProbeFirstRow;
    } else if (entry_ == kProbeRun) {
      WaitMouseUp();
      DrawProbeButtons(b_, kProbeRun);
      Probe();
      DrawRows();
      DrawProbeButtons(b_, kProbeInput);
      entry_ = kProbeFirstRow;
    } else if (entry_ >= kProbeFirstSquare) {
      const int d = entry_ - kProbeFirstSquare + 1;
      if (d != dir_) {
        DrawFilledBox(b_[kProbeFirstSquare + dir_ - 1], kSquareOff);
        dir_ = d;
        DrawFilledBox(b_[kProbeFirstSquare + dir_ - 1], kProbeMarked);
        DrawRows();
      }
      entry_ = kProbeFirstRow;
    }
    return;
  }

  // Middle button on a start row: the user brings the probe to the start
  // by hand; the point's angle stays.
  void Teach() {
    WaitMouseUp();
    // X and Y go into the positioning as stored, Z goes in as 0. All three are written back only
    // when it succeeds, so a cancelled one leaves the old start.
    float x = Start(0), y = Start(1), z = 0;
    if (ProbeMoveToPosition(x, y, z, GetMessageText(3064, -39) + QuotedCaption(), m_)) {
      SetStart(0, x);
      SetStart(1, y);
      SetStart(2, z);
    }
    DrawRows();
  }

  // One edge by hand or with the probe; true when it was found, with the
  // contact or reached position in x, y.
  bool FindEdge(bool automatic, std::uint8_t lift, float angle, float& x, float& y) {
    const float sx = Start(0), sy = Start(1), sz = Start(2);
    // By hand the position the user reaches counts as the edge. x and y are loaded with the start
    // first, so the caller must ignore them unless the result is true.
    if (!automatic) {
      x = sx, y = sy;
      float z = sz;
      return ProbeMoveToPosition(x, y, z, GetMessageText(3065, -39) + QuotedCaption(), m_);
    }
    return ProbeEdge(lift, m_, m_.ProbeTravelLimit, angle, sx, sy, sz, x, y);
  }

  // A failed probe also clears an earlier success of the same direction, so a stale contact cannot
  // enter the centre.
  void SetDone(int bit, bool found) {
    if (found)
      done_ |= static_cast<std::uint8_t>(1 << bit);
    else
      done_ &= static_cast<std::uint8_t>(~(1 << bit));
  }
  bool Done(int bit) const { return done_ & (1 << bit); }

  // A probe without contact or a cancelled positioning leaves its direction
  // or point undone, so no centre comes from a start coordinate.
  void Probe() {
    const bool automatic = CheckProbeAvailable(m_);
    if (automatic) {
      std::string line = GetMessageText(3065, -39) + QuotedCaption();
      if (kind_ == ProbeKind::kCircleOuter) line += " " + AngleText(Angle(dir_));
      if (kind_ == ProbeKind::kBore)
        line +=
            " " + AngleText(Angle(1)) + " / " + AngleText(Angle(2)) + " / " + AngleText(Angle(3));
      MessageAreaShowLine(1, line, kColorWhite, 12);
    }
    float x = 0, y = 0;
    bool allFound = true;
    if (kind_ == ProbeKind::kBore && automatic) {
      // One press probes all three points from the bore start, lifting only
      // before the first and after the last.
      const std::uint8_t lifts[3] = {2, 3, 1};
      for (int p = 0; p < 3; ++p) {
        // The angles come from points 1 to 3, the start from BoreProbeStart each time. A miss does
        // not end the loop; the remaining points are still probed and their results kept.
        const bool found = FindEdge(true, lifts[p], Angle(p + 1), x, y);
        if (found) px_[p] = x, py_[p] = y;
        SetDone(p, found);
        allFound = allFound && found;
      }
    } else if (Circle()) {
      // Also the way for a bore without automatic probe: each press then finds only the chosen
      // point, from the common start.
      const bool found = FindEdge(automatic, 0, Angle(dir_), x, y);
      if (found) px_[dir_ - 1] = x, py_[dir_ - 1] = y;
      SetDone(dir_ - 1, found);
      allFound = found;
    } else {
      const bool found = FindEdge(automatic, 0, Angle(dir_), x, y);
      // Directions 1 and 3 run at 0 and 180 degrees, so their edge is an X value; 2 and 4 give a Y
      // value. Only that coordinate is kept.
      const bool alongX = dir_ == 1 || dir_ == 3;
      if (found) edge_[dir_ - 1] = alongX ? x : y;
      allFound = found;
      // Direction 2 of the special rectangle sets no done bit, because its single edge gives the Y
      // centre at once and Recompute never asks for it.
      if (kind_ == ProbeKind::kRectangle || alongX) SetDone(dir_ - 1, found);
      // The centre lies the entered offset away from the edge, and the letter case of AxisY picks
      // the sign: an edge at 50 and an offset of 20 give 70 for X or Y and 30 for x or y. Another
      // letter leaves the centre as it was.
      if (kind_ == ProbeKind::kRectangleSpecial && !alongX) {
        if (!found) {
          centreY_ = kNoValue;
        } else if (m_.AxisY == 'X' || m_.AxisY == 'Y') {
          centreY_ = edge_[1] + m_.SpecialRectOffsetY;
        } else if (m_.AxisY == 'x' || m_.AxisY == 'y') {
          centreY_ = edge_[1] - m_.SpecialRectOffsetY;
        }
      }
    }
    // The probe's own line says why a run failed; it stays for the user.
    if (automatic && allFound) MessageAreaClear();
    Recompute();
  }

  void Recompute() {
    if (Circle()) {
      // Cleared first, so that the old centre and radius disappear as soon as one of the three
      // points is lost.
      centreX_ = centreY_ = radius_ = kNoValue;
      if (Done(0) && Done(1) && Done(2))
        ProbeCircleCentre(px_, py_, m_.ProbeBallDiameter, kind_ == ProbeKind::kBore, centreX_,
                          centreY_, radius_);
      return;
    }
    // Only the axis just probed is worked out again. Edges at 10 and 110 give the centre 60, and
    // an equal error on both sides cancels out in the mean. The Y centre of the special rectangle
    // is not touched here, as Probe has already set it.
    const bool alongX = dir_ == 1 || dir_ == 3;
    if (alongX)
      centreX_ = Done(0) && Done(2) ? (edge_[0] + edge_[2]) / 2 : kNoValue;
    else if (kind_ == ProbeKind::kRectangle)
      centreY_ = Done(1) && Done(3) ? (edge_[1] + edge_[3]) / 2 : kNoValue;
  }

  ProbeKind kind_;
  const KindInfo& info_;
  ParMachine& m_;
  ProbeWindow w_;
  ProbeButtonTable b_;
  int dir_ = 1;
  std::uint8_t done_ = 0;
  // Values may be left over from an earlier contact, so Recompute uses them only with the matching
  // done bits.
  float edge_[4] = {0, 0, 0, 0};
  float px_[3] = {0, 0, 0}, py_[3] = {0, 0, 0};
  float centreX_ = kNoValue, centreY_ = kNoValue, radius_ = kNoValue;
  int entry_ = kProbeFirstRow;
  std::uint8_t code_ = 0;
};

}  // namespace

void ProbeRectangleEdge(ParMachine& machine, float& centreX, float& centreY) {
  ProbeDialog(ProbeKind::kRectangle, machine).Run(centreX, centreY);
}

void ProbeRectangleEdgeSpecial(ParMachine& machine, float& centreX, float& centreY) {
  ProbeDialog(ProbeKind::kRectangleSpecial, machine).Run(centreX, centreY);
}

void ProbeCircleOuterEdge(ParMachine& machine, float& centreX, float& centreY) {
  ProbeDialog(ProbeKind::kCircleOuter, machine).Run(centreX, centreY);
}

void ProbeCircleInnerEdge(ParMachine& machine, float& centreX, float& centreY) {
  ProbeDialog(ProbeKind::kBore, machine).Run(centreX, centreY);
}

void ProbeSinglePoint(ParMachine& machine, float& z, float x, float y) {
  // Stays 0 on every way out that brings no contact.
  z = 0;
  if (MachineTypeOf(machine) != kMachineLangMcg || machine.AutomaticProbe != 'J') {
    ShowMessageBox(GetMessageText(2955, -39) + "\r\n" + GetMessageText(3071, -39) + "\r\n" +
                   GetMessageText(3072, -39) + "\r\n" + GetMessageText(3073, -39));
    return;
  }
  constexpr float kLimit = 9999.999f;
  struct Line {
    int label;
    float value, min, max;
  };
  // The caller's X and Y are only preset values; the form's entries are what gets probed. The
  // start Z is offered as 0, and the probe's length offset comes from the machine record.
  const Line lines[4] = {{3050, x, -kLimit, kLimit},
                         {3051, y, -kLimit, kLimit},
                         {3052, 0, -kLimit, kLimit},
                         {3085, machine.ProbeLengthOffset, 0, 999}};
  InputFormItems items{};
  for (int i = 0; i < 4; ++i) {
    SetFormLine(items[i], GetMessageText(lines[i].label, 39), RealRow(lines[i].min, lines[i].max),
                lines[i].value);
  }
  RunInputFormWithHelp(GetMessageText(3068, -39), items, 4, "_Taster1_B.BMP", 221, 60);
  const int result = FormResult(items);
  // Comes before the length offset is taken over, so cancelling leaves the record unchanged.
  if (result == kFormCancelled) return;
  machine.ProbeLengthOffset = items[3].value;
  // F2 leads to the input test instead of a probing. The typed length offset stays in the caller's
  // record but is not stored here, and z stays 0.
  if (result == kFormF2) {
    McgInputTest(machine);
    return;
  }
  // Stored before the probing, so the entered offset is kept even when no contact is found.
  ParPut(kMachineSection, &machine, sizeof machine);
  float rx = 0, ry = 0, rz = 0;
  const McgProbeOutcome outcome = McgProbe(true, 0, machine, items[0].value, items[1].value,
                                           items[2].value, 0, 999, rx, ry, rz);
  // Without contact rz is the form's start Z, which no caller may take for
  // a height.
  if (outcome != McgProbeOutcome::kContact) return;
  z = rz > 0 ? rz + machine.ProbeLengthOffset : rz;
}

void RegisterProbePictures() {
  for (const char* name : {"RechtEckKante", "RechtEckKanteS", "KreisKante", "KrsKanteInn"}) {
    // A picture that cannot be loaded is skipped. The loaded bitmap belongs to this loop and is
    // deleted once it has been registered.
    if (HostBitmap* b = LoadBitmapByName(name)) {
      RegisterOwnBitmap(name, *b);
      delete b;
    }
  }
}

}  // namespace pelo
