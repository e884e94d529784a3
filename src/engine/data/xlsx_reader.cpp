// The reader of .xlsx workbooks: the zip archive is read with zlib, its
// parts with QXmlStreamReader. Archives that lie about their sizes, expand
// beyond bounds or name cells outside the sheet are refused or cut, never
// followed.
#include "engine/data/sheet.h"

#include <QHash>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace vorrel {

namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
// The end record is 22 bytes and may be followed by a comment of up to 65535, so it can start no
// earlier than this far from the end.
constexpr int kMaxCommentScan = 0xFFFF + 22;
// One part, and all parts together, expand to at most this.
constexpr qint64 kMaxPartBytes = qint64(64) << 20;
constexpr qint64 kMaxTotalBytes = qint64(256) << 20;
constexpr int kMaxEntries = 1 << 16;

// Reads a little-endian number. Outside the bytes it gives 0, which equals none of the three
// record signatures, so a wild offset fails at the signature check that follows it.
quint32 Read32(const QByteArray& bytes, qsizetype at) {
  if (at < 0 || at + 4 > bytes.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Read16(const QByteArray& bytes, qsizetype at) {
  if (at < 0 || at + 2 > bytes.size()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
  return quint16(p[0] | p[1] << 8);
}

// Looks up parts by name in a zip held in memory. The constructor reads the directory at the end
// of the archive, and Read then unpacks one part at a time. The archive refers to the caller's
// bytes without copying them, so those must outlive it.
class ZipArchive {
 public:
  explicit ZipArchive(const QByteArray& bytes) : m_bytes(bytes) { ReadDirectory(); }
  bool IsValid() const { return m_valid; }
  // The part's bytes; false when it is missing or cannot be read within bounds.
  bool Read(const QString& name, QByteArray& out) {
    out.clear();
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd()) return false;
    const Entry& entry = found.value();
    // Tests the declared size before any memory is set aside for it. The total grows with each
    // successful read, also when the same part is read again: after four parts of 64 MiB, a fifth
    // part with any content is refused.
    if (entry.size > kMaxPartBytes || m_total + entry.size > kMaxTotalBytes) return false;
    const qsizetype local = entry.offset;
    if (Read32(m_bytes, local) != kLocalHeader) return false;
    // The local header has 30 fixed bytes, then a name and an extra field with lengths of their
    // own; the extra field may differ in length from the one in the directory. For
    // "xl/workbook.xml", 15 bytes, and no extra field, the data starts 45 bytes after the header's
    // start.
    const qsizetype data = local + 30 + Read16(m_bytes, local + 26) + Read16(m_bytes, local + 28);
    if (data < 0 || data + entry.compressed > m_bytes.size()) return false;
    if (entry.method == 0) {
      if (entry.compressed != entry.size) return false;
      out = m_bytes.mid(data, entry.compressed);
    } else if (entry.method == 8) {
      out.resize(entry.size);
      z_stream stream{};
      // Negative window bits make zlib expect raw deflate data, which is how a zip stores it,
      // without a zlib header or checksum.
      if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_bytes.constData() + data));
      stream.avail_in = static_cast<uInt>(entry.compressed);
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(entry.size);
      const int result = inflate(&stream, Z_FINISH);
      // The output buffer is exactly the declared size, so a part that expands to more cannot
      // reach the stream's end, and one that expands to less fails the length test. Both are
      // refused.
      const bool whole = result == Z_STREAM_END && stream.total_out == static_cast<uLong>(entry.size);
      inflateEnd(&stream);
      if (!whole) {
        out.clear();
        return false;
      }
    } else {
      return false;
    }
    m_total += out.size();
    return true;
  }

 private:
  struct Entry {
    int method = 0;
    qint64 compressed = 0;
    qint64 size = 0;
    qint64 offset = 0;
  };

  void ReadDirectory() {
    qsizetype end = -1;
    // Searches backwards from the last place where the record fits, so the signature nearest the
    // end wins. With fewer than 22 bytes the loop does not run and the archive stays invalid.
    for (qsizetype at = m_bytes.size() - 22; at >= 0 && at >= m_bytes.size() - kMaxCommentScan; --at) {
      if (Read32(m_bytes, at) == kEndOfDirectory) {
        end = at;
        break;
      }
    }
    if (end < 0) return;
    const int count = Read16(m_bytes, end + 10);
    qsizetype at = Read32(m_bytes, end + 16);
    if (count > kMaxEntries) return;
    for (int i = 0; i < count; ++i) {
      // Any entry without its signature, or whose name runs past the end, returns before m_valid
      // is set, so a directory that was only partly read counts as invalid.
      if (Read32(m_bytes, at) != kDirectoryEntry) return;
      Entry entry;
      entry.method = Read16(m_bytes, at + 10);
      entry.compressed = Read32(m_bytes, at + 20);
      entry.size = Read32(m_bytes, at + 24);
      const int nameLength = Read16(m_bytes, at + 28);
      const int extraLength = Read16(m_bytes, at + 30);
      const int commentLength = Read16(m_bytes, at + 32);
      entry.offset = Read32(m_bytes, at + 42);
      if (at + 46 + nameLength > m_bytes.size()) return;
      m_entries.insert(QString::fromUtf8(m_bytes.mid(at + 46, nameLength)), entry);
      // An entry is 46 fixed bytes followed by its name, extra field and comment. With a 15-byte
      // name and nothing else, the next entry starts 61 bytes on.
      at += 46 + nameLength + extraLength + commentLength;
    }
    m_valid = true;
  }

  const QByteArray& m_bytes;
  QHash<QString, Entry> m_entries;
  qint64 m_total = 0;
  bool m_valid = false;
};

