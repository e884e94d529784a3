#pragma once

// The light element tree the import reads: element names, attributes,
// children and texts, held as spans of the file's own UTF-8 bytes where
// they need no decoding, and turned into QStrings only when a reader asks
// for them. Nodes live in one arena per tree, so building and dropping the
// tree of one list element costs a few vector appends, not a heap object
// per node.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

class QDomNode;

namespace vorrel {

class XmlTree;

// Where a name, value or text is: a span of the tree's source bytes, or
// (owned) a string of the tree's own, for text that had references or
// line breaks to decode.
struct XmlPiece {
  qsizetype offset = 0;
  qsizetype length = 0;
  bool owned = false;
  // Set by the tokenizer for a name whose bytes are all ASCII.
  bool ascii = false;
};

// Whether the n bytes at a and b are the same. Names are a few bytes long,
// and a call to memcmp for each costs more than comparing them in place, a
// word at a time (the last word overlapping the one before).
inline bool XmlSameBytes(const char* a, const char* b, qsizetype n) {
  const auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const auto half = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (; n > 8; n -= 8, a += 8, b += 8)
      if (word(a) != word(b)) return false;
    return word(a + n - 8) == word(b + n - 8);
  }
  if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
  for (qsizetype i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// An element of a tree; null when a look-up found nothing. It is valid for
// as long as its tree is neither cleared nor destroyed.
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(const XmlTree* tree, int index) : m_tree(tree), m_index(index) {}

  bool IsNull() const { return m_tree == nullptr; }
  QString TagName() const;
  // Every text inside the element, in document order.
  QString Text() const;
  // The element's one text as the file's own bytes; null when it has
  // another text, several or a decoded one (Text gives those).
  QByteArrayView SourceText() const;
  // The name compared without regard to case, as the document form finds
  // its elements; no string is built for ASCII names.
  bool NameIs(QStringView name) const;
  // The last child element of that name (as NameIs compares); null when
  // none has it.
  XmlNode LastChildNamed(QStringView name) const;
  // A name children are looked for by, with its UTF-8 bytes: a child
  // written with exactly those bytes matches without a compare by letters.
  struct ChildName {
    QStringView name;
    QByteArrayView utf8;
  };
  // LastChildNamed for each of count names, found in one walk over the
  // children in place of a walk per name; found[i] stays null where no
  // child has names[i]. No two of the names may be equal without regard to
  // case: a child is given to one name only.
  void ChildrenNamed(const ChildName* names, int count, XmlNode* found) const;

  XmlNode FirstChildElement() const;
  XmlNode LastChildElement() const;
  XmlNode NextSiblingElement() const;
  XmlNode PreviousSiblingElement() const;

  int AttributeCount() const;
  QString AttributeName(int i) const;
  QString AttributeValue(int i) const;
  // Whether attribute i has exactly that name; an ASCII name of the file's
  // own bytes is compared without a string.
  bool AttributeNameEquals(int i, QStringView name) const;
  // Attribute i's value as the file's own bytes; null when it was decoded
  // (AttributeValue gives that).
  QByteArrayView SourceAttributeValue(int i) const;

  bool operator==(const XmlNode& other) const { return m_tree == other.m_tree && m_index == other.m_index; }
  bool operator!=(const XmlNode& other) const { return !(*this == other); }

 private:
  const XmlTree* m_tree = nullptr;
  int m_index = -1;
};

class XmlTree {
 public:
  explicit XmlTree(QByteArray source = {}) : m_source(std::move(source)) {}

  void SetSource(const QByteArray& source) { m_source = source; }
  // Empties the tree and keeps its storage for the next one.
  void Clear();

  // The new element, last child of parent (-1: a root). Inline, with the
  // text and attribute appends: a large document adds millions of nodes.
  Q_ALWAYS_INLINE int AddElement(int parent, const XmlPiece& name) { return Append(parent, name, true); }
  // Attributes belong to the element added last.
  void AddAttribute(const XmlPiece& name, const XmlPiece& value) {
    m_attributes.push_back({name, value});
    ++m_nodes[static_cast<std::size_t>(m_nodeCount - 1)].attributeCount;
  }
  Q_ALWAYS_INLINE void AddText(int parent, const XmlPiece& text) {
    if (text.length > 0) Append(parent, text, false);
  }
  // A piece holding a string of the tree's own.
  XmlPiece Own(QString text);

  int ParentOf(int index) const { return m_nodes[static_cast<std::size_t>(index)].parent; }
  // The first root added; null for an empty tree.
  XmlNode Root() const { return m_nodeCount == 0 ? XmlNode() : XmlNode(this, 0); }
  XmlNode NodeAt(int index) const { return XmlNode(this, index); }

 private:
  friend class XmlNode;
  struct Node {
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int next = -1;
    int previous = -1;
    int firstAttribute = 0;
    int attributeCount = 0;
    XmlPiece piece;
    bool isElement = false;
    // An element name of the source's bytes that is all ASCII: its length
    // alone rules out most names it is compared with.
    bool asciiName = false;
  };
  struct Attribute {
    XmlPiece name;
    XmlPiece value;
  };

  Q_ALWAYS_INLINE int Append(int parent, const XmlPiece& piece, bool isElement) {
    if (m_nodeCount == static_cast<int>(m_nodes.size())) GrowNodes();
    const int index = m_nodeCount++;
    // Filled where it stands, every field once: a node made aside and copied
    // in is written in small parts and read back whole, which stalls the copy
    // on every node.
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    node.parent = parent;
    node.firstChild = -1;
    node.lastChild = -1;
    node.next = -1;
    node.previous = -1;
    node.attributeCount = 0;
    node.piece = piece;
    node.isElement = isElement;
    node.asciiName = isElement && !piece.owned && piece.ascii;
    node.firstAttribute = static_cast<int>(m_attributes.size());
    if (parent >= 0) {
      Node& owner = m_nodes[static_cast<std::size_t>(parent)];
      node.previous = owner.lastChild;
      if (owner.lastChild >= 0)
        m_nodes[static_cast<std::size_t>(owner.lastChild)].next = index;
      else
        owner.firstChild = index;
      owner.lastChild = index;
    }
    return index;
  }
  // Out of the way of Append, which then keeps to a few stores per node.
  Q_NEVER_INLINE void GrowNodes();
  QString StringOf(const XmlPiece& piece) const;
  bool NameMatches(int index, QStringView name) const;
  const Node& NodeOf(int index) const { return m_nodes[static_cast<std::size_t>(index)]; }
  int ElementFrom(int index, bool forward) const;

  QByteArray m_source;
  // The tree's nodes are the first m_nodeCount; the rest is room that
  // Clear keeps for the next tree.
  static constexpr std::size_t kFirstNodes = 64;
  std::vector<Node> m_nodes;
  int m_nodeCount = 0;
  std::vector<Attribute> m_attributes;
  std::vector<QString> m_strings;
  // Short values repeat from element to element ("#000000", "NULL", "0"):
  // the last string made of each is handed out again, shared, so that
  // neither the reading nor the records it fills make a copy per element.
  // Kept by content, across Clear.
  static constexpr qsizetype kSharedLength = 16;
  static constexpr std::size_t kSharedSlots = 64;
  mutable std::array<QString, kSharedSlots> m_shared;
};

// The tree of a DOM node and everything below it, for callers that hold a
// DOM; its root is the node itself.
void XmlTreeFromDom(const QDomNode& node, XmlTree& tree);

}  // namespace vorrel
