#include "engine/output/batch_document_list.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_record.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/legacy_box_record.h"
#include "engine/model/string_triple.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"
#include "engine/platform/string_table.h"
#include "engine/util/compound_storage.h"
#include "engine/util/file_functions.h"

#include <QSet>

namespace vorrel {

namespace {
// The previous-version layout of the box section gained an unused integer
// after the count with this version; from the current record on, the box
// reader of this version reads the records.
constexpr int kBoxCountPaddingVersion = 6270;
constexpr int kCurrentBoxRecordVersion = 6290;
constexpr int kDamagedLinkedDocumentId = 92402;  // "%1 cannot be read: %2"

// Restores the current file version, which every reader consults, after a
// stored document set its own.
class FileVersionScope {
 public:
  FileVersionScope() : m_saved(GetFileVersion()) {}
  ~FileVersionScope() { SetFileVersion(m_saved); }
  FileVersionScope(const FileVersionScope&) = delete;
  FileVersionScope& operator=(const FileVersionScope&) = delete;

 private:
  int m_saved;
};
}  // namespace

bool BatchDocumentList::Contains(const QString& path) const {
  for (const QString& entry : m_entries)
    if (entry.compare(path, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool BatchDocumentList::CollectLinkedDocuments(int compact, QString* error) {
  if (m_followLinks == 0 || m_entries.isEmpty()) return true;
  // The list grows while it is walked: entries appended are walked too.
  for (qsizetype i = 0; i < m_entries.size(); ++i) {
    const QString path = m_entries.at(i);
    if (path.isEmpty()) continue;
    if (const LayerList* open = m_findOpen ? m_findOpen(path) : nullptr) {
      ScanOpenDocument(*open);
      continue;
    }
    try {
      if (!ScanStoredFile(path)) m_entries[i].clear();
    } catch (const ArchiveError& damage) {
      if (error) *error = LoadResourceString(kDamagedLinkedDocumentId).arg(path, QString::fromUtf8(damage.what()));
      return false;
    }
  }
  if (compact != 0) Compact();
  return true;
}

void BatchDocumentList::Compact() {
  QStringList kept;
  QSet<QString> seen;
  for (const QString& entry : std::as_const(m_entries)) {
    if (entry.isEmpty() || !IsDocumentFileName(entry)) continue;
    const QString key = entry.toCaseFolded();
    if (seen.contains(key)) continue;
    seen.insert(key);
    kept.append(entry);
  }
  m_entries = kept;
}

void BatchDocumentList::ScanOpenDocument(const LayerList& layers) {
  for (int index = 0; DiagramModel* layer = layers.GetAt(index); ++index) {
    if (const BoxList* boxes = layer->GetBoxList())
      for (const ListElement* e = boxes->GetFirst(); e; e = e->GetNext())
        AddBoxAttachments(*static_cast<const Box*>(e));
    if (m_allLayers == 0) break;
  }
}

bool BatchDocumentList::ScanStoredFile(const QString& path) {
  const std::unique_ptr<CompoundStorage> storage = OpenCompoundFile(path);
  if (!storage) return false;
  // A storage without contents is a document without links; nothing is
  // created in it.
  if (!storage->HasStream(CompoundStorage::ContentsStreamName())) return true;
  ScanStoredDocument(storage->ReadStream(CompoundStorage::ContentsStreamName()));
  return true;
}

void BatchDocumentList::ScanStoredDocument(const QByteArray& contents) {
  FileVersionScope version;
  Archive ar(contents);
  qint64 layerStart = 0;
  bool anotherLayer = false;
  do {
    FileSectionDirectory directory;
    directory.Read(ar);
    const int fileVersion = directory.GetVersion();
    SetFileVersion(fileVersion);
    if (fileVersion > kCurrentBoxRecordVersion) anotherLayer = directory.Get(kNextLayerEntry) == kAnotherLayerFollows;

    const qint32 boxSection = directory.Get(kBoxSection);
    // Records of the previous major version have their own reader; versions
    // between the two that no reader knows give no links.
    const bool current = fileVersion >= kCurrentBoxRecordVersion;
    const bool previous = fileVersion >= LegacyRecordVersion::kFirst && fileVersion <= LegacyRecordVersion::kLast;
    if (boxSection >= 0 && (current || previous)) {
      ar.Seek(boxSection);
      const qint32 count = ar.ReadInt32();
      if (fileVersion >= kBoxCountPaddingVersion && !current) ar.ReadInt32();
      if (count < 0 || count > ar.Remaining() / (current ? kMinBoxRecordSize : kMinLegacyBoxRecordSize))
        throw ArchiveError("the box count does not fit the stream");
      for (qint32 i = 0; i < count; ++i) {
        Box box;
        if (current)
          ReadBox(ar, box);
        else
          ReadLegacyBox(box, ar);
        AddBoxAttachments(box);
      }
    }

    const qint64 layerEnd = directory.GetLayerEnd();
    if (layerEnd >= 0) {
      // Each layer starts behind the one before: a chain that turns back
      // would never end.
      if (layerEnd <= layerStart) throw ArchiveError("the layers do not follow each other");
      ar.Seek(layerEnd);
      layerStart = layerEnd;
    } else if (anotherLayer) {
      throw ArchiveError("a layer without an end is followed by another");
    }
    if (m_allLayers == 0) anotherLayer = false;
  } while (anotherLayer);
}

void BatchDocumentList::AddBoxAttachments(const Box& box) {
  const AttachmentList& attachments = box.GetAttachments();
  for (int i = 0; i < attachments.GetCount(); ++i) {
    StringTriple attachment;
    if (!attachments.GetAt(i, attachment)) continue;
    const QString& file = attachment.GetFirst();
    if (IsDocumentFileName(file) && !Contains(file)) m_entries.append(file);
  }
}

}  // namespace vorrel
