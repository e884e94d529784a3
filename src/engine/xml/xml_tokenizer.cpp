#include "engine/xml/xml_tokenizer.h"

#include "engine/xml/xml_dom_io.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace vorrel {

namespace {

// Internal entities may expand to at most this many characters in all.
constexpr qsizetype kEntityExpansionLimit = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool IsNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

constexpr bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// IsNameChar by table: a document has a name at every tag.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = IsNameChar(static_cast<unsigned char>(c));
  return table;
}();

// The same for ASCII alone: most names are, and one look-up per byte then
// also tells that the name needs no decoding.
constexpr std::array<bool, 256> kAsciiNameChars = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = IsNameChar(static_cast<unsigned char>(c));
  return table;
}();

// The bytes a text's scan stops at: its end ('<'), what makes it need
// decoding ('&', '\r'), what may begin a "]]>", what must be checked as a
// character XML carries (control characters, bytes past ASCII), and the
// NUL after the last byte of the source.
constexpr std::array<bool, 256> kTextStops = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n');
  for (const char c : {'<', '&', ']'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 of one character XML carries that starts with
// the byte past ASCII at p; 0 where there is none.
int XmlCharLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  int length = 0;
  char32_t code = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    code = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    code = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    code = c & 0x07;
  } else {
    return 0;
  }
  if (end - p < length) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (p[i] & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return code < kSmallest[length] || !IsXmlChar(code) ? 0 : length;
}

// Well-formed UTF-8 of characters XML carries.
bool IsXmlUtf8(const unsigned char* p, const unsigned char* end) {
  while (p < end) {
    // Most of a document is ASCII without control characters: eight bytes
    // at a time.
    while (end - p >= 8) {
      quint64 word;
      std::memcpy(&word, p, 8);
      constexpr quint64 kHigh = 0x8080808080808080ULL;
      constexpr quint64 kOnes = 0x0101010101010101ULL;
      // A byte at or above 0x80, or below 0x20.
      if ((word & kHigh) != 0 || ((word - 0x20 * kOnes) & ~word & kHigh) != 0) break;
      p += 8;
    }
    if (p >= end) break;
    const unsigned char c = *p;
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      ++p;
      continue;
    }
    const int length = XmlCharLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

}  // namespace

XmlTokenizer::XmlTokenizer(const QByteArray& text) {
  // The bytes are checked as characters XML carries as they are read, not
  // in a walk of their own: a text that is not is refused where it is met.
  if (!Transcode(text)) {
    m_failed = true;
    return;
  }
  // The scans of names and texts stop at the NUL that follows a byte
  // array's last byte; an array over raw bytes has none, and is copied.
  if (m_source.capacity() < m_source.size()) m_source = QByteArray(m_source.constData(), m_source.size());
  m_bytes = m_source.constData();
  m_end = m_source.size();
  if (At("<?xml") && m_end > 5 && IsSpace(m_bytes[5]) && !ReadDeclaration()) m_failed = true;
}

XmlTokenizer::Token XmlTokenizer::Fail() {
  m_failed = true;
  return kError;
}

bool XmlTokenizer::Transcode(const QByteArray& text) {
  const auto startsWith = [&](const char* bytes, qsizetype n) {
    return text.size() >= n && std::memcmp(text.constData(), bytes, static_cast<std::size_t>(n)) == 0;
  };
  if (startsWith("\xEF\xBB\xBF", 3)) {
    m_source = text.mid(3);
    return true;
  }
  // UTF-16, with its byte order mark or seen from its first character.
  if (startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) || startsWith("\0<", 2) || startsWith("<\0", 2)) {
    const bool little = startsWith("\xFF\xFE", 2) || startsWith("<\0", 2);
    QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    const qsizetype mark = startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) ? 2 : 0;
    const QString decoded = decoder(QByteArrayView(text).sliced(mark));
    if (decoder.hasError()) return false;
    m_source = decoded.toUtf8();
    return true;
  }
  m_source = text;
  // An encoding declaration other than UTF-8 names the decoder.
  if (!text.startsWith("<?xml")) return true;
  const qsizetype close = text.indexOf("?>");
  if (close < 0) return true;
  const QByteArray declaration = text.left(close);
  const qsizetype at = declaration.indexOf("encoding");
  if (at < 0) return true;
  const qsizetype open =
      declaration.indexOf('"', at) >= 0 &&
              (declaration.indexOf('\'', at) < 0 || declaration.indexOf('"', at) < declaration.indexOf('\'', at))
          ? declaration.indexOf('"', at)
          : declaration.indexOf('\'', at);
  if (open < 0) return false;
  const qsizetype end = declaration.indexOf(declaration[open], open + 1);
  if (end < 0) return false;
  const QByteArray name = declaration.mid(open + 1, end - open - 1);
  if (name.compare("UTF-8", Qt::CaseInsensitive) == 0 || name.compare("UTF8", Qt::CaseInsensitive) == 0) return true;
  QStringDecoder decoder(name.constData());
  if (!decoder.isValid()) return false;
  const QString decoded = decoder(text);
  if (decoder.hasError()) return false;
  m_source = decoded.toUtf8();
  return true;
}

