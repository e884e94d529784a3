/*
 * Holds what the default-format dialogs share: a tab bar driving a stack of pages, OK and Cancel,
 * help by tab and the handling of Enter. A derived constructor binds its pages to its working
 * copies, adds them with AddPage and then has them loaded. The tab bar, the stack, m_pages and
 * m_tabHelp share one index, kept in m_currentTab. OK leads to accept(), which calls the derived
 * StoreDefaults; Cancel leads to reject().
 */
#include "windows/app/default_format_sheet.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/property_page.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
bool IsDefaultSheetEnter(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
}  // namespace

DefaultFormatSheet::DefaultFormatSheet(int caption, int rectKey, int helpTopic, QWidget* parent)
    : PlacedDialog(parent),
      m_column(new QVBoxLayout),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(LoadResourceString(caption));
  RememberPlace(rectKey);
  SetHelpTopic(helpTopic);
  SetControlId(m_tabs, kTabControl);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_column);
  m_column->addWidget(m_tabs);
  m_column->addLayout(m_stack);
  layout->addWidget(m_buttons);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });
}

void DefaultFormatSheet::AddPage(PropertyPage* page, int tabText, int tabHelpTopic) {
  page->setParent(this);
  // The first addTab makes that tab current and emits currentChanged(0) while m_pages is still
  // empty, so SetCurrentTab returns at its range check. The stack is set at the end of this method
  // instead.
  m_tabs->addTab(LoadResourceString(tabText));
  m_stack->addWidget(page);
  m_pages.push_back(page);
  m_tabHelp.push_back(tabHelpTopic);
  m_stack->setCurrentIndex(m_currentTab);
}

PropertyPage* DefaultFormatSheet::GetPage(int tab) const {
  return tab >= 0 && tab < GetPageCount() ? m_pages[static_cast<std::size_t>(tab)] : nullptr;
}

void DefaultFormatSheet::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= GetPageCount()) return;
  m_currentTab = tab;
  // setCurrentIndex re-enters this method through currentChanged; the nested call finds the tab
  // already current, so it goes no deeper.
  if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
  m_stack->setCurrentIndex(tab);
}

void DefaultFormatSheet::LoadPages() {
  for (PropertyPage* page : m_pages) SendMessage(page, kMsgLoadPage, 0, 0);
}

void DefaultFormatSheet::TakeTypedValues() {
  // focusWidget() is null when no child has taken the focus, and then nothing is waiting to be
  // taken.
  if (QWidget* focus = focusWidget()) focus->clearFocus();
}

void DefaultFormatSheet::accept() {
  // Has to come before StoreDefaults, or a value still being typed would miss the copy that is
  // stored.
  TakeTypedValues();
  StoreDefaults();
  PlacedDialog::accept();
}

void DefaultFormatSheet::KeepEnterFromButtons() {
  // The search is recursive, so buttons inside the pages are covered too. Both flags go, because
  // QDialog can make an autoDefault button the default when it gets the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void DefaultFormatSheet::showEvent(QShowEvent* event) {
  // The button box makes OK the default as it is shown.
  PlacedDialog::showEvent(event);
  KeepEnterFromButtons();
}

void DefaultFormatSheet::keyPressEvent(QKeyEvent* event) {
  if (IsDefaultSheetEnter(event)) {
    // Accepting without calling the base keeps the key from QDialog, which would click a default
    // button.
    event->accept();
    return;
  }
  PlacedDialog::keyPressEvent(event);
}

void DefaultFormatSheet::keyReleaseEvent(QKeyEvent* event) {
  if (IsDefaultSheetEnter(event)) {
    event->accept();
    return;
  }
  PlacedDialog::keyReleaseEvent(event);
}

LRESULT DefaultFormatSheet::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // There is no Apply to enable: OK stores.
      return 1;
    case kMsgHelpRequest: {
      // A topic of 0 passes the request to the base. On the second tab of the box dialog,
      // m_tabHelp[1] is 278 and is shown here.
      const int tabTopic = m_currentTab < GetPageCount() ? m_tabHelp[static_cast<std::size_t>(m_currentTab)] : 0;
      if (tabTopic == 0) return PlacedDialog::OnMessage(id, wParam, lParam);
      ShowHelpTopic(tabTopic);
      return 1;
    }
    default:
      return PlacedDialog::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
