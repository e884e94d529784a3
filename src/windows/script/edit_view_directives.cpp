// The directive menu that "[" on a blank line opens, and the directive and
// loop texts its items insert.

#include "windows/script/edit_view_base.h"

#include "engine/model/box_list.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/script/default_box_texts.h"
#include "engine/script/script_language.h"
#include "engine/script/script_line.h"
#include "engine/script/script_statement_list.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QMenu>

namespace vorrel {

namespace {

// One item of the directive menu: a keyword with its command, or a keyword
// whose submenu the view fills.
struct DirectiveItem {
  // Looked up with FindKeywordCode when the item opens a submenu, so it has to be spelled as the
  // script language knows it.
  const char* keyword;
  int commandId;  // -1 for a submenu
};
// The order here is the order of the menu. An item with -1 also needs a case in the switch of
// BuildDirectiveMenu, or its submenu stays empty.
constexpr DirectiveItem kDirectiveItems[] = {
    {"BEGIN", 33241},    {"BYLINE", 33242},   {"COLOR", -1},    {"DESCRIPTION", -1},  {"END", 33244},
    {"FISHBONE", 33245}, {"FLOW", 33246},     {"GOTO", -1},     {"GOTOLOGIC", 33411}, {"HEAD", 33247},
    {"LABEL", -1},       {"LINETEXT", 33248}, {"LINK", 33249},  {"LINKTO", 33250},    {"LOOP", 33251},
    {"SHAPE", 33254},    {"TREE", 33252},     {"UNTIL", 33253},
};

// The id ranges follow one another: GOTO labels, LABEL targets, then colours. Each range ends just
// before the next begins, and OnDirectiveCommand tells them apart by that order.
constexpr int kLastGotoLabelId = EditViewBase::kLabelAutoId - 1;
constexpr int kLastLabelTargetId = EditViewBase::kFirstColorId - 1;
// Entry of the default formats whose value gives the number of box lines in a new loop.
constexpr int kLoopFormatEntry = 3;

// The colour names of the script colour table, in table order up to the
// first empty entry.
QStringList ScriptColourNames() {
  // Stops at the first empty entry instead of skipping it, so a name's place in this list is also
  // its place in the table.
  QStringList names;
  for (const ScriptColourEntry& entry : ScriptColourTable) {
    if (entry.name.isEmpty()) break;
    names << entry.name.toString();
  }
  return names;
}

// The codes whose directive takes "=" and an argument.
bool TakesArgument(int code) {
  // BuildDirectiveText asks this; a code not listed is written as the bare keyword with its
  // closing bracket.
  switch (code) {
    case kKeywordLinkTo:
    case kKeywordLink:
    case kKeywordShape:
    case kKeywordColor:
    case kKeywordGoto:
    case kKeywordLabel:
    case kKeywordLineText:
    case kKeywordDescription:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Builds the menu and fills the global directive map with the same items. OnDirectiveCommand looks
// up plain keywords in that map, so the map has to be filled before an item can be chosen.
std::unique_ptr<QMenu> EditViewBase::BuildDirectiveMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("DIRECTIVES_MENU"));
  QList<ScriptDirectiveMenuMap::MenuItem> mapItems;
  QStringList labels;
  QStringList targets;
  // Without a model both lists stay empty, and the GOTO and LABEL submenus offer just their
  // automatic item.
  if (DiagramModel* model = GetModel()) {
    model->GetStatements().CollectLabels(labels);
    model->GetStatements().CollectGotoTargets(targets);
  }
  // The ids below are a first id plus the place in the list, so these caps bound how far each
  // range is used. A shorter list passes unchanged.
  labels = labels.mid(0, kMaxListedLabels);
  targets = targets.mid(0, kMaxListedTargets);
  const QStringList colours = ScriptColourNames().mid(0, kMaxListedColors);
  // Each item reaches the view itself, also from a submenu.
  const auto AddCommand = [this](QMenu* to, const QString& text, int id) {
    QAction* action = to->addAction(text);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { OnDirectiveCommand(id); });
  };

