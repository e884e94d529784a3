/*
 * Cuts tokens from a stored copy of the text. FirstToken must come first, as it sets the text,
 * delimiters and position that NextToken moves on from.
 */
#include "engine/util/string_tokenizer.h"

namespace vorrel {

QString StringTokenizer::FirstToken(const QString& text, const QString& delimiters) {
  m_text = text;
  m_delimiters = delimiters;
  m_position = 0;
  return NextToken();
}

QString StringTokenizer::NextToken() {
  const qsizetype size = m_text.size();
  while (m_position < size && m_delimiters.contains(m_text[m_position])) ++m_position;
  const qsizetype start = m_position;
  while (m_position < size && !m_delimiters.contains(m_text[m_position])) ++m_position;
  return m_text.mid(start, m_position - start);
}

}  // namespace vorrel
