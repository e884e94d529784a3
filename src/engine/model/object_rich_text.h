#pragma once

// The rich text of a diagram object from text runs.

#include "engine/util/rich_text_conversion.h"

namespace vorrel {

class DiagramObject;

// TextRunsToRtf for the text of an object: a box's text starts with a tab
// per level of its depth; any other object's text, and no object, with none.
void TextRunsToRtf(TextRunArray& runs, MemoryBlock& richText, const DiagramObject* object);

}  // namespace vorrel
