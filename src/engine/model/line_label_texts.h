#pragma once

// The rich text of the labels that lines take from the boxes they lead to:
// the label's characters as the box shows them. Composing a box's text in
// the text placer costs a text document per line, and a layout gives every
// line its label again; a box that shows only its own text yields the same
// label for the same text, so that result is kept from one layout to the
// next.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vorrel {

class Box;
class TEXT_PLACER_DLG;

class LineLabelTexts {
 public:
  explicit LineLabelTexts(TEXT_PLACER_DLG& placer) : m_placer(placer) {}

  // The rich text of label in end's composed text; empty when the text
  // does not start with it in parentheses.
  QByteArray RichTextOf(Box& end, const QString& label);
  // Ends a pass over the lines: the placer lets go of the last box, and
  // labels no line asked for in the pass are forgotten.
  void FinishPass();

 private:
  QByteArray Compose(Box& end, const QString& label);

  TEXT_PLACER_DLG& m_placer;
  // Keyed by the label and the box's rich text.
  QHash<QByteArray, QByteArray> m_kept;
  QHash<QByteArray, QByteArray> m_asked;
};

}  // namespace vorrel
