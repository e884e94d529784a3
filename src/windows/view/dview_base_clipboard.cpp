// The diagram view's clipboard commands: copy, cut and paste of diagram
// objects through the program's private block, the text form of copied
// boxes, and the picture of the whole layer.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/picture.h"
#include "engine/platform/archive.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/editor_partner.h"
#include "engine/util/preferences.h"
#include "engine/view/diagram_clipboard.h"
#include "engine/view/undo_step.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSvgRenderer>

namespace vorrel {

namespace {
constexpr int kClipboardFailedText = 6324;
// Room around the layer's objects in the layer picture.
constexpr int kPictureMargin = 15;
constexpr int kMaxPictureSide = 4096;
const QString kSvgMimeType = QStringLiteral("image/svg+xml");

bool IsCopyable(const DiagramObject* object, bool cut) {
  if (!object) return false;
  switch (object->GetKind()) {
    case kConnectorLineKind:
    case kTitleBoxKind:
      return false;
    case kOleObjectKind:
      return cut;
    case kFreeShapeKind:
      return !static_cast<const FreeShape*>(object)->IsDescriptionLabel();
    default:
      return true;
  }
}

// A copy of what the clipboard holds, to add a format to without losing
// the others.
QMimeData* CopyOf(const QMimeData* mime) {
  auto* copy = new QMimeData;
  if (!mime) return copy;
  for (const QString& format : mime->formats()) copy->setData(format, mime->data(format));
  return copy;
}

// The marked objects of the list become the selection, the first current.
void SelectMarked(Selection& selection, ObjectList* list) {
  if (!list) return;
  selection.SelectObject(nullptr, 0);
  DiagramObject* first = nullptr;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
    auto* object = static_cast<DiagramObject*>(e);
    if (!object->IsMarked()) continue;
    object->SetSelected(1);
    if (!first) first = object;
  }
  if (first) selection.SetCurrentAndRedraw(first);
}
}  // namespace

QClipboard* DviewBase::OpenClipboard() const {
  return m_clipboardOpener ? m_clipboardOpener() : QGuiApplication::clipboard();
}

// --- Enabling.

bool DviewBase::CanCopy(bool cut) const { return m_controller.IsIdle() && IsCopyable(GetCurrentObject(), cut); }

bool DviewBase::CanPaste() const {
  if (!m_controller.IsIdle()) return false;
  const QClipboard* clipboard = OpenClipboard();
  return clipboard && CanPasteFrom(clipboard->mimeData(), GetSelectedCount());
}

// --- Copy and cut.

void DviewBase::OnEditCopy() {
  DiagramObject* current = GetCurrentObject();
  if (!current) return;
  QClipboard* clipboard = OpenClipboard();
  // Embedded objects are not copied: the clipboard is only emptied.
  if (current->GetKind() == kOleObjectKind) {
    if (clipboard) clipboard->clear();
    return;
  }
  ObjectList* list = current->GetOwnerList();
  const std::unique_ptr<MemoryBlock> block = list ? list->CopySelectedToClipboard() : nullptr;
  if (clipboard) {
    auto* mime = new QMimeData;
    if (block) mime->setData(GetPrivateClipboardFormat(), block->Bytes());
    clipboard->setMimeData(mime);
  }
  CopyBoxesAsText();
}

int DviewBase::CopyBoxesAsText() {
  DiagramObject* current = GetCurrentObject();
  if (!current) return 0;
  if (current->GetKind() != kBoxKind) return current->GetKind();
  const QString text = SelectedBoxesAsText(*m_controller.GetModel()->GetBoxList());
  QClipboard* clipboard = OpenClipboard();
  if (!clipboard) return kBoxKind;
  // The private block stays beside the text.
  QMimeData* mime = CopyOf(clipboard->mimeData());
  mime->setText(text);
  clipboard->setMimeData(mime);
  return kBoxKind;
}

void DviewBase::OnEditCut() {
  DiagramObject* current = GetCurrentObject();
  DiagramModel* model = m_controller.GetModel();
  ObjectList* list = current ? current->GetOwnerList() : nullptr;
  if (!current || !model || !list) return;
  const int kind = current->GetKind();
  OnEditCopy();
  list->MarkSelected();
  ClearSelection();

  bool rewriteScript = false;
  switch (kind) {
    case kBoxKind: {
      auto* boxes = static_cast<BoxList*>(list);
      NotifyEditor(kMsgSnapshotScript);
      m_controller.RecordUndo(kUndoCutHierarchy, -1, nullptr, 0, 0, -1, QString());
      // A collapsed box goes with the boxes it hides.
      for (vorrel::Box* box : boxes->GetBoxes())
        if (box->IsMarked() && box->GetExpandState() != 1) MarkDescendants(box);
      boxes->ExpandMarkedBoxes();
      NotifyEditor(kMsgDeleteMarkedBoxLines);
      m_controller.SetNeedsRebuild();
      boxes->DeleteMarked();
      rewriteScript = true;
      break;
    }
    case kDeploymentTableKind:
      m_controller.RecordUndo(kUndoCutTable, -1, list, 0, 0, -1, QString());
      list->DeleteMarked();
      break;
    case kFreeShapeKind:
    case kFreeLineKind:
      // The step takes the marked objects out of the list and keeps them.
      if (m_controller.GetUndoManager().IsSnapshotFileAvailable() &&
          m_controller.RecordUndo(kUndoCutObject, -1, list, 0, 0, -1, QString()))
        break;
      // Without an undo history every selected object goes, not only the
      // current one.
      list->DeleteMarked();
      if (EditorPartner* editor = m_controller.GetEditView()) SendMessage(editor, kMsgApplyScript);
      BroadcastMessage(kMsgRefresh, 0, 0);
      break;
    default:
      list->DeleteMarked();
      break;
  }
  if (rewriteScript) {
    NotifyEditor(kMsgApplyScript);
    BroadcastMessage(kMsgRefresh, 0, 0);
  } else {
    m_controller.UpdatePageExtent();
    viewport()->update();
  }
}

