/*
 * Writes and reads the OLE items that follow the layers: an int32 count, then each item with the
 * index of its layer. Reading gathers the whole list before a layer receives anything, so a part
 * that fails midway leaves the layers untouched and is kept as raw bytes. Writing puts such bytes
 * back in place of a new list.
 */
#include "document/ole_item_part.h"

#include "document/cs_oleclt_item.h"
#include "document/diagram_model.h"
#include "document/ole_object_list.h"
#include "document/stored_document.h"
#include "platform/archive.h"

#include <memory>
#include <utility>
#include <vector>

namespace vorrel {

namespace {
// Two empty blocks and a rectangle: an item of the oldest form.
constexpr int kMinItemSize = 24;
}  // namespace

void WriteOleItemPart(Archive& ar, StoredDocument& document) {
  // The kept bytes begin with their own count, so they are written alone.
  if (!document.keptOleItems.isEmpty()) {
    ar.WriteBytes(document.keptOleItems);
    return;
  }
  // The count precedes the items in the stream, so they are gathered first; list elements of other
  // types are left out of both.
  std::vector<std::pair<const CS_OLECLT_ITEM*, int>> items;
  for (std::size_t layer = 0; layer < document.layers.size(); ++layer) {
    const OleObjectList* objects = document.layers[layer]->GetOleObjects();
    for (const ListElement* e = objects ? objects->GetFirst() : nullptr; e; e = e->GetNext()) {
      if (const auto* item = dynamic_cast<const CS_OLECLT_ITEM*>(e)) items.emplace_back(item, static_cast<int>(layer));
    }
  }
  ar.WriteInt32(static_cast<qint32>(items.size()));
  for (const auto& [item, layer] : items) item->Write(ar, layer);
}

void ReadOleItemPart(Archive& ar, StoredDocument& document) {
  const qint64 start = ar.GetPosition();
  if (document.layers.empty()) {
    document.keptOleItems = ar.Data().mid(start);
    return;
  }
  std::vector<std::pair<std::unique_ptr<CS_OLECLT_ITEM>, int>> items;
  try {
    const qint32 count = ar.ReadInt32();
    ar.CheckCount(count, kMinItemSize);
    for (qint32 i = 0; i < count; ++i) {
      auto item = std::make_unique<CS_OLECLT_ITEM>();
      // An item that gives no layer index goes to the first layer.
      const int layer = item->Read(ar).value_or(0);
      items.emplace_back(std::move(item), layer);
    }
  } catch (const ArchiveError&) {
    document.keptOleItems = ar.Data().mid(start);
    // Everything up to the end was kept, so the position moves there too.
    ar.Seek(ar.GetLength());
    return;
  }
  const int layerCount = static_cast<int>(document.layers.size());
  for (auto& [item, layer] : items) {
    // With 3 layers, index 2 stays 2, while 3 and -1 become 0.
    const int target = layer >= 0 && layer < layerCount ? layer : 0;
    if (OleObjectList* objects = document.layers[static_cast<std::size_t>(target)]->GetOleObjects())
      objects->Add(item.release());
  }
}

}  // namespace vorrel
