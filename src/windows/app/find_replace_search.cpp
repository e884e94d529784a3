// The searches of the Find and Replace window: the next hit inside the text
// shown, the next place (the right pane's view, box notes, drawing
// objects), the layers in turn, replacing one hit or all of them, the list
// of all hits and going back to one of them.

#include "windows/app/find_replace_dialog.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/script/rich_text_editor.h"
#include "engine/util/file_functions.h"
#include "engine/view/split_ratio.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/find_result_list.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kCompletedMessage = 124;  // "... completed searching the document\nfor '%s'."
constexpr int kReplacedMessage = 93429;
constexpr int kBoxNotesLabel = 6400;
constexpr int kFreeBoxLabel = 6401;
constexpr int kFreeTextLabel = 6402;
constexpr int kGroupLabel = 245;
constexpr int kPathLabel = 125;
constexpr int kDescriptionSuffix = 93430;
constexpr int kDiagramViewStatus = 6089;
constexpr int kFoundBoxHeading = 93421;
constexpr int kFoundLayerHeading = 93422;
constexpr int kFoundDetailsHeading = 93423;
constexpr int kPathHeading = 93424;
constexpr int kGroupHeading = 93425;
constexpr int kFieldHeading = 93426;
constexpr int kResultColumnWidth = 100;
// Characters of a listed hit's text after the search text.
constexpr int kDetailsTail = 20;
// The right pane's share when a view search finds it closed.
constexpr WPARAM kHalfSplit = kSplitRatioScale / 2;

// Every index starts at -1 because 0 is a valid box, layer or text position. A fresh record per
// hit also keeps values of the previous hit out of fields that a view does not fill.
FindHit ResetHit() {
  FindHit hit;
  hit.area = -1;
  hit.item = -1;
  hit.layer = -1;
  hit.start = -1;
  hit.end = -1;
  return hit;
}

// Each "%d" or "%s" of the format in turn takes the next value.
QString FillPlaceholders(QString format, const QStringList& values) {
  qsizetype at = 0;
  for (const QString& value : values) {
    at = format.indexOf(QRegularExpression(QStringLiteral("%[ds]")), at);
    // Values without a placeholder left are dropped; placeholders without a value stay in the
    // text.
    if (at < 0) break;
    format.replace(at, 2, value);
    // Going on behind the inserted value keeps a "%d" typed by the user from being filled. With
    // "%d of '%s'" and the values "3" and "%d", the second search starts at 1, finds the "%s" at
    // 6, and the result is "3 of '%d'".
    at += value.size();
  }
  return format;
}

void RepaintDiagram(const ViewController& diagram) {
  if (ViewWindow* view = diagram.GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
}

// A dynamic_cast of null is null, so callers need one test for a missing list and for a slot
// holding another type.
FreeShapeList* FreeShapesOf(DiagramModel* model) {
  return model ? dynamic_cast<FreeShapeList*>(model->GetObjectList(DiagramModel::kFreeShapeSlot)) : nullptr;
}

// The box or drawing object of the list that an object pointer names;
// null when the list no longer holds it. Only addresses are compared, so
// a pointer to an object deleted meanwhile is never followed.
Box* LiveBox(BoxList* boxes, const DiagramObject* object) {
  if (!boxes || !object) return nullptr;
  for (Box* box : boxes->GetBoxes())
    if (box == object) return box;
  return nullptr;
}

FreeShape* LiveShape(const FreeShapeList* shapes, const DiagramObject* object) {
  if (!shapes || !object) return nullptr;
  for (FreeShape* shape = shapes->FirstShape(); shape; shape = FreeShapeList::NextShape(shape))
    if (shape == object) return shape;
  return nullptr;
}

// Whether the character at i is the line feed of a CR LF pair, which
// counts as one line break with its carriage return.
bool IsPairedLineFeed(const QString& text, qsizetype i) {
  // In "a\r\nb" this holds for index 2 only; a line feed at the start or after another character
  // counts for itself.
  return text.at(i) == u'\n' && i > 0 && text.at(i - 1) == u'\r';
}

// The text as the found-text window counts it: one character per line
// break.
QString OneCharacterLineBreaks(const QString& text) {
  QString result;
  result.reserve(text.size());
  // "a\r\nb" of four characters becomes "a\nb" of three, and a lone carriage return becomes a line
  // feed too.
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!IsPairedLineFeed(text, i)) result.append(text.at(i) == u'\r' ? u'\n' : text.at(i));
  return result;
}

