/*
 * Keeps the window's controls, a settings record shared by the whole program and this window's own
 * search request in step. ReadControls carries the controls into both records, and the search
 * commands reach it through RecordTexts before they act. The constructor builds the controls,
 * fills them from the settings, reads them back once and connects the signals last. Changing the
 * find text drops the remembered hit, and the found flag decides whether the two replace buttons
 * are enabled. The Find Next button, the Enter key and the find-next message all end in
 * OnFindNext.
 */
#include "windows/app/find_replace_dialog.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/app/dialog_rect_map.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/find_history.h"
#include "engine/util/help_topic.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/find_result_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

// The key under which the window's place is remembered.
constexpr int kDialogRectKey = 22;
constexpr int kHelpTopic = 305;

// Texts of the window.
constexpr int kCaption = 93400;
constexpr int kFindWhatLabel = 93401;
constexpr int kReplaceWithLabel = 93402;
constexpr int kSearchLabel = 93403;
constexpr int kWhereLabel = 93404;
constexpr int kDirectionLabel = 93405;
constexpr int kMatchCaseText = 93406;
constexpr int kAllLayersText = 93407;
constexpr int kFieldsLabel = 93408;
constexpr int kCloseText = 93413;
constexpr int kFoundInText = 93414;
constexpr int kDownText = 93415;
constexpr int kUpText = 93416;
constexpr int kEditorName = 93417;
constexpr int kDataName = 93418;
constexpr int kNotesName = 93419;
constexpr int kDrawingObjectsName = 93420;
constexpr int kAnalyzerName = 123;
constexpr int kAllPlacesName = 6399;
constexpr int kAllFieldsText = 126;
constexpr int kBoxHeading = 93421;
constexpr int kLayerHeading = 93422;
constexpr int kDetailsHeading = 93423;

// The drop-down list of the fields is this wide per character of the
// longest name.
constexpr int kFieldListCharWidth = 7;

struct ButtonText {
  int id;
  int text;
};
// The order counts: BuildControls appends one button per entry to m_buttons, and ConnectControls
// wires the indices 0 to 3 to Find Next, Find All, Replace and Replace All. An entry moved here
// without those indices would run another button's command.
constexpr ButtonText kButtonTexts[] = {{FindReplaceDialog::kFindNextButton, 93409},
                                       {FindReplaceDialog::kFindAllButton, 93410},
                                       {FindReplaceDialog::kReplaceButton, 93411},
                                       {FindReplaceDialog::kReplaceAllButton, 93412}};

}  // namespace

// Created at the first call and kept until the program ends, so a window opened later starts with
// the choices of the one before.
FindReplaceDialog::Settings& FindReplaceDialog::GetSettings() {
  static Settings settings;
  return settings;
}

FindReplaceDialog::FindReplaceDialog(MessageTarget* owner) : ToolWindowDialog(owner) {
  setWindowTitle(LoadResourceString(kCaption));
  BuildControls();
  // The grid search state lives outside this window, so a position left by an earlier search is
  // dropped here.
  GetGridSearchState().ResetPosition();
  for (const QString& text : GetFindHistory()) m_findCombo->addItem(text);
  for (const QString& text : GetReplaceHistory()) m_replaceCombo->addItem(text);
  // Shows the last entry of each list. An empty history gives index -1, which Qt takes as no
  // selection.
  m_findCombo->setCurrentIndex(m_findCombo->count() - 1);
  m_replaceCombo->setCurrentIndex(m_replaceCombo->count() - 1);
  FillPlaceLists();
  // The first three Where values equal the Phase values, so only kWhereAll needs mapping: where 2
  // gives phase 2, where 3 starts at phase 0, the view.
  m_phase = GetSettings().where == kWhereAll ? kPhaseView : GetSettings().where;
  // Has to follow FillPlaceLists, because UpdateButtons writes the controls back into the
  // settings. With the lists still empty, their index -1 would be stored as 0 and the remembered
  // place and direction would be lost.
  UpdateButtons();
  SetExpanded(false);
  Rect stored;
  // Only the position is restored; the size follows from the layout.
  if (GetDialogRectMap().Lookup(kDialogRectKey, stored)) move(stored.left, stored.top);
  m_findCombo->setFocus();
  m_listMode = 0;
  m_foundEdit->setReadOnly(true);
  m_resultList->setHeaderLabels(
      {LoadResourceString(kBoxHeading), LoadResourceString(kLayerHeading), LoadResourceString(kDetailsHeading)});
  m_resultList->SetNotifyWindow(this);
  // Only now: filling the lists above must not read the half-built
  // controls back into the settings.
  ConnectControls();
}

