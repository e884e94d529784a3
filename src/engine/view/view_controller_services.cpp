// The controller's services for commands and dialogs: branches, directions,
// layout shapes and artists, centring, Analyzer path recording and printing,
// metafile output, label names, the page orientation and the refresh
// broadcasts.

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/cdc.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/emf_paint_device.h"
#include "engine/util/emf_writer.h"
#include "engine/util/metafile_writers.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <utility>

namespace vorrel {

namespace {

// Position lock modes that a direction change or an artist switches off.
constexpr int kAbsoluteLock = 1;
constexpr int kRelativeLock = 2;

// Layout shapes that suit a box of any type.
constexpr int kFirstAnyTypeShape = 39;
constexpr int kLastAnyTypeShape = 43;

// Box orientations are compared with only the low three bits of a direction: 10 & 7 is 2, so a
// direction of 10 matches a box whose orientation is 2.
constexpr int kDirectionMask = 7;
// A tree box's block ends one level deeper than its depth says.
constexpr int kTreeHeadType = 4;

const QString kLabelPattern = QStringLiteral("L0000");

// Runs fn on the connector lines and then the goto lines; a layer may lack either list.
void ForEachLineList(DiagramModel& model, auto fn) {
  if (LineList* lines = model.GetConnectorLines()) fn(*lines);
  if (LineList* lines = model.GetGotoLines()) fn(*lines);
}

// Sets the render mode for a scope and puts it back to screen drawing on
// every way out.
class RenderModeScope {
 public:
  // The mode in force before is not saved, so these scopes must not be nested: the end of the
  // inner one would put the rest of the outer one on screen drawing.
  explicit RenderModeScope(int mode) { SetRenderMode(mode); }
  ~RenderModeScope() { SetRenderMode(kRenderScreen); }
  RenderModeScope(const RenderModeScope&) = delete;
  RenderModeScope& operator=(const RenderModeScope&) = delete;
};

// Every box visible that the expand states show, and the layer's flag of
// folded boxes in step with it.
void ShowExpandedPaths(DiagramModel& model) {
  BoxList* boxes = model.GetBoxList();
  // Hiding everything first matters: the walk below only reveals boxes, so one that has just been
  // folded away would otherwise stay visible.
  boxes->HideAll();
  // The root is never drawn: its children head what shows.
  for (Box* top = model.GetRootBox()->GetFirstChild(); top; top = top->GetNextSibling()) top->ShowPath();
  model.SetHasHiddenBoxes(boxes->HasFoldedBox());
}

void ExpandEveryBox(DiagramModel& model) {
  model.GetRootBox()->SetSubtreeExpanded(1);
  ShowExpandedPaths(model);
}

}  // namespace

// --- Branches.

void ViewController::ToggleCollapse(Box* box) {
  DiagramModel* model = GetModel();
  if (!box || !model) return;
  model->GetBoxList()->ToggleCollapse(box);
  // A toggle can change what shows far below the box, so visibility is worked out again for the
  // whole layer before the layout runs.
  ShowExpandedPaths(*model);
  RelayoutAndRedraw(nullptr);
}

void ViewController::ExpandAllBoxes() {
  DiagramModel* model = GetModel();
  if (!model) return;
  // Recorded before the expand states change, while the folded state is still there to be
  // captured.
  RecordUndo(kUndoExpandAll, -1, model->GetBoxList(), 0, 0, -1, QString());
  ExpandEveryBox(*model);
  RelayoutAndRedraw(nullptr);
}

// Makes each layer current in turn, because the relayout works on the current model only.
// UpdateCurrent and RestoreCurrent bracket the walk so that the user ends on the layer they
// started from.
void ViewController::ExpandAllBoxesOnAllLayers() {
  m_layers->UpdateCurrent();
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    m_layers->SetCurrentIndex(i);
    AttachCurrentModel();
    DiagramModel* model = GetModel();
    // Layers with nothing folded are spared a relayout.
    if (!model || !model->HasCollapsedBoxes()) continue;
    ExpandEveryBox(*model);
    RelayoutAndRedraw(nullptr);
  }
  m_layers->RestoreCurrent();
  // The helpers are still bound to the last layer visited and must follow the restored one.
  AttachCurrentModel();
}

