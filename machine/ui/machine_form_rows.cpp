/*
 * Turns rows of a table into lines of an input form and writes the edited values back into the
 * machine record. Building picks the rows whose mask bit is set and remembers for each line which
 * row it came from; reading back uses that list to find the field again. Fields are reached by
 * byte offset and pass through the form as floats, so each row's field type decides the conversion
 * in both directions.
 */
#include "machine/ui/machine_form_rows.h"

#include <cmath>
#include <cstring>

#include "dialogs/form_lines.h"
#include "dialogs/key_menus.h"
#include "machine/machine_record.h"
#include "platform/message_texts.h"

namespace pelo {

namespace {

std::uint8_t* Bytes(ParMachine& machine) {
  return reinterpret_cast<std::uint8_t*>(&machine);
}
const std::uint8_t* Bytes(const ParMachine& machine) {
  return reinterpret_cast<const std::uint8_t*>(&machine);
}

}  // namespace

int MachineFormPage::lineOf(int row) const {
  for (int n = 0; n < count; ++n)
    if (candidate[static_cast<std::size_t>(n)] == row) return n;
  return -1;
}

float LengthUnitFactorOf(const ParMachine& machine) {
  const float factor = machine.LengthUnitFactor;
  // NaN already fails the comparison with 0; isfinite is there to turn away infinity.
  return factor > 0 && std::isfinite(factor) ? factor : 1.0f;
}

float RowFieldValue(const ParMachine& machine, const MachineFormRow& row) {
  const std::uint8_t* at = Bytes(machine) + row.offset;
  switch (row.field) {
    case RowField::Real: {
      float v;
      // memcpy reads the field at any offset without asking for alignment.
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case RowField::Word: {
      std::uint16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case RowField::Long: {
      std::int32_t v;
      std::memcpy(&v, at, sizeof v);
      // A float holds whole numbers exactly up to 16777216, so a baud rate of 57600 survives the
      // trip.
      return static_cast<float>(v);
    }
    case RowField::Byte:
      return *at;
    case RowField::YesNo:
      return YesNoToReal(static_cast<char>(*at));
  }
  return 0;
}

// Nothing is clamped here, so the value must already fit the field. In the default rounding mode
// nearbyint takes halves to the even neighbour: 2.5 is stored as 2.
void SetRowFieldValue(ParMachine& machine, const MachineFormRow& row, float value) {
  std::uint8_t* at = Bytes(machine) + row.offset;
  switch (row.field) {
    case RowField::Real:
      std::memcpy(at, &value, sizeof value);
      break;
    case RowField::Word: {
      const auto v = static_cast<std::uint16_t>(std::nearbyint(value));
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case RowField::Long: {
      const auto v = static_cast<std::int32_t>(std::nearbyint(value));
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case RowField::Byte:
      *at = static_cast<std::uint8_t>(std::nearbyint(value));
      break;
    case RowField::YesNo:
      *at = value == 1.0f ? 'J' : 'N';
      break;
  }
}

void BuildMachineForm(const ParMachine& machine, std::span<const MachineFormRow> rows,
                      std::uint16_t mask, MachineFormPage& page) {
  page = MachineFormPage{};
  const float factor = LengthUnitFactorOf(machine);
  for (std::size_t k = 0; k < rows.size() && page.count < kInputFormItems - 1; ++k) {
    if (!(mask & (1u << k))) continue;
    const MachineFormRow& row = rows[k];
    FormRow line = row.line;
    float value = RowFieldValue(machine, row);
    // Limits are scaled with the value so that they stay comparable: with a factor of 2, a stored
    // 30 with a minimum of 10 shows as 15 with a minimum of 5.
    if (row.scaled) {
      value /= factor;
      line.min /= factor;
      line.max /= factor;
    }
    SetFormLine(page.items[static_cast<std::size_t>(page.count)], row.label, line, value);
    page.candidate[static_cast<std::size_t>(page.count)] = static_cast<int>(k);
    ++page.count;
  }
}

void ReadBackMachineForm(ParMachine& machine, std::span<const MachineFormRow> rows,
                         const MachineFormPage& page, int first, int last) {
  const float factor = LengthUnitFactorOf(machine);
  for (int n = 0; n < page.count; ++n) {
    const int k = page.candidate[static_cast<std::size_t>(n)];
    // Hidden rows have no line at all, so their fields keep what the record held.
    if (k < first || k > last) continue;
    const MachineFormRow& row = rows[static_cast<std::size_t>(k)];
    if (row.line.kind == 'T') continue;
    float value = page.items[static_cast<std::size_t>(n)].value;
    if (row.line.kind == 'I' || row.line.kind == 'A') value = std::nearbyint(value);
    if (row.scaled) value *= factor;
    SetRowFieldValue(machine, row, value);
  }
}

// Call this only after MachineRowExit, which finds a line's exit code in the same decimals field
// that is overwritten here.
void RestoreMachineFormLines(std::span<const MachineFormRow> rows, MachineFormPage& page) {
  for (int n = 0; n < page.count; ++n)
    page.items[static_cast<std::size_t>(n)].decimals =
        rows[static_cast<std::size_t>(page.candidate[static_cast<std::size_t>(n)])].line.decimals;
}

void RunMachineForm(int title, MachineFormPage& page, const std::string& picture, int pictureWidth,
                    int pictureHeight) {
  RunInputForm(GetMessageText(title, -39), page.items, page.count | kFormNonModal, picture,
               pictureWidth, pictureHeight, 1);
}

int MachineRowExit(const MachineFormPage& page, int row) {
  const int n = page.lineOf(row);
  return n < 0 ? 0 : page.items[static_cast<std::size_t>(n)].decimals;
}

}  // namespace pelo
