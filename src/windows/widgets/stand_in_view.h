#pragma once

// A right-pane view of a document window whose own window is not built
// yet: an empty widget in its place that answers as the partner of its
// kind and records the messages and requests it receives, so that the
// document's work on it can be followed.

#include "engine/platform/message_target.h"
#include "windows/widgets/screen_rect.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace vorrel {

struct ReceivedMessage {
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
};

template <class Partner>
class StandInView : public QWidget, public Partner {
 public:
  explicit StandInView(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  ~StandInView() override { this->DetachMessages(); }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    m_messages.push_back({id, wParam, lParam});
    return 0;
  }
  bool IsWindowVisible() const override { return isVisible(); }
  bool HasFocus() const override { return hasFocus(); }
  void SetFocus() override { setFocus(); }
  Rect GetScreenRect() const override { return ScreenRectOf(*this); }
  void ShowCurrentSelection() override { Record(QStringLiteral("ShowCurrentSelection")); }
  void InvalidateView() override { update(); }

  const std::vector<ReceivedMessage>& GetMessages() const { return m_messages; }
  // The requests of the document other than messages, by name, in order.
  const std::vector<QString>& GetRequests() const { return m_requests; }
  void ClearRecords() {
    m_messages.clear();
    m_requests.clear();
  }

 protected:
  void Record(const QString& request) { m_requests.push_back(request); }

 private:
  std::vector<ReceivedMessage> m_messages;
  std::vector<QString> m_requests;
};

}  // namespace vorrel