bool XmlTokenizer::IsXmlSpan(qsizetype start, qsizetype end) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes);
  return IsXmlUtf8(bytes + start, bytes + end);
}

void XmlTokenizer::SkipSpaceFrom() {
  while (m_at < m_end && IsSpace(m_bytes[m_at])) ++m_at;
}

bool XmlTokenizer::ReadName(XmlPiece& name) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes);
  const qsizetype start = m_at;
  if (start >= m_end || !IsNameStart(bytes[start])) return false;
  // A local position: the bytes, read as chars, might alias the member.
  // The NUL after the last byte is no name character: the scans need no
  // bound of their own.
  qsizetype at = start;
  while (kAsciiNameChars[bytes[at]]) ++at;
  if (bytes[at] >= 0x80) return ReadNamePastAscii(start, at, name);
  m_at = at;
  name = XmlPiece{start, at - start, false, true};
  return true;
}

bool XmlTokenizer::ReadNamePastAscii(qsizetype start, qsizetype at, XmlPiece& name) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes);
  // Every character past ASCII counts, each checked as it is passed.
  for (;;) {
    if (bytes[at] < 0x80) {
      if (!kAsciiNameChars[bytes[at]]) break;
      ++at;
      continue;
    }
    const int length = XmlCharLength(bytes + at, bytes + m_end);
    if (length == 0) return false;
    at += length;
  }
  m_at = at;
  name = XmlPiece{start, at - start, false, false};
  return true;
}

bool XmlTokenizer::ReadQuoted(qsizetype& start, qsizetype& end) {
  if (m_at >= m_end || (m_bytes[m_at] != '"' && m_bytes[m_at] != '\'')) return false;
  const char quote = m_bytes[m_at];
  start = ++m_at;
  const qsizetype close = m_source.indexOf(quote, m_at);
  if (close < 0 || !IsXmlSpan(start, close)) return false;
  end = close;
  m_at = close + 1;
  return true;
}

bool XmlTokenizer::SkipPast(const char* literal) {
  const qsizetype found = m_source.indexOf(literal, m_at);
  if (found < 0 || !IsXmlSpan(m_at, found)) return false;
  m_at = found + static_cast<qsizetype>(std::strlen(literal));
  return true;
}

bool XmlTokenizer::ReadDeclaration() {
  m_at = 5;
  // version, then encoding and standalone as they come: pseudo-attributes.
  bool versionSeen = false;
  for (;;) {
    SkipSpace();
    if (At("?>")) {
      m_at += 2;
      return versionSeen;
    }
    XmlPiece name;
    qsizetype start = 0;
    qsizetype end = 0;
    if (!ReadName(name)) return false;
    SkipSpace();
    if (m_at >= m_end || m_bytes[m_at] != '=') return false;
    ++m_at;
    SkipSpace();
    if (!ReadQuoted(start, end)) return false;
    const QByteArrayView which(m_source.constData() + name.offset, name.length);
    if (which == "version") {
      if (!QByteArrayView(m_source.constData() + start, end - start).startsWith("1.")) return false;
      versionSeen = true;
    } else if (which != "encoding" && which != "standalone") {
      return false;
    }
  }
}

bool XmlTokenizer::SkipDeclaration() {
  // To the '>' that closes the declaration, passing over quoted literals.
  const qsizetype start = m_at;
  while (m_at < m_end && m_bytes[m_at] != '>') {
    if (m_bytes[m_at] == '"' || m_bytes[m_at] == '\'') {
      qsizetype start = 0;
      qsizetype end = 0;
      if (!ReadQuoted(start, end)) return false;
    } else {
      ++m_at;
    }
  }
  if (m_at >= m_end) return false;
  ++m_at;
  return IsXmlSpan(start, m_at);
}

