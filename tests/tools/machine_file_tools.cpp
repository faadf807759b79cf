// pelo_format_tool pam-read IN              a .PAM machine file read as the
//                                            machine files page reads it: the
//                                            type, work area, serial line and
//                                            output file name of the record
// pelo_format_tool pam-write OUT TYPE       the default machine record with
//                                            that machine type, saved as the
//                                            page saves it
// pelo_format_tool machine-job PATHFILE Z   the machine job of a path file
//                                            with the Z offset Z: status,
//                                            start record and one line per
//                                            tool block
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine/machine_job_table.h"
#include "machine/machine_record.h"
#include "machine/machine_types.h"
#include "machine/module_init.h"
#include "machine/ui/machine_files_dialog.h"
#include "platform/file_slots.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

ParMachine StartRecord() {
  InitMachineModule();
  ParImageAllocate();
  ParDefaults();
  ParMachine m;
  ParGet(kMachineSection, &m, sizeof m);
  return m;
}

int ReadPam(const std::string& in) {
  ParMachine m = StartRecord();
  m.MachineType = 255;  // shows whether the file was taken
  LoadMachineFile(m, in);
  if (m.MachineType == 255) return 1;
  std::printf("%s %g %g %g COM%d %d %c %d %d %s\n", MachineTypeName(m.MachineType).c_str(),
              static_cast<double>(m.WorkAreaX), static_cast<double>(m.WorkAreaY),
              static_cast<double>(m.WorkAreaZ), m.Serial.Port, static_cast<int>(m.Serial.Baud),
              m.Serial.Parity, m.Serial.StopBits, m.Serial.DataBits,
              m.OutputFileName.str().c_str());
  return 0;
}

int WritePam(const std::string& out, int type) {
  ParMachine m = StartRecord();
  m.MachineType = static_cast<std::uint8_t>(type);
  return SaveMachineFile(m, out) ? 0 : 1;
}

int ListJob(const std::string& pathFile, float zOffset) {
  StartRecord();
  MachineJob job;
  job.PathFileName = pathFile;
  BuildMachinePathTable(job, false, zOffset);
  std::printf("status %d start %d tools %d\n", job.Status, job.StartRecord, job.ToolCount);
  for (int i = 0; i < job.ToolCount; ++i) {
    const ToolRecord& t = job.Items[static_cast<std::size_t>(i)];
    const JobToolBlock& b = job.Blocks[static_cast<std::size_t>(i)];
    std::printf("T%d header %d contours %d depth %g length %g fly %g\n", t.ChangeStation,
                b.HeaderRecord, b.ContourCount, static_cast<double>(b.MaximumDepth),
                static_cast<double>(t.JobPathLength), static_cast<double>(t.FlyHeight));
  }
  return job.Status == 0 ? 0 : 1;
}

}  // namespace

// -1 when argv is none of these subcommands.
int MachineFileTools(int argc, char** argv) {
  if (argc < 3) return -1;
  const std::string command = argv[1];
  if (command == "pam-read" && argc == 3) return ReadPam(argv[2]);
  if (command == "pam-write" && argc == 4) return WritePam(argv[2], std::atoi(argv[3]));
  if (command == "machine-job" && argc == 4)
    return ListJob(argv[2], static_cast<float>(std::atof(argv[3])));
  return -1;
}

}  // namespace pelo
