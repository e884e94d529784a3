/*
 * Reads RTF into a QTextDocument in one pass. Braces save and restore the group state, backslashes
 * start controls, and other bytes gather in m_bytes. FlushBytes decodes those by the code page of
 * the font in force and hands the characters to AddChar, which files them by destination, as
 * document text or as a font name. Text of one format gathers in m_text until FlushText inserts
 * it. Pending bytes must be flushed before the font, code page, destination or group changes, or
 * they would be decoded and filed under the wrong state.
 */
#include "engine/platform/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorrel {

namespace {

// Longer control words are cut here; the rest of their letters is skipped.
constexpr int kMaxControlWordLength = 32;
// Sizes count in half points, so 24 stands for 12 points.
constexpr int kDefaultHalfPoints = 24;
constexpr int kWesternCodePage = 1252;
// Symbol fonts map their bytes one to one.
constexpr int kSymbolCodePage = 42;

// Where the characters of the current group go. It is part of the group state, so a closing brace
// brings back the outer destination.
enum class Destination { Text, Skip, FontTable, ColourTable };

enum class Word {
  Ansi,
  Mac,
  Pc,
  Pca,
  AnsiCodePage,
  DefaultFont,
  FontTable,
  ColourTable,
  SkipDestination,
  Font,
  FontCharSet,
  FontSize,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  StrikeOut,
  Colour,
  Plain,
  ParagraphDefault,
  AlignLeft,
  AlignRight,
  AlignCentre,
  AlignJustify,
  Paragraph,
  Line,
  Tab,
  Unicode,
  UnicodeSkip,
  Red,
  Green,
  Blue,
  Character,
};

struct WordInfo {
  Word word;
  char16_t character = 0;  // for Word::Character
};

// Built once on first use; the keys are literals, so the views stay valid. Lookup regards case:
// "\Par" is not found and has no effect.
const std::unordered_map<std::string_view, WordInfo>& WordTable() {
  static const std::unordered_map<std::string_view, WordInfo> table = {
      {"ansi", {Word::Ansi}},
      {"mac", {Word::Mac}},
      {"pc", {Word::Pc}},
      {"pca", {Word::Pca}},
      {"ansicpg", {Word::AnsiCodePage}},
      {"deff", {Word::DefaultFont}},
      {"fonttbl", {Word::FontTable}},
      {"colortbl", {Word::ColourTable}},
      // Destinations whose content is no text of the document.
      {"stylesheet", {Word::SkipDestination}},
      {"info", {Word::SkipDestination}},
      {"pict", {Word::SkipDestination}},
      {"object", {Word::SkipDestination}},
      {"objdata", {Word::SkipDestination}},
      {"fldinst", {Word::SkipDestination}},
      {"header", {Word::SkipDestination}},
      {"headerl", {Word::SkipDestination}},
      {"headerr", {Word::SkipDestination}},
      {"headerf", {Word::SkipDestination}},
      {"footer", {Word::SkipDestination}},
      {"footerl", {Word::SkipDestination}},
      {"footerr", {Word::SkipDestination}},
      {"footerf", {Word::SkipDestination}},
      {"footnote", {Word::SkipDestination}},
      {"pntext", {Word::SkipDestination}},
      {"listtable", {Word::SkipDestination}},
      {"listoverridetable", {Word::SkipDestination}},
      {"revtbl", {Word::SkipDestination}},
      {"rsidtbl", {Word::SkipDestination}},
      {"filetbl", {Word::SkipDestination}},
      {"generator", {Word::SkipDestination}},
      {"themedata", {Word::SkipDestination}},
      {"colorschememapping", {Word::SkipDestination}},
      {"latentstyles", {Word::SkipDestination}},
      {"datastore", {Word::SkipDestination}},
      {"xmlnstbl", {Word::SkipDestination}},
      {"nonshppict", {Word::SkipDestination}},
      {"f", {Word::Font}},
      {"fcharset", {Word::FontCharSet}},
      {"fs", {Word::FontSize}},
      {"b", {Word::Bold}},
      {"i", {Word::Italic}},
      {"ul", {Word::Underline}},
      {"uld", {Word::Underline}},
      {"uldb", {Word::Underline}},
      {"uldash", {Word::Underline}},
      {"ulw", {Word::Underline}},
      {"ulwave", {Word::Underline}},
      {"ulth", {Word::Underline}},
      {"ulnone", {Word::UnderlineNone}},
      {"strike", {Word::StrikeOut}},
      {"striked", {Word::StrikeOut}},
      {"cf", {Word::Colour}},
      {"plain", {Word::Plain}},
      {"pard", {Word::ParagraphDefault}},
      {"ql", {Word::AlignLeft}},
      {"qr", {Word::AlignRight}},
      {"qc", {Word::AlignCentre}},
      {"qj", {Word::AlignJustify}},
      {"par", {Word::Paragraph}},
      {"line", {Word::Line}},
      {"tab", {Word::Tab}},
      {"u", {Word::Unicode}},
      {"uc", {Word::UnicodeSkip}},
      {"red", {Word::Red}},
      {"green", {Word::Green}},
      {"blue", {Word::Blue}},
      {"emdash", {Word::Character, 0x2014}},
      {"endash", {Word::Character, 0x2013}},
      {"emspace", {Word::Character, 0x2003}},
      {"enspace", {Word::Character, 0x2002}},
      {"bullet", {Word::Character, 0x2022}},
      {"lquote", {Word::Character, 0x2018}},
      {"rquote", {Word::Character, 0x2019}},
      {"ldblquote", {Word::Character, 0x201C}},
      {"rdblquote", {Word::Character, 0x201D}},
  };
  return table;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unused
// bytes stay as they are.
constexpr std::array<char16_t, 32> kWestern80To9F = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside the table equal their Unicode values. Byte 0x93 takes entry 0x13, that is 19, and
// becomes 0x201C, a left double quote.
QString DecodeWestern(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += QChar(b >= 0x80 && b < 0xA0 ? kWestern80To9F[b - 0x80] : char16_t(b));
  }
  return out;
}

// Gives the code page for a font's character set. Numbers not listed, among them -1 for a font
// that named none, fall back to the code page of the document.
int CodePageForCharSet(int charSet, int ansiCodePage) {
  switch (charSet) {
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 255:
      return 437;
    default:
      return ansiCodePage;
  }
}

struct CharState {
  int font = -1;  // -1: the default font
  int halfPoints = kDefaultHalfPoints;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  // An index into the colour table. With an empty table even index 0 is out of range, and the text
  // gets no colour of its own.
  int colour = 0;
};

// The size and effects of a character state.
QTextCharFormat EffectsFormat(const CharState& chars) {
  QTextCharFormat format;
  // Divided as a floating-point number so that odd sizes keep their half: 21 gives 10.5 points.
  format.setFontPointSize(chars.halfPoints / 2.0);
  format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(chars.italic);
  format.setFontUnderline(chars.underline);
  format.setFontStrikeOut(chars.strikeOut);
  return format;
}

// All that a closing brace restores. OpenGroup saves a copy and goes on with the same values, so
// an inner group inherits from the outer one.
struct GroupState {
  CharState chars;
  Qt::Alignment alignment = Qt::AlignLeft;
  int unicodeSkip = 1;
  Destination destination = Destination::Text;
};

struct RtfFontEntry {
  QString name;
  int charSet = -1;
};

// Reads one text and is then used up, since m_finished is not reset. It keeps pointers into the
// RTF bytes, which must outlive it.
class Parser {
 public:
  Parser(const QByteArray& rtf, QTextDocument* document)
      : m_p(rtf.constData()), m_end(rtf.constData() + rtf.size()), m_cursor(document) {}

