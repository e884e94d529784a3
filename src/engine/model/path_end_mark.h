#pragma once

// The analyzer's mark on the box where a played path ended, drawn in the
// path box colour. It is the style bit that also tells a pasted copy it was
// a top-level box; clearing the path marks clears it.

#include "engine/model/box.h"
#include "engine/model/style_attributes.h"

namespace vorrel {

inline bool HasPathEndMark(const Box& box) { return (box.GetStyle().flags & StyleAttributes::kTopLevelCopy) != 0; }

inline void SetPathEndMark(Box& box, bool on) {
  const quint8 flags = box.GetStyle().flags;
  box.GetStyle().flags = static_cast<quint8>(on ? (flags | StyleAttributes::kTopLevelCopy)
                                                 : (flags & ~StyleAttributes::kTopLevelCopy));
}

}  // namespace vorrel