  for (const DirectiveItem& item : kDirectiveItems) {
    const QString keyword = QString::fromLatin1(item.keyword);
    // Submenu keywords go into the map too, with -1 as their command.
    mapItems.append({keyword, item.commandId});
    if (item.commandId >= 0) {
      AddCommand(menu.get(), keyword, item.commandId);
      continue;
    }
    QMenu* sub = menu->addMenu(keyword);
    switch (FindKeywordCode(keyword)) {
      case kKeywordColor:
        // The id carries the place of the colour; OnDirectiveCommand subtracts kFirstColorId to
        // find the name again.
        for (int i = 0; i < colours.size(); ++i) AddCommand(sub, colours[i], kFirstColorId + i);
        break;
      case kKeywordDescription:
        // The description and automatic items use one number both as string id and as command id.
        AddCommand(sub, LoadResourceString(kDescriptionLeftId), kDescriptionLeftId);
        AddCommand(sub, LoadResourceString(kDescriptionRightId), kDescriptionRightId);
        break;
      case kKeywordGoto:
        AddCommand(sub, LoadResourceString(kGotoAutoId), kGotoAutoId);
        // GOTO offers the labels the script has, LABEL the names its GOTOs aim at, so that either
        // side can be completed from the other.
        for (int i = 0; i < labels.size(); ++i) AddCommand(sub, labels[i], kFirstGotoLabelId + i);
        break;
      case kKeywordLabel:
        AddCommand(sub, LoadResourceString(kLabelAutoId), kLabelAutoId);
        for (int i = 0; i < targets.size(); ++i) AddCommand(sub, targets[i], kFirstLabelTargetId + i);
        break;
      default:
        break;
    }
  }
  ScriptDirectiveMenuMap::Global().Fill(mapItems);
  return menu;
}

void EditViewBase::ShowDirectiveMenu() {
  m_directiveMenu = BuildDirectiveMenu();
  // Shown at the caret without a modal loop: a chosen item arrives as a command.
  m_directiveMenu->popup(viewport()->mapToGlobal(cursorRect().bottomLeft()));
}

// Turns a menu id back into a keyword code and an argument, then inserts the directive. The range
// tests run upwards, and each relies on the ones before it having failed.
void EditViewBase::OnDirectiveCommand(int id) {
  int code = -1;
  int side = 0;
  if (id < kGotoAutoId) {
    const ScriptDirectiveMenuMap& map = ScriptDirectiveMenuMap::Global();
    // A code of -1 marks the end of the filled entries.
    for (int i = 0; i < ScriptDirectiveMenuMap::kEntryCount && map.GetEntry(i).code != -1; ++i)
      if (map.GetEntry(i).commandId == id) code = map.GetEntry(i).code;
  } else if (id <= kLastGotoLabelId) {
    code = kKeywordGoto;
  } else if (id <= kLastLabelTargetId) {
    code = kKeywordLabel;
  } else if (id <= kLastColorId) {
    code = kKeywordColor;
  } else if (id == kDescriptionLeftId || id == kDescriptionRightId) {
    code = kKeywordDescription;
    side = id == kDescriptionLeftId ? 1 : 2;
  } else if (id == kGotoLogicId) {
    code = kKeywordGotoLogic;
  }
  // An id outside every range leaves the script untouched.
  if (code < 0) return;

  QString argument;
  DiagramModel* model = GetModel();
  // An index outside the list gives an empty string. The automatic items rely on this: they match
  // no listed name, so the controller makes a new label name below.
  const auto nth = [](const QStringList& list, int i) { return i >= 0 && i < list.size() ? list[i] : QString(); };
  if (code == kKeywordGoto || code == kKeywordLabel) {
    // The names are collected again instead of being kept from the menu. The index fits only while
    // the statements are the same as when the menu was built.
    QStringList names;
    if (model && code == kKeywordGoto) model->GetStatements().CollectLabels(names);
    if (model && code == kKeywordLabel) model->GetStatements().CollectGotoTargets(names);
    argument = nth(names, id - (code == kKeywordGoto ? kFirstGotoLabelId : kFirstLabelTargetId));
    if (argument.isEmpty() && m_controller) argument = m_controller->NewLabelName();
  } else if (code == kKeywordColor) {
    argument = nth(ScriptColourNames(), id - kFirstColorId);
  }
  InsertDirective(code, argument);
  viewport()->update();
  if (m_controller) m_controller->SetNeedsRebuild();
  PostApply();
  // Directives other than the two descriptions leave the last chosen side as it was.
  if (side) m_descriptionSide = side;
}

// Gives the directive without its opening bracket, which is the "[" that opened the menu. A colour
// named Red gives "COLOR=Red]". LINETEXT, DESCRIPTION and SHAPE ignore the argument and get a
// fixed placeholder to type over.
QString EditViewBase::BuildDirectiveText(int code, const QString& argument) {
  const QString keyword = GetKeywordText(code);
  // An unknown code gives an empty text, which InsertDirective takes as nothing to insert.
  if (keyword.isEmpty()) return {};
  QString text = keyword;
  if (TakesArgument(code)) {
    text += u'=';
    if (code == kKeywordLineText || code == kKeywordDescription)
      text += QStringLiteral("Text");
    else if (code == kKeywordShape)
      text += u'2';
    else
      text += argument;
  }
  return text + u']';
}

void EditViewBase::InsertDirective(int code, const QString& argument) {
  const QString text = BuildDirectiveText(code, argument);
  if (text.isEmpty()) return;
  RecordTextUndo(kUndoEditorTyping);
  // Kept because the replacement moves the caret; the final selection is counted from here.
  const int from = GetSelectionStart();
  ReplaceRange(from, GetSelectionEnd(), text);
  DiagramModel* model = GetModel();
  // The direction is set just while the diagram has no boxes, so a FISHBONE added later does not
  // turn an existing diagram.
  if (code == kKeywordFishbone && model && m_controller && model->GetBoxList()->GetCount() == 0)
    m_controller->SetDiagramDirection(1, 0);
  // On the last line of the script a line end is added so that there is a line to go on with, and
  // the caret is put back before it. These four codes are left out; for LOOP, the template brings
  // its own lines.
  const bool listed = code == kKeywordLoop || code == kKeywordColor || code == kKeywordGoto || code == kKeywordLabel;
  if (!listed && Lines().IsLastLine(Lines().LineFromPosition(GetSelectionStart()))) {
    const int caret = GetSelectionStart();
    ReplaceRange(caret, caret, QStringLiteral("\r"));
    SetSelection(caret, caret);
  }
  if (code == kKeywordLoop) {
    InsertLoopTemplate();
  } else if (const qsizetype equals = text.indexOf(u'='); equals >= 0) {
    // Selects the argument so that typing replaces it. "LINETEXT=Text]" inserted at 10 has its "="
    // at offset 8 and a length of 14, which selects 19 to 23, the word "Text".
    SetSelection(from + static_cast<int>(equals) + 1, from + static_cast<int>(text.size()) - 1);
  } else {
    SetSelection(from + static_cast<int>(text.size()), from + static_cast<int>(text.size()));
  }
  if ((code == kKeywordFlow || code == kKeywordTree) && m_controller) m_controller->SetNeedsRebuild();
  ReadScriptText();
}

// Writes a loop body below the caret's line, where InsertDirective has just put the LOOP
// directive.
void EditViewBase::InsertLoopTemplate() {
  DiagramModel* model = GetModel();
  DefaultBoxTexts& texts = DefaultBoxTexts::Global();
  const ScriptTextLines lines = Lines();
  const int caretLine = lines.LineFromPosition(GetSelectionStart());
  // The new lines take the indentation of the caret's line, and the boxes inside the loop get one
  // tab more.
  const int indent = CountLeadingTabs(lines.GetLineText(caretLine));
  const QString tabs(indent, u'\t');
  // At least one box line is written, even for a default of zero. With a value of 3 the template
  // has six lines: the head, three boxes, the UNTIL directive and the loop end.
  const int count = std::max(1, GetDefaultFormats().GetShapeEntry(kLoopFormatEntry).value);
  QString text = tabs + texts.GetText(kTextLoopHead) + u'\r';
  for (int i = 0; i < count; ++i) text += tabs + u'\t' + texts.GetText(i == 0 ? kTextFirstInLoop : kTextInLoop) + u'\r';
  text += tabs + QStringLiteral("[%1]").arg(GetKeywordText(kKeywordUntil)) + u'\r';
  text += tabs + texts.GetText(kTextLoopEnd) + u'\r';
  const int change = InsertLines(text, caretLine);
  if (model) {
    // The boxes below move by the lines really added before the model is rebuilt, so that the
    // rebuild meets them at their new places.
    model->GetBoxList()->ShiftScriptLines(change, caretLine, 0);
    model->RebuildFromStatements(1);
  }
  PostApply();
}

}  // namespace vorrel
