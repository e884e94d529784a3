/*
 * Ties the script editor to its frame and to the diagram: it reports the caret line and the last
 * text colour on activation or focus, jumps to a picked warning, and rewrites link directives.
 * When kMsgRewriteLink arrives, OnMessage passes the record to OnLinkChanged, which has
 * FindLinkLine look up the directive, rewrites its argument and then applies the script. The
 * picked warning is one static text shared by the views, stored by SetPickedWarning and used up by
 * GoToWarningLine.
 */
#include "script/ui/edit_view.h"

#include "controls/last_chosen_color.h"
#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/link_entry.h"
#include "platform/message_bus.h"
#include "script/link_change_record.h"
#include "script/script_language.h"
#include "view/view_controller.h"

#include <QFocusEvent>

namespace vorrel {

namespace {

QString& PickedWarning() {
  static QString text;
  return text;
}

}  // namespace

EditView::EditView(QWidget* parent) : EditViewBase(parent) {}

void EditView::SetPickedWarning(const QString& text) { PickedWarning() = text; }

const QString& EditView::GetPickedWarning() { return PickedWarning(); }

void EditView::OnInitialUpdate() {
  EditViewBase::OnInitialUpdate();
  LoadScriptOrPlaceholder();
  // Cleared after loading, because filling in the script would otherwise count as a change.
  document()->setModified(false);
}

void EditView::OnActivateView(bool activate) {
  if (!activate) return;
  // The caret line is counted from 0, the status text from 1.
  SendMessage(GetFrame(), kMsgStatusText, kEditorViewStringId, GetCaretLine() + 1);
  SendMessage(GetFrame(), kMsgColorChosen, GetLastChosenColor(kTextColorKind), kColorCommandId);
}

void EditView::focusInEvent(QFocusEvent* event) {
  EditViewBase::focusInEvent(event);
  OnActivateView(true);
}

void EditView::RefreshCaretLine() {
  ShowSelectedBoxLine();
  SendMessage(GetFrame(), kMsgStatusText, kEditorViewStringId, GetCaretLine() + 1);
}

void EditView::GoToWarningLine() {
  QString& picked = PickedWarning();
  if (picked.isEmpty()) return;
  const QString warning = picked;
  // The warning is forgotten even when it cannot be parsed below. The copy is needed because
  // picked refers to the shared text.
  picked.clear();
  // "line=%4d :": the number stands between the "=" and the blank before ":".
  const qsizetype equals = warning.indexOf(u'=');
  const qsizetype colon = warning.indexOf(u':');
  if (equals < 0 || colon <= equals + 1) return;
  // In "line=  12 : x" the "=" is at 4 and the ":" at 10, so the 4 characters "  12" are taken and
  // SelectLine gets 11. Without the blank before the ":" the last digit would be lost.
  const QString number = warning.mid(equals + 1, colon - 1 - (equals + 1)).trimmed();
  bool ok = false;
  const int line = number.toInt(&ok);
  if (ok && line > 0) SelectLine(line - 1);
}

int EditView::FindLinkLine(const vorrel::Box* box, int kind) const {
  DiagramModel* model = GetModel();
  if (!model || !box) return -1;
  const ScriptTextLines lines = Lines();
  const QString keyword = GetKeywordText(kind == LinkChangeRecord::kLinkLabels ? kKeywordLink : kKeywordLinkTo);
  std::vector<vorrel::Box*> boxes = model->GetBoxList()->GetBoxes();
  if (kind == LinkChangeRecord::kLinkLabels) {
    // Upwards from the box's first line, down to the last line of the box above.
    int limit = 1;
    for (const vorrel::Box* other : boxes)
      if (other != box && other->GetLastScriptLine() < box->GetFirstScriptLine())
        limit = std::max(limit, other->GetLastScriptLine());
    for (int line = box->GetFirstScriptLine(); line >= limit; --line) {
      const QString text = lines.GetLineText(line);
      // The LINK keyword is also part of LINKTO, so lines with the latter are passed over.
      if (text.contains(keyword) && !text.contains(GetKeywordText(kKeywordLinkTo))) return line;
    }
    return -1;
  }
  int limit = lines.GetLineCount();
  for (const vorrel::Box* other : boxes)
    if (other != box && other->GetFirstScriptLine() > box->GetLastScriptLine())
      limit = std::min(limit, other->GetFirstScriptLine());
  for (int line = box->GetLastScriptLine(); line < limit; ++line)
    if (lines.GetLineText(line).contains(keyword)) return line;
  return -1;
}

LRESULT EditView::OnLinkChanged(const LinkChangeRecord* record) {
  DiagramModel* model = GetModel();
  if (!model || !record) return 1;
  BoxList* boxes = model->GetBoxList();
  LinkArray& entries =
      record->listKind == LinkChangeRecord::kLinkLabels ? boxes->GetLinkLabels() : boxes->GetLinkToEntries();
  if (record->position < 0 || record->position >= entries.GetCount()) return 1;
  const LinkEntry& entry = entries.GetAt(record->position);
  const QString argument = entry.m_label + u':' + record->newReference;
  const int line = FindLinkLine(boxes->GetAt(record->boxNumber), record->listKind);
  // When no directive line is found, the text stays as it is, yet the script is still applied.
  if (line >= 0) RewriteArgument(line, argument);
  OnApplyScript(0, 0);
  return 1;
}

LRESULT EditView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgRewriteLink) return OnLinkChanged(reinterpret_cast<const LinkChangeRecord*>(lParam));
  return EditViewBase::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
