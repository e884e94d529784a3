/*
 * Builds whole binary input files in memory, so that a test can state a file as a chain of calls
 * and hand the bytes to a reader. The table and sheet builders gather content in members and
 * return themselves from the adding calls, while Bytes() puts its result together apart from them,
 * so a builder can be read and then continued. Numbers go through PutU16, PutU32 and PutF64, which
 * write the low byte first whatever the machine. Contents are not checked against the format,
 * which lets tests write broken records on purpose.
 */
#pragma once

// Small source files made byte by byte, as the conversion library reads
// them: dBase III tables, Lotus and Excel (BIFF 2 to 4) worksheets, and
// WordPerfect and Word documents with the header bytes the readers check.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstring>

namespace scrib::test {

// Keeps the low 16 bits, low byte first: 0x209 becomes 09 02, and -5 becomes FB FF.
inline void PutU16(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

inline void PutU32(QByteArray& bytes, std::uint32_t value) {
  PutU16(bytes, static_cast<int>(value & 0xFFFF));
  PutU16(bytes, static_cast<int>(value >> 16));
}

// Shifts the bit pattern rather than copying memory, so the order does not depend on the machine;
// 0.5 gives six zero bytes, then E0 3F.
inline void PutF64(QByteArray& bytes, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// A dBase III table: fields, then records of values padded to the field lengths.
class DbaseTable {
 public:
  // Add the fields before the first record: Record() pads to the fields known when it runs, while
  // Bytes() states one record length for them all.
  DbaseTable& Field(const char* name, char type, int length, int decimals = 0) {
    m_fields.append({QByteArray(name), type, length, decimals});
    return *this;
  }
  // The leading byte is the deletion mark. Missing values become blanks, longer ones are cut, and
  // values beyond the last field are ignored.
  DbaseTable& Record(const QList<QByteArray>& values, bool deleted = false) {
    QByteArray record(1, deleted ? '*' : ' ');
    for (int i = 0; i < m_fields.size(); ++i) {
      const QByteArray value = i < values.size() ? values[i] : QByteArray();
      record += value.left(m_fields[i].length).leftJustified(m_fields[i].length, ' ');
    }
    m_records.append(record);
    return *this;
  }
  DbaseTable& Terminator(char terminator) {
    m_terminator = terminator;
    return *this;
  }
  int RecordLength() const {
    int length = 1;
    for (const auto& field : m_fields) length += field.length;
    return length;
  }
  QByteArray Bytes() const {
    QByteArray bytes;
    bytes.append('\x03');
    bytes.append(QByteArray("\x7e\x01\x01", 3));
    PutU32(bytes, static_cast<std::uint32_t>(m_records.size()));
    // The header size counts the 32-byte head, 32 bytes a field and the terminator: two fields
    // give 97.
    PutU16(bytes, 32 + 32 * static_cast<int>(m_fields.size()) + 1);
    PutU16(bytes, RecordLength());
    // Fills the head up to 32 bytes, after the 12 written so far.
    bytes.append(QByteArray(20, '\0'));
    for (const auto& field : m_fields) {
      QByteArray descriptor(32, '\0');
      // At most 10 bytes are copied, so the name keeps a zero byte before the type at offset 11.
      std::memcpy(descriptor.data(), field.name.constData(), static_cast<std::size_t>(qMin(field.name.size(), 10)));
      descriptor[11] = field.type;
      descriptor[16] = static_cast<char>(field.length);
      descriptor[17] = static_cast<char>(field.decimals);
      bytes += descriptor;
    }
    bytes.append(m_terminator);
    for (const QByteArray& record : m_records) bytes += record;
    bytes.append('\x1a');
    return bytes;
  }

 private:
  struct FieldSpec {
    QByteArray name;
    char type;
    int length;
    int decimals;
  };
  QList<FieldSpec> m_fields;
  QList<QByteArray> m_records;
  char m_terminator = '\r';
};

// A Lotus worksheet, record by record.
class LotusSheetFile {
 public:
  LotusSheetFile() { Record(0, Le16(1030)); }
  LotusSheetFile& Record(int type, const QByteArray& data) {
    PutU16(m_bytes, type);
    PutU16(m_bytes, static_cast<int>(data.size()));
    m_bytes += data;
    return *this;
  }
  // Sets the format for cells written with format 0x7F, the default of Integer and Number.
  LotusSheetFile& Window(int defaultFormat) {
    QByteArray data(32, '\0');
    data[4] = static_cast<char>(defaultFormat);
    data[6] = 9;
    return Record(7, data);
  }
  // The name fills a zero-padded block of 16 bytes, with room for 15 characters and a closing
  // zero, and the range follows. Columns come before rows here, unlike in BiffSheetFile::Name.
  LotusSheetFile& Name(const char* name, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    QByteArray data(16, '\0');
    std::memcpy(data.data(), name, std::strlen(name));
    PutU16(data, firstColumn);
    PutU16(data, firstRow);
    PutU16(data, lastColumn);
    PutU16(data, lastRow);
    return Record(11, data);
  }
  LotusSheetFile& Label(int column, int row, const QByteArray& text, char alignment = '\'') {
    QByteArray data = Cell(0xFF, column, row);
    data.append(alignment);
    data += text;
    data.append('\0');
    return Record(15, data);
  }
  LotusSheetFile& Integer(int column, int row, int value, int format = 0x7F) {
    QByteArray data = Cell(format, column, row);
    PutU16(data, value & 0xFFFF);
    return Record(13, data);
  }
  LotusSheetFile& Number(int column, int row, double value, int format = 0x7F, int type = 14) {
    QByteArray data = Cell(format, column, row);
    PutF64(data, value);
    return Record(type, data);
  }
  // Takes raw bits because a signalling NaN passed as a double may be changed on the way on some
  // machines.
  LotusSheetFile& Bits(int column, int row, std::uint64_t bits, int format) {
    QByteArray data = Cell(format, column, row);
    for (int i = 0; i < 8; ++i) data.append(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return Record(14, data);
  }
  QByteArray Bytes() const {
    QByteArray bytes = m_bytes;
    PutU16(bytes, 1);
    PutU16(bytes, 0);
    return bytes;
  }

 private:
  static QByteArray Le16(int value) {
    QByteArray bytes;
    PutU16(bytes, value);
    return bytes;
  }
  static QByteArray Cell(int format, int column, int row) {
    QByteArray data(1, static_cast<char>(format));
    PutU16(data, column);
    PutU16(data, row);
    return data;
  }
  QByteArray m_bytes;
};

// An Excel worksheet of BIFF 3 (the newer cell layout) or BIFF 2.
class BiffSheetFile {
 public:
  // The opening record differs in type and size: 4 bytes of data for BIFF 2, otherwise 6. The 16
  // in it marks a worksheet.
  explicit BiffSheetFile(bool biff2 = false) : m_biff2(biff2) {
    QByteArray bof;
    PutU16(bof, biff2 ? 2 : 0x300);
    PutU16(bof, 16);
    if (!biff2) PutU16(bof, 0);
    Record(biff2 ? 9 : 0x209, bof);
  }
  BiffSheetFile& Record(int type, const QByteArray& data) {
    PutU16(m_bytes, type);
    PutU16(m_bytes, static_cast<int>(data.size()));
    m_bytes += data;
    return *this;
  }
  BiffSheetFile& Integer(int row, int column, int value) {
    QByteArray data = Cell(row, column);
    PutU16(data, value);
    return Record(2, data);
  }
  BiffSheetFile& Number(int row, int column, double value) {
    QByteArray data = Cell(row, column);
    PutF64(data, value);
    return Record(m_biff2 ? 3 : 0x203, data);
  }
  BiffSheetFile& Label(int row, int column, const QByteArray& text) {
    QByteArray data = Cell(row, column);
    if (m_biff2)
      data.append(static_cast<char>(text.size()));
    else
      PutU16(data, static_cast<int>(text.size()));
    data += text;
    return Record(m_biff2 ? 4 : 0x204, data);
  }
  BiffSheetFile& Rk(int row, int column, std::uint32_t rk) {
    QByteArray data = Cell(row, column);
    PutU32(data, rk);
    return Record(0x27E, data);
  }
  // The value field ends in FF FF, which says that the result is no number; the text follows in a
  // record of its own, directly after the formula.
  BiffSheetFile& StringFormula(int row, int column, const QByteArray& text) {
    QByteArray data = Cell(row, column);
    data += QByteArray("\x00\x00\x00\x00\x00\x00\xff\xff", 8);
    PutU16(data, 0);
    Record(m_biff2 ? 6 : 0x206, data);
    QByteArray string;
    if (m_biff2)
      string.append(static_cast<char>(text.size()));
    else
      PutU16(string, static_cast<int>(text.size()));
    string += text;
    return Record(m_biff2 ? 7 : 0x207, string);
  }
  // The 7 written before the name is the size of the range after it: one lead byte, two rows of 2
  // bytes and two columns of 1 byte.
  BiffSheetFile& Name(const char* name, int firstRow, int lastRow, int firstColumn, int lastColumn) {
    QByteArray data;
    const int length = static_cast<int>(std::strlen(name));
    if (m_biff2) {
      data.append('\0').append('\0').append(static_cast<char>(length)).append('\x07');
    } else {
      PutU16(data, 0);
      data.append('\0').append(static_cast<char>(length));
      PutU16(data, 7);
    }
    data += QByteArray(name);
    data.append('\x2D');
    PutU16(data, firstRow);
    PutU16(data, lastRow);
    data.append(static_cast<char>(firstColumn)).append(static_cast<char>(lastColumn));
    return Record(m_biff2 ? 24 : 0x218, data);
  }
  QByteArray Bytes() const {
    QByteArray bytes = m_bytes;
    PutU16(bytes, 10);
    PutU16(bytes, 0);
    return bytes;
  }

 private:
  // The row comes first, then the column and the attribute bytes: 3 in BIFF 2, making a 7-byte
  // head, and 2 otherwise, making 6.
  QByteArray Cell(int row, int column) const {
    QByteArray data;
    PutU16(data, row);
    PutU16(data, column);
    data += m_biff2 ? QByteArray(3, '\0') : QByteArray(2, '\0');
    return data;
  }
  bool m_biff2;
  QByteArray m_bytes;
};

// A WordPerfect document: the "WPC" mark and the offset of its text.
inline QByteArray WordPerfectDocument(const QByteArray& text) {
  // 4 bytes of mark, 4 of offset and 8 zeros make 16, the offset stated, so the text starts just
  // where it says.
  QByteArray bytes("\xFFWPC", 4);
  PutU32(bytes, 16);
  bytes += QByteArray(8, '\0');
  return bytes + text;
}

// A Word document: bytes 4 and 5 of its header, its text from offset 128.
inline QByteArray WordDocument(const QByteArray& text) {
  QByteArray bytes(128, '\0');
  bytes[0] = '\x31';
  bytes[1] = '\xBE';
  bytes[5] = '\xAB';
  return bytes + text + QByteArray(1, '\x80');
}

}  // namespace scrib::test