  void Run();

 private:
  void OpenGroup();
  void CloseGroup();
  void ReadControl();
  void ReadControlWord();
  void ReadControlSymbol(char c);
  void HandleWord(const WordInfo& info, bool hasParam, int param);

  void AddByte(char c);
  void AddChar(char16_t c);
  void FlushBytes();
  void FlushText();
  void Paragraph();
  void InsertPendingParagraph();
  void Finish();

  void BeginFontEntry(int number);
  void EndFontEntry();
  void EndColour();

  int CurrentCodePage() const;
  QString Decode(const QByteArray& bytes, int codePage);
  QTextCharFormat CurrentCharFormat() const;
  QTextBlockFormat CurrentBlockFormat() const;
  void CharsChanged() { m_formatDirty = true; }

  const char* m_p;
  const char* m_end;
  bool m_finished = false;

  GroupState m_state;
  std::vector<GroupState> m_stack;
  // Open groups beyond the depth limit; they are counted here and not on the stack.
  int m_overflowDepth = 0;
  int m_skipCount = 0;  // fallback characters still to skip after \u

  int m_ansiCodePage = kWesternCodePage;
  int m_defaultFont = 0;
  // Font tables hold a handful of fonts: a short list is quicker to make
  // and search than a hash.
  const RtfFontEntry* FindFont(int number) const;
  std::vector<std::pair<int, RtfFontEntry>> m_fonts;
  QList<QColor> m_colours;  // invalid = automatic colour
  // The number of the font entry being read, or -1 between entries.
  int m_entryFont = -1;
  int m_entryCharSet = -1;
  QString m_entryName;
  // -1 means not given, which tells an automatic colour from black.
  int m_red = -1, m_green = -1, m_blue = -1;

