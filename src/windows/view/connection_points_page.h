#pragma once

// The "Connection Points" page of the line property windows: where a line
// leaves its start box and enters its end box, how far along that side it
// attaches, and how GOTO lines are routed. The sides are picked on a
// preview of a box; they are stored relative to the direction of the
// boxes' structure when both boxes share one, and shown turned for it.

#include "windows/widgets/property_page.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vorrel {

class ConnectionPointPreview;
class SPINER;

class ConnectionPointsPage : public PropertyPage {
  Q_OBJECT

 public:
  enum ControlId {
    kSpin = 2308,
    kAutoRadio = 2339,  // Auto, Left, Right
    kRoutingSchemeBox = 2355,
    kSplitBox = 2361,
    kIncomingRadio = 2381,
    kOutgoingRadio = 2382,
    kRouteAroundCheck = 2510,
    kExactEdit = 2513,
    kVerticalCheck = 2516,
    kHorizontalCheck = 2523,
  };
  // Which routing controls a line may use.
  enum RoutingAccess { kNoRouting, kLoopRouting, kGotoRouting };

  explicit ConnectionPointsPage(QWidget* parent = nullptr);
  ~ConnectionPointsPage() override;

  void SetFormat(ObjectFormat* format) { m_format = format; }

  // The object is the edited line, or null to keep the one there is.
  void OnLoad(DiagramObject* object) override;
  // With false the edited line is forgotten and the preview hidden.
  void EnablePage(bool enable) override;
  // Both sides, routing scheme and options, both exact positions.
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void RefreshSpinners() override;

  // Shows or hides the eight routing controls.
  void ShowRoutingControls(bool show);
  // Enables all of them for GOTO lines, the routing scheme and "Route
  // Around Hierarchy" for loop-return lines, none otherwise.
  void EnableRoutingControls(RoutingAccess access);
  // Shows the incoming (0) or the outgoing (1) end.
  void SetMode(int mode);

  // The direction in which stored sides are turned; -1 when the two boxes
  // differ in direction or there is no line.
  int GetDirection() const { return m_direction; }
  int GetExactPosition() const { return m_exact; }
  ConnectionPointPreview* GetPreview() const { return m_preview; }
  SPINER* GetSpin() const { return m_spin; }
  QWidget* GetControl(int id) const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPointPicked(int incoming, int outgoing);
  void OnSpinChanged();
  void StoreExact();
  int SideValue() const;
  int PositionValue() const;

  ObjectFormat* m_format = nullptr;
  DiagramObject* m_object = nullptr;
  int m_direction = -1;
  int m_mode = 0;
  int m_exact = 50;
  SPINER* m_spin;
  ConnectionPointPreview* m_preview;
  QRadioButton* m_incoming;
  QRadioButton* m_outgoing;
  QButtonGroup* m_schemes;
  QGroupBox* m_schemeBox;
  QGroupBox* m_splitBox;
  QCheckBox* m_routeAround;
  QCheckBox* m_horizontal;
  QCheckBox* m_vertical;
};

}  // namespace vorrel
