/*
 * Places, paints and drives modal forms on the program's own screen. ShowModal saves the pixels
 * under the window, draws the form and loops: PumpUntilButton dispatches host messages, after
 * which HandleKeys and HandleMouse read the key buffer and mouse state and pass them to an open
 * list, the focused control or the one that was pressed. Close merely marks the form as finished;
 * the loop then ends and puts the saved pixels back. RebuildSerial is shared by all forms, so that
 * one whose loop was resting learns that the screen beneath it was redrawn.
 */
#include "dialogs/form_controls.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/dialog_loop.h"
#include "dialogs/form_paint.h"
#include "host/clock.h"
#include "host/messages.h"
#include "platform/input.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"
#include "platform/oem_text.h"
#include "platform/program_halt.h"

namespace pelo {

namespace {

constexpr int kBorder = 3;
constexpr int kCaptionHeight = 19;
constexpr int kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

bool ShiftDown = false;

// The loop asks this again each round, since handling a message can take the window or the
// graphics mode away.
bool WindowAvailable() {
  return MainWindow && DrawDC && GraphicsState == kGraphicsOpen;
}

bool IsButtonMessage(std::uint32_t m) {
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

// Takes the first code of the key buffer without pumping.
std::uint8_t PopKey() {
  // The buffer must hold at least one code: on an empty one this would return a stale code and
  // make the count negative.
  const std::uint8_t code = KeyBuffer.codes[0];
  for (int i = 1; i < KeyBuffer.count; ++i) KeyBuffer.codes[i - 1] = KeyBuffer.codes[i];
  --KeyBuffer.count;
  return code;
}

// Counts the screen rebuilds that any form's pump saw, so that a form
// whose loop did not run (another form was open over it) still notices one.
std::uint64_t RebuildSerial = 0;

// Pumps until the queue is empty or a mouse button changed, so that a press
// and its release queued together still reach the form one after the other.
// A paint that rebuilt the screen (the repaint hook leaves ViewState at 2)
// adds its update rectangle to rebuilt. Returns the number of such paints.
int PumpUntilButton(HostRect* rebuilt = nullptr) {
  int rebuilds = 0;
  if (!MainWindow) return rebuilds;
  HostMessage m;
  // MainWindow is tested on each turn because a dispatched message may have closed it.
  while (MainWindow && MainWindow->PeekMessage(m)) {
    if (m.message == WM_QUIT) ProgramHalt(255);
    // Shift as the key messages report it; every mouse message tells it
    // afresh, so a release that another loop took is not missed for long.
    if (m.message == WM_KEYDOWN && m.wParam == VK_SHIFT) ShiftDown = true;
    if (m.message == WM_KEYUP && m.wParam == VK_SHIFT) ShiftDown = false;
    if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONUP)
      ShiftDown = (m.wParam & MK_SHIFT) != 0;
    // Tab and Shift+Tab arrive as the same character. The pair of zero and scan code marks the
    // difference for HandleKeys, and skipping the dispatch keeps a plain Tab from being added as
    // well.
    if (m.message == WM_CHAR && m.wParam == kTab && ShiftDown) {
      KeyBufferPut(0);
      KeyBufferPut(kScanShiftTab);
      continue;
    }
    const bool paint = m.message == WM_PAINT;
    HostDispatchMessage(m);
    if (paint && ViewState == 2) {
      ++RebuildSerial;
      ++rebuilds;
      const HostRect area{PaintUpdateRect.left, PaintUpdateRect.top, PaintUpdateRect.right,
                          PaintUpdateRect.bottom};
      // Several rebuilding paints in one call are merged into the rectangle that encloses them.
      if (rebuilt) *rebuilt = rebuilt->Empty() ? area : UnionRect(*rebuilt, area);
    }
    if (IsButtonMessage(m.message)) break;
  }
  return rebuilds;
}

// The rebuilt part of the screen under the form becomes part of what is put
// back when it closes; the rest of the saved area stays as it was.
void TakeRebuiltArea(ScreenBitmap under, const FormRect& w, const HostRect& area) {
  if (!under || !MainWindow) return;
  const Framebuffer& screen = MainWindow->Screen();
  const int x1 = std::max({w.x1, area.left, 0}), y1 = std::max({w.y1, area.top, 0});
  // The form's rectangle includes its last column and row while the host rectangle ends one past
  // them, hence the + 1 on the form's side.
  const int x2 = std::min({w.x2 + 1, area.right, screen.Width()});
  const int y2 = std::min({w.y2 + 1, area.bottom, screen.Height()});
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      // The saved bitmap starts at the window's corner, so screen positions are turned into window
      // offsets: pixel (110, 60) of a window at (100, 50) is column 10, row 10.
      const int c = x - w.x1, r = y - w.y1;
      if (c < 0 || r < 0 || c >= under->width || r >= under->height) continue;
      under->pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(under->width) +
                    static_cast<std::size_t>(c)] = screen.Pixel(x, y);
    }
}

}  // namespace

