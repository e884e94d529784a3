#pragma once

// The base of the deployment-table pages that edit a line of the
// container's snapshot: its style, its weight (1 to 8) and its colour, kept
// as a palette index only, so the colour button offers palette colours
// only. A change of any of them tells the container.

#include "engine/platform/colorref.h"
#include "windows/widgets/property_page.h"

namespace vorrel {

class LineStyleCombo;
class PageColorButton;
class SPINER;

class TableLinePage : public PropertyPage {
  Q_OBJECT

 public:
  enum LineControlId { kColorButton = 2104, kLineStyleCombo = 2111, kWeightSpin = 2308 };

  void SetFormat(ObjectFormat* format);

  void OnColorChanged(COLORREF colour);
  PageColorButton* GetColorButton() const { return m_color; }
  LineStyleCombo* GetLineStyleCombo() const { return m_lineStyle; }
  SPINER* GetWeightSpin() const { return m_weight; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  explicit TableLinePage(QWidget* parent);
  ~TableLinePage() override;

  // The line controls bound to the snapshot again.
  virtual void BindControls();
  // The colour and style shown from the snapshot; the first call also takes
  // the "Automatic" colour and sets the weight's range up.
  void LoadLine();

  ObjectFormat* m_format = nullptr;
  LineStyleCombo* m_lineStyle;
  PageColorButton* m_color;
  SPINER* m_weight;

 private:
  bool m_lineInitialised = false;
};

}  // namespace vorrel