bool XmlTokenizer::ReadEntityDeclaration() {
  m_at += 8;  // "<!ENTITY"
  SkipSpace();
  if (m_at < m_end && m_bytes[m_at] == '%') return SkipDeclaration();  // parameter entities: nothing to expand
  XmlPiece name;
  if (!ReadName(name)) return false;
  SkipSpace();
  const QString key = QString::fromUtf8(m_source.constData() + name.offset, name.length);
  Entity entity;
  if (At("SYSTEM") || At("PUBLIC")) {
    entity.external = true;
  } else {
    qsizetype start = 0;
    qsizetype end = 0;
    if (!ReadQuoted(start, end)) return false;
    // Character references are replaced now, entity references when used.
    const QString raw = QString::fromUtf8(m_source.constData() + start, end - start);
    QString& value = entity.value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] == u'\r') {
        value += u'\n';
        if (i + 1 < raw.size() && raw[i + 1] == u'\n') ++i;
      } else if (raw[i] == u'&' && i + 1 < raw.size() && raw[i + 1] == u'#') {
        const qsizetype semicolon = raw.indexOf(u';', i);
        if (semicolon < 0) return false;
        if (!AppendReference(value, QStringView(raw).mid(i + 1, semicolon - i - 1), false)) return false;
        i = semicolon;
      } else {
        value += raw[i];
      }
    }
  }
  if (!SkipDeclaration()) return false;
  // The first declaration of a name holds.
  if (!m_entities.contains(key)) m_entities.insert(key, entity);
  return true;
}

bool XmlTokenizer::ReadDoctype() {
  if (m_doctypeSeen || m_rootSeen) return false;
  m_doctypeSeen = true;
  const qsizetype start = m_at;
  m_at += 9;  // "<!DOCTYPE"
  SkipSpace();
  XmlPiece name;
  if (!ReadName(name)) return false;
  // The external subset is named but never read.
  while (m_at < m_end && m_bytes[m_at] != '[' && m_bytes[m_at] != '>') {
    if (m_bytes[m_at] == '"' || m_bytes[m_at] == '\'') {
      qsizetype start = 0;
      qsizetype end = 0;
      if (!ReadQuoted(start, end)) return false;
    } else {
      ++m_at;
    }
  }
  if (m_at < m_end && m_bytes[m_at] == '[') {
    ++m_at;
    for (;;) {
      SkipSpace();
      if (m_at >= m_end) return false;
      if (m_bytes[m_at] == ']') {
        ++m_at;
        break;
      }
      if (At("<!ENTITY")) {
        if (!ReadEntityDeclaration()) return false;
      } else if (At("<!--")) {
        m_at += 4;
        if (!SkipPast("-->")) return false;
      } else if (At("<?")) {
        if (!SkipPast("?>")) return false;
      } else if (At("<!")) {
        if (!SkipDeclaration()) return false;
      } else if (m_bytes[m_at] == '%') {
        if (!SkipPast(";")) return false;
      } else {
        return false;
      }
    }
    SkipSpace();
  }
  if (m_at >= m_end || m_bytes[m_at] != '>') return false;
  ++m_at;
  // The bytes the loops above passed over one by one.
  return IsXmlSpan(start, m_at);
}

bool XmlTokenizer::AppendReference(QString& out, QStringView name, bool attribute) {
  if (name.startsWith(u'#')) {
    bool ok = false;
    const uint code = name.size() > 1 && name[1] == u'x' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
    if (!ok || !IsXmlChar(code) || name.mid(1).startsWith(u'+') || name.mid(name[1] == u'x' ? 2 : 1).startsWith(u'-'))
      return false;
    const char32_t character = code;
    out += QString::fromUcs4(&character, 1);
    return true;
  }
  if (name == u"lt") {
    out += u'<';
  } else if (name == u"gt") {
    out += u'>';
  } else if (name == u"amp") {
    out += u'&';
  } else if (name == u"apos") {
    out += u'\'';
  } else if (name == u"quot") {
    out += u'"';
  } else {
    const auto found = m_entities.find(name.toString());
    if (found == m_entities.end()) return false;
    Entity& entity = found.value();
    // An external entity is never read: it stands for nothing.
    if (entity.external) return !attribute;
    if (entity.expanding) return false;
    m_expanded += entity.value.size();
    if (m_expanded > kEntityExpansionLimit) return false;
    // Markup in a replacement text is not read as markup.
    if (entity.value.contains(u'<')) return false;
    entity.expanding = true;
    const bool decoded = Decode(out, entity.value, attribute);
    m_entities[name.toString()].expanding = false;
    return decoded;
  }
  return true;
}

