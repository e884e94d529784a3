/*
 * Hands the line's text to its end box as a prefix; an empty text gives a branch box a single
 * space and leaves other boxes alone.
 */
#include "engine/model/connector_line.h"

#include "engine/model/box.h"

namespace vorrel {

void ConnectorLine::MoveTextToEndBox() {
  if (!m_endBox) return;
  if (!m_text.isEmpty()) {
    m_endBox->SetTextPrefix(m_text);
  } else if (m_endBox->IsBranch()) {
    m_endBox->SetTextPrefix(QStringLiteral(" "));
  }
}

}  // namespace vorrel
