/*
 * Writes the diagram as a table of steps, one row per visible box, into a comma-separated file or
 * a workbook chosen by the target's extension. Export first collects the links of all layers, then
 * sets the separator, and only then builds the header and the rows, because quoting depends on the
 * separator. BuildTable refills the shared line indexes and top-level numbers for its layer, and
 * BuildOptions refills the option text and count for each box before the cells read them. Step
 * names are therefore right only for the layer numbered last.
 */
#include "engine/data/step_table_exporter.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/link_entry.h"
#include "engine/model/object_format.h"
#include "engine/model/step_table_names.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/colorref.h"
#include "engine/util/color_functions.h"
#include "engine/util/string_functions.h"
#include "engine/util/workbook_writer.h"
#include "engine/view/view_controller.h"

#include <QFile>
#include <QSaveFile>

#include <filesystem>
#include <tuple>

namespace vorrel {

namespace {

using namespace step_table;

const QString kCrLf = QStringLiteral("\r\n");
const QString kNone = QStringLiteral("NONE");
const QString kFishboneMarker = QStringLiteral("DIAGRAM:FISHBONE");
constexpr int kFirstFishboneShape = 39;
constexpr int kLastFishboneShape = 43;
// Each colour takes three values in a row, so the fill's red stands here and its green and blue in
// the next two places.
constexpr int kFillRgbValue = ObjectFormat::kFirstRgbValue + StyleAttributes::kFillRgb * 3;
// A chain of hidden boxes longer than this is taken as a loop.
constexpr int kMaxHiddenHops = 64;

bool IsPlain(const Box& box) { return box.IsPlainBox(); }

}  // namespace

QString StepTableColumnName(int code) {
  // The column code is the index into this list, so its order must follow the codes.
  static const int ids[kStepTableColumnCount] = {kDocumentNameId, kVersionId,    kStepId,        kBoxTextId, kParentId,
                                                 kOptionsId,      kNumOptionsId, kAttachmentsId, kLayerId,   kColorId,
                                                 kPositionId,     kShapeId,      kBlankColumnId};
  return code >= 0 && code < kStepTableColumnCount ? Word(ids[code]) : QString();
}

StepTableExporter::StepTableExporter(ViewController& controller, const QString& documentName, const QString& targetPath)
    : m_controller(controller), m_documentName(documentName), m_targetPath(targetPath) {}

// Only comma-separated output is quoted; with the tab separator the values go into workbook cells
// as they are. The separator must be set before any cell is built.
QString StepTableExporter::Quote(const QString& value) const {
  return m_separator == u',' ? QuoteCsvField(value) : value;
}

QString StepTableExporter::DocumentNameCell() const {
  QString name = m_documentName;
  if (name.right(3).compare(QLatin1StringView("vrd"), Qt::CaseInsensitive) == 0) {
    // Four characters go, the suffix and its dot, then the folders: "plans/intake.vrd" becomes
    // "intake". Without a slash lastIndexOf gives -1, so mid starts at 0 and keeps the whole name.
    // A name with another ending is returned unchanged.
    name.chop(4);
    name = name.mid(std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1);
  }
  return name;
}

QStringList StepTableExporter::HeaderRow() const {
  QStringList cells;
  for (unsigned char code : columns) cells.append(Quote(StepTableColumnName(code)));
  // All nine texts are filled in by one arg call, so a "%2" inside a keyword is not taken for a
  // placeholder.
  const QString keywords =
      QStringLiteral("%1:%2=%3;%4=%5;%6=%7;%8=%9")
          .arg(Word(kKeywordMarkerId), Word(kContinueKeywordId), continueKeyword, Word(kStepKeywordId), stepKeyword,
               Word(kStartKeywordId), startKeyword, Word(kOptionKeywordId), optionKeyword);
  // The header gets one cell more than there are columns. It records the keywords that the step
  // names and options in the rows are written with.
  cells.append(Quote(keywords));
  return cells;
}

QString StepTableExporter::StepName(const Box& box) const {
  // A single top-level box is named by the start keyword alone. With three of them the names are
  // the keyword, the keyword with 2 and the keyword with 3. Other boxes use the step keyword and
  // their box number. NumberLayer must have run for the box's layer first.
  const auto top = m_topLevelIndex.constFind(&box);
  if (top != m_topLevelIndex.constEnd()) {
    if (top.value() == 0 || m_topLevelCount < 2) return startKeyword;
    return startKeyword + QString::number(top.value() + 1);
  }
  return stepKeyword + QString::number(box.GetNumber());
}

QString StepTableExporter::ParentCell(const Box& box) const {
  const Box* parent = box.GetParent();
  // A top-level box hangs from the root, which is no step of the table, so its parent is written
  // as NONE.
  QString cell = !parent || m_topLevelIndex.contains(&box) ? kNone : StepName(*parent);
  // A child of a plain box that is not a branch gets the close word after the parent's name.
  // BuildOptions passes over the same children when it lists that parent's options.
  if (parent && !m_topLevelIndex.contains(&box) && IsPlain(*parent) && !box.IsBranch()) cell += u';' + Word(kCloseId);
  if (box.GetBoxType() == kBoxTypeLoopHead) cell += u';' + Word(kLoopId);
  if (box.GetBoxType() == kBoxTypeLoopUntil) cell += u';' + Word(kUntilId);
  return cell;
}

void StepTableExporter::IndexLines(DiagramModel& model) {
  // Both maps are cleared first, so a layer without one of the line lists does not keep the lines
  // of the layer before it.
  m_gotoFrom.clear();
  m_connectorFrom.clear();
  if (const LineList* gotos = model.GetGotoLines()) m_gotoFrom = gotos->GroupByStartBox();
  if (const LineList* connectors = model.GetConnectorLines()) m_connectorFrom = connectors->GroupByStartBox();
}

const std::vector<ConnectorLine*>& StepTableExporter::LinesFrom(const LineList::LinesByBox& lines, const Box* box) {
  // Static, so the reference handed back for a box without lines stays valid and callers can loop
  // without a test.
  static const std::vector<ConnectorLine*> none;
  const auto found = lines.find(box);
  return found == lines.end() ? none : found->second;
}

// A goto line wins over a connector; null means that no line leaves the box.
const ConnectorLine* StepTableExporter::FirstLineLeaving(const Box* box) const {
  const auto& gotos = LinesFrom(m_gotoFrom, box);
  if (!gotos.empty()) return gotos.front();
  const auto& connectors = LinesFrom(m_connectorFrom, box);
  return connectors.empty() ? nullptr : connectors.front();
}

void StepTableExporter::AddOption(const QString& label, const Box& target) {
  QString text = label.trimmed();
  // A missing label becomes the continue keyword when one line leaves the box, else the option
  // keyword with a number from 1: the third item gets 3. This needs m_optionLines counted before
  // the first item is added.
  if (text.isEmpty()) text = m_optionLines == 1 ? continueKeyword : optionKeyword + QString::number(m_optionCount + 1);
  text.remove(u'"');
  // An item reads like "(Yes)Step4;" and its closing semicolon separates it from the next.
  m_options += u'(' + text + u')' + StepName(target) + u';';
  ++m_optionCount;
}

void StepTableExporter::BuildOptions(const Box& box) {
  m_options.clear();
  m_optionCount = 0;
  // The visible box a line reaches, through hidden boxes.
  auto visibleEnd = [this](const ConnectorLine* line) -> const Box* {
    // A hidden box is passed through by its first leaving line. The limit on hops ends a ring of
    // hidden boxes, which then counts as reaching nothing.
    for (int hops = 0; line && hops < kMaxHiddenHops; ++hops) {
      const Box* end = line->GetEndBox();
      if (!end || !end->IsHidden()) return end;
      line = FirstLineLeaving(end);
    }
    return nullptr;
  };
  const auto& gotos = LinesFrom(m_gotoFrom, &box);
  const auto& connectors = LinesFrom(m_connectorFrom, &box);
  // Counted over both kinds of line before any item is added, because AddOption chooses its
  // default label by this total.
  m_optionLines = 0;
  for (const auto* list : {&gotos, &connectors})
    for (const ConnectorLine* line : *list)
      if (line->IsVisible() && visibleEnd(line)) ++m_optionLines;

  if (IsPlain(box)) {
    for (const ConnectorLine* line : gotos)
      if (const Box* end = visibleEnd(line)) AddOption(end->GetTextPrefix(), *end);
    for (const Box* child = box.GetFirstChild(); child; child = child->GetNextSibling()) {
      // Other children of a plain box are no options; their own rows name it as parent.
      if (!child->IsBranch()) continue;
      if (!child->IsHidden()) {
        AddOption(child->GetTextPrefix(), *child);
        continue;
      }
      // A hidden branch is replaced by the visible box its line leads to, but the option keeps the
      // branch's own label.
      if (const Box* end = visibleEnd(FirstLineLeaving(child))) AddOption(child->GetTextPrefix(), *end);
    }
  } else {
    if (box.GetFirstChild()) {
      LineList* lines = m_model ? m_model->GetConnectorLines() : nullptr;
      for (const Box* child = box.GetFirstChild(); child; child = child->GetNextSibling()) {
        // Each child of a loop is an option whether or not a line is drawn to it. Other boxes need
        // a visible connector to the child, found in either direction.
        if (box.IsLoop()) {
          AddOption(child->GetTextPrefix(), *child);
        } else if (lines) {
          const ConnectorLine* line = lines->FindBetweenEitherWay(&box, child);
          if (line && line->IsVisible() && !child->IsHidden()) AddOption(QString(), *child);
        }
      }
    } else {
      // Without children, the visible connectors that leave the box supply the options instead.
      for (const ConnectorLine* line : connectors) {
        const Box* end = line->GetEndBox();
        if (line->IsVisible() && end && !end->IsHidden()) AddOption(QString(), *end);
      }
    }
    for (const ConnectorLine* line : gotos) {
      const Box* end = line->GetEndBox();
      // The label here comes from the goto line's text, where a plain box uses the prefix of the
      // box reached.
      if (line->IsVisible() && end && !end->IsHidden()) AddOption(line->GetText(), *end);
    }
  }
  // Link items follow the options in the same text but do not raise m_optionCount, so the column
  // with the number of options leaves them out.
  AddLinkItems(box);
  // Each item ends with a semicolon, so the last one is cut; a box with neither options nor links
  // gets NONE.
  if (m_options.endsWith(u';')) m_options.chop(1);
  if (m_options.isEmpty()) m_options = kNone;
}

std::vector<QStringList> StepTableExporter::BuildTable(DiagramModel& model) {
  std::vector<QStringList> rows;
  // BuildOptions reads the connector lines through this pointer, so it must be set before the rows
  // are built.
  m_model = &model;
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return rows;
  // Lines and step numbers must both be ready before the first row, since a row can name steps
  // that come later in the list.
  IndexLines(model);
  NumberLayer(model);
  const QString documentName = DocumentNameCell();
  const std::vector<Box*> list = boxes->GetBoxes();
  rows.reserve(list.size());
  for (const Box* box : list) {
    if (box->IsHidden()) continue;
    BuildOptions(*box);
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(columns.size()) + 1);
    for (unsigned char code : columns) {
      QString value;
      switch (code) {
        case kColumnDocumentName:
          value = documentName;
          break;
        case kColumnVersion:
          value = version;
          break;
        case kColumnStep:
          value = StepName(*box);
          break;
        case kColumnBoxText:
          value = box->GetTextWithoutPrefix();
          value.remove(u'\t');
          // Each break character becomes a space, so the text stays on one line; "a\r\nb" ends up
          // with two spaces.
          value.replace(u'\r', u' ').replace(u'\n', u' ');
          value = value.trimmed();
          break;
        case kColumnParent:
          value = ParentCell(*box);
          break;
        case kColumnOptions:
          value = m_options;
          break;
        case kColumnNumOptions:
          value = QString::number(m_optionCount);
          break;
        case kColumnAttachments: {
          QString cell;
          for (const StringTriple& entry : box->GetAttachments().GetEntries()) {
            // Both commas are written even when the second and third parts are empty, so an entry
            // with only "a.pdf" reads "a.pdf,," and the parts keep their places.
            cell += entry.GetFirst() + u',';
            if (!entry.GetSecond().isEmpty()) cell += entry.GetSecond();
            cell += u',';
            if (!entry.GetThird().isEmpty()) cell += entry.GetThird();
            cell += u';';
          }
          if (cell.endsWith(u';')) cell.chop(1);
          value = cell.isEmpty() ? kNone : cell;
          break;
        }
        case kColumnLayer:
          value = model.GetName();
          break;
        case kColumnColor: {
          ObjectFormat format;
          // CopyFrom takes a pointer to a non-const box, hence the cast.
          format.CopyFrom(const_cast<Box*>(box));
          value = ColorToHexString(
              RGB(format.style[kFillRgbValue], format.style[kFillRgbValue + 1], format.style[kFillRgbValue + 2]));
          break;
        }
        case kColumnPosition:
          value = QStringLiteral("%1_%2").arg(box->GetCenter().x).arg(box->GetCenter().y);
          break;
        case kColumnShape:
          value = QString::number(box->GetFormat().GetShapeCode());
          break;
        case kColumnBlank:
          // These two quotes already are an empty quoted field. Passing them through Quote would
          // escape them again, so the cell is added directly and continue skips the append below.
          cells.append(QStringLiteral("\"\""));
          continue;
        default:
          continue;
      }
      cells.append(Quote(value));
    }
    const int shape = box->GetFormat().GetShapeType();
    // The marker is an extra cell after the listed columns, the place where the header holds its
    // keywords. It goes only on top-level boxes with a shape type from 39 to 43.
    if (m_topLevelIndex.contains(box) && shape >= kFirstFishboneShape && shape <= kLastFishboneShape)
      cells.append(kFishboneMarker);
    rows.push_back(std::move(cells));
  }
  return rows;
}

