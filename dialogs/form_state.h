#pragma once
// What the input forms remember: the tool chooser of a tool field, and the
// help topic asked for last.
#include <cstdint>

namespace pelo {

// The tool chooser of the form. The first line whose flags hold 1 in their
// low four bits is a tool field (the high four bits its mode): F2 there
// puts the line's value, rounded, into ToolChooserNumber and the mode into
// ToolChooserMode, calls the slot and takes the number it leaves as the
// line's value, then edits the line again. An empty slot leaves F2 as in
// any other line: the form ends with 9. RunInputForm clears the flags, so
// only callers of InputFormEngine have tool fields.
inline void (*ToolChooserSlot)() = nullptr;
inline std::int16_t ToolChooserNumber = 0;
inline std::uint8_t ToolChooserMode = 0;

// A non-modal form ends on a left press outside it; that press belongs to
// what lies under it (a tab of the frame around the form), so the form
// leaves its place here and the tab frame takes it as its own click.
inline bool FormEndPressPending = false;
inline std::int16_t FormEndPressX = 0, FormEndPressY = 0;

// The help text of a topic (as a rule a command number). Until the help
// window is built it only keeps the topic asked for.
inline int LastHelpTopic = 0;

}  // namespace pelo
