/*
 * Writes, checks and replays the pair of binary files that describe a diagram, one for its boxes
 * and one for the links between them. Numbers are 4 bytes, low byte first, and texts carry their
 * byte count in front, so a reader must take the fields in exactly the order written; one wrong
 * count shifts what follows. VrlBytes writes in that order, VrlDecoder reads it strictly and names
 * the first fault, and ImportedTree keeps just what it needs to print the boxes as script lines.
 * Both readers take the boxes first, because links name boxes by index.
 */
#pragma once

// Reading the description and link files back: a byte builder for expected
// files, a decoder that checks the reader contract of the main program, and
// a reader that builds the tree the main program's import builds.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <optional>

namespace scrib::test {

// Expected bytes of a binary file, field by field.
class VrlBytes {
 public:
  VrlBytes& Number(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) m_bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return *this;
  }
  // Counted text with its zero byte; empty is the count 0.
  VrlBytes& Text(const QByteArray& text) {
    // An empty text has no zero byte either. "ab" is written as 3, a, b, 0, so a count of 1 does
    // not occur here, and VrlDecoder refuses it.
    if (text.isEmpty()) return Number(0);
    Number(static_cast<std::int32_t>(text.size() + 1));
    m_bytes.append(text);
    m_bytes.append('\0');
    return *this;
  }
  // Counted text without terminator.
  VrlBytes& Name(const QByteArray& text) {
    Number(static_cast<std::int32_t>(text.size()));
    m_bytes.append(text);
    return *this;
  }
  // The head of a description file: version, style, title, box count.
  VrlBytes& Head(int style, const QByteArray& title, int boxes) {
    // The version has 13 characters, the length Decode() demands.
    return Name("Version 4.0.1").Number(style).Text(title).Number(boxes);
  }
  // A box record with no label and no gotos.
  VrlBytes& Box(int kind, const QByteArray& text, int depth) {
    // The -1 is the shape, and the last two zeros are the label's length and the number of gotos.
    return Number(kind).Number(-1).Text(text).Number(depth).Number(0).Number(0);
  }
  VrlBytes& Link(int from, int to, int type, const QByteArray& text = {}) {
    return Number(from).Number(to).Number(type).Text(text);
  }
  // The reference lasts as long as the builder, so the result of a chain on a temporary must be
  // copied or used within the same expression.
  const QByteArray& Bytes() const { return m_bytes; }

 private:
  QByteArray m_bytes;
};

// After a successful Decode() the text is not empty, a label is empty or starts with "-", and
// every goto starts with ">".
struct DecodedBox {
  int kind = 0;
  int shape = 0;
  QByteArray text;
  int depth = 0;
  QByteArray label;
  QList<QByteArray> gotos;
};

struct DecodedLink {
  int from = 0;
  int to = 0;
  int type = 0;
  QByteArray text;
};

struct DecodedDiagram {
  QByteArray version;
  int style = 0;
  QByteArray title;
  QList<DecodedBox> boxes;
  QList<DecodedLink> links;
};

// Decodes both files and checks everything the main program's reader relies
// on; the first broken rule, or the diagram.
class VrlDecoder {
 public:
  VrlDecoder(const QByteArray& description, const QByteArray& links) : m_box(description), m_link(links) {}

