#pragma once

// One open key of the per-user configuration tree. Keys are addressed by
// backslash paths ("Software\\...\\Preferences\\General") and hold named
// values of three kinds. The tree lives in an INI file under the user's
// configuration folder, one nested group per key; every value is stored with
// its kind, so a number never reads back as a string or the other way round.
// Key and value names match without regard to case. No operation throws:
// each reports failure by returning false.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace vorrel {

// The kinds of value, numbered as stored configuration values know them.
enum class RegistryValueType : quint32 { None = 0, String = 1, Binary = 3, Dword = 4 };

class RegistryKey {
 public:
  RegistryKey();
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens an existing key of the user's tree; a key exists once it or a key
  // below it holds a value.
  bool Open(const QString& path);
  // The same in the machine-wide tree.
  bool OpenLocalMachine(const QString& path);
  // Opens a key, creating it when missing; false when the tree cannot be
  // written.
  bool Create(const QString& path);
  bool CreateLocalMachine(const QString& path);
  void CloseKey();
  bool IsOpen() const { return m_settings != nullptr; }
  // Writes pending changes to disk.
  bool Flush();

  // Kind and byte size of a value: a string counts its UTF-16 units and the
  // terminating zero, two bytes each; a DWORD counts 4.
  bool QueryValueInfo(const QString& name, RegistryValueType& type, qint64& size) const;
  // Kind and bytes of a value in that form (strings UTF-16LE with the zero).
  bool QueryValue(const QString& name, RegistryValueType& type, QByteArray& data) const;

  // A value of any kind read as text up to its first zero, trimmed. text is
  // emptied first, so it is empty after a failed read.
  bool ReadString(const QString& name, QString& text) const;
  // Succeeds only for a DWORD value; value is unchanged otherwise.
  bool ReadDword(const QString& name, quint32& value) const;
  // Succeeds only for a binary value no longer than size; copies the stored
  // bytes, and leaves data beyond them, or all of it on failure, unchanged.
  bool ReadBinary(const QString& name, void* data, qint64 size) const;
  // Succeeds only for a binary value; data is unchanged otherwise.
  bool ReadBinary(const QString& name, QByteArray& data) const;

  bool WriteString(const QString& name, const QString& text);
  bool WriteDword(const QString& name, quint32 value);
  bool WriteBinary(const QString& name, const void* data, qint64 size);
  bool WriteBinary(const QString& name, const QByteArray& data) { return WriteBinary(name, data.constData(), data.size()); }
  // Stores data given in the QueryValue form: a DWORD must be 4 bytes, a
  // string is UTF-16LE with or without its terminating zero.
  bool SetValue(const QString& name, RegistryValueType type, const QByteArray& data);

  bool DeleteValue(const QString& name);
  // Removes a sub-key with everything below it.
  bool DeleteSubKey(const QString& name);
  QStringList EnumSubKeys() const;
  QStringList EnumValues() const;

 private:
  enum class Tree { User, Machine };
  bool OpenIn(Tree tree, const QString& path, bool create);
  QString StoredName(const QString& name) const;
  bool Store(const QString& name, const QString& encoded);
  bool Remove(const QString& name, bool subKey);

  std::unique_ptr<QSettings> m_settings;
};

}  // namespace vorrel