void DviewBase::MarkDescendants(vorrel::Box* box) {
  for (vorrel::Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) {
    // Only the boxes the collapse hides: the others stay in the diagram.
    if (child->IsVisible()) continue;
    child->SetMark(1);
    MarkDescendants(child);
  }
}

// --- Paste.

int DviewBase::OnEditPaste() {
  // The box list gives pasted boxes no automatic default styles; the switch
  // is the user's again however the paste ends.
  qint32& assignStyles = GetPreferences().editor.assignStartStop;
  const qint32 keptSwitch = assignStyles;
  assignStyles = 0;
  const auto restore = qScopeGuard([&assignStyles, keptSwitch] { assignStyles = keptSwitch; });

  QClipboard* clipboard = OpenClipboard();
  DiagramModel* model = m_controller.GetModel();
  if (!clipboard || !model) return -1;
  const QMimeData* mime = clipboard->mimeData();
  int kind = -1;
  if (HasPrivateClipboardBlock(mime)) {
    const QByteArray block = mime->data(GetPrivateClipboardFormat());
    kind = GetClipboardBlockKind(block);
    if (kind < 0) return -1;
    if (kind == kBoxKind) {
      NotifyEditor(kMsgSnapshotScript);
      m_controller.RecordUndo(kUndoPasteHierarchy, -1, nullptr, 0, 0, -1, QString());
    }
    try {
      PasteFromClipboard(*model, block);
    } catch (const ArchiveError&) {
      // A block from another program or a damaged one: nothing was pasted.
      if (kind == kBoxKind) m_controller.GetUndoManager().DiscardLast();
      MessageBeep();
      return -1;
    }
  } else if (HasClipboardPicture(mime)) {
    FreeShapeList* shapes = GetFreeShapes(model);
    if (!shapes) return -1;
    shapes->SetMarkAll(0);
    if (!shapes->PasteClipboardPicture()) {
      MessageBeep();
      return -1;
    }
    // The picture is a pasted free shape, undone like one.
    static_cast<DiagramObject*>(shapes->GetLast())->SetMark(1);
    kind = kFreeShapeKind;
  } else {
    MessageBeep();
    return -1;
  }

  if (kind == kBoxKind) {
    SelectMarked(m_controller.GetSelection(), model->GetBoxList());
    m_controller.SetNeedsRebuild();
    NotifyEditor(kMsgInsertPastedScript);
    return kind;
  }
  ObjectList* list = model->GetListOfKind(kind);
  if (list && kind != kFreeShapeKind && kind != kFreeLineKind) {
    // Nothing of other kinds was read: the step must not take anything.
    list->SetMarkAll(0);
  }
  SelectMarked(m_controller.GetSelection(), list);
  m_controller.RecordUndo(kUndoPasteFree, kind, list, 0, 0, -1, QString());
  m_controller.UpdatePageExtent();
  viewport()->update();
  return kind;
}

// --- The layer's picture.

void DviewBase::OnCopyDiagramMetafile() {
  QClipboard* clipboard = OpenClipboard();
  DiagramModel* model = m_controller.GetModel();
  if (!clipboard || !model) {
    MessageBeep();
    return;
  }
  Rect extent = model->GetExtent();
  extent.InflateRect(kPictureMargin, kPictureMargin);
  const QByteArray metafile = m_controller.RenderToMetafile(QString(), extent, 0);
  const QByteArray svg = m_controller.RenderToSvg(extent);
  QSvgRenderer renderer(svg);
  if (metafile.isEmpty() || svg.isEmpty() || !renderer.isValid()) {
    const QString message = LoadResourceString(kClipboardFailedText);
    if (m_notice)
      m_notice->ShowMessage(message);
    else
      QMessageBox::warning(this, QString(), message);
    return;
  }
  // Programs that take no metafiles get the drawing as SVG and as an image,
  // of a size a clipboard can hold.
  QSize size(extent.Width(), extent.Height());
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
    size.scale(kMaxPictureSide, kMaxPictureSide, Qt::KeepAspectRatio);
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kEnhancedMetafileMimeType), metafile);
  mime->setData(kSvgMimeType, svg);
  mime->setImageData(image);
  clipboard->setMimeData(mime);
}

}  // namespace vorrel
