#pragma once

// Writes the HTML pages of one published layer from the page templates:
// for each page image its diagram page (title, image, image map with tool
// tips and link selectors, layer selector, box-information link and, one
// page per file, the arrows to the neighbour pages), and at the end of the
// layer its page map or first-page map and its frameset. A template comes
// from the program folder's html folder, else from the program's built-in
// resource, else from a minimal default.

#include "engine/output/html_file_names.h"

#include <QString>

namespace vorrel {

class DiagramModel;
class HtmlExporter;
struct HtmlExportOptions;
class StringTriple;

class HtmlPageGenerator {
 public:
  // The exporter may be null (the wizard's template check).
  explicit HtmlPageGenerator(HtmlExporter* exporter);

  // Nothing when number <= 0. Final 0 writes the diagram page of the image
  // (number: its page in file-per-page mode, else the layer number); final
  // 1 writes the layer's page map or first-page map and its frameset
  // (number: the layer number).
  void Generate(const QString& imagePath, int number, int final);
  // The template of the kind; a missing or corrupted one is replaced by the
  // default and noted in the template flags.
  void LoadTemplate(QString& text, int kind);
  // Replaces the first occurrence of the marker.
  static void ReplaceMarker(QString& text, const QString& marker, const QString& replacement);
  void WriteDiagramPage();
  void WritePageMapFile(int layerNumber);
  void WriteFramesetFile(int layerNumber);
  // Loads every kind in turn; false at the first that needed a default.
  bool CheckTemplates();
  // Writes the text whole, characters outside Latin-1 as character
  // references; false when the file could not be written.
  static bool SaveText(const QString& path, const QString& text);

  int IsTemplateMissing() const { return m_templateMissing; }
  int IsTemplateCorrupt() const { return m_templateCorrupt; }

 private:
  void FillDiagramPage(QString& text);
  void FillBoxInfoLink(QString& text);
  void FillLayerList(QString& text);
  void FillImageMap(QString& text);
  void FillNavigation(QString& text);
  void NeighbourLink(QString& text, int slot, int neighbour, bool exists);
  void FillPageMap(QString& text, int layerNumber);
  void FillFrameset(QString& text, int layerNumber);
  bool HasMultiLinkHotSpot() const;
  QString TitleText() const;
  // The attachment of a link entry as the page links it: empty for a
  // script address; a diagram document as its published page; an absolute
  // local path as a "file:" address; a bare name relative to the output
  // folder; a web address as written; a Word bookmark appended.
  QString LinkOf(const StringTriple& entry, bool upperCaseHtml) const;
  // Writes the page and lists it, or clears the completion flag.
  void WritePage(const QString& path, const QString& text);
  DiagramModel* Model() const;
  // The document and the layer being published, and the name of one of
  // its files.
  QString DocumentPath() const;
  int LayerNumber() const;
  QString FileName(HtmlFile kind, int page = 1) const;
  // The target name of the frameset's main frame.
  QString MainFrameName(int layerNumber) const;
  int LayerCount() const;

  int m_filePerPage = 0;
  int m_number = 0;
  QString m_imagePath;
  int m_templateMissing = 0;
  int m_templateCorrupt = 0;
  HtmlExporter* m_exporter;
};

}  // namespace vorrel