std::string FormDisplayText(const std::string& oem) {
  // The conversion works in place, so it is done on a copy and the caller's text stays in the DOS
  // code page.
  std::string out = oem;
  PStrOemToAnsi(out);
  return out;
}

// FormControl

FormRect FormControl::ScreenRect() const {
  int ox = 0, oy = 0;
  if (Parent) {
    ox = Parent->ClientX();
    oy = Parent->ClientY();
  } else if (owner_) {
    const FormRect c = owner_->ClientRect();
    ox = c.x1;
    oy = c.y1;
  }
  // Both ends are inclusive: at an origin of 100, Left 6 and Width 320 cover columns 106 to 425. A
  // control with neither parent nor form counts from the screen's corner.
  return {ox + Left, oy + Top, ox + Left + Width - 1, oy + Top + Height - 1};
}

// This repaints at once instead of queueing a request. Before the form is shown it has no effect,
// because RepaintControl returns early.
void FormControl::Invalidate() {
  if (owner_) owner_->RepaintControl(*this);
}

bool FormControl::Focused() const {
  return owner_ && owner_->ActiveControl() == this;
}

bool FormControl::Showing() const {
  // The walk up the parents lets a hidden panel hide its children without touching their own
  // flags. Usable does the same for disabled panels.
  for (const FormControl* c = this; c; c = c->Parent)
    if (!c->Visible) return false;
  return true;
}

bool FormControl::Usable() const {
  for (const FormControl* c = this; c; c = c->Parent)
    if (!c->Visible || !c->Enabled) return false;
  return true;
}

FontSpec FormControl::Font() const {
  return formpaint::FontFor(FontName, FontPixels);
}

// Form

Form::~Form() = default;

int Form::WindowWidthFor(int clientWidth) {
  return clientWidth + 2 * kBorder;
}

// A client height of 300 needs 300 + 6 + 19 + 1 = 326 rows for borders, caption bar and the line
// below it. ClientHeightFor is the exact reverse and must change along with this.
int Form::WindowHeightFor(int clientHeight) {
  return clientHeight + 2 * kBorder + kCaptionHeight + 1;
}

int Form::ClientWidthFor(int windowWidth) {
  return windowWidth - 2 * kBorder;
}

int Form::ClientHeightFor(int windowHeight) {
  return windowHeight - 2 * kBorder - kCaptionHeight - 1;
}

FormRect Form::WindowRect() const {
  const int w = WindowWidthFor(ClientWidth);
  const int h = WindowHeightFor(ClientHeight);
  // A negative Left or Top asks for centring: a window 406 wide on a screen of 1024 starts at 309.
  // A window larger than the screen starts at 0, so its caption stays visible.
  const int x1 = Left >= 0 ? Left : std::max(0, (ScreenMaxX + 1 - w) / 2);
  const int y1 = Top >= 0 ? Top : std::max(0, (ScreenMaxY + 1 - h) / 2);
  return {x1, y1, x1 + w - 1, y1 + h - 1};
}

FormRect Form::ClientRect() const {
  const FormRect w = WindowRect();
  const int x = w.x1 + kBorder, y = w.y1 + kBorder + kCaptionHeight + 1;
  return {x, y, x + ClientWidth - 1, y + ClientHeight - 1};
}

FormRect Form::CloseBoxRect() const {
  const FormRect w = WindowRect();
  const int y = w.y1 + kBorder + 2;
  const int x2 = w.x2 - kBorder - 2;
  return {x2 - 15, y, x2, y + 13};
}

// Close asks this first; an answer of false keeps the form open and leaves its result unset.
bool Form::CloseQuery(int) {
  return true;
}

