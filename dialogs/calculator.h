#pragma once
// The pocket calculator of the line editor: a one-line paper tape of 46
// characters and 36 buttons, worked by mouse or keys; OK hands back the
// number at the end of the tape.
#include <cstdint>
#include <string>

namespace pelo {

// Button numbers: 1..9 the digits, 10 the 0, 11 ".", 12 sign, 13..16
// + - * :, 17 square, 18 root, 19 1/X, 20 =, 21..23 sin cos tan, 24
// degree/radian, 25..27 asin acos atan, 28 pi, 29 STO, 30 RCL, 31..33
// blank, 34 Clr, 35 Esc, 36 OK.
struct CalculatorState {
  std::string tape;  // always 46 characters
  bool degrees = true;
  float accumulator = 0, memory = 0, entry = 0;
  int pending = 0;
  bool newEntry = true, resultShown = false, firstOperand = true, dotEntered = false;
  bool finished = false;
  std::string result;
};

constexpr int kCalculatorTape = 46;

void CalculatorClear(CalculatorState& s);
// One pass of input: a pressed button (0 none) and a key (-1 none; extended
// for the second byte of an extended key).
void CalculatorInput(CalculatorState& s, int button, int key, bool extended);
// The number at the end of the tape; false when none stands there.
bool CalculatorReadEntry(const CalculatorState& s, float& value);
std::string CalculatorFormat(float x);

// Runs the calculator; result is the number on OK, empty on Esc.
void Calculator(std::string& result);

// Hundredths of the time of day since last, past the full second; when at
// least interval have passed, last moves on and the result is true.
bool CentisecondTimerElapsed(std::int16_t& last, int interval);
bool CentisecondTimerElapsedAt(std::int16_t& last, int interval, int hundredths);

}  // namespace pelo
