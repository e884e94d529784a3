/*
 * Copies a data field's definition, computes its formula from one box's numbers and moves its
 * record to and from an archive. Evaluate ends in EvaluateWithValues, which parses the formula
 * anew at each call. The write and read functions must keep the same member order, since the
 * record carries nothing that tells its members apart.
 */
#include "engine/model/data_field.h"

#include "engine/model/data_value_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/util/formula_evaluator.h"

namespace vorrel {

DataField::DataField(const DataField& other)
    : DiagramObject(),
      m_name(other.m_name),
      m_columnWidth(other.m_columnWidth),
      m_formatKind(other.m_formatKind),
      m_value(other.m_value),
      m_textValue(other.m_textValue),
      m_formula(other.m_formula),
      m_referencedFields(other.m_referencedFields),
      m_formulaValid(other.m_formulaValid),
      m_visible(other.m_visible) {}

DataField::~DataField() = default;

// The column width is left out because an edited copy given to DataFieldList::MergeFrom holds a
// target position there, which would otherwise become the survivor's width.
void DataField::Assign(const DataField& other) {
  m_name = other.m_name;
  m_formatKind = other.m_formatKind;
  m_value = other.m_value;
  m_textValue = other.m_textValue;
  m_formula = other.m_formula;
  m_formulaValid = other.m_formulaValid;
  m_referencedFields = other.m_referencedFields;
  m_visible = other.m_visible;
}

double DataField::Evaluate(const DataValueList& values) const {
  if (m_formula.isEmpty()) return -1;
  QList<double> numbers;
  values.GetNumbers(numbers);
  return EvaluateWithValues(numbers);
}

double DataField::EvaluateWithValues(const QList<double>& numbers) const {
  // Tested before the numbers, so an empty formula gives -1 even for a box without values.
  if (m_formula.isEmpty()) return -1;
  if (numbers.isEmpty()) return 0;
  FormulaEvaluator evaluator;
  evaluator.Parse(m_formula.toUpper(), numbers);
  if (evaluator.GetError() != 0 || !evaluator.Evaluate()) return 0;
  return evaluator.GetResult();
}

Archive& WriteDataField(Archive& ar, const DataField& field) {
  ar.WriteCountedString(field.GetName());
  ar.WriteInt32(field.GetFormatKind());
  ar.WriteDouble(field.GetValue());
  ar.WriteInt32(field.GetColumnWidth());
  ar.WriteUInt8(field.GetReservedFlag());
  ar.WriteUInt8(field.GetVisible());
  ar.WriteCountedString(field.GetFormula());
  return ar;
}

Archive& ReadDataField(Archive& ar, DataField& field) {
  const int version = GetFileVersion();
  field.SetName(ar.ReadCountedString());
  field.SetFormatKind(ar.ReadInt32());
  field.SetValue(ar.ReadDouble());
  field.SetColumnWidth(ar.ReadInt32());
  // A record of version 6300, for example, has the reserved flag but no visible byte: the field
  // keeps its visibility and the formula is read straight after the flag.
  if (version >= DataField::kFlagVersion) field.SetReservedFlag(ar.ReadUInt8());
  if (version >= DataField::kVisibleVersion) field.SetVisible(ar.ReadUInt8());
  field.SetFormula(ar.ReadCountedString());
  return ar;
}

}  // namespace vorrel