  // Fills fault just on failure; the pointer may be null. The read positions are members and are
  // not set back, so use a new decoder for each pair of files.
  std::optional<DecodedDiagram> Decode(QString* fault) {
    DecodedDiagram diagram;
    std::int32_t versionLength = 0;
    if (!Number(m_box, m_boxAt, versionLength) || versionLength != 13) return Fail(fault, "version length");
    if (!Bytes(m_box, m_boxAt, versionLength, diagram.version) || diagram.version != "Version 4.0.1")
      return Fail(fault, "version text");
    if (!Number(m_box, m_boxAt, diagram.style)) return Fail(fault, "style");
    if (!TerminatedText(m_box, m_boxAt, diagram.title)) return Fail(fault, "title");
    std::int32_t boxCount = 0;
    if (!Number(m_box, m_boxAt, boxCount) || boxCount < 1) return Fail(fault, "box count");
    for (int b = 0; b < boxCount; ++b) {
      DecodedBox box;
      std::int32_t gotoCount = 0;
      // The order of the tests is the order of the fields, and || stops at the first that fails;
      // moving one would read the wrong bytes.
      if (!Number(m_box, m_boxAt, box.kind) || !Number(m_box, m_boxAt, box.shape) ||
          !TerminatedText(m_box, m_boxAt, box.text) || box.text.isEmpty() || !Number(m_box, m_boxAt, box.depth) ||
          !PlainText(m_box, m_boxAt, box.label) || !Number(m_box, m_boxAt, gotoCount) || gotoCount < 0)
        return Fail(fault, QStringLiteral("box %1").arg(b));
      for (int g = 0; g < gotoCount; ++g) {
        QByteArray name;
        if (!PlainText(m_box, m_boxAt, name) || !name.startsWith('>'))
          return Fail(fault, QStringLiteral("goto %1").arg(b));
        box.gotos.append(name);
      }
      if (!box.label.isEmpty() && !box.label.startsWith('-')) return Fail(fault, QStringLiteral("label %1").arg(b));
      diagram.boxes.append(box);
    }
    if (m_boxAt != m_box.size()) return Fail(fault, "bytes after the last box");
    std::int32_t linkCount = 0;
    if (!Number(m_link, m_linkAt, linkCount) || linkCount < 0) return Fail(fault, "link count");
    for (int l = 0; l < linkCount; ++l) {
      DecodedLink link;
      if (!Number(m_link, m_linkAt, link.from) || !Number(m_link, m_linkAt, link.to) ||
          !Number(m_link, m_linkAt, link.type) || !TerminatedText(m_link, m_linkAt, link.text))
        return Fail(fault, QStringLiteral("link %1").arg(l));
      // Makes both ends usable as indexes into boxes, which holds boxCount entries by now.
      if (link.from < 0 || link.from >= boxCount || link.to < 0 || link.to >= boxCount)
        return Fail(fault, QStringLiteral("link %1 ends outside the boxes").arg(l));
      diagram.links.append(link);
    }
    if (m_linkAt != m_link.size()) return Fail(fault, "bytes after the last link");
    return diagram;
  }

 private:
  static std::optional<DecodedDiagram> Fail(QString* fault, const QString& what) {
    if (fault != nullptr) *fault = what;
    return std::nullopt;
  }
  // The position moves only on success. The step through unsigned char matters: a signed FF would
  // set all higher bits too.
  static bool Number(const QByteArray& bytes, qsizetype& at, std::int32_t& value) {
    if (at + 4 > bytes.size()) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    value = static_cast<std::int32_t>(bits);
    at += 4;
    return true;
  }
  static bool Bytes(const QByteArray& bytes, qsizetype& at, std::int32_t count, QByteArray& out) {
    if (count < 0 || at + count > bytes.size()) return false;
    out = bytes.mid(at, count);
    at += count;
    return true;
  }
  // Counted text with terminator: the count includes a zero byte at its end,
  // and no other zero byte.
  static bool TerminatedText(const QByteArray& bytes, qsizetype& at, QByteArray& text) {
    std::int32_t count = 0;
    // A count of 1 would be a lone zero byte, while an empty text must have the count 0.
    if (!Number(bytes, at, count) || count == 1) return false;
    if (count == 0) {
      text.clear();
      return true;
    }
    QByteArray raw;
    if (!Bytes(bytes, at, count, raw) || !raw.endsWith('\0')) return false;
    text = raw.left(raw.size() - 1);
    return !text.contains('\0');
  }
  static bool PlainText(const QByteArray& bytes, qsizetype& at, QByteArray& text) {
    std::int32_t count = 0;
    return Number(bytes, at, count) && Bytes(bytes, at, count, text) && !text.contains('\0');
  }

  QByteArray m_box;
  QByteArray m_link;
  qsizetype m_boxAt = 0;
  qsizetype m_linkAt = 0;
};

