// The searches of the Find and Replace window over the Editor's script: the
// next match with its counters, replacing the selection, replacing all, and
// the next match as a row of the result list.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/util/search_state.h"
#include "engine/view/view_controller.h"

#include <QTextCursor>
#include <QTextDocument>

namespace vorrel {

namespace {

// Characters of an excerpt after the search text.
constexpr int kExcerptTail = 15;

}  // namespace

std::vector<int> EditViewBase::FindAllOccurrences(const FindReplaceRequest& request) const {
  std::vector<int> found;
  if (request.findText.isEmpty()) return found;
  // The plain text has one character per line end, as the positions do.
  const QString text = document()->toPlainText();
  const Qt::CaseSensitivity cs = SearchCase(request.matchCase);
  for (qsizetype at = text.indexOf(request.findText, 0, cs); at >= 0;
       at = text.indexOf(request.findText, at + request.findText.size(), cs))
    found.push_back(static_cast<int>(at));
  return found;
}

bool EditViewBase::SelectNextOccurrence(FindReplaceRequest& request) {
  // The occurrences of the last search serve again while nothing but this
  // view's replacements changed the text since.
  const bool cached = m_occurrencesRevision == m_textRevision && m_occurrencesText == request.findText &&
                      m_occurrencesCase == request.matchCase;
  if (!cached) {
    m_occurrences = FindAllOccurrences(request);
    m_occurrencesText = request.findText;
    m_occurrencesCase = request.matchCase;
    m_occurrencesRevision = m_textRevision;
  }
  const int n = static_cast<int>(m_occurrences.size()) - request.matchCounter;
  if (n <= 0) {
    request.matchCounter = 0;
    SetSelection(0, 0);
    UpdateCaretInfo();
    return false;
  }
  const int index = request.direction == FindReplaceRequest::kUp ? n - 1 : request.matchCounter;
  const int start = m_occurrences[static_cast<size_t>(index)];
  SetSelection(start, start + static_cast<int>(request.findText.size()));
  ++request.matchCounter;
  UpdateCaretInfo();
  return true;
}

int EditViewBase::FindNext(FindReplaceRequest& request) {
  if (!SelectNextOccurrence(request)) return 0;
  ensureCursorVisible();
  SelectBoxAtCaretLine();
  return 1;
}

void EditViewBase::ReplaceSelection(FindReplaceRequest& request) {
  const QTextCursor selection = textCursor();
  if (!selection.hasSelection() || selection.selectedText() == request.replaceText) return;
  if (!IsSelectionEditable()) return;
  const int from = selection.selectionStart();
  const int to = selection.selectionEnd();
  const bool cacheValid = m_occurrencesRevision == m_textRevision;
  SaveCaretInfo();
  const int line = Lines().LineFromPosition(from);
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  // Taken literally, in the format of the text it replaces.
  cursor.insertText(request.replaceText);
  const int end = cursor.position();
  SetSelection(from, end);
  if (cacheValid) {
    // The replaced occurrence leaves the list and the later ones move; what
    // the replacement itself brings is not searched again, so that Replace
    // All ends even when the new text holds the old.
    const int delta = (end - from) - (to - from);
    auto it = std::lower_bound(m_occurrences.begin(), m_occurrences.end(), from);
    if (it != m_occurrences.end() && *it == from) it = m_occurrences.erase(it);
    for (; it != m_occurrences.end(); ++it) *it += delta;
    m_occurrencesRevision = m_textRevision;
  }
  request.matchCounter = std::max(0, request.matchCounter - 1);
  ++request.replacementCount;
  UpdateCaretInfo();
  if (m_linesAfter != m_linesBefore) AfterLineCountChange(line, 0);
  if (m_controller) m_controller->SetRefreshPending(1);
}

void EditViewBase::ReplaceAll(FindReplaceRequest& request) {
  if (request.findText.isEmpty()) return;
  // One edit: the text is laid out once after the last replacement rather
  // than after each, and the box of the last match is selected once.
  QTextCursor edit(document());
  edit.beginEditBlock();
  DiagramModel* model = GetModel();
  m_hiddenDuringReplaceAll = model ? model->GetBoxList()->BuildHiddenRanges() : 0;
  int lastFoundLine = -1;
  for (ReplaceSelection(request); SelectNextOccurrence(request); ReplaceSelection(request))
    lastFoundLine = m_caretLine;
  m_hiddenDuringReplaceAll = -1;
  edit.endEditBlock();
  if (lastFoundLine < 0) return;
  // The box and the status are those of the last match, as a Find Next there
  // gave them, while the caret stays where the search ended.
  const int caretLine = m_caretLine;
  m_caretLine = lastFoundLine;
  SelectBoxAtCaretLine();
  m_caretLine = caretLine;
  ensureCursorVisible();
}

int EditViewBase::FindNextForList(FindReplaceRequest& request, FindHit& hit) {
  if (!SelectNextOccurrence(request)) return 0;
  const int start = GetSelectionStart();
  const int end = GetSelectionEnd();
  if (DiagramModel* model = GetModel()) {
    BoxList* boxes = model->GetBoxList();
    boxes->RebuildIndex(0);
    if (vorrel::Box* box = boxes->FindBoxContainingLine(m_caretLine)) hit.item = boxes->IndexOf(box);
    hit.layerName = model->GetName();
    hit.layer = m_controller->GetLayerList().PositionOf(model);
  }
  hit.found = 1;
  hit.area = FindHit::kScriptEditor;
  hit.start = start;
  hit.end = end;
  // The excerpt: from the counted occurrence in the window's text, the
  // search text and a few characters after it, up to the line's end.
  QString text = Lines().GetScriptText();
  while (text.startsWith(u'\n') || text.endsWith(u'\n')) text = text.startsWith(u'\n') ? text.mid(1) : text.chopped(1);
  while (text.startsWith(u'\r') || text.endsWith(u'\r')) text = text.startsWith(u'\r') ? text.mid(1) : text.chopped(1);
  const Qt::CaseSensitivity cs = SearchCase(request.matchCase);
  qsizetype at = -1;
  for (int counted = 0; counted < request.matchCounter; ++counted) {
    at = text.indexOf(request.findText, at + 1, cs);
    if (at < 0) break;
  }
  if (at >= 0) {
    QString excerpt = text.mid(at, request.findText.size() + kExcerptTail);
    const qsizetype cr = excerpt.indexOf(u'\r', request.findText.size());
    if (cr >= 0) excerpt.truncate(cr);
    hit.details = excerpt;
  }
  return 1;
}

}  // namespace vorrel
