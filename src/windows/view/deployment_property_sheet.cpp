/*
 * Puts two property pages behind a tab bar, with OK and Cancel below, for dialogs that edit one
 * shared snapshot. The constructor resets the snapshot and gives it to the fill page; a derived
 * dialog fills it, gives it to the first page and then calls LoadPages. m_currentTab follows the
 * tab bar and decides which page or topic answers a help request.
 */
#include "windows/view/deployment_property_sheet.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/widgets/property_page.h"

#include <QDialogButtonBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorrel {

DeploymentPropertySheet::DeploymentPropertySheet(int caption, int rectKey, int firstTab, int fillTab,
                                                 PropertyPage* firstPage, ViewController* controller, QWidget* parent)
    : PlacedDialog(parent),
      m_controller(controller),
      m_fillPage(new BOX_FILL_DLG(this)),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout) {
  setWindowTitle(LoadResourceString(caption));
  RememberPlace(rectKey);
  m_format.Reset();
  firstPage->setParent(this);
  m_fillPage->SetFormat(&m_format);
  // The order must match the tabs added below, since a tab's index also picks its page in m_stack
  // and m_pages.
  m_pages = {firstPage, m_fillPage};
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  m_tabs->addTab(LoadResourceString(firstTab));
  m_tabs->addTab(LoadResourceString(fillTab));
  for (PropertyPage* page : m_pages) m_stack->addWidget(page);
  layout->addLayout(m_stack);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });
}

void DeploymentPropertySheet::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  m_currentTab = tab;
  // Moving the tab bar emits currentChanged, which calls this method again; the comparison ends
  // that round trip there.
  if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
  m_stack->setCurrentIndex(tab);
}

void DeploymentPropertySheet::LoadPages() {
  for (PropertyPage* page : m_pages) SendMessage(page, kMsgLoadPage, 0, 0);
}

LRESULT DeploymentPropertySheet::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // There is no Apply button to enable.
      return 1;
    case kMsgHelpRequest: {
      const int topic = m_tabHelp[static_cast<std::size_t>(m_currentTab)];
      // A topic of 0 means that none was set for the tab, and the request goes on to the page.
      if (topic != 0) {
        ShowHelpTopic(topic);
        return 1;
      }
      return SendMessage(m_pages[static_cast<std::size_t>(m_currentTab)], id, wParam, lParam);
    }
    default:
      return PlacedDialog::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
