#pragma once
// The form pages of the machine record: a page is a fixed list of candidate
// rows, each editing one field of the record, of which a 16-bit mask chosen
// by the machine type shows some (row k when bit k is set). The shown rows
// become consecutive lines of the parameter form in candidate order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "dialogs/form_lines.h"

namespace pelo {

struct ParMachine;

enum class RowField : std::uint8_t { Real, Word, Long, Byte, YesNo };

struct MachineFormRow {
  std::int16_t label;    // message number
  FormRow line;          // a 'T' line is the page's own to fill and read
  bool scaled;           // shown divided by the length unit factor, stored multiplied
  std::uint16_t offset;  // of the field in the record
  RowField field;
};

// The offset of a field in the record, as a row holds it.
constexpr std::uint16_t RowOffset(std::size_t offset) {
  return static_cast<std::uint16_t>(offset);
}

// A mask that shows every row of a page.
constexpr std::uint16_t kAllRows = 0xFFFF;

struct MachineFormPage {
  std::array<int, kInputFormItems> candidate{};  // candidate row of each line
  int count = 0;
  InputFormItems items{};
  // The line of a candidate row, -1 when the row is hidden.
  int lineOf(int row) const;
};

// The record's length unit factor; a factor that is not above 0 (a damaged
// machine file) counts as 1, so that no row shows or stores a division by 0.
float LengthUnitFactorOf(const ParMachine& machine);

float RowFieldValue(const ParMachine& machine, const MachineFormRow& row);
void SetRowFieldValue(ParMachine& machine, const MachineFormRow& row, float value);

// The lines of the shown rows (labels of 39 characters, scaled values and
// limits divided by the unit factor).
void BuildMachineForm(const ParMachine& machine, std::span<const MachineFormRow> rows,
                      std::uint16_t mask, MachineFormPage& page);
// Reads the shown rows among the candidates first..last back into the
// record: integers rounded to the nearest, scaled reals multiplied by the
// unit factor, yes/no 'J' for 1 and 'N' otherwise; text rows are the
// page's own to read.
void ReadBackMachineForm(ParMachine& machine, std::span<const MachineFormRow> rows,
                         const MachineFormPage& page, int first, int last);

// The form leaves only the values of its lines; this puts the decimals of
// the rows back, so that the same lines can run again.
void RestoreMachineFormLines(std::span<const MachineFormRow> rows, MachineFormPage& page);

// RunInputForm with the bit of a form that a click outside ends, so that a
// click on another tab of the frame leaves the page.
void RunMachineForm(int title, MachineFormPage& page, const std::string& picture = "",
                    int pictureWidth = 0, int pictureHeight = 0);

// The form's exit code: 3 left with Esc, 9 with the middle mouse button.
inline int MachineFormExit(const MachineFormPage& page) {
  return FormResult(page.items);
}
// The exit code with which the line of a candidate row was left.
int MachineRowExit(const MachineFormPage& page, int row);

}  // namespace pelo
