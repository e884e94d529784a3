/*
 * Builds the tabbed properties sheet and moves values between its widgets, the file system and the
 * document's record. The constructors lay out widgets without document data; each page's
 * OnInitDialog brings that in, reached from the first showEvent through Create. General and
 * Statistics only read, while Summary and Custom keep edits in their widgets until the sheet's
 * accept calls Store and Apply. Custom fills its rows from a copy of the property list, so the
 * sheet has to call SetProperties before that page is first shown. accept skips a page that was
 * not created, because its unfilled widgets would overwrite stored values.
 */
#include "windows/document/doc_property_dlg.h"

#include "engine/document/layer_statistics.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/string_table.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/control_messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDocPropertiesTitle = 93712;
// The label of summary field i has this id plus i, so the comments label, field 7, is 93720. The
// order has to match kDocSummaryMembers.
constexpr int kDocFirstSummaryLabel = 93713;  // Title ... Hyperlink
// The sheet adds the tab index to this id, so the four strings have to follow the order of its
// pages array.
constexpr int kDocFirstTabText = 42470;       // General, Summary, Statistics, Custom
constexpr int kDocTypeLabel = 42474;
constexpr int kDocTypeText = 42475;
constexpr int kDocLocationLabel = 42476;
constexpr int kDocSizeLabel = 42477;
constexpr int kDocCreatedLabel = 42478;
constexpr int kDocModifiedLabel = 42479;
constexpr int kDocAccessedLabel = 42480;
constexpr int kDocAttributesLabel = 42481;
constexpr int kDocFirstAttributeText = 42482;  // Read only, Hidden, Archive, System
constexpr int kDocUnknownText = 42486;
constexpr int kDocBytesText = 42487;
constexpr int kDocVersionLabel = 42488;
constexpr int kDocNameLabel = 42489;
constexpr int kDocValueLabel = 42490;
constexpr int kDocAddText = 42491;
constexpr int kDocModifyText = 42492;
constexpr int kDocDeleteText = 42493;
constexpr int kDocNameColumn = 42494;
constexpr int kDocValueColumn = 42495;
// Name i has this id plus i, for i below kPredefinedCount, which gives 42496 to 42519.
constexpr int kDocFirstPredefinedName = 42496;  // 24 names
constexpr int kDocObjectNameColumn = 42457;
constexpr int kDocObjectCountColumn = 42458;
// The strings stand in a different order from the rows of the Statistics page, which maps them
// through its names array.
constexpr int kDocFirstObjectRow = 42459;  // Pages, Boxes, Free Boxes, Automatic Lines, GoTo Lines, Free Lines
// Subtracted from the file version before the Statistics page shows it.
constexpr int kDocVersionOrigin = 6289;
// Index of the one summary text held in the multi-line editor instead of m_fields. It has to stay
// the position of comments in kDocSummaryMembers.
constexpr int kDocCommentsField = 7;
// The summary texts in the order of the page.
constexpr std::array<QString DocumentProperties::*, DOC_PROP_SUMMARY_DLG::kFieldCount> kDocSummaryMembers = {
    &DocumentProperties::title,    &DocumentProperties::subject,  &DocumentProperties::author,
    &DocumentProperties::manager,  &DocumentProperties::company,  &DocumentProperties::category,
    &DocumentProperties::keywords, &DocumentProperties::comments, &DocumentProperties::hyperlinkBase};

// The text can be selected with the mouse, so that a path or a time can be copied though it can't
// be edited. The parent owns the label.
QLabel* DocValueLabel(QWidget* parent, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// The file's three times, "unknown" where the file system keeps none.
void ShowFileTimes(const QFileInfo& file, QLabel* created, QLabel* modified, QLabel* accessed) {
  const QString unknown = LoadResourceString(kDocUnknownText);
  // Not every file system records a creation time, and QFileInfo then returns an invalid
  // QDateTime. Without this test the label would become empty, since FormatDocumentFileTime gives
  // no text for such a time.
  const QDateTime birth = file.birthTime();
  created->setText(birth.isValid() ? FormatDocumentFileTime(birth.toLocalTime(), true) : unknown);
  modified->setText(FormatDocumentFileTime(file.lastModified().toLocalTime(), true));
  // The access time is shown as a day only, the other two with the time of day.
  accessed->setText(FormatDocumentFileTime(file.lastRead().toLocalTime(), false));
}

// The list starts without rows and its cells can't be edited in place, so its contents change only
// through code. Whole rows are selected, one at a time, which suits the Custom page, where a click
// stands for one property. The two arguments are string ids for the column headers.
QTableWidget* DocTwoColumnList(QWidget* parent, int first, int second) {
  auto* list = new QTableWidget(0, 2, parent);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->verticalHeader()->hide();
  list->setHorizontalHeaderLabels({LoadResourceString(first), LoadResourceString(second)});
  list->horizontalHeader()->setStretchLastSection(true);
  return list;
}
}  // namespace

