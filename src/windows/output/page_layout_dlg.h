#pragma once

// "Page Layout Properties": the options page and the header and footer
// page over a layer and a copy of its page layout's options. Nothing
// reaches the layout until the caller applies the sheet after OK.

#include "windows/widgets/placed_dialog.h"

class QTabWidget;

namespace vorrel {

class CustomPropertyList;
class DiagramModel;
class HDR_FTR_DLG;
class PAGE_OPTIONS_DLG;
class PageOptions;

class PAGE_LAYOUT_DLG : public PlacedDialog {
  Q_OBJECT

 public:
  explicit PAGE_LAYOUT_DLG(const QString& caption, QWidget* parent = nullptr);

  // The layer whose font table holds the connector font.
  void SetLayout(DiagramModel& layer);
  void LoadOptions(const PageOptions& options);
  // The names the custom header and footer offer as placeholders.
  void SetCustomProperties(const CustomPropertyList& properties);
  // Both pages into the options.
  void ApplyOptions(PageOptions& options);

  QTabWidget* GetTabs() const { return m_tabs; }
  PAGE_OPTIONS_DLG* GetOptionsPage() const { return m_options; }
  HDR_FTR_DLG* GetHeaderFooterPage() const { return m_headerFooter; }

 private:
  QTabWidget* m_tabs;
  PAGE_OPTIONS_DLG* m_options;
  HDR_FTR_DLG* m_headerFooter;
};

}  // namespace vorrel
