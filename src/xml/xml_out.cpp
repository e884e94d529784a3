/*
 * Writes XML through one kind of handle with two targets: a DOM element, to which nodes are
 * appended, or a text writer, which produces the characters as it goes. The writer keeps a stack
 * of open elements and holds back the newest start tag so that attributes can still join it.
 * Adding a child or text to an element closes those below it, so text output must be made in
 * document order. Finish closes what is still open and must come last.
 */
#include "xml/xml_out.h"

#include "xml/xml_dom_io.h"

#include <QDomDocument>
#include <QIODevice>

#include <algorithm>

namespace vorrel {

namespace {
// Characters the text gathers before they go to the device.
constexpr qsizetype kPieceLength = 32 * 1024;
}  // namespace

// A null element or a handle already closed yields a handle on a null element instead of a new
// child.
XmlOut XmlOut::AppendChild(const QString& name) {
  if (m_writer) {
    if (!m_writer->IsOpen(*this)) return XmlOut(QDomElement());
    m_writer->CloseBelow(m_depth);
    if (m_writer->m_startPending) m_writer->FlushStartTag(false);
    return m_writer->Push(name);
  }
  if (m_element.isNull()) return XmlOut(QDomElement());
  QDomElement child = m_element.ownerDocument().createElement(name);
  m_element.appendChild(child);
  return XmlOut(child);
}

// In text form an element takes attributes only until it gets a child or text, since its start tag
// is then written. A repeated name replaces the earlier value.
void XmlOut::SetAttribute(const QString& name, const QString& value) {
  if (!m_writer) {
    if (!m_element.isNull()) m_element.setAttribute(name, value);
    return;
  }
  // Only the start tag still being written can take an attribute.
  const bool writable =
      m_writer->IsOpen(*this) && m_writer->m_startPending && m_depth + 1 == static_cast<int>(m_writer->m_open.size());
  Q_ASSERT(writable);
  if (!writable) return;
  auto& attributes = m_writer->m_attributes;
  const auto same = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
  if (same != attributes.end())
    same->second = value;
  else
    attributes.emplace_back(name, value);
}

// Empty text adds nothing, but in text form it still closes the elements below this one.
void XmlOut::AppendText(const QString& text) {
  if (!m_writer) {
    if (!m_element.isNull() && !text.isEmpty()) m_element.appendChild(m_element.ownerDocument().createTextNode(text));
    return;
  }
  if (!m_writer->IsOpen(*this)) return;
  m_writer->CloseBelow(m_depth);
  if (text.isEmpty()) return;
  if (m_writer->m_startPending) m_writer->FlushStartTag(false);
  XmlAppendEscaped(m_writer->m_text, text, false);
  m_writer->Spill(false);
}

XmlTextWriter::XmlTextWriter() : m_text(XmlDeclaration()) {}

XmlTextWriter::XmlTextWriter(QIODevice* device) : m_text(XmlDeclaration()), m_device(device) {
  // The extra half piece holds what runs past the limit before the next Spill.
  m_text.reserve(kPieceLength + kPieceLength / 2);
}

XmlOut XmlTextWriter::Root(const QString& name) {
  Q_ASSERT(m_open.empty());
  return Push(name);
}

// Depth -1 closes the root too. With a device the result is empty, as the remaining text goes
// there.
QString XmlTextWriter::Finish() {
  CloseBelow(-1);
  if (!m_device) return std::move(m_text);
  Spill(true);
  return {};
}

// Without a device the text just gathers. After a failed write the pieces are still removed but no
// longer written, so the buffer does not grow.
void XmlTextWriter::Spill(bool all) {
  if (!m_device || (!all && m_text.size() < kPieceLength)) return;
  // A surrogate pair is never split between two pieces.
  qsizetype length = m_text.size();
  // Half a pair cannot be encoded as UTF-8 by itself, so it waits for its partner in the next
  // piece.
  if (!all && length > 0 && m_text.at(length - 1).isHighSurrogate()) --length;
  if (!m_failed) {
    const QByteArray piece = QStringView(m_text).left(length).toUtf8();
    m_failed = m_device->write(piece) != piece.size();
  }
  // The buffer keeps its room for the next piece.
  m_text.remove(0, length);
}

// The serial tells apart elements that held the same depth in turn: once a second child is opened
// at depth 1, the handle of the first still has a valid depth but no longer the matching serial.
bool XmlTextWriter::IsOpen(const XmlOut& out) const {
  // A handle to an element already closed would write out of order.
  const bool open = out.m_depth >= 0 && out.m_depth < static_cast<int>(m_open.size()) &&
                    m_open[static_cast<std::size_t>(out.m_depth)].serial == out.m_serial;
  Q_ASSERT(open);
  return open;
}

// A start tag still pending must be flushed before this, because m_startPending and m_attributes
// serve just the top element.
XmlOut XmlTextWriter::Push(const QString& name) {
  const quint64 serial = m_nextSerial++;
  m_open.push_back({name, serial});
  m_startPending = true;
  return XmlOut(this, static_cast<int>(m_open.size()) - 1, serial);
}

// The element at the given depth stays open: with four open and depth 1, two are closed. One whose
// start tag is still pending had no content and ends as an empty tag.
void XmlTextWriter::CloseBelow(int depth) {
  while (static_cast<int>(m_open.size()) > depth + 1) {
    if (m_startPending) {
      FlushStartTag(true);
    } else {
      m_text += QLatin1String("</");
      m_text += m_open.back().name;
      m_text += QLatin1Char('>');
    }
    m_open.pop_back();
  }
  Spill(false);
}

// Takes the name from the top of the stack, so it must run before that element is popped or
// another is pushed.
void XmlTextWriter::FlushStartTag(bool empty) {
  m_text += QLatin1Char('<');
  m_text += m_open.back().name;
  std::stable_sort(m_attributes.begin(), m_attributes.end(),
                   [](const auto& a, const auto& b) { return XmlAttributeBefore(a.first, b.first); });
  for (const auto& [name, value] : m_attributes) {
    m_text += QLatin1Char(' ');
    m_text += name;
    m_text += QLatin1String("=\"");
    XmlAppendEscaped(m_text, value, true);
    m_text += QLatin1Char('"');
  }
  m_text += empty ? QLatin1String("/>") : QLatin1String(">");
  m_attributes.clear();
  m_startPending = false;
}

}  // namespace vorrel