// The position in text of a position of the window's count.
qsizetype TextPosition(const QString& text, qsizetype position) {
  qsizetype counted = 0;
  // In "a\r\nb" position 2 gives index 3: "a" and the carriage return are counted, the line feed
  // is passed over. Position 1 gives index 1, so the range from 1 to 2 covers both characters of
  // the line break. A position at or beyond the end gives the text's size.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsPairedLineFeed(text, i)) continue;
    if (counted == position) return i;
    ++counted;
  }
  return text.size();
}

// Replaces every occurrence in a plain text and in its formatted form;
// the number of occurrences.
int ReplaceInText(QString& text, MemoryBlock* richText, const QString& find, const QString& replace, int matchCase) {
  const auto count = static_cast<int>(text.count(find, SearchCase(matchCase)));
  // Without a hit the formatted text is not streamed through an editor, so its buffer stays
  // exactly as it was.
  if (count == 0) return 0;
  text.replace(find, replace, SearchCase(matchCase));
  if (richText && !richText->IsEmpty()) {
    // The formatted form cannot be changed as a plain string, so an editor of its own reads it,
    // replaces in it and writes it back to the same buffer. An object without formatted text does
    // not get one here.
    RichTextEditor editor;
    editor.StreamInFromBuffer(*richText, 0);
    editor.ReplaceAll(find, replace, matchCase != 0);
    editor.StreamOutToBuffer(*richText, 0);
  }
  return count;
}

}  // namespace

// --- Find Next.

void FindReplaceDialog::OnFindNext() {
  // Goes from near to far: the rest of the text shown, then the next object or place on this
  // layer, then the next layer, and last the closing message.
  ViewController* diagram = GetDiagram();
  if (!diagram) return;
  // An earlier Find All left the list mode on; with 0 SetExpanded shows the text of the hit
  // instead.
  m_listMode = 0;
  RecordTexts();
  m_found = 0;
  // The text shown comes first, so several hits in one object are visited before the next object.
  // In the note "a cat, a cat" the first search for "cat" selects position 2, the next one 9, and
  // the third goes on to another box.
  if (FindInFoundText() || SearchPlaces()) {
    m_found = 1;
    UpdateButtons();
    return;
  }
  const Settings& settings = GetSettings();
  // A failed search of all places has stopped at phase 2, and (2 + 1) % 3 is 0, so the next layer
  // begins with its view again.
  if (settings.where == kWhereAll) m_phase = (m_phase + 1) % (kPhaseDrawingObjects + 1);
  // True means that a posted message will continue the search, so the closing message must wait.
  if (NextLayer()) return;
  FinishSearch();
}

bool FindReplaceDialog::NextLayer() {
  ViewController* diagram = GetDiagram();
  LayerList& layers = diagram->GetLayerList();
  const int count = layers.GetLayerCount();
  // m_layerHops counts the layers begun, the first one included. With three layers, the values 1
  // and 2 let the search move on and 3 ends it. A hit on the way does not reset the count;
  // FinishSearch does.
  if (!GetSettings().allLayers || count <= 1 || m_layerHops >= count) return false;
  // Wraps round: starting at layer 1 of three, the next ones are 2 and 0.
  GoToLayer((layers.GetCurrentLayerIndex() + 1) % count);
  PumpMessages();
  // Posted and not called, so this search returns before the next begins and the calls do not nest
  // layer by layer. It comes after PumpMessages, since pumping afterwards could run the posted
  // search before m_layerHops is raised.
  PostMessage(this, kMsgFindNext);
  ++m_layerHops;
  return true;
}

void FindReplaceDialog::FinishSearch() {
  // Lets the next search go round the layers again.
  m_layerHops = 1;
  UserNotice& notice = Notice();
  notice.ShowMessage(FillPlaceholders(LoadResourceString(kCompletedMessage), {m_request.findText}));
  SetExpanded(false);
  Reset();
  ForgetFoundText();
  notice.Beep();
}

bool FindReplaceDialog::FindInFoundText() {
  // The views look for their next hit themselves. In the view phase this window holds a text only
  // when the Analyzer's hit lies in a description.
  if (m_phase == kPhaseView && !m_request.inDescription) return false;
  const Qt::CaseSensitivity cs = SearchCase(GetSettings().matchCase);
  // The hit position is used for a selection in the edit, so it has to be counted as the edit
  // counts, with one character per line break.
  const QString text = OneCharacterLineBreaks(m_foundText);
  // Starting one character after the last hit lets hits overlap: "aa" in "aaa" is found at 0 and
  // then at 1. A position of -1 starts at the beginning, and a failed search leaves -1 behind for
  // the next text.
  m_hitPosition = static_cast<int>(text.indexOf(m_request.findText, m_hitPosition + 1, cs));
  if (m_hitPosition < 0 || m_request.findText.isEmpty()) return m_hitPosition >= 0;
  RichTextEditor& edit = m_foundEdit->Engine();
  edit.SetSelection(m_hitPosition, m_hitPosition + static_cast<int>(m_request.findText.size()));
  m_foundEdit->ShowSelection();
  // The hit's line becomes the first one shown.
  QScrollBar* scroll = m_foundEdit->verticalScrollBar();
  scroll->setValue(scroll->value() + m_foundEdit->cursorRect().top());
  m_foundEdit->setFocus();
  return true;
}