// --- Direction, layout shapes and artists.

void ViewController::SetDiagramDirection(int direction, int recordUndo) {
  DiagramModel* model = GetModel();
  if (!model) return;
  BoxList* boxes = model->GetBoxList();
  Box* root = model->GetRootBox();
  // Gives the box only if it hangs directly under the root, else null. Selected lines and deeper
  // boxes therefore don't count, and a selection made up of them turns the whole layer.
  auto isTopBox = [root](DiagramObject* object) {
    auto* box = dynamic_cast<Box*>(object);
    return box && box->GetParent() == root ? box : nullptr;
  };
  auto directionOf = [](const Box* box) { return box->GetFormat().Get(BoxFormat::Field::Orientation); };

  // Stays true unless the current object is a box and at least one top box is selected; then only
  // the selected structures turn. changed tells whether any of those points another way than
  // asked.
  bool whole = true;
  bool changed = false;
  if (dynamic_cast<Box*>(m_selection.GetCurrentObject())) {
    for (DiagramObject* object : m_selection.GetSelectedObjects()) {
      if (Box* box = isTopBox(object)) {
        whole = false;
        if (directionOf(box) != (direction & kDirectionMask)) changed = true;
      }
    }
  }
  // Both exits come before the undo step and the unlocking, so asking for the direction already in
  // force leaves history and locks alone.
  if (!whole && !changed) return;
  if (whole && model->GetDiagramDirection() == direction) return;

  if (recordUndo) RecordUndo(kUndoDiagramOrientation, -1, boxes, 0, 0, -1, QString());
  boxes->ClearPositionLock(kAbsoluteLock);
  boxes->ClearPositionLock(kRelativeLock);
  const int oldDirection = model->GetDiagramDirection();
  model->SetPreviousDirection(oldDirection);
  model->SetDiagramDirection(direction);

  if (whole) {
    ForEachLineList(*model, [](LineList& lines) { lines.ResetLineFlags(); });
    root->SetTreeDirection(direction);
  } else {
    boxes->ClearRotatedFlags();
    for (DiagramObject* object : m_selection.GetSelectedObjects()) {
      Box* box = isTopBox(object);
      if (!box || directionOf(box) == (direction & kDirectionMask)) continue;
      box->SetTreeDirection(direction);
      // The marks pick out the lines to reset. Clearing them before and after each structure keeps
      // the reset to this box's subtree, without leftovers from the one before.
      boxes->ClearSubtreeMarks();
      boxes->MarkSubtree(box);
      ForEachLineList(*model, [](LineList& lines) { lines.ResetMarkedLines(); });
      boxes->ClearSubtreeMarks();
    }
  }
  RelayoutAndRedraw(nullptr);
  if (!whole) {
    // Only the chosen structures turned: the layer keeps its direction.
    model->SetDiagramDirection(oldDirection);
    // The relayout has just stored the new direction as the previous one, so this has to be put
    // back as well.
    model->SetPreviousDirection(oldDirection);
  }
}

void ViewController::SetShapeOfSelectedBoxes(int shape) {
  DiagramModel* model = GetModel();
  if (!model || !m_selection.GetCurrentObject()) return;
  BoxList* boxes = model->GetBoxList();
  RecordUndo(kUndoClusterLayout, -1, boxes, 0, 0, -1, QString());
  for (Box* box : boxes->GetBoxes()) {
    if (!box->IsSelected()) continue;
    BoxFormat& format = box->GetFormat();
    // Shapes 39 to 43 pass for every box; any other, such as 38 or 44, needs the format's consent.
    // A box that refuses is skipped and keeps its shape while the rest of the selection changes.
    if (!format.IsShapeAllowed(shape) && (shape < kFirstAnyTypeShape || shape > kLastAnyTypeShape)) continue;
    format.SetShape(shape);
    boxes->ResetBoxMoveOfSubtree(box);
    if (LineList* lines = model->GetConnectorLines()) lines->ResetLinesOfBox(box);
  }
  RelayoutAndRedraw(nullptr);
}