bool XmlTokenizer::Decode(QString& out, QStringView text, bool attribute) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'&') {
      const qsizetype semicolon = text.indexOf(u';', i);
      if (semicolon < 0 || !AppendReference(out, text.mid(i + 1, semicolon - i - 1), attribute)) return false;
      i = semicolon;
    } else if (attribute && (c == u'\t' || c == u'\n' || c == u'\r')) {
      out += u' ';
    } else if (attribute && c == u'<') {
      return false;
    } else {
      out += c;
    }
  }
  return true;
}

bool XmlTokenizer::DecodeBytes(QString& out, qsizetype start, qsizetype end, bool attribute) {
  // Line ends as XML reads them: a carriage return, with or without a line
  // feed after it, is one line feed.
  QString text = QString::fromUtf8(m_source.constData() + start, end - start);
  if (text.contains(u'\r')) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
  }
  return Decode(out, text, attribute);
}

XmlPiece XmlTokenizer::Piece(qsizetype start, qsizetype end, bool attribute) {
  const char* bytes = m_source.constData();
  bool plain = true;
  for (qsizetype i = start; i < end && plain; ++i) {
    const char c = bytes[i];
    plain = c != '&' && c != '\r' && !(attribute && (c == '\t' || c == '\n' || c == '<'));
  }
  if (plain) return XmlPiece{start, end - start, false};
  QString decoded;
  if (!DecodeBytes(decoded, start, end, attribute)) {
    m_failed = true;
    return {};
  }
  const XmlPiece piece{static_cast<qsizetype>(m_strings.size()), decoded.size(), true};
  m_strings.push_back(std::move(decoded));
  return piece;
}

XmlTokenizer::Token XmlTokenizer::ReadStartTag() {
  if (m_rootSeen && m_depth == 0) return Fail();  // a second root
  ++m_at;
  if (!ReadName(m_name)) return Fail();
  m_attributes.clear();
  // Most tags close right after their name (the NUL after the last byte
  // is no '>').
  if (m_bytes[m_at] == '>')
    ++m_at;
  else if (!ReadAttributes())
    return Fail();
  m_rootSeen = true;
  if (m_depth == m_open.size()) GrowOpen();
  m_open[m_depth++] = m_name;
  return kStartElement;
}

bool XmlTokenizer::ReadAttributes() {
  for (;;) {
    const qsizetype before = m_at;
    SkipSpace();
    if (m_at >= m_end) return false;
    if (m_bytes[m_at] == '>') {
      ++m_at;
      return true;
    }
    if (At("/>")) {
      m_at += 2;
      m_closeEmpty = true;
      return true;
    }
    if (m_at == before) return false;  // attributes are set apart by white space
    Attribute attribute;
    if (!ReadName(attribute.name)) return false;
    SkipSpace();
    if (m_at >= m_end || m_bytes[m_at] != '=') return false;
    ++m_at;
    SkipSpace();
    qsizetype start = 0;
    qsizetype end = 0;
    if (!ReadQuoted(start, end)) return false;
    attribute.value = Piece(start, end, true);
    if (m_failed) return false;
    const QByteArrayView name(m_source.constData() + attribute.name.offset, attribute.name.length);
    for (const Attribute& other : m_attributes)
      if (QByteArrayView(m_source.constData() + other.name.offset, other.name.length) == name) return false;
    m_attributes.push_back(attribute);
  }
}

XmlTokenizer::Token XmlTokenizer::ReadEndTag() {
  m_at += 2;
  if (m_depth == 0) return Fail();
  // Only the name of the open element, whole, may follow: it is compared
  // in place, not read again byte by byte. (The NUL after the last byte is
  // neither a name character nor '>'.)
  const XmlPiece& open = m_open[m_depth - 1];
  const qsizetype length = open.length;
  if (m_end - m_at < length || !XmlSameBytes(m_bytes + open.offset, m_bytes + m_at, length) ||
      kNameChars[static_cast<unsigned char>(m_bytes[m_at + length])])
    return Fail();
  m_name = XmlPiece{m_at, length, false, open.ascii};
  m_at += length;
  if (m_bytes[m_at] != '>') {
    SkipSpace();
    if (m_at >= m_end || m_bytes[m_at] != '>') return Fail();
  }
  ++m_at;
  --m_depth;
  return kEndElement;
}

