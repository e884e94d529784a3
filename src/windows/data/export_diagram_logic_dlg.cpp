/*
 * Builds the two column lists and the text fields from a copy of the caller's settings and changes
 * that copy only when OK passes its checks. Each list item carries its column code under
 * Qt::UserRole, and the code, not the shown text, decides how the item is treated. The constructor
 * fills Available and then moves the starting columns across through OnAdd, the same path the Add
 * button takes. Blank is the exception to moving: Available keeps its entry, Exported gets copies,
 * and removing a copy deletes it. accept() reads Exported from top to bottom, so the row order
 * becomes the column order.
 */
#include "windows/data/export_diagram_logic_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/message_box_notice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kLogicTitleId = 91804;
constexpr int kAvailableId = 91805;
constexpr int kExportedId = 91806;
constexpr int kAddId = 91807;
constexpr int kRemoveId = 91808;
constexpr int kUpId = 91809;
constexpr int kDownId = 91810;
constexpr int kVersionId = 91811;
constexpr int kStartId = 91812;
constexpr int kStepId = 6567;
constexpr int kContinueId = 91813;
constexpr int kOptionId = 91814;
constexpr int kLogicAllLayersId = 91815;
constexpr int kEmptyKeywordId = 6581;
constexpr int kSameKeywordsId = 6580;

// The columns the user cannot leave out.
bool IsMandatory(int code) {
  return code == kColumnStep || code == kColumnBoxText || code == kColumnParent || code == kColumnOptions ||
         code == kColumnNumOptions || code == kColumnLayer;
}

// A null item gives -1, so the result of currentItem() can be passed in even when a list has no
// current row.
int CodeOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

}  // namespace

