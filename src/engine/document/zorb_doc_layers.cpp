// The document's layer commands: create, switch, delete, properties and
// import of layers, and the page setup and page layout of the layers.

#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/layer_content_steps.h"
#include "engine/document/layer_file_import.h"
#include "engine/document/page_setup_command.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/editor_partner.h"
#include "engine/view/undo_step.h"

namespace vorrel {

namespace {
constexpr int kImportLayerTitle = 6010;
constexpr int kDeleteLayerQuestion = 6012;

}  // namespace

// Returns true when the id is one of the layer commands, even if nothing could be done (no next
// layer, empty list), and false only for ids that belong elsewhere. Callers can't read true as
// "something changed".
bool CZorbDoc::OnLayerCommand(CommandId id) {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  const int current = layers.GetCurrentLayerIndex();
  switch (id) {
    case kDocCmdCreateLayer:
      // The layer is created before its properties are shown, so cancelling that dialog leaves the
      // new layer in place.
      CreateLayerSteps();
      RunLayerProperties();
      return true;
    case kDocCmdNextLayerWrapping: {
      const int count = layers.GetLayerCount();
      // Guards the modulo below against a division by zero. With three layers and the last one
      // current, (2 + 1) % 3 gives 0, the first layer.
      if (count == 0) return true;
      BeforeLayerChange();
      SwitchLayerAndRefresh((current + 1) % count);
      return true;
    }
    case kDocCmdNextLayer:
    case kDocCmdPreviousLayer: {
      const int target = id == kDocCmdNextLayer ? current + 1 : current - 1;
      // These two commands stop at the ends of the list instead of wrapping.
      if (target < 0 || target >= layers.GetLayerCount()) return true;
      ActivateLayer(target, true);
      PostMessage(GetEditView(), kMsgReapplyZoom);
      return true;
    }
    case kDocCmdDeleteLayer:
      DeleteLayer(true);
      return true;
    case kDocCmdLayerProperties:
      RunLayerProperties();
      return true;
    case kDocCmdImportLayer:
    case kDocCmdImportSingleLayer:
      ImportLayer(id == kDocCmdImportSingleLayer);
      return true;
    case kDocCmdPageSetupCurrentLayer:
    case kDocCmdPageSetupAllLayers:
      RunPageSetup(id);
      return true;
    case kDocCmdPageLayout:
      RunPageLayout();
      return true;
    default:
      break;
  }
  if (InCommandRange(id, kDocCmdFirstLayerItem, kDocCmdLastLayerItem)) {
    // The layer items are a run of consecutive ids, so the distance from the first one is the
    // layer index: the first id plus 2 means index 2. An item past the last layer is swallowed
    // without effect.
    const int index = static_cast<int>(id - kDocCmdFirstLayerItem);
    if (index < layers.GetLayerCount()) ActivateLayer(index, true);
    return true;
  }
  return false;
}

// --- Create and delete.

void CZorbDoc::CreateLayerSteps() {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  DiagramModel* old = GetCurrentModel();
  if (!old) return;
  // Captions and data fields are taken from the old layer now, because after CreateLayer
  // GetCurrentModel gives the new layer, which receives these copies.
  const QStringList captions = old->GetProcessFieldNames();
  DataFieldList fields;
  fields.CopyFrom(old->GetDataFields());
  // Recorded before the layer exists, with the index of the layer that was current until then.
  controller.RecordUndo(kUndoNewLayer, layers.GetCurrentLayerIndex(), nullptr, 0, 0, -1, QString());
  BeforeLayerChange();
  controller.CreateLayer();
  PostMessage(GetEditView(), kMsgReapplyZoom);
  if (DiagramModel* created = GetCurrentModel()) {
    created->GetDataFields().CopyFrom(fields);
    created->GetProcessFieldNames() = captions;
  }
  AfterLayerChange();
  SetModifiedFlag(true);
}

void CZorbDoc::CreateNamedLayer(const QString& name) {
  // Works on whichever layer is current afterwards. CreateLayerSteps leaves at once when there is
  // no current layer to start from, and then nothing is named.
  CreateLayerSteps();
  if (DiagramModel* created = GetCurrentModel()) created->SetName(name);
}

void CZorbDoc::DeleteLayer(bool ask) {
  DiagramModel* model = GetCurrentModel();
  if (!model) return;
  if (ask && !AskYesNo(LoadResourceString(kDeleteLayerQuestion).arg(model->GetName()))) return;
  DeleteCurrentLayerSteps();
}

// The current layer goes with its analyzer paths, after its Editor text
// was read into it for the undo step.
void CZorbDoc::DeleteCurrentLayerSteps() {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  const int index = layers.GetCurrentLayerIndex();
  DeleteLayerPaths();
  ActivateLayer(index, true);
  ReadEditorText();
  // Has to come before DeleteCurrentLayer, while the layer and its text are still there to be
  // recorded.
  controller.RecordUndo(kUndoDeleteLayer, index, nullptr, 0, 0, -1, QString());
  controller.DeleteCurrentLayer();
  AfterLayerChange();
  layers.RebuildLayerNumbers();
  SetModifiedFlag(true);
}

// --- Properties.

void CZorbDoc::RunLayerProperties() {
  LayerList& layers = GetLayers();
  std::vector<LayerInfo> records;
  layers.CollectLayerInfo(records, 0);
  bool edited = false;
  // The dialog works on the collected records, not on the layers, so leaving here on a cancel
  // changes nothing in the document.
  if (!m_dialogs || !m_dialogs->RunLayerProperties(records, edited)) return;
  if (edited) ApplyLayerInfoTexts(records);
  // Texts and order are handled apart: the edited flag decides on the texts, while a new order is
  // found by looking at the records themselves.
  if (IsLayerOrderChanged(records)) layers.ApplyLayerOrder(records);
  layers.RebuildLayerNumbers();
  PostToMainFrame(kMsgLayersChanged);
  SetModifiedFlag(true);
}

// --- Import.

void CZorbDoc::ImportLayer(bool single) {
  if (!m_dialogs) return;
  const QString path = m_dialogs->AskImportLayerFile(LoadResourceString(kImportLayerTitle));
  if (path.isEmpty()) return;
  ImportLayerFile(path, single);
}

// Reads the layers of a file into the document. A single import then keeps only the layer the user
// picks, or a new one under the old name, and puts it where the current layer was. False means
// there was no current layer or the file was not read.
bool CZorbDoc::ImportLayerFile(const QString& path, bool single) {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  DiagramModel* model = GetCurrentModel();
  if (!model) return false;
  // Name, position and reference are saved before the import, because the layer they belong to is
  // replaced by it. toInt gives 0 for a reference that is not a number, and "0" is then what the
  // placed layer gets.
  const QString name = model->GetName();
  const int index = layers.GetCurrentLayerIndex();
  const int reference = model->GetReference().toInt();

  // Collected before the file is read and used after it, when the imported layers are relinked.
  std::vector<int> kept;
  controller.CollectImportLayers(kept, QString(), -1);
  // Imported layers stay marked for the choice of a single layer.
  if (!ImportDocumentFile(controller, path, single ? 0 : 1, single ? 1 : 0)) return false;
  controller.RelinkImportedLayers(kept);
  SetModifiedFlag(true);
  // The layer read in place of the current one stays current.
  ActivateLayer(index, false);
  // Without dialogs nobody can choose, so a single import ends here with every imported layer
  // kept.
  if (!single || !m_dialogs) return true;

  // The layers the import has just read in carry the import marker.
  std::vector<LayerInfo> marked;
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel* layer = layers.GetAt(i);
    if (layer->GetImportMarker() != 1) continue;
    marked.emplace_back();
    marked.back().Set(layer);
  }
  const int chosen = m_dialogs->RunImportSingleLayer(marked);
  DiagramModel* placed = nullptr;
  // Covers a cancelled choice as well as an empty list: with nothing marked, even index 0 is out
  // of range. The user still gets a layer under the old name.
  if (chosen < 0 || chosen >= static_cast<int>(marked.size())) {
    CreateNamedLayer(name);
    placed = GetCurrentModel();
  } else {
    placed = marked[static_cast<size_t>(chosen)].layer;
    controller.CollectImportLayers(kept, QString::number(reference), chosen);
  }
  RemoveMarkedLayers();
  PlaceImportedLayer(placed, index, reference);
  return true;
}