bool FindReplaceDialog::SearchPlaces() {
  const Settings& settings = GetSettings();
  if (settings.where != kWhereAll) {
    m_phase = settings.where;
    return SearchPhase(m_phase);
  }
  // Begins at the phase of the last hit and not at the first place, so repeated searches move
  // forward. If the drawing objects fail too, m_phase stays at 2 for OnFindNext to wrap.
  while (!SearchPhase(m_phase)) {
    // The object belongs to the place just left and must not name the text of the next one.
    m_currentObject = nullptr;
    if (m_phase >= kPhaseDrawingObjects) return false;
    ++m_phase;
  }
  return true;
}

bool FindReplaceDialog::SearchPhase(int phase) {
  switch (phase) {
    case kPhaseView:
      return SearchView();
    case kPhaseNotes:
      return SearchNotes();
    case kPhaseDrawingObjects:
      return SearchDrawingObjects();
    default:
      return false;
  }
}

void FindReplaceDialog::PrepareViewSearch() {
  ViewController* diagram = GetDiagram();
  // Neither this function nor SearchView tests for a missing document; their callers have found
  // one before they come here.
  diagram->GetSelection().SelectObject(nullptr, 0);
  // A closed right pane opens to half the window, so that its hits show.
  if (diagram->GetSplitRatio() == static_cast<float>(kSplitRatioScale))
    SendMessage(ViewController::GetMainWindow(), kMsgRestorePaneLayout, kHalfSplit, 1);
}

void FindReplaceDialog::CopyRequestIn() {
  const Settings& settings = GetSettings();
  m_request.matchCase = settings.matchCase;
  m_request.direction = settings.direction;
  // Marks of an earlier Analyzer hit must go before a view is searched, or an Editor hit would
  // pass for a description. FindInFoundText relies on the old mark, so OnFindNext calls it before
  // this.
  m_request.inDescription = 0;
  m_request.pathIndex = -1;
  // The Data view's search calls receive no request, so the texts and the case setting reach it
  // through this shared state.
  GridSearchState& grid = GetGridSearchState();
  grid.findText = m_request.findText;
  grid.replaceText = m_request.replaceText;
  grid.matchCase = settings.matchCase;
}

bool FindReplaceDialog::SearchView() {
  CZorbDoc* document = GetDocument();
  PrepareViewSearch();
  CopyRequestIn();
  // The views are tried in a fixed order and the first one shown decides alone, even when it finds
  // nothing.
  if (EditorPartner* editor = ShownView(document->GetEditView())) return editor->FindNext(m_request) != 0;
  if (DataViewBase* data = ShownView(document->GetDataView())) return data->FindNext(ChosenField()) != 0;
  AnalyzerBase* analyzer = ShownView(document->GetAnalyzerView());
  if (!analyzer) return false;
  DiagramObject* current = document->GetViewController().GetSelection().GetCurrentObject();
  const bool found = analyzer->FindNext(current, m_request) != 0;
  // A hit outside a description is shown by the Analyzer itself, so the text area is closed.
  if (!found || !m_request.inDescription) {
    SetExpanded(false);
    return found;
  }
  // UpdateFoundInLabel looks for a live box or shape before it considers a description, so an old
  // object would give the wrong label. The owner's name is set next because ShowObjectText already
  // builds the label.
  m_currentObject = nullptr;
  m_descriptionOwner = analyzer->GetMatchOwnerName(m_request);
  ShowObjectText(analyzer->GetMatchDescription(m_request), nullptr);
  return true;
}

