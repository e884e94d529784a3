#pragma once

// "Diagram Statistics": a sheet of two pages on the current layer, the
// consistency report ("Consistency Check") and how many objects of each
// kind the layer holds with the program version of the file version
// ("Diagram Objects Statistics"). It changes nothing.

#include "engine/document/layer_statistics.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace vorrel {

class DiagramModel;

// The consistency report of the layer, in a read-only text.
class CONSIST_CHECK_DLG : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kReportEdit = 2195;

  explicit CONSIST_CHECK_DLG(DiagramModel* layer, QWidget* parent = nullptr);

  QString GetReport() const;

 private:
  QPlainTextEdit* m_report;
};

// The object counts of the layer and the document version.
class DOBJECT_STAT1_DLG : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCountList = 2171;
  static constexpr int kVersionText = 2355;

  // Rows in their order: name and count.
  static QList<QPair<QString, int>> Rows(const LayerObjectCounts& counts);
  static QString FormatVersion(int version) { return FormatFileVersion(version); }

  DOBJECT_STAT1_DLG(DiagramModel* layer, int fileVersion, QWidget* parent = nullptr);

  QTableWidget* GetList() const { return m_list; }
  QString GetVersionText() const;

 private:
  void InitColumns();
  void Fill(DiagramModel* layer, int fileVersion);

  QTableWidget* m_list;
  QLabel* m_version;
};

class DIAGRAM_STATS_DLG : public QDialog {
  Q_OBJECT

 public:
  DIAGRAM_STATS_DLG(DiagramModel* layer, int fileVersion, QWidget* parent = nullptr);

  QTabWidget* GetTabs() const { return m_tabs; }
  CONSIST_CHECK_DLG* GetConsistencyPage() const { return m_consistency; }
  DOBJECT_STAT1_DLG* GetObjectsPage() const { return m_objects; }

 private:
  QTabWidget* m_tabs;
  CONSIST_CHECK_DLG* m_consistency;
  DOBJECT_STAT1_DLG* m_objects;
};

}  // namespace vorrel