EXPORT_DIAGRAM_LOGIC_DLG::EXPORT_DIAGRAM_LOGIC_DLG(const ExportSettings& settings, const QString& targetPath,
                                                   QWidget* parent, UserNotice* notice)
    : QDialog(parent), m_settings(settings), m_notice(notice) {
  // m_notice is the pointer used everywhere; m_ownNotice holds an object only when the caller gave
  // none. A notice passed in is not owned and must outlive the dialog.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWindowTitle(LoadResourceString(kLogicTitleId));
  m_available = new QListWidget(this);
  m_exported = new QListWidget(this);
  auto* add = new QPushButton(LoadResourceString(kAddId), this);
  m_remove = new QPushButton(LoadResourceString(kRemoveId), this);
  auto* up = new QPushButton(LoadResourceString(kUpId), this);
  auto* down = new QPushButton(LoadResourceString(kDownId), this);
  m_version = new QLineEdit(m_settings.version, this);
  m_start = new QLineEdit(m_settings.startKeyword, this);
  m_step = new QLineEdit(m_settings.stepKeyword, this);
  m_continue = new QLineEdit(m_settings.continueKeyword, this);
  m_option = new QLineEdit(m_settings.optionKeyword, this);
  m_allLayers = new QCheckBox(LoadResourceString(kLogicAllLayersId), this);
  m_allLayers->setChecked(m_settings.allLayers != 0);

  // The Layer column belongs to comma-separated tables only.
  const bool workbook = targetPath.right(3).toUpper() == QLatin1StringView("XLS");
  const int order[] = {kColumnDocumentName, kColumnVersion,    kColumnStep,        kColumnBoxText, kColumnParent,
                       kColumnOptions,      kColumnNumOptions, kColumnAttachments, kColumnColor,   kColumnPosition,
                       kColumnShape,        kColumnLayer,      kColumnBlank};
  for (int code : order) {
    if (code == kColumnLayer && workbook) continue;
    auto* item = new QListWidgetItem(StepTableColumnName(code), m_available);
    item->setData(Qt::UserRole, code);
  }
  // Measured while Available still holds every offered column; after the moves below, the widest
  // text could be missed. Both lists get the same width: a 90 pixel text, a 16 pixel scroll bar
  // and a 1 pixel frame make 90 + 16 + 2 = 108.
  int widest = 0;
  for (int i = 0; i < m_available->count(); ++i)
    widest = std::max(widest, m_available->fontMetrics().horizontalAdvance(m_available->item(i)->text()));
  const int extent = widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * m_available->frameWidth();
  m_available->setMinimumWidth(extent);
  m_exported->setMinimumWidth(extent);

  // Walks the codes upwards, so Exported starts in code order and not in the order of the table
  // above. Each OnAdd leaves the new item current and the next one lands below it. A code that
  // Available lacks, such as a skipped Layer column, is passed over.
  for (int code = kColumnDocumentName; code <= kColumnShape; ++code) {
    for (int i = 0; i < m_available->count(); ++i) {
      if (CodeOf(m_available->item(i)) != code) continue;
      m_available->setCurrentRow(i);
      OnAdd();
      break;
    }
  }
  // The moves leave the last added row current; starting at the top means the first Add inserts at
  // row 1, right below the first column.
  m_exported->setCurrentRow(m_exported->count() > 0 ? 0 : -1);
  m_available->setCurrentRow(m_available->count() > 0 ? 0 : -1);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add, m_remove, up, down}) buttons->addWidget(button);
  buttons->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(LoadResourceString(kAvailableId), this), 0, 0);
  lists->addWidget(new QLabel(LoadResourceString(kExportedId), this), 0, 2);
  lists->addWidget(m_available, 1, 0);
  lists->addLayout(buttons, 1, 1);
  lists->addWidget(m_exported, 1, 2);
  auto* texts = new QFormLayout;
  texts->addRow(LoadResourceString(kVersionId), m_version);
  texts->addRow(LoadResourceString(kStartId), m_start);
  texts->addRow(LoadResourceString(kStepId), m_step);
  texts->addRow(LoadResourceString(kContinueId), m_continue);
  texts->addRow(LoadResourceString(kOptionId), m_option);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(texts);
  layout->addWidget(m_allLayers);
  layout->addWidget(box);

  connect(add, &QPushButton::clicked, this, &EXPORT_DIAGRAM_LOGIC_DLG::OnAdd);
  connect(m_remove, &QPushButton::clicked, this, &EXPORT_DIAGRAM_LOGIC_DLG::OnRemove);
  connect(up, &QPushButton::clicked, this, &EXPORT_DIAGRAM_LOGIC_DLG::OnUp);
  connect(down, &QPushButton::clicked, this, &EXPORT_DIAGRAM_LOGIC_DLG::OnDown);
  connect(m_exported, &QListWidget::currentRowChanged, this, [this] { UpdateRemoveState(); });
  connect(box, &QDialogButtonBox::accepted, this, &EXPORT_DIAGRAM_LOGIC_DLG::accept);
  connect(box, &QDialogButtonBox::rejected, this, &EXPORT_DIAGRAM_LOGIC_DLG::reject);
  // The signal was connected after the lists were filled, so the first button state has to be set
  // by hand.
  UpdateRemoveState();
}

// Defined here because the header only forward-declares UserNotice, and unique_ptr needs the full
// type to delete it.
EXPORT_DIAGRAM_LOGIC_DLG::~EXPORT_DIAGRAM_LOGIC_DLG() = default;

// Puts the current item of one list below the current item of the other: current row 2 gives
// target 3, and no current row appends. With no current source item nothing happens.
void EXPORT_DIAGRAM_LOGIC_DLG::MoveEntry(QListWidget* from, QListWidget* to, bool keepSource) {
  const int row = from->currentRow();
  if (row < 0) return;
  QListWidgetItem* source = from->item(row);
  const int target = to->currentRow() < 0 ? to->count() : to->currentRow() + 1;
  if (keepSource) {
    // An item can belong to one list only, so the copy needs its own object; clone() carries the
    // column code along with the text.
    to->insertItem(target, source->clone());
  } else {
    to->insertItem(target, from->takeItem(row));
    // Keeps a row current for repeated presses: taking row 4 of 5 leaves 4 items and selects
    // min(4, 3) = 3. An emptied list gets -1.
    from->setCurrentRow(std::min(row, from->count() - 1));
  }
  to->setCurrentRow(target);
}

