#pragma once

// "Document Properties": a sheet of four pages. General shows the document
// file (icon, name, place, size, times, attributes); Summary edits the nine
// texts of the document's properties; Statistics shows the file times, the
// file version and what the current layer holds; Custom edits the custom
// properties, names and values, with a list of names in common use. A page
// fills itself when its tab is first shown, and OK writes only the pages
// that were shown. Enter neither applies nor closes the sheet.

#include "engine/model/document_properties.h"
#include "windows/widgets/placed_dialog.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vorrel {

class ViewController;

// A page that fills itself the first time it is shown.
class DocumentPropertyPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  bool IsCreated() const { return m_created; }
  // Fills the page now if it was not yet.
  void Create();

 protected:
  virtual void OnInitDialog() = 0;
  void showEvent(QShowEvent* event) override;

 private:
  bool m_created = false;
};

// The file's times as the pages show them: with the time of day, or the day
// only; an invalid time gives an empty text.
QString FormatDocumentFileTime(const QDateTime& time, bool withTime, const QLocale& locale = QLocale());

class DOC_PROP_GENERAL_DLG : public DocumentPropertyPage {
  Q_OBJECT

 public:
  DOC_PROP_GENERAL_DLG(ViewController* controller, const QString& path, QWidget* parent = nullptr);

  QString GetFileName() const;
  QString GetLocation() const;
  QString GetSize() const;
  QString GetCreated() const;
  QString GetModified() const;
  QString GetAccessed() const;
  // Read only, hidden, archive, system.
  std::array<bool, 4> GetAttributes() const;
  bool HasIcon() const;

 protected:
  void OnInitDialog() override;

 private:
  ViewController* m_controller;
  QString m_path;
  QLabel* m_icon;
  QLabel* m_fileName;
  QLabel* m_location;
  QLabel* m_size;
  QLabel* m_created;
  QLabel* m_modified;
  QLabel* m_accessed;
  std::array<QCheckBox*, 4> m_attributes{};
};

class DOC_PROP_SUMMARY_DLG : public DocumentPropertyPage {
  Q_OBJECT

 public:
  static constexpr int kFieldCount = 9;

  explicit DOC_PROP_SUMMARY_DLG(ViewController* controller, QWidget* parent = nullptr);

  // The texts in the order of the page: title, subject, author, manager,
  // company, category, keywords, comments, hyperlink.
  QString GetText(int field) const;
  void SetText(int field, const QString& text);
  // The nine texts into the record, field by field.
  void Store(DocumentProperties& properties) const;

 protected:
  void OnInitDialog() override;

 private:
  ViewController* m_controller;
  std::array<QLineEdit*, kFieldCount> m_fields{};
  QPlainTextEdit* m_comments;
};

class DOC_PROP_STATISTICS_DLG : public DocumentPropertyPage {
  Q_OBJECT

 public:
  DOC_PROP_STATISTICS_DLG(ViewController* controller, const QString& path, int fileVersion,
                          QWidget* parent = nullptr);

  QTableWidget* GetList() const { return m_list; }
  QString GetVersion() const;
  QString GetCreated() const;

 protected:
  void OnInitDialog() override;

 private:
  ViewController* m_controller;
  QString m_path;
  int m_fileVersion;
  QTableWidget* m_list;
  QLabel* m_created;
  QLabel* m_modified;
  QLabel* m_accessed;
  QLabel* m_version;
};

class DOC_PROP_CUSTOM_DLG : public DocumentPropertyPage {
  Q_OBJECT

 public:
  static constexpr int kPredefinedCount = 24;

  explicit DOC_PROP_CUSTOM_DLG(QWidget* parent = nullptr);

  void SetProperties(const CustomPropertyList& properties) { m_working = properties; }
  // The rows into the working copy and the document's list.
  void Apply(CustomPropertyList& target);

  // What the user does on the page.
  void ChoosePredefined(const QString& name);
  void ClickRow(int row);
  void ClickAddOrModify();
  void ClickDelete();

  // Looks the name up among the rows: modify mode and its value when found,
  // add mode when not.
  void Lookup();

  QListWidget* GetPredefinedList() const { return m_predefined; }
  QTableWidget* GetList() const { return m_list; }
  QLineEdit* GetNameEdit() const { return m_name; }
  QLineEdit* GetValueEdit() const { return m_value; }
  QPushButton* GetAddButton() const { return m_add; }
  QPushButton* GetDeleteButton() const { return m_delete; }
  bool IsModifyMode() const { return m_modify; }

 protected:
  void OnInitDialog() override;

 private:
  void AddRow(const QString& name, const QString& value);
  int FindRow(const QString& name) const;
  void ShowMode();

  CustomPropertyList m_working;
  QListWidget* m_predefined;
  QTableWidget* m_list;
  QLineEdit* m_name;
  QLineEdit* m_value;
  QPushButton* m_add;
  QPushButton* m_delete;
  bool m_modify = false;
  int m_selectedRow = -1;
};

class DOC_PROPERTY_DLG : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kRectKey = 20;

  // The document's controller (none: the pages stay empty and OK writes
  // nothing), its file and the file version of the stream read last.
  DOC_PROPERTY_DLG(ViewController* controller, const QString& documentPath, int fileVersion,
                   QWidget* parent = nullptr);

  QTabWidget* GetTabs() const { return m_tabs; }
  DOC_PROP_GENERAL_DLG* GetGeneralPage() const { return m_general; }
  DOC_PROP_SUMMARY_DLG* GetSummaryPage() const { return m_summary; }
  DOC_PROP_STATISTICS_DLG* GetStatisticsPage() const { return m_statistics; }
  DOC_PROP_CUSTOM_DLG* GetCustomPage() const { return m_custom; }
  // Whether OK changed the document's properties.
  bool IsChanged() const { return m_changed; }

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ViewController* m_controller;
  QTabWidget* m_tabs;
  DOC_PROP_GENERAL_DLG* m_general;
  DOC_PROP_SUMMARY_DLG* m_summary;
  DOC_PROP_STATISTICS_DLG* m_statistics;
  DOC_PROP_CUSTOM_DLG* m_custom;
  bool m_changed = false;
};

}  // namespace vorrel
