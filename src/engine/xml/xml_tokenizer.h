#pragma once

// The import's own XML tokenizer over the file's UTF-8 bytes. It keeps the
// rules of a safe reader: no external entity is read and no DTD fetched
// (a reference to an external entity stands for nothing), internal
// entities expand to a bounded number of characters, texts come as written
// (white space included, line ends as XML reads them), and anything that is
// not well-formed ends the reading with an error. Names and plain texts are
// handed over as spans of the bytes; only texts with references or line
// breaks to decode become strings. Text in another encoding (a UTF-16 byte
// order mark, an encoding declaration) is turned into UTF-8 first.

#include "engine/xml/xml_node.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstring>
#include <vector>

namespace vorrel {

class XmlTokenizer {
 public:
  enum Token { kStartElement, kEndElement, kText, kEnd, kError };

  struct Attribute {
    XmlPiece name;
    XmlPiece value;
  };

  explicit XmlTokenizer(const QByteArray& text);

  // Most tokens are a tag or a text after a token that left nothing to
  // clear: those are told apart inline, the rest (and the end) by
  // NextOther.
  Token Next() {
    if (!m_failed && !m_closeEmpty && m_strings.empty() && m_at < m_end) {
      if (m_bytes[m_at] != '<') return ReadText();
      // At most the NUL after the last byte.
      const char second = m_bytes[m_at + 1];
      if (second == '/') return ReadEndTag();
      if (second != '!' && second != '?') return ReadStartTag();
    }
    return NextOther();
  }

  // The UTF-8 bytes the pieces point into.
  const QByteArray& Source() const { return m_source; }
  // Of a start or end element.
  XmlPiece Name() const { return m_name; }
  const std::vector<Attribute>& Attributes() const { return m_attributes; }
  // Of a text.
  XmlPiece Text() const { return m_text; }
  // The string of an owned piece of the current token, moved out.
  QString TakeString(const XmlPiece& piece) { return std::move(m_strings[static_cast<std::size_t>(piece.offset)]); }
  int Depth() const { return static_cast<int>(m_depth); }

 private:
  struct Entity {
    QString value;
    bool external = false;
    bool expanding = false;
  };

  Token Fail();
  bool Transcode(const QByteArray& text);
  // Whether the bytes from start to end are UTF-8 of characters XML
  // carries; for the spans the scans of names and texts do not check.
  bool IsXmlSpan(qsizetype start, qsizetype end) const;
  // Whether the text at the reading place starts with the literal; its
  // length is known when compiled, so no call is made per token.
  template <std::size_t N>
  bool At(const char (&literal)[N]) const {
    constexpr auto n = static_cast<qsizetype>(N - 1);
    return m_end - m_at >= n && std::memcmp(m_bytes + m_at, literal, N - 1) == 0;
  }
  // Most places have no white space to pass: that is seen without a call.
  void SkipSpace() {
    if (m_at < m_end && static_cast<unsigned char>(m_bytes[m_at]) <= ' ') SkipSpaceFrom();
  }
  void SkipSpaceFrom();
  bool ReadName(XmlPiece& name);
  // The rest of a name from start that goes on past ASCII at "at"; false
  // where it holds bytes that are no UTF-8 of a character XML carries.
  Q_NEVER_INLINE bool ReadNamePastAscii(qsizetype start, qsizetype at, XmlPiece& name);
  bool ReadQuoted(qsizetype& start, qsizetype& end);
  bool ReadDeclaration();
  bool ReadDoctype();
  bool ReadEntityDeclaration();
  bool SkipPast(const char* literal);
  bool SkipDeclaration();
  Token ReadStartTag();
  // The attributes of a start tag and its close; false for a tag that is
  // not well-formed.
  bool ReadAttributes();
  // The tokens Next does not tell apart inline: after a failure or a token
  // with decoded strings, the end of an empty element, other markup.
  Q_NEVER_INLINE Token NextOther();
  Q_NEVER_INLINE void GrowOpen();
  // The token at the reading place, comments, processing instructions and
  // the document type passed over, CDATA and the end included: the longer
  // looks that Next leaves out of its inline tags and texts.
  Q_NEVER_INLINE Token ReadOtherMarkup();
  Token ReadEndTag();
  Token ReadText();
  Token ReadCData();
  // A piece of the token: the bytes themselves, or their decoded string.
  XmlPiece Piece(qsizetype start, qsizetype end, bool attribute);
  bool Decode(QString& out, QStringView text, bool attribute);
  bool DecodeBytes(QString& out, qsizetype start, qsizetype end, bool attribute);
  bool AppendReference(QString& out, QStringView name, bool attribute);

  QByteArray m_source;
  // Read through a const pointer: an index into the array itself would
  // copy the whole text while the trees share it.
  const char* m_bytes = nullptr;
  qsizetype m_at = 0;
  qsizetype m_end = 0;
  bool m_failed = false;
  bool m_rootSeen = false;
  bool m_doctypeSeen = false;
  bool m_closeEmpty = false;
  // The names of the open elements, the first m_depth of m_open: a stack
  // that grows out of the way of the start tags.
  std::vector<XmlPiece> m_open;
  std::size_t m_depth = 0;
  XmlPiece m_name;
  XmlPiece m_text;
  std::vector<Attribute> m_attributes;
  std::vector<QString> m_strings;
  QHash<QString, Entity> m_entities;
  qsizetype m_expanded = 0;
};

// The element tree of the whole text; false, with the tree empty, for text
// that is not well-formed or nests deeper than kXmlMaxDepth.
bool XmlParseTree(const QByteArray& text, XmlTree& tree);

}  // namespace vorrel
