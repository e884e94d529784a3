#pragma once

// The analysis data sheet: the grid the Analysis Explorer shows, copied
// into a spreadsheet to be printed, previewed or exported as a workbook.
// The Analyzer view opens it for its Print, direct Print and Print Preview
// commands: a path's steps with the path's totals under them, or a group's
// totals, followed by the path's or group's description. The sheet starts
// from the analysis print template when the program folder holds one.

#include <QDialog>
#include <QStringList>

#include <memory>

class QPushButton;

namespace vorrel {

class GridCtrl;
class SheetWidget;
class UserNotice;

class AnalysisDataDialog : public QDialog {
  Q_OBJECT

 public:
  // A path's totals, put under its steps: the path's name and one text per
  // data field. Empty for a group.
  struct TotalsRow {
    QString label;
    QStringList values;
    bool IsEmpty() const { return label.isEmpty() && values.isEmpty(); }
  };
  enum class PrintMode { kWithDialog, kDirect, kPreview };

  // The source grid must outlive the filling only.
  AnalysisDataDialog(const GridCtrl* source, TotalsRow totals, const QString& documentTitle, PrintMode mode,
                     QWidget* owner, UserNotice* notice = nullptr);
  ~AnalysisDataDialog() override;

  // The template workbook the sheet starts from: in the program folder.
  static QString TemplatePath();

  // The source grid's rows and columns (its title row first, hidden field
  // columns hidden), the totals row under them and the sheet's name.
  void Fill();
  // The text on a row of its own two rows below the last, across the used
  // columns; nothing for an empty text.
  void WriteDescription(const QString& text);

  // Print: the preview, which stays open, or the printer (after the print
  // dialog unless printing directly), after which the sheet closes.
  void OnPrint();
  // Export: the sheet as a workbook under a name the user gives; the sheet
  // closes once it is written.
  void OnExport();

  SheetWidget* GetSheet() const { return m_sheet; }
  PrintMode GetPrintMode() const { return m_mode; }

 private:
  SheetWidget* m_sheet;
  const GridCtrl* m_source;
  TotalsRow m_totals;
  QString m_documentTitle;
  PrintMode m_mode;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
};

}  // namespace vorrel