// Rearranges the whole layer, not just the selection. Both kinds of position lock are dropped
// before the artist runs, so that no box is held in place against the new arrangement.
void ViewController::ApplyArtist(int artist) {
  DiagramModel* model = GetModel();
  if (!model) return;
  BoxList* boxes = model->GetBoxList();
  RecordUndo(kUndoClusterLayout, -1, boxes, 0, 0, -1, QString());
  boxes->ClearPositionLock(kAbsoluteLock);
  boxes->ClearPositionLock(kRelativeLock);
  boxes->ApplyArtist(artist);
  RelayoutAndRedraw(nullptr);
}

// --- Centring.

void ViewController::CenterDiagram() {
  DiagramModel* model = GetModel();
  if (!model) return;
  const Rect content = model->GetContentRect();
  const int pageWidth = model->GetPageGrid().GetPageSizeAsSize().cx;
  // Guards the division below.
  if (pageWidth <= 0) return;
  const int width = content.Width();
  // Centres over as many pages as the width needs. With pages 1000 wide and content 1200 wide
  // starting at 50, pages is 2 and dx is (2000 - 1200) / 2 - 50 = 350, so the content runs from
  // 400 to 1600 with 400 free on both sides. A width of exactly 1000 also counts as two pages.
  const int pages = width / pageWidth + 1;
  const int dx = (pages * pageWidth - width) / 2 - content.left;
  if (dx == 0) return;

  // The selection flags serve below to choose what moves, so the user's own selection has to go
  // first or it would be moved along with the top boxes.
  ClearSelection();
  BoxList* boxes = model->GetBoxList();
  DeploymentTableList* tables = model->GetDeploymentTables();
  for (Box* box : boxes->GetBoxes()) {
    // Boxes inside a deployment table are left out here, because the tables get the same shift on
    // their own below.
    if (box->IsTopLevel() && !(tables && tables->ContainsBox(box))) box->SetSelected(1);
  }
  boxes->MoveSelectedBy(dx, 0, 1);
  boxes->Deselect(nullptr, 0);
  if (tables) {
    for (ListElement* e = tables->GetFirst(); e; e = e->GetNext()) static_cast<DiagramObject*>(e)->MoveBy(dx, 0, 1);
  }
  RelayoutAndRedraw(nullptr);
}

// --- Analyzer paths.

void ViewController::ClearPathMarks() {
  // Reaches every layer through GetAt without switching, so the current layer and its bindings
  // stay as they are.
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    if (!layer) continue;
    layer->GetBoxList()->ClearTransientBits();
    ForEachLineList(*layer, [](LineList& lines) { lines.ClearPathMarks(); });
  }
}

// Returns 1 only when the box was also selected and shown. A 0 doesn't mean the box was left out
// of the path: with select off it may have been added all the same.
int ViewController::AddBoxToPath(Box* box, int select) {
  AnalysisData& paths = GetPathList();
  if (!paths.IsRecording() || !box) return 0;
  if (AnalysisPath* path = paths.GetCurrentPath()) {
    path->AddBox(box);
    paths.ComputeCandidates(box);
  }
  PostMessage(GetAnalyzerView(), kMsgPathRecordingEnded);
  if (!select) return 0;
  // Has to run before the selection moves on, since the line to mark leads from the box that is
  // still current.
  if (auto* current = dynamic_cast<Box*>(m_selection.GetCurrentObject())) current->MarkLineTo(m_viewWnd, box);
  m_selection.SelectObject(box, 0);
  SendToView(kMsgScrollToObject, 0, reinterpret_cast<LPARAM>(box));
  NotifyPanels();
  SendMessage(GetAnalyzerView(), kMsgPathStepShown);
  return 1;
}

// Besides answering, this makes pathIndex the current path and leaves it so; an index that can't
// be set gives 0.
int ViewController::PathTouchesCurrentLayer(int pathIndex) {
  AnalysisData& paths = GetPathList();
  if (!paths.SetCurrentPath(pathIndex)) return 0;
  return paths.GetCurrentPath()->HasStepInLayer(GetModel()) ? 1 : 0;
}

