/*
 * Answers questions about an XML tree whose nodes sit in one vector and are linked by integer
 * indexes, with -1 for none. An XmlNode is just a tree pointer and an index, so moving about makes
 * new handles and copies no node. Names, values and texts become strings through StringOf, which
 * picks between the source bytes and the tree's own strings, while name look-ups try to decide on
 * the bytes alone and fall back to a decoded string. A tree can also be filled from a DOM, and
 * then every piece in it is an owned string.
 */
#include "engine/xml/xml_node.h"

#include <QDomElement>
#include <QDomNamedNodeMap>

#include <algorithm>
#include <cstring>

namespace vorrel {

// m_nodes keeps its size, since m_nodeCount alone says which entries count and Append rewrites
// every field of an entry it reuses. The source bytes stay as well.
void XmlTree::Clear() {
  m_nodeCount = 0;
  m_attributes.clear();
  m_strings.clear();
}

// Sizes run 64, 128, 256 and so on. Growing may move the nodes, so a Node reference must not be
// held across an append; an index may.
void XmlTree::GrowNodes() { m_nodes.resize(std::max<std::size_t>(kFirstNodes, 2 * m_nodes.size())); }

// For an owned piece, offset is an index into m_strings and length counts UTF-16 units, not bytes.
// The ascii flag stays false, which keeps such pieces out of the byte shortcuts.
XmlPiece XmlTree::Own(QString text) {
  XmlPiece piece{static_cast<qsizetype>(m_strings.size()), text.size(), true};
  m_strings.push_back(std::move(text));
  return piece;
}

// This const method writes m_shared, so threads reading one tree at the same time would need a
// lock around it.
QString XmlTree::StringOf(const XmlPiece& piece) const {
  if (piece.owned) return m_strings[static_cast<std::size_t>(piece.offset)];
  const char* bytes = m_source.constData() + piece.offset;
  // A piece of 16 bytes still goes through the shared slots; one of 17 is converted anew on each
  // call.
  if (piece.length == 0 || piece.length > kSharedLength) return QString::fromUtf8(bytes, piece.length);
  // The hash only picks a slot. Two values that fall into the same slot replace each other, and
  // the comparison below keeps one from being returned for the other.
  std::size_t hash = 2166136261u;
  for (qsizetype i = 0; i < piece.length; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
  QString& shared = m_shared[hash % kSharedSlots];
  // Only ASCII is compared character by character with the bytes.
  bool same = shared.size() == piece.length;
  for (qsizetype i = 0; same && i < piece.length; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    same = c < 0x80 && shared.at(i).unicode() == c;
  }
  // A piece with a byte past ASCII ends here every time, since it never counts as the same.
  if (!same) shared = QString::fromUtf8(bytes, piece.length);
  return shared;
}

// The search starts at index itself, so an element there is returned at once. Running out of
// siblings, or starting at -1, gives -1.
int XmlTree::ElementFrom(int index, bool forward) const {
  while (index >= 0 && !NodeOf(index).isElement) index = forward ? NodeOf(index).next : NodeOf(index).previous;
  return index;
}

QString XmlNode::TagName() const { return m_tree ? m_tree->StringOf(m_tree->NodeOf(m_index).piece) : QString(); }

QString XmlNode::Text() const {
  if (!m_tree) return {};
  const XmlTree::Node& node = m_tree->NodeOf(m_index);
  // A value element holds one text, or none.
  if (node.firstChild < 0) return {};
  const XmlTree::Node& first = m_tree->NodeOf(node.firstChild);
  if (node.firstChild == node.lastChild && !first.isElement) return m_tree->StringOf(first.piece);
  // Every text below, depth first without recursion.
  QString text;
  // The walk goes down to a first child, else on to the next sibling, else up until an ancestor
  // has one; arriving back at m_index ends it. For <a>x<b>y</b>z</a> it visits x, b, y and z and
  // gives "xyz".
  int index = node.firstChild;
  while (index >= 0 && index != m_index) {
    const XmlTree::Node& current = m_tree->NodeOf(index);
    if (!current.isElement) text += m_tree->StringOf(current.piece);
    if (current.isElement && current.firstChild >= 0) {
      index = current.firstChild;
      continue;
    }
    while (index != m_index && m_tree->NodeOf(index).next < 0) index = m_tree->NodeOf(index).parent;
    if (index != m_index) index = m_tree->NodeOf(index).next;
  }
  return text;
}

// An element without children gives a null view too, so null means "ask Text", not "no such
// element".
QByteArrayView XmlNode::SourceText() const {
  if (!m_tree) return {};
  const XmlTree::Node& node = m_tree->NodeOf(m_index);
  if (node.firstChild < 0 || node.firstChild != node.lastChild) return {};
  const XmlTree::Node& text = m_tree->NodeOf(node.firstChild);
  if (text.isElement || text.piece.owned) return {};
  return QByteArrayView(m_tree->m_source.constData() + text.piece.offset, text.piece.length);
}

bool XmlNode::NameIs(QStringView name) const { return m_tree && m_tree->NameMatches(m_index, name); }

bool XmlTree::NameMatches(int index, QStringView name) const {
  const Node& node = NodeOf(index);
  const XmlPiece& piece = node.piece;
  const auto sameIgnoringCase = [&] { return StringOf(piece).compare(name, Qt::CaseInsensitive) == 0; };
  if (piece.owned) {
    const QString& own = m_strings[static_cast<std::size_t>(piece.offset)];
    return own.size() == name.size() && own.compare(name, Qt::CaseInsensitive) == 0;
  }
  // Case folding keeps the length: an ASCII name of another length never
  // matches, nor does another name with no byte past ASCII.
  if (piece.length != name.size()) {
    if (node.asciiName) return false;
    // The piece counts bytes and the name UTF-16 units: "Größe" is 7 bytes but 5 units. A
    // difference in length therefore rules out a match only when all bytes are ASCII.
    const char* bytes = m_source.constData() + piece.offset;
    for (qsizetype i = 0; i < piece.length; ++i)
      if (static_cast<unsigned char>(bytes[i]) >= 0x80) return sameIgnoringCase();
    return false;
  }
  const char* bytes = m_source.constData() + piece.offset;
  const auto lower = [](char16_t x) { return x >= 'A' && x <= 'Z' ? char16_t(x + 32) : x; };
  const char16_t* chars = name.utf16();
  for (qsizetype i = 0; i < piece.length; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const char16_t u = chars[i];
    // Names are mostly written as the program writes them.
    if (c == u && c < 0x80) continue;
    // Past ASCII, byte i and unit i need not belong to the same character, so the decoded string
    // decides.
    if (c >= 0x80 || u >= 0x80) return sameIgnoringCase();
    if (lower(c) != lower(u)) return false;
  }
  return true;
}

XmlNode XmlNode::LastChildNamed(QStringView name) const {
  if (!m_tree) return {};
  const char* source = m_tree->m_source.constData();
  // A name that begins past ASCII skips the letter test below, because such a character can fold
  // to an ASCII letter, as the Kelvin sign U+212A does to k.
  const char16_t first = name.isEmpty() ? u'\0' : name.utf16()[0];
  // Walking back from the last child makes the first match the one that counts.
  for (int index = m_tree->NodeOf(m_index).lastChild; index >= 0; index = m_tree->NodeOf(index).previous) {
    const XmlTree::Node& node = m_tree->NodeOf(index);
    if (!node.isElement) continue;
    // Most children of an element have other names, of another length or
    // with another first letter: they are passed over here, without a call.
    // (Setting the 0x20 bit folds an ASCII letter's case and keeps every
    // other name character.)
    if (node.asciiName &&
        (node.piece.length != name.size() || (first < 0x80 && ((source[node.piece.offset] | 0x20) != (first | 0x20)))))
      continue;
    if (m_tree->NameMatches(index, name)) return XmlNode(m_tree, index);
  }
  return {};
}

void XmlNode::ChildrenNamed(const ChildName* names, int count, XmlNode* found) const {
  // Every slot is reset before the early return, so found may hold results of an earlier call.
  for (int i = 0; i < count; ++i) found[i] = XmlNode();
  if (!m_tree || count <= 0) return;
  const char* source = m_tree->m_source.constData();
  const auto following = [count](int i) { return i + 1 == count ? 0 : i + 1; };
  // Readers ask for the children in the order writers put them, and with
  // the names as written: the name after the last one found is tried first,
  // by its bytes, and mostly matches.
  int next = 0;
  for (int index = m_tree->NodeOf(m_index).firstChild; index >= 0; index = m_tree->NodeOf(index).next) {
    const XmlTree::Node& node = m_tree->NodeOf(index);
    if (!node.isElement) continue;
    int match = -1;
    // An owned piece's offset is no byte position, so it must not be added to source.
    if (!node.piece.owned) {
      const char* bytes = source + node.piece.offset;
      for (int tried = 0, i = next; tried < count && match < 0; ++tried, i = following(i)) {
        const QByteArrayView utf8 = names[i].utf8;
        if (utf8.size() == node.piece.length && XmlSameBytes(utf8.data(), bytes, utf8.size())) match = i;
      }
    }
    // Otherwise by letters without regard to case, as LastChildNamed
    // compares, an ASCII name of another length or first letter passed over
    // without a call.
    for (int tried = 0, i = next; tried < count && match < 0; ++tried, i = following(i)) {
      const QStringView name = names[i].name;
      const char16_t first = name.isEmpty() ? u'\0' : name.utf16()[0];
      if (node.asciiName && (node.piece.length != name.size() ||
                             (first < 0x80 && ((source[node.piece.offset] | 0x20) != (first | 0x20)))))
        continue;
      if (m_tree->NameMatches(index, name)) match = i;
    }
    if (match < 0) continue;
    // A later child of the name replaces an earlier one: the last counts.
    found[match] = XmlNode(m_tree, index);
    // With names A, B, C and children A, C, A, the first A sets next to B, C is found on the
    // second try and wraps next round to A, and the last A then matches at once and replaces
    // found[0].
    next = following(match);
  }
}

// Texts between elements are skipped. A null node gives a null node here and in the three methods
// below, so a loop over siblings ends by itself.
XmlNode XmlNode::FirstChildElement() const {
  const int index = m_tree ? m_tree->ElementFrom(m_tree->NodeOf(m_index).firstChild, true) : -1;
  return index < 0 ? XmlNode() : XmlNode(m_tree, index);
}

XmlNode XmlNode::LastChildElement() const {
  const int index = m_tree ? m_tree->ElementFrom(m_tree->NodeOf(m_index).lastChild, false) : -1;
  return index < 0 ? XmlNode() : XmlNode(m_tree, index);
}

XmlNode XmlNode::NextSiblingElement() const {
  const int index = m_tree ? m_tree->ElementFrom(m_tree->NodeOf(m_index).next, true) : -1;
  return index < 0 ? XmlNode() : XmlNode(m_tree, index);
}

XmlNode XmlNode::PreviousSiblingElement() const {
  const int index = m_tree ? m_tree->ElementFrom(m_tree->NodeOf(m_index).previous, false) : -1;
  return index < 0 ? XmlNode() : XmlNode(m_tree, index);
}

int XmlNode::AttributeCount() const { return m_tree ? m_tree->NodeOf(m_index).attributeCount : 0; }

// The caller keeps i from 0 to below AttributeCount(), which is 0 for a null node.
QString XmlNode::AttributeName(int i) const {
  // An element's attributes lie side by side from firstAttribute on, which holds because they are
  // added before the next node is.
  const int at = m_tree->NodeOf(m_index).firstAttribute + i;
  return m_tree->StringOf(m_tree->m_attributes[static_cast<std::size_t>(at)].name);
}

QString XmlNode::AttributeValue(int i) const {
  const int at = m_tree->NodeOf(m_index).firstAttribute + i;
  return m_tree->StringOf(m_tree->m_attributes[static_cast<std::size_t>(at)].value);
}

// Unlike element names, attribute names are compared with regard to case.
bool XmlNode::AttributeNameEquals(int i, QStringView name) const {
  const int at = m_tree->NodeOf(m_index).firstAttribute + i;
  const XmlPiece& piece = m_tree->m_attributes[static_cast<std::size_t>(at)].name;
  if (piece.owned || !piece.ascii) return AttributeName(i) == name;
  if (piece.length != name.size()) return false;
  const char* bytes = m_tree->m_source.constData() + piece.offset;
  const char16_t* chars = name.utf16();
  for (qsizetype k = 0; k < piece.length; ++k)
    if (static_cast<char16_t>(bytes[k]) != chars[k]) return false;
  return true;
}

QByteArrayView XmlNode::SourceAttributeValue(int i) const {
  const int at = m_tree->NodeOf(m_index).firstAttribute + i;
  const XmlPiece& piece = m_tree->m_attributes[static_cast<std::size_t>(at)].value;
  // An empty value in the source gives a view of length 0 that is not null, so callers must test
  // for null to tell it from a decoded value.
  if (piece.owned) return {};
  return QByteArrayView(m_tree->m_source.constData() + piece.offset, piece.length);
}

void XmlTreeFromDom(const QDomNode& node, XmlTree& tree) {
  tree.Clear();
  // A node that is no element leaves the tree empty, with a null Root.
  if (!node.isElement()) return;
  // Depth first without recursion, the tree's parent of each DOM node kept
  // beside it.
  QDomNode current = node;
  // Holds the tree index of the element that contains current; each step down or up must move both
  // together.
  int parent = -1;
  while (!current.isNull()) {
    if (current.isElement()) {
      const QDomElement element = current.toElement();
      const int index = tree.AddElement(parent, tree.Own(element.tagName()));
      const QDomNamedNodeMap attributes = element.attributes();
      for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        tree.AddAttribute(tree.Own(attribute.nodeName()), tree.Own(attribute.nodeValue()));
      }
      if (!element.firstChild().isNull()) {
        parent = index;
        current = element.firstChild();
        continue;
      }
    } else if (current.isText() || current.isCDATASection()) {
      // Comments and other kinds of nodes add nothing, and AddText drops an empty text.
      tree.AddText(parent, tree.Own(current.nodeValue()));
    }
    // Climbs until a node has a next sibling. Leaving the children of b makes current the DOM's b
    // and parent the tree's parent of b, where b's next sibling belongs.
    while (current != node && current.nextSibling().isNull()) {
      current = current.parentNode();
      if (current != node) parent = tree.ParentOf(parent);
    }
    // Stops before the siblings of node itself, which are not part of the tree; a node without
    // children ends here as well.
    if (current == node) break;
    current = current.nextSibling();
  }
}

}  // namespace vorrel