bool FindReplaceDialog::SearchNotes() {
  ViewController* diagram = GetDiagram();
  Selection& selection = diagram->GetSelection();
  auto* start = dynamic_cast<Box*>(selection.GetCurrentObject());
  // Without a selected box the search starts with no box, and a selected object of another kind is
  // deselected first.
  if (!start) selection.SelectObject(nullptr, 0);
  BoxList* boxes = diagram->GetModel() ? diagram->GetModel()->GetBoxList() : nullptr;
  if (!boxes) return false;
  Box* box = boxes->FindInNotes(m_request.findText, start, GetSettings().matchCase != 0);
  if (!box) return false;
  m_currentObject = box;
  // The selection is the memory of this search: the next call starts from the box selected here.
  // Without this step the same box would be the starting point's next hit again.
  selection.SelectObject(box, 0);
  ShowObjectText(box->GetNotes(), &box->GetFormattedNotes());
  // ShowObjectText has searched the notes and set the position, so this tells whether the hit
  // could be shown.
  return m_hitPosition >= 0;
}

bool FindReplaceDialog::SearchDrawingObjects() {
  ViewController* diagram = GetDiagram();
  Selection& selection = diagram->GetSelection();
  FreeShapeList* shapes = FreeShapesOf(diagram->GetModel());
  if (!shapes) return false;
  // A selected box is not in the shape list and gives null, and the search then starts without a
  // shape. A selected shape is the starting point, which is how repeated calls move on.
  FreeShape* start = LiveShape(shapes, selection.GetCurrentObject());
  if (selection.GetCurrentObject() && !start) {
    selection.SelectObject(nullptr, 0);
    start = nullptr;
  }
  FreeShape* shape = shapes->FindText(m_request.findText, start, GetSettings().matchCase != 0);
  if (!shape) return false;
  m_currentObject = shape;
  selection.SelectObject(shape, 0);
  ShowObjectText(shape->GetText(), shape->GetRichText());
  return m_hitPosition >= 0;
}

void FindReplaceDialog::ShowObjectText(const QString& text, const MemoryBlock* richText) {
  // The plain text is kept next to the edit's content because hits are searched in it and
  // ReplaceInObject writes it back to the object.
  m_foundText = text;
  RichTextEditor& edit = m_foundEdit->Engine();
  if (richText && !richText->IsEmpty())
    edit.StreamInFromBuffer(*richText, 0);
  else
    m_foundEdit->setPlainText(OneCharacterLineBreaks(text));
  SetExpanded(true);
  // The edit must hold the new text before this point, since FindInFoundText selects in it. The
  // position -1 makes it take the first hit.
  m_hitPosition = -1;
  FindInFoundText();
}

void FindReplaceDialog::UpdateFoundInLabel() {
  QString label;
  ViewController* diagram = GetDiagram();
  DiagramModel* model = diagram ? diagram->GetModel() : nullptr;
  // Both lookups compare the remembered pointer with the current layer's lists, so a deleted
  // object ends without a label of its own.
  if (const Box* box = model ? LiveBox(model->GetBoxList(), m_currentObject) : nullptr) {
    label = LoadResourceString(kBoxNotesLabel).replace(QStringLiteral("%d"), QString::number(box->GetNumber()));
  } else if (const FreeShape* shape = LiveShape(FreeShapesOf(model), m_currentObject)) {
    label = LoadResourceString(shape->GetShapeType() == FreeShapeType::Text ? kFreeTextLabel : kFreeBoxLabel);
  } else if (m_request.inDescription) {
    // CopyRequestIn sets pathIndex to -1 before the search, so a value of 0 or more names a path
    // and a negative one a group.
    label = LoadResourceString(m_request.pathIndex < 0 ? kGroupLabel : kPathLabel) + u' ' + m_descriptionOwner +
            LoadResourceString(kDescriptionSuffix);
  }
  // If nothing fits, the label keeps its former text.
  if (!label.isEmpty()) m_foundInLabel->setText(label);
}

// --- Layers.

void FindReplaceDialog::GoToLayer(int index) {
  CZorbDoc* document = GetDocument();
  // An index out of range is refused, which covers the -1 of a hit without a layer. For the
  // current layer nothing happens either, so its found text is kept.
  if (!document || index < 0 || index >= document->GetLayers().GetLayerCount() ||
      index == document->GetLayers().GetCurrentLayerIndex())
    return;
  // The Editor's unapplied text goes to the layer it belongs to first.
  document->BeforeLayerChange();
  document->ActivateLayer(index, false);
  // The object and its text belong to the layer just left.
  ForgetFoundText();
}

// --- Replace.

