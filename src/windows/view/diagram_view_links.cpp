// Following a box's links from its link menus: the n-th LINKTO reference
// (or LINK label) of the box leads to the partner entry with the same label,
// on the layer the entry names.

#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_array.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "engine/view/undo_step.h"
#include "windows/dialogs/create_link_dialog.h"
#include "windows/dialogs/create_linkto_dialog.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/more_attachments_dialog.h"

namespace vorrel {

namespace {

constexpr int kUndefinedLayerText = 6088;

constexpr int kCreateLinkTitle = 6702;
constexpr int kCreateLinkToTitle = 6701;

DiagramView::CreateLinkQuestion& CreateLinkHook() {
  static DiagramView::CreateLinkQuestion question;
  return question;
}

DiagramView::LinkToQuestion& LinkToHook() {
  static DiagramView::LinkToQuestion question;
  return question;
}

DiagramView::MoreListQuestion& MoreListHook() {
  static DiagramView::MoreListQuestion question;
  return question;
}

// Asks for a row of the full list, through the hook if one is set. The dialog's negative result
// becomes an empty optional, which keeps Cancel apart from row 0, a valid choice.
std::optional<int> AskMoreList(QWidget* parent, const QStringList& labels) {
  if (MoreListHook()) return MoreListHook()(labels);
  const int chosen = MoreAttachmentsDialog::Choose(labels, parent);
  if (chosen < 0) return std::nullopt;
  return chosen;
}

}  // namespace

void DiagramView::SetMoreListQuestion(MoreListQuestion question) { MoreListHook() = std::move(question); }

void DiagramView::SetCreateLinkQuestion(CreateLinkQuestion question) { CreateLinkHook() = std::move(question); }

void DiagramView::SetLinkToQuestion(LinkToQuestion question) { LinkToHook() = std::move(question); }

// Writes the statements in a fixed order: first the LINKTO on the current box, then, for a new
// link, the switch to the chosen layer and the LINK on the target box. The statements go in
// through the Editor, and the boxes follow when the layer is rebuilt.
void DiagramView::OnLinkTo() {
  ViewController& controller = GetController();
  LayerList& layers = controller.GetLayerList();
  DiagramModel* model = controller.GetModel();
  if (!model || !GetCurrentBox()) return;
  QStringList existing;
  // The flag 1 selects LINKTO references, as in OnCreateLink. This list goes to the hook; the
  // dialog works from the layer list itself.
  layers.CollectLinkLabels(existing, 1);
  std::optional<LinkToChoice> choice;
  if (LinkToHook()) {
    choice = LinkToHook()(existing);
  } else {
    CREATE_LINKTO_DLG dialog(layers, this);
    if (dialog.exec() == QDialog::Accepted) choice = dialog.GetChoice();
  }
  if (!choice || choice->label.trimmed().isEmpty()) return;
  const QString label = choice->label.trimmed();
  DiagramModel* chosen = layers.GetAt(choice->layer);
  // An index without a layer is taken as the current layer, so the link then stays within it and
  // no switch takes place.
  if (!chosen) chosen = model;
  EditorPartner* editor = controller.GetEditView();
  QString text = label;
  // A link to another layer carries that layer's reference after a colon, replacing one already
  // typed: "PAY:L1" aimed at a layer with reference "L2" becomes "PAY:L2".
  if (chosen != model) text = label.section(u':', 0, 0) + u':' + chosen->GetReference();
  if (editor) editor->InsertLinkToStatement(text);
  if (!choice->pickedExisting) {
    text = label;
    // The way back names the layer being left: with label "PAY" and a current layer "L1" the
    // target box gets "PAY:L1".
    if (choice->twoWay) text += u':' + model->GetReference();
    if (chosen != model) {
      // The layer being left is rebuilt now, because the rebuild at the end reaches only the layer
      // that is current by then.
      model->RebuildFromStatements(1);
      controller.RecordUndo(kUndoSwitchLayer, layers.GetCurrentLayerIndex(), nullptr, 0, 0, layers.IndexOf(chosen),
                            QString());
      controller.SwitchToLayerObject(chosen);
    }
    if (vorrel::Box* target = choice->box >= 0 ? chosen->GetBoxList()->GetAt(choice->box) : nullptr) {
      // The target is selected before the LINK is inserted, so that the statement goes to this box
      // and not to the one the link starts from.
      controller.GetSelection().SelectObject(target, 0);
      if (editor) editor->InsertLinkStatement(text);
    }
  }
  // The model is fetched again because a switch may have made another layer current.
  if (DiagramModel* current = controller.GetModel()) current->RebuildFromStatements(1);
  InvalidateRect(kWholeViewRect, true);
}

void DiagramView::OnCreateLink(CommandId id) {
  ViewController& controller = GetController();
  DiagramModel* model = controller.GetModel();
  if (!model || !GetCurrentBox()) return;
  const bool link = id == kCmdCreateLink;
  // Create Link offers the LINK labels of every layer, Create LinkTo the
  // LINKTO references.
  QStringList existing;
  controller.GetLayerList().CollectLinkLabels(existing, link ? 0 : 1);
  const QString title = LoadResourceString(link ? kCreateLinkTitle : kCreateLinkToTitle);
  std::optional<LinkAnswer> answer;
  if (CreateLinkHook()) {
    answer = CreateLinkHook()(existing, title);
  } else {
    CREATE_LINK_DLG dialog(this);
    dialog.SetTitle(title);
    dialog.SetEntries(existing);
    if (dialog.exec() == QDialog::Accepted) answer = LinkAnswer{dialog.GetLabel(), dialog.GetLayerReference()};
  }
  // A blank label counts as Cancel, so neither the script nor the layer is touched.
  if (!answer || answer->label.trimmed().isEmpty()) return;
  QString text = answer->label.trimmed();
  // Only a LINKTO takes a layer: "PAY" with reference "L2" gives "PAY:L2". For a LINK the
  // reference in the answer is ignored.
  if (!link && !answer->layerReference.trimmed().isEmpty()) text += u':' + answer->layerReference.trimmed();
  if (EditorPartner* editor = controller.GetEditView()) {
    if (link)
      editor->InsertLinkStatement(text);
    else
      editor->InsertLinkToStatement(text);
  }
  model->RebuildFromStatements(1);
  InvalidateRect(kWholeViewRect, true);
}

void DiagramView::OnLinkItem(CommandId id) {
  ViewController& controller = GetController();
  DiagramModel* model = controller.GetModel();
  auto* box = dynamic_cast<vorrel::Box*>(GetCurrentObject());
  if (!model || !box) {
    BeepNotice();
    return;
  }
  // The first range lists the box's LINKTO references, whose partners are
  // LINK labels; the second its LINK labels, whose partners are LINKTOs.
  const bool linkTo = id <= kCmdLastLinkItem;
  LinkArray& entries = linkTo ? model->GetBoxList()->GetLinkToEntries() : model->GetBoxList()->GetLinkLabels();
  const int position = box->GetPosition();
  // The offset within its own range is the entry's number, counted from 0: 32927 gives 2 in the
  // first range, and 32933 gives 2 in the second.
  int n = static_cast<int>(id - (linkTo ? kCmdFirstLinkItem : kCmdFirstLinkToItem));
  // The last id of each range, 32930 or 32946, stands for the full list instead of a fixed entry.
  // The chosen row replaces n, which relies on GetLabelsFor listing the entries in the order
  // FindNth counts them. Cancel leaves quietly, without the beep.
  if (id == kCmdLastLinkItem || id == kCmdLastLinkToItem) {
    QStringList labels;
    entries.GetLabelsFor(position, labels);
    const std::optional<int> row = AskMoreList(this, labels);
    if (!row) return;
    n = *row;
  }
  const int index = n >= 0 ? entries.FindNth(position, n) : -1;
  if (index < 0) {
    BeepNotice();
    return;
  }
  const LinkEntry entry = entries.GetAt(index);
  // An entry without a layer name stays on the current layer. One that names the current layer
  // also ends with target equal to model, so no switch is recorded.
  DiagramModel* target = model;
  if (!entry.m_layer.isEmpty()) {
    target = controller.GetLayerList().FindByNameOrReference(entry.m_layer);
    if (!target) {
      BeepNotice();
      ShowNotice(LoadResourceString(kUndefinedLayerText).replace(QLatin1String("%s"), entry.m_layer));
      return;
    }
  }
  // The partner is found before anything changes: a link that leads
  // nowhere leaves the layer and the selection as they were.
  BoxList* targetBoxes = target->GetBoxList();
  // The partner is sought in the opposite list: a LINKTO with label "PAY" looks for "PAY" among
  // the target layer's LINK labels. The result serves as a box position there, and a negative one
  // means no partner.
  LinkArray& partners = linkTo ? targetBoxes->GetLinkLabels() : targetBoxes->GetLinkToEntries();
  const int partner = partners.FindLabel(entry.m_label);
  vorrel::Box* found = partner >= 0 ? targetBoxes->GetAt(partner) : nullptr;
  if (!found) {
    BeepNotice();
    return;
  }
  if (target != model) {
    LayerList& layers = controller.GetLayerList();
    // Recorded before the switch, while GetCurrentLayerIndex still gives the layer to return to.
    controller.RecordUndo(kUndoSwitchLayer, layers.GetCurrentLayerIndex(), nullptr, 0, 0, layers.IndexOf(target),
                          QString());
    controller.SwitchToLayerObject(target);
  }
  // Selection, path recording and scrolling come after the switch, since the found box belongs to
  // the target layer.
  controller.GetSelection().SelectObject(found, 0);
  if (controller.GetPathList().IsRecording()) controller.AddBoxToPath(found, 0);
  ScrollToObject(found);
  controller.NotifyPanels();
  InvalidateRect(kWholeViewRect, true);
}

}  // namespace vorrel
