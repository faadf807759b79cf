// The arithmetic behind the machine parameter and tools pages, and the rows
// that each page shows for each machine type.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "machine/machine_parameter_rules.h"
#include "machine/machine_record.h"
#include "machine/ui/machine_parameter_dialog.h"
#include "machine/ui/tools_dialog.h"

namespace pelo {
namespace {

// A spindle step is the pitch over the steps per turn: 8 mm / 3200 gives 0.0025. A drive step is
// the reciprocal of the number in the caption: 1 / 204.8 gives 0.0048828125. The captions write
// that number with a decimal comma.
TEST(StepSizes, ListsAndFixedSteps) {
  EXPECT_EQ(SpindlePitchEntries()[3].caption, std::string("8 mm / 3200 Schr."));
  EXPECT_EQ(SpindlePitchEntries()[3].step, 0.0025f);
  EXPECT_EQ(SpindlePitchEntries()[0].step, 0.00078125f);
  EXPECT_EQ(SpindlePitchEntries()[7].step, 0.0078125f);
  EXPECT_EQ(DriveTypeEntries()[2].caption, std::string("ACServo (204,8)"));
  EXPECT_EQ(DriveTypeEntries()[2].step, 0.0048828125f);
  EXPECT_EQ(DriveTypeEntries()[3].step, 0.008f);
  struct Case {
    std::uint8_t type;
    StepSizeSource source;
    float step;
  };
  // The current step passed in is 0.3, which no type has as its fixed step, so getting 0.3 back
  // means the step was left alone. That holds for the Kept types and also for types 2 and 5, whose
  // step is picked from a list instead.
  const Case cases[] = {
      {0, StepSizeSource::Fixed, 0.01f},       {1, StepSizeSource::Kept, 0.3f},
      {2, StepSizeSource::SpindlePitch, 0.3f}, {3, StepSizeSource::Kept, 0.3f},
      {4, StepSizeSource::Fixed, 0.001f},      {5, StepSizeSource::DriveType, 0.3f},
      {6, StepSizeSource::Kept, 0.3f},         {7, StepSizeSource::Kept, 0.3f},
      {8, StepSizeSource::Fixed, 0.01f},       {9, StepSizeSource::Fixed, 0.01f},
      {10, StepSizeSource::Fixed, 0.01f},      {11, StepSizeSource::Kept, 0.3f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepSizeSourceOf(c.type), c.source) << int(c.type);
    EXPECT_EQ(FixedStepSize(c.type, 0.3f), c.step) << int(c.type);
  }
}

// The case of the stored letter carries the direction: 'X' reads as "+X" and 'y' as "-Y". The text
// therefore needs its sign first, and a lower case letter after it is accepted, so "+x" stores 'X'
// and "-A" stores 'a'.
TEST(AxisTexts, ReadBackAndAssignmentRules) {
  EXPECT_EQ(AxisText('X'), "+X");
  EXPECT_EQ(AxisText('y'), "-Y");
  struct Case {
    const char* text;
    AxisTextResult result;
    char letter;  // starting from 'Z'
  };
  const Case cases[] = {
      {"-y", AxisTextResult::Valid, 'y'},   {"+x", AxisTextResult::Valid, 'X'},
      {"-A", AxisTextResult::Valid, 'a'},   {"+Z", AxisTextResult::Valid, 'Z'},
      {"x", AxisTextResult::TooShort, 'Z'}, {"", AxisTextResult::TooShort, 'Z'},
      {"+q", AxisTextResult::Invalid, ' '}, {"X+", AxisTextResult::Invalid, ' '},
      {"*X", AxisTextResult::Invalid, ' '}, {"+B", AxisTextResult::Invalid, ' '},
  };
  for (const Case& c : cases) {
    // Set afresh for each case, because the function writes through it. A text that is too short
    // leaves the 'Z' standing, while an invalid one overwrites it with a blank.
    char letter = 'Z';
    EXPECT_EQ(AxisLetterFromText(c.text, letter), c.result) << c.text;
    EXPECT_EQ(letter, c.letter) << c.text;
  }
  struct Set {
    const char* letters;
    int count;
    bool allowed;
  };
  // An allowed set holds the first count letters of X, Y, Z, A once each, in any order and with
  // either sign. So "aYZx" passes with four axes, but "XYA" fails with three because Z is missing,
  // and "Xx" fails because both directions are the same axis.
  const Set sets[] = {
      {"Xy", 2, true},   {"yX", 2, true},   {"XZ", 2, false},  {"AY", 2, false},
      {"Xx", 2, false},  {"XyZ", 3, true},  {"XYz", 3, true},  {"XYA", 3, false},
      {"XyY", 3, false}, {"XYZA", 4, true}, {"aYZx", 4, true}, {"XYZz", 4, false},
  };
  for (const Set& s : sets)
    EXPECT_EQ(AxisAssignmentAllowed(s.letters, s.count), s.allowed) << s.letters;
}

TEST(SerialLine, FixedSettingsOfEachType) {
  struct Case {
    std::uint8_t type;
    SerialSettings expected;
  };
  // Port 3 and the last field, 9, come back unchanged for every type in the table. The baud rate
  // 4800 survives only where a type does not fix it, as with types 2, 4 and 7, and types 1 and 3
  // change nothing at all.
  const SerialSettings start{3, 4800, 'X', 2, 5, 2, 9};
  const Case cases[] = {
      {0, {3, 9600, 'E', 1, 7, 1, 9}},   {1, start},
      {2, {3, 4800, 'N', 1, 8, 1, 9}},   {3, start},
      {4, {3, 4800, 'N', 1, 8, 1, 9}},   {5, {3, 9600, 'O', 1, 8, 1, 9}},
      {6, {3, 115200, 'N', 1, 8, 3, 9}}, {7, {3, 4800, 'N', 1, 8, 1, 9}},
      {8, {3, 19200, 'O', 1, 8, 1, 9}},  {9, {3, 19200, 'E', 1, 8, 1, 9}},
      {10, {3, 9600, 'N', 1, 8, 1, 9}},
  };
  for (const Case& c : cases) {
    SerialSettings s = start;
    ApplyFixedSerialSettings(c.type, s);
    // Comparing the whole struct also catches a change to a field that the type should have left
    // alone.
    EXPECT_EQ(0, std::memcmp(&s, &c.expected, sizeof s)) << int(c.type);
  }
}

// The same button moves the two lists by different amounts. A page is 8 rows in the tool table (9
// to 1, 84 to 92) and 5 in the station list (9 to 4, 84 to 89). The table's first row stops at 92,
// so that rows 92 to 99 fill the last page, while a station can go up to 99.
TEST(ToolLists, ScrollButtonsStopAtTheEnds) {
  struct Case {
    int from;
    ListScroll button;
    int table, station;
  };
  const Case cases[] = {
      {1, ListScroll::Up, 1, 1},          {2, ListScroll::Up, 1, 1},
      {1, ListScroll::PageUp, 1, 1},      {9, ListScroll::PageUp, 1, 4},
      {10, ListScroll::PageUp, 2, 5},     {6, ListScroll::PageUp, 1, 1},
      {7, ListScroll::PageUp, 1, 2},      {84, ListScroll::PageDown, 92, 89},
      {83, ListScroll::PageDown, 91, 88}, {92, ListScroll::Down, 92, 93},
      {94, ListScroll::PageDown, 92, 99}, {93, ListScroll::PageDown, 92, 98},
      {99, ListScroll::Down, 99, 99},     {91, ListScroll::Down, 92, 92},
  };
  for (const Case& c : cases) {
    // A table position above 92 cannot occur, so for the starts 93, 94 and 99 the table column is
    // not checked.
    if (c.from <= 92) {
      EXPECT_EQ(ToolTableScroll(c.from, c.button), c.table) << c.from;
    }
    EXPECT_EQ(StationScroll(c.from, c.button), c.station) << c.from;
  }
}

TEST(ZGuard, SwitchingItOffResetsToolHandling) {
  ParMachine m{};
  MachineRecordDefaults(m);
  // The mode, the changer letter and the safe height get values of their own first, so that the
  // checks below can tell a reset field from an untouched one. The tool lengths need no such step,
  // since the defaults already make them 1.
  m.ToolMeasuringMode = 1;
  m.AutomaticToolChanger = 'J';
  m.ChangerSafeHeight = 4;
  ResetToolHandlingForNoZGuard(m);
  EXPECT_EQ(m.ToolMeasuringMode, 3);
  EXPECT_EQ(m.AutomaticToolChanger, 'N');
  // The unary plus makes a temporary copy. The record is packed, so its floats can lie at odd
  // addresses, and the reference that EXPECT_EQ takes must not bind to such a field.
  for (const MachineToolStation& s : m.Stations) EXPECT_EQ(+s.ToolLength, 0.0f);
  EXPECT_EQ(+m.ChangerSafeHeight, 4.0f);
  EXPECT_EQ(m.Unused2815, 'K');  // the block behind tool 99 is not touched
}

// Builds the form as the dialog would and translates it back into labels. Shown items are numbered
// without gaps, and page.candidate gives the row behind each one, so the result lists the visible
// rows in form order and is empty when the mask hides them all.
std::vector<int> ShownLabels(std::span<const MachineFormRow> rows, std::uint16_t mask) {
  ParMachine m{};
  MachineRecordDefaults(m);
  MachineFormPage page;
  BuildMachineForm(m, rows, mask, page);
  std::vector<int> labels;
  for (int n = 0; n < page.count; ++n)
    labels.push_back(
        rows[static_cast<std::size_t>(page.candidate[static_cast<std::size_t>(n)])].label);
  return labels;
}

// Every page over every machine type: the named cases list their labels,
// and every other type shows as many rows as its mask has bits.
TEST(PageRows, MasksOfEveryPageAndType) {
  using V = std::vector<int>;
  struct Named {
    MachinePage page;
    std::uint8_t type;
    V labels;
  };
  const Named named[] = {
      {MachinePage::Drive, 2, V{857, 858, 859, 860, 861, 862, 863, 865, 866, 867, 1994}},
      {MachinePage::Drive, 0, V{857, 858, 859, 866, 867, 2043, 1994}},
      {MachinePage::Drive, 10, V{859, 862, 863}},
      {MachinePage::WorkArea, 10, V{869, 870, 873, 874, 2524}},
      {MachinePage::WorkArea, 3, V{869, 870, 871, 2524}},
      {MachinePage::Park, 1, V{878, 879, 880, 881}},
      {MachinePage::Park, 2, V{878, 879, 880, 881}},
      {MachinePage::Park, 3, V{878, 879, 880, 881}},
      {MachinePage::Park, 9, V{878, 879, 880}},
      {MachinePage::Park, 6, V{878, 879, 880, 881, 882, 883}},
      {MachinePage::Axes, 0, V{722, 723}},
      {MachinePage::Axes, 5, V{722, 723, 724}},
      {MachinePage::Axes, 7, V{722, 723, 724, 885}},
      {MachinePage::Serial, 0, V{143, 886, 887, 888, 889, 890, 1077}},
      {MachinePage::Serial, 6, V{143, 1077}},
      {MachinePage::Serial, 3, V{}},
  };
  for (const Named& c : named) {
    SCOPED_TRACE(testing::Message() << "page " << int(c.page) << " type " << int(c.type));
    EXPECT_EQ(ShownLabels(MachinePageRows(c.page), MachinePageMask(c.page, c.type)), c.labels);
  }
  EXPECT_EQ(ShownLabels(ToolMeasuringRows(), ToolMeasuringMask(0)),
            (V{933, 934, 937, 832, 938, 939, 940, 941}));
  // 0x07E5 has eight bits set, one for each of the eight labels expected above.
  EXPECT_EQ(ToolMeasuringMask(0), 0x07E5);
  EXPECT_EQ(ShownLabels(ToolMeasuringRows(), ToolMeasuringMask(1)), V{});
  EXPECT_EQ(ShownLabels(ToolMeasuringRows(), ToolMeasuringMask(3)), V{});
  EXPECT_EQ(ShownLabels(ToolMeasuringRows(), ToolMeasuringMask(5)),
            (V{933, 934, 935, 937, 832, 938, 939, 940, 941}));
  EXPECT_EQ(ShownLabels(ToolMeasuringRows(), ToolMeasuringMask(7)).size(), 11u);

  for (MachinePage page : {MachinePage::Drive, MachinePage::WorkArea, MachinePage::Park,
                           MachinePage::Axes, MachinePage::Serial}) {
    const auto rows = MachinePageRows(page);
    // Runs past the last type of the named cases, so that a type number without an entry there
    // also has to give a consistent form.
    for (int type = 0; type <= 12; ++type) {
      const std::uint16_t mask = MachinePageMask(page, static_cast<std::uint8_t>(type));
      // A mask may carry bits beyond the page's last row, and these show nothing. With nine rows,
      // for example, only the bits in 0x1FF are counted.
      const std::uint16_t used = static_cast<std::uint16_t>(mask & ((1u << rows.size()) - 1));
      EXPECT_EQ(ShownLabels(rows, mask).size(), static_cast<std::size_t>(std::popcount(used)))
          << int(page) << " " << type;
    }
  }
}

// A length unit factor of 2: a scaled row shows half the field and half its
// limits and stores twice the entry; a row that is not scaled is left as it
// is, and a factor that is not above 0 counts as 1.
TEST(PageRows, LengthUnitFactorScalesTheScaledRows) {
  ParMachine m{};
  MachineRecordDefaults(m);
  m.LengthUnitFactor = 2;
  const auto rows = MachinePageRows(MachinePage::WorkArea);
  MachineFormPage page;
  BuildMachineForm(m, rows, 0x1FF, page);
  ASSERT_EQ(page.count, 9);
  // The default work area X of 480 is divided by the factor 2, and its lower limit of 10 becomes
  // 5. The A travel keeps its 360 because an angle has no length unit.
  EXPECT_EQ(page.items[0].value, 240.0f);
  EXPECT_EQ(page.items[0].min, 5.0f);
  EXPECT_EQ(page.items[0].max, 9999.999f / 2);
  EXPECT_EQ(page.items[3].value, 360.0f);  // A travel, in degrees
  EXPECT_EQ(page.items[3].min, 10.0f);
  EXPECT_EQ(page.items[4].value, 0.005f);
  page.items[0].value = 100;
  page.items[3].value = 90;
  // The last row holds a yes or no letter, edited as a number: 0 is stored as 'N'.
  page.items[8].value = 0;
  ReadBackMachineForm(m, rows, page, 0, 8);
  EXPECT_EQ(+m.WorkAreaX, 200.0f);
  EXPECT_EQ(+m.TravelA, 90.0f);
  EXPECT_EQ(m.WorkAreaCheck, 'N');

  // The record still holds the 200 stored above, so a factor counted as 1 shows 200 and stores 200
  // again, where dividing by the 0 would give no usable value.
  m.LengthUnitFactor = 0;
  BuildMachineForm(m, rows, 0x1FF, page);
  EXPECT_EQ(page.items[0].value, 200.0f);
  ReadBackMachineForm(m, rows, page, 0, 8);
  EXPECT_EQ(+m.WorkAreaX, 200.0f);
}

TEST(PageRows, IntegerRowsRoundToTheNearestEven) {
  ParMachine m{};
  MachineRecordDefaults(m);
  const auto rows = MachinePageRows(MachinePage::Drive);
  MachineFormPage page;
  // Bits 0 and 13 select two rows that are far apart, yet they become items 0 and 1, because the
  // items are packed.
  BuildMachineForm(m, rows, 0x2001, page);  // spindle interface and Z guard
  // A tie goes to the even neighbour, so 2.5 becomes 2 and not 3, while 7.6 simply goes to the
  // nearest integer, 8.
  page.items[0].value = 2.5f;
  page.items[1].value = 7.6f;
  ReadBackMachineForm(m, rows, page, 0, 14);
  EXPECT_EQ(+m.SpindleInterface, 2);
  EXPECT_EQ(m.ZGuard, 8);
}

}  // namespace
}  // namespace pelo