void FindReplaceDialog::OnReplace() {
  RecordTexts();
  CZorbDoc* document = GetDocument();
  if (m_found && document) {
    if (m_phase == kPhaseView) {
      // The user may have changed the options since the hit was found, so the view gets the
      // present ones.
      CopyRequestIn();
      if (EditorPartner* editor = ShownView(document->GetEditView())) {
        editor->ReplaceSelection(m_request);
        // Applied at once, so that the replacement does not remain as unapplied text in the
        // Editor.
        SendMessage(editor, kMsgApplyScript);
      } else if (DataViewBase* data = ShownView(document->GetDataView())) {
        data->ReplaceCurrent();
      }
    } else {
      ReplaceInObject();
    }
  }
  // A hit can be replaced once; both replace buttons stay disabled until Find Next finds another.
  m_found = 0;
  UpdateButtons();
}

void FindReplaceDialog::ReplaceInObject() {
  ViewController* diagram = GetDiagram();
  DiagramModel* model = diagram ? diagram->GetModel() : nullptr;
  if (!model || m_foundText.isEmpty()) return;
  // The object may have gone since it was found.
  Box* box = LiveBox(model->GetBoxList(), m_currentObject);
  FreeShape* shape = box ? nullptr : LiveShape(FreeShapesOf(model), m_currentObject);
  if (!box && !shape) return;

  RichTextEditor& edit = m_foundEdit->Engine();
  m_foundEdit->TakeSelection();
  const QString selected = edit.GetSelectedText();
  // With nothing selected, or with the replacement already in place, nothing is written and the
  // document is not marked as modified.
  if (selected.isEmpty() || selected == m_request.replaceText) return;
  const int start = edit.GetSelectionStart();
  // The edit counts a line break as one character, the stored text may hold two. If "b" is
  // selected in "a\r\nb", the edit reports 2 to 3 and the stored text is changed from 3 to 4. Both
  // ends must be worked out before m_foundText changes.
  const qsizetype from = TextPosition(m_foundText, start);
  const qsizetype to = TextPosition(m_foundText, edit.GetSelectionEnd());
  m_foundText.replace(from, to - from, m_request.replaceText);
  // The same change goes into the edit, whose content becomes the formatted form below; the plain
  // and the formatted text would otherwise drift apart.
  edit.InsertText(m_request.replaceText);
  edit.SetSelection(start, start + static_cast<int>(m_request.replaceText.size()));
  m_foundEdit->ShowSelection();
  m_foundEdit->setFocus();

  MemoryBlock formatted;
  // Taken after the insertion, so that the buffer already contains the replacement.
  edit.StreamOutToBuffer(formatted, 0);
  if (box) {
    box->SetNotes(m_foundText);
    box->GetFormattedNotes() = formatted;
    Selection& selection = diagram->GetSelection();
    // The selection is sent out again although it is the same, because the notes of the selected
    // box have changed.
    WindowList::Global().Broadcast(static_cast<WPARAM>(selection.GetCount()),
                                   reinterpret_cast<LPARAM>(selection.GetCurrentObject()));
  } else {
    shape->SetText(m_foundText);
    *shape->GetRichText() = formatted;
  }
  GetDocument()->SetModifiedFlag();
  RepaintDiagram(*diagram);
}

void FindReplaceDialog::OnReplaceAll() {
  RecordTexts();
  CZorbDoc* document = GetDocument();
  if (!m_found || !document) return;
  SetExpanded(false);
  // ReplaceEverywhereOnLayer adds to this count for each layer, so it has to start at zero for the
  // message to give the total of this run.
  m_request.replacementCount = 0;
  if (GetSettings().allLayers) {
    LayerList& layers = document->GetLayers();
    // The loop below changes the current layer, so the user's own is remembered and opened again
    // at the end.
    const int current = layers.GetCurrentLayerIndex();
    for (int i = 0; i < layers.GetLayerCount(); ++i) {
      GoToLayer(i);
      PumpMessages();
      ReplaceEverywhereOnLayer();
    }
    GoToLayer(current);
  } else {
    ReplaceEverywhereOnLayer();
  }
  UserNotice& notice = Notice();
  // Comes before the counters are cleared, since the number shown is read from them. The values
  // must keep this order: count, text sought, replacement.
  notice.ShowMessage(
      FillPlaceholders(LoadResourceString(kReplacedMessage),
                       {QString::number(m_request.replacementCount), m_request.findText, m_request.replaceText}));
  // The remembered positions belong to texts that have just changed, so the next search starts
  // afresh.
  m_request.matchCounter = 0;
  m_request.replacementCount = 0;
  m_found = 0;
  m_hitPosition = -1;
  GetGridSearchState().ResetPosition();
  ForgetFoundText();
  UpdateButtons();
}