QString FormatDocumentFileTime(const QDateTime& time, bool withTime, const QLocale& locale) {
  // Formatting goes through the locale, so day and month names follow the user's language. The AP
  // mark makes hh a twelve-hour field: 14:05:09 reads 02:05:09 followed by the locale's afternoon
  // mark.
  if (!time.isValid()) return {};
  return locale.toString(time, withTime ? QStringLiteral("dddd, MMMM dd, yyyy hh:mm:ss AP")
                                        : QStringLiteral("dddd, MMMM dd, yyyy"));
}

void DocumentPropertyPage::Create() {
  if (m_created) return;
  // Set before the page is filled, so that a show event or a second Create during OnInitDialog
  // returns at once. Later shows also stop at the test above, which keeps what the user typed when
  // switching between tabs.
  m_created = true;
  OnInitDialog();
}

// Filling comes before the base handler, so the page has its values by the time it is painted.
void DocumentPropertyPage::showEvent(QShowEvent* event) {
  Create();
  QWidget::showEvent(event);
}

// --- General

DOC_PROP_GENERAL_DLG::DOC_PROP_GENERAL_DLG(ViewController* controller, const QString& path, QWidget* parent)
    : DocumentPropertyPage(parent),
      m_controller(controller),
      m_path(path),
      m_icon(new QLabel(this)),
      m_fileName(DocValueLabel(this)),
      m_location(DocValueLabel(this)),
      m_size(DocValueLabel(this)),
      m_created(DocValueLabel(this, LoadResourceString(kDocUnknownText))),
      m_modified(DocValueLabel(this, LoadResourceString(kDocUnknownText))),
      m_accessed(DocValueLabel(this, LoadResourceString(kDocUnknownText))) {
  SetControlId(m_icon, 2321);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(m_icon);
  head->addWidget(m_fileName, 1);
  layout->addLayout(head);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kDocTypeLabel), new QLabel(LoadResourceString(kDocTypeText), this));
  form->addRow(LoadResourceString(kDocLocationLabel), m_location);
  form->addRow(LoadResourceString(kDocSizeLabel), m_size);
  form->addRow(LoadResourceString(kDocCreatedLabel), m_created);
  form->addRow(LoadResourceString(kDocModifiedLabel), m_modified);
  form->addRow(LoadResourceString(kDocAccessedLabel), m_accessed);
  auto* attributes = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    auto* box = new QCheckBox(LoadResourceString(kDocFirstAttributeText + i), this);
    // They only display.
    box->setEnabled(false);
    // Two boxes to a row: indexes 0 and 1 go on the first row, 2 and 3 on the second.
    attributes->addWidget(box, i / 2, i % 2);
    m_attributes[static_cast<std::size_t>(i)] = box;
  }
  form->addRow(LoadResourceString(kDocAttributesLabel), attributes);
  layout->addLayout(form);
  layout->addStretch();
}

// Without a controller or a path the labels keep what the constructor gave them: times read as
// unknown and the rest is empty. A path whose file doesn't exist ends the same way, with the name
// cleared again. In this class m_created is the label of the creation time; the page's flag of the
// same name is private to the base and is read through IsCreated.
void DOC_PROP_GENERAL_DLG::OnInitDialog() {
  if (!m_controller || m_path.isEmpty()) return;
  const QFileInfo file(m_path);
  m_fileName->setText(m_path);
  if (!file.exists()) {
    m_fileName->clear();
    return;
  }
  m_icon->setPixmap(QFileIconProvider().icon(file).pixmap(32, 32));
  ShowFileTimes(file, m_created, m_modified, m_accessed);
  // Read only is taken from whether the current user may write the file.
  m_attributes[0]->setChecked(!file.isWritable());
  // Hidden follows the leading dot of the name: .plan is checked, plan is not.
  m_attributes[1]->setChecked(file.fileName().startsWith(u'.'));
  m_size->setText(LoadResourceString(kDocBytesText).arg(file.size()));
  m_location->setText(QDir::toNativeSeparators(file.absolutePath()));
  m_fileName->setText(file.fileName());
}

