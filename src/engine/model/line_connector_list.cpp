// The page connectors: the lettered markers where printed lines cross page
// breaks, drawn over the diagram on printed, previewed and exported pages.

#include "engine/model/line_connector_list.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_connector.h"
#include "engine/model/page_layout.h"
#include "engine/platform/cdc.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr int kLetterCount = 26;

// A colour index of the options, or the default where the options ask for
// no colour or name no palette entry.
COLORREF ConnectorColour(int index, int fallback, bool inColour) {
  return GetPaletteColor(inColour && index < kPaletteSize ? index : fallback);
}

// The current layer's font of the index, or the program's default font
// without a layer.
Font ConnectorFont(const LayerList& layers, int index) {
  LogFont logFont;
  if (DiagramModel* model = layers.GetCurrentLayer())
    logFont = model->GetFontTable().GetLogFont(index);
  else
    InitDefaultLogFont(logFont);
  return Font::FromLogFont(logFont);
}

}  // namespace

void LineConnectorList::DrawAll(CDC* dc) {
  if (!dc || !m_owner) return;
  const PageOptions& options = m_owner->GetPageLayout().options;
  if (!options.PrintsConnectors()) return;
  const bool inColour = (options.flags & PageOptions::kPrintInColour) != 0;
  const COLORREF fill = ConnectorColour(options.GetConnectorFill(), PageOptions::kDefaultConnectorFill, inColour);
  const COLORREF text = ConnectorColour(options.GetConnectorTextColour(), PageOptions::kDefaultConnectorText, inColour);

  const Brush oldBrush = dc->SelectObject(Brush::Solid(fill));
  const Pen oldPen = dc->SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
  const Font oldFont = dc->SelectObject(ConnectorFont(*m_owner, options.connectorFont));
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  const COLORREF oldText = dc->SetTextColor(text);

  int letter = 0;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    auto* marker = static_cast<LineConnector*>(e);
    if (letter == kLetterCount) letter = 0;
    if (!marker->show) continue;
    marker->SetShape(options.GetConnectorShape());
    marker->SetSize(options.GetConnectorSize());
    marker->ComputeMarkers();
    // Each page shows only the markers at its own edges; the letters count
    // every marker, so that both ends of a crossing share theirs.
    Rect reach = marker->firstMarker;
    reach.UnionRect(reach, marker->secondMarker);
    reach.InflateRect(LineConnector::kFirstMarkerNudge, LineConnector::kFirstMarkerNudge);
    if (dc->RectVisible(reach)) marker->Draw(*dc, QChar(static_cast<char16_t>(u'a' + letter)));
    ++letter;
  }

  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

}  // namespace vorrel