void FindReplaceDialog::ReplaceEverywhereOnLayer() {
  CZorbDoc* document = GetDocument();
  DiagramModel* model = document->GetCurrentModel();
  const int where = GetSettings().where;
  CopyRequestIn();
  EditorPartner* editor = ShownView(document->GetEditView());
  if (where == kWhereView || where == kWhereAll) {
    if (editor) {
      m_request.matchCounter = 0;
      editor->ReplaceAll(m_request);
    } else if (DataViewBase* data = ShownView(document->GetDataView())) {
      GridSearchState& grid = GetGridSearchState();
      // The grid keeps a running count of its own, so only the difference is added: a count going
      // from 4 to 7 adds 3.
      const int before = grid.replacementCount;
      data->ReplaceAll();
      m_request.replacementCount += grid.replacementCount - before;
    }
  }
  const QString& find = m_request.findText;
  const QString& replace = m_request.replaceText;
  int changed = 0;
  // Replacing a text by itself would change nothing but still mark the document as modified. The
  // comparison regards case, so "box" to "Box" is carried out.
  if (model && find != replace) {
    if ((where == kWhereNotes || where == kWhereAll) && model->GetBoxList()) {
      for (Box* box : model->GetBoxList()->GetBoxes()) {
        QString notes = box->GetNotes();
        if (notes.isEmpty()) continue;
        // Works on a copy of the notes, which goes back to the box only after a replacement, while
        // the formatted notes are changed in place.
        const int n = ReplaceInText(notes, &box->GetFormattedNotes(), find, replace, m_request.matchCase);
        if (n) box->SetNotes(notes);
        changed += n;
      }
    }
    if (where == kWhereDrawingObjects || where == kWhereAll) {
      if (FreeShapeList* shapes = FreeShapesOf(model)) {
        for (FreeShape* shape = shapes->FirstShape(); shape; shape = FreeShapeList::NextShape(shape)) {
          QString text = shape->GetText();
          const int n = ReplaceInText(text, shape->GetRichText(), find, replace, m_request.matchCase);
          if (n) shape->SetText(text);
          changed += n;
        }
      }
    }
  }
  // Counts the replacements in notes and drawing objects; those made by the views are already in
  // replacementCount.
  if (changed) {
    m_request.replacementCount += changed;
    document->SetModifiedFlag();
    RepaintDiagram(document->GetViewController());
  }
  if (m_request.replacementCount > 0 && editor) SendMessage(editor, kMsgApplyScript);
}

// --- Find All.

void FindReplaceDialog::OnFindAll() {
  // Clears the position and the text of an earlier Find Next; the old list goes too, so that rows
  // and hits agree again.
  Reset();
  m_hits.clear();
  m_resultList->clear();
  m_listMode = 1;
  CZorbDoc* document = GetDocument();
  if (!document) return;
  RecordTexts();
  if (GetSettings().allLayers) {
    LayerList& layers = document->GetLayers();
    // Collecting needs each layer to be the current one, so the user's layer is remembered and
    // opened again afterwards.
    const int current = layers.GetCurrentLayerIndex();
    for (int i = 0; i < layers.GetLayerCount(); ++i) {
      GoToLayer(i);
      CollectHitsOnLayer();
    }
    GoToLayer(current);
    TakeFocus();
  } else {
    CollectHitsOnLayer();
  }
  FillResultList();
  m_resultList->SetColumnWidths(kResultColumnWidth);
  if (!m_hits.isEmpty()) {
    // m_listMode was set to 1 above, so this opens the list and not the text. The Reset after it
    // drops what collecting left in the request but does not touch m_hits, which the rows refer
    // to.
    SetExpanded(true);
    Reset();
  }
}

