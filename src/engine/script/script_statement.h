#pragma once

// One compiled directive of a script, with the lines it governs.

#include "engine/platform/memory_block.h"
#include "engine/script/script_language.h"

#include <QString>

namespace vorrel {

class Archive;

// File versions from which a stored statement carries a field.
inline constexpr int kStatementBoxVersion = 6296;
inline constexpr int kStatementExtraVersion = 6299;
inline constexpr int kStatementDataVersion = 6315;

class ScriptStatement {
 public:
  static constexpr quint8 kMarkFlag = 0x01;

  int m_kind = kKeywordNone;  // keyword code; kKeywordNone when disabled
  int m_firstLine = -1;       // line of the directive
  int m_lastLine = -1;        // end of its scope
  int m_value = -1;           // colour index, shape index from 0, or LOOP count
  int m_box = -1;             // list position of the one box it governs
  int m_extra = -1;           // kept from the file and written back unchanged
  QString m_text;             // the argument
  MemoryBlock m_data;
  quint8 m_flags = 0;

  bool IsMarked() const { return (m_flags & kMarkFlag) != 0; }
  void SetMarked(bool marked) {
    m_flags = marked ? (m_flags | kMarkFlag) : (m_flags & ~kMarkFlag);
  }

  void Write(Archive& ar) const;
  // Reads the fields that the current file version carries; the others keep
  // their values.
  void Read(Archive& ar);
};

}  // namespace vorrel
