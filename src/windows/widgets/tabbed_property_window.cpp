/*
 * Runs a tool window that shows one property page at a time and decides when its edits are
 * applied. The tab bar, the page stack and m_currentTab must agree, and SetCurrentTab brings them
 * together whether the change comes from a click or from code. The enabled state of Apply doubles
 * as the record of unapplied edits: kMsgSetModified sets it and OnOK reads it.
 */
#include "windows/widgets/tabbed_property_window.h"

#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/property_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorrel {

TabbedPropertyWindow::TabbedPropertyWindow(MessageTarget* owner, const Texts& texts)
    : ToolWindowDialog(owner),
      m_ok(AddButton(texts.firstButton, kOkButton)),
      m_cancel(AddButton(texts.firstButton + 1, kCancelButton)),
      m_apply(AddButton(texts.firstButton + 2, kApplyButton)),
      m_getDefaults(AddButton(texts.firstButton + 3, kGetDefaultsButton)),
      m_texts(texts),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout) {
  setWindowTitle(LoadResourceString(texts.caption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(m_stack);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults}) buttons->addWidget(button);
  layout->addLayout(buttons);

  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(m_getDefaults, &QPushButton::clicked, this, [this] { OnGetDefaults(); });
  m_apply->setEnabled(false);
}

void TabbedPropertyWindow::AddPages(std::initializer_list<PropertyPage*> pages) {
  for (PropertyPage* page : pages) {
    // The label is picked by the number of pages so far, so the third page takes firstTab + 2. The
    // first addTab makes the bar signal tab 0 while m_pages is still empty; SetCurrentTab then
    // finds no page and returns, so OnTabChanged doesn't run for it.
    m_tabs->addTab(LoadResourceString(m_texts.firstTab + static_cast<int>(m_pages.size())));
    m_stack->addWidget(page);
    m_pages.push_back(page);
  }
  m_stack->setCurrentIndex(m_currentTab);
}

PropertyPage* TabbedPropertyWindow::GetPage(int tab) const {
  return tab >= 0 && tab < GetPageCount() ? m_pages[static_cast<std::size_t>(tab)] : nullptr;
}

QPushButton* TabbedPropertyWindow::GetButton(int id) const {
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

void TabbedPropertyWindow::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= GetPageCount()) return;
  m_currentTab = tab;
  // Moving the bar signals back into this method. The nested call finds the index already equal,
  // so it goes no deeper.
  if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
  m_stack->setCurrentIndex(tab);
  OnTabChanged();
}

void TabbedPropertyWindow::OnOK() {
  if (m_apply->isEnabled()) OnApply();
  close();
}

LRESULT TabbedPropertyWindow::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // A page may report a change while nothing is shown; without an object Apply stays off, and
      // OnOK then just closes.
      m_apply->setEnabled(wParam != 0 && HasObject());
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(m_currentTab >= 0 && m_currentTab < GetPageCount() ? m_texts.firstTabHelp + m_currentTab
                                                                       : m_texts.windowHelp);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