  QByteArray m_bytes;  // 8-bit text not yet decoded
  // One converter per code page. Invalid ones are kept as well, so an unknown code page is looked
  // up just once.
  std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;

  QTextCursor m_cursor;
  QString m_text;
  // The format shared by all characters in m_text.
  QTextCharFormat m_textFormat;
  // Makes the next character start a new run. Several changes in a row, as in "\b\i\fs20", thus
  // cost one new format instead of three.
  bool m_formatDirty = true;
  // A paragraph mark was read, but the block after it does not exist yet.
  bool m_pendingParagraph = false;
  QTextCharFormat m_paragraphCharFormat;
};

void Parser::Run() {
  while (m_p < m_end && !m_finished) {
    const char c = *m_p++;
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        ReadControl();
        break;
      case '\r':
      case '\n':
      case '\0':
        // Raw line ends only lay out the source; they are neither text nor counted as fallback
        // characters.
        break;
      default:
        // Comes before the semicolon tests, so a skipped fallback character cannot end a table
        // entry.
        if (m_skipCount > 0) {
          --m_skipCount;
        } else if (c == ';' && m_state.destination == Destination::FontTable) {
          EndFontEntry();
        } else if (c == ';' && m_state.destination == Destination::ColourTable) {
          EndColour();
        } else {
          AddByte(c);
        }
        break;
    }
  }
  Finish();
}

void Parser::OpenGroup() {
  FlushBytes();
  m_skipCount = 0;
  if (static_cast<int>(m_stack.size()) >= RtfReader::kMaxGroupDepth) {
    // Without this count, the closing braces of groups that were not saved would pop the states of
    // outer groups too early.
    ++m_overflowDepth;
    return;
  }
  m_stack.push_back(m_state);
}

void Parser::CloseGroup() {
  // Has to run before the state is restored, because the inner font and destination decide how
  // these bytes are decoded and where they go.
  FlushBytes();
  m_skipCount = 0;
  if (m_overflowDepth > 0) {
    --m_overflowDepth;
    return;
  }
  // Stores an entry whose closing semicolon is missing. After "{\f0 Arial;}" the semicolon has
  // already ended the entry, and the call does nothing.
  if (m_state.destination == Destination::FontTable) EndFontEntry();
  // The outermost group ends the stream; its state stays for the last
  // paragraph.
  if (m_stack.size() <= 1) {
    m_finished = true;
    return;
  }
  m_state = m_stack.back();
  m_stack.pop_back();
  // The outer format is back in force, so text that follows must not join the inner run.
  CharsChanged();
}

void Parser::ReadControl() {
  if (m_p >= m_end) return;
  const char c = *m_p;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    ReadControlWord();
  } else {
    ++m_p;
    ReadControlSymbol(c);
  }
}

