/*
 * Builds a small dialog around one progress bar, which starts in the busy state and switches
 * between that and a measured one with each progress report.
 */
#include "control/ui/download_progress_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kDownloadingTitle = 43006;
}  // namespace

CDownloadProgressDlg::CDownloadProgressDlg(QWidget* parent) : QDialog(parent), m_bar(new QProgressBar(this)) {
  SetControlId(this, kDialogId);
  setWindowTitle(LoadResourceString(kDownloadingTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(LoadResourceString(kDownloadingTitle), this));
  m_bar->setRange(0, 0);
  layout->addWidget(m_bar);
}

void CDownloadProgressDlg::SetProgress(qint64 received, qint64 total) {
  if (total <= 0) {
    m_bar->setRange(0, 0);
    return;
  }
  // In thousandths, as a bar counts in ints.
  m_bar->setRange(0, 1000);
  // Multiplies in 64 bits before dividing: 1500 of 3000 bytes gives 500. The cap keeps the value
  // at 1000 or less.
  m_bar->setValue(static_cast<int>(std::min<qint64>(received, total) * 1000 / total));
}

}  // namespace vorrel
