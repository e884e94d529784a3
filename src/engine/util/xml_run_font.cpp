/*
 * Tells whether text runs differ from plain text in the default preference font, which is built on
 * the first call and then kept.
 */
#include "engine/util/xml_run_font.h"

#include "engine/platform/geometry.h"
#include "engine/util/preferences.h"

namespace vorrel {

const LogFont& XmlRunDefaultFont() {
  static const LogFont font = MakeDefaultPreferenceFont();
  return font;
}

bool XmlRunsCarryFormat(const TextRunArray& runs) {
  const LogFont& font = XmlRunDefaultFont();
  const int defaultPoints = -MulDiv(font.height, 72, 96);
  for (const TextRun& run : runs) {
    const bool plainFace = run.fontName.isEmpty() || run.fontName == font.faceName;
    // A size of -1 counts as plain, as does the default font's own size in points.
    const bool plainSize = run.size == -1 || run.size == defaultPoints;
    if (!plainFace || !plainSize || !run.colour.isEmpty() || run.bold || run.italic || run.underline ||
        run.alignment > 0)
      return true;
  }
  return false;
}

}  // namespace vorrel
