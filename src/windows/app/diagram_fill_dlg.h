#pragma once

// The "Background" page of Diagram Properties and Default Diagram
// Properties: the plain page colour, or a gradient painted on each page or
// once across the whole diagram. It is the fill page without a pattern, with
// the choice of where the gradient goes, over a working format made from
// the bound layer properties; the preview shows three pages. Colours are
// kept as palette indexes only, so a colour the palette lacks takes a
// custom palette entry.

#include "engine/model/object_format.h"
#include "windows/view/box_fill_dlg.h"

class QRadioButton;

namespace vorrel {

class ModelProperties;

class DIAGRAM_FILL_DLG : public BOX_FILL_DLG {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 389;
  enum DiagramControlId { kEachPageRadio = 2530, kWholeDiagramRadio = 2531 };
  enum ApplyTo { kEachPage = 0, kWholeDiagram = 1 };
  static constexpr int kHelpTopicId = 290;  // "diagramproperties.htm"

  explicit DIAGRAM_FILL_DLG(QWidget* parent = nullptr);

  // Takes the layer properties the page edits and makes the working format
  // from them.
  void Bind(ModelProperties* properties);
  void OnLoad(DiagramObject* preview = nullptr) override;
  // The background values of the default properties into the bound
  // properties and the working format; Load shows them.
  void GetDefaults();
  bool OnCopyFrom(const ObjectFormat* defaults) override;
  void UpdateControls() override;
  void OnColorChanged(COLORREF colour, int buttonId);
  // Writes what differs into the bound properties; a background never asks
  // for a new layout, so the result is always 0.
  int Apply();
  int GetHelpTopic() const override { return kHelpTopicId; }

  bool IsChanged() const { return m_changed; }
  int GetApplyTo() const { return m_applyTo; }
  const ObjectFormat& GetWorkingFormat() const { return m_working; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Enter neither applies nor closes the dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void TakeFromProperties();
  void ReadSpinners();
  void OnApplyToChosen(int choice);

  ModelProperties* m_properties = nullptr;
  ObjectFormat m_working;
  int m_applyTo = kWholeDiagram;
  bool m_changed = false;
  QRadioButton* m_eachPage;
  QRadioButton* m_wholeDiagram;
};

}  // namespace vorrel