// Sets marks and returns, so the control whose handler called it can finish its work before
// ShowModal leaves its loop. Once a close is accepted, further calls are ignored and the first
// result stands.
void Form::Close(int result) {
  if (closing_) return;
  if (!CloseQuery(result)) return;
  ModalResult = result;
  closing_ = true;
}

FormControl* Form::ControlById(int id) const {
  for (const auto& c : controls_)
    if (c->Id == id) return c.get();
  return nullptr;
}

// When several buttons are marked as default, the first usable one in the list of controls wins.
// EscButton chooses in the same way.
FormButton* Form::EnterButton() const {
  for (const auto& c : controls_)
    if (auto* b = dynamic_cast<FormButton*>(c.get()); b && b->Default && b->Usable()) return b;
  return nullptr;
}

FormButton* Form::EscButton() const {
  for (const auto& c : controls_)
    if (auto* b = dynamic_cast<FormButton*>(c.get()); b && b->Cancel && b->Usable()) return b;
  return nullptr;
}

namespace {

// Lists a panel directly before its own children. Tab order follows this list, and ControlAt reads
// it from the back.
void AppendTree(const std::vector<std::unique_ptr<FormControl>>& all, const FormControl* parent,
                std::vector<FormControl*>& out, int depth) {
  if (depth > 16) return;  // a panel placed in itself
  for (const auto& c : all) {
    if (c->Parent != parent) continue;
    out.push_back(c.get());
    if (dynamic_cast<FormPanel*>(c.get())) AppendTree(all, c.get(), out, depth + 1);
  }
}

}  // namespace

std::vector<FormControl*> Form::TabOrder() const {
  std::vector<FormControl*> all, order;
  AppendTree(controls_, nullptr, all, 0);
  for (FormControl* c : all)
    if (c->CanFocus() && c->Usable()) order.push_back(c);
  return order;
}

void Form::SetFocus(FormControl& control) {
  if (&control == focus_ || !control.CanFocus() || !control.Usable()) return;
  FormControl* old = focus_;
  // The focus moves before the two controls are told, because FocusChanged asks Focused(). The
  // control that loses it then knows so, and an open list closes itself.
  focus_ = &control;
  if (old) {
    old->FocusChanged();
    RepaintControl(*old);
  }
  control.FocusChanged();
  RepaintControl(control);
}

void Form::FocusNext(bool backwards) {
  const std::vector<FormControl*> order = TabOrder();
  if (order.empty()) return;
  const auto it = std::find(order.begin(), order.end(), focus_);
  const int n = static_cast<int>(order.size());
  // With four stops, going back from stop 0 gives (0 + 3) % 4 = 3. If the focus is not in the
  // order, -1 leads forwards to the first stop and 0 leads backwards to the last.
  int i = it == order.end() ? (backwards ? 0 : -1) : static_cast<int>(it - order.begin());
  i = (i + (backwards ? n - 1 : 1)) % n;
  SetFocus(*order[static_cast<std::size_t>(i)]);
}

FormControl* Form::ControlAt(int x, int y) const {
  std::vector<FormControl*> all;
  AppendTree(controls_, nullptr, all, 0);
  // Searching from the back finds children before their panel and later controls before those they
  // cover. Disabled controls are found too, so a click on one does not fall through to what lies
  // behind it.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    FormControl* c = *it;
    if (!c->Showing()) continue;
    bool inside = c->ScreenRect().Contains(x, y);
    // A part of a child that sticks out of its panel is clipped in PaintOne, so it must not take
    // clicks either.
    for (const FormControl* p = c->Parent; inside && p; p = p->Parent)
      inside = p->ScreenRect().Contains(x, y);
    if (inside) return c;
  }
  return nullptr;
}

