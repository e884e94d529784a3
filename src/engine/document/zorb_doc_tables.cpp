// Tabular sources opened as new documents: comma-separated step tables (one
// layer per run of a LAYER column's values) and workbooks (one layer per
// worksheet of a step-table workbook, else one column of script lines). Every
// layer is built the same way: the rows become a box tree, the tree becomes
// the layer's script, and the script builds the boxes, which then take the
// rows' formats and attachments back. The links between layers are written
// as LINK and LINKTO statements once every layer exists.

#include "engine/data/import_v5_data_dialog.h"
#include "engine/data/record_table.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/link_statements.h"
#include "engine/model/script_writer.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_language.h"
#include "engine/view/layer_script_rebuild.h"
#include "engine/view/view_controller.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {

constexpr int kErrorReadingWorkbookId = 91801;
constexpr int kNoWorkbookReaderId = 6632;
const QString kLayerHeader = QStringLiteral("LAYER");
// NumberTree gives the root this number, so the boxes count from 0.
constexpr int kRootTreeNumber = -1;

// The box made from each row of the table, by its position in the layer.
void NoteBoxPositions(BoxList& boxes, const std::vector<BoxDataRecord>& rows, std::vector<int>& positions) {
  boxes.RebuildIndex(1);
  positions.assign(rows.size(), -1);
  for (std::size_t i = 0; i < rows.size(); ++i) positions[i] = rows[i].box ? rows[i].box->GetPosition() : -1;
}

}  // namespace

// --- Comma-separated step tables.

int CZorbDoc::ImportCsvFile(const QString& path, UserNotice* notice) {
  if (path.isEmpty()) return 0;
  m_importWarnings.clear();
  const QString text = RecordTable::ReadFileText(path);
  QStringList lines;
  QList<QStringList> fields;
  const int layerColumn = FindLayerColumn(text, lines, fields);
  int result = 0;
  if (layerColumn < 0) {
    RecordTable table;
    result = table.ParseCsv(path, text, notice) ? BuildBoxesFromRecords(table) : 0;
  } else {
    std::vector<LinkRecord> links;
    std::vector<ImportedRowEntry> map;
    result = ImportStepTable(path, lines, fields, layerColumn, links, map, notice);
    if (result) LinkImportedLayers(links, map);
  }
  if (result) SetModifiedFlag(true);
  ShowImportWarnings();
  return result;
}

int CZorbDoc::FindLayerColumn(const QString& text, QStringList& lines, QList<QStringList>& fields) {
  lines.clear();
  fields.clear();
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    lines.append(line);
  }
  if (lines.isEmpty()) return -1;
  // The header is split as the rows are, so a quoted comma in a column name
  // does not move the columns after it.
  const QStringList header = RecordTable::SplitFields(lines.first());
  int column = -1;
  for (int i = 0; i < header.size() && column < 0; ++i)
    if (header[i].toUpper() == kLayerHeader) column = i;
  if (column < 0) return -1;
  fields.reserve(lines.size());
  for (const QString& line : lines) fields.append(RecordTable::SplitFields(line));
  return column;
}

int CZorbDoc::ImportStepTable(const QString& path, const QStringList& lines, const QList<QStringList>& fields,
                              int layerColumn, std::vector<LinkRecord>& links, std::vector<ImportedRowEntry>& map,
                              UserNotice* notice) {
  if (lines.isEmpty() || layerColumn < 0) return 0;
  auto layerOf = [&](qsizetype line) {
    return line < fields.size() && layerColumn < fields[line].size() ? fields[line][layerColumn] : QString();
  };
  // A name that comes back after other names starts a further layer; each
  // layer of a name takes every row of that name. The rows stay as they
  // stand: the table's own reader splits them again.
  QStringList names;
  QHash<QString, QString> layerTexts;
  // The number of each layer text's rows in the file, the header being 1.
  QHash<QString, std::vector<int>> layerRows;
  const QString header = lines.first() + QStringLiteral("\r\n");
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    const QString name = layerOf(i);
    if (names.isEmpty() || names.last() != name) names.append(name);
    QString& text = layerTexts[name];
    if (text.isEmpty()) text = header;
    text += lines[i] + QStringLiteral("\r\n");
    layerRows[name].push_back(static_cast<int>(i + 1));
  }
  if (names.isEmpty()) return 0;
  for (qsizetype n = 0; n < names.size(); ++n) {
    if (n == 0) {
      if (DiagramModel* model = GetCurrentModel()) model->SetName(names[n]);
    } else {
      CreateNamedLayer(names[n]);
    }
    RecordTable table;
    if (!table.ParseCsv(path, layerTexts.value(names[n]), notice)) return 0;
    // The table numbers the rows of the layer's own text.
    const std::vector<int>& rows = layerRows[names[n]];
    for (BoxDataRecord& record : table.GetRecords().Records()) {
      const std::size_t at = static_cast<std::size_t>(std::max(record.sourceRow - 2, 0));
      record.sourceRow = at < rows.size() ? rows[at] : 0;
    }
    if (!BuildBoxesFromRecords(table)) return 0;
    CollectImportedLinks(table, links, map);
  }
  ActivateLayer(0, true);
  return 1;
}

