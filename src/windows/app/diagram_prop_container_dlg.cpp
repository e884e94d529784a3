/*
 * Runs a two-page dialog over value copies of a diagram's properties and page grid. Both pages are
 * bound to the same copies, so their Apply and GetDefaults leave the layer's records alone until
 * accept reaches Store. The order in accept matters: the zoom entry is checked first, then both
 * pages are applied, and then Store compares the copies with the layer, records the undo step and
 * overwrites the records.
 */
#include "windows/app/diagram_prop_container_dlg.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/string_table.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/app/diagram_fill_dlg.h"
#include "windows/app/diagram_spacing_page.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/message_box_notice.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kContainerPropertiesTabText = 42601;  // "Properties"
constexpr int kContainerBackgroundTabText = 42602;  // "Background"
constexpr int kContainerGetDefaultsText = 42629;    // "Get Defaults"
constexpr int kContainerZoomRefusedText = 42628;
constexpr int kDiagramCaptionId = 42623;   // "Diagram Properties"
constexpr int kDiagramTopicId = 290;       // "diagramproperties.htm"

// What the layout depends on: the distances, the line offsets and
// automatic pagination.
bool LayoutValuesDiffer(const ModelProperties& a, const ModelProperties& b) {
  // The zoom, the splitter position, the hidden goto lines and the background are left out, so a
  // change to those alone asks for no new layout.
  return a.boxDistance != b.boxDistance || a.gotoLineDistance != b.gotoLineDistance ||
         a.lineOffset1 != b.lineOffset1 || a.lineOffset2 != b.lineOffset2 ||
         a.automaticPagination != b.automaticPagination;
}

bool GridValuesDiffer(const PageGrid& a, const PageGrid& b) {
  return a.GetGridSpacing() != b.GetGridSpacing() || a.GetShowGrid() != b.GetShowGrid() ||
         a.GetShowLockedBoxes() != b.GetShowLockedBoxes() || a.GetShowPageBreaks() != b.GetShowPageBreaks();
}
}  // namespace

DiagramPropertiesContainer::DiagramPropertiesContainer(const ModelProperties& properties, const PageGrid& grid,
                                                       const Setup& setup, QWidget* parent)
    : PlacedDialog(parent),
      m_properties(properties),
      m_grid(grid),
      m_spacing(new DiagramSpacingPage),
      m_fill(new DIAGRAM_FILL_DLG),
      m_tabs(new QTabWidget(this)) {
  setWindowTitle(LoadResourceString(setup.caption));
  RememberPlace(setup.rectKey);
  SetHelpTopic(setup.helpTopic);
  SetControlId(m_tabs, kTabControl);
  m_tabs->addTab(m_spacing, LoadResourceString(kContainerPropertiesTabText));
  m_tabs->addTab(m_fill, LoadResourceString(kContainerBackgroundTabText));
  // Both pages must be bound before they load, since loading an unbound spacing page does nothing.
  m_spacing->Bind(&m_properties, &m_grid);
  m_fill->Bind(&m_properties);
  m_spacing->Load();
  m_fill->OnLoad();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (setup.getDefaults) {
    // A button with the reset role emits neither accepted nor rejected, so the dialog stays open.
    // Without it m_getDefaults stays null.
    m_getDefaults = buttons->addButton(LoadResourceString(kContainerGetDefaultsText), QDialogButtonBox::ResetRole);
    SetControlId(m_getDefaults, kGetDefaultsButton);
    connect(m_getDefaults, &QPushButton::clicked, this, &DiagramPropertiesContainer::OnGetDefaults);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &DiagramPropertiesContainer::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Qt deletes the pages in the QWidget destructor, after m_properties and m_grid are gone, so the
// page destructors must not touch the bound copies.
DiagramPropertiesContainer::~DiagramPropertiesContainer() = default;

// Loading refills the whole page from the copies, so entries on it that were not yet applied are
// dropped, even where the defaults do not cover them.
void DiagramPropertiesContainer::OnGetDefaults() {
  if (m_tabs->currentIndex() == 0) {
    m_spacing->GetDefaults();
    m_spacing->Load();
  } else {
    m_fill->GetDefaults();
    m_fill->OnLoad();
  }
}

void DiagramPropertiesContainer::accept() {
  if (m_spacing->ReadZoom() == 0) {
    // Nothing is stored while the entry is refused; the dialog stays open.
    const QString text = LoadResourceString(kContainerZoomRefusedText);
    if (m_notice) {
      m_notice->ShowMessage(text);
    } else {
      MessageBoxNotice notice(this);
      notice.ShowMessage(text);
    }
    m_tabs->setCurrentIndex(0);
    return;
  }
  // The pages write different fields of the shared copy. The fill page's result is dropped because
  // it is always 0.
  const int relayout = m_spacing->Apply();
  m_fill->Apply();
  Store(relayout);
  QDialog::accept();
}

// The layer is held by reference and has to outlive the dialog.
DIAGRAM_PROP_CONTAINER_DLG::DIAGRAM_PROP_CONTAINER_DLG(DiagramModel& layer, QWidget* parent)
    : DiagramPropertiesContainer(layer.GetProperties(), layer.GetPageGrid(),
                                 {kDiagramCaptionId, kRectKey, kDiagramTopicId, true}, parent),
      m_layer(layer) {
  GetSpacingPage().HideSplitterAndZoom();
}

void DIAGRAM_PROP_CONTAINER_DLG::Store(int relayout) {
  // Values that Get Defaults brought in count as changes too: the working
  // copies are compared with the layer's records.
  const ModelProperties& before = m_layer.GetProperties();
  // The page's own result is not enough: if Get Defaults turns a box distance of 10 into 20, the
  // page loads 20, finds nothing to change and returns 0, while the layer still holds 10.
  m_relayout = relayout != 0 || LayoutValuesDiffer(m_properties, before) ? 1 : 0;
  const bool changed = !(m_properties == before) || GridValuesDiffer(m_grid, m_layer.GetPageGrid());
  if (!changed) return;
  LayerList* layers = m_layer.GetLayerList();
  if (ViewController* controller = layers ? layers->GetController() : nullptr)
    controller->RecordUndo(kUndoDiagramData, -1, nullptr, 0, 0, -1, QString());
  // The undo step has to be recorded before this line, while the layer still holds the old values.
  // From here on, before refers to the new ones.
  m_layer.GetProperties() = m_properties;
  m_layer.GetPageGrid() = m_grid;
  // Set again after the assignment, so the stored grid belongs to this layer whatever owner the
  // copy carried.
  m_layer.GetPageGrid().SetOwner(&m_layer);
  m_layer.ApplyExtrasToDisplay();
}

}  // namespace vorrel
