/*
 * Works in two steps: Of takes the counts from the controller into plain numbers, and the dialog
 * shows those numbers as labels above an OK button. The dialog keeps no link to the controller, so
 * what it shows is a snapshot from the time of the call.
 */
#include "document/ui/diagram_stats_dlg.h"

#include "lines/line_list.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/page_grid.h"
#include "platform/string_table.h"
#include "view/view_controller.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDiagramStatsTitle = 93707;
constexpr int kLayersText = 93708;
constexpr int kBoxesText = 93709;
constexpr int kLinesText = 93710;
constexpr int kPagesText = 93711;
}  // namespace

DiagramStatistics DiagramStatistics::Of(ViewController& controller) {
  DiagramStatistics statistics;
  statistics.layers = controller.GetLayerList().GetLayerCount();
  DiagramModel* model = controller.GetModel();
  // Without a current layer the layer count is still reported, and boxes, lines and pages stay 0.
  if (!model) return statistics;
  // A layer that lacks one of the lists keeps the 0 for it.
  if (const BoxList* boxes = model->GetBoxList()) statistics.boxes = boxes->CountObjects();
  if (const LineList* lines = model->GetConnectorLines()) statistics.lines = lines->CountObjects();
  int across = 0;
  int down = 0;
  model->GetPageGrid().GetColumnsRows(&across, &down);
  // The whole grid counts: 3 columns and 2 rows give 6 pages.
  statistics.pages = across * down;
  return statistics;
}

DIAGRAM_STATS_DLG::DIAGRAM_STATS_DLG(const DiagramStatistics& statistics, QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kDiagramStatsTitle));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Each caption is paired with its value here, and the order of the pairs is the order of the
  // rows.
  for (const auto& [text, value] : {std::pair{kLayersText, statistics.layers}, std::pair{kBoxesText, statistics.boxes},
                                    std::pair{kLinesText, statistics.lines}, std::pair{kPagesText, statistics.pages}})
    form->addRow(LoadResourceString(text), new QLabel(QString::number(value)));
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

}  // namespace vorrel