void CZorbDoc::CollectImportedLinks(RecordTable& table, std::vector<LinkRecord>& links,
                                    std::vector<ImportedRowEntry>& map) {
  DiagramModel* model = GetCurrentModel();
  if (!model) return;
  const std::size_t first = links.size();
  table.CollectLinks(links, GetLayers());
  // A link record names its row; the link pass needs the row's box.
  std::vector<int> positions;
  const std::vector<BoxDataRecord>& rows = table.GetRecords().Records();
  NoteBoxPositions(*model->GetBoxList(), rows, positions);
  for (std::size_t i = first; i < links.size(); ++i) {
    const int row = links[i].row;
    links[i].row = row >= 0 && row < static_cast<int>(positions.size()) ? positions[static_cast<std::size_t>(row)] : -1;
  }
  model->GetBoxList()->RecordImportedRows(map, rows);
}

int CZorbDoc::BuildBoxesFromRecords(RecordTable& table) {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  std::vector<BoxDataRecord>& rows = table.GetRecords().Records();
  if (!model || rows.empty()) return 0;
  LineList* connectors = model->GetConnectorLines();
  LineList* gotoLines = model->GetGotoLines();
  controller.GetSelection().SelectObject(nullptr, 0);
  if (connectors) connectors->RemoveAll();
  if (gotoLines) gotoLines->RemoveAll();
  model->GetBoxList()->RemoveAll();

  // The Attachments cells are the table's own form: the boxes take them as
  // lists once the script built them.
  std::vector<QString> attachmentCells;
  attachmentCells.reserve(rows.size());
  for (BoxDataRecord& row : rows) attachmentCells.push_back(std::exchange(row.attachments, QString()));
  BoxList* boxes = model->GetBoxList();
  const std::vector<AlteredImportText> altered = boxes->CreateBoxesFromImportRows(rows);
  table.GetRecords().BuildTree(*boxes);
  boxes->AttachRootBoxes();
  int counter = kRootTreeNumber;
  model->GetRootBox()->NumberTree(counter);
  boxes->SortByIndexWithMap();
  boxes->ComputeDepths();
  if (connectors) connectors->RelinkBoxes();

  // The tree becomes script, and the script builds the boxes again; the
  // rows then point at the rebuilt boxes through their positions.
  std::vector<int> map;
  auto rebuildFromScript = [&] {
    NoteBoxPositions(*model->GetBoxList(), rows, map);
    for (BoxDataRecord& row : rows) row.box = nullptr;
    RebuildLayerFromItsTree(controller, *model);
    BoxList* rebuilt = model->GetBoxList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].box = map[i] >= 0 ? rebuilt->GetAt(map[i]) : nullptr;
      if (rows[i].box) rows[i].box->SetSourceRecord(&rows[i]);
    }
  };
  rebuildFromScript();
  // The Options become GOTO lines once the tree's own connector lines
  // exist: an option that only names where the flow goes anyway makes none.
  table.ConnectOptions(*model);
  if (gotoLines && gotoLines->GetCount() > 0) rebuildFromScript();

  BoxList* rebuilt = model->GetBoxList();
  const bool hasShapes = table.GetColumnMap().ExtraColumnOf(ColumnMap::kShapeColumn) >= 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].attachments = attachmentCells[i];
    Box* box = rows[i].box;
    if (!box) continue;
    if (!attachmentCells[i].isEmpty()) {
      AttachmentList list;
      ParseAttachmentCell(attachmentCells[i], list);
      box->SetAttachments(list);
    }
    if (hasShapes && rows[i].shape > 0) box->GetFormat().SetShapeCode(rows[i].shape);
  }
  rebuilt->ApplyImportedFormats(rows, map);
  rebuilt->CollectBoxesWithAttachments();
  controller.MarkModelChanged();
  SendMessage(controller.GetEditView(), kMsgApplyScript);
  if (!altered.empty()) {
    if (!m_importWarnings.isEmpty()) m_importWarnings += QStringLiteral("\r\n");
    m_importWarnings += FormatAlteredImportTexts(model->GetName(), altered);
  }
  return 1;
}