// Needs a drawing context, which the callers have checked. It ends by filling the client area, so
// the controls must be painted again afterwards.
void Form::PaintFrame() {
  DeviceContext& dc = *DrawDC;
  const FormRect w = WindowRect();
  formpaint::PaintScope scope(dc, w);
  formpaint::Fill(dc, w, kFormFaceRGB);
  formpaint::Outline(dc, w, formpaint::kDarkShadowRGB);
  formpaint::Edge(dc, formpaint::Inset(w, 1), formpaint::kLightRGB, formpaint::kShadowRGB);
  const FormRect bar{w.x1 + kBorder, w.y1 + kBorder, w.x2 - kBorder,
                     w.y1 + kBorder + kCaptionHeight - 1};
  // The caption bar runs from the program's blue to a lighter blue.
  const int span = std::max(1, bar.Width());
  for (int x = bar.x1; x <= bar.x2; ++x) {
    // t runs from 0 at the left edge to just under 255 at the right. In a bar 400 wide, column 200
    // gives t = 127 and the colour (94, 184, 243).
    const int t = (x - bar.x1) * 255 / span;
    formpaint::VLine(dc, x, bar.y1, bar.y2,
                     MakeRgb(24 + (166 - 24) * t / 255, 160 + (210 - 160) * t / 255,
                             238 + (250 - 238) * t / 255));
  }
  const FontSpec font = formpaint::FontFor("Tahoma", 13, true);
  {
    formpaint::PaintScope text(dc, {bar.x1, bar.y1, bar.x2 - 20, bar.y2});
    formpaint::Text(dc, bar.x1 + 4, bar.y1 + 3, Caption, font, kFormWhiteRGB);
  }
  const FormRect box = CloseBoxRect();
  formpaint::Fill(dc, box, kFormFaceRGB);
  if (closeBoxHeld_)
    formpaint::Sunken(dc, box);
  else
    formpaint::Raised(dc, box);
  const int cx = box.CentreX() + (closeBoxHeld_ ? 1 : 0), cy = box.CentreY() + 1;
  for (int i = -3; i <= 3; ++i) {
    dc.SetPixel(cx + i, cy + i, kFormBlackRGB);
    dc.SetPixel(cx + i + 1, cy + i, kFormBlackRGB);
    dc.SetPixel(cx + i, cy - i, kFormBlackRGB);
    dc.SetPixel(cx + i + 1, cy - i, kFormBlackRGB);
  }
  formpaint::Fill(dc, ClientRect(), Color);
}

void Form::PaintOne(FormControl& c) {
  if (!c.Showing() || !DrawDC) return;
  FormRect clip = c.ScreenRect();
  const FormRect client = ClientRect();
  // Cuts the control down to the client area and then to each panel around it. Paint still gets
  // the full rectangle, so the layout of a control does not depend on how much of it shows.
  clip = {std::max(clip.x1, client.x1), std::max(clip.y1, client.y1), std::min(clip.x2, client.x2),
          std::min(clip.y2, client.y2)};
  for (const FormControl* p = c.Parent; p; p = p->Parent) {
    const FormRect pr = p->ScreenRect();
    clip = {std::max(clip.x1, pr.x1), std::max(clip.y1, pr.y1), std::min(clip.x2, pr.x2),
            std::min(clip.y2, pr.y2)};
  }
  if (clip.x2 < clip.x1 || clip.y2 < clip.y1) return;
  {
    formpaint::PaintScope scope(*DrawDC, clip);
    c.Paint(*DrawDC, c.ScreenRect());
  }
  // A panel fills its whole face and so wipes its children, which must be drawn after it.
  if (dynamic_cast<FormPanel*>(&c)) PaintTree(&c);
}

void Form::PaintTree(FormControl* parent) {
  for (const auto& c : controls_)
    if (c->Parent == parent) PaintOne(*c);
}

void Form::Repaint() {
  if (!showing_ || !DrawDC) return;
  PaintFrame();
  PaintTree(nullptr);
  if (popup_) popup_->PaintPopup();
  if (MainWindow) MainWindow->Present();
}

void Form::RepaintControl(FormControl& control) {
  if (!showing_ || !DrawDC) return;
  // Climbs to the outermost hidden panel and repaints what lies around that one. Its parent is
  // showing, so the call below does not come back to this branch.
  if (!control.Showing()) {
    // A hidden control leaves its parent's face behind.
    FormControl* hidden = &control;
    while (hidden->Parent && !hidden->Parent->Showing()) hidden = hidden->Parent;
    if (hidden->Parent) {
      RepaintControl(*hidden->Parent);
    } else {
      formpaint::PaintScope scope(*DrawDC, ClientRect());
      formpaint::Fill(*DrawDC, hidden->ScreenRect(), Color);
    }
    return;
  }
  PaintOne(control);
  // The open list may lie over the control just painted and is drawn again on top.
  if (popup_ && popup_ != &control) popup_->PaintPopup();
}

