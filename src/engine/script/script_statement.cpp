/*
 * Stores a statement as a fixed run of fields and reads it back in the same order; marks are not
 * stored.
 */
#include "engine/script/script_statement.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/script_archive.h"

namespace vorrel {

void ScriptStatement::Write(Archive& ar) const {
  ar.WriteInt32(m_kind);
  ar.WriteInt32(m_firstLine);
  ar.WriteInt32(m_lastLine);
  ar.WriteInt32(m_value);
  ar.WriteInt32(m_box);
  ar.WriteInt32(m_extra);
  m_data.Write(ar);
  ar.WriteCountedString(m_text);
}

void ScriptStatement::Read(Archive& ar) {
  const int version = GetFileVersion();
  m_kind = ar.ReadInt32();
  m_firstLine = ar.ReadInt32();
  m_lastLine = ar.ReadInt32();
  m_value = ar.ReadInt32();
  // A version 6298 file holds the box but neither m_extra nor m_data; reading those anyway would
  // shift every later field.
  if (version >= kStatementBoxVersion) m_box = ar.ReadInt32();
  if (version >= kStatementExtraVersion) m_extra = ar.ReadInt32();
  if (version >= kStatementDataVersion) m_data.Read(ar);
  m_text = ReadVersionedString(ar);
}

}  // namespace vorrel
