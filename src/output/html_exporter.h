#pragma once

// The HTML export of one document and the documents it links to: where it
// publishes from (the first document, the program folder, the folder for
// temporary files), the documents it covers and the pages it has written.
// So far only its set-up and its lists; the page generator fills the page
// list as it publishes.

#include "app/batch_document_list.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vorrel {

class ViewController;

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

  // --- One publication of a document's layers.
  // The exporter takes the document's controller; false (not ready) when
  // it has no first document to publish from or the controller no layer.
  bool Begin(ViewController* controller);
  void End() { m_controller = nullptr; }
  // The publish counter and the layer total of the publication.
  int GetPublishCounter() const { return m_publishCounter; }
  void SetPublishCounter(int count) { m_publishCounter = count; }
  int GetLayerTotal() const { return m_layerTotal; }
  void SetLayerTotal(int total) { m_layerTotal = total; }
  // The pages of the controller's current layer: their names join the page
  // list, and the page generator, once there is one, writes them.
  void ExportLayerPages(const QString& baseName, int layerNumber);
  using PageGenerator = std::function<void(ViewController&, const QString& pageName)>;
  void SetPageGenerator(PageGenerator generator) { m_generator = std::move(generator); }

 private:
  QString m_firstDocument;
  QString m_programFolder;
  QString m_temporaryFolder;
  BatchDocumentList m_documents;
  QStringList m_pages;
  ViewController* m_controller = nullptr;
  int m_publishCounter = 0;
  int m_layerTotal = 0;
  PageGenerator m_generator;
};

// The program's one exporter.
HtmlExporter& GetHtmlExporter();

}  // namespace vorrel