// The index counts from 0 in sibling order; StepName adds 1, so the root's second child is written
// with 2.
void StepTableExporter::NumberLayer(DiagramModel& model) {
  m_topLevelIndex.clear();
  m_topLevelCount = 0;
  if (const Box* root = model.GetRootBox())
    for (const Box* top = root->GetFirstChild(); top; top = top->GetNextSibling())
      m_topLevelIndex.insert(top, m_topLevelCount++);
  if (BoxList* boxes = model.GetBoxList()) boxes->NumberBoxes();
}

void StepTableExporter::CollectLinks() {
  // Works in two passes. The first notes the step names and links of each layer, the second looks
  // up the far ends, because a link can point into a layer that comes later.
  m_links.clear();
  m_linksByBox.clear();
  // The layers are read where they are: their link entries and step names
  // need no switch of the current layer.
  LayerList& layers = m_controller.GetLayerList();
  const int layerCount = layers.GetLayerCount();
  struct LayerLinks {
    std::vector<QString> steps;      // by box position
    QHash<QString, int> labelAt;     // first LINK label of each name
    QHash<QString, int> linkToAt;    // first LINKTO of each name
  };
  std::vector<LayerLinks> perLayer(static_cast<std::size_t>(std::max(layerCount, 0)));
  // Runs in step with m_links: starts[i] is the box that holds link i.
  std::vector<const Box*> starts;
  for (int layer = 0; layer < layerCount; ++layer) {
    DiagramModel* model = layers.GetAt(layer);
    BoxList* boxes = model ? model->GetBoxList() : nullptr;
    if (!boxes) continue;
    LayerLinks& links = perLayer[static_cast<std::size_t>(layer)];
    NumberLayer(*model);
    const std::vector<Box*> list = boxes->GetBoxes();
    links.steps.reserve(list.size());
    // The names are stored as text now, because numbering the next layer replaces the top-level
    // index that StepName reads.
    for (const Box* box : list) links.steps.push_back(StepName(*box));
    for (const auto& [kind, entries, at] :
         {std::tuple{LinkRecord::kLink, &boxes->GetLinkLabels(), &links.labelAt},
          std::tuple{LinkRecord::kLinkTo, &boxes->GetLinkToEntries(), &links.linkToAt}}) {
      for (const LinkEntry& entry : entries->Entries()) {
        const Box* box = boxes->GetAt(entry.m_position);
        if (!box) continue;
        LinkRecord record;
        record.kind = kind;
        record.row = entry.m_position;
        record.text = entry.m_label;
        record.layerName = entry.m_layer;
        record.layer = layer;
        // Upper-case keys make names match without regard to case. When a name occurs twice in a
        // layer, the first position is kept.
        if (!at->contains(entry.m_label.toUpper())) at->insert(entry.m_label.toUpper(), entry.m_position);
        m_links.push_back(std::move(record));
        starts.push_back(box);
      }
    }
  }
  // The other end: for a LINKTO the box of the label in the layer it names
  // (its own when it names none), for a LINK the box of a LINKTO of its
  // name there, else in any layer.
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    LinkRecord& record = m_links[i];
    // The lookup's result is used as counting from 1, so 1 becomes layer 0. A result of 0 becomes
    // -1, which falls back to the record's own layer, as an empty name does.
    const int named = record.layerName.isEmpty() ? -1 : layers.IndexOfNameOrReference(record.layerName) - 1;
    const int target = named >= 0 && named < layerCount ? named : record.layer;
    // A layer named by its reference is written by its name, as the import
    // looks layers up.
    if (named >= 0 && named < layerCount) record.layerName = layers.GetAt(named)->GetName();
    const QString key = record.text.toUpper();
    auto stepIn = [&](int layer) -> QString {
      const LayerLinks& links = perLayer[static_cast<std::size_t>(layer)];
      const QHash<QString, int>& at = record.kind == LinkRecord::kLinkTo ? links.labelAt : links.linkToAt;
      const int position = at.value(key, -1);
      return position >= 0 && position < static_cast<int>(links.steps.size())
                 ? links.steps[static_cast<std::size_t>(position)]
                 : QString();
    };
    record.targetStep = stepIn(target);
    // Only a LINK searches on, taking the first layer with a match. A LINKTO without its label
    // keeps an empty step, and its item is then written without one.
    for (int layer = 0; record.targetStep.isEmpty() && record.kind == LinkRecord::kLink && layer < layerCount; ++layer)
      record.targetStep = stepIn(layer);
    // Keyed by the box itself, so the boxes must stay alive until their rows are built.
    m_linksByBox[starts[i]].push_back(static_cast<int>(i));
  }
}

