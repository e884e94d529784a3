#pragma once

// The HTML Output Wizard: four pages that collect the publishing options of
// a document (destination folder, attachments, multi-page layout, summary),
// with Finish on every page. Finish stores the choices into the program's
// HtmlExportOptions, where the next opening finds them again (the folder
// alone is reset to the one named like the document); Cancel removes the
// folders the wizard created, as long as they are still empty.

#include <QStringList>
#include <QWizard>

#include <memory>

namespace vorrel {

class HTML_WIZARD_ATTACH_DLG;
class HTML_WIZARD_DIR_DLG;
class HTML_WIZARD_FINAL_PAGE_DLG;
class HTML_WIZARD_GRAPHICS_QUALITY_DLG;
class HTML_WIZARD_PAGE_OPTIONS_DLG;
struct HtmlExportOptions;
class UserNotice;

class HTML_WIZARD : public QWizard {
  Q_OBJECT

 public:
  // The page ids, in the order the pages are shown.
  enum PageId { kDirectoryPage, kAttachmentsPage, kPageOptionsPage, kFinalPage };

  // The notice shows the wizard's messages and asks its question; null
  // shows message boxes.
  HTML_WIZARD(const QString& documentPath, HtmlExportOptions& options, QWidget* parent = nullptr,
              UserNotice* notice = nullptr);
  ~HTML_WIZARD() override;

  const QString& GetDocumentPath() const { return m_documentPath; }
  // The folder named like the document: the document path up to its last
  // "." (the whole path without one).
  void SetDefaultFolder(const QString& documentPath);
  const QString& GetDefaultFolder() const { return m_defaultFolder; }
  // The folder the directory page shows.
  QString GetFolder() const;

  void LoadOptions();
  void StoreOptions();
  // The choices the pages show now, as Finish would store them.
  HtmlExportOptions GetChoices() const;

  void AddCreatedFolder(const QString& folder) { m_createdFolders.append(folder); }
  const QStringList& GetCreatedFolders() const { return m_createdFolders; }
  // Removes each created folder that is still empty; a folder that cannot
  // be removed is named in a message and keeps what it holds.
  void RemoveCreatedFolders();

  // True while Finish is checking the current page.
  bool IsFinishing() const { return m_finishing; }
  UserNotice& Notice() const;

  void done(int result) override;

 private:
  void OnHelp();

  QString m_documentPath;
  QString m_defaultFolder;
  HtmlExportOptions& m_options;
  QStringList m_createdFolders;
  bool m_finishing = false;
  bool m_cancelled = false;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
  HTML_WIZARD_DIR_DLG* m_directory;
  HTML_WIZARD_ATTACH_DLG* m_attachments;
  HTML_WIZARD_PAGE_OPTIONS_DLG* m_pageOptions;
  HTML_WIZARD_FINAL_PAGE_DLG* m_final;
  // Never added to the sheet.
  std::unique_ptr<HTML_WIZARD_GRAPHICS_QUALITY_DLG> m_quality;
};

}  // namespace vorrel
