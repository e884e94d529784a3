#pragma once

// The font whose face, size and effects stand in for the empty fields of a
// text run read from an XML document.

#include "engine/platform/log_font.h"
#include "engine/util/text_run.h"

#include <QString>

namespace vorrel {

const LogFont& XmlRunDefaultFont();
// False for runs as a text without formatting reads back: no colour,
// effects or alignment, and the default face and size or none. Such a text
// stays plain text, so a plain box text, note or title comes back as it went.
bool XmlRunsCarryFormat(const TextRunArray& runs);

}  // namespace vorrel