void CZorbDoc::ShowImportWarnings() {
  DiagramModel* model = GetCurrentModel();
  if (!model || m_importWarnings.isEmpty()) return;
  // After the layer's own warnings, until its next rebuild gives new ones.
  QString text = model->GetWarningText();
  if (!text.isEmpty()) text += QStringLiteral("\r\n");
  model->SetWarningText(text + m_importWarnings);
  m_importWarnings.clear();
  SendMessage(ViewController::GetMainWindow(), kMsgSyntaxWarnings, 1,
              reinterpret_cast<LPARAM>(&model->GetWarningText()));
}

// --- Workbooks.

int CZorbDoc::ImportSpreadsheetFile(
    const QString& path, UserNotice* notice,
    const std::function<bool(const QStringList&, const QStringList&, int&, int&)>& chooser) {
  m_importWarnings.clear();
  std::unique_ptr<ImportV5DataDialog> made = MakeDataReader(notice);
  if (!made) {
    if (notice) notice->ShowMessage(LoadResourceString(kNoWorkbookReaderId));
    return 0;
  }
  ImportV5DataDialog& reader = *made;
  if (!reader.ReadWorkbook(path)) {
    // The file may be one of many the user picked: the message names it.
    if (notice)
      notice->ShowMessage(LoadResourceString(kErrorReadingWorkbookId) + u'\n' + QDir::toNativeSeparators(path));
    return 0;
  }
  Sheet& sheet = reader.GetSheet();
  if (reader.IsStepTableWorkbook()) {
    std::vector<LinkRecord> links;
    std::vector<ImportedRowEntry> map;
    for (int n = 1; n <= sheet.GetSheetCount(); ++n) {
      sheet.SetCurrentSheet(n);
      if (n == 1) {
        if (DiagramModel* model = GetCurrentModel()) model->SetName(sheet.GetSheetName(n));
      } else {
        CreateNamedLayer(sheet.GetSheetName(n));
      }
      RecordTable table;
      reader.ReadSheetIntoTable(table);
      if (!BuildBoxesFromRecords(table)) return 0;
      CollectImportedLinks(table, links, map);
    }
    ActivateLayer(0, true);
    LinkImportedLayers(links, map);
    SetModifiedFlag(true);
    ShowImportWarnings();
    return 1;
  }
  reader.SetWorkbookChooser(chooser);
  QStringList lines;
  reader.ReadSheetAsLines(lines);
  if (lines.isEmpty()) return 0;
  ApplyImportedScript(BuildScriptFromLines(lines));
  SetModifiedFlag(true);
  return 1;
}

void CZorbDoc::ApplyImportedScript(const QString& script) {
  ViewController& controller = GetViewController();
  DiagramModel* model = GetCurrentModel();
  if (!model) return;
  model->SetScriptText(script);
  if (EditorPartner* editor = GetEditView()) editor->SetScriptText(script);
  controller.SetNeedsRebuild();
  // Until a frame owns "Set Text to Diagram", the controller applies the
  // text itself.
  if (!SendMessage(controller.GetFrame(), kMsgCommand, kCmdSetTextToDiagram)) controller.ApplyScript();
}

// --- Links between the imported layers.

