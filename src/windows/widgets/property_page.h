#pragma once

// One page of a property window (box, line, free object, default formats):
// a child widget bound to an attribute snapshot that its container owns.
// The container drives every page the same way, by call or by message:
// load (0x895), enable (0x818), copy from defaults (0x85D), refresh the
// spinners (0x83F) and help (0x890). A page tells its container with 0x816
// that the user changed something (Apply on) or that it has just loaded
// (Apply off).

#include "engine/platform/message_target.h"

#include <QWidget>

class QGridLayout;
class QGroupBox;

namespace vorrel {

class DiagramObject;
class ObjectFormat;

class PropertyPage : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  explicit PropertyPage(QWidget* parent = nullptr);
  ~PropertyPage() override;

  // Every control again from the bound record; preview is the object a
  // preview shows, or null to keep the one it has.
  virtual void OnLoad(DiagramObject* preview) = 0;
  // Every child window on or off; a preview is shown or hidden with it.
  virtual void EnablePage(bool enable);
  // Copies the page's own fields from the defaults into the bound record;
  // false, copying nothing, for null.
  virtual bool OnCopyFrom(const ObjectFormat* defaults) = 0;
  // The spinners show their bound values again.
  virtual void RefreshSpinners() {}
  // The string id of the page's help topic; 0 leaves help to the container.
  virtual int GetHelpTopic() const { return 0; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Posts 0x816 to the container: true after a change by the user.
  void NotifyModified(bool modified);
  // A framed group over the cells of grid, and the layout inside its frame.
  // The group's controls stay children of the page, so that they talk to
  // the page and the page enables them one by one.
  static QGridLayout* AddFramedGroup(QGridLayout* grid, QGroupBox* group, int row, int column, int rowSpan = 1,
                                     int columnSpan = 1);
};

}  // namespace vorrel