// A focused button takes Enter before the default button does.
void Form::PressEnter() {
  if (auto* b = dynamic_cast<FormButton*>(focus_); b && b->Usable()) {
    b->Click();
    return;
  }
  if (FormButton* b = EnterButton()) b->Click();
}

void Form::PressEsc() {
  if (FormButton* b = EscButton()) {
    b->Click();
    return;
  }
  Close(kMrCancel);
}

void Form::HandleKeys(bool& acted) {
  // The loop stops as soon as a key closes the form; the codes left over stay in the buffer for
  // whoever reads it next.
  while (KeyBuffer.count > 0 && !closing_ && showing_) {
    acted = true;
    const std::uint8_t key = PopKey();
    if (key == 0) {
      // Zero announces an extended key whose scan code follows. If nothing follows, scan is 0.
      const std::uint8_t scan = KeyBuffer.count > 0 ? PopKey() : 0;
      if (popup_) {
        popup_->KeyExtended(scan);
        continue;
      }
      if (scan == kScanShiftTab) {
        FocusNext(true);
        continue;
      }
      if (focus_ && focus_->Usable()) focus_->KeyExtended(scan);
      continue;
    }
    // While a list is open it gets the keys first, so Tab, Enter and Esc do not act on the form
    // behind it.
    if (popup_) {
      popup_->KeyChar(key);
      continue;
    }
    if (key == kTab && !(focus_ && focus_->Usable() && focus_->WantsTab())) {
      FocusNext(false);
      continue;
    }
    if (key == kEnter) {
      // A control that wants Enter may still pass it on to the default button.
      if (!(focus_ && focus_->Usable() && focus_->WantsEnter() && focus_->KeyChar(kEnter)))
        PressEnter();
      continue;
    }
    if (key == kEsc) {
      PressEsc();
      continue;
    }
    if (focus_ && focus_->Usable()) focus_->KeyChar(key);
  }
}

// Finds presses and releases by comparing the button with its state at the last call. This works
// because PumpUntilButton stops at each button message, so a quick click is not missed.
void Form::HandleMouse(bool& acted) {
  const bool left = (GetMouseButtons() & 2) != 0;
  const int x = MouseX, y = MouseY;
  if (left && !leftWasDown_) {
    acted = true;
    leftWasDown_ = true;
    // A click that closes an open list ends here and does not also press the control under the
    // pointer.
    if (popup_) {
      popup_->PopupMouseDown(x, y);
      return;
    }
    if (CloseBoxRect().Contains(x, y)) {
      closeBoxHeld_ = true;
      PaintFrame();
      PaintTree(nullptr);
      return;
    }
    FormControl* c = ControlAt(x, y);
    if (!c || !c->Usable()) return;
    // The focus moves before MouseDown, so the control that had it can react before the new one
    // acts.
    if (c->CanFocus()) SetFocus(*c);
    const std::uint64_t now = Clock().NowMs();
    const bool dbl = c == lastClickControl_ && now - lastClickMs_ <= kDoubleClickMs &&
                     std::abs(x - lastClickX_) <= kDoubleClickSlop &&
                     std::abs(y - lastClickY_) <= kDoubleClickSlop;
    // Forgetting the control after a double click makes the next one single again: presses at
    // 1000, 1400 and 1700 ms count as single, double and single.
    lastClickControl_ = dbl ? nullptr : c;
    lastClickMs_ = now;
    lastClickX_ = x;
    lastClickY_ = y;
    // The pressed control gets the moves and the release even when the pointer has left it, which
    // lets a button notice that it was let go elsewhere.
    captured_ = c;
    c->MouseDown(x, y, dbl);
  } else if (left) {
    if (captured_) captured_->MouseMove(x, y);
  } else if (leftWasDown_) {
    acted = true;
    leftWasDown_ = false;
    if (closeBoxHeld_) {
      // The box is drawn raised again before the form closes, and letting go beside it cancels the
      // press.
      closeBoxHeld_ = false;
      Repaint();
      if (CloseBoxRect().Contains(x, y)) Close(kMrCancel);
    }
    if (FormControl* c = captured_) {
      captured_ = nullptr;
      c->MouseUp(x, y);
    }
  }
  if (WheelDelta != 0) {
    const int delta = WheelDelta;
    // The wheel count is shared with the rest of the program and is cleared before use, so that
    // the same turn is not handled twice.
    WheelDelta = 0;
    acted = true;
    if (popup_) {
      popup_->Wheel(delta);
      return;
    }
    FormControl* c = ControlAt(x, y);
    // The control under the pointer is asked first; if it declines, the focused one gets the turn,
    // unless it is the same control.
    if (!(c && c->Usable() && c->Wheel(delta)) && focus_ && focus_ != c && focus_->Usable())
      focus_->Wheel(delta);
  }
}

