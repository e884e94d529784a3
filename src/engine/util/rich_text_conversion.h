#pragma once

// Conversion between an object's stored rich text and its text runs (the
// form of the XML file, the automation interfaces and the text export), and
// the font of an imported text.

#include "engine/util/text_run.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QtGlobal>

#include <vector>

namespace vorrel {

class MemoryBlock;
struct LogFont;

// The character format of a stretch of rich text.
struct CharFormat {
  static constexpr quint32 kEffectBold = 1;
  static constexpr quint32 kEffectItalic = 2;
  static constexpr quint32 kEffectUnderline = 4;
  static constexpr quint32 kEffectStrikeOut = 8;

  quint32 effects = 0;
  QColor textColor = QColor(0, 0, 0);
  QString faceName;  // at most 31 characters
  int height = 0;    // twips
  quint8 charSet = 0;
  quint8 pitchAndFamily = 0;

  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A character format with the fields that hold for the whole of a selection
// (or that an edit sets): the effect bits under the mask, and the face,
// character set, size and colour where their mask bits are set.
struct MaskedCharFormat {
  static constexpr quint32 kMaskEffects = 0x0000000F;
  static constexpr quint32 kMaskCharSet = 0x08000000;
  static constexpr quint32 kMaskFace = 0x20000000;
  static constexpr quint32 kMaskColor = 0x40000000;
  static constexpr quint32 kMaskSize = 0x80000000;
  static constexpr quint32 kMaskAll = kMaskEffects | kMaskCharSet | kMaskFace | kMaskColor | kMaskSize;

  quint32 mask = 0;
  CharFormat format;

  friend bool operator==(const MaskedCharFormat&, const MaskedCharFormat&) = default;
};

// A rich-text character format as ours, and back; the masked form sets
// only the fields under its mask.
CharFormat CharFormatFromQt(const QTextCharFormat& qt);
QTextCharFormat CharFormatToQt(const CharFormat& format);
QTextCharFormat MaskedCharFormatToQt(const MaskedCharFormat& masked);

// The summary format of a text read from an XML file; -1 or an empty name
// means not given.
struct ImportedTextFormat {
  QString fontName;
  int size = -1;  // points
  int underline = -1;
  int italic = -1;
  int bold = -1;
};

// One run per stretch of equal format (face, size, colour, bold, italic,
// underline and paragraph alignment); a paragraph mark is a carriage return
// and a line break a vertical tab in the run text. With stripFirstTabs the
// tabs before the first letter leave the first run. The runs are replaced;
// the whole text and the two numbers are not touched.
void RtfToTextRuns(TextRunArray& runs, const MemoryBlock& richText, int stripFirstTabs);

// RtfToTextRuns into a fresh array, once per distinct text: an export
// converts the texts of thousands of lines, most of them alike ("Yes",
// "No"), and each conversion builds a document of its own.
class RtfRunCache {
 public:
  const TextRunArray& Convert(const MemoryBlock& richText, int stripFirstTabs);

 private:
  QHash<QByteArray, TextRunArray> m_runs[2];
};

// TextRunsToRtf once per distinct set of runs: an import gives thousands of
// lines the same label ("Yes", "No"), and each conversion builds a document
// of its own.
class TextRunRtfCache {
 public:
  // The rich text TextRunsToRtf writes for runs after leadingTabs tabs.
  QByteArray Convert(const TextRunArray& runs, int leadingTabs);

 private:
  struct Converted {
    TextRunArray runs;
    int leadingTabs = 0;
    QByteArray rtf;
  };
  QHash<QString, std::vector<Converted>> m_byText;
};

// The characters come from the whole text of the array, first prefixed in
// place with leadingTabs tabs (a box's depth); each run formats as many
// characters as its own text holds, starting after the tabs. Values a run
// does not give keep the default format, and a run without an alignment
// keeps the one the run before set.
void TextRunsToRtf(TextRunArray& runs, MemoryBlock& richText, int leadingTabs);

// A run with the format's attributes and no text; null gives a reset run.
TextRun TextRunFromCharFormat(const CharFormat* format);

// Drops every tab that stands before the first letter.
QString StripLeadingTabs(const QString& text);

// The name as a face-name field holds it: at most 31 characters.
void CopyFaceName(const QString& name, QString& face);

// The character format of a font: height in whole points as twips, face,
// character set, pitch and family, and the effects (bold only for a weight
// of exactly 700). The colour keeps its value.
void LogFontToCharFormat(CharFormat& format, const LogFont& font);
// The default font with the character format's character set, height,
// face and effects; pitch and family stay the default's.
void CharFormatToLogFont(LogFont& font, const CharFormat& format);
bool LogFontsEqual(const LogFont& a, const LogFont& b);
inline bool CharFormatsEqual(const CharFormat& a, const CharFormat& b) { return a == b; }

// Copies what the imported text gives (italic, underline, bold as weight,
// size as character height at 96 dots per inch, face name) into the font.
void ApplyRunFormatToLogFont(const ImportedTextFormat& text, LogFont& font);

}  // namespace vorrel