void FindReplaceDialog::CollectHitsOnLayer() {
  CZorbDoc* document = GetDocument();
  ViewController& diagram = document->GetViewController();
  DiagramModel* model = diagram.GetModel();
  if (!model) return;
  const int where = GetSettings().where;
  // -1 stands for all places. Otherwise m_phase equals the chosen place, as the constructor and
  // OnWhereChosen set it.
  const int place = where == kWhereAll ? -1 : m_phase;
  const bool matchCase = GetSettings().matchCase != 0;
  if (place < 0 || place == kPhaseView) {
    PrepareViewSearch();
    CopyRequestIn();
    EditorPartner* editor = ShownView(document->GetEditView());
    DataViewBase* data = ShownView(document->GetDataView());
    AnalyzerBase* analyzer = ShownView(document->GetAnalyzerView());
    // The same request goes into each call, so a view can carry on from its last hit. The loop
    // ends at the first call that finds nothing, and at once if none of the three views is shown.
    for (;;) {
      FindHit hit = ResetHit();
      int found = 0;
      if (editor)
        found = editor->FindNextForList(m_request, hit);
      else if (data)
        found = data->FindForReplace(ChosenField(), hit);
      else if (analyzer)
        found = analyzer->FindNextHit(diagram.GetSelection().GetCurrentObject(), m_request, hit);
      if (!found) break;
      m_hits.append(hit);
    }
  }
  Selection& selection = diagram.GetSelection();
  if ((place < 0 || place == kPhaseNotes) && model->GetBoxList()) {
    // One pass from after the selection's current box, as Find Next goes;
    // the last box with a hit ends up current and selected.
    const std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
    // With the second of five boxes current, the third to the fifth are looked through; with no
    // box current, all five.
    auto it = boxes.begin();
    if (const auto* start = dynamic_cast<Box*>(selection.GetCurrentObject()))
      if (auto at = std::find(boxes.begin(), boxes.end(), start); at != boxes.end()) it = at + 1;
    Box* last = nullptr;
    for (; it != boxes.end() && !m_request.findText.isEmpty(); ++it) {
      if (!(*it)->GetNotes().contains(m_request.findText, SearchCase(matchCase))) continue;
      last = *it;
      // The index is the box's place in the list, from which GoToHit later finds the box again.
      CollectTextHits(FindHit::kBoxNotes, static_cast<int>(it - boxes.begin()), last->GetNotes(), last);
    }
    if (last) {
      m_currentObject = last;
      selection.SelectObject(last, 0);
    }
  }
  if (place < 0 || place == kPhaseDrawingObjects) {
    if (FreeShapeList* shapes = FreeShapesOf(model)) {
      FreeShape* shape = LiveShape(shapes, selection.GetCurrentObject());
      // Each shape found is the start of the next search, so the loop moves through the list until
      // FindText returns null. The last shape found stays selected.
      while ((shape = shapes->FindText(m_request.findText, shape, matchCase))) {
        m_currentObject = shape;
        selection.SelectObject(shape, 0);
        CollectTextHits(FindHit::kDrawingObjects, shapes->IndexOf(shape), shape->GetText(), shape);
      }
    }
  }
}

void FindReplaceDialog::CollectTextHits(int area, int index, const QString& text, DiagramObject* object) {
  CZorbDoc* document = GetDocument();
  LayerList& layers = document->GetLayers();
  const Qt::CaseSensitivity cs = SearchCase(GetSettings().matchCase);
  const QString& find = m_request.findText;
  // Moves on by one character, so overlapping hits are listed as Find Next would visit them: "aa"
  // in "aaaa" gives 0, 1 and 2. An empty search text gives no hits and cannot loop.
  for (qsizetype at = text.indexOf(find, 0, cs); at >= 0 && !find.isEmpty(); at = text.indexOf(find, at + 1, cs)) {
    FindHit hit = ResetHit();
    hit.found = 1;
    hit.area = area;
    hit.item = index;
    hit.layer = layers.GetCurrentLayerIndex();
    hit.layerName = document->GetCurrentModel()->GetName();
    // For "cat" this takes up to 3 + 20 characters from the hit on, fewer near the end of the
    // text.
    hit.details = text.mid(at, find.size() + kDetailsTail);
    // These positions count the stored text, in which a CR LF pair is two characters, unlike the
    // positions in the found-text window.
    hit.start = static_cast<int>(at);
    hit.end = static_cast<int>(at + find.size());
    hit.object = object;
    m_hits.append(hit);
  }
}

void FindReplaceDialog::FillResultList() {
  QStringList headings = {LoadResourceString(kFoundBoxHeading), LoadResourceString(kFoundLayerHeading),
                          LoadResourceString(kFoundDetailsHeading)};
  // The first hit decides the headings of the whole list. CollectHitsOnLayer searches the view
  // before the notes and drawing objects, so hits of a view come first on a layer.
  if (!m_hits.isEmpty() && m_hits.first().area == FindHit::kAnalyzer)
    headings = {LoadResourceString(kPathHeading), LoadResourceString(kGroupHeading),
                LoadResourceString(kFoundDetailsHeading)};
  else if (!m_hits.isEmpty() && m_hits.first().area == FindHit::kDataView)
    headings[2] = LoadResourceString(kFieldHeading);
  m_resultList->setHeaderLabels(headings);
  for (int row = 0; row < m_hits.size(); ++row) {
    const FindHit& hit = m_hits.at(row);
    // Items count from 0 but are shown from 1.
    const QString number = QString::number(hit.item + 1);
    switch (hit.area) {
      // The row number handed over is the index in m_hits; a click sends it back to GoToHit, so
      // rows and hits must keep the same order.
      case FindHit::kAnalyzer:
        m_resultList->AddRow(row, {hit.pathName, hit.groupName, hit.details});
        break;
      case FindHit::kDataView:
        m_resultList->AddRow(row, {number, hit.layerName, hit.fieldName});
        break;
      case FindHit::kDrawingObjects: {
        // The pointer may be followed here because the list is filled directly after collecting;
        // GoToHit, which runs later, checks it with LiveShape first.
        const auto* shape = dynamic_cast<const FreeShape*>(hit.object);
        m_resultList->AddRow(row,
                             {FreeShapeKindName(shape ? shape->GetShapeTypeCode() : -1), hit.layerName, hit.details});
        break;
      }
      default:
        m_resultList->AddRow(row, {number, hit.layerName, hit.details});
        break;
    }
  }
}

