#pragma once
// The generic parameter form: a panel with a title bar, OK and cancel
// buttons, an optional picture and up to 19 lines of a label and a value.
// The item array carries the form's description, its values and, in its
// 20th entry, the answer.
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/choice_list.h"
#include "dialogs/form_state.h"
#include "dialogs/panels.h"
#include "platform/pstring.h"

namespace pelo {

struct InputFormItem {
  PString<39> label{};
  PString<16> text{};  // the value of a T line
  float value = 0;     // A: the entry number, B: 1 yes or 0 no
  float max = 0;
  float min = 0;                  // also the value of a number line cancelled out of range
  ChoiceList* choices = nullptr;  // the entries of an A line; the form releases it
  char kind = 'S';                // A, B, I, S or T
  std::uint8_t width = 8;
  // The decimals of an S line; after a run the per-line result.
  std::uint8_t decimals = 0;
  PString<39> pictureName{};
  std::int16_t pictureWidth = 0, pictureHeight = 0;
  std::uint8_t flags = 0;
};

constexpr int kInputFormItems = 20;
using InputFormItems = std::array<InputFormItem, kInputFormItems>;

// Result codes of the form (the 20th entry's decimals field).
constexpr std::uint8_t kFormAccepted = 2, kFormCancelled = 3, kFormOk = 8, kFormF2 = 9,
                       kFormF3 = 10;
// Bit of the count that asks for a non-modal run.
constexpr int kFormNonModal = 128;

// The answer as the 20th entry carries it.
inline int FormResult(const InputFormItems& items) {
  return items[19].decimals;
}
inline int FormLastLine(const InputFormItems& items) {
  return static_cast<int>(items[19].min);
}
inline bool FormChanged(const InputFormItems& items) {
  return items[19].width != 0;
}

struct InputFormLayout {
  Panel panel;
  int lines = 0;
  int valueWidth = 8, labelWidth = 15, pictureRows = 0;
  int labelCol = 0, valueCol = 0;
  // Text row of line n (1-based).
  int row(int n) const { return panel.y1 / 16 + 1 + pictureRows + n; }
  // First cell of the field of a line of width w.
  int fieldCol(int w) const { return valueCol + valueWidth - w; }
};

// Lays the form out (and cuts every line's text to the value width).
InputFormLayout LayOutInputForm(const std::string& title, InputFormItems& items, int lines);

void RunInputForm(const std::string& title, InputFormItems& items, int count,
                  const std::string& pictureName, int pictureWidth, int pictureHeight,
                  int placement);
void RunInputFormSimple(const std::string& title, InputFormItems& items, int count);
void RunInputFormWithHelp(const std::string& title, InputFormItems& items, int count,
                          const std::string& pictureName, int pictureWidth, int pictureHeight);
// Up to four S lines (width 8, 3 decimals, -9999.999..9999.999).
void RunFourValueForm(const std::string& title, const std::string& label1, float& value1,
                      const std::string& label2, float& value2, const std::string& label3,
                      float& value3, const std::string& label4, float& value4, int count,
                      std::uint8_t& result);
// Opens and draws a framed picture panel with optional texts above and
// below; the caller closes it.
void DrawMessagePanel(int x, int y, const std::string& pictureName, Panel& panel,
                      const std::string& bottomText, const std::string& topText, int pictureHeight,
                      int pictureWidth);
void InputFormEngine(const std::string& title, InputFormItems& items, int count, int placement,
                     std::uint8_t& result);

}  // namespace pelo
