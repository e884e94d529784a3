/*
 * Lets the user choose a format kind from two linked lists, the categories on the left and the
 * types of the current category on the right. SetKind splits a kind into a category and a type
 * index and selects both; picking another category refills the type list through
 * OnCategoryChanged. On OK, accept joins the two rows into m_kind again, while Cancel leaves
 * m_kind as it was.
 */
#include "windows/dialogs/formats_dlg.h"

#include "engine/platform/string_table.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kFormatsTitle = 92601;
constexpr int kGeneralNote = 92602;
constexpr int kCategoryLabel = 92603;
constexpr int kTypeLabel = 92604;

}  // namespace

FORMATS_DLG::FORMATS_DLG(QWidget* parent)
    : QDialog(parent),
      m_typeList(new QListWidget(this)),
      m_categoryList(new QListWidget(this)),
      m_generalNote(new QLabel(LoadResourceString(kGeneralNote), this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kFormatsTitle));
  m_typeList->setObjectName(QStringLiteral("control2272"));
  m_categoryList->setObjectName(QStringLiteral("control2271"));
  m_generalNote->setObjectName(QStringLiteral("control2094"));
  m_generalNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(LoadResourceString(kCategoryLabel), this), 0, 0);
  grid->addWidget(new QLabel(LoadResourceString(kTypeLabel), this), 0, 1);
  grid->addWidget(m_categoryList, 1, 0);
  grid->addWidget(m_typeList, 1, 1);
  // The note shares its cell with the type list; OnCategoryChanged shows one and hides the other.
  grid->addWidget(m_generalNote, 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &FORMATS_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (int category = 0; category < NumberFormatList::kCategoryCount; ++category)
    m_categoryList->addItem(m_formats.GetCategoryName(NumberFormatList::GetFirstKind(category)));
  connect(m_categoryList, &QListWidget::currentRowChanged, this, &FORMATS_DLG::OnCategoryChanged);
  // The type picked is remembered across categories.
  connect(m_typeList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no type is selected and must not erase the remembered index.
    if (row >= 0) m_typeIndex = row;
  });
  SetKind(0);
}

void FORMATS_DLG::SetKind(int kind) {
  m_kind = kind;
  m_category = NumberFormatList::GetCategory(kind);
  // If a category began at kind 5, kind 7 would give index 2. A kind with a negative category gets
  // index 0, and accept then keeps m_kind because no category row is selected.
  m_typeIndex = m_category < 0 ? 0 : kind - NumberFormatList::GetFirstKind(m_category);
  // The signal is blocked so that the explicit call below refreshes the page exactly once, even
  // when the row does not change.
  const QSignalBlocker blocker(m_categoryList);
  m_categoryList->setCurrentRow(m_category);
  OnCategoryChanged();
  m_categoryList->setFocus();
}

void FORMATS_DLG::OnCategoryChanged() {
  m_category = m_categoryList->currentRow();
  const bool general = m_category <= 0;
  m_generalNote->setVisible(general);
  m_typeList->setVisible(!general);
  // Without the blocker, selecting a row during the refill would write to m_typeIndex through the
  // lambda.
  const QSignalBlocker blocker(m_typeList);
  m_typeList->clear();
  if (general) return;
  const int first = NumberFormatList::GetFirstKind(m_category);
  for (int i = 0; i < NumberFormatList::GetKindCount(m_category); ++i)
    m_typeList->addItem(m_formats.GetFormat(first + i));
  // With index 4 and only three types no row is selected, but the index stays for a longer
  // category.
  if (m_typeIndex < m_typeList->count()) m_typeList->setCurrentRow(m_typeIndex);
}

void FORMATS_DLG::accept() {
  const int category = m_categoryList->currentRow();
  if (category == 0) {
    m_kind = 0;
  } else if (category > 0) {
    // A category without the remembered type gives its first kind.
    const int type = std::max(0, m_typeList->currentRow());
    m_kind = NumberFormatList::GetFirstKind(category) + type;
  }
  QDialog::accept();
}

}  // namespace vorrel
