// The zoom steps of the view and the split and zoom that a document brings
// to its frame after it was read.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorrel {

namespace {
// Documents before this version store no split; their frame takes the
// preferences' default.
constexpr int kFirstStoredSplitVersion = 6329;
constexpr float kWholeSplit = static_cast<float>(kSplitterRatioWhole);

// A split ratio read from a file or reported by a frame: a share of the
// whole frame, or not set (-1) for anything that is not one.
float SaneSplitRatio(float ratio) {
  if (!std::isfinite(ratio) || ratio < 0) return LayerList::kNoSplitRatio;
  return std::min(ratio, kWholeSplit);
}

int SaneSplitOrientation(int orientation) {
  return orientation == LayerList::kSplitStacked ? LayerList::kSplitStacked : LayerList::kSplitSideBySide;
}

bool HasBoxes(const DiagramModel* model) {
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  return boxes && boxes->GetCount() > 0;
}
}  // namespace

void ViewController::ZoomBy(int delta) {
  const int current = m_zoom.GetPercent();
  const auto wanted =
      static_cast<int>(std::clamp<qint64>(static_cast<qint64>(current) + delta, kMinStepPercent, kMaxStepPercent));
  if (wanted == current) return;
  m_zoom.SetPercent(wanted);
  UpdateViewExtent();
  InvalidateView();
}

int ViewController::FitInWindow(int largestPercent, bool belowOnePercent) {
  DiagramModel* model = GetModel();
  if (!model || !m_viewWnd) return m_zoom.GetPercent();
  int pageWidth = 0, pageHeight = 0, columns = 0, rows = 0;
  const PageGrid& grid = model->GetPageGrid();
  grid.GetPageSize(&pageWidth, &pageHeight);
  grid.GetColumnsRows(&columns, &rows);
  const qint64 areaWidth = qint64(pageWidth) * columns;
  const qint64 areaHeight = qint64(pageHeight) * rows;
  // At the zoom that fits, nothing scrolls: the scroll bars go.
  const Rect client = m_viewWnd->GetUnscrolledClientRect();
  // A damaged file can give an empty page area: the zoom stays.
  if (areaWidth <= 0 || areaHeight <= 0 || client.Width() <= 0 || client.Height() <= 0) return m_zoom.GetPercent();
  const qint64 across = qint64(client.Width()) * ViewZoom::kFullSize / areaWidth;
  const qint64 down = qint64(client.Height()) * ViewZoom::kFullSize / areaHeight;
  const qint64 percent = std::min(across, down);
  if (percent >= 1 || !belowOnePercent) {
    m_zoom.SetPercent(static_cast<int>(std::clamp<qint64>(percent, 1, largestPercent)));
  } else {
    // 1 % shrunk until the pages fit: at 1 % they are a hundredth of their
    // size, so each divisor more takes off another hundredth of that.
    const auto shrink = [](qint64 area, int clientSize) {
      const qint64 onePercent = qint64(clientSize) * ViewZoom::kFullSize;
      return (area + onePercent - 1) / onePercent;
    };
    const qint64 divisor = std::max(shrink(areaWidth, client.Width()), shrink(areaHeight, client.Height()));
    m_zoom.SetPercentBelowOne(static_cast<int>(std::min<qint64>(divisor, INT_MAX)));
  }
  UpdateViewExtent();
  // Whatever part of the pages the view showed before, it shows all now.
  m_viewWnd->ScrollToPosition(Point());
  InvalidateView();
  return m_zoom.GetPercent();
}

void ViewController::SetSplitRatio(float ratio) { m_layers->SetSplitRatio(SaneSplitRatio(ratio)); }

float ViewController::GetSplitRatio() const { return m_layers->GetSplitRatio(); }

void ViewController::SetSplitOrientation(int orientation) {
  m_layers->SetSplitOrientation(SaneSplitOrientation(orientation));
}

int ViewController::GetSplitOrientation() const { return m_layers->GetSplitOrientation(); }

void ViewController::ApplyLayerZoom(const DiagramModel& model) {
  const int percent = ViewZoom::ClampStoredPercent(model.GetProperties().defaultZoom);
  m_zoom.SetPercent(percent);
  PostMessage(GetFrame(), kMsgZoomChanged, static_cast<WPARAM>(percent));
}

void ViewController::FixUpZoomAfterLoad() {
  DiagramModel* model = GetModel();
  if (GetFileVersion() < kFirstStoredSplitVersion) {
    if (!m_viewState[kImportedSettingsWord]) SetSplitRatio(static_cast<float>(GetPreferences().general.splitterRatio));
    return;
  }
  float ratio = SaneSplitRatio(m_layers->GetSplitRatio());
  if (ratio == LayerList::kNoSplitRatio && model)
    ratio = SaneSplitRatio(model->GetProperties().defaultSplitterPosition * kWholeSplit);
  m_layers->SetSplitRatio(ratio);
  const int orientation = SaneSplitOrientation(m_layers->GetSplitOrientation());
  m_layers->SetSplitOrientation(orientation);
  if (ratio >= 0) {
    if (m_viewState[kImportedOrientationWord]) return;
    SendMessage(GetFrame(), kMsgRestorePaneLayout, static_cast<WPARAM>(static_cast<int>(ratio)), orientation);
    if (model && !HasBoxes(model)) ApplyLayerZoom(*model);
    return;
  }
  SendMessage(GetFrame(), kMsgRestorePaneLayout, static_cast<WPARAM>(-1), 0);
  if (model && !HasBoxes(model) && !m_viewState[kImportedZoomWord]) ApplyLayerZoom(*model);
}

}  // namespace vorrel
