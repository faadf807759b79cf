#pragma once
// The form toolkit: modal dialog windows with their own controls, drawn into
// the main window's framebuffer with the program's drawing context. A form
// saves the screen under it, draws itself centred over the main window,
// pumps messages while it waits and is answered by mouse and keys (the key
// buffer, in the DOS code page). The screen is put back when it closes.
//
// Texts (captions, typed text, list entries) are held in the DOS code page
// like the rest of the interface and are shown through its conversion.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/color.h"
#include "host/device_context.h"
#include "platform/drawing.h"

namespace pelo {

// Modal results.
constexpr int kMrNone = 0, kMrOk = 1, kMrCancel = 2, kMrYes = 6, kMrNo = 7;

// A screen rectangle; x2 and y2 are the last pixels inside it.
struct FormRect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  int CentreX() const { return (x1 + x2) / 2; }
  int CentreY() const { return (y1 + y2) / 2; }
};

constexpr ColorRef kFormFaceRGB = MakeRgb(208, 208, 208);
constexpr ColorRef kFormWhiteRGB = MakeRgb(255, 255, 255);
constexpr ColorRef kFormBlackRGB = MakeRgb(0, 0, 0);

class Form;
class FormPanel;

class FormControl {
 public:
  FormControl() = default;
  virtual ~FormControl() = default;
  FormControl(const FormControl&) = delete;
  FormControl& operator=(const FormControl&) = delete;

  int Id = 0;
  // Pixels, relative to the parent's client area (the form's or a panel's).
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;
  ColorRef Color = kFormFaceRGB;
  // "MS Sans Serif" is drawn with Tahoma; also "Tahoma", "Arial", "Courier New".
  std::string FontName = "MS Sans Serif";
  int FontPixels = 13;
  ColorRef TextColor = kFormBlackRGB;
  // A panel of the same form, or null for the form's client area.
  FormPanel* Parent = nullptr;

  void SetBounds(int left, int top, int width, int height) {
    Left = left, Top = top, Width = width, Height = height;
  }
  // Where the control lies on the screen now (with its form's position).
  FormRect ScreenRect() const;
  // Repaints the control at once when its form is on screen.
  void Invalidate();
  Form* Owner() const { return owner_; }
  bool Focused() const;
  // Visible and enabled with every panel it lies in.
  bool Showing() const;
  bool Usable() const;

  // What the form calls; controls override what they react to.
  virtual bool CanFocus() const { return false; }
  virtual void Paint(DeviceContext& dc, const FormRect& r) = 0;
  // A printable character or a control code (8 Backspace, 13 Enter, ...);
  // true when the control used it.
  virtual bool KeyChar(std::uint8_t) { return false; }
  // An extended key by its scan code (71 Home, 72 up, 75 left, ...).
  virtual bool KeyExtended(std::uint8_t) { return false; }
  virtual void MouseDown(int, int, bool /*doubleClick*/) {}
  virtual void MouseMove(int, int) {}
  virtual void MouseUp(int, int) {}
  // Wheel steps, 120 per notch, negative towards the user.
  virtual bool Wheel(int) { return false; }
  virtual void FocusChanged() {}
  // Enter on a control that wants it does not press the default button.
  virtual bool WantsEnter() const { return false; }
  // Tab on a control that wants it does not move the focus.
  virtual bool WantsTab() const { return false; }

 protected:
  // The font of this control for the drawing context.
  FontSpec Font() const;

 private:
  friend class Form;
  Form* owner_ = nullptr;
};

class FormLabel : public FormControl {
 public:
  // Draws its caption on the parent's colour when true.
  bool Transparent = true;
  // 0 left, 1 centre, 2 right.
  int Alignment = 0;
  void Paint(DeviceContext& dc, const FormRect& r) override;
};

class FormButton : public FormControl {
 public:
  int ModalResult = kMrNone;
  std::function<void()> OnClick;
  bool Default = false;
  bool Cancel = false;
  // Presses the button as a click does.
  void Click();

