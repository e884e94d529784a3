#pragma once

// The script text of a structure dropped from the structure tool window,
// written from the default box texts.

#include <QString>

namespace vorrel {

struct StructureRequest;

class StructureTemplate {
 public:
  StructureTemplate() { Reset(); }
  // Type, box count and variant from the request; level of the first line.
  StructureTemplate(const StructureRequest& request, int level);

  void Reset();
  // Writes the structure's lines, after a HEAD line when it starts a new head.
  void Write(bool newHead);
  const QString& GetText() const { return m_text; }

 private:
  void AppendLine(int level, const QString& text);

  QString m_text;
  int m_structureType = 0;
  int m_level = 0;
  int m_boxCount = 1;
  int m_variant = 0;
};

// Inserts the character at the position, held within 0 and the text's length.
void InsertTextAt(QString& text, int position, QChar character);

}  // namespace vorrel
