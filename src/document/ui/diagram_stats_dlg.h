#pragma once

// Diagram Statistics: how many layers the document has and what the
// current layer holds. It changes nothing.

#include <QDialog>

namespace vorrel {

class ViewController;

struct DiagramStatistics {
  int layers = 0;
  int boxes = 0;
  int lines = 0;
  int pages = 0;

  static DiagramStatistics Of(ViewController& controller);
};

class DIAGRAM_STATS_DLG : public QDialog {
  Q_OBJECT

 public:
  explicit DIAGRAM_STATS_DLG(const DiagramStatistics& statistics, QWidget* parent = nullptr);
};

}  // namespace vorrel
