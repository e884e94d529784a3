#pragma once

// Writes layers of previous-version documents byte by byte from their
// record tables, for the reader's tests and the fuzz seeds. Written apart
// from the reader on purpose: it shares none of its code, so that a
// misreading is not mirrored on both sides.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vorrel::test {

// Little-endian bytes in the order they are appended.
class OldBytes {
 public:
  OldBytes& I8(int v) {
    m_bytes.append(static_cast<char>(v & 0xFF));
    return *this;
  }
  OldBytes& I16(int v) {
    char b[2];
    qToLittleEndian<qint16>(static_cast<qint16>(v), b);
    m_bytes.append(b, 2);
    return *this;
  }
  OldBytes& I32(qint64 v) {
    char b[4];
    qToLittleEndian<qint32>(static_cast<qint32>(v), b);
    m_bytes.append(b, 4);
    return *this;
  }
  OldBytes& Pair(int x, int y) { return I32(x).I32(y); }
  OldBytes& Quad(int a, int b, int c, int d) { return I32(a).I32(b).I32(c).I32(d); }
  OldBytes& Zeros(int n) {
    m_bytes.append(QByteArray(n, '\0'));
    return *this;
  }
  OldBytes& Raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
    return *this;
  }
  // int32 byte count, then the Latin-1 bytes, no terminator.
  OldBytes& Text8(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return I32(bytes.size()).Raw(bytes);
  }
  // The old LOGFONT: five int32, eight bytes, 32 bytes of face name.
  OldBytes& Font(int height, int weight, const QString& face) {
    I32(height).I32(0).I32(0).I32(0).I32(weight).Zeros(8);
    QByteArray name = face.toLatin1().left(31);
    name.append(QByteArray(32 - name.size(), '\0'));
    return Raw(name);
  }
  const QByteArray& Bytes() const { return m_bytes; }

 private:
  QByteArray m_bytes;
};

// The 17 bytes of a box's format.
struct OldFormat {
  quint16 shape = 0;
  std::array<quint8, 6> bytes2to7 = {3, 40, 41, 0, 40, 0};  // fill, line, shadow, font, text colour, format byte
  quint8 boxType = 1;
  quint16 a = 0, b = 0, c = 0;
  quint16 tail = 0;

  void AppendTo(OldBytes& out) const {
    out.I16(shape);
    for (quint8 v : bytes2to7) out.I8(v);
    out.I8(boxType).I16(a).I16(b).I16(c).I16(tail);
  }
};

struct OldBox {
  int x = 100, y = 50;
  int halfWidth = 48, halfHeight = 24;
  int pinnedX = 0, pinnedY = 0;
  OldFormat format;
  QString text;
  QString notes;
  QString attachments;
  quint8 displayKind = 1;
  std::vector<quint8> display;
  quint8 drawingLayer = 0;
  int clusterX = 0, clusterY = 0;
  qint16 alternation = 0;
  qint16 level = 0;

  void AppendTo(OldBytes& out, int version) const {
    out.Pair(x, y).Pair(halfWidth, halfHeight).Pair(pinnedX, pinnedY).Zeros(8).Zeros(2);
    format.AppendTo(out);
    out.Text8(text).Text8(notes).Text8(attachments);
    if (version >= 6260) {
      out.I8(displayKind).I16(static_cast<int>(display.size()));
      for (quint8 code : display) out.I8(code);
    }
    if (version >= 6262) out.I8(drawingLayer);
    if (version >= 6265) out.Pair(clusterX, clusterY);
    if (version >= 6270) out.Zeros(4);
    if (version >= 6274) out.I16(alternation).I16(level);
  }
};

struct OldLine {
  // Colours and font, then the words at 4, 6 and 8.
  std::array<quint8, 4> colours = {40, 41, 0, 40};
  quint16 word4 = 0, word6 = 0, word8 = 0;
  qint32 start = -1, end = -1;
  std::vector<std::pair<int, int>> route;
  std::pair<int, int> firstEnd{0, 0}, secondEnd{0, 0};
  bool hasLabel = false;
  QString label;
  std::array<std::pair<int, int>, 4> corners{};
  quint8 drawingLayer = 0;

  void AppendTo(OldBytes& out, int version) const {
    for (quint8 v : colours) out.I8(v);
    out.I16(word4).I16(word6).I16(word8);
    out.I32(start).I32(end).I32(static_cast<qint64>(route.size()));
    for (const auto& [x, y] : route) out.Pair(x, y);
    out.Pair(firstEnd.first, firstEnd.second).Pair(secondEnd.first, secondEnd.second);
    out.I32(hasLabel ? 1 : 0);
    if (hasLabel) {
      const QByteArray bytes = label.toLatin1();
      out.Zeros(16).I32(bytes.size());
      if (!bytes.isEmpty()) out.Raw(bytes + '\0');
    }
    if (version >= 6260)
      for (const auto& [x, y] : corners) out.Pair(x, y);
    if (version >= 6262) out.I8(drawingLayer);
    if (version >= 6270) out.I8(0).I8(0);
  }
};

struct OldScriptLine {
  quint8 code = 3;
  qint32 level = 1;  // stored from 1
  qint32 box = -1;
  QString text;

  void AppendTo(OldBytes& out) const {
    out.I8(code).I32(level).I8(0).I32(box);
    const QByteArray bytes = text.toLatin1();
    out.I32(bytes.size());
    if (!bytes.isEmpty()) out.Raw(bytes + '\0');
  }
};

// The header or footer part of the page layout record.
struct OldHeaderFooter {
  std::array<qint32, 8> h{};
  QString text;
  qint32 colour = 0;

