// Layers of another document read into this one: the first replaces the
// current layer, the others are appended with references that do not clash,
// and links between the imported layers follow them to their new
// references. The other file is only read, and the open diagram changes
// only once the whole other document was read.

#include "engine/model/analysis_data.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_entry.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/compound_file_format.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/editor_partner.h"
#include "engine/script/link_change_record.h"
#include "engine/util/compound_storage.h"
#include "engine/view/view_controller.h"

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kUnableToReadFileId = 6513;

// The stream "Contents" of a compound file, or a plain document stream as
// the control saves it; empty (null) when the file is neither, is damaged
// or lacks the stream.
QByteArray ReadContentsStream(const QString& path) {
  try {
    const std::unique_ptr<CompoundStorage> storage = OpenCompoundFile(path);
    if (!storage || !storage->HasStream(CompoundStorage::ContentsStreamName())) return {};
    return storage->ReadStream(CompoundStorage::ContentsStreamName());
  } catch (const ArchiveError&) {
    return {};
  }
}

bool Contains(const std::vector<int>& numbers, int n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

}  // namespace

int ViewController::ImportDocumentFile(const QString& path, int renumber, int mark,
                                       const DocumentLayersReader& read) {
  const QByteArray contents = ReadContentsStream(path);
  int result = 0;
  if (!contents.isEmpty()) {
    SendMessage(GetFrame(), kMsgCommand, kCmdEditorView);
    ClearSelection();
    result = ImportLayers(contents, renumber, mark, read);
  }
  if (!result) {
    if (m_notice) m_notice->ShowMessage(LoadResourceString(kUnableToReadFileId));
    return 0;
  }
  if (GetModel()) {
    SendMessage(GetEditView(), kMsgReloadScript);
    SendMessage(GetEditView(), kMsgRefresh);
  }
  InvalidateView();
  return result;
}

int ViewController::ImportLayers(const QByteArray& contents, int renumber, int mark,
                                 const DocumentLayersReader& read) {
  const std::unique_ptr<LayerList> layers = read(contents);
  if (!layers || layers->GetLayerCount() == 0) return 0;
  LayerList& source = *layers;
  DiagramModel* current = GetModel();
  if (!current) return 0;

  // Nothing can fail from here on.
  int maxRef = -1;
  std::vector<DiagramModel*> existing;
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    existing.push_back(layer);
    maxRef = std::max(maxRef, layer->GetReference().toInt());
  }
  const QString currentRef = current->GetReference();
  const int home = m_layers->IndexOf(current);

  // Takes an imported layer into this document at position.
  auto adopt = [&](int position, const QString& newRef) {
    auto* layer = static_cast<DiagramModel*>(source.GetFirst());
    source.Unlink(layer);
    m_layers->InsertAt(position, layer);
    layer->SetLayerList(m_layers.get());
    layer->SetAnalysisData(&m_layers->GetAnalysisData());
    layer->SetSourceReference(layer->GetReference());
    layer->SetSourceName(layer->GetName());
    if (renumber) layer->SetReference(newRef);
    // Marked while the data fields are joined; the mark stays for a single
    // layer import.
    layer->SetImportMarker(1);
    return layer;
  };

  // The first layer takes the current layer's place; no undo step may keep
  // pointing into the layer that goes.
  m_undo.Clear();
  ClearSelection();
  m_selection.SetLists(nullptr);
  m_tracker.SetModel(nullptr);
  m_zoom.SetPageGrid(nullptr);
  m_layers->GetPageLayout().SetLayer(nullptr);
  adopt(home, currentRef);
  if (OleObjectList* items = current->GetOleObjects()) items->DeleteAll();
  m_layers->Unlink(current);
  delete current;
  existing.erase(std::find(existing.begin(), existing.end(), current));

  while (source.GetFirst()) {
    ++maxRef;
    m_layers->SetLastLayerNumber(m_layers->GetLastLayerNumber() + 1);
    adopt(m_layers->GetLayerCount(), QString::number(maxRef));
  }
  m_layers->RenumberObjects();

  for (int i = 0; i < m_layers->GetLayerCount(); ++i) m_layers->GetAt(i)->SetImportMarker(0);
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    if (std::find(existing.begin(), existing.end(), layer) == existing.end()) layer->SetImportMarker(1);
  }
  m_layers->MergeImportedDataFields();
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    if (layer->GetImportMarker()) layer->SetImportMarker(mark == 1 ? 1 : 0);
  }

  SwitchToLayer(home);
  GetPathList().Reset();
  PostMessage(GetFrame(), kMsgLayersChanged);
  return 1;
}

void ViewController::CollectImportLayers(std::vector<int>& numbers, const QString& reference, int which) {
  DiagramModel* current = GetModel();
  if (which < 0) {
    for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
      DiagramModel* layer = m_layers->GetAt(i);
      if (layer == current) continue;
      numbers.push_back(i);
      layer->SetImportMarker(0);
    }
    return;
  }
  int count = 0;
  for (int i = 0; i < m_layers->GetLayerCount(); ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    if (layer->GetImportMarker() != 1) continue;
    if (count++ != which) continue;
    layer->SetImportMarker(0);
    layer->SetReference(reference);
    numbers.push_back(i);
    return;
  }
}

void ViewController::RelinkImportedLayers(const std::vector<int>& existing) {
  if (existing.empty()) return;
  const int n = m_layers->GetLayerCount();
  QStringList oldRefs(n);
  QStringList newRefs(n);
  for (int i = 0; i < n; ++i) {
    DiagramModel* layer = m_layers->GetAt(i);
    if (!Contains(existing, i)) oldRefs[i] = layer->GetSourceReference();
    newRefs[i] = layer->GetReference();
  }
  for (int i = 0; i < n; ++i) {
    if (Contains(existing, i)) continue;
    SwitchToLayer(i);
    BoxList* boxes = GetModel()->GetBoxList();
    const LinkArray* lists[] = {&boxes->GetLinkLabels(), &boxes->GetLinkToEntries()};
    const int kinds[] = {LinkChangeRecord::kLinkLabels, LinkChangeRecord::kLinkToEntries};
    for (int l = 0; l < 2; ++l) {
      for (int k = 0; k < lists[l]->GetCount(); ++k) {
        const LinkEntry& item = lists[l]->GetAt(k);
        if (item.m_layer.isEmpty()) continue;
        const int j = FindSourceReference(item, oldRefs);
        if (j < 0) continue;
        LinkChangeRecord record{newRefs[j], k, item.m_position, kinds[l]};
        SendMessage(GetEditView(), kMsgRewriteLink, 0, reinterpret_cast<LPARAM>(&record));
      }
    }
  }
}

int ViewController::FindSourceReference(const LinkEntry& item, const QStringList& refs) {
  for (int j = 0; j < refs.size(); ++j) {
    if (!refs[j].isEmpty() && refs[j] == item.m_layer) return j;
  }
  return -1;
}

}  // namespace vorrel
