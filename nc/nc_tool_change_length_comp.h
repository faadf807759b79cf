#pragma once

#include <string>

namespace pelo {

struct NcWriterState;

// The tool-change blocks of the G-code controllers that also return to the
// reference point or the change position, cancel and set the tool length
// compensation, call measuring cycles or position over the piece start
// before the approach; named for the controller whose row takes them. Each
// returns true when it ended with the approach (some approach the piece
// start itself and ignore the target).
// The KM2060: the measuring cycle of the fitted device and, after it, the
// line of the chosen work offset; nothing when no device measures.
void NcKm2060Measuring(NcWriterState& st);
bool NcChangeAndronic(NcWriterState& st, const std::string& target);
bool NcChangeAllenBradley(NcWriterState& st, const std::string& target);
bool NcChangeFanucOMD(NcWriterState& st, const std::string& target);
bool NcChangeMaxNc(NcWriterState& st, const std::string& target);
// As NcChangeFanucOMD without the G49; the program stop as change code stands
// in a block of its own.
bool NcChangeRotex(NcWriterState& st, const std::string& target);
bool NcChangeRoedersRms6(NcWriterState& st, const std::string& target);
bool NcChangeFanucHitachiSeiki(NcWriterState& st, const std::string& target);
bool NcChangeFadal(NcWriterState& st, const std::string& target);
bool NcChangeCharlyRobot(NcWriterState& st, const std::string& target);
bool NcChangeKitamura(NcWriterState& st, const std::string& target);
bool NcChangeFagorLnc500(NcWriterState& st, const std::string& target);
bool NcChangeAndronicMikromat(NcWriterState& st, const std::string& target);
bool NcChangeSiemens840DSubprogram(NcWriterState& st, const std::string& target);
bool NcChangeMach8(NcWriterState& st, const std::string& target);
bool NcChangePhilips3000(NcWriterState& st, const std::string& target);
bool NcChangeBeamicon(NcWriterState& st, const std::string& target);
bool NcChangeAndronicKm2060(NcWriterState& st, const std::string& target);
bool NcChangePortatec840D(NcWriterState& st, const std::string& target);
// Goes to the change position where it is set; its row leaves the coolant
// words as they were.
bool NcChangeOkuma(NcWriterState& st, const std::string& target);
bool NcChangeHaas(NcWriterState& st, const std::string& target);
bool NcChangeFanuc31i(NcWriterState& st, const std::string& target);
bool NcChangeDeckelDialog4(NcWriterState& st, const std::string& target);
// Retracts with the offset of the old tool, then takes the new one itself.
bool NcChangeDeckelFp3(NcWriterState& st, const std::string& target);

}  // namespace pelo
