#pragma once

// The list of the files a publication wrote, shown read-only inside the
// completion dialog: loaded from the log file, printed line by line, and
// handed to the FTP upload.

#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

class QPrinter;

namespace vorrel {

class UserNotice;

class HTML_REPORT_VIEW : public QPlainTextEdit {
  Q_OBJECT

 public:
  // What Upload does with the collected lines; the FTP upload by default.
  using Uploader = std::function<void(const QStringList& files, QWidget* parent, UserNotice* notice)>;

  explicit HTML_REPORT_VIEW(const QString& logPath, QWidget* parent = nullptr);

  // Places the view over the rectangle of the dialog and loads the log
  // file; a log that cannot be read leaves the view empty.
  void CreateInDialog(QWidget* dialog, const QRect& rect);
  // The list refilled from the text: every line trimmed, empty ones left out.
  void CollectLines();
  const QStringList& GetLines() const { return m_lines; }
  const QString& GetLogPath() const { return m_logPath; }

  // Collects the lines and prints them after the print dialog.
  void PrintReport();
  // Collects the lines and uploads them.
  void UploadFiles();
  void SetUploader(Uploader uploader) { m_uploader = std::move(uploader); }
  // Where the upload's messages go; null shows message boxes.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

 protected:
  // Only moving, selecting and copying reach the view: it edits nothing.
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void PrintLines(QPrinter& printer) const;

  QString m_logPath;
  QStringList m_lines;
  Uploader m_uploader;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
