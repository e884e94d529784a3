#pragma once

// The Preferences sheet: seven pages over copies of the user's preferences
// and the default box texts. The record changes only through GetData after
// OK; the sheet reopens where the user last moved it, and Enter never
// closes it.

#include "engine/platform/message_target.h"

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace vorrel {

struct Preferences;
class PREF_PAGE_ANALYSIS_DLG;
class PREF_PAGE_DIRS_DLG;
class PREF_PAGE_EDITOR_DLG;
class PREF_PAGE_GENERAL_DLG;
class PREF_PAGE_GRID_DLG;
class PREF_PAGE_MACROS_DLG;
class PREF_PAGE_NOTES_DLG;
class PreferencePage;

class PREFERENCES_DLG : public QDialog, public MessageTarget {
  Q_OBJECT

 public:
  explicit PREFERENCES_DLG(const QString& caption, QWidget* parent = nullptr);
  ~PREFERENCES_DLG() override;

  // The record's fields and the global box-text table into the pages.
  void SetData(const Preferences& preferences);
  // The pages' values back into the record and the global table.
  void GetData(Preferences& preferences) const;

  QTabWidget& GetTabs() const { return *m_tabs; }
  PREF_PAGE_GENERAL_DLG& GetGeneralPage() const { return *m_general; }
  PREF_PAGE_DIRS_DLG& GetDirectoriesPage() const { return *m_directories; }
  PREF_PAGE_EDITOR_DLG& GetEditorPage() const { return *m_editor; }
  PREF_PAGE_GRID_DLG& GetGridPage() const { return *m_grid; }
  PREF_PAGE_NOTES_DLG& GetNotesPage() const { return *m_notes; }
  PREF_PAGE_MACROS_DLG& GetMacrosPage() const { return *m_macros; }
  PREF_PAGE_ANALYSIS_DLG& GetAnalysisPage() const { return *m_analysis; }
  QPushButton* GetOkButton() const { return m_ok; }
  QPushButton* GetCancelButton() const { return m_cancel; }

  void accept() override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceOnFirstShow();

  QTabWidget* m_tabs;
  PREF_PAGE_GENERAL_DLG* m_general;
  PREF_PAGE_DIRS_DLG* m_directories;
  PREF_PAGE_EDITOR_DLG* m_editor;
  PREF_PAGE_GRID_DLG* m_grid;
  PREF_PAGE_NOTES_DLG* m_notes;
  PREF_PAGE_MACROS_DLG* m_macros;
  PREF_PAGE_ANALYSIS_DLG* m_analysis;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  // Moves are recorded once the sheet has taken its place.
  bool m_placed = false;
};

}  // namespace vorrel
