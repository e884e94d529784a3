#include "engine/platform/rtf_writer.h"

#include "engine/platform/rtf_reader.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace vorrel {

namespace {

struct FontKey {
  QString family;    // empty: none named, which reads back as none
  int charSet = -1;  // -1: none named
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

// A character format reduced to what the stream holds, with its font and
// colour as table indexes.
struct RunFormat {
  int font = 0;
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int colour = 0;  // 0: automatic
  friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

class Writer {
 public:
  explicit Writer(const QTextDocument& document) : m_document(document) {}
  QByteArray Write();

 private:
  RunFormat Reduce(const QTextCharFormat& format);
  // The format of the document's format table at that index.
  void WriteFormat(int formatIndex);
  void WriteText(QStringView text);
  // A control word or plain characters at the end of the body: a script
  // writes several on every line, and an append of a literal costs many
  // times the copy.
  void Put(const char* bytes, qsizetype size);
  template <qsizetype N>
  void Put(const char (&literal)[N]) {
    Put(literal, N - 1);
  }
  static void WriteEscapedChar(QByteArray& out, QChar c);

  const QTextDocument& m_document;
  // Each format of the document is reduced once: a long text has many runs
  // but few formats.
  const QList<QTextFormat> m_formats = m_document.allFormats();
  QHash<int, RunFormat> m_reduced;
  QList<FontKey> m_fonts;
  QList<QColor> m_colours;
  QByteArray m_body;
  RunFormat m_current;
  bool m_haveCurrent = false;
};

QByteArray Writer::Write() {
  // The fragments' texts are read from one copy of the document's text,
  // which holds each character at its document position: a long script has
  // a fragment or more on every line, and each would copy its own.
  const QString text = m_document.toRawText();
  const QStringView all(text);
  m_body.reserve(text.size() + 24 * m_document.blockCount());
  for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
    Put("\\pard");
    const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignRight)
      Put("\\qr ");
    else if (alignment & Qt::AlignHCenter)
      Put("\\qc ");
    else if (alignment & Qt::AlignJustify)
      Put("\\qj ");
    else
      Put("\\ql ");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      WriteFormat(fragment.charFormatIndex());
      WriteText(all.mid(fragment.position(), fragment.length()));
    }
    // The paragraph mark carries the format that starts the next paragraph,
    // where the document keeps it. The last mark is the stream's end.
    const QTextBlock next = block.next();
    if (next.isValid()) WriteFormat(next.charFormatIndex());
    Put("\\par\n");
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (int i = 0; i < m_fonts.size(); ++i) {
    out += "{\\f" + QByteArray::number(i);
    if (m_fonts[i].charSet >= 0) out += "\\fcharset" + QByteArray::number(m_fonts[i].charSet);
    out += ' ';
    for (QChar c : m_fonts[i].family) {
      // A semicolon would end the name.
      if (c == u';')
        out += "\\u59?";
      else
        WriteEscapedChar(out, c);
    }
    out += ";}";
  }
  out += "}\n";
  if (!m_colours.isEmpty()) {
    out += "{\\colortbl ;";
    for (const QColor& colour : m_colours) {
      out += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green()) + "\\blue" +
             QByteArray::number(colour.blue()) + ';';
    }
    out += "}\n";
  }
  out += m_body;
  out += "}\n";
  return out;
}

RunFormat Writer::Reduce(const QTextCharFormat& format) {
  RunFormat run;
  FontKey font;
  font.family = format.fontFamilies().toStringList().value(0);
  if (format.hasProperty(kRtfCharSetProperty))
    font.charSet = std::clamp(format.intProperty(kRtfCharSetProperty), 0, 255);
  run.font = static_cast<int>(m_fonts.indexOf(font));
  if (run.font < 0) {
    run.font = static_cast<int>(m_fonts.size());
    m_fonts.append(font);
  }
  if (format.hasProperty(QTextFormat::FontPointSize))
    run.halfPoints =
        std::clamp(qRound(format.fontPointSize() * 2), RtfReader::kMinHalfPoints, RtfReader::kMaxHalfPoints);
  run.bold = format.fontWeight() >= QFont::DemiBold;
  run.italic = format.fontItalic();
  run.underline = format.fontUnderline();
  run.strikeOut = format.fontStrikeOut();
  if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
    const QColor colour = format.foreground().color().toRgb();
    const QColor opaque(colour.red(), colour.green(), colour.blue());
    qsizetype index = m_colours.indexOf(opaque);
    if (index < 0) {
      index = m_colours.size();
      m_colours.append(opaque);
    }
    run.colour = static_cast<int>(index) + 1;
  }
  return run;
}

void Writer::WriteFormat(int formatIndex) {
  auto reduced = m_reduced.find(formatIndex);
  if (reduced == m_reduced.end())
    reduced = m_reduced.insert(formatIndex, Reduce(m_formats.value(formatIndex).toCharFormat()));
  const RunFormat run = *reduced;
  if (m_haveCurrent && run == m_current) return;
  m_current = run;
  m_haveCurrent = true;
  m_body += "\\plain\\f" + QByteArray::number(run.font) + "\\fs" + QByteArray::number(run.halfPoints);
  if (run.bold) m_body += "\\b";
  if (run.italic) m_body += "\\i";
  if (run.underline) m_body += "\\ul";
  if (run.strikeOut) m_body += "\\strike";
  m_body += "\\cf" + QByteArray::number(run.colour);
  m_body += ' ';
}

void Writer::WriteText(QStringView text) {
  // Printable ASCII other than the stream's own marks goes out as it is, a
  // run at a time.
  const auto plain = [](char16_t u) { return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}'; };
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size;) {
    qsizetype end = i;
    while (end < size && plain(text[end].unicode())) ++end;
    if (end > i) {
      const qsizetype at = m_body.size();
      m_body.resize(at + (end - i));
      char* out = m_body.data() + at;
      for (qsizetype k = i; k < end; ++k) *out++ = static_cast<char>(text[k].unicode());
      i = end;
      continue;
    }
    const QChar c = text[i++];
    if (c == u'\t')
      Put("\\tab ");
    else if (c == QChar::LineSeparator)
      Put("\\line ");
    else
      WriteEscapedChar(m_body, c);
  }
}

void Writer::Put(const char* bytes, qsizetype size) {
  const qsizetype at = m_body.size();
  m_body.resize(at + size);
  std::memcpy(m_body.data() + at, bytes, static_cast<std::size_t>(size));
}

void Writer::WriteEscapedChar(QByteArray& out, QChar c) {
  const char16_t u = c.unicode();
  if (u == u'\\' || u == u'{' || u == u'}') {
    out += '\\';
    out += static_cast<char>(u);
  } else if (u >= 0x20 && u < 0x7F) {
    out += static_cast<char>(u);
  } else if (u >= 0x7F) {
    out += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u)) + '?';
  }
  // Other control characters have no place in a text.
}

}  // namespace

QByteArray RtfWriter::Write(const QTextDocument& document) { return Writer(document).Write(); }

}  // namespace vorrel