void StepTableExporter::AddLinkItems(const Box& box) {
  if (!box.GetFormat().Get(BoxFormat::Field::LinkLabel) && !box.GetFormat().Get(BoxFormat::Field::LinkTo)) return;
  const auto found = m_linksByBox.constFind(&box);
  if (found == m_linksByBox.cend()) return;
  for (const int index : found.value()) {
    const LinkRecord& record = m_links[static_cast<std::size_t>(index)];
    QString text = record.text;
    // The layer follows the name after a colon, so a link "Pay" to layer "Billing" reads
    // "Pay:Billing".
    if (!record.layerName.isEmpty()) text += u':' + record.layerName;
    text.remove(u'"');
    const QString word = Word(record.kind == LinkRecord::kLinkTo ? kLinkToId : kLinkId);
    m_options += u'(' + word + QStringLiteral(" = ") + text + u')' + record.targetStep + u';';
  }
}

std::vector<std::pair<QString, std::vector<QStringList>>> StepTableExporter::CollectLayerTables() {
  std::vector<std::pair<QString, std::vector<QStringList>>> tables;
  LayerList& layers = m_controller.GetLayerList();
  // Noted before the loop, which switches the controller from layer to layer; the user's layer is
  // restored after the last table.
  const int current = layers.GetCurrentLayerIndex();
  if (!allLayers) {
    if (DiagramModel* model = m_controller.GetModel()) tables.emplace_back(model->GetName(), BuildTable(*model));
    return tables;
  }
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    m_controller.SwitchToLayer(i);
    if (DiagramModel* model = m_controller.GetModel()) tables.emplace_back(model->GetName(), BuildTable(*model));
  }
  if (current >= 0) m_controller.SwitchToLayer(current);
  return tables;
}

