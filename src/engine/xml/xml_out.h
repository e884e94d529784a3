#pragma once

// Where the writers of the XML form put their elements. A document of many
// thousand boxes is written straight to text (XmlTextWriter), without a
// tree in between; the same writers still fill a DOM element when a caller
// wants one. Both give the same text: attributes in the fixed order, an
// element without content as an empty-element tag.

#include <QDomElement>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QIODevice;

namespace vorrel {

class XmlTextWriter;

// One open element. A text writer writes in document order: a handle takes
// children, attributes and text only while it is the innermost element or
// one of its ancestors, and writing to an ancestor closes the elements
// below it. Attributes must be set before the element's first content.
class XmlOut {
 public:
  explicit XmlOut(QDomElement element) : m_element(std::move(element)) {}

  XmlOut AppendChild(const QString& name);
  // A child holding only the text, or nothing when the text is empty: what
  // AppendChild and AppendText give, written at once.
  void AppendValue(const QString& name, QStringView text);
  void AppendValue(const QString& name, qint64 value);
  void SetAttribute(const QString& name, const QString& value);
  void SetAttribute(const QString& name, qint64 value) { SetAttribute(name, QString::number(value)); }
  void SetAttribute(const QString& name, int value) { SetAttribute(name, QString::number(value)); }
  // An empty text adds nothing.
  void AppendText(QStringView text);

 private:
  friend class XmlTextWriter;
  XmlOut(XmlTextWriter* writer, int depth, quint64 serial) : m_writer(writer), m_depth(depth), m_serial(serial) {}

  QDomElement m_element;
  XmlTextWriter* m_writer = nullptr;
  int m_depth = 0;
  quint64 m_serial = 0;
};

// The XML declaration, a line break and one element tree, without
// indentation. Kept as text, or written to a device in UTF-8 piece by piece
// as it grows, so that a large document never stands whole in memory. The
// text is gathered in UTF-8 as it is written: names, numbers and escaped
// texts go into the buffer without a string in between.
class XmlTextWriter {
 public:
  XmlTextWriter();
  explicit XmlTextWriter(QIODevice* device);
  XmlTextWriter(const XmlTextWriter&) = delete;
  XmlTextWriter& operator=(const XmlTextWriter&) = delete;
  ~XmlTextWriter();

  XmlOut Root(const QString& name);
  // Closes what is open and hands over the text; for a device, writes the
  // rest and hands over nothing.
  QString Finish();
  // Whether a write to the device failed; what followed was not written.
  bool Failed() const { return m_failed; }

 private:
  friend class XmlOut;
  struct Open {
    // Where the element's name starts in m_openNames.
    std::size_t nameStart = 0;
    quint64 serial = 0;
  };

  bool IsOpen(const XmlOut& out) const;
  // Readies the element for content: the elements below it closed, its
  // start tag written.
  bool OpenForContent(const XmlOut& out);
  XmlOut Push(const QString& name);
  void CloseBelow(int depth);
  void FlushStartTag(bool empty);
  void WriteValue(const QString& name, QStringView text);
  void WriteValue(const QString& name, qint64 value);
  // Writes the text so far to the device once it has grown past a piece.
  void Spill(bool all);

  // Room for n more bytes at the end of the text. Inline: every piece of
  // every element asks.
  char* Room(qsizetype n) { return m_used + n <= m_capacity ? m_bytes.get() + m_used : Grow(n); }
  char* Grow(qsizetype n);
  void Put(const char* bytes, qsizetype n) {
    std::memcpy(Room(n), bytes, static_cast<std::size_t>(n));
    m_used += n;
  }
  void PutName(QStringView name);
  void PutEscaped(QStringView text, bool attribute);

  std::unique_ptr<char[]> m_bytes;
  qsizetype m_capacity = 0;
  qsizetype m_used = 0;
  QIODevice* m_device = nullptr;
  bool m_failed = false;
  std::vector<Open> m_open;
  // The names of the open elements in UTF-8, one after the other.
  std::string m_openNames;
  // The attributes of the innermost element while its start tag waits for
  // content or the end.
  std::vector<std::pair<QString, QString>> m_attributes;
  bool m_startPending = false;
  quint64 m_nextSerial = 1;
};

// The declaration with its line break, and the order of attributes: ID,
// Name and Ref first, in that order, then the rest by name.
QString XmlDeclaration();
bool XmlAttributeBefore(const QString& a, const QString& b);

}  // namespace vorrel