  void AppendTo(OldBytes& out) const {
    for (qint32 v : h) out.I32(v);
    const QByteArray bytes = text.toLatin1();
    out.I32(bytes.size());
    if (!bytes.isEmpty()) out.Raw(bytes + '\0');
    out.I32(colour).Font(-12, 400, QStringLiteral("Old Header"));
  }
};

struct OldPageLayout {
  std::array<int, 14> coordinates = {816, 1056, 0, 0, 816, 1056, 48, 48, 48, 48, 0, 0, 0, 0};
  qint16 a = 1, b = 9, units = 1000;
  std::array<qint32, 7> r{};
  std::array<qint32, 5> t{};
  std::array<qint32, 4> q{};
  OldHeaderFooter header, footer;

  QByteArray Bytes(int version) const {
    OldBytes out;
    for (int v : coordinates) out.I32(v);
    out.I16(a).I16(b).I16(0).I16(units).Zeros(8);
    for (qint32 v : r) out.I32(v);
    for (qint32 v : t) out.I32(v);
    out.Font(-10, 700, QStringLiteral("Numbers"));
    for (qint32 v : q) out.I32(v);
    header.AppendTo(out);
    footer.AppendTo(out);
    if (version >= 6263) out.Zeros(6 * 4);
    if (version >= 6264) out.Zeros(2 * 4);
    return out.Bytes();
  }
};

// Directory entries of the old layer.
enum OldEntry : int {
  kOldPageGrid = 1,
  kOldBoxes = 2,
  kOldLines = 3,
  kOldTitle = 5,
  kOldFonts = 6,
  kOldTree = 10,
  kOldProperties = 11,
  kOldData = 12,
  kOldGotoLines = 14,
  kOldPageLayout = 15,
  kOldTables = 18,
  kOldFreeShapes = 19,
  kOldFreeLines = 20,
  kOldAnchors = 21,
  kOldScriptLines = 25,
  kOldColours = 26,
};

struct OldLayer {
  int version = 6276;
  std::vector<OldBox> boxes;
  std::optional<OldBox> title;
  std::vector<OldLine> lines;
  std::vector<OldLine> gotoLines;
  std::optional<std::array<qint32, 7>> properties;  // direction, two unused, two points
  std::vector<qint32> tree;                         // raw values; empty: no section
  std::optional<std::vector<OldScriptLine>> scriptLines;
  std::map<int, QByteArray> raw;  // further sections as they are stored

  QByteArray Section(int entry) const {
    OldBytes out;
    switch (entry) {
      case kOldBoxes:
        out.I32(static_cast<qint64>(boxes.size()));
        if (version >= 6270) out.I32(0);
        for (const OldBox& box : boxes) box.AppendTo(out, version);
        break;
      case kOldTitle:
        out.I32(1);
        title->AppendTo(out, version);
        break;
      case kOldLines:
      case kOldGotoLines: {
        const std::vector<OldLine>& list = entry == kOldLines ? lines : gotoLines;
        out.I32(static_cast<qint64>(list.size()));
        for (const OldLine& line : list) line.AppendTo(out, version);
        break;
      }
      case kOldProperties:
        for (qint32 v : *properties) out.I32(v);
        break;
      case kOldTree:
        for (qint32 v : tree) out.I32(v);
        break;
      case kOldScriptLines:
        out.I32(static_cast<qint64>(scriptLines->size()));
        for (const OldScriptLine& line : *scriptLines) line.AppendTo(out);
        break;
      default:
        return raw.at(entry);
    }
    return out.Bytes();
  }

  std::vector<int> Entries() const {
    std::vector<int> entries;
    if (!boxes.empty()) entries.push_back(kOldBoxes);
    if (title) entries.push_back(kOldTitle);
    if (!lines.empty()) entries.push_back(kOldLines);
    if (!gotoLines.empty()) entries.push_back(kOldGotoLines);
    if (properties) entries.push_back(kOldProperties);
    if (!tree.empty()) entries.push_back(kOldTree);
    if (scriptLines) entries.push_back(kOldScriptLines);
    for (const auto& [entry, bytes] : raw) entries.push_back(entry);
    return entries;
  }

  // The directory, then the sections in the order of their entries.
  QByteArray Bytes() const {
    std::array<qint32, 128> directory;
    directory.fill(-1);
    directory[0] = version;
    QByteArray body;
    for (int entry : Entries()) {
      directory[static_cast<std::size_t>(entry)] = static_cast<qint32>(512 + body.size());
      body.append(Section(entry));
    }
    OldBytes out;
    for (qint32 v : directory) out.I32(v);
    return out.Bytes() + body;
  }
};

// Heads with a flat run of children each, a head's run stored as a column
// beside the one before, and from every fifth box a GOTO line back three
// steps up its run: a layer whose connector lines, laid out, run through
// the siblings above their ends.
inline OldLayer RunsOfChildrenLayer(int heads, int perHead) {
  OldLayer layer;
  for (int i = 0; i < heads * perHead; ++i) {
    OldBox box;
    box.text = QStringLiteral("Step %1 of the process").arg(i);
    box.x = (i / perHead) * 150;
    box.y = (i % perHead) * 60;
    layer.boxes.push_back(box);
  }
  for (int h = 0; h < heads; ++h) {
    const int head = h * perHead;
    layer.tree.insert(layer.tree.end(), {-1, 1, head, head, perHead - 1});
    for (int c = 1; c < perHead; ++c) layer.tree.push_back(head + c);
  }
  for (int g = 0; g < heads * perHead / 5; ++g) {
    OldLine line;
    line.start = g * 5 + 4;
    line.end = g * 5 + 1;
    layer.gotoLines.push_back(line);
  }
  layer.tree.push_back(-332);
  layer.properties = std::array<qint32, 7>{0, 0, 0, 24, 24, 14, 14};
  return layer;
}

}  // namespace vorrel::test
