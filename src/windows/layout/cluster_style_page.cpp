/*
 * Wraps one picker bar and translates between it and the dialog by messages. Requests to press or
 * enable buttons go down to the bar, while a pick comes up from it, is kept in m_picked and is
 * passed on to the enclosing dialog.
 */
#include "windows/layout/cluster_style_page.h"

#include "engine/platform/message_bus.h"
#include "windows/layout/style_picker_bar.h"

#include <QDialog>
#include <QVBoxLayout>

namespace vorrel {

ClusterStylePage::ClusterStylePage(int page, int buttons, QWidget* parent)
    : QWidget(parent), m_page(page), m_bar(new StylePickerBar(page, buttons, kColumns, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_bar, 0, Qt::AlignLeft | Qt::AlignTop);
  setMinimumSize(kWidth, kHeight);
}

ClusterStylePage::~ClusterStylePage() { DetachMessages(); }

int ClusterStylePage::GetReportedFamily() const {
  return m_page == StylePickerBar::kAssistantFamily ? StylePickerBar::kIfFamily : m_page;
}

LRESULT ClusterStylePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgPressPickerButton: {
      const int index = static_cast<int>(static_cast<LPARAM>(wParam));
      // An index of -1 presses nothing, but m_picked is still refreshed from the bar.
      if (index != -1) m_bar->Press(index);
      m_picked = m_bar->GetPickedIndex();
      return 1;
    }
    case kMsgGetPickedIndex:
      // The answer goes through the caller's pointer; a null one is ignored.
      if (auto* out = reinterpret_cast<int*>(lParam)) *out = m_picked;
      return 1;
    case kMsgStylePicked: {
      m_picked = static_cast<int>(static_cast<LPARAM>(wParam));
      // Climbs to the nearest QDialog, because a page placed in a QTabWidget is no longer a direct
      // child of the dialog.
      for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (!qobject_cast<QDialog*>(w)) continue;
        SendMessage(dynamic_cast<MessageTarget*>(w), kMsgStylePicked, wParam, GetReportedFamily());
        break;
      }
      return 1;
    }
    case kMsgEnablePickerButtons: {
      const int index = static_cast<int>(static_cast<LPARAM>(wParam));
      // All of them: the bar itself too, so that nothing inside it can
      // enable a button again.
      if (index == -1) m_bar->setEnabled(lParam != 0);
      // Also runs for -1, so the buttons are switched along with the bar.
      m_bar->EnableButtons(index, lParam != 0);
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace vorrel