FindReplaceDialog::~FindReplaceDialog() {
  // The child controls still exist here, as the QWidget base deletes them later, so the last
  // choices can be saved.
  ReadControls();
  DetachMessages();
}

void FindReplaceDialog::BuildControls() {
  m_findCombo = new QComboBox;
  m_replaceCombo = new QComboBox;
  for (QComboBox* combo : {m_findCombo, m_replaceCombo}) {
    combo->setEditable(true);
    // Enter in the edit field must not add an entry by itself; RecordTexts decides which texts
    // join the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(24);
  }
  m_whereCombo = new QComboBox;
  m_directionCombo = new QComboBox;
  m_matchCase = new QCheckBox(LoadResourceString(kMatchCaseText));
  m_allLayers = new QCheckBox(LoadResourceString(kAllLayersText));
  m_fieldsLabel = new QLabel(LoadResourceString(kFieldsLabel));
  m_fieldsCombo = new QComboBox;
  m_foundInLabel = new QLabel(LoadResourceString(kFoundInText));
  m_foundEdit = new TEXT_EDITOR_CTRL;
  m_resultList = new FindResultList;

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(LoadResourceString(kFindWhatLabel)), 0, 0);
  fields->addWidget(m_findCombo, 0, 1, 1, 3);
  fields->addWidget(new QLabel(LoadResourceString(kReplaceWithLabel)), 1, 0);
  fields->addWidget(m_replaceCombo, 1, 1, 1, 3);
  fields->addWidget(new QLabel(LoadResourceString(kSearchLabel)), 2, 0);
  auto* whereLabel = new QLabel(LoadResourceString(kWhereLabel));
  fields->addWidget(whereLabel, 3, 0);
  fields->addWidget(m_whereCombo, 3, 1);
  fields->addWidget(new QLabel(LoadResourceString(kDirectionLabel)), 3, 2);
  fields->addWidget(m_directionCombo, 3, 3);
  fields->addWidget(m_matchCase, 4, 0, 1, 2);
  fields->addWidget(m_fieldsLabel, 4, 2);
  fields->addWidget(m_fieldsCombo, 4, 3);
  fields->addWidget(m_allLayers, 5, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  for (const ButtonText& b : kButtonTexts) {
    auto* button = new QPushButton(LoadResourceString(b.text));
    // QDialog would otherwise let Enter press one of its buttons; keyPressEvent gives that key its
    // own meaning.
    button->setAutoDefault(false);
    button->setProperty("controlId", b.id);
    m_buttons.append(button);
    buttons->addWidget(button);
  }
  auto* close = new QPushButton(LoadResourceString(kCloseText));
  close->setAutoDefault(false);
  buttons->addWidget(close);
  buttons->addStretch();

  auto* top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addLayout(buttons);

  // Holds both the text of a hit and the list of hits, so that SetExpanded can show or hide them
  // together.
  m_foundArea = new QWidget;
  auto* found = new QVBoxLayout(m_foundArea);
  found->setContentsMargins(0, 0, 0, 0);
  found->addWidget(m_foundInLabel);
  found->addWidget(m_foundEdit);
  found->addWidget(m_resultList);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_foundArea, 1);
  // Ties the window to the size its layout asks for, so it grows and shrinks with the found area
  // and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void FindReplaceDialog::ConnectControls() {
  connect(m_buttons[0], &QPushButton::clicked, this, &FindReplaceDialog::OnFindNext);
  connect(m_buttons[1], &QPushButton::clicked, this, &FindReplaceDialog::OnFindAll);
  connect(m_buttons[2], &QPushButton::clicked, this, &FindReplaceDialog::OnReplace);
  connect(m_buttons[3], &QPushButton::clicked, this, &FindReplaceDialog::OnReplaceAll);
  // This signal also comes when the program changes the text, unlike the activated signals below,
  // which only a user's choice sends. RecordTexts therefore blocks it while it adds an entry.
  connect(m_findCombo, &QComboBox::editTextChanged, this, &FindReplaceDialog::OnFindTextChanged);
  connect(m_whereCombo, &QComboBox::activated, this, &FindReplaceDialog::OnWhereChosen);
  connect(m_directionCombo, &QComboBox::activated, this, [this](int index) { GetSettings().direction = index; });
  connect(m_matchCase, &QCheckBox::toggled, this, [this] { ReadControls(); });
  connect(m_allLayers, &QCheckBox::toggled, this, [this] { ReadControls(); });
}

// Finds the button by the property set in BuildControls, which must have run. An unknown id gives
// the first button, so the reference is never null.
QPushButton& FindReplaceDialog::GetButton(int id) const {
  for (QPushButton* button : m_buttons)
    if (button->property("controlId").toInt() == id) return *button;
  return *m_buttons.first();
}

