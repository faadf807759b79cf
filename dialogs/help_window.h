#pragma once
// The text window: a small scrolling window of its own that shows one help
// topic on light yellow, with highlighted, fixed-pitch and closing lines and
// pictures. It opens at the screen's top left and closes with its close
// box, a right click, or the wheel turned with the right button held; keys
// typed while it is open are dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/form_controls.h"

namespace pelo {

// The content behind the text window, one at a time.
struct TextWindowContent {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::string caption;  // up to 40 characters, between apostrophes
  std::int32_t reserved = 0;
  std::int32_t lineCount = 0;
  std::vector<std::string> lines;  // at most 401 of 100 characters
  std::int16_t originX = 8, originY = 14;
  std::uint8_t scroll = 0;
  // The text lines the lines take on screen (a picture takes several).
  std::int32_t shownLines = 0;
};

struct TextWindowLayout {
  int clientHeight = 0, clientWidth = 0, left = 0, top = 0;
  std::string caption;
  std::int32_t reserved = 0;
  // The height the paint area scrolls over, 0 without a scroll bar.
  int scrollRange = 0;
};

inline constexpr int kTextWindowLineStep = 14;
inline constexpr int kTextWindowScrollIncrement = 8;

void TextWindowBuildContent(const std::string& captionLine, int lineCount,
                            const std::vector<std::string>& lines);
void TextWindowFreeContent();
// False when no content exists.
bool TextWindowGetLayout(TextWindowLayout& layout);
// Paints the content with the program's primitives on DrawDC in client
// pixels of the paint area (the caller sets the origin).
void TextWindowPaint();

class TDFenster : public Form {
 public:
  TDFenster();
  FormPanel& Panel1;
  FormPaintBox& PaintBox1;
  // The vertical scroll position in pixels.
  int ScrollPosition = 0;
  int ScrollRange = 0;

  void OnShow() override;
  void OnPoll() override;
  // Scrolls by pixels, kept within the range.
  void ScrollBy(int pixels);
  // The scroll bar on the screen (empty without one).
  FormRect ScrollBarRect() const;

 private:
  bool rightWasDown_ = false;
};

// Shows the content built last in the text window, modally.
void ShowTextWindow();

}  // namespace pelo
