/*
 * Writes XML either as UTF-8 text or into a DOM, behind one handle type whose methods choose by
 * m_writer. The text writer keeps a stack of open elements, with their names end to end in
 * m_openNames, and holds back the newest start tag until content or a close arrives, so that its
 * attributes can still be set and sorted. Adding to an element closes everything deeper, so
 * callers must write in document order. Finish closes the rest, and the gathered bytes go to the
 * device in pieces or come back as one string.
 */
#include "engine/xml/xml_out.h"

#include <QDomDocument>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vorrel {

namespace {

// Bytes the text gathers before they go to the device.
constexpr qsizetype kPieceBytes = 64 * 1024;
// The most bytes one UTF-16 code unit becomes: "&quot;".
constexpr qsizetype kMaxBytesPerUnit = 6;
// Room for any 64-bit number.
constexpr qsizetype kNumberBytes = 24;

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// N counts the literal's closing zero, hence N - 1. Nothing checks for room here: the caller must
// have reserved it.
template <std::size_t N>
char* PutLiteral(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

int AttributeRank(const QString& name) {
  if (name == QLatin1String("ID")) return 0;
  if (name == QLatin1String("Name")) return 1;
  if (name == QLatin1String("Ref")) return 2;
  return 3;
}

}  // namespace

QString XmlDeclaration() { return QString::fromLatin1(kDeclaration); }

// Ref, Border, Name, ID come out as ID, Name, Ref, Border. Names of equal rank go by code unit, so
// "Zeta" precedes "alpha".
bool XmlAttributeBefore(const QString& a, const QString& b) {
  const int ra = AttributeRank(a);
  const int rb = AttributeRank(b);
  return ra != rb ? ra < rb : a < b;
}

XmlOut XmlOut::AppendChild(const QString& name) {
  if (m_writer) {
    // A handle that is no longer open yields a null handle, on which further calls do nothing.
    if (!m_writer->OpenForContent(*this)) return XmlOut(QDomElement());
    return m_writer->Push(name);
  }
  if (m_element.isNull()) return XmlOut(QDomElement());
  QDomElement child = m_element.ownerDocument().createElement(name);
  m_element.appendChild(child);
  return XmlOut(child);
}

// The text writer puts out the whole element at once and never puts it on the stack. An empty text
// gives an element without content in both forms.
void XmlOut::AppendValue(const QString& name, QStringView text) {
  if (m_writer) {
    if (!m_writer->OpenForContent(*this)) return;
    m_writer->WriteValue(name, text);
    return;
  }
  AppendChild(name).AppendText(text);
}

void XmlOut::AppendValue(const QString& name, qint64 value) {
  if (m_writer) {
    if (!m_writer->OpenForContent(*this)) return;
    m_writer->WriteValue(name, value);
    return;
  }
  AppendChild(name).AppendText(QString::number(value));
}

void XmlOut::SetAttribute(const QString& name, const QString& value) {
  if (!m_writer) {
    if (!m_element.isNull()) m_element.setAttribute(name, value);
    return;
  }
  // Only the start tag still being written can take an attribute.
  const bool writable =
      m_writer->IsOpen(*this) && m_writer->m_startPending && m_depth + 1 == static_cast<int>(m_writer->m_open.size());
  // Debug builds stop here; others drop the attribute, since its tag has already gone out.
  Q_ASSERT(writable);
  if (!writable) return;
  auto& attributes = m_writer->m_attributes;
  // Setting a name again replaces its value, as the DOM does, so no start tag carries an attribute
  // twice.
  const auto same = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
  if (same != attributes.end())
    same->second = value;
  else
    attributes.emplace_back(name, value);
}

void XmlOut::AppendText(QStringView text) {
  if (!m_writer) {
    if (!m_element.isNull() && !text.isEmpty())
      m_element.appendChild(m_element.ownerDocument().createTextNode(text.toString()));
    return;
  }
  if (!m_writer->IsOpen(*this)) return;
  // Even an empty text closes the elements below. This element's own pending start tag survives
  // that, so attributes may still follow.
  m_writer->CloseBelow(m_depth);
  if (text.isEmpty()) return;
  if (m_writer->m_startPending) m_writer->FlushStartTag(false);
  m_writer->PutEscaped(text, false);
  m_writer->Spill(false);
}

XmlTextWriter::XmlTextWriter() { Put(kDeclaration, sizeof kDeclaration - 1); }

XmlTextWriter::XmlTextWriter(QIODevice* device) : m_device(device) {
  // Reserves 96 KiB. Spill empties the buffer once it holds 64 KiB, which leaves a margin of 32
  // KiB before it has to grow.
  Room(kPieceBytes + kPieceBytes / 2);
  Put(kDeclaration, sizeof kDeclaration - 1);
}

XmlTextWriter::~XmlTextWriter() = default;

XmlOut XmlTextWriter::Root(const QString& name) {
  Q_ASSERT(m_open.empty());
  return Push(name);
}

QString XmlTextWriter::Finish() {
  // Depth -1 closes the root too.
  CloseBelow(-1);
  if (!m_device) {
    QString text = QString::fromUtf8(m_bytes.get(), m_used);
    // The text is handed out once; the buffer then counts as empty.
    m_used = 0;
    return text;
  }
  Spill(true);
  return {};
}

// At least doubles, so that many small appends copy little. With 4096 bytes of capacity, 4000 used
// and 6000 wanted, the new size is the larger of 8192 and 10000. The buffer moves, so pointers
// into it taken earlier are void.
char* XmlTextWriter::Grow(qsizetype n) {
  const qsizetype capacity = std::max({m_capacity * 2, m_used + n, qsizetype(4096)});
  auto bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity));
  if (m_used > 0) std::memcpy(bytes.get(), m_bytes.get(), static_cast<std::size_t>(m_used));
  m_bytes = std::move(bytes);
  m_capacity = capacity;
  return m_bytes.get() + m_used;
}

