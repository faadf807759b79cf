/*
 * Starts a sound by opening its file under an alias and then addressing it by that alias, which
 * stays in LastSoundAlias for later replay and stop.
 */
#include "platform/sound_output.h"

#include "host/media.h"
#include "platform/disk_helpers.h"
#include "platform/program_folder.h"

namespace pelo {

bool PlaySoundFile(std::string_view fileName, std::string_view alias) {
  const std::string full = ProgramFolder + "HMedia/" + std::string(fileName);
  if (alias.empty() || !FileExistsPlain(full)) return false;
  // Stored only once the file is known to exist, so a failed call leaves the earlier sound
  // available for replay.
  LastSoundAlias = std::string(alias);
  HostMediaCommand("open \"" + full + "\" alias " + LastSoundAlias);
  HostMediaCommand("play " + LastSoundAlias + " from 0 notify");
  return true;
}

bool PlaySoundId(int id) {
  switch (id) {
    case 10:
      return PlaySoundFile("StartAuf.wav", "Mid10");
    case 20:
      return PlaySoundFile("InfoSFT.wav", "Mid20");
    case 21:
      return PlaySoundFile("InfoFanfare.wav", "Mid21");
    case 30:
      return PlaySoundFile("EndeBYE.wav", "Mid30");
    case 0:
      if (LastSoundAlias.empty()) return false;
      HostMediaCommand("play " + LastSoundAlias + " from 0 notify");
      return true;
    case -1:
      if (LastSoundAlias.empty()) return false;
      // The alias is kept, so id 0 can start the same sound again after a stop.
      HostMediaCommand("Stop " + LastSoundAlias);
      return true;
    default:
      return false;
  }
}

}  // namespace pelo
