#pragma once

// The switches of the HTML Output Wizard that the program reads outside
// it: the two link options that together let an export follow document
// links, and the upload of the published pages. The keep-documents-open
// option is the file dialogs' "Keep Documents Opened"
// (util/file_dialog_settings.h), which the batch panel sets.

namespace vorrel {

struct HtmlExportOptions {
  // Publish the pages of linked documents, and link the boxes to them.
  int publishLinkedDocuments = 0;
  int linkBoxesToDocuments = 0;
  int uploadByFtp = 0;

  // An export follows links only when both link options are set.
  bool FollowsLinks() const { return publishLinkedDocuments != 0 && linkBoxesToDocuments != 0; }
};

// The program's one set, edited by the wizard.
HtmlExportOptions& GetHtmlExportOptions();

}  // namespace vorrel
