#pragma once

// Writes the logic of a diagram as a step table: one row per visible box
// with its step name, text, parent step, options (branches and GOTO lines),
// attachments, layer, colour, position and shape. Comma-separated text for
// a ".csv" target; a workbook with one worksheet per written layer for an
// ".xls" target. Reading the table back rebuilds the boxes, tree, option
// labels and GOTO lines.

#include "engine/data/export_settings.h"
#include "engine/data/record_table.h"
#include "engine/model/line_list.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class Box;
class ConnectorLine;
class DiagramModel;
class ViewController;
class WorkbookWriter;

class StepTableExporter : public ExportSettings {
 public:
  StepTableExporter(ViewController& controller, const QString& documentName, const QString& targetPath);

  // 1 when the file was written; 0 for another extension or a target that
  // cannot be written, which is then left as it was.
  int Export();

  // The rows of the layers the settings choose, header first, as cells;
  // the table that Export writes.
  std::vector<QStringList> BuildTable(DiagramModel& model);

 private:
  // LINK and LINKTO records of every layer, each with the step of the box
  // at the link's other end.
  void CollectLinks();
  // Numbers the layer's boxes and its top-level boxes, as step names need.
  void NumberLayer(DiagramModel& model);
  // The Options items of the box's LINK and LINKTO records.
  void AddLinkItems(const Box& box);
  // The Options cell of a box and its option count.
  void BuildOptions(const Box& box);
  void AddOption(const QString& label, const Box& target);
  QString StepName(const Box& box) const;
  QString ParentCell(const Box& box) const;
  QString DocumentNameCell() const;
  QString Quote(const QString& value) const;
  QStringList HeaderRow() const;
  void IndexLines(DiagramModel& model);
  static const std::vector<ConnectorLine*>& LinesFrom(const LineList::LinesByBox& lines, const Box* box);
  // The GOTO line leaving a box, else its connector line leaving it.
  const ConnectorLine* FirstLineLeaving(const Box* box) const;
  // The layers the settings choose, in order, as the workbook's sheets or
  // one after another in the text.
  std::vector<std::pair<QString, std::vector<QStringList>>> CollectLayerTables();
  // One layer's table as the next worksheet of the workbook, named after the
  // layer, the header row first.
  static void AddTextSheetToWorkbook(WorkbookWriter& workbook, const QString& name, const QStringList& header,
                                     const std::vector<QStringList>& rows);
  // Puts the workbook written beside the target over it in one step; false,
  // with the work file removed and the target as it was, when that fails.
  static bool MoveWorkbook(const QString& target, const QString& source);

  ViewController& m_controller;
  QString m_documentName;
  QString m_targetPath;
  QString m_options;
  int m_optionCount = 0;
  int m_optionLines = 0;
  QChar m_separator = u',';
  std::vector<LinkRecord> m_links;
  // The link records that start at each box.
  QHash<const Box*, std::vector<int>> m_linksByBox;
  DiagramModel* m_model = nullptr;
  QHash<const Box*, int> m_topLevelIndex;
  int m_topLevelCount = 0;
  // The lines leaving each box, in list order.
  LineList::LinesByBox m_gotoFrom;
  LineList::LinesByBox m_connectorFrom;
};

}  // namespace vorrel
