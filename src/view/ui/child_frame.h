#pragma once

// The window of one document inside the main window: it owns the document
// and holds its diagram view, whose controller the document works through.
// It knows the document's file, whether it changed since it was read or
// saved, and asks before a changed document closes.

#include "controls/message_box_notice.h"
#include "document/zorb_doc.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vorrel {

class DviewBase;

class CChildFrame : public QWidget {
  Q_OBJECT

 public:
  // The answers of the question before a changed document closes.
  enum SaveAnswer { kSave, kDiscard, kCancel };
  using SaveQuestion = std::function<SaveAnswer(const QString& documentName)>;
  // Where Save As writes; an empty path cancels.
  using PathQuestion = std::function<QString(const QString& proposed)>;

  explicit CChildFrame(QWidget* parent = nullptr);
  ~CChildFrame() override;

  CZorbDoc& GetDocument() { return *m_document; }
  DviewBase& GetView() { return *m_view; }

  // The file the document was read from or last saved to; empty for a new
  // document.
  const QString& GetPathName() const { return m_path; }
  void SetPathName(const QString& path);
  // For a document without a file, the name the application gave the new
  // document, else "Untitled".
  QString GetTitle() const;
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified);

  // Once the document holds its layers: the view shows the current layer.
  void OnInitialUpdate();

  // Saves to the document's file, or asks for one; false when nothing was
  // saved (the failure shown, the old file as it was).
  bool Save();
  bool SaveAs(const QString& path);
  // Asks whether a changed document is saved; false when the user cancels
  // or the save failed, so the document stays open.
  bool SaveModified();

  // How failures reach the user; a message box over the window when none
  // is set.
  void SetUserNotice(UserNotice* notice);

  // Replaces the questions; tests answer them without dialogs.
  static void SetSaveQuestion(SaveQuestion question);
  static void SetPathQuestion(PathQuestion question);

 signals:
  void TitleChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateTitle();

  std::unique_ptr<CZorbDoc> m_document;
  DviewBase* m_view;
  MessageBoxNotice m_boxNotice;
  UserNotice* m_notice;
  QString m_path;
  bool m_modified = false;
};

}  // namespace vorrel