QString FindReplaceDialog::FreeShapeKindName(int typeCode) {
  switch (static_cast<FreeShapeType>(typeCode)) {
    case FreeShapeType::Rectangle:
      return LoadResourceString(127);
    case FreeShapeType::RoundedRectangle:
      return LoadResourceString(93427);
    case FreeShapeType::Ellipse:
      return LoadResourceString(129);
    case FreeShapeType::Picture:
      return LoadResourceString(130);
    // Text objects have no case above and get this general name too.
    default:
      return LoadResourceString(93428);
  }
}

// --- Going to a listed hit.

void FindReplaceDialog::GoToHit(int row) {
  if (row < 0 || row >= m_hits.size()) return;
  // A copy, so the hit stays whole even if the list changes while the layer is switched.
  const FindHit hit = m_hits.at(row);
  CZorbDoc* document = GetDocument();
  if (!document) return;
  // For a hit of the Analyzer the layer field is passed to SelectGroupElement below and is not
  // used as a layer to open.
  if (hit.area != FindHit::kAnalyzer) GoToLayer(hit.layer);
  switch (hit.area) {
    case FindHit::kScriptEditor:
      SelectBoxByIndex(hit.item);
      if (EditorPartner* editor = document->GetEditView()) editor->SelectText(hit.start, hit.end);
      break;
    case FindHit::kDataView:
      // For this view start and end name a cell and not a range of characters.
      if (DataViewBase* data = document->GetDataView()) data->SelectCell(hit.start, hit.end);
      SelectBoxByIndex(hit.item);
      break;
    case FindHit::kAnalyzer:
      if (AnalyzerBase* analyzer = document->GetAnalyzerView()) {
        // The "not applicable" text in place of a path name marks a hit in a group, whose position
        // lies in layer and item together; for a path, item alone is enough.
        if (hit.pathName != LoadResourceString(kNotApplicableTextId)) {
          analyzer->SelectPath(hit.item);
        } else {
          analyzer->SetFocus();
          analyzer->SelectGroupElement(hit.layer, hit.item);
        }
      }
      break;
    case FindHit::kBoxNotes:
      // Only the box is selected; the position inside its notes is not used.
      SelectBoxByIndex(hit.item);
      break;
    case FindHit::kDrawingObjects: {
      ViewController& diagram = document->GetViewController();
      FreeShapeList* shapes = FreeShapesOf(diagram.GetModel());
      // A shape deleted since the list was made is not selected.
      if (FreeShape* shape = LiveShape(shapes, hit.object)) SelectObjectAndShow(shape);
      break;
    }
    default:
      break;
  }
  TakeFocus();
}

void FindReplaceDialog::SelectBoxByIndex(int index) {
  ViewController* diagram = GetDiagram();
  BoxList* boxes = diagram && diagram->GetModel() ? diagram->GetModel()->GetBoxList() : nullptr;
  // The list of hits may be older than the layer's boxes, so an index that no longer exists is
  // ignored.
  if (!boxes || index < 0 || index >= boxes->CountObjects()) return;
  SelectObjectAndShow(boxes->GetAt(index));
}

void FindReplaceDialog::SelectObjectAndShow(DiagramObject* object) {
  CZorbDoc* document = GetDocument();
  if (!document || !object) return;
  // The object must still exist, as its address goes to the selection and then to the diagram
  // view; callers take it from the current layer's lists.
  document->GetViewController().GetSelection().SelectObject(object, 0);
  SendMessage(ViewController::GetMainWindow(), kMsgStatusText, kDiagramViewStatus);
  SendMessage(document->GetView(CZorbDoc::kDiagramView), kMsgScrollToObject, 0, reinterpret_cast<LPARAM>(object));
}

}  // namespace vorrel
