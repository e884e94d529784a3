#pragma once

// One page of the Box Information window: it fills its controls from the
// shown box and writes them back when the window applies. Edits stay in
// the page until then. A read-only page (the viewer, the control) shows the
// box without letting the user change it.

#include "windows/widgets/property_page.h"

namespace vorrel {

class Box;

class BoxInfoPage : public PropertyPage {
  Q_OBJECT

 public:
  explicit BoxInfoPage(QWidget* parent = nullptr) : PropertyPage(parent) {}

  // The box becomes the shown box; null shows none.
  virtual void Fill(Box* box) = 0;
  // Writes the page into the box; nothing for null.
  virtual void Apply(Box* box) = 0;
  // The window has just shown the page.
  virtual void OnPageShown() {}
  // The window's read-only message: the flag, then the controls follow it.
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const { return m_readOnly; }
  // Enabling a page keeps its read-only controls as they are.
  void EnablePage(bool enable) override;
  Box* GetBox() const { return m_box; }

  // Load refills from the box (the shown one for null); the pages take no
  // attribute snapshot.
  void OnLoad(DiagramObject* box) override;
  bool OnCopyFrom(const ObjectFormat*) override { return false; }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Disables or locks what the user may not change while read-only.
  virtual void ApplyReadOnly() {}

  Box* m_box = nullptr;
  bool m_readOnly = false;
};

}  // namespace vorrel