int StepTableExporter::Export() {
  // Must come before the tables, whose option cells use the collected links. It leaves the last
  // layer's numbering in place, which BuildTable replaces for each layer it writes.
  CollectLinks();
  const QString extension = m_targetPath.right(3).toUpper();
  if (extension == QLatin1StringView("CSV")) {
    m_separator = u',';
    QString text = HeaderRow().join(m_separator) + kCrLf;
    for (auto& [name, rows] : CollectLayerTables())
      for (const QStringList& row : rows) text += row.join(m_separator) + kCrLf;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the old table.
    QSaveFile file(m_targetPath);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(text.toUtf8());
    return file.commit() ? 1 : 0;
  }
  if (extension == QLatin1StringView("XLS")) {
    m_separator = u'\t';
    // The Layer column belongs to comma-separated tables only.
    std::erase(columns, static_cast<unsigned char>(kColumnLayer));
    // One worksheet per layer, in layer order, named after the layer. The
    // workbook is written beside the target and then moved over it, so a
    // failed export leaves the target as it was.
    WorkbookWriter workbook;
    // Built after the Layer column has been taken out, so that header and rows have the same
    // columns.
    const QStringList header = HeaderRow();
    for (auto& [name, rows] : CollectLayerTables()) AddTextSheetToWorkbook(workbook, name, header, rows);
    QString work = m_targetPath;
    // Inserted before the dot and the three letters of the suffix: "steps.xls" is first written as
    // "steps_TEMP.xls".
    work.insert(work.size() - 4, QStringLiteral("_TEMP"));
    if (!workbook.Save(work)) {
      QFile::remove(work);
      return 0;
    }
    return MoveWorkbook(m_targetPath, work) ? 1 : 0;
  }
  // With another extension nothing is written and the result is 0, as for a failure.
  return 0;
}

void StepTableExporter::AddTextSheetToWorkbook(WorkbookWriter& workbook, const QString& name, const QStringList& header,
                                               const std::vector<QStringList>& rows) {
  WorkbookWriter::Sheet& sheet = workbook.AddSheet(name);
  // The header fills row 0, so table row r goes to sheet row r + 1. The writer counts both rows
  // and columns from 0.
  for (int c = 0; c < header.size(); ++c) sheet.SetCell(0, c, header[c]);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
      sheet.SetCell(r + 1, c, rows[static_cast<std::size_t>(r)][c]);
}

bool StepTableExporter::MoveWorkbook(const QString& target, const QString& source) {
  // A rename within one folder replaces the target in one step.
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error);
  // A failed move removes the temporary workbook, so no stray file remains beside the target.
  if (error) QFile::remove(source);
  return !error;
}

}  // namespace vorrel