int Form::ShowModal() {
  ModalResult = kMrNone;
  // Without a window, or when this form is already open, the caller gets the same answer as for a
  // cancel.
  if (!WindowAvailable() || showing_) return ModalResult = kMrCancel;
  const FormRect w = WindowRect();
  ScreenBitmap under = nullptr;
  // Must happen before the form is drawn, since these pixels are what the screen gets back at the
  // end.
  SaveScreenArea(w.x1, w.y1, w.x2, w.y2, under);
  // The view may have hidden the pointer or drawn its own; a form wants the arrow.
  const PointerShape pointer = MainWindow->Pointer();
  MainWindow->SetPointer(PointerShape::Arrow);
  showing_ = true;
  closing_ = false;
  captured_ = nullptr;
  closeBoxHeld_ = false;
  lastClickControl_ = nullptr;
  std::uint64_t serial = RebuildSerial;
  PumpUntilButton();
  // A button already held when the form opens is no click on it.
  leftWasDown_ = (GetMouseButtons() & 2) != 0;
  // The focus of an earlier showing is kept if its control can still take it; otherwise the first
  // stop in tab order gets it.
  if (!focus_ || !focus_->CanFocus() || !focus_->Usable()) {
    const std::vector<FormControl*> order = TabOrder();
    focus_ = order.empty() ? nullptr : order.front();
    if (focus_) focus_->FocusChanged();
  }
  Repaint();
  OnShow();
  std::uint8_t viewState = ViewState;
  while (!closing_ && WindowAvailable()) {
    HostRect rebuilt{};
    const int seen = PumpUntilButton(&rebuilt);
    // From a serial of 5, one rebuild seen here must lead to 6. A value of 7 means that another
    // form's loop saw one too, and this pump does not know its area.
    if (RebuildSerial != serial + static_cast<std::uint64_t>(seen) ||
        (rebuilt.Empty() && ViewState == 2 && viewState != 2)) {
      // Rebuilt while another loop ran (or before the form was drawn): all
      // of the saved area is new.
      rebuilt = {w.x1, w.y1, w.x2 + 1, w.y2 + 1};
    }
    serial = RebuildSerial;
    viewState = ViewState;
    if (!rebuilt.Empty()) {
      // The screen was rebuilt under the form: show it again on top.
      TakeRebuiltArea(under, w, rebuilt);
      Repaint();
    }
    bool acted = false;
    OnPoll();
    // A closed form takes no further input, so the mark is tested after each step that runs
    // handlers.
    if (closing_) break;
    HandleKeys(acted);
    if (closing_) break;
    HandleMouse(acted);
    // Waits only after an idle round, so that input already queued is worked off without delay.
    if (!acted && !closing_) DialogWait();
  }
  // The list has its own saved pixels and may reach beyond the window, so it must be taken away
  // before the window's area is restored.
  if (popup_) popup_->CloseList();
  showing_ = false;
  if (WindowAvailable()) {
    RestoreScreenArea(w.x1, w.y1, under);
    MainWindow->SetPointer(pointer);
    MainWindow->Present();
  }
  // Freed even when the window is gone and nothing could be restored.
  delete under;
  // A double click may close the form with the button still down: it is
  // let go before the caller looks at the mouse (a while at most).
  for (int i = 0; i < 200 && MainWindow && (GetMouseButtons() & 7) != 0; ++i) {
    DialogWait();
    PumpUntilButton();
  }
  // The loop also ends when the window disappears. No handler closed the form then, so it counts
  // as cancelled.
  if (!closing_) ModalResult = kMrCancel;
  return ModalResult;
}

}  // namespace pelo
