// What a box shows inside its outline: the items of its display list
// composed into one text, and the display lists kept right when the layer's
// data fields are rearranged.

#include "engine/model/box.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"

namespace vorrel {

// Joins the items in list order with nothing between them; a bar appears only where the list holds
// a separator code. Codes 0 and 4 to 9 add no text.
QString Box::ComposeDisplayText() const {
  QString text;
  for (const quint8 code : m_displayList.GetCodes()) {
    if (code == BoxDisplayList::kBoxText) {
      text += GetFilteredText();
    } else if (code == BoxDisplayList::kNotes) {
      text += GetNotes();
    } else if (code == BoxDisplayList::kSeparator) {
      text += u'|';
    } else if (code >= BoxDisplayList::kFirstDataField && code <= BoxDisplayList::kLastDataField) {
      text += GetDataFieldText(code);
    } else if (code >= BoxDisplayList::kFirstAttachment) {
      // Attachments count from 0, so code 52 is attachment 2. Its description is shown if it has
      // one, otherwise the attachment field itself.
      const int n = code - BoxDisplayList::kFirstAttachment;
      const AttachmentList& attachments = GetAttachments();
      const QString description = attachments.GetField(n, AttachmentList::kDescriptionField);
      text += description.isEmpty() ? attachments.GetField(n, AttachmentList::kAttachmentField) : description;
    }
  }
  return text;
}

QString Box::GetFilteredText() const {
  QString text = GetTextWithoutPrefix();
  const DiagramModel* model = GetModel();
  if (!model) return text;
  // Each break character becomes one blank, so the text keeps its length. Only the returned copy
  // changes.
  for (const QChar c : model->GetProperties().breakCharacters.GetCharacters()) text.replace(c, u' ');
  return text;
}

QString Box::GetDataFieldText(int code) const {
  const DiagramModel* model = GetModel();
  const int i = code - BoxDisplayList::kFirstDataField;
  const DataField* field = model ? model->GetDataFields().GetField(i) : nullptr;
  if (!field) return {};
  QString text;
  if (m_displayList.GetShowFieldNames() && !field->GetName().isEmpty()) text = field->GetName() + QStringLiteral(": ");
  const DataValueList& values = GetDataValues();
  // A box can hold fewer values than the layer has fields; it then shows the field name alone, or
  // nothing when names are off.
  if (i >= values.GetCount()) return text;
  const DataValue& value = values.GetAt(i);
  // Text is shown as it stands only for a field without a formula. With a formula the number is
  // formatted, even if the value also holds a text.
  if (!value.GetText().isEmpty() && field->GetFormula().isEmpty()) return text + value.GetText();
  return text + FormatDataValue(field->GetFormatKind(), value.GetNumber(), QString());
}

QString Box::GetAttachmentText(int n) const { return GetAttachments().GetField(n, AttachmentList::kAttachmentField); }

void Box::SetDisplayList(const BoxDisplayList& list) {
  m_displayList.Assign(list);
  // This is called even when the new list equals the old one.
  OnTextChanged();
}

// Entry j of the map is the new index of field j, negative for a field that is gone. The map {1,
// -1, 0} turns code 10 into 11, code 11 into 255 and code 12 into 10. Codes outside the data
// fields keep their value.
void Box::RemapDisplayCodes(const QList<int>& map) {
  BoxDisplayList remapped = m_displayList;
  for (int k = 0; k < remapped.GetCount(); ++k) {
    // Each code is read and translated once, so two fields that swap places are not mapped back
    // again.
    const int code = remapped.GetAt(k);
    if (code < BoxDisplayList::kFirstDataField || code > BoxDisplayList::kLastDataField) continue;
    // A field that the map does not cover, or maps to a negative index, keeps this value.
    int next = BoxDisplayList::kRemoved;
    for (qsizetype j = 0; j < map.size(); ++j) {
      if (map[j] >= 0 && code == j + BoxDisplayList::kFirstDataField) {
        next = map[j] + BoxDisplayList::kFirstDataField;
        break;
      }
    }
    // A field moved beyond the codes a display list can hold is shown no more.
    if (next != BoxDisplayList::kRemoved && next > BoxDisplayList::kLastDataField) next = BoxDisplayList::kRemoved;
    remapped.SetAt(k, static_cast<quint8>(next));
  }
  // The finished copy goes through SetDisplayList, so the box also learns that its text has
  // changed.
  SetDisplayList(remapped);
}

}  // namespace vorrel
