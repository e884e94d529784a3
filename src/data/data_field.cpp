/*
 * Stores and loads one data field as a bare run of values, so both functions must keep the same
 * member order.
 */
#include "data/data_field.h"

#include "document/file_version.h"
#include "platform/archive.h"

namespace vorrel {

Archive& WriteDataField(Archive& ar, const DataField& field) {
  ar.WriteCountedString(field.m_name);
  ar.WriteInt32(field.m_formatKind);
  ar.WriteDouble(field.m_value);
  ar.WriteInt32(field.m_columnWidth);
  ar.WriteUInt8(field.m_flag);
  ar.WriteUInt8(field.m_visible);
  ar.WriteCountedString(field.m_formula);
  return ar;
}

Archive& ReadDataField(Archive& ar, DataField& field) {
  // The version decides which bytes are present, so it must already be that of the stream being
  // read.
  const int version = GetFileVersion();
  field.m_name = ar.ReadCountedString();
  field.m_formatKind = ar.ReadInt32();
  field.m_value = ar.ReadDouble();
  field.m_columnWidth = ar.ReadInt32();
  // A version 6300 record has the flag but no visible byte, so its formula follows the flag
  // directly.
  if (version >= DataField::kFlagVersion) field.m_flag = ar.ReadUInt8();
  if (version >= DataField::kVisibleVersion) field.m_visible = ar.ReadUInt8();
  field.m_formula = ar.ReadCountedString();
  return ar;
}

}  // namespace vorrel
