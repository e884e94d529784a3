/*
 * Resets and compares formatted runs, and trims the paragraph mark at their end.
 */
#include "engine/util/text_run.h"

namespace vorrel {

void TextRun::Reset() {
  text.clear();
  fontName.clear();
  colour.clear();
  fontId = -1;
  size = -1;
  bold = 0;
  underline = 0;
  italic = 0;
  alignment = 0;
}

bool TextRun::SameFormat(const TextRun& other) const {
  return fontName == other.fontName && fontId == other.fontId && size == other.size && colour == other.colour &&
         bold == other.bold && underline == other.underline && italic == other.italic && alignment == other.alignment;
}

void TextRunArray::Reset() {
  m_runs.clear();
  m_position = -1;
  m_location = -1;
  m_text.clear();
}

// Takes one mark per call: a last run "ab\r\r" keeps its first. The whole text is tested
// separately because it is stored apart from the runs and need not match them.
bool TextRunArray::DropFinalParagraphMark() {
  if (m_runs.isEmpty() || !m_runs.last().text.endsWith(kRunParagraphMark)) return false;
  m_runs.last().text.chop(1);
  if (m_runs.last().text.isEmpty()) m_runs.removeLast();
  if (m_text.endsWith(kRunParagraphMark)) m_text.chop(1);
  return true;
}

}  // namespace vorrel