// Deletes by marker alone, so a layer that is to survive must not carry marker 1 by now. The last
// remaining layer stays, whatever its marker.
void CZorbDoc::RemoveMarkedLayers() {
  LayerList& layers = GetLayers();
  for (int i = 0; i < layers.GetLayerCount();) {
    // DeleteCurrentLayerSteps removes the current layer, so the one examined must be made current
    // first. After a deletion the index stands still because the next layer moves into its place;
    // stepping on would skip it.
    ActivateLayer(i, true);
    DiagramModel* layer = layers.GetAt(i);
    if (layer && layer->GetImportMarker() == 1 && layers.GetLayerCount() > 1)
      DeleteCurrentLayerSteps();
    else
      ++i;
  }
}

void CZorbDoc::PlaceImportedLayer(DiagramModel* layer, int index, int reference) {
  LayerList& layers = GetLayers();
  int from = layers.PositionOf(layer);
  if (from < 0) return;
  std::vector<LayerInfo> records;
  layers.CollectLayerInfo(records, 0);
  // The list may have become shorter since the index was saved: index 4 with three records becomes
  // 2.
  index = std::min(index, static_cast<int>(records.size()) - 1);
  while (from != index) {
    // Moves one place at a time, so the layers passed over keep their order among themselves. From
    // 3 to 1 the record goes to 2, then to 1.
    const int next = from < index ? from + 1 : from - 1;
    MoveLayerInfo(records, from, next);
    from = next;
  }
  layer->SetReference(QString::number(reference));
  if (IsLayerOrderChanged(records)) layers.ApplyLayerOrder(records);
  layers.RebuildLayerNumbers();
  PostToMainFrame(kMsgLayersChanged);
}

// --- Page setup and page layout.

void CZorbDoc::RunPageSetup(CommandId id) {
  // The document counts as modified only when the command reports that it did something.
  if (m_dialogs && RunPageSetupCommand(GetViewController(), *m_dialogs, m_notice, static_cast<int>(id)))
    SetModifiedFlag(true);
}

void CZorbDoc::RunPageLayout() {
  if (!m_dialogs || !RunPageLayoutCommand(GetViewController(), *m_dialogs, GetDocumentPath())) return;
  SetModifiedFlag(true);
  InvalidateDiagramView();
}

}  // namespace vorrel