QString DOC_PROP_GENERAL_DLG::GetFileName() const { return m_fileName->text(); }
QString DOC_PROP_GENERAL_DLG::GetLocation() const { return m_location->text(); }
QString DOC_PROP_GENERAL_DLG::GetSize() const { return m_size->text(); }
QString DOC_PROP_GENERAL_DLG::GetCreated() const { return m_created->text(); }
QString DOC_PROP_GENERAL_DLG::GetModified() const { return m_modified->text(); }
QString DOC_PROP_GENERAL_DLG::GetAccessed() const { return m_accessed->text(); }
bool DOC_PROP_GENERAL_DLG::HasIcon() const { return !m_icon->pixmap().isNull(); }

std::array<bool, 4> DOC_PROP_GENERAL_DLG::GetAttributes() const {
  std::array<bool, 4> flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = m_attributes[i]->isChecked();
  return flags;
}

// --- Summary

DOC_PROP_SUMMARY_DLG::DOC_PROP_SUMMARY_DLG(ViewController* controller, QWidget* parent)
    : DocumentPropertyPage(parent), m_controller(controller), m_comments(new QPlainTextEdit(this)) {
  auto* form = new QFormLayout(this);
  for (int i = 0; i < kFieldCount; ++i) {
    // The comments get a multi-line editor four text lines high. Their slot in m_fields stays
    // null, so code that walks the fields has to go through GetText and SetText, which turn to
    // m_comments first.
    if (i == kDocCommentsField) {
      m_comments->setFixedHeight(m_comments->fontMetrics().lineSpacing() * 4);
      form->addRow(LoadResourceString(kDocFirstSummaryLabel + i), m_comments);
      continue;
    }
    auto* field = new QLineEdit(this);
    // Ids follow the field index, from 2329 for the title to 2337 for the hyperlink. 2336, the
    // place of the comments, is not given to a line edit.
    SetControlId(field, 2329 + i);
    m_fields[static_cast<std::size_t>(i)] = field;
    form->addRow(LoadResourceString(kDocFirstSummaryLabel + i), field);
  }
}

// The comments index is tested first because m_fields holds a null pointer there. An index outside
// 0 to 8 gives an empty text.
QString DOC_PROP_SUMMARY_DLG::GetText(int field) const {
  if (field == kDocCommentsField) return m_comments->toPlainText();
  return field >= 0 && field < kFieldCount ? m_fields[static_cast<std::size_t>(field)]->text() : QString();
}

// An index outside the nine fields is ignored.
void DOC_PROP_SUMMARY_DLG::SetText(int field, const QString& text) {
  if (field == kDocCommentsField)
    m_comments->setPlainText(text);
  else if (field >= 0 && field < kFieldCount)
    m_fields[static_cast<std::size_t>(field)]->setText(text);
}

// The tests for empty texts read the stored record, not the widgets, so a default is offered only
// where the document itself has no value.
void DOC_PROP_SUMMARY_DLG::OnInitDialog() {
  if (!m_controller) return;
  const DocumentProperties& stored = m_controller->GetLayerList().GetDocumentProperties();
  for (int i = 0; i < kFieldCount; ++i) SetText(i, stored.*kDocSummaryMembers[static_cast<std::size_t>(i)]);
  // The stored title stands; only a document without one offers the text of
  // the layer's title box.
  if (stored.title.isEmpty()) {
    // Both the layer and its title box may be absent; the title field then stays empty.
    DiagramModel* layer = m_controller->GetModel();
    TitleBoxCollection* titles = layer ? layer->GetTitleBoxes() : nullptr;
    if (const TitleBox* title = titles ? titles->GetTitleBox() : nullptr) SetText(0, title->GetTextWithoutPrefix());
  }
  // Fields 2 and 4 are author and company. What is offered here is ordinary field text, so OK
  // stores it even if the user typed nothing, and the document then counts as changed.
  const GeneralPreferences& preferences = GetPreferences().general;
  if (stored.author.isEmpty()) SetText(2, preferences.userName);
  if (stored.company.isEmpty()) SetText(4, preferences.companyName);
}

