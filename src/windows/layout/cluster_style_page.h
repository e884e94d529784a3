#pragma once

// One page of the Cluster Layout dialog: the picture buttons of one family
// of cluster styles. It presses a button when told (0x87E), gives the
// picked index (0x87D), passes its bar's picks on to the dialog with its
// family (0x801) and enables or disables buttons (0x81F).

#include "engine/platform/message_target.h"

#include <QWidget>

namespace vorrel {

class StylePickerBar;

class ClusterStylePage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  // The placeholder the bar fills.
  static constexpr int kWidth = 126;
  static constexpr int kHeight = 168;
  static constexpr int kColumns = 3;

  // page is the dialog's page index (0 to 5); buttons the family's count.
  ClusterStylePage(int page, int buttons, QWidget* parent = nullptr);
  ~ClusterStylePage() override;

  int GetPageIndex() const { return m_page; }
  // The family number the page reports its picks with: the Assistant page
  // reports as the If family.
  int GetReportedFamily() const;
  int GetPickedIndex() const { return m_picked; }
  StylePickerBar& GetBar() { return *m_bar; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_page;
  int m_picked = -1;
  StylePickerBar* m_bar;
};

}  // namespace vorrel