// Reads letters, an optional signed number and one blank that belongs to the word: "\fs20 Text"
// gives "fs" and 20, and the text starts at "T".
void Parser::ReadControlWord() {
  char name[kMaxControlWordLength];
  int length = 0;
  bool cut = false;
  while (m_p < m_end && ((*m_p >= 'a' && *m_p <= 'z') || (*m_p >= 'A' && *m_p <= 'Z'))) {
    if (length < kMaxControlWordLength) {
      name[length++] = *m_p;
    } else {
      cut = true;
    }
    ++m_p;
  }
  bool hasParam = false;
  bool negative = false;
  qint64 value = 0;
  // A minus belongs to the number only when a digit follows; in "\b-x" the hyphen is text.
  if (m_p + 1 < m_end && *m_p == '-' && m_p[1] >= '0' && m_p[1] <= '9') {
    negative = true;
    ++m_p;
  }
  while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
    hasParam = true;
    // Past int range the value only saturates; the digits are still consumed.
    if (value <= INT_MAX) value = value * 10 + (*m_p - '0');
    ++m_p;
  }
  // A second blank would be text again.
  if (m_p < m_end && *m_p == ' ') ++m_p;
  // The negative limit is one larger, so -2147483648 is kept exactly. The sum above cannot
  // overflow 64 bits, as it stops growing once past the int range.
  const int param =
      static_cast<int>(negative ? -std::min<qint64>(value, qint64(INT_MAX) + 1) : std::min<qint64>(value, INT_MAX));

  const std::string_view word(name, length);
  if (word == "bin") {
    // Binary data is skipped whole in every destination; it may hold braces.
    FlushBytes();
    const qint64 count = hasParam && param > 0 ? param : 0;
    // Clamped to the bytes that remain, so a count that is too large moves to the end and not past
    // it.
    m_p += std::min<qint64>(count, m_end - m_p);
    return;
  }
  // A whole control word, with its number, counts as one fallback character and takes no effect.
  if (m_skipCount > 0) {
    --m_skipCount;
    return;
  }
  if (m_state.destination == Destination::Skip || cut) return;
  const auto& table = WordTable();
  const auto it = table.find(word);
  // Unknown words leave pending bytes unflushed, so the text on both sides is decoded as one run.
  if (it == table.end()) return;
  // The bytes came before the word, so they need the font and code page from before HandleWord
  // changes them.
  FlushBytes();
  HandleWord(it->second, hasParam, param);
}

void Parser::ReadControlSymbol(char c) {
  if (c == '\'') {
    int hex = 0;
    for (int i = 0; i < 2; ++i) {
      // With fewer than two hex digits nothing is added. The character that does not fit is left
      // for Run, as it may be a brace or a backslash.
      if (m_p >= m_end) return;
      const char h = *m_p;
      int digit;
      if (h >= '0' && h <= '9')
        digit = h - '0';
      else if (h >= 'a' && h <= 'f')
        digit = h - 'a' + 10;
      else if (h >= 'A' && h <= 'F')
        digit = h - 'A' + 10;
      else
        return;
      ++m_p;
      hex = hex * 16 + digit;
    }
    if (m_skipCount > 0) {
      --m_skipCount;
      return;
    }
    // Added as a raw byte, not decoded alone, because one character may span two escapes: in code
    // page 932, \'82\'a0 is a single letter.
    AddByte(static_cast<char>(hex));
    return;
  }
  if (m_skipCount > 0) {
    --m_skipCount;
    return;
  }
  switch (c) {
    case '\\':
    case '{':
    case '}':
      AddByte(c);
      break;
    case '*':
      // An ignorable destination: nothing in the group is ours.
      m_state.destination = Destination::Skip;
      break;
    case '~':
      // Bytes read earlier must reach the text before a character added directly, or the two would
      // change places.
      FlushBytes();
      AddChar(0x00A0);
      break;
    case '_':
      FlushBytes();
      AddChar(0x2011);
      break;
    case '-':
      FlushBytes();
      AddChar(0x00AD);
      break;
    case '\r':
    case '\n':
      // A backslash right before a line end acts as \par.
      FlushBytes();
      Paragraph();
      break;
    default:
      break;
  }
}

