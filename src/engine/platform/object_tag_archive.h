#pragma once

// The object tags of the query files' embedded object streams, over an
// Archive: a null object is the 16-bit 0; the first object of a class is
// 0xFFFF, the class's schema, the length of its name and the name; a later
// object of a known class is 0x8000 plus the class's index; an object met
// before is its own index. Classes and objects share one index count from
// 1; indices past the 16-bit range take 0x7FFF and a 32-bit value.

#include "engine/platform/archive.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace vorrel {

class ObjectTagArchive {
 public:
  explicit ObjectTagArchive(Archive& archive) : m_archive(archive) {}

  // Storing: the tag in front of a new object of a class (its bytes follow).
  void WriteNewObject(const QByteArray& className, quint16 schema);
  void WriteNull();

  // Loading: what the next tag holds.
  struct Tag {
    enum Kind { kNull, kNewObject, kReference };
    Kind kind = kNull;
    QByteArray className;
    quint16 schema = 0;
    // For a reference: the index of the object met before.
    quint32 objectIndex = 0;
  };
  Tag ReadTag();
  // Reads a tag that must introduce a new object of className (or a null
  // object, when allowed): false for null; ArchiveError for anything else.
  bool ReadNewObject(const QByteArray& className, quint16 maxSchema, bool allowNull);

 private:
  void WriteIndexTag(quint32 index, bool classTag);
  Archive& m_archive;
  // Storing: class indices by name. Loading: the classes by index.
  QHash<QByteArray, quint32> m_storedClasses;
  QHash<quint32, QByteArray> m_loadedClasses;
  QHash<quint32, quint16> m_loadedSchemas;
  quint32 m_nextIndex = 1;
};

}  // namespace vorrel
