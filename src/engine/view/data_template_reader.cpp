/*
 * Reads only the field section of a compound file: the directory at the start of the contents
 * stream gives the file version, which must be set before the fields are read, and the offset to
 * seek to.
 */
#include "engine/view/data_template_reader.h"

#include "engine/model/data_field_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"
#include "engine/util/compound_storage.h"

namespace vorrel {

namespace {

// The reader of the fields follows the template's version; the reading of
// everything else goes on with the version it had.
class FileVersionScope {
 public:
  // The file version is shared state outside this class; the destructor puts it back on early
  // returns and on an ArchiveError alike.
  FileVersionScope() : m_before(GetFileVersion()) {}
  ~FileVersionScope() { SetFileVersion(m_before); }
  FileVersionScope(const FileVersionScope&) = delete;
  FileVersionScope& operator=(const FileVersionScope&) = delete;

 private:
  int m_before;
};

}  // namespace

bool ReadTemplateDataFields(const QString& path, DataFieldList& fields) {
  fields.RemoveAll();
  const std::unique_ptr<CompoundStorage> storage = OpenCompoundFile(path);
  if (!storage || !storage->HasStream(CompoundStorage::ContentsStreamName())) return false;
  const FileVersionScope version;
  try {
    Archive ar(storage->ReadStream(CompoundStorage::ContentsStreamName()));
    FileSectionDirectory directory;
    directory.Read(ar);
    SetFileVersion(directory.GetVersion());
    if (directory.GetVersion() < kFirstTemplateVersion) return false;
    // A negative offset means the section is absent, which is a valid template.
    const qint32 offset = directory.Get(kDataFieldSection);
    if (offset < 0) return true;
    ar.Seek(offset);
    ReadDataFieldList(ar, fields);
    return true;
  } catch (const ArchiveError&) {
    // Reading may have stopped halfway, so fields already added are dropped.
    fields.RemoveAll();
    return false;
  }
}

}  // namespace vorrel