// The texts of the built-in number formats that a workbook names by number.
QString BuiltInFormat(int id) {
  static const QHash<int, QString> formats = {
      {0, "General"},
      {1, "0"},
      {2, "0.00"},
      {3, "#,##0"},
      {4, "#,##0.00"},
      {9, "0%"},
      {10, "0.00%"},
      {11, "0.00E+00"},
      {12, "# ?/?"},
      {13, "# ?\?/?\?"},
      {14, "m/d/yy"},
      {15, "d-mmm-yy"},
      {16, "d-mmm"},
      {17, "mmm-yy"},
      {18, "h:mm AM/PM"},
      {19, "h:mm:ss AM/PM"},
      {20, "h:mm"},
      {21, "h:mm:ss"},
      {22, "m/d/yy h:mm"},
      {37, "#,##0_);(#,##0)"},
      {38, "#,##0_);[Red](#,##0)"},
      {39, "#,##0.00_);(#,##0.00)"},
      {40, "#,##0.00_);[Red](#,##0.00)"},
      {45, "mm:ss"},
      {46, "[h]:mm:ss"},
      {47, "mm:ss.0"},
      {48, "##0.0E+0"},
      {49, "@"},
  };
  return formats.value(id, QStringLiteral("General"));
}

QString AttributeOf(const QXmlStreamReader& xml, QLatin1StringView name) {
  return xml.attributes().value(name).toString();
}

// The text of an <si> or <is> element: every <t> within it. (Documents are
// walked with readNext: readNextStartElement at the end of a document
// reports it as cut short.)
QString ReadRichText(QXmlStreamReader& xml) {
  QString text;
  const QString element = xml.name().toString();
  // A plain item holds <t> directly, a formatted one holds runs <r> with a <t> in each. Runs are
  // entered rather than skipped, so their end tags turn up here and must not stop the loop; only
  // the end of the outer element does. Other children, such as phonetic hints, are skipped whole.
  // Runs "Sub" and "total" give "Subtotal".
  while (xml.readNextStartElement() || (xml.isEndElement() && xml.name() != element)) {
    if (xml.isEndElement()) continue;
    if (xml.name() == QLatin1StringView("t"))
      text += xml.readElementText();
    else if (xml.name() != QLatin1StringView("r"))
      xml.skipCurrentElement();
  }
  return text;
}

// Fills the current worksheet of the sheet from one worksheet part. Cells are found by element
// name alone and placed by their own reference, so the row elements around them are not consulted.
// False means malformed XML or too many cells.
bool ReadSheetPart(const QByteArray& part, Sheet& sheet, const QStringList& shared, const QStringList& styles) {
  QXmlStreamReader xml(part);
  qint64 cells = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() != QLatin1StringView("c")) continue;
    int row = 0;
    int column = 0;
    const QString reference = AttributeOf(xml, QLatin1StringView("r"));
    const QString type = AttributeOf(xml, QLatin1StringView("t"));
    const int style = AttributeOf(xml, QLatin1StringView("s")).toInt();
    QString value;
    QString inlineText;
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1StringView("v"))
        value = xml.readElementText();
      else if (xml.name() == QLatin1StringView("is"))
        inlineText = ReadRichText(xml);
      else
        xml.skipCurrentElement();
    }
    // A scratch sheet turns a reference such as "B3" into row and column, which leaves the
    // selection of the real sheet alone. A cell whose reference is refused is skipped and not
    // counted.
    Sheet probe;
    probe.AddSheet(QString());
    if (!probe.SelectReference(reference)) continue;
    row = probe.GetSelection().firstRow;
    column = probe.GetSelection().firstColumn;
    if (++cells > Sheet::kMaxCells) return false;
    if (type == QLatin1StringView("s")) {
      // The value is a position in the shared strings, counted from 0. With three strings, 2 gives
      // the last one and 3 gives an empty text.
      const int index = value.toInt();
      sheet.SetCellText(row, column, index >= 0 && index < shared.size() ? shared[index] : QString());
    } else if (type == QLatin1StringView("inlineStr")) {
      sheet.SetCellText(row, column, inlineText);
    } else if (type == QLatin1StringView("str") || type == QLatin1StringView("e")) {
      sheet.SetCellText(row, column, value);
    } else {
      sheet.SetCellNumber(row, column, value.toDouble());
    }
    // Style 0 and positions past the list leave the cell's format untouched.
    if (style > 0 && style < styles.size()) sheet.SetCellFormat(row, column, styles[style]);
  }
  return !xml.hasError();
}

}  // namespace

