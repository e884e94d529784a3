#pragma once

// What the automation objects of the control's four views share: the
// control they report their errors to (its one last-error code), the live
// view they drive, and the dispatcher over their members. The objects
// belong to the control's dispatch object; a call after the view is gone
// does nothing and answers -1.

#include "engine/platform/automation_object.h"

#include <QPointer>
#include <QWidget>

#include <span>

namespace vorrel {

class CZorbocxCtrl;

// The last-error codes only the views' objects set, string ids with their
// texts; "Invalid View" and "Invalid Text" are the control's own.
enum ViewAutomationError : int {
  kViewErrorInvalidPathId = 43200,
  kViewErrorNoStepsArray = 43201,
  kViewErrorInvalidStep = 43202,
  kViewErrorInvalidDataRange = 43203,
};

class ViewAutomationObject : public AutomationObject {
  Q_OBJECT

 public:
  ViewAutomationObject(CZorbocxCtrl* control, QWidget* view, std::span<const DispatchEntry> table,
                       QObject* parent = nullptr);

  const AutomationDispatcher& GetDispatcher() const override { return m_dispatcher; }
  // The view the calls reach; null once it is gone.
  QWidget* GetView() const { return m_view; }

 protected:
  // The control while it and the view live; null otherwise.
  CZorbocxCtrl* Live() const;
  void ClearError();
  void Fail(int code);
  // True when the view is shown in its pane; otherwise "Invalid View".
  bool RequireShown();

 private:
  QPointer<CZorbocxCtrl> m_control;
  QPointer<QWidget> m_view;
  AutomationDispatcher m_dispatcher;
};

}  // namespace vorrel