// Replaces all nine texts, including those left empty. The page has to be filled first, or the
// stored texts would be lost.
void DOC_PROP_SUMMARY_DLG::Store(DocumentProperties& properties) const {
  for (int i = 0; i < kFieldCount; ++i) properties.*kDocSummaryMembers[static_cast<std::size_t>(i)] = GetText(i);
}

// --- Statistics

DOC_PROP_STATISTICS_DLG::DOC_PROP_STATISTICS_DLG(ViewController* controller, const QString& path, int fileVersion,
                                                 QWidget* parent)
    : DocumentPropertyPage(parent),
      m_controller(controller),
      m_path(path),
      m_fileVersion(fileVersion),
      m_list(DocTwoColumnList(this, kDocObjectNameColumn, kDocObjectCountColumn)),
      m_created(DocValueLabel(this)),
      m_modified(DocValueLabel(this)),
      m_accessed(DocValueLabel(this)),
      m_version(DocValueLabel(this)) {
  SetControlId(m_list, 2171);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kDocCreatedLabel), m_created);
  form->addRow(LoadResourceString(kDocModifiedLabel), m_modified);
  form->addRow(LoadResourceString(kDocAccessedLabel), m_accessed);
  form->addRow(LoadResourceString(kDocVersionLabel), m_version);
  layout->addLayout(form);
  layout->addWidget(m_list);
}

// With an empty path the times stay blank, but the version and counts are still shown.
void DOC_PROP_STATISTICS_DLG::OnInitDialog() {
  if (!m_controller) return;
  if (!m_path.isEmpty()) {
    const QFileInfo file(m_path);
    // A file that is not there shows neither times, version nor counts.
    if (!file.exists()) return;
    ShowFileTimes(file, m_created, m_modified, m_accessed);
  }
  // The version is shown relative to kDocVersionOrigin, so a file version of 6300 reads as 11.
  m_version->setText(QString::number(m_fileVersion - kDocVersionOrigin));
  const LayerObjectCounts counts = LayerObjectCounts::Of(m_controller->GetModel());
  // values and names run in parallel and both have to change when a row moves. Row 2, for example,
  // pairs automaticLines with string 42462, and row 4 pairs freeBoxes with 42461.
  const int values[] = {counts.pages,          counts.boxes,     counts.automaticLines,
                        counts.gotoLines,      counts.freeBoxes, counts.freeLines};
  // Pages, Boxes, Automatic Lines, GoTo Lines, Free Boxes, Free Lines.
  const int names[] = {kDocFirstObjectRow,     kDocFirstObjectRow + 1, kDocFirstObjectRow + 3,
                       kDocFirstObjectRow + 4, kDocFirstObjectRow + 2, kDocFirstObjectRow + 5};
  m_list->setRowCount(6);
  for (int i = 0; i < 6; ++i) {
    m_list->setItem(i, 0, new QTableWidgetItem(LoadResourceString(names[i])));
    m_list->setItem(i, 1, new QTableWidgetItem(QString::number(values[i])));
  }
}

QString DOC_PROP_STATISTICS_DLG::GetVersion() const { return m_version->text(); }
QString DOC_PROP_STATISTICS_DLG::GetCreated() const { return m_created->text(); }

// --- Custom

