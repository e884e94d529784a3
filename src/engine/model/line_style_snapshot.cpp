#include "engine/model/line_style_snapshot.h"

#include "engine/model/diagram_object.h"

namespace vorrel {

void LineStyleSnapshot::Capture(DiagramObject& line, const LineAttributes& lineAttributes) {
  attributes = lineAttributes;
  text = line.GetText();
  richText.Assign(*line.GetRichText());
  style = line.GetStyle();
}

void LineStyleSnapshot::Restore(DiagramObject& line, LineAttributes& lineAttributes) const {
  lineAttributes = attributes;
  line.GetStyle() = style;
  line.GetRichText()->Assign(richText);
  // Last, so that a line laying its text out again sees the rest restored.
  line.SetText(text);
}

}  // namespace vorrel
