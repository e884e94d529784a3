#pragma once

// The formatted notes of a box as HTML span elements, for the box pages of
// published diagrams.

#include <QString>

namespace vorrel {

class BoxBase;
class TextRunArray;

// One span per run with text: its face, colour and size as a style, bold,
// italic and underline as elements, the text escaped and carriage returns
// as line breaks. Every element opened is closed again; a face is quoted
// and a colour that is not "#RRGGBB" is left out, so no run can break out
// of its span.
QString TextRunsToHtmlSpans(const TextRunArray& runs);
// The spans of the box's formatted notes; empty when it has none.
QString BoxRichTextToHtml(const BoxBase& box);

}  // namespace vorrel
