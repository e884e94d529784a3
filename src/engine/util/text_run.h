#pragma once

// Formatted text as runs of equally formatted characters: the form in which
// box, line and title texts travel between rich text, XML and HTML.

#include <QList>
#include <QString>

namespace vorrel {

struct TextRun {
  QString text;
  QString fontName;  // empty = not given
  int fontId = -1;   // character set; -1 = not given
  int size = -1;     // points; -1 = not given
  QString colour;    // "#RRGGBB"; empty = not given
  int bold = 0;
  int underline = 0;
  int italic = 0;
  int alignment = 0;  // 1 left, 2 right, 3 centre, 4 justified; 0 or -1 = not given

  void Reset();
  // Equal in every field but the text.
  bool SameFormat(const TextRun& other) const;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// What ends a paragraph inside the runs' text.
inline constexpr QChar kRunParagraphMark = u'\r';

// The runs of one text with the whole text of the runs and two numbers that
// only a line text uses (its position and location).
class TextRunArray {
 public:
  int GetSize() const { return static_cast<int>(m_runs.size()); }
  bool IsEmpty() const { return m_runs.isEmpty(); }
  const TextRun& operator[](int i) const { return m_runs[i]; }
  TextRun& operator[](int i) { return m_runs[i]; }
  QList<TextRun>::const_iterator begin() const { return m_runs.cbegin(); }
  QList<TextRun>::const_iterator end() const { return m_runs.cend(); }

  void Add(TextRun run) { m_runs.append(std::move(run)); }
  // Removes the runs only.
  void RemoveAll() { m_runs.clear(); }
  // No runs, both numbers -1, no text.
  void Reset();

  const QString& GetText() const { return m_text; }
  void SetText(QString text) { m_text = std::move(text); }
  void AppendText(const QString& text) { m_text += text; }
  // Takes a paragraph mark that ends the last run out of it (and the run
  // out of the array when nothing else was in it), and out of the whole
  // text when it ends with one; says whether the runs ended with one.
  bool DropFinalParagraphMark();

  int GetPosition() const { return m_position; }
  void SetPosition(int position) { m_position = position; }
  int GetLocation() const { return m_location; }
  void SetLocation(int location) { m_location = location; }

  friend bool operator==(const TextRunArray&, const TextRunArray&) = default;

 private:
  QList<TextRun> m_runs;
  int m_position = -1;
  int m_location = -1;
  QString m_text;
};

}  // namespace vorrel
