/*
 * Writes and reads objects in a stream behind tags that name a class in full the first time and by
 * index afterwards. Classes and objects draw their indices from the same counter, m_nextIndex, so
 * tags must be read in the order they were written for the numbers to agree. ReadNewObject is the
 * strict form of ReadTag, for places where one known class is expected.
 */
#include "engine/platform/object_tag_archive.h"

namespace vorrel {

namespace {
constexpr quint16 kTagNull = 0;
constexpr quint16 kTagNewClass = 0xFFFF;
constexpr quint16 kTagClassFlag = 0x8000;
constexpr quint16 kTagBig = 0x7FFF;
constexpr quint32 kTagBigClassFlag = 0x80000000u;
// Indices from here on take the long form.
constexpr quint32 kTagMaxShortIndex = 0x7FFE;
// No stream of ours names more classes and objects than this.
constexpr quint32 kTagMaxIndex = 0x3FFFFFFF;
}  // namespace

void ObjectTagArchive::WriteNull() { m_archive.WriteUInt16(kTagNull); }

void ObjectTagArchive::WriteIndexTag(quint32 index, bool classTag) {
  // Short indices stop below 0x7FFF because that word announces the long form and, with the class
  // flag added, would read as 0xFFFF, a new class.
  if (index < kTagMaxShortIndex) {
    m_archive.WriteUInt16(quint16(index | (classTag ? kTagClassFlag : 0)));
  } else {
    m_archive.WriteUInt16(kTagBig);
    m_archive.WriteUInt32(index | (classTag ? kTagBigClassFlag : 0));
  }
}

void ObjectTagArchive::WriteNewObject(const QByteArray& className, quint16 schema) {
  // With m_nextIndex at 1, the first object of a class writes 0xFFFF, schema, length and name; the
  // class takes 1 and the object 2. A second one writes just 0x8001 and takes 3.
  if (const auto known = m_storedClasses.constFind(className); known != m_storedClasses.constEnd()) {
    WriteIndexTag(*known, true);
  } else {
    m_archive.WriteUInt16(kTagNewClass);
    m_archive.WriteUInt16(schema);
    m_archive.WriteUInt16(quint16(className.size()));
    m_archive.WriteBytes(className);
    m_storedClasses.insert(className, m_nextIndex++);
  }
  ++m_nextIndex;  // the object's own index
}

ObjectTagArchive::Tag ObjectTagArchive::ReadTag() {
  Tag tag;
  const quint16 word = m_archive.ReadUInt16();
  if (word == kTagNull) return tag;
  quint32 classIndex = 0;
  // Tested before the class flag, which 0xFFFF also has set.
  if (word == kTagNewClass) {
    tag.schema = m_archive.ReadUInt16();
    const quint16 length = m_archive.ReadUInt16();
    m_archive.CheckCount(length, 1);
    tag.className = m_archive.ReadBytes(length);
    if (m_nextIndex > kTagMaxIndex) throw ArchiveError("too many objects in the stream");
    classIndex = m_nextIndex++;
    m_loadedClasses.insert(classIndex, tag.className);
    m_loadedSchemas.insert(classIndex, tag.schema);
  } else {
    quint32 value = word;
    bool classTag = word & kTagClassFlag;
    if (word == kTagBig) {
      value = m_archive.ReadUInt32();
      classTag = value & kTagBigClassFlag;
      value &= ~kTagBigClassFlag;
    } else {
      value &= ~quint32(kTagClassFlag);
    }
    if (!classTag) {
      if (value == 0 || value >= m_nextIndex) throw ArchiveError("an object reference to nothing read before");
      tag.kind = Tag::kReference;
      tag.objectIndex = value;
      return tag;
    }
    const auto known = m_loadedClasses.constFind(value);
    if (known == m_loadedClasses.constEnd()) throw ArchiveError("a class tag naming no class read before");
    classIndex = value;
    tag.className = *known;
    tag.schema = m_loadedSchemas.value(value);
  }
  if (m_nextIndex > kTagMaxIndex) throw ArchiveError("too many objects in the stream");
  tag.kind = Tag::kNewObject;
  tag.objectIndex = m_nextIndex++;
  return tag;
}

bool ObjectTagArchive::ReadNewObject(const QByteArray& className, quint16 maxSchema, bool allowNull) {
  const Tag tag = ReadTag();
  if (tag.kind == Tag::kNull && allowNull) return false;
  // A reference to an earlier object is refused here too, as is a null when allowNull is false.
  if (tag.kind != Tag::kNewObject || tag.className != className || tag.schema > maxSchema)
    throw ArchiveError("an object of another class or schema than expected: " + className.toStdString());
  return true;
}

}  // namespace vorrel
