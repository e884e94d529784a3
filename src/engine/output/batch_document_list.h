#pragma once

// The main documents one batch run or one HTML export works on, grown by
// following the document links that boxes carry as attachments, so that a
// run covers a whole family of linked documents. Open documents are read
// from memory, the others from their stored file, read-only and without
// opening a window.

#include <QString>
#include <QStringList>

#include <functional>

namespace vorrel {

class Box;
class LayerList;

class BatchDocumentList {
 public:
  // The open document of a path, as its layers; null when it is not open.
  using OpenDocumentFinder = std::function<const LayerList*(const QString& path)>;

  void SetOpenDocumentFinder(OpenDocumentFinder finder) { m_findOpen = std::move(finder); }

  // --- The entries (a path that fails to open becomes an empty entry, so
  // positions do not move; users skip empty entries).
  QStringList& GetEntries() { return m_entries; }
  const QStringList& GetEntries() const { return m_entries; }
  void RemoveAll() { m_entries.clear(); }
  void Add(const QString& path) { m_entries.append(path); }
  int GetSize() const { return static_cast<int>(m_entries.size()); }

  int GetAllLayers() const { return m_allLayers; }
  void SetAllLayers(int allLayers) { m_allLayers = allLayers; }
  int GetFollowLinks() const { return m_followLinks; }
  void SetFollowLinks(int followLinks) { m_followLinks = followLinks; }
  int GetAction() const { return m_action; }
  void SetAction(int action) { m_action = action; }

  // True when an entry names the path, compared without regard to case.
  bool Contains(const QString& path) const;
  // Appends every main document that the listed documents link to, and
  // those they link to, each once; nothing without the follow-links flag.
  // A stored document that cannot be read becomes an empty entry. A
  // damaged stream ends the collection: false, with the reason in error.
  bool CollectLinkedDocuments(int compact, QString* error = nullptr);
  // Keeps, in order, each main document entry not kept before (without
  // regard to case); empty entries and other files drop out.
  void Compact();

  // The links of one document: open, from its layers; stored, from the
  // bytes of its contents stream (an ArchiveError for damaged bytes).
  void ScanOpenDocument(const LayerList& layers);
  void ScanStoredDocument(const QByteArray& contents);
  void AddBoxAttachments(const Box& box);

 private:
  // Reads one stored document's links; false when the file cannot be
  // opened as a document.
  bool ScanStoredFile(const QString& path);

  QStringList m_entries;
  int m_allLayers = 1;
  int m_followLinks = 0;
  int m_action = 0;
  OpenDocumentFinder m_findOpen;
};

}  // namespace vorrel