void Parser::HandleWord(const WordInfo& info, bool hasParam, int param) {
  // For switches such as bold: "\b" and "\b1" turn it on, "\b0" turns it off.
  const bool on = !hasParam || param != 0;
  CharState& chars = m_state.chars;
  switch (info.word) {
    case Word::Ansi:
      m_ansiCodePage = kWesternCodePage;
      break;
    case Word::Mac:
      m_ansiCodePage = 10000;
      break;
    case Word::Pc:
      m_ansiCodePage = 437;
      break;
    case Word::Pca:
      m_ansiCodePage = 850;
      break;
    case Word::AnsiCodePage:
      if (hasParam && param > 0 && param < 65536) m_ansiCodePage = param;
      break;
    case Word::DefaultFont:
      if (hasParam) m_defaultFont = param;
      // The current format may rest on the default font, so it has to be worked out again.
      CharsChanged();
      break;
    case Word::FontTable:
      m_state.destination = Destination::FontTable;
      break;
    case Word::ColourTable:
      m_state.destination = Destination::ColourTable;
      break;
    case Word::SkipDestination:
      m_state.destination = Destination::Skip;
      break;
    case Word::Font:
      if (!hasParam) break;
      // Inside the font table \f starts the definition of a font; elsewhere it selects one.
      if (m_state.destination == Destination::FontTable) {
        BeginFontEntry(param);
      } else {
        chars.font = param;
        CharsChanged();
      }
      break;
    case Word::FontCharSet:
      if (m_state.destination == Destination::FontTable && hasParam && param >= 0 && param <= 255)
        m_entryCharSet = param;
      break;
    case Word::FontSize:
      chars.halfPoints =
          hasParam ? std::clamp(param, RtfReader::kMinHalfPoints, RtfReader::kMaxHalfPoints) : kDefaultHalfPoints;
      CharsChanged();
      break;
    case Word::Bold:
      chars.bold = on;
      CharsChanged();
      break;
    case Word::Italic:
      chars.italic = on;
      CharsChanged();
      break;
    case Word::Underline:
      chars.underline = on;
      CharsChanged();
      break;
    case Word::UnderlineNone:
      chars.underline = false;
      CharsChanged();
      break;
    case Word::StrikeOut:
      chars.strikeOut = on;
      CharsChanged();
      break;
    case Word::Colour:
      chars.colour = hasParam ? param : 0;
      CharsChanged();
      break;
    case Word::Plain:
      // Alignment and the fallback count lie outside CharState, so \plain leaves them alone.
      chars = CharState();
      CharsChanged();
      break;
    case Word::ParagraphDefault:
      m_state.alignment = Qt::AlignLeft;
      break;
    case Word::AlignLeft:
      m_state.alignment = Qt::AlignLeft;
      break;
    case Word::AlignRight:
      m_state.alignment = Qt::AlignRight;
      break;
    case Word::AlignCentre:
      m_state.alignment = Qt::AlignHCenter;
      break;
    case Word::AlignJustify:
      m_state.alignment = Qt::AlignJustify;
      break;
    case Word::Paragraph:
      Paragraph();
      break;
    case Word::Line:
      // Breaks the line within the block, so the paragraph and its alignment go on.
      AddChar(QChar::LineSeparator);
      break;
    case Word::Tab:
      AddChar(u'\t');
      break;
    case Word::Character:
      AddChar(info.character);
      break;
    case Word::Unicode:
      if (hasParam) {
        // The value is a signed 16-bit number; anything outside is damage.
        const int unit = param < 0 ? param + 65536 : param;
        if (unit >= 0 && unit <= 0xFFFF) AddChar(static_cast<char16_t>(unit));
      }
      m_skipCount = m_state.unicodeSkip;
      break;
    case Word::UnicodeSkip:
      if (hasParam && param >= 0) m_state.unicodeSkip = param;
      break;
    case Word::Red:
      if (hasParam) m_red = std::clamp(param, 0, 255);
      break;
    case Word::Green:
      if (hasParam) m_green = std::clamp(param, 0, 255);
      break;
    case Word::Blue:
      if (hasParam) m_blue = std::clamp(param, 0, 255);
      break;
  }
}

void Parser::AddByte(char c) {
  if (m_state.destination == Destination::Skip) return;
  m_bytes.append(c);
}

