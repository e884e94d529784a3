#pragma once

// The HTML publication of documents: where it publishes from (the first
// document, the program folder, the folder for temporary files), the
// documents it covers, and the run over their layers. For each layer it
// renders the page images (the whole layer, or each printed page with its
// header and footer), collects the hot spots of boxes that carry
// attachments, links into other layers or notes, writes the layer's
// box-information page and has HtmlPageGenerator write the HTML pages.
// Every file written joins the generated-file list.

#include "engine/output/batch_document_list.h"
#include "engine/output/html_hot_spot.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace vorrel {

class Box;
class DiagramModel;
class ViewController;

class HtmlExporter {
 public:
  HtmlExporter();
  ~HtmlExporter();
  HtmlExporter(const HtmlExporter&) = delete;
  HtmlExporter& operator=(const HtmlExporter&) = delete;

  // The program folder and the folder for temporary files.
  void SetFolders(const QString& programFolder, const QString& temporaryFolder);
  // The first document of the export; its linked documents join the
  // exporter's own list, compacted.
  void SetUp(const QString& firstDocument, bool followLinks);

  const QString& GetFirstDocument() const { return m_firstDocument; }
  const QString& GetProgramFolder() const { return m_programFolder; }
  const QString& GetTemporaryFolder() const { return m_temporaryFolder; }
  BatchDocumentList& GetDocuments() { return m_documents; }
  // The generated-file list: the full path of every file written, in order.
  QStringList& GetPages() { return m_pages; }
  void ClearPages() { m_pages.clear(); }
  void AddToFileList(const QString& path) { m_pages.append(path); }

  // A run: the document path is kept, the generated-file and failure lists
  // emptied and the arrow pictures copied into the output folder.
  void StartRun(const QString& documentPath);
  const QString& GetDocumentPath() const { return m_documentPath; }
  // The layer number of the layer being published (1-based).
  int GetLayerNumber() const { return m_layerNumber; }

  // --- One publication of a document's layers.
  // The exporter takes the document's controller and sets the completion
  // flag; false (not bound) without a controller that has a layer.
  bool Begin(ViewController* controller);
  // Unbinds and lets go of the layer's hot spots.
  void End();
  ViewController* GetController() const { return m_controller; }
  // The publish counter (layers exported) and the layer total of the
  // document being published.
  int GetPublishCounter() const { return m_publishCounter; }
  void SetPublishCounter(int count) { m_publishCounter = count; }
  int GetLayerTotal() const { return m_layerTotal; }
  void SetLayerTotal(int total) { m_layerTotal = total; }
  // 1 while every file was written, 0 after a write failure.
  int GetCompletionFlag() const { return m_completion; }
  void SetCompletionFlag(int flag) { m_completion = flag; }
  // A page or image that could not be written: the completion flag drops
  // to 0 and the path is kept for the message at the end of the run.
  void NoteWriteFailure(const QString& path);
  const QStringList& GetFailedFiles() const { return m_failedFiles; }
  void ClearFailedFiles() { m_failedFiles.clear(); }
  // The message that names every file that could not be written; empty
  // when all of them were.
  QString DescribeFailures() const;
  // Per-page mode: the path of every page image written; the page maps
  // count their pages from the read position on.
  QStringList& GetPageImageNames() { return m_pageImageNames; }
  int& GetPageImagePosition() { return m_pageImagePosition; }
  void ClearPageImageNames();

  // Publishes the controller's current layer under the layer number
  // (1-based): images, hot spots, box-information page and HTML pages.
  // 0, or -1 when any of its files could not be written.
  int WritePageImages(const QString& documentPath, int layerNumber);
  const std::vector<std::unique_ptr<HotSpot>>& GetHotSpots() const { return m_hotSpots; }
  // The published name of a linked diagram document, recognised by its
  // extension (its first layer's entry page); any other path as it is.
  QString AttachmentLink(const QString& path) const;
  // The eight arrow pictures into the output folder: the program folder's
  // html folder's own where it has them, else the built-in ones.
  void CopyArrowImages();

 private:
  void BuildHotSpots(DiagramModel& model, int filePerPage);
  void WriteBoxInfoPage(DiagramModel& model, int layerNumber);
  bool SavePageImage(const Rect& tile, const QString& image);
  // The texts of boxes with attachments drawn underlined in the images
  // (text already underlined stays so); afterwards every box has its own
  // font again and the layer's font table loses the entries added for it.
  void UnderlineAttachedBoxes(DiagramModel& model);
  void RestoreUnderlines();

  QString m_firstDocument;
  QString m_programFolder;
  QString m_temporaryFolder;
  QString m_documentPath;
  QString m_imagePath;
  BatchDocumentList m_documents;
  QStringList m_pages;
  QStringList m_failedFiles;
  QStringList m_pageImageNames;
  int m_pageImagePosition = 0;
  int m_layerNumber = 1;
  ViewController* m_controller = nullptr;
  int m_publishCounter = 0;
  int m_layerTotal = 0;
  int m_completion = 1;
  std::vector<std::unique_ptr<HotSpot>> m_hotSpots;
  // Each underlined box with the font it had.
  std::vector<std::pair<Box*, int>> m_underlined;
  // The layer whose font table grew for the underlining, and its size before.
  DiagramModel* m_underlinedModel = nullptr;
  int m_fontCountBefore = 0;
};

// The program's one exporter.
HtmlExporter& GetHtmlExporter();

// The file names of the eight arrow pictures, in the order they are copied.
QStringList HtmlArrowPictureNames();

}  // namespace vorrel