DOC_PROP_CUSTOM_DLG::DOC_PROP_CUSTOM_DLG(QWidget* parent)
    : DocumentPropertyPage(parent),
      m_predefined(new QListWidget(this)),
      m_list(DocTwoColumnList(this, kDocNameColumn, kDocValueColumn)),
      m_name(new QLineEdit(this)),
      m_value(new QLineEdit(this)),
      m_add(new QPushButton(LoadResourceString(kDocAddText), this)),
      m_delete(new QPushButton(LoadResourceString(kDocDeleteText), this)) {
  SetControlId(m_predefined, 2593);
  SetControlId(m_list, 2595);
  SetControlId(m_name, 2592);
  SetControlId(m_value, 2594);
  SetControlId(m_add, 2410);
  SetControlId(m_delete, 2596);
  // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
  // Add or Delete while the user types.
  for (QPushButton* button : {m_add, m_delete}) button->setAutoDefault(false);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(LoadResourceString(kDocNameLabel), this), 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(m_add, 0, 2);
  grid->addWidget(m_predefined, 1, 1);
  grid->addWidget(m_delete, 1, 2, Qt::AlignTop);
  grid->addWidget(new QLabel(LoadResourceString(kDocValueLabel), this), 2, 0);
  grid->addWidget(m_value, 2, 1);
  grid->addWidget(m_list, 3, 0, 1, 3);
  m_predefined->setMaximumHeight(m_predefined->fontMetrics().lineSpacing() * 6);
  for (int i = 0; i < kPredefinedCount; ++i) m_predefined->addItem(LoadResourceString(kDocFirstPredefinedName + i));

  connect(m_predefined, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (item) ChoosePredefined(item->text());
  });
  connect(m_list, &QTableWidget::cellClicked, this, [this](int row) { ClickRow(row); });
  connect(m_add, &QPushButton::clicked, this, [this] { ClickAddOrModify(); });
  connect(m_delete, &QPushButton::clicked, this, [this] { ClickDelete(); });
  // textEdited comes from typing only, not from setText. Choosing a name or clicking a row
  // therefore doesn't enable the button; a change of the value by hand does.
  connect(m_value, &QLineEdit::textEdited, this, [this] {
    if (!m_name->text().isEmpty()) m_add->setEnabled(true);
  });
  // A typed name decides at once between adding and modifying, so that a
  // name no row holds is never taken for a row to modify.
  connect(m_name, &QLineEdit::textEdited, this, [this] {
    m_modify = FindRow(m_name->text()) >= 0;
    ShowMode();
    m_add->setEnabled(!m_name->text().isEmpty() && !m_value->text().isEmpty());
  });
}

// Fills the rows from m_working, which SetProperties must have set by now. AddRow selects what it
// adds, so the last property ends up selected.
void DOC_PROP_CUSTOM_DLG::OnInitDialog() {
  m_add->setEnabled(false);
  m_delete->setEnabled(false);
  m_list->setRowCount(0);
  for (int i = 0; i < m_working.GetCount(); ++i) AddRow(m_working.GetAt(i).name, m_working.GetAt(i).value);
  // The focus is set from the event loop, after the show event that led here has finished. With
  // m_name as context object the call is dropped if the edit is destroyed first.
  QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(); });
}

void DOC_PROP_CUSTOM_DLG::AddRow(const QString& name, const QString& value) {
  const int row = m_list->rowCount();
  m_list->insertRow(row);
  m_list->setItem(row, 0, new QTableWidgetItem(name));
  m_list->setItem(row, 1, new QTableWidgetItem(value));
  // Selecting from code emits no cellClicked, so m_selectedRow keeps the row the user clicked
  // last.
  m_list->clearSelection();
  m_list->selectRow(row);
}

// The comparison is exact, including case, and the first match wins. The result is -1 when no row
// has the name.
int DOC_PROP_CUSTOM_DLG::FindRow(const QString& name) const {
  for (int row = 0; row < m_list->rowCount(); ++row)
    if (m_list->item(row, 0)->text() == name) return row;
  return -1;
}

void DOC_PROP_CUSTOM_DLG::ShowMode() { m_add->setText(LoadResourceString(m_modify ? kDocModifyText : kDocAddText)); }

// The value is cleared first, so a name without a row leaves an empty value and not that of the
// name before it.
void DOC_PROP_CUSTOM_DLG::Lookup() {
  m_value->clear();
  const int row = FindRow(m_name->text());
  m_modify = row >= 0;
  if (m_modify) m_value->setText(m_list->item(row, 1)->text());
  ShowMode();
}

// The button is disabled until the user edits the value. setText doesn't emit textEdited, so
// Lookup has to be called here to choose between adding and modifying.
void DOC_PROP_CUSTOM_DLG::ChoosePredefined(const QString& name) {
  m_add->setEnabled(false);
  m_name->setText(name);
  Lookup();
}