void Parser::AddChar(char16_t c) {
  // Characters the document would take as structure (paragraph and frame
  // marks, objects) or that no text holds.
  if ((c < 0x20 && c != u'\t') || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1 ||
      c == QChar::ObjectReplacementCharacter)
    return;
  switch (m_state.destination) {
    case Destination::Text:
      if (m_formatDirty) {
        // The waiting run goes in with its own format before m_textFormat is replaced.
        FlushText();
        m_textFormat = CurrentCharFormat();
        m_formatDirty = false;
      }
      m_text += QChar(c);
      break;
    case Destination::FontTable:
      // Characters outside an entry, such as blanks between two of them, belong to no name.
      if (m_entryFont >= 0 && c != u'\t') m_entryName += QChar(c);
      break;
    case Destination::Skip:
    case Destination::ColourTable:
      // Text in a colour table, such as blanks between entries, is dropped; its colours arrive
      // through control words.
      break;
  }
}

// Decodes the whole run at once, so double-byte characters stay in one piece. The bytes are
// cleared before their characters are passed on.
void Parser::FlushBytes() {
  if (m_bytes.isEmpty()) return;
  const QString text = Decode(m_bytes, CurrentCodePage());
  m_bytes.clear();
  for (QChar c : text) AddChar(c.unicode());
}

void Parser::FlushText() {
  if (m_text.isEmpty()) return;
  // The block owed by the last paragraph mark must exist first, or this text would join the
  // paragraph before it.
  InsertPendingParagraph();
  m_cursor.insertText(m_text, m_textFormat);
  m_text.clear();
}

// A paragraph mark ends the paragraph with the paragraph format in force at
// that point. The block after it is made only when more text follows, so the
// mark before the end of the stream makes no empty last paragraph.
void Parser::Paragraph() {
  if (m_state.destination != Destination::Text) return;
  FlushText();
  // Of two marks in a row, the second makes the block owed by the first: "a\par\par b" gives "a",
  // an empty paragraph and "b".
  InsertPendingParagraph();
  // The block was mostly made with this format already; setting it again
  // costs the document an edit per paragraph.
  const QTextBlockFormat format = CurrentBlockFormat();
  if (m_cursor.blockFormat() != format) m_cursor.setBlockFormat(format);
  m_pendingParagraph = true;
  // Kept from the mark itself, because the character format may change before the next text
  // arrives.
  m_paragraphCharFormat = CurrentCharFormat();
}

void Parser::InsertPendingParagraph() {
  if (!m_pendingParagraph) return;
  m_pendingParagraph = false;
  // Uses the alignment in force now. If it changes before this paragraph's own mark, Paragraph
  // sets it again there.
  m_cursor.insertBlock(CurrentBlockFormat(), m_paragraphCharFormat);
}

void Parser::Finish() {
  FlushBytes();
  FlushText();
  // Text after the last mark has no mark of its own to set its paragraph format. With a mark
  // pending, the current block already has the right one.
  if (!m_pendingParagraph) m_cursor.setBlockFormat(CurrentBlockFormat());
}

void Parser::BeginFontEntry(int number) {
  // Ends a previous entry that had no semicolon before the new number replaces its own.
  EndFontEntry();
  m_entryFont = number;
  m_entryCharSet = -1;
  m_entryName.clear();
}

void Parser::EndFontEntry() {
  // Runs while the entry is still open, so the last bytes of the name are decoded with its
  // character set and added to it.
  FlushBytes();
  if (m_entryFont < 0) return;
  RtfFontEntry entry{m_entryName.trimmed(), m_entryCharSet};
  // A number defined twice keeps the later entry.
  const auto same = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f.first == m_entryFont; });
  if (same != m_fonts.end())
    same->second = std::move(entry);
  else
    m_fonts.emplace_back(m_entryFont, std::move(entry));
  m_entryFont = -1;
  m_entryCharSet = -1;
  m_entryName.clear();
}

