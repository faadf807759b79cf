#include "toolpath/path_record_writer.h"

#include "platform/file_slots.h"

namespace pelo {

PathRecordWriter::PathRecordWriter(std::string_view name) : out_(file_, kDatBlockRecords) {
  FileAssign(file_, name);
  FileRewrite(file_, sizeof(PathRecord));
  open_ = file_.isOpen();
}

bool PathRecordWriter::close() {
  if (!open_) return !out_.failed();
  out_.flush();
  FileClose(file_);
  open_ = false;
  return !out_.failed();
}

}  // namespace pelo
