/*
 * Gathers the documents of an HTML export and the names of its pages. SetUp has to name a first
 * document before Begin accepts a controller, and ExportLayerPages does nothing without one.
 */
#include "output/html_exporter.h"

#include "output/layer_text_files.h"
#include "view/view_controller.h"

namespace vorrel {

void HtmlExporter::SetFolders(const QString& programFolder, const QString& temporaryFolder) {
  m_programFolder = programFolder;
  m_temporaryFolder = temporaryFolder;
}

void HtmlExporter::SetUp(const QString& firstDocument, bool followLinks) {
  m_firstDocument = firstDocument;
  m_documents.RemoveAll();
  m_documents.Add(firstDocument);
  // The switch is set before the collecting that follows.
  m_documents.SetFollowLinks(followLinks ? 1 : 0);
  m_documents.CollectLinkedDocuments(1);
}

bool HtmlExporter::Begin(ViewController* controller) {
  // Dropped first, so that a refused Begin does not leave the earlier controller in use.
  m_controller = nullptr;
  if (!controller || m_firstDocument.isEmpty() || !controller->GetModel()) return false;
  m_controller = controller;
  return true;
}

void HtmlExporter::ExportLayerPages(const QString& baseName, int layerNumber) {
  if (!m_controller) return;
  const QString page = MakeLayerHtmlFileName(baseName, layerNumber);
  m_pages.append(page);
  ++m_publishCounter;
  // The page is listed and counted even when no generator is set.
  if (m_generator) m_generator(*m_controller, page);
}

HtmlExporter& GetHtmlExporter() {
  static HtmlExporter exporter;
  return exporter;
}

}  // namespace vorrel