// Prints each layer that the current path touches, once, by making it current and sending the view
// a print command. The starting layer is restored and bound again at the end.
void ViewController::PrintAnalyzerPath(AnalyzerPrintFlags& flags) {
  const AnalysisPath* path = GetPathList().GetCurrentPath();
  if (!path) return;
  ClearSelection();
  m_layers->UpdateCurrent();
  flags.printPathOnly = (m_layers->GetPageLayout().options.flags & PageOptions::kPrintPathInfo) != 0;
  bool first = true;
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    // A cancel raised while one layer prints is picked up here, before the next layer is made
    // current, and the flag is reset as it is consumed.
    if (flags.printCancelled) {
      flags.printCancelled = 0;
      break;
    }
    m_layers->SetCurrentIndex(i);
    AttachCurrentModel();
    bool onLayer = false;
    for (int step = 0; step < static_cast<int>(path->GetSteps().size()) && !onLayer; ++step)
      onLayer = path->GetStepLayer(step) == i;
    if (!onLayer) continue;
    // first stays true across skipped layers, so the plain print command goes to the first layer
    // really printed and the direct one to those after it.
    SendToView(kMsgCommand, first ? kCmdFilePrint : kCmdFilePrintDirect);
    first = false;
  }
  flags.printPathOnly = 0;
  m_layers->RestoreCurrent();
  AttachCurrentModel();
  InvalidateView();
}

// --- Metafile output.

void ViewController::RenderMetafileContent(CDC* dc, const Rect& rect) {
  if (!dc) return;
  RenderModeScope metafile(kRenderMetafile);
  // Puts the rectangle's top left corner at the origin of the output, so a part from the middle of
  // the diagram starts at the output's edge.
  dc->SetWindowOrg(rect.left, rect.top);
  dc->SetWindowExt(rect.Width(), rect.Height());
  dc->IntersectClipRect(rect);
  const Pen oldPen = dc->SelectObject(Pen::Null());
  dc->FillRect(rect, Brush::Solid(RGB(255, 255, 255)));
  dc->SelectObject(oldPen);
  Draw(dc, rect);
}

QByteArray ViewController::RenderToMetafile(const QString& fileName, const Rect& rect, int oldStyle) {
  // No Windows metafile writer exists here: the old style gets the enhanced
  // form too, which the programs of this desktop read.
  Q_UNUSED(oldStyle);
  // The file name's ending alone picks the format, in any letter case; an empty name gives an
  // enhanced metafile that is returned but not saved.
  const bool svg = fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  const QByteArray bytes = svg ? RenderToSvg(rect) : RenderToEnhancedMetafile(rect);
  // The drawing is returned also when the file could not be written: the
  // callers check the file themselves.
  if (svg)
    WriteWholeFile(fileName, bytes);
  else if (!fileName.isEmpty())
    SaveEnhancedMetafile(bytes, fileName);
  return bytes;
}

QByteArray ViewController::RenderToEnhancedMetafile(const Rect& rect) {
  // Bounds include their last pixel while the frame measures the full size: a rectangle 192 wide
  // has bounds 0 to 191 and a frame width of 192 * 2540 / 96 = 5080.
  const Rect bounds(0, 0, rect.Width() - 1, rect.Height() - 1);
  // The frame in hundredths of a millimetre of a 96-dpi page.
  constexpr int kFrameUnitsPerInch = 2540;
  constexpr int kDotsPerInch = 96;
  const Rect frame(0, 0, MulDiv(rect.Width(), kFrameUnitsPerInch, kDotsPerInch),
                   MulDiv(rect.Height(), kFrameUnitsPerInch, kDotsPerInch));
  EmfWriter writer(bounds, frame);
  writer.IntersectClipRect(Rect(0, 0, rect.Width(), rect.Height()));
  {
    // The inner block ends the painter and then the device before Finish is called, so nothing is
    // still drawing when the writer closes its data.
    EmfPaintDevice device(writer, QSize(rect.Width(), rect.Height()));
    QPainter painter(&device);
    PainterDC dc(painter);
    RenderMetafileContent(&dc, rect);
  }
  return writer.Finish();
}

QByteArray ViewController::RenderToSvg(const Rect& rect) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(rect.Width(), rect.Height()));
  // The view box equals the size, so one drawing unit is one pixel of the output.
  generator.setViewBox(QRect(0, 0, rect.Width(), rect.Height()));
  {
    // QSvgGenerator writes out its document when painting ends, so the painter must be gone before
    // bytes is returned.
    QPainter painter(&generator);
    PainterDC dc(painter);
    RenderMetafileContent(&dc, rect);
  }
  return bytes;
}

