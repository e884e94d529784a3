/*
 * Saves the OLE items of all layers as one counted run and puts them back into their layers on
 * load. Each item is written with its layer's position in the list, which the reader uses to find
 * the layer again. Reading is all or nothing: a part that fails to parse is stored as raw bytes in
 * the document, and the writer puts those bytes out unchanged in place of a new list.
 */
#include "engine/document/ole_item_part.h"

#include "engine/document/cs_oleclt_item.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/archive.h"

#include <memory>
#include <utility>
#include <vector>

namespace vorrel {

namespace {
// Two empty blocks and a rectangle: an item of the oldest form.
constexpr int kMinItemSize = 24;
}  // namespace

void WriteOleItemPart(Archive& ar, LayerList& document) {
  if (!document.GetKeptOleItems().isEmpty()) {
    ar.WriteBytes(document.GetKeptOleItems());
    return;
  }
  std::vector<std::pair<const CS_OLECLT_ITEM*, int>> items;
  int layer = 0;
  for (ListElement* model = document.GetFirst(); model; model = model->GetNext(), ++layer) {
    const OleObjectList* objects = static_cast<DiagramModel*>(model)->GetOleObjects();
    for (const ListElement* e = objects ? objects->GetFirst() : nullptr; e; e = e->GetNext()) {
      if (const auto* item = dynamic_cast<const CS_OLECLT_ITEM*>(e)) items.emplace_back(item, layer);
    }
  }
  ar.WriteInt32(static_cast<qint32>(items.size()));
  for (const auto& [item, layer] : items) item->Write(ar, layer);
}

void ReadOleItemPart(Archive& ar, LayerList& document) {
  const qint64 start = ar.GetPosition();
  if (!document.GetFirst()) {
    document.SetKeptOleItems(ar.Data().mid(start));
    return;
  }
  // Items stay owned here until the whole part has parsed, so an error halfway frees them and
  // leaves the layers untouched.
  std::vector<std::pair<std::unique_ptr<CS_OLECLT_ITEM>, int>> items;
  try {
    const qint32 count = ar.ReadInt32();
    ar.CheckCount(count, kMinItemSize);
    for (qint32 i = 0; i < count; ++i) {
      auto item = std::make_unique<CS_OLECLT_ITEM>();
      const int layer = item->Read(ar).value_or(0);
      items.emplace_back(std::move(item), layer);
    }
  } catch (const ArchiveError&) {
    // The copy starts at the count, so writing it back needs no header.
    document.SetKeptOleItems(ar.Data().mid(start));
    ar.Seek(ar.GetLength());
    return;
  }
  std::vector<DiagramModel*> layers;
  for (ListElement* model = document.GetFirst(); model; model = model->GetNext())
    layers.push_back(static_cast<DiagramModel*>(model));
  const int layerCount = static_cast<int>(layers.size());
  for (auto& [item, layer] : items) {
    // With 3 layers, a stored 2 stays 2, while 5 or -1 becomes 0.
    const int target = layer >= 0 && layer < layerCount ? layer : 0;
    if (OleObjectList* objects = layers[static_cast<std::size_t>(target)]->GetOleObjects())
      objects->Add(item.release());
  }
}

}  // namespace vorrel