void EXPORT_DIAGRAM_LOGIC_DLG::OnAdd() {
  MoveEntry(m_available, m_exported, CodeOf(m_available->currentItem()) == kColumnBlank);
}

void EXPORT_DIAGRAM_LOGIC_DLG::OnRemove() {
  const int row = m_exported->currentRow();
  if (row < 0) return;
  // Available still has its own Blank entry, so moving this one back would leave two there.
  if (CodeOf(m_exported->item(row)) == kColumnBlank) {
    delete m_exported->takeItem(row);
    m_exported->setCurrentRow(std::min(row, m_exported->count() - 1));
  } else {
    MoveEntry(m_exported, m_available, false);
  }
  // The row number can stay the same while another column moves into it, so the button is set
  // again from the item now there.
  UpdateRemoveState();
}

void EXPORT_DIAGRAM_LOGIC_DLG::OnUp() {
  const int row = m_exported->currentRow();
  if (row <= 0) return;
  // takeItem() hands the item over without deleting it, and insertItem() makes the list its owner
  // again.
  m_exported->insertItem(row - 1, m_exported->takeItem(row));
  m_exported->setCurrentRow(row - 1);
}

void EXPORT_DIAGRAM_LOGIC_DLG::OnDown() {
  const int row = m_exported->currentRow();
  if (row < 0 || row + 1 >= m_exported->count()) return;
  // Taking row 2 shifts the next item from 3 to 2, so inserting at 3 places the moved item right
  // after it.
  m_exported->insertItem(row + 1, m_exported->takeItem(row));
  m_exported->setCurrentRow(row + 1);
}

// Disabling the button is what keeps mandatory columns in Exported, so this has to run whenever
// the current item there changes.
void EXPORT_DIAGRAM_LOGIC_DLG::UpdateRemoveState() {
  m_remove->setEnabled(!IsMandatory(CodeOf(m_exported->currentItem())));
}

void EXPORT_DIAGRAM_LOGIC_DLG::accept() {
  // Version is not in this list and may stay empty. Both checks come before the first write to
  // m_settings, so a refused OK leaves the settings untouched and the dialog open.
  QLineEdit* const keywords[] = {m_start, m_step, m_continue, m_option};
  for (QLineEdit* edit : keywords) {
    if (edit->text().trimmed().isEmpty()) {
      m_notice->ShowMessage(LoadResourceString(kEmptyKeywordId));
      return;
    }
  }
  // Compares each of the 10 pairs once, without outer spaces or case, so "Step" and " STEP" clash.
  // An empty Version cannot match, since the keywords are known to be filled by now.
  QLineEdit* const all[] = {m_version, m_start, m_step, m_continue, m_option};
  for (std::size_t i = 0; i < std::size(all); ++i) {
    for (std::size_t j = i + 1; j < std::size(all); ++j) {
      if (all[i]->text().trimmed().toUpper() == all[j]->text().trimmed().toUpper()) {
        m_notice->ShowMessage(LoadResourceString(kSameKeywordsId));
        return;
      }
    }
  }
  // Each code is stored in one byte, so column codes must stay within 0 to 255.
  m_settings.columns.clear();
  for (int i = 0; i < m_exported->count(); ++i)
    m_settings.columns.push_back(static_cast<unsigned char>(CodeOf(m_exported->item(i))));
  m_settings.version = m_version->text().trimmed();
  m_settings.startKeyword = m_start->text().trimmed();
  m_settings.stepKeyword = m_step->text().trimmed();
  m_settings.continueKeyword = m_continue->text().trimmed();
  m_settings.optionKeyword = m_option->text().trimmed();
  m_settings.allLayers = m_allLayers->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace vorrel