// What the main program's import makes of the two files: each box's text
// with a backslash and its depth, children attached in link order, and the
// script lines of box 0's subtree in pre-order.
class ImportedTree {
 public:
  // The boxes come first: ReadBoxes sizes m_children, to which ReadLinks adds.
  ImportedTree(const QByteArray& description, const QByteArray& links) {
    ReadBoxes(description);
    ReadLinks(links);
  }
  QStringList ScriptLines() const {
    QStringList lines;
    if (!m_texts.isEmpty()) Append(0, lines, 0);
    return lines;
  }
  int BoxCount() const { return static_cast<int>(m_texts.size()); }

 private:
  // Copies bytes as they stand, so Int gives the file's value on machines that store the low byte
  // first.
  static bool Read(const QByteArray& bytes, qsizetype& at, void* out, qsizetype count) {
    if (count < 0 || at + count > bytes.size()) return false;
    std::memcpy(out, bytes.constData() + at, static_cast<std::size_t>(count));
    at += count;
    return true;
  }
  static bool Int(const QByteArray& bytes, qsizetype& at, std::int32_t& value) { return Read(bytes, at, &value, 4); }
  static bool Skip(const QByteArray& bytes, qsizetype& at, std::int32_t count) {
    if (count < 0 || at + count > bytes.size()) return false;
    at += count;
    return true;
  }

  void ReadBoxes(const QByteArray& bytes) {
    qsizetype at = 0;
    std::int32_t n = 0;
    if (!Int(bytes, at, n) || n <= 0 || at + n > bytes.size()) return;
    if (QString::fromLatin1(bytes.mid(at, n)) != QLatin1String("Version 4.0.1")) return;
    at += n;
    std::int32_t skipped = 0;
    if (!Int(bytes, at, skipped) || !Int(bytes, at, n) || !Skip(bytes, at, n)) return;
    std::int32_t count = 0;
    if (!Int(bytes, at, count) || count <= 0) return;
    // The three lists get the same size, so that one index means the same box in all of them.
    m_texts.resize(count);
    m_depths.resize(count);
    m_children.resize(count);
    for (int i = 0; i < count; ++i) {
      std::int32_t length = 0;
      std::int32_t depth = 0;
      if (!Int(bytes, at, skipped) || !Int(bytes, at, skipped) || !Int(bytes, at, length)) return;
      // The four spare zero bytes end the text even when its length is 0 and no byte is read.
      QByteArray text(length + 4, '\0');
      if (!Read(bytes, at, text.data(), length) || !Int(bytes, at, depth)) return;
      // Conversion stops at the first zero byte: "Take" stored with length 5 becomes Take and a
      // backslash.
      m_texts[i] = QString::fromLatin1(text.constData()) + QLatin1Char('\\');
      m_depths[i] = depth;
      std::int32_t gotos = 0;
      if (!Int(bytes, at, n) || !Skip(bytes, at, n) || !Int(bytes, at, gotos)) return;
      for (int g = 0; g < gotos; ++g) {
        if (!Int(bytes, at, n) || !Skip(bytes, at, n)) return;
      }
    }
  }
  void ReadLinks(const QByteArray& bytes) {
    qsizetype at = 0;
    std::int32_t count = 0;
    if (!Int(bytes, at, count) || count <= 0) return;
    for (int i = 0; i < count; ++i) {
      std::int32_t parent = 0;
      std::int32_t child = 0;
      std::int32_t skipped = 0;
      std::int32_t n = 0;
      if (!Int(bytes, at, parent) || !Int(bytes, at, child) || !Int(bytes, at, skipped) || !Int(bytes, at, n) ||
          !Skip(bytes, at, n))
        return;
      m_children[parent].append(child);
    }
  }
  // guard counts the steps down from box 0. A path without repeats has at most BoxCount() boxes,
  // so a greater depth means that a box came twice; a single box linked to itself gives two lines
  // before the walk stops.
  void Append(int box, QStringList& lines, int guard) const {
    if (guard > BoxCount()) return;  // the files may describe a graph with cycles
    // The tabs come from the stored depth, not from the depth of the recursion, so the two can
    // differ.
    lines.append(QString(m_depths[box], QLatin1Char('\t')) + m_texts[box]);
    for (int child : m_children[box]) Append(child, lines, guard + 1);
  }

  QList<QString> m_texts;
  QList<int> m_depths;
  QList<QList<int>> m_children;
};

}  // namespace scrib::test