  bool CanFocus() const override { return true; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void MouseMove(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  bool pressed_ = false;
  bool held_ = false;
};

class FormCheckBox : public FormControl {
 public:
  bool Checked = false;
  std::function<void()> OnClick;
  // Toggles as a click does.
  void Toggle();

  bool CanFocus() const override { return true; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  void MouseUp(int x, int y) override;
};

class FormPanel : public FormControl {
 public:
  bool BorderSingle = false;
  // The screen position of the client area's top left pixel.
  int ClientX() const;
  int ClientY() const;
  void Paint(DeviceContext& dc, const FormRect& r) override;
};

class FormPaintBox : public FormControl {
 public:
  // Draws the box's content; the context is clipped to the box. The
  // program's drawing primitives may be used (they draw on DrawDC); the
  // pen, brush, colour and viewport they leave are put back afterwards.
  std::function<void(DeviceContext& dc, const FormRect& screenRect)> OnPaint;
  void Paint(DeviceContext& dc, const FormRect& r) override;
};

// A one-line edit field.
class FormEdit : public FormControl {
 public:
  FormEdit();
  std::string Text;
  // The caret: characters before it; kept within the text.
  int CaretPos = 0;
  // 0 for no limit.
  int MaxLength = 0;
  std::function<void()> OnChange;
  // Sets the text and puts the caret at its end.
  void SetText(const std::string& text);

  bool CanFocus() const override { return true; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  bool KeyExtended(std::uint8_t scan) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void FocusChanged() override;

 private:
  void Changed();
  int scroll_ = 0;  // characters hidden at the left
};

enum class FormScrollBars { None, Horizontal, Vertical, Both };

// An edit field of several lines.
class FormMemo : public FormControl {
 public:
  FormMemo();
  std::vector<std::string> Lines;
  FormScrollBars ScrollBars = FormScrollBars::None;
  bool ReadOnly = false;
  std::function<void()> OnChange;
  // The caret: line and characters before it in that line.
  int CaretLine = 0, CaretCol = 0;
  // The first line and the first character shown.
  int TopLine = 0, LeftCol = 0;

  // The lines joined by CR LF.
  std::string Text() const;
  // Splits at CR LF, lone LF and lone CR.
  void SetText(const std::string& text);
  void Clear();
  void AddLine(const std::string& line);

  bool CanFocus() const override { return true; }
  bool WantsEnter() const override { return !ReadOnly; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  bool KeyExtended(std::uint8_t scan) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void MouseMove(int x, int y) override;
  void MouseUp(int x, int y) override;
  bool Wheel(int delta) override;

  // Where the parts lie on the screen (empty when there is no such bar).
  FormRect TextRect() const;
  FormRect VerticalBarRect() const;
  FormRect HorizontalBarRect() const;

 private:
  int LineHeight() const;
  int VisibleLines() const;
  void Clamp();
  void ShowCaret();
  void Changed();
  int dragFrom_ = -1, dragY_ = 0;  // the thumb of the vertical bar held
};

// A list of text entries, one selected.
class FormListBox : public FormControl {
 public:
  FormListBox();
  std::vector<std::string> Items;
  // -1 for none.
  int ItemIndex = -1;
  int TopIndex = 0;
  std::function<void()> OnSelect;
  std::function<void()> OnDoubleClick;
  // Enter while the list has the focus: true when it was used.
  std::function<bool()> OnEnterKey;

  int ItemHeight() const;
  int VisibleItems() const;
  // Where entry i lies on the screen now (empty when it is scrolled away).
  FormRect ItemRect(int i) const;
  FormRect VerticalBarRect() const;
  // Selects entry i (or none for -1) and scrolls it into view; no OnSelect.
  void SetItemIndex(int i);
  void SetItems(std::vector<std::string> items);

  bool CanFocus() const override { return true; }
  bool WantsEnter() const override;
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  bool KeyExtended(std::uint8_t scan) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void MouseMove(int x, int y) override;
  void MouseUp(int x, int y) override;
  bool Wheel(int delta) override;

 private:
  bool NeedsBar() const;
  void Select(int i);
  void ClampTop();
  int dragFrom_ = -1, dragY_ = 0;  // the thumb of the bar held
};

// A drop-down list: a box with the chosen entry and a button that opens the
// list below it.
class FormComboBox : public FormControl {
 public:
  FormComboBox();
  ~FormComboBox() override;
  std::vector<std::string> Items;
  int ItemIndex = -1;
  int DropDownCount = 8;
  std::function<void()> OnChange;

  bool DroppedDown() const { return dropped_; }
  // Where entry i lies in the open list on the screen.
  FormRect DropItemRect(int i) const;
  FormRect DropRect() const;
  FormRect ButtonRect() const;
  void SetItemIndex(int i) { ItemIndex = i; }

  bool CanFocus() const override { return true; }
  bool WantsEnter() const override { return dropped_; }
  void Paint(DeviceContext& dc, const FormRect& r) override;
  bool KeyChar(std::uint8_t c) override;
  bool KeyExtended(std::uint8_t scan) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  bool Wheel(int delta) override;
  void FocusChanged() override;

  // The open list, which lies over the rest of the form.
  void OpenList();
  void CloseList();
  bool PopupMouseDown(int x, int y);
  void PaintPopup();

 private:
  int ItemHeight() const;
  int DropCount() const;
  void Choose(int i);
  bool dropped_ = false;
  int dropTop_ = 0;
  int hot_ = -1;
  ScreenBitmap under_ = nullptr;
};

// A modal dialog window: a dialog border, a caption bar with a close box and
// a client area of the given size, centred over the main window.
class Form {
 public:
  Form() = default;
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string Caption;
  int ClientWidth = 300, ClientHeight = 200;
  // The window's top left on the screen; negative centres the form over
  // the main window.
  int Left = -1, Top = -1;
  ColorRef Color = kFormFaceRGB;
  // The result of the last ShowModal.
  int ModalResult = kMrNone;

  // Shows the form and waits until it closes; the modal result. Without an
  // open main window the form is not shown and the result is kMrCancel.
  int ShowModal();
  // Asks CloseQuery and ends ShowModal with result when it agrees.
  void Close(int result);
  // Asked on every attempt to close; false keeps the form open.
  virtual bool CloseQuery(int result);
  // Runs once the form is on screen.
  virtual void OnShow() {}
  // Runs on every pass of the modal loop before keys and mouse are handled,
  // for a form that reacts to the right button or the wheel itself.
  virtual void OnPoll() {}
  // The window size for a client area of the given size, and back.
  static int WindowWidthFor(int clientWidth);
  static int WindowHeightFor(int clientHeight);
  static int ClientWidthFor(int windowWidth);
  static int ClientHeightFor(int windowHeight);

  template <class T, class... A>
  T& Add(A&&... args) {
    auto control = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *control;
    ref.owner_ = this;
    controls_.push_back(std::move(control));
    return ref;
  }
  template <class T, class... A>
  T& AddTo(FormPanel& parent, A&&... args) {
    T& ref = Add<T>(std::forward<A>(args)...);
    ref.Parent = &parent;
    return ref;
  }
  FormControl* ControlById(int id) const;
  const std::vector<std::unique_ptr<FormControl>>& Controls() const { return controls_; }

  FormControl* ActiveControl() const { return focus_; }
  // Moves the focus to a control that can take it.
  void SetFocus(FormControl& control);
  // Moves the focus to the next (or previous) control that can take it.
  void FocusNext(bool backwards);

  // The whole window, the client area and the close box on the screen; the
  // form is placed centred over the main window by its current size.
  FormRect WindowRect() const;
  FormRect ClientRect() const;
  FormRect CloseBoxRect() const;
  bool Showing() const { return showing_; }
  // Draws the whole form again.
  void Repaint();
  void RepaintControl(FormControl& control);

  // The button that Enter or Esc presses (Default or Cancel), or null.
  FormButton* EnterButton() const;
  FormButton* EscButton() const;

 private:
  friend class FormComboBox;
  void Place();
  void PaintFrame();
  void PaintTree(FormControl* parent);
  void PaintOne(FormControl& c);
  std::vector<FormControl*> TabOrder() const;
  FormControl* ControlAt(int x, int y) const;
  void HandleKeys(bool& acted);
  void HandleMouse(bool& acted);
  void PressEnter();
  void PressEsc();

  std::vector<std::unique_ptr<FormControl>> controls_;
  FormControl* focus_ = nullptr;
  FormControl* captured_ = nullptr;
  FormComboBox* popup_ = nullptr;
  bool showing_ = false;
  bool closing_ = false;
  bool closeBoxHeld_ = false;
  bool leftWasDown_ = false;
  std::uint64_t lastClickMs_ = 0;
  FormControl* lastClickControl_ = nullptr;
  int lastClickX_ = 0, lastClickY_ = 0;
  int x1_ = 0, y1_ = 0;
};

// Texts of the DOS code page as the display shows them.
std::string FormDisplayText(const std::string& oem);

}  // namespace pelo