XmlTokenizer::Token XmlTokenizer::ReadText() {
  const qsizetype start = m_at;
  // Most texts are a few characters of a value: one pass finds the end and
  // whether the text needs decoding or may hold a "]]>".
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes);
  qsizetype end = start;
  bool plain = true;
  bool bracket = false;
  for (;;) {
    // One look-up per byte up to the next byte that matters; the NUL after
    // the last byte stops it at the end.
    while (!kTextStops[bytes[end]]) ++end;
    const unsigned char c = bytes[end];
    if (c == '<' || end >= m_end) break;
    if (c >= 0x80) {
      const int length = XmlCharLength(bytes + end, bytes + m_end);
      if (length == 0) return Fail();
      end += length;
      continue;
    }
    if (c < 0x20 && c != '\r') return Fail();
    plain &= c != '&' && c != '\r';
    bracket |= c == ']';
    ++end;
  }
  m_at = end;
  if (m_depth == 0) {
    // Outside the root only white space.
    for (qsizetype i = start; i < end; ++i)
      if (!IsSpace(m_bytes[i])) return Fail();
    return Next();
  }
  if (bracket && QByteArrayView(m_bytes + start, end - start).contains("]]>")) return Fail();
  if (plain) {
    m_text = XmlPiece{start, end - start, false};
    return kText;
  }
  m_text = Piece(start, end, false);
  return m_failed ? kError : kText;
}

XmlTokenizer::Token XmlTokenizer::ReadCData() {
  if (m_depth == 0) return Fail();
  m_at += 9;
  const qsizetype start = m_at;
  const qsizetype end = m_source.indexOf("]]>", m_at);
  if (end < 0 || !IsXmlSpan(start, end)) return Fail();
  m_at = end + 3;
  if (QByteArrayView(m_source.constData() + start, end - start).contains('\r')) {
    QString text = QString::fromUtf8(m_source.constData() + start, end - start);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    m_text = XmlPiece{static_cast<qsizetype>(m_strings.size()), text.size(), true};
    m_strings.push_back(std::move(text));
  } else {
    m_text = XmlPiece{start, end - start, false};
  }
  return kText;
}

void XmlTokenizer::GrowOpen() { m_open.resize(std::max<std::size_t>(16, 2 * m_open.size())); }

XmlTokenizer::Token XmlTokenizer::NextOther() {
  if (m_failed) return kError;
  m_strings.clear();
  if (m_closeEmpty) {
    m_closeEmpty = false;
    m_name = m_open[--m_depth];
    return kEndElement;
  }
  return ReadOtherMarkup();
}

XmlTokenizer::Token XmlTokenizer::ReadOtherMarkup() {
  for (;;) {
    if (m_at >= m_end) return m_rootSeen && m_depth == 0 ? kEnd : Fail();
    if (m_bytes[m_at] != '<') return ReadText();
    const char second = m_at + 1 < m_end ? m_bytes[m_at + 1] : '\0';
    if (second == '/') return ReadEndTag();
    if (second != '!' && second != '?') return ReadStartTag();
    if (At("<!--")) {
      const qsizetype start = m_at + 4;
      if (!SkipPast("-->")) return Fail();
      // Two hyphens end a comment only with the '>'.
      if (QByteArrayView(m_source.constData() + start, m_at - 3 - start).contains("--")) return Fail();
      if (m_at - 4 >= start && m_bytes[m_at - 4] == '-') return Fail();
    } else if (At("<?")) {
      m_at += 2;
      XmlPiece target;
      if (!ReadName(target)) return Fail();
      if (QByteArrayView(m_source.constData() + target.offset, target.length).compare("xml", Qt::CaseInsensitive) == 0)
        return Fail();  // a declaration only at the start
      if (!SkipPast("?>")) return Fail();
    } else if (At("<![CDATA[")) {
      return ReadCData();
    } else if (At("<!DOCTYPE")) {
      if (!ReadDoctype()) return Fail();
    } else {
      return ReadStartTag();
    }
  }
}

bool XmlParseTree(const QByteArray& text, XmlTree& tree) {
  tree.Clear();
  XmlTokenizer tokenizer(text);
  tree.SetSource(tokenizer.Source());
  const auto own = [&](const XmlPiece& piece) { return piece.owned ? tree.Own(tokenizer.TakeString(piece)) : piece; };
  int current = -1;
  for (;;) {
    switch (tokenizer.Next()) {
      case XmlTokenizer::kStartElement:
        if (tokenizer.Depth() > kXmlMaxDepth) {
          tree.Clear();
          return false;
        }
        current = tree.AddElement(current, tokenizer.Name());
        for (const XmlTokenizer::Attribute& attribute : tokenizer.Attributes())
          tree.AddAttribute(attribute.name, own(attribute.value));
        break;
      case XmlTokenizer::kEndElement:
        current = tree.ParentOf(current);
        break;
      case XmlTokenizer::kText:
        tree.AddText(current, own(tokenizer.Text()));
        break;
      case XmlTokenizer::kEnd:
        return true;
      case XmlTokenizer::kError:
        tree.Clear();
        return false;
    }
  }
}

}  // namespace vorrel
