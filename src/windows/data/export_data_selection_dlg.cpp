/*
 * Asks which layers an export covers: the current one, all of them, or those in a typed list of
 * numbers. Each radio button calls Choose, which keeps the choice and opens the number field for
 * the typed list alone. On OK, accept checks that field and closes the dialog only if the list can
 * be read.
 */
#include "windows/data/export_data_selection_dlg.h"

#include "engine/platform/string_table.h"
#include "engine/util/numeric_functions.h"
#include "windows/widgets/message_box_notice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kSelectionTitleId = 91816;
constexpr int kCurrentLayerId = 91817;
constexpr int kAllLayersId = 91815;
constexpr int kSelectedLayersId = 91818;
constexpr int kBadListId = 91802;
constexpr int kHintId = 91803;
}  // namespace

EXPORT_DATA_SELECTION_DLG::EXPORT_DATA_SELECTION_DLG(QList<int>& layers, QWidget* parent, UserNotice* notice)
    : QDialog(parent), m_layers(layers), m_notice(notice) {
  // Without a notice from the caller the dialog makes and owns one. A notice passed in is only
  // pointed to, so it must live as long as the dialog.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWindowTitle(LoadResourceString(kSelectionTitleId));
  m_current = new QRadioButton(LoadResourceString(kCurrentLayerId), this);
  m_all = new QRadioButton(LoadResourceString(kAllLayersId), this);
  m_selected = new QRadioButton(LoadResourceString(kSelectedLayersId), this);
  m_range = new QLineEdit(this);
  m_range->setEnabled(false);
  auto* hint = new QLabel(LoadResourceString(kHintId), this);
  hint->setWordWrap(true);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* widget :
       {static_cast<QWidget*>(m_current), static_cast<QWidget*>(m_all), static_cast<QWidget*>(m_selected),
        static_cast<QWidget*>(m_range), static_cast<QWidget*>(hint), static_cast<QWidget*>(box)})
    layout->addWidget(widget);
  // Qt sends clicked for a user's click but not for setChecked, so code that checks a button
  // itself must also call Choose.
  connect(m_current, &QRadioButton::clicked, this, [this] { Choose(kCurrentLayer); });
  connect(m_all, &QRadioButton::clicked, this, [this] { Choose(kAllLayers); });
  connect(m_selected, &QRadioButton::clicked, this, [this] { Choose(kSelectedLayers); });
  connect(box, &QDialogButtonBox::accepted, this, &EXPORT_DATA_SELECTION_DLG::accept);
  connect(box, &QDialogButtonBox::rejected, this, &EXPORT_DATA_SELECTION_DLG::reject);
}

EXPORT_DATA_SELECTION_DLG::~EXPORT_DATA_SELECTION_DLG() = default;

QRadioButton* EXPORT_DATA_SELECTION_DLG::Button(int id) const {
  switch (id) {
    case kCurrentLayer:
      return m_current;
    case kAllLayers:
      return m_all;
    case kSelectedLayers:
      return m_selected;
    default:
      return nullptr;
  }
}

void EXPORT_DATA_SELECTION_DLG::Choose(int id) {
  m_choice = id;
  m_range->setEnabled(id == kSelectedLayers);
}

void EXPORT_DATA_SELECTION_DLG::accept() {
  if (m_choice == kSelectedLayers) {
    // The text is read into a local list, so a bad entry leaves m_layers unchanged. Returning
    // without QDialog::accept keeps the dialog open for another try.
    QList<int> numbers;
    if (ParseNumberList(m_range->text().trimmed(), numbers) != 0) {
      m_notice->ShowMessage(LoadResourceString(kBadListId));
      return;
    }
    m_layers = numbers;
  }
  // For the current layer or all layers m_layers is not written, so its content counts only
  // together with the choice of selected layers.
  QDialog::accept();
}

}  // namespace vorrel
