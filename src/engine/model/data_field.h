#pragma once

// The definition of one of a layer's data fields, whose values every box
// holds in its data-value list at the field's position, with the field's
// stored record. The list links, the position index and the mark of the
// object base serve the field list's merges.

#include "engine/model/diagram_object.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace vorrel {

class Archive;
class DataValueList;

class DataField : public DiagramObject {
 public:
  static constexpr qint32 kDefaultColumnWidth = 70;
  // The first versions that store the reserved flag and the visible byte.
  static constexpr int kFlagVersion = 6295;
  static constexpr int kVisibleVersion = 6303;

  DataField() = default;
  // Every member but the reserved flag; the list links, position and mark
  // are fresh.
  DataField(const DataField& other);
  DataField& operator=(const DataField&) = delete;
  ~DataField() override;

  // Takes over the other's definition; keeps its own column width, reserved
  // flag and list links.
  void Assign(const DataField& other);

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  // Edited copies handed to a merge carry the field's target position here.
  qint32 GetColumnWidth() const { return m_columnWidth; }
  void SetColumnWidth(qint32 width) { m_columnWidth = width; }
  qint32 GetFormatKind() const { return m_formatKind; }
  void SetFormatKind(qint32 kind) { m_formatKind = kind; }
  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  const QString& GetTextValue() const { return m_textValue; }
  void SetTextValue(const QString& text) { m_textValue = text; }
  const QString& GetFormula() const { return m_formula; }
  void SetFormula(const QString& formula) { m_formula = formula; }
  bool HasFormula() const { return !m_formula.isEmpty(); }
  const QList<qint32>& GetReferencedFields() const { return m_referencedFields; }
  void SetReferencedFields(const QList<qint32>& fields) { m_referencedFields = fields; }
  qint32 GetFormulaValid() const { return m_formulaValid; }
  void SetFormulaValid(qint32 valid) { m_formulaValid = valid; }
  quint8 GetReservedFlag() const { return m_reservedFlag; }
  void SetReservedFlag(quint8 flag) { m_reservedFlag = flag; }
  // Where the field stood before the last merge of an edited list; -1 for
  // a field that merge added.
  qint32 GetPreviousPosition() const { return m_previousPosition; }
  void SetPreviousPosition(qint32 position) { m_previousPosition = position; }
  bool IsVisible() const override { return m_visible != 0; }
  quint8 GetVisible() const { return m_visible; }
  void SetVisible(quint8 visible) { m_visible = visible; }

  // The formula computed with the numbers of one box: -1 for an empty
  // formula, 0 for a box without values and for a formula that fails.
  double Evaluate(const DataValueList& values) const;
  double EvaluateWithValues(const QList<double>& numbers) const;

 private:
  QString m_name;
  qint32 m_columnWidth = kDefaultColumnWidth;
  qint32 m_previousPosition = -1;
  qint32 m_formatKind = 0;
  double m_value = 0;
  QString m_textValue;
  QString m_formula;
  QList<qint32> m_referencedFields;
  qint32 m_formulaValid = 0;
  quint8 m_reservedFlag = 0;
  quint8 m_visible = 1;
};

// Name, format kind, value, column width, reserved flag, visible, formula;
// the text value, referenced fields and formula valid are not stored.
Archive& WriteDataField(Archive& ar, const DataField& field);
// Members the stream's version does not hold keep their values.
Archive& ReadDataField(Archive& ar, DataField& field);

}  // namespace vorrel