// --- Labels, layer counter, page orientation and script blocks.

QString ViewController::NewLabelName() {
  const QString number = QString::number(m_layers->GetNextLabelNumber());
  QString name = kLabelPattern;
  // Cuts the pattern to make room for the digits: for 42 it keeps 5 - 2 = 3 characters, and "L00"
  // with "42" gives "L0042".
  if (number.size() < kLabelPattern.size()) name.truncate(kLabelPattern.size() - number.size());
  m_layers->SetNextLabelNumber(m_layers->GetNextLabelNumber() + 1);
  return name + number;
}

void ViewController::DecreaseLayerCounter(int n) { m_layers->SetLastLayerNumber(m_layers->GetLastLayerNumber() - n); }

// Compares orientation only, not size. A square counts as portrait, so 100 by 100 and 100 by 200
// match.
int ViewController::SameOrientation(int w1, int h1, int w2, int h2) {
  const int first = w1 > h1 ? PageLayout::kLandscape : PageLayout::kPortrait;
  const int second = w2 > h2 ? PageLayout::kLandscape : PageLayout::kPortrait;
  return first == second ? 1 : 0;
}

// The layer's page grid leads and the page layout follows. If the page is 297 by 210 and the
// printable area 190 by 277, the layout becomes landscape and the area 277 by 190; paper and
// printable size are swapped together so they keep matching.
void ViewController::SyncPageOrientation() {
  DiagramModel* model = GetModel();
  if (!model) return;
  const Size page = model->GetPageGrid().GetPageSizeAsSize();
  PageLayout& layout = m_layers->GetPageLayout();
  const Size body = layout.printableSize;
  if (SameOrientation(page.cx, page.cy, body.cx, body.cy)) return;
  layout.orientation = page.cx > page.cy ? PageLayout::kLandscape : PageLayout::kPortrait;
  std::swap(layout.paperSize.cx, layout.paperSize.cy);
  std::swap(layout.printableSize.cx, layout.printableSize.cy);
}

// Finds where the box's script block ends, either from the boxes or from the statements. Without a
// model, or without a box in the statement search, the result is -1. depth is optional and is
// written only in the statement search.
int ViewController::GetScriptBlockEnd(Box* box, int* depth, int byBoxes) {
  DiagramModel* model = GetModel();
  if (!model) return -1;
  if (byBoxes) return model->GetBoxList()->GetBlockEndLine(box);
  if (!box) return -1;
  // A tree head at depth 2 reports 3, other boxes their own depth.
  if (depth) *depth = box->GetDepth() + (box->GetBoxType() == kTreeHeadType ? 1 : 0);
  // A lasting side effect: the box's whole subtree is left expanded after the call.
  box->SetSubtreeExpanded(1);
  const Box* child = box->GetFirstChild();
  // The first child's first line is passed along with the box's last line; -1 stands for a box
  // without children.
  return model->GetStatements().FindBlockEnd(box->GetLastScriptLine(), child ? child->GetFirstScriptLine() : -1);
}

// --- Editor and refresh broadcasts.

void ViewController::SelectBoxInEditor(int boxNumber) { SendMessage(GetFrame(), kMsgSelectBoxInEditor, boxNumber, 0); }

void ViewController::NotifyMainWindowRefresh() { SendMessage(GetMainWindow(), kMsgRefresh, 1, 0); }

void ViewController::ReloadEditorAndRefreshAll() {
  SendMessage(GetEditView(), kMsgReloadScript);
  BroadcastMessage(kMsgRefresh, 0, 0);
  // Fetched after the reload and the broadcast, so the box count tested is the one they leave
  // behind. Only a layer that is still empty has its script applied.
  DiagramModel* model = GetModel();
  if (model && model->GetBoxList()->GetCount() == 0) SendMessage(GetEditView(), kMsgApplyScript);
  InvalidateView();
  PostMessage(GetMainWindow(), kMsgLayersChanged);
}

}  // namespace vorrel
