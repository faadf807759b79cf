/*
 * Edits one number in place: the value is turned into text, handed to EditLine, read back and
 * checked, until the entry is accepted or cancelled. The public functions are thin wrappers around
 * one loop for reals and one for integers. In both loops a local error variable decides on another
 * round, set by the parser or, with -1, by the range check.
 */
#include "dialogs/number_fields.h"
#include "platform/os_services.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"

#include <string>

#include "dialogs/message_area.h"
#include "platform/number_format.h"
#include "platform/drawing.h"
#include "platform/os_services.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/view_tracking.h"

namespace pelo {

namespace {

constexpr int kEditBack = kColorBlack, kEditText = kColorWhite;

// The lower limit is applied last and wins should min exceed max.
template <typename T>
void Clamp(T& value, T max, T min) {
  if (value > max) value = max;
  // Written so that an invalid real also becomes min.
  if (!(value >= min)) value = min;
}

void ShowAtRest(int col, int row, const std::string& text) {
  TextCellOut(col, row, text, kColorWhite, kColorBlack, false);
}

void EditReal(float& value, int col, int row, float max, float min, int decimals, bool clampOnly,
              std::uint8_t& code) {
  // The limits are rounded to the decimals shown, so that a value clamped to a limit and read back
  // unchanged is not refused for hidden digits.
  RoundToDecimals(max, decimals);
  RoundToDecimals(min, decimals);
  code = 0;
  const float old = value;
  int error = 0;
  do {
    Clamp(value, max, min);
    std::string text = RealToStr(8, decimals, value).substr(0, 10);
    EditLine(col, row, 8, 2, text, kEditBack, kEditText, code);
    const float typed = EvalNumberExpr(text, error);
    if (error != 0) {
      // A cancel must not trap the user in a field they cannot read back.
      if (code == 3) {
        value = old;
        break;
      }
      // In a do-while, continue goes to the condition; error is not 0 here, so the editor opens
      // again with the last value in place of the unreadable text.
      continue;
    }
    value = typed;
    // With a maximum of 10, typing 12 beeps. Normally error becomes -1 and the next round offers
    // 10; with clampOnly the loop ends and the clamp after it stores 10.
    if (code != 3 && (value > max || value < min)) {
      Beep();
      if (!clampOnly) error = -1;
    }
  } while (error != 0);
  Clamp(value, max, min);
  ShowAtRest(col, row, RealToStr(8, decimals, value));
}

template <typename T>
void EditInteger(T& value, T max, T min, int width, int col, int row, std::uint8_t& code) {
  code = 0;
  const T old = value;
  int error = 0;
  auto shown = [&](T v) {
    std::string s;
    IntToStrW32(v, static_cast<std::int16_t>(width), s);
    return s;
  };
  do {
    Clamp(value, max, min);
    std::string text = shown(value);
    EditLine(col, row, width, 2, text, kEditBack, kEditText, code);
    const std::int32_t typed = StrToIntVal(text, error);
    if (error != 0) {
      if (code == 3) {
        value = old;
        break;
      }
      continue;
    }
    if (code != 3 && (typed > max || typed < min)) {
      Beep();
      error = -1;
    }
    // Limits are applied in 32 bits before narrowing: 70000 in a 16-bit field with maximum 100
    // gives 100, where a plain cast would first wrap it to 4464.
    value = typed > max ? max : (typed < min ? min : static_cast<T>(typed));
  } while (error != 0);
  Clamp(value, max, min);
  ShowAtRest(col, row, shown(value));
}

}  // namespace

void EditRealField(float& value, int col, int row, float max, float min, int decimals,
                   std::uint8_t& code) {
  EditReal(value, col, row, max, min, decimals, false, code);
}

void EditRealField3(float& value, int col, int row, float max, float min, std::uint8_t& code) {
  EditReal(value, col, row, max, min, 3, false, code);
}

void EditRealFieldClamped(float& value, int col, int row, float max, float min, int decimals,
                          std::uint8_t& code) {
  EditReal(value, col, row, max, min, decimals, true, code);
}

void EditIntField32(std::int32_t& value, std::int32_t max, std::int32_t min, int col, int row,
                    std::uint8_t& code) {
  EditInteger<std::int32_t>(value, max, min, 8, col, row, code);
}

void EditIntField(std::int16_t& value, std::int16_t max, std::int16_t min, int width, int col,
                  int row, std::uint8_t& code) {
  EditInteger<std::int16_t>(value, max, min, width, col, row, code);
}

}  // namespace pelo
