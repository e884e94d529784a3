#pragma once

// The publishing options of HTML output: what the HTML Output Wizard (or
// the document's ExportToHTML) chose, kept for the life of the program.
// The keep-documents-open option is the file dialogs' "Keep Documents
// Opened" (util/file_dialog_settings.h), which the batch panel sets.

#include <QString>

namespace vorrel {

struct HtmlExportOptions {
  // "Generate HTML for All Attached Diagrams": the image map is written and
  // a batch publishes the diagrams that boxes are attached to.
  int publishLinkedDocuments = 1;
  // "Create Image Map and Links from Boxes": hot spots and image maps.
  int linkBoxesToDocuments = 1;
  // The folder that receives every published file.
  QString outputFolder;
  // "Underline Text of Boxes with Attachments".
  int underlineAttachedBoxes = 1;
  // "Generate HTML for Notes" and "Generate HTML for Data": the layer's
  // box-information page.
  int generateNotes = 1;
  int generateData = 1;
  // "File per Page": one image and diagram page per printed page.
  int filePerPage = 1;
  // 1 "Thumbnails", 0 "Text Labels".
  int pageMapStyle = 1;
  // 0 no page map, 1 page map in a vertical frame, 2 in a horizontal frame,
  // 3 on the first page only.
  int pageTemplate = 1;
  // 50, 75 or 100; kept, the image writer uses its own default.
  int quality = 100;

  // An export follows links only when both link options are set.
  bool FollowsLinks() const { return publishLinkedDocuments != 0 && linkBoxesToDocuments != 0; }
  // Image map and links from boxes.
  bool WritesImageMap() const { return FollowsLinks(); }
  bool WritesBoxInformation() const { return generateNotes != 0 || generateData != 0; }
};

// The program's one set, edited by the wizard.
HtmlExportOptions& GetHtmlExportOptions();

}  // namespace vorrel