// --- The active document and the right pane.

CZorbDoc* FindReplaceDialog::GetDocument() const {
  // The address of this local travels in lParam, so the main window has to write its answer before
  // SendMessage returns. Without an answer the null stays and means that no document is active.
  CZorbDoc* document = nullptr;
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  return document;
}

// Asked afresh at each call and not cached, so another document may become active between two
// commands.
ViewController* FindReplaceDialog::GetDiagram() const {
  CZorbDoc* document = GetDocument();
  return document ? &document->GetViewController() : nullptr;
}

// Tests the views in the same order as SearchView, so the name belongs to the view that will be
// searched. With none of them shown the name is empty, and so is the first entry of the place
// list.
QString FindReplaceDialog::RightPaneName() const {
  const CZorbDoc* document = GetDocument();
  if (!document) return {};
  if (ShownView(document->GetEditView())) return LoadResourceString(kEditorName);
  if (ShownView(document->GetDataView())) return LoadResourceString(kDataName);
  if (ShownView(document->GetAnalyzerView())) return LoadResourceString(kAnalyzerName);
  return {};
}

bool FindReplaceDialog::IsDataViewShown() const {
  const CZorbDoc* document = GetDocument();
  return document && ShownView(document->GetDataView());
}

QString FindReplaceDialog::ChosenField() const { return m_fieldsCombo->currentText(); }

// --- The controls.

void FindReplaceDialog::FillPlaceLists() {
  // This reference sees later changes, which is why the signals must still be unconnected.
  // Otherwise ticking the match-case box would run ReadControls and store the still unticked
  // layers box before its own setting is used.
  const Settings& settings = GetSettings();
  m_whereCombo->clear();
  // The index of an entry is what the settings store, so the entries must stand in the order of
  // the Where values: index 2 is the drawing objects.
  m_whereCombo->addItems({RightPaneName(), LoadResourceString(kNotesName), LoadResourceString(kDrawingObjectsName),
                          LoadResourceString(kAllPlacesName)});
  m_whereCombo->setCurrentIndex(settings.where);
  m_directionCombo->clear();
  m_directionCombo->addItems({LoadResourceString(kDownText), LoadResourceString(kUpText)});
  m_directionCombo->setCurrentIndex(settings.direction);
  // The searches of notes and drawing objects take no direction.
  m_directionCombo->setEnabled(settings.where == kWhereView);
  m_matchCase->setChecked(settings.matchCase != 0);
  m_allLayers->setChecked(settings.allLayers != 0);

  m_fieldsCombo->clear();
  m_fieldsCombo->addItem(LoadResourceString(kAllFieldsText));
  qsizetype longest = 0;
  if (ViewController* diagram = GetDiagram(); diagram && diagram->GetModel()) {
    QStringList names;
    diagram->GetModel()->GetDataFields().GetNames(names);
    for (const QString& name : names) {
      m_fieldsCombo->addItem(name);
      longest = std::max(longest, name.size());
    }
  }
  m_fieldsCombo->setCurrentIndex(0);
  // A longest name of 12 characters gives a list at least 84 pixels wide; without data fields the
  // minimum is 0.
  m_fieldsCombo->view()->setMinimumWidth(static_cast<int>(longest) * kFieldListCharWidth);
  ShowFieldsList();
}

void FindReplaceDialog::ShowFieldsList() {
  const bool shown = GetSettings().where == kWhereView && IsDataViewShown();
  m_fieldsLabel->setVisible(shown);
  m_fieldsCombo->setVisible(shown);
}

void FindReplaceDialog::ReadControls() {
  Settings& settings = GetSettings();
  // Qt reports -1 for a list without a selection; that becomes the first choice, since the value
  // is used as an index later.
  settings.where = std::max(0, m_whereCombo->currentIndex());
  settings.direction = std::max(0, m_directionCombo->currentIndex());
  settings.matchCase = m_matchCase->isChecked() ? 1 : 0;
  settings.allLayers = m_allLayers->isChecked() ? 1 : 0;
  m_request.findText = m_findCombo->currentText();
  m_request.replaceText = m_replaceCombo->currentText();
}

void FindReplaceDialog::UpdateButtons() {
  ReadControls();
  // A search needs both a text and an active document.
  const bool canFind = !m_request.findText.isEmpty() && GetDiagram();
  GetButton(kFindNextButton).setEnabled(canFind);
  GetButton(kFindAllButton).setEnabled(canFind);
  // Replacing needs a current hit, so editing the find text or replacing once disables these
  // buttons until something is found again.
  GetButton(kReplaceButton).setEnabled(m_found != 0);
  GetButton(kReplaceAllButton).setEnabled(m_found != 0);
}