void XmlTextWriter::PutName(QStringView name) {
  // Names are ASCII but for a rare field name.
  char* out = Room(name.size());
  for (const QChar c : name) {
    if (c.unicode() >= 0x80) {
      // The characters copied so far lie beyond m_used and do not count yet, so Put writes the
      // whole name over them.
      const QByteArray bytes = name.toUtf8();
      Put(bytes.constData(), bytes.size());
      return;
    }
    *out++ = static_cast<char>(c.unicode());
  }
  m_used += name.size();
}

// Markup characters as references; line breaks and tabs in attributes too,
// and carriage returns everywhere, so that they come back as written. What
// XML 1.0 cannot carry (control characters, unpaired surrogates, U+FFFE and
// U+FFFF) is left out.
void XmlTextWriter::PutEscaped(QStringView text, bool attribute) {
  // Reserving the worst case once lets the loop write without checks. A surrogate pair needs 4
  // bytes and has 12 reserved.
  char* out = Room(text.size() * kMaxBytesPerUnit);
  const char16_t* p = text.utf16();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t u = *p++;
    if (u < 0x80) {
      if (u >= 0x20 && u != '&' && u != '<' && u != '>' && u != '"') {
        *out++ = static_cast<char>(u);
        continue;
      }
      switch (u) {
        case '&':
          out = PutLiteral(out, "&amp;");
          break;
        case '<':
          out = PutLiteral(out, "&lt;");
          break;
        case '>':
          out = PutLiteral(out, "&gt;");
          break;
        case '"':
          out = attribute ? PutLiteral(out, "&quot;") : PutLiteral(out, "\"");
          break;
        case '\r':
          out = PutLiteral(out, "&#13;");
          break;
        case '\n':
          out = attribute ? PutLiteral(out, "&#10;") : PutLiteral(out, "\n");
          break;
        case '\t':
          out = attribute ? PutLiteral(out, "&#9;") : PutLiteral(out, "\t");
          break;
        default:
          break;
      }
    } else if (u < 0x800) {
      *out++ = static_cast<char>(0xC0 | (u >> 6));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else if (QChar::isHighSurrogate(u)) {
      // Only the lone high surrogate is dropped; the unit after it has not been consumed and is
      // handled next.
      if (p == end || !QChar::isLowSurrogate(*p)) continue;
      // U+1F600 arrives as D83D DE00 and leaves as F0 9F 98 80.
      const char32_t code = QChar::surrogateToUcs4(u, *p++);
      *out++ = static_cast<char>(0xF0 | (code >> 18));
      *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (!QChar::isLowSurrogate(u) && u < 0xFFFE) {
      *out++ = static_cast<char>(0xE0 | (u >> 12));
      *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  m_used = out - m_bytes.get();
}

void XmlTextWriter::Spill(bool all) {
  if (!m_device || (!all && m_used < kPieceBytes)) return;
  // After a short or failed write nothing more is sent, so the output has no gap in it, but the
  // buffer is still emptied and does not grow with the document.
  if (!m_failed) m_failed = m_device->write(m_bytes.get(), m_used) != m_used;
  m_used = 0;
}

// Depth alone is not enough: once a child is closed, its next sibling sits at the same depth, and
// only the serial tells the two apart.
bool XmlTextWriter::IsOpen(const XmlOut& out) const {
  // A handle to an element already closed would write out of order.
  const bool open = out.m_depth >= 0 && out.m_depth < static_cast<int>(m_open.size()) &&
                    m_open[static_cast<std::size_t>(out.m_depth)].serial == out.m_serial;
  Q_ASSERT(open);
  return open;
}

bool XmlTextWriter::OpenForContent(const XmlOut& out) {
  if (!IsOpen(out)) return false;
  // Closing comes first, because a pending start tag belongs to the deepest element. One still
  // pending afterwards is this element's own.
  CloseBelow(out.m_depth);
  if (m_startPending) FlushStartTag(false);
  return true;
}

// Writes nothing yet. No other start tag may be pending at this point, as there is only one flag
// and one attribute list; OpenForContent sees to that for children.
XmlOut XmlTextWriter::Push(const QString& name) {
  const quint64 serial = m_nextSerial++;
  const std::size_t start = m_openNames.size();
  m_open.push_back({start, serial});
  // Names are ASCII but for a rare field name.
  for (const QChar c : name) {
    if (c.unicode() >= 0x80) {
      // Takes back the ASCII characters already added before the name is appended whole as UTF-8.
      m_openNames.resize(start);
      m_openNames += name.toStdString();
      break;
    }
    m_openNames.push_back(static_cast<char>(c.unicode()));
  }
  m_startPending = true;
  return XmlOut(this, static_cast<int>(m_open.size()) - 1, serial);
}

// Keeps the elements from 0 to depth. With a, b and c open and c's start tag pending, depth 0
// writes "<c/></b>" and leaves a open.
void XmlTextWriter::CloseBelow(int depth) {
  while (static_cast<int>(m_open.size()) > depth + 1) {
    if (m_startPending) {
      FlushStartTag(true);
    } else {
      const std::size_t start = m_open.back().nameStart;
      const qsizetype length = static_cast<qsizetype>(m_openNames.size() - start);
      char* out = PutLiteral(Room(length + 3), "</");
      std::memcpy(out, m_openNames.data() + start, static_cast<std::size_t>(length));
      out[length] = '>';
      m_used += length + 3;
    }
    m_openNames.resize(m_open.back().nameStart);
    m_open.pop_back();
  }
  Spill(false);
}

void XmlTextWriter::FlushStartTag(bool empty) {
  const std::size_t start = m_open.back().nameStart;
  Put("<", 1);
  Put(m_openNames.data() + start, static_cast<qsizetype>(m_openNames.size() - start));
  // Sorting waits until here because attributes may be set in any order while the tag is pending.
  if (m_attributes.size() > 1)
    std::stable_sort(m_attributes.begin(), m_attributes.end(),
                     [](const auto& a, const auto& b) { return XmlAttributeBefore(a.first, b.first); });
  for (const auto& [name, value] : m_attributes) {
    Put(" ", 1);
    PutName(name);
    Put("=\"", 2);
    PutEscaped(value, true);
    Put("\"", 1);
  }
  if (empty)
    Put("/>", 2);
  else
    Put(">", 1);
  m_attributes.clear();
  m_startPending = false;
}

void XmlTextWriter::WriteValue(const QString& name, QStringView text) {
  Put("<", 1);
  // An offset, not a pointer, since later writes may move the buffer. It also needs the bytes to
  // stay in place, so Spill runs only at the very end.
  const qsizetype nameStart = m_used;
  PutName(name);
  const qsizetype nameLength = m_used - nameStart;
  // A text whose characters are all left out by PutEscaped is not empty here and gives "<a></a>".
  if (text.isEmpty()) {
    Put("/>", 2);
  } else {
    Put(">", 1);
    PutEscaped(text, false);
    char* out = PutLiteral(Room(nameLength + 3), "</");
    // The start tag's name, already in UTF-8.
    std::memcpy(out, m_bytes.get() + nameStart, static_cast<std::size_t>(nameLength));
    out[nameLength] = '>';
    m_used += nameLength + 3;
  }
  Spill(false);
}

void XmlTextWriter::WriteValue(const QString& name, qint64 value) {
  Put("<", 1);
  const qsizetype nameStart = m_used;
  PutName(name);
  const qsizetype nameLength = m_used - nameStart;
  // One reservation covers ">", the number and the end tag, so the pointers below stay valid. The
  // longest value, -9223372036854775808, takes 20 of the 24 bytes, so to_chars cannot run out of
  // room.
  char* out = Room(1 + kNumberBytes + nameLength + 3);
  *out++ = '>';
  out = std::to_chars(out, out + kNumberBytes, value).ptr;
  out = PutLiteral(out, "</");
  std::memcpy(out, m_bytes.get() + nameStart, static_cast<std::size_t>(nameLength));
  out[nameLength] = '>';
  m_used = out + nameLength + 1 - m_bytes.get();
  Spill(false);
}

}  // namespace vorrel
