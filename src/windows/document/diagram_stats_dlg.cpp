/*
 * Shows two read-only pages about one layer: a text report on its consistency and a table counting
 * its objects, with the document version below. Everything is gathered once, in the constructors,
 * so later changes to the layer do not appear in an open dialog. The outer dialog passes the same
 * layer pointer to both pages and stores nothing, so OK and Cancel differ just in the result code.
 */
#include "windows/document/diagram_stats_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDiagramStatsTitle = 93707;
constexpr int kConsistencyCaption = 42455;
constexpr int kObjectsCaption = 42456;
constexpr int kObjectNameColumn = 42457;
constexpr int kObjectCountColumn = 42458;
// Nine consecutive texts, 42459 to 42467, in the order of the values in Rows.
constexpr int kFirstObjectRowText = 42459;  // Pages ... Deployments
constexpr int kDocumentVersionLabel = 42468;
}  // namespace

CONSIST_CHECK_DLG::CONSIST_CHECK_DLG(DiagramModel* layer, QWidget* parent)
    : QWidget(parent), m_report(new QPlainTextEdit(this)) {
  SetControlId(m_report, kReportEdit);
  m_report->setReadOnly(true);
  m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_report);
  // The edit shows line ends as they are; the report keeps "\r\n".
  QString report = BuildConsistencyReport(layer);
  // replace works in place, which is why the report is a non-const local.
  m_report->setPlainText(report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Undoes the conversion made for display: "a\r\nb" is shown as "a\nb" and comes back as "a\r\nb".
QString CONSIST_CHECK_DLG::GetReport() const {
  return m_report->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// Pairs each count with the text at the same offset, so index 1 joins the boxes with text 42460. A
// new count needs its place in the array, a text at the matching id and a higher loop bound.
QList<QPair<QString, int>> DOBJECT_STAT1_DLG::Rows(const LayerObjectCounts& counts) {
  const int values[] = {counts.pages,     counts.boxes,      counts.freeBoxes, counts.automaticLines, counts.gotoLines,
                        counts.freeLines, counts.oleObjects, counts.images,    counts.deployments};
  QList<QPair<QString, int>> rows;
  for (int i = 0; i < 9; ++i) rows.append({LoadResourceString(kFirstObjectRowText + i), values[i]});
  return rows;
}

DOBJECT_STAT1_DLG::DOBJECT_STAT1_DLG(DiagramModel* layer, int fileVersion, QWidget* parent)
    : QWidget(parent), m_list(new QTableWidget(0, 2, this)), m_version(new QLabel(this)) {
  SetControlId(m_list, kCountList);
  SetControlId(m_version, kVersionText);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel(LoadResourceString(kDocumentVersionLabel), this));
  version->addWidget(m_version, 1);
  layout->addLayout(version);
  InitColumns();
  Fill(layer, fileVersion);
}

void DOBJECT_STAT1_DLG::InitColumns() {
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setShowGrid(true);
  m_list->verticalHeader()->hide();
  m_list->setHorizontalHeaderLabels({LoadResourceString(kObjectNameColumn), LoadResourceString(kObjectCountColumn)});
  m_list->horizontalHeader()->setStretchLastSection(true);
  // Half of the width the table has at this moment, before the layout has sized it; the last
  // column stretches over the rest.
  m_list->setColumnWidth(0, m_list->width() / 2);
}

void DOBJECT_STAT1_DLG::Fill(DiagramModel* layer, int fileVersion) {
  // Without a layer the table keeps its zero rows and the version stays blank.
  if (!layer) return;
  m_version->setText(FormatVersion(fileVersion));
  const QList<QPair<QString, int>> rows = Rows(LayerObjectCounts::Of(layer));
  // The rows must exist first, since setItem does not place an item outside the table's range. The
  // table owns the items it takes.
  m_list->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    m_list->setItem(i, 0, new QTableWidgetItem(rows.at(i).first));
    m_list->setItem(i, 1, new QTableWidgetItem(QString::number(rows.at(i).second)));
  }
}

QString DOBJECT_STAT1_DLG::GetVersionText() const { return m_version->text(); }

// The pages take m_tabs as their parent, so m_tabs has to be declared before them in the class:
// members are initialised in the order of declaration, not of this list.
DIAGRAM_STATS_DLG::DIAGRAM_STATS_DLG(DiagramModel* layer, int fileVersion, QWidget* parent)
    : QDialog(parent),
      m_tabs(new QTabWidget(this)),
      m_consistency(new CONSIST_CHECK_DLG(layer, m_tabs)),
      m_objects(new DOBJECT_STAT1_DLG(layer, fileVersion, m_tabs)) {
  setWindowTitle(LoadResourceString(kDiagramStatsTitle));
  m_tabs->addTab(m_consistency, LoadResourceString(kConsistencyCaption));
  m_tabs->addTab(m_objects, LoadResourceString(kObjectsCaption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(420, 360);
}

}  // namespace vorrel
