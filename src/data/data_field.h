#pragma once

// The definition of one of a layer's data fields, whose values every box
// holds in its data-value list, with the field's stored record.

#include <QString>
#include <QtGlobal>

namespace vorrel {

class Archive;

struct DataField {
  static constexpr qint32 kDefaultColumnWidth = 70;
  // The first versions that store the flag and the visible byte.
  static constexpr int kFlagVersion = 6295;
  static constexpr int kVisibleVersion = 6303;

  QString m_name;
  qint32 m_formatKind = 0;
  double m_value = 0;
  // The data dialogs' working copies also carry the field's position here.
  qint32 m_columnWidth = kDefaultColumnWidth;
  quint8 m_flag = 0;
  quint8 m_visible = 1;
  QString m_formula;
};

Archive& WriteDataField(Archive& ar, const DataField& field);
// Fields the stream's version does not hold keep their values.
Archive& ReadDataField(Archive& ar, DataField& field);

}  // namespace vorrel
