#pragma once

// The viewer's Analyzer view: the shared Analyzer view, which plays the
// paths the document stores.

#include "windows/analyzer/analyzer_view.h"

namespace vorrel::viewer {

class VAnalizerView : public AnalyzerView {
  Q_OBJECT

 public:
  explicit VAnalizerView(QWidget* parent = nullptr) : AnalyzerView(parent) {}
};

}  // namespace vorrel::viewer
