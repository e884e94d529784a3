/*
 * Shows how far a print job has come and carries the user's Cancel back to it. The job calls in
 * through the PrintJobMonitor methods: BeginLayers sets up the bar, StepLayer, ShowPage and
 * SettleLayer follow the layers and pages, and Continue tells whether to go on. Cancel only sets a
 * flag and ends a running pause; the job stops when it next asks Continue.
 */
#include "windows/widgets/print_progress_dialog.h"

#include "engine/platform/string_table.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// The labels in front of the items, in item order.
constexpr int kDocumentLabel = 91202;
constexpr int kLayerLabel = 91203;
constexpr int kPageLabel = 91204;
constexpr int kPrinterLabel = 91205;
constexpr int kPortLabel = 91206;
constexpr int kPrintProgressCaptionId = 91218;
}  // namespace

PrintProgressDialog::PrintProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), m_progress(new QProgressBar(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setModal(false);
  setWindowTitle(LoadResourceString(kPrintProgressCaptionId));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(LoadResourceString(kHeadingItem), this);
  heading->setObjectName(QStringLiteral("item%1").arg(kHeadingItem));
  layout->addWidget(heading);
  auto* form = new QFormLayout;
  const std::pair<int, int> rows[] = {{kDocumentItem, kDocumentLabel},
                                      {kLayerItem, kLayerLabel},
                                      {kPageItem, kPageLabel},
                                      {kPrinterItem, kPrinterLabel},
                                      {kPortItem, kPortLabel}};
  // Each value label is named after its item number, such as "item2662" for the document. Item
  // finds the labels by these names, so both places must build them alike.
  for (const auto& [item, label] : rows) {
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("item%1").arg(item));
    form->addRow(LoadResourceString(label), value);
  }
  layout->addLayout(form);
  m_progress->setObjectName(QStringLiteral("item%1").arg(kProgressItem));
  layout->addWidget(m_progress);
  // The bar shows once the job knows how many layers it prints.
  m_progress->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &PrintProgressDialog::Cancel);
  layout->addWidget(buttons);
}

// Finds labels only: the progress bar's number gives null, as does an unknown one, and GetItemText
// then returns an empty string.
QLabel* PrintProgressDialog::Item(int item) const { return findChild<QLabel*>(QStringLiteral("item%1").arg(item)); }

QString PrintProgressDialog::GetItemText(int item) const {
  const QLabel* label = Item(item);
  return label ? label->text() : QString();
}

void PrintProgressDialog::SetJobTexts(const QString& document, const QString& printer, const QString& port) {
  Item(kDocumentItem)->setText(document);
  Item(kPrinterItem)->setText(printer);
  Item(kPortItem)->setText(port);
}

void PrintProgressDialog::BeginLayers(int count) {
  // A count of 0 gives the range 0 to 0, which Qt shows as a busy bar without a percentage.
  m_progress->setRange(0, count);
  m_progress->setValue(0);
  m_progress->show();
}

void PrintProgressDialog::showEvent(QShowEvent* event) {
  // Over the middle of the window it reports on.
  if (const QWidget* owner = parentWidget()) {
    // The size must be settled before the move, which uses half of it: for an owner centred at
    // (800, 500) and a 300 by 200 dialog, the corner goes to (651, 401).
    adjustSize();
    move(owner->mapToGlobal(owner->rect().center()) - rect().center());
  }
  QDialog::showEvent(event);
}

void PrintProgressDialog::StepLayer() { m_progress->setValue(m_progress->value() + 1); }

void PrintProgressDialog::ShowPage(const QString& layerName, const QString& pageText) {
  Item(kLayerItem)->setText(layerName);
  Item(kPageItem)->setText(pageText);
}

void PrintProgressDialog::Cancel() {
  // The flag is not reset, so after a Cancel each later Continue returns false and SettleLayer no
  // longer waits.
  m_cancelled = true;
  if (m_pauseLoop) m_pauseLoop->quit();
}

void PrintProgressDialog::SettleLayer() {
  if (m_layerPause <= 0 || m_cancelled) return;
  // The windows keep working meanwhile: the layer is drawn, and Cancel
  // ends the wait.
  QEventLoop wait;
  QTimer::singleShot(m_layerPause, &wait, &QEventLoop::quit);
  // Cancel reaches the loop through this pointer while exec runs. The loop lives on the stack, so
  // the pointer must be cleared before the function returns.
  m_pauseLoop = &wait;
  wait.exec();
  m_pauseLoop = nullptr;
}

bool PrintProgressDialog::Continue() {
  // The windows stay alive between pages, and Cancel can be clicked.
  QCoreApplication::processEvents();
  return !m_cancelled;
}

}  // namespace vorrel