void FindReplaceDialog::RecordTexts() {
  ReadControls();
  // A list takes a text unless one of its entries begins with it.
  const auto offer = [](QComboBox* combo, const QString& text) {
    // Qt compares without regard to case here, as the flag for it is not given: with "Boxes" in
    // the list, "box" is not added.
    if (text.isEmpty() || combo->findText(text, Qt::MatchStartsWith) >= 0) return;
    // Adding to the list may change the edit text, and the signal would run OnFindTextChanged.
    // That would throw away the hit position in the middle of a Find Next.
    const QSignalBlocker quiet(combo);
    combo->addItem(text);
    combo->setEditText(text);
  };
  if (!m_request.findText.isEmpty()) AddFindHistory(m_request.findText);
  if (!m_request.replaceText.isEmpty()) AddReplaceHistory(m_request.replaceText);
  offer(m_findCombo, m_request.findText);
  offer(m_replaceCombo, m_request.replaceText);
}

// A position found for the old text means nothing for the new one. With m_hitPosition at -1 the
// next search in a text begins at character 0.
void FindReplaceDialog::OnFindTextChanged() {
  m_found = 0;
  m_request.matchCounter = 0;
  m_request.replacementCount = 0;
  m_hitPosition = -1;
  GetGridSearchState().ResetPosition();
  UpdateButtons();
}

void FindReplaceDialog::OnWhereChosen() {
  RecordTexts();
  ForgetFoundText();
  Settings& settings = GetSettings();
  settings.where = m_whereCombo->currentIndex();
  // The next search begins at the chosen place; for all places it begins again with the view.
  m_phase = settings.where == kWhereAll ? kPhaseView : settings.where;
  SetExpanded(false);
  m_directionCombo->setEnabled(settings.where == kWhereView);
  ShowFieldsList();
}

// Leaves m_hitPosition alone: outside the view phase the next FindInFoundText fails on the empty
// text and sets it to -1 itself.
void FindReplaceDialog::ForgetFoundText() {
  m_currentObject = nullptr;
  m_foundText.clear();
  m_foundEdit->setPlainText(QString());
}

// m_listMode picks what the area holds, 0 the text and 1 the list, so callers set it before they
// expand the window.
void FindReplaceDialog::SetExpanded(bool expanded) {
  m_expanded = expanded;
  m_foundEdit->setVisible(m_listMode == 0);
  m_resultList->setVisible(m_listMode == 1);
  m_foundArea->setVisible(expanded);
  if (expanded) UpdateFoundInLabel();
  adjustSize();
}

QString FindReplaceDialog::GetFoundInLabel() const { return m_foundInLabel->text(); }

void FindReplaceDialog::Reset() {
  // The request is cleared first and its two texts are then taken from the controls again. Unlike
  // ForgetFoundText, this keeps m_currentObject.
  m_request.Reset();
  m_request.findText = m_findCombo->currentText();
  m_request.replaceText = m_replaceCombo->currentText();
  m_hitPosition = -1;
  m_foundText.clear();
  m_foundEdit->setPlainText(QString());
}

// --- Messages and events.

LRESULT FindReplaceDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    // NextLayer posts this message to carry the search on in the layer it has just opened.
    case kMsgFindNext:
      OnFindNext();
      return 1;
    case kMsgResultRowClicked:
      GoToHit(static_cast<int>(wParam));
      return 1;
    // Answered here without any action, so the base class does not get it.
    case kMsgSelectionBroadcast:
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopic);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

void FindReplaceDialog::showEvent(QShowEvent* event) {
  ToolWindowDialog::showEvent(event);
  m_initialising = false;
}

void FindReplaceDialog::moveEvent(QMoveEvent* event) {
  ToolWindowDialog::moveEvent(event);
  // Moves before the first show, such as the constructor's own, are not the user's and are not
  // remembered.
  if (!m_initialising) GetDialogRectMap()[kDialogRectKey] = GetWindowRect();
}

void FindReplaceDialog::keyPressEvent(QKeyEvent* event) {
  // Enter anywhere in the window runs Find Next.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    // The disabled button also stops Enter, so an empty find text starts no search.
    if (GetButton(kFindNextButton).isEnabled()) OnFindNext();
    return;
  }
  ToolWindowDialog::keyPressEvent(event);
}

void RegisterFindReplaceWindow(WindowList& list) {
  // Hands over only the means of making the window; none exists until the function is called.
  list.RegisterFactory(kFindReplaceWindow, [](MessageTarget* owner) { return new FindReplaceDialog(owner); });
}

}  // namespace vorrel