// Reads the workbook part for sheet names and relation ids, then the relations, shared strings and
// styles, and last the worksheets, which need all of these. The sheet is filled along the way, so
// after false it may already hold defined names and some worksheets.
bool ReadXlsxWorkbook(const QByteArray& bytes, Sheet& sheet) {
  ZipArchive zip(bytes);
  if (!zip.IsValid()) return false;
  QByteArray part;
  if (!zip.Read(QStringLiteral("xl/workbook.xml"), part)) return false;
  struct SheetEntry {
    QString name;
    QString relation;
  };
  std::vector<SheetEntry> sheets;
  {
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1StringView("sheet")) {
        QString relation;
        // The attribute is written with a namespace prefix, as in r:id, and name() gives the part
        // after the prefix. The separate sheetId attribute does not match.
        for (const QXmlStreamAttribute& attribute : xml.attributes())
          if (attribute.name() == QLatin1StringView("id")) relation = attribute.value().toString();
        sheets.push_back({AttributeOf(xml, QLatin1StringView("name")), relation});
      } else if (xml.name() == QLatin1StringView("definedName")) {
        // The name has to be taken first: reading the element's text moves the reader on, and the
        // attributes are then gone.
        const QString name = AttributeOf(xml, QLatin1StringView("name"));
        sheet.AddDefinedName(name, xml.readElementText());
      }
    }
    if (xml.hasError()) return false;
  }
  QHash<QString, QString> targets;
  // The relations, shared strings and styles may each be missing without failing here. Without
  // relations no worksheet gets its path, though, so the loop at the end fails unless the workbook
  // lists no sheets.
  if (zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), part)) {
    QXmlStreamReader xml(part);
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("Relationship"))
        targets.insert(AttributeOf(xml, QLatin1StringView("Id")), AttributeOf(xml, QLatin1StringView("Target")));
  }
  QStringList shared;
  if (zip.Read(QStringLiteral("xl/sharedStrings.xml"), part)) {
    QXmlStreamReader xml(part);
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("si"))
        shared.append(ReadRichText(xml));
  }
  QStringList styles;
  if (zip.Read(QStringLiteral("xl/styles.xml"), part)) {
    QHash<int, QString> custom;
    QXmlStreamReader xml(part);
    // Elements named xf also occur in the list of named cell styles. Only those within cellXfs are
    // numbered by a cell's style attribute, so counting the others would shift every format.
    bool inCellFormats = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1StringView("numFmt"))
        custom.insert(AttributeOf(xml, QLatin1StringView("numFmtId")).toInt(),
                      AttributeOf(xml, QLatin1StringView("formatCode")));
      else if (xml.isStartElement() && xml.name() == QLatin1StringView("cellXfs"))
        inCellFormats = true;
      else if (xml.isEndElement() && xml.name() == QLatin1StringView("cellXfs"))
        inCellFormats = false;
      else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1StringView("xf")) {
        const int id = AttributeOf(xml, QLatin1StringView("numFmtId")).toInt();
        // The position in this list is the style number that cells use. A format defined in the
        // file comes before a built-in one with the same number; id 10 without such a definition
        // gives "0.00%".
        styles.append(custom.contains(id) ? custom.value(id) : BuiltInFormat(id));
      }
    }
  }
  for (const SheetEntry& entry : sheets) {
    QString target = targets.value(entry.relation);
    // A target with a leading slash counts from the archive's root, any other from the xl folder.
    // Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" become
    // "xl/worksheets/sheet1.xml", as part names have no leading slash.
    if (target.startsWith(u'/'))
      target = target.mid(1);
    else
      target = QStringLiteral("xl/") + target;
    sheet.AddSheet(entry.name);
    // The new worksheet has to be current before its part is read, because ReadSheetPart sets
    // cells without naming a sheet.
    sheet.SetCurrentSheet(sheet.GetSheetCount());
    if (!zip.Read(target, part) || !ReadSheetPart(part, sheet, shared, styles)) return false;
  }
  return true;
}

}  // namespace vorrel