// Position gives the index: in "{\colortbl;\red255;}" the lone semicolon makes entry 0 automatic,
// and entry 1 is red with green and blue taken as 0. \cf1 then picks the red.
void Parser::EndColour() {
  if (m_red < 0 && m_green < 0 && m_blue < 0) {
    m_colours.append(QColor());
  } else {
    m_colours.append(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
  }
  m_red = m_green = m_blue = -1;
}

const RtfFontEntry* Parser::FindFont(int number) const {
  for (const auto& [n, entry] : m_fonts) {
    if (n == number) return &entry;
  }
  return nullptr;
}

// Tries the selected font, then the default font, then the code page of the document. In the font
// table the character set of the entry being read decides, so \fcharset must come before the name.
int Parser::CurrentCodePage() const {
  if (m_state.destination == Destination::FontTable) return CodePageForCharSet(m_entryCharSet, m_ansiCodePage);
  const int font = m_state.chars.font >= 0 ? m_state.chars.font : m_defaultFont;
  const RtfFontEntry* entry = FindFont(font);
  if (!entry) entry = FindFont(m_defaultFont);
  return CodePageForCharSet(entry ? entry->charSet : -1, m_ansiCodePage);
}

QString Parser::Decode(const QByteArray& bytes, int codePage) {
  if (codePage == kWesternCodePage) return DecodeWestern(bytes);
  if (codePage == kSymbolCodePage) return QString::fromLatin1(bytes);
  // A reference into the map, so the converter made below is kept for later runs.
  auto& decoder = m_decoders[codePage];
  if (!decoder) {
    const QByteArray name =
        codePage == 10000 ? QByteArray("macintosh")
        : (codePage == 874 || (codePage >= 1250 && codePage <= 1258) || (codePage >= 932 && codePage <= 950))
            ? "windows-" + QByteArray::number(codePage)
            : "cp" + QByteArray::number(codePage);
    decoder = std::make_unique<QStringDecoder>(name.constData());
  }
  // Without a converter for the code page the Western one is the best guess.
  if (!decoder->isValid()) return DecodeWestern(bytes);
  // Forgets half a character left at the end of an earlier run, which would otherwise spoil the
  // start of this one.
  decoder->resetState();
  return decoder->decode(bytes);
}

QTextCharFormat Parser::CurrentCharFormat() const {
  const CharState& chars = m_state.chars;
  QTextCharFormat format = EffectsFormat(chars);
  const int font = chars.font >= 0 ? chars.font : m_defaultFont;
  const RtfFontEntry* it = FindFont(font);
  if (!it) it = FindFont(m_defaultFont);
  if (it) {
    if (!it->name.isEmpty()) format.setFontFamilies(QStringList{it->name});
    // Stored as a custom property, so the character set stays with the text in the document.
    if (it->charSet >= 0) format.setProperty(kRtfCharSetProperty, it->charSet);
  }
  // An index outside the table, or an automatic entry, leaves the foreground unset.
  if (chars.colour >= 0 && chars.colour < m_colours.size() && m_colours[chars.colour].isValid())
    format.setForeground(m_colours[chars.colour]);
  return format;
}

QTextBlockFormat Parser::CurrentBlockFormat() const {
  QTextBlockFormat format;
  format.setAlignment(m_state.alignment);
  return format;
}

bool StartsRichText(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

}  // namespace

// Returns true for RTF. Bytes without its opening mark are still loaded, as plain Western text in
// the default size, and give false.
bool RtfReader::Read(const QByteArray& rtf, QTextDocument* document) {
  // Clearing costs a document a good part of a short text's reading; an
  // empty one has nothing to lose, and every paragraph read sets its own
  // format.
  if (!document->isEmpty() || document->blockCount() != 1) document->clear();
  if (!StartsRichText(rtf)) {
    QString text = DecodeWestern(rtf);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    // Comes after the line ends are unified, since a lone carriage return would be removed here
    // and its line break lost.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    QTextCursor cursor(document);
    // Gives the block itself the default size, which holds even when the text is empty.
    cursor.setBlockCharFormat(EffectsFormat(CharState()));
    cursor.insertText(text, EffectsFormat(CharState()));
    return false;
  }
  // One edit for the whole text: the document is laid out once at its end
  // rather than after every paragraph, which made long scripts quadratic.
  QTextCursor edit(document);
  edit.beginEditBlock();
  Parser(rtf, document).Run();
  edit.endEditBlock();
  return true;
}

}  // namespace vorrel
