#pragma once

// The modeless window of a running print job: document, layer, page,
// printer and port or file, a bar over the layers, and Cancel, which ends
// the job at the next page.

#include "engine/output/diagram_print_job.h"

#include <QDialog>

class QEventLoop;
class QLabel;
class QProgressBar;

namespace vorrel {

class PrintProgressDialog : public QDialog, public PrintJobMonitor {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 508;
  static constexpr int kHeadingItem = 2661;
  static constexpr int kDocumentItem = 2662;
  static constexpr int kLayerItem = 2663;
  static constexpr int kPageItem = 2664;
  static constexpr int kPrinterItem = 2665;
  static constexpr int kPortItem = 2666;
  static constexpr int kProgressItem = 2669;

  explicit PrintProgressDialog(QWidget* parent);

  void SetJobTexts(const QString& document, const QString& printer, const QString& port);
  QString GetItemText(int item) const;
  QProgressBar* GetProgressBar() const { return m_progress; }
  // As the user's click on Cancel.
  void Cancel();
  // How long each layer waits once current, in milliseconds; none by default.
  void SetLayerPause(int milliseconds) { m_layerPause = milliseconds; }

  void BeginLayers(int count) override;
  void StepLayer() override;
  void ShowPage(const QString& layerName, const QString& pageText) override;
  bool Continue() override;
  void SettleLayer() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Item(int item) const;

  QProgressBar* m_progress;
  bool m_cancelled = false;
  int m_layerPause = 0;
  QEventLoop* m_pauseLoop = nullptr;  // while a layer waits
};

}  // namespace vorrel
