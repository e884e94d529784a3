#pragma once

// The pieces of laid-out object text: a placed run is a stretch of text of
// one format at its place, as an object keeps it; a layout run carries,
// while a layout works, its own text, the measures and the kind that tell
// where the text may break.

#include "engine/util/list_element.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

class CDC;

// A run as an object keeps it: no text of its own, but the stretch of the
// laid-out text's one string that it draws. A large diagram holds one or
// two of these per box, so they are kept small and side by side.
struct PlacedRun {
  int left = -1;
  int top = 0;
  int textStart = 0;
  int textLength = 0;
  qint16 fontIndex = 0;
  quint8 colourIndex = 0;
  quint8 line = 0;
  quint8 alignment = 1;  // 0 left, 1 centre, 2 right
};

// Kinds of layout runs.
enum LayoutRunKind : int {
  kRunStartsWord = 0,
  kRunContinuesWord = 1,  // no break before it
  kRunLineBreak = 2,
  kRunPlaced = 3,
  kRunSolidSeparator = 5,
  kRunDashedSeparator = 6,
  kRunDottedSeparator = 7,
};

class LayoutRun : public ListElement {
 public:
  LayoutRun() = default;
  explicit LayoutRun(const QString& text) : m_text(text) {}
  // Every field, the list id included.
  LayoutRun(const LayoutRun& other);
  LayoutRun& operator=(const LayoutRun&) = delete;

  // Position (-1, 0), font 0, colour 0, line 0, no text, centred, no
  // measures, kind 0 and id -1.
  void Reset();
  // Width and height of the text in the font selected on dc (both 0 for no
  // text), the font's ascent and the width of one blank after the text.
  void Measure(CDC* dc);

  const QString& GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  void AppendText(const QString& text) { m_text += text; }
  void AppendText(QChar c) { m_text += c; }

  int left = -1;
  int top = 0;
  qint16 fontIndex = 0;
  quint8 colourIndex = 0;
  quint8 line = 0;
  quint8 alignment = 1;  // 0 left, 1 centre, 2 right

  int width = 0;
  int height = 0;
  int ascent = 0;
  int spaceAfter = 0;
  int kind = kRunStartsWord;

 private:
  QString m_text;
};

}  // namespace vorrel
