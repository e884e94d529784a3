#pragma once

// The HTML export of one document and the documents it links to: where it
// publishes from (the first document, the program folder, the folder for
// temporary files), the documents it covers and the pages it has written.
// So far only its set-up and its lists; the page generator fills the page
// list as it publishes.

#include "app/batch_document_list.h"

#include <QString>
#include <QStringList>

namespace vorrel {

class HtmlExporter {
 public:
  // The program folder and the folder for temporary files.
  void SetFolders(const QString& programFolder, const QString& temporaryFolder);
  // The first document of the export; its linked documents join the
  // exporter's own list, compacted.
  void SetUp(const QString& firstDocument, bool followLinks);

  const QString& GetFirstDocument() const { return m_firstDocument; }
  const QString& GetProgramFolder() const { return m_programFolder; }
  const QString& GetTemporaryFolder() const { return m_temporaryFolder; }
  BatchDocumentList& GetDocuments() { return m_documents; }
  QStringList& GetPages() { return m_pages; }
  void ClearPages() { m_pages.clear(); }

 private:
  QString m_firstDocument;
  QString m_programFolder;
  QString m_temporaryFolder;
  BatchDocumentList m_documents;
  QStringList m_pages;
};

// The program's one exporter.
HtmlExporter& GetHtmlExporter();

}  // namespace vorrel
