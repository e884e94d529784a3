/*
 * Turns an object into the depth that the general conversion overload takes.
 */
#include "engine/model/object_rich_text.h"

#include "engine/model/box.h"

namespace vorrel {

void TextRunsToRtf(TextRunArray& runs, MemoryBlock& richText, const DiagramObject* object) {
  // Null or a failed cast ends as depth 0.
  const auto* box = object && object->GetKind() == kBoxKind ? dynamic_cast<const Box*>(object) : nullptr;
  TextRunsToRtf(runs, richText, box ? box->GetDepth() : 0);
}

}  // namespace vorrel
