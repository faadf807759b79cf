/*
 * Shows the list of machine types and turns the chosen entry into a changed machine record. The
 * dialog builds and shows the list, then hands its entry number to ApplyMachineTypeChoice, which
 * fills in the new type's defaults, stores the record and brings the set-up menus into line with
 * it.
 */
#include "machine/ui/machine_type_dialog.h"

#include "dialogs/selection_list.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/machine_types.h"
#include "machine/ui/setup_screen.h"
#include "machine/ui/setup_screen_state.h"
#include "machine/vhf_driver.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"

namespace pelo {

void BuildMachineTypeList(SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = "Maschinentyp";
  // The order must match kTypeListTypes, since only the entry number links the two: entry 2, LANG
  // MCG, becomes type 2 and entry 5, Roland 2D, type 10.
  SetSelectionEntries(list, {{"MIMAKI", "FilterMimaki"},
                             {"LANG MCG", "LANGICON"},
                             {"vhf cnc750", "LOGO_VHF"},
                             {"Gravograph", "GravographIco"},
                             {"Roland 2D", "ExportFr"},
                             {"Roland 3D", "ExportFr"}});
}

void MachineTypeDialog(ParMachine& machine, std::uint8_t& screenType) {
  SelectionList list;
  BuildMachineTypeList(list);
  ShowSelectionList(list);
  ApplyMachineTypeChoice(machine, screenType, list.chosen);
}

bool ApplyMachineTypeChoice(ParMachine& machine, std::uint8_t& screenType, int entry) {
  if (entry < 1 || entry > 6) return false;
  const std::uint8_t newType = kTypeListTypes[entry - 1];
  machine.MachineType = newType;
  if (newType == kMachineVhf) {
    // Every choice of vhf: the tool lengths of an earlier machine without
    // tool handling mean nothing to it, and its controller wants its
    // set-up file again.
    if (MachineTypeWithoutToolHandling(screenType))
      for (MachineToolStation& s : machine.Stations) s.ToolLength = 1.0f;
    VhfRequestInit();
    machine.Serial.Baud = 19200;
    VhfShowSetupHint();
  }
  // Choosing the current type again stores nothing and leaves the menus alone.
  if (newType == screenType) return false;

  ApplyMachineTypeDefaults(machine, newType);
  // screenType still holds the old type here; it may change only after this call and the store.
  MachineTypeFixups(machine, screenType);
  ParPut(kMachineSection, &machine, sizeof machine);
  screenType = newType;
  const SetupScreenMenuSlots& menus = MachineSetupMenus;
  if (menus.menuSwitchTo) menus.menuSwitchTo(kMachineSetupMenuBlock);
  if (menus.setSideMenuItemValue) menus.setSideMenuItemValue(0, MachineTypeName(newType));
  EnableMachineMenuItems(newType);
  return true;
}

}  // namespace pelo
