#pragma once
// The LANG MCG driver's working record and the slots through which it opens
// and closes its status window.
#include <cstdint>

namespace pelo {

// Bits of McgContext::Outputs: what the controller is doing as far as the
// driver knows. Bits 0-1 hold the potentiometer selection.
enum McgOutputBit : std::uint16_t {
  kMcgPotMask = 0x0003,
  kMcgTransferOpen = 1 << 2,
  kMcgSpindleOn = 1 << 3,
  kMcgClampReleased = 1 << 4,
  kMcgFlapOpen = 1 << 5,
  kMcgHandControl = 1 << 6,
  kMcgSprayOn = 1 << 7,
  kMcgExtractionOn = 1 << 8,
  kMcgMeasuring = 1 << 9,
  kMcgWaiting = 1 << 10,
};

// OutputsShown value that makes the next drawing of the status window draw
// every row; never a real state, as bits 11 to 15 are unused.
constexpr std::uint16_t kMcgRedrawAll = 0xFFFF;

// The record behind MachineDriverContext while a LANG MCG machine is
// driven; made at the first job and kept until the program ends.
struct McgContext {
  std::uint8_t Kind = 2;
  std::int32_t PosX = 0, PosY = 0, PosZ = 0;  // last commanded position in steps
  std::uint8_t PotSelection = 255;            // 255: none sent yet
  std::uint8_t SpeedCode = 255;               // 255: none sent yet
  std::uint8_t ReferencePending = 1;          // 1 until a reference run was sent
  bool StatusOpen = false;                    // the status window is on the screen
  std::int16_t StatusX = 0, StatusY = 0;      // its top left corner
  std::uint16_t Outputs = 0;
  std::uint16_t OutputsShown = kMcgRedrawAll;
  std::uint16_t OutputsAtPause = 0;
};

// The status window's panel as the dialog toolkit draws it: open saves the
// screen under the rectangle and draws the frame with its title; close puts
// the screen back. Empty slots leave the screen alone.
struct McgStatusWindowSlots {
  void (*open)(int x1, int y1, int x2, int y2) = nullptr;
  void (*close)() = nullptr;
};

inline McgStatusWindowSlots McgStatusWindow;

}  // namespace pelo