void CZorbDoc::LinkImportedLayers(std::vector<LinkRecord>& links, const std::vector<ImportedRowEntry>& map) {
  if (links.empty()) return;
  // Each link finds the first label of its text, and the label the link.
  QHash<QString, int> firstLabel;
  for (int i = static_cast<int>(links.size()) - 1; i >= 0; --i)
    if (links[static_cast<std::size_t>(i)].kind == LinkRecord::kLink)
      firstLabel.insert(links[static_cast<std::size_t>(i)].text, i);
  for (int i = 0; i < static_cast<int>(links.size()); ++i) {
    LinkRecord& record = links[static_cast<std::size_t>(i)];
    if (record.kind != LinkRecord::kLinkTo) continue;
    if (const auto found = firstLabel.constFind(record.text); found != firstLabel.cend()) {
      record.unused = found.value();
      links[static_cast<std::size_t>(found.value())].unused = i;
    }
  }
  // The boxes of each layer by step, for links into another layer.
  QHash<QString, const ImportedRowEntry*> byStep;
  for (const ImportedRowEntry& entry : map) {
    const QString key = QString::number(entry.layerPosition) + u'\n' + entry.step.toUpper();
    if (!entry.step.isEmpty() && !byStep.contains(key)) byStep.insert(key, &entry);
  }

  LayerList& layers = GetLayers();
  // The first layer of each name; looking layers up leaves the current one
  // alone.
  QHash<QString, int> layerByName;
  for (int i = layers.GetLayerCount() - 1; i >= 0; --i) layerByName.insert(layers.GetAt(i)->GetName(), i);
  std::vector<std::vector<LinkStatement>> perLayer(static_cast<std::size_t>(layers.GetLayerCount()));
  auto boxAt = [&layers](int layer, int position) -> Box* {
    DiagramModel* model = layers.GetAt(layer);
    BoxList* boxes = model ? model->GetBoxList() : nullptr;
    return boxes && position >= 0 && position < boxes->GetCount() ? boxes->GetAt(position) : nullptr;
  };
  for (const LinkRecord& record : links) {
    if (record.layer < 0 || record.layer >= layers.GetLayerCount()) continue;
    Box* box = boxAt(record.layer, record.row);
    if (!box) continue;
    // The layer is named only when it is another one.
    const bool otherLayer = !record.layerName.isEmpty() && record.layerName != layers.GetAt(record.layer)->GetName();
    const QString argument = otherLayer ? record.text + u':' + record.layerName : record.text;
    if (record.kind == LinkRecord::kLinkTo)
      perLayer[static_cast<std::size_t>(record.layer)].push_back(
          {box->GetLastScriptLine() + 1, kKeywordLinkTo, argument});
    else if (record.kind == LinkRecord::kLink)
      perLayer[static_cast<std::size_t>(record.layer)].push_back({box->GetFirstScriptLine(), kKeywordLink, argument});
    else
      continue;
    // A link without a label of its own goes into the layer it names, to
    // the box of the step it names there.
    if (record.kind != LinkRecord::kLinkTo || record.unused >= 0) continue;
    const auto found = layerByName.constFind(record.layerName);
    if (found == layerByName.cend()) continue;
    const int targetLayer = found.value();
    const ImportedRowEntry* entry = byStep.value(QString::number(targetLayer) + u'\n' + record.targetStep.toUpper());
    Box* targetBox = entry ? boxAt(targetLayer, entry->boxPosition) : nullptr;
    if (!targetBox) continue;
    perLayer[static_cast<std::size_t>(targetLayer)].push_back(
        {targetBox->GetFirstScriptLine(), kKeywordLink, record.text});
  }
  for (std::size_t layer = 0; layer < perLayer.size(); ++layer)
    if (!perLayer[layer].empty())
      InsertLinkStatements(*layers.GetAt(static_cast<int>(layer)), std::move(perLayer[layer]));
  // The Editor shows the current layer's script with its new statements.
  if (DiagramModel* model = GetCurrentModel()) {
    if (EditorPartner* editor = GetEditView()) editor->SetScriptText(model->GetScriptText());
    GetViewController().MarkModelChanged();
  }
}

}  // namespace vorrel
