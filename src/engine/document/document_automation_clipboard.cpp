// The automation members on the clipboard. They run the diagram view's own
// Copy, Cut and Paste commands, with the view's checks of what other
// programs put on the clipboard.

#include "engine/document/document_automation.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/object_list.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vorrel {

namespace {

// The diagram view's clipboard commands.
constexpr CommandId kEditCopyCommand = 57634;
constexpr CommandId kEditCutCommand = 57635;
constexpr CommandId kEditPasteCommand = 57637;

// What a paste can add to: boxes, free shapes and free lines.
int CountPastable(const DiagramModel* model) {
  int count = 0;
  if (!model) return count;
  for (DiagramModel::ObjectListSlot slot :
       {DiagramModel::kBoxListSlot, DiagramModel::kFreeShapeSlot, DiagramModel::kFreeLineSlot})
    if (ObjectList* list = model->GetObjectList(slot)) count += list->CountObjects();
  return count;
}

}  // namespace

bool DocumentAutomation::CopyObject() {
  DiagramObject* current = Current();
  MessageTarget* view = m_document.GetView(CZorbDoc::kDiagramView);
  if (!current || !view) return false;
  // An embedded object is not copied: the clipboard is only emptied.
  if (current->GetKind() == kOleObjectKind) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->clear();
    return false;
  }
  SendMessage(view, kMsgCommand, kEditCopyCommand);
  return true;
}

bool DocumentAutomation::CutObject() {
  MessageTarget* view = m_document.GetView(CZorbDoc::kDiagramView);
  if (!Current() || !view) return false;
  SendMessage(view, kMsgCommand, kEditCutCommand);
  m_document.SetModifiedFlag(true);
  return true;
}

bool DocumentAutomation::PasteObject() {
  MessageTarget* view = m_document.GetView(CZorbDoc::kDiagramView);
  if (!view) return false;
  // The view pastes nothing from a block it cannot read whole.
  const int before = CountPastable(Model());
  SendMessage(view, kMsgCommand, kEditPasteCommand);
  if (CountPastable(Model()) <= before) return false;
  m_document.SetModifiedFlag(true);
  return true;
}

}  // namespace vorrel