void DOC_PROP_CUSTOM_DLG::ClickRow(int row) {
  if (row < 0 || row >= m_list->rowCount()) return;
  m_selectedRow = row;
  m_name->setText(m_list->item(row, 0)->text());
  Lookup();
  // Lookup shows the value of the first row with this name; this puts in the value of the clicked
  // row itself.
  m_value->setText(m_list->item(row, 1)->text());
  m_delete->setEnabled(true);
}

// An empty name does nothing, while an empty value is accepted. When modifying, the row is
// searched by name again and not remembered, since row numbers shift as rows are deleted.
void DOC_PROP_CUSTOM_DLG::ClickAddOrModify() {
  const QString name = m_name->text();
  const QString value = m_value->text();
  if (name.isEmpty()) return;
  if (m_modify) {
    const int row = FindRow(name);
    if (row >= 0) m_list->item(row, 1)->setText(value);
  } else {
    AddRow(name, value);
  }
  m_name->clear();
  m_value->clear();
  m_add->setEnabled(false);
  m_name->setFocus();
}

void DOC_PROP_CUSTOM_DLG::ClickDelete() {
  // Removes the row of the last click, and the range test covers there being none. The index is
  // then reset, because the rows below have moved up and it would point at another property.
  if (m_selectedRow >= 0 && m_selectedRow < m_list->rowCount()) m_list->removeRow(m_selectedRow);
  m_selectedRow = -1;
  m_list->clearSelection();
  m_name->clear();
  m_value->clear();
  m_delete->setEnabled(false);
  m_add->setEnabled(false);
  m_name->setFocus();
}

void DOC_PROP_CUSTOM_DLG::Apply(CustomPropertyList& target) {
  // The working copy is rebuilt from the rows, so their order becomes the stored order and deleted
  // rows vanish. On a page not yet filled this would empty the target, which is why accept asks
  // IsCreated first.
  m_working.RemoveAll();
  for (int row = 0; row < m_list->rowCount(); ++row)
    m_working.Append({m_list->item(row, 0)->text(), m_list->item(row, 1)->text()});
  target = m_working;
}

// --- The sheet

DOC_PROPERTY_DLG::DOC_PROPERTY_DLG(ViewController* controller, const QString& documentPath, int fileVersion,
                                   QWidget* parent)
    : PlacedDialog(parent),
      m_controller(controller),
      m_tabs(new QTabWidget(this)),
      m_general(new DOC_PROP_GENERAL_DLG(controller, documentPath, m_tabs)),
      m_summary(new DOC_PROP_SUMMARY_DLG(controller, m_tabs)),
      m_statistics(new DOC_PROP_STATISTICS_DLG(controller, documentPath, fileVersion, m_tabs)),
      m_custom(new DOC_PROP_CUSTOM_DLG(m_tabs)) {
  setWindowTitle(LoadResourceString(kDocPropertiesTitle));
  RememberPlace(kRectKey);
  const DocumentPropertyPage* pages[] = {m_general, m_summary, m_statistics, m_custom};
  for (int i = 0; i < 4; ++i)
    m_tabs->addTab(const_cast<DocumentPropertyPage*>(pages[i]), LoadResourceString(kDocFirstTabText + i));
  // This has to come before the sheet is shown, because the Custom page reads its copy once, when
  // it is filled.
  if (controller) m_custom->SetProperties(controller->GetLayerList().GetDocumentProperties().customProperties);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A focused auto-default button handles Enter itself, before the key reaches the sheet's
  // keyPressEvent.
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &DOC_PROPERTY_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// QDialog would press the default button on Enter. Accepting the event here stops that; other
// keys, Escape among them, go on to the base class.
void DOC_PROPERTY_DLG::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  PlacedDialog::keyPressEvent(event);
}

void DOC_PROPERTY_DLG::accept() {
  if (m_controller) {
    DocumentProperties& properties = m_controller->GetLayerList().GetDocumentProperties();
    // A full copy taken before the pages write, so that m_changed reflects a real difference: a
    // text edited and then restored doesn't count as a change.
    const DocumentProperties before = properties;
    if (m_summary->IsCreated()) m_summary->Store(properties);
    if (m_custom->IsCreated()) m_custom->Apply(properties.customProperties);
    m_changed = !(properties == before);
  }
  PlacedDialog::accept();
}

}  // namespace vorrel
