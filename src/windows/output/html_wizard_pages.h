#pragma once

// The pages of the HTML Output Wizard: the destination folder, the handling
// of box attachments, notes and data, the multi-page layout with its page-map
// template, and the summary before output. Each page shows the controls of
// its part of HtmlExportOptions; the sheet (HTML_WIZARD) loads and stores
// them. The graphics-quality page is built with the sheet but never shown:
// its value is what the summary reports.

#include <QWizardPage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vorrel {

class HTML_WIZARD;
struct HtmlExportOptions;

// The side picture and the content of a page, side by side.
class HtmlWizardPageBase : public QWizardPage {
  Q_OBJECT

 public:
  HtmlWizardPageBase(int captionEndId, QWidget* parent);

 protected:
  // The layout the page's own controls go into, right of the picture.
  QVBoxLayout* Content() const { return m_content; }
  HTML_WIZARD* Sheet() const;

 private:
  QVBoxLayout* m_content;
};

class HTML_WIZARD_DIR_DLG : public HtmlWizardPageBase {
  Q_OBJECT

 public:
  explicit HTML_WIZARD_DIR_DLG(QWidget* parent = nullptr);

  QString GetFolderText() const;
  void SetFolderText(const QString& folder);
  void initializePage() override;
  // The folder checks of Next and Finish; false stays on the page.
  bool validatePage() override;

 private:
  void OnBrowse();

  QLineEdit* m_folder;
  QPushButton* m_browse;
  QLabel* m_startingLabel;
  QLineEdit* m_startingPage;
  QPushButton* m_startingBrowse;
};

class HTML_WIZARD_ATTACH_DLG : public HtmlWizardPageBase {
  Q_OBJECT

 public:
  explicit HTML_WIZARD_ATTACH_DLG(QWidget* parent = nullptr);

  void Load(const HtmlExportOptions& options);
  void Store(HtmlExportOptions& options) const;
  void initializePage() override;

 private:
  // The two link options follow "Create Image Map and Links from Boxes".
  void UpdateEnabling();

  QCheckBox* m_imageMap;
  QCheckBox* m_attachedDiagrams;
  QCheckBox* m_underline;
  QCheckBox* m_data;
  QCheckBox* m_notes;
};

class HTML_WIZARD_PAGE_OPTIONS_DLG : public HtmlWizardPageBase {
  Q_OBJECT

 public:
  explicit HTML_WIZARD_PAGE_OPTIONS_DLG(QWidget* parent = nullptr);

  void Load(const HtmlExportOptions& options);
  void Store(HtmlExportOptions& options) const;
  void initializePage() override;

 private:
  // The page-map style and template apply only with "File per Page".
  void UpdateEnabling();
  void ShowPreview(int pageTemplate);

  QRadioButton* m_allInOne;
  QRadioButton* m_filePerPage;
  QRadioButton* m_thumbnails;
  QRadioButton* m_textLabels;
  QComboBox* m_template;
  QLabel* m_preview;
};

// Built with the sheet and not added to it.
class HTML_WIZARD_GRAPHICS_QUALITY_DLG : public HtmlWizardPageBase {
  Q_OBJECT

 public:
  explicit HTML_WIZARD_GRAPHICS_QUALITY_DLG(QWidget* parent = nullptr);

  int GetQuality() const { return m_quality; }

 private:
  int m_quality = 100;
};

class HTML_WIZARD_FINAL_PAGE_DLG : public HtmlWizardPageBase {
  Q_OBJECT

 public:
  explicit HTML_WIZARD_FINAL_PAGE_DLG(QWidget* parent = nullptr);

  // The choices as the summary lists them.
  static QString BuildSummary(const HtmlExportOptions& options);
  void initializePage() override;
  QString GetSummary() const;

 private:
  QPlainTextEdit* m_summary;
};

}  // namespace vorrel
