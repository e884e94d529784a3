#include "windows/app/pref_page_macros_dlg.h"

#include "windows/widgets/control_messages.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kMacrosHelpTopicId = 92417;  // shared with the appearance pages
}  // namespace

PREF_PAGE_MACROS_DLG::PREF_PAGE_MACROS_DLG(QWidget* parent)
    : PreferencePage(kMacrosHelpTopicId, parent), m_list(new QListWidget(this)), m_edit(new QLineEdit(this)) {
  SetControlId(m_list, kTextList);
  SetControlId(m_edit, kTextEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(m_edit);
  m_edit->installEventFilter(this);
  connect(m_list, &QListWidget::currentRowChanged, this,
          [this](int row) { m_edit->setText(row >= 0 && row < m_texts.GetSize() ? m_texts[row].text : QString()); });
}

void PREF_PAGE_MACROS_DLG::SetTexts(const DefaultBoxTexts& texts) {
  m_texts = texts;
  FillList();
  if (m_list->count() > 0) m_list->setCurrentRow(0);
}

void PREF_PAGE_MACROS_DLG::FillList() {
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (int i = 0; i < m_texts.GetSize(); ++i) m_list->addItem(m_texts[i].text);
}

void PREF_PAGE_MACROS_DLG::TakeEditText() {
  // Only what the user typed is taken: the text shown after a refill is not
  // written into the line then selected.
  const int row = m_list->currentRow();
  if (!m_edit->isModified() || row < 0 || row >= m_texts.GetSize()) return;
  const QString text = m_edit->text();
  m_texts[row].text = text;
  // The list shows the new text from its first line again; the edit keeps
  // what was just stored.
  FillList();
  const QSignalBlocker quiet(m_list);
  m_list->setCurrentRow(0);
  m_edit->setText(text);
}

void PREF_PAGE_MACROS_DLG::SaveControls() { TakeEditText(); }

bool PREF_PAGE_MACROS_DLG::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit && event->type() == QEvent::FocusOut) TakeEditText();
  return PreferencePage::eventFilter(watched, event);
}

}  // namespace vorrel
