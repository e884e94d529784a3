/*
 * Runs a Qt file dialog, with or without an option panel, and hands back what was chosen. The
 * runner turns a request into flags and a template id, has the panel built, then blocks in exec().
 * The first show event loads the settings into the panel, and after that each filter change
 * rewrites the file name and the panel's visible controls. The check boxes write straight into the
 * shared settings, so a click stays in force even when the dialog is cancelled.
 */
#include "windows/widgets/file_dialog.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/file_functions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vorrel {

namespace {

// Bits of the constructor's flags argument, which the runner below puts together.
constexpr int kAllowMultipleSelection = 0x200;
constexpr int kPromptBeforeOverwrite = 0x2;

constexpr int kOutputFilePerPageText = 91006;
constexpr int kDrillDownText = 91007;
constexpr int kBatchTypeText = 91008;
constexpr int kBatchParametersText = 91009;
constexpr int kKeepDocumentsOpenedText = 91010;
constexpr int kConvertOptionBoxesText = 91011;

// The batch processor's choices, as the program names them.
const char* const kBatchTypes[] = {"OpenDocument", "PrintDiagram", "PrintEditor"};

// The export panel's "Output File per Page" belongs to the page images
// (FileFilterList::kFirstPageImageFilter on); the fourth and fifth filters
// are the two spreadsheet forms.
constexpr int kStepTableFilter = 4;
constexpr int kDatasheetFilter = 5;
// The import panel's switch belongs to old release files, the second filter.
constexpr int kOldReleaseFilter = 2;

// Descriptions and patterns alternate in the filter string.
QStringList SplitFilter(const QString& filter, QStringList* extensions) {
  // "Text|*.txt|All|*.*|" splits into five parts, the last one empty; the loop takes whole pairs
  // only, giving the names Text and All and the extensions "txt" and "*". mid(2) drops the leading
  // "*." and so counts on each pattern starting with it.
  const QStringList parts = filter.split(u'|');
  QStringList names;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    names.append(parts[i]);
    extensions->append(parts[i + 1].mid(2));
  }
  return names;
}

}  // namespace

FILE_DIALOG::FILE_DIALOG(bool open, const QString& defaultExtension, const QString& fileName, int flags,
                         const QString& filter, QWidget* parent)
    : QFileDialog(parent), m_initialName(fileName) {
  // BuildPanel adds its row to the dialog's own grid layout, which a native dialog would not
  // offer.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (open)
    setFileMode((flags & kAllowMultipleSelection) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  else
    setFileMode(QFileDialog::AnyFile);
  // Qt's option has the opposite sense of the flag, hence the negation.
  setOption(QFileDialog::DontConfirmOverwrite, !(flags & kPromptBeforeOverwrite));
  if (!defaultExtension.isEmpty()) setDefaultSuffix(defaultExtension);
  // The names and m_filterExtensions stay parallel: the extension of the filter at a position is
  // found at the same position.
  const QStringList names = SplitFilter(filter, &m_filterExtensions);
  if (!names.isEmpty()) setNameFilters(names);
  if (!fileName.isEmpty()) {
    const QString folder = GetDirectoryPart(fileName);
    if (!folder.isEmpty()) setDirectory(folder);
    selectFile(GetFileNamePart(fileName));
  }
  connect(this, &QFileDialog::filterSelected, this, [this] { OnTypeChange(); });
}

// Export is also the mode when no template was set, so the mode alone does not say whether there
// is a panel. That is why other methods test m_templateId as well.
void FILE_DIALOG::SetModeFromTemplate() {
  switch (m_templateId) {
    case kBatchTemplate:
      m_mode = kBatchMode;
      break;
    case kImportTemplate:
      m_mode = kImportMode;
      break;
    default:
      m_mode = kExportMode;
      break;
  }
  if (m_templateId >= 0) BuildPanel();
}

QCheckBox* FILE_DIALOG::AddSwitch(QWidget* panel, int id, int textId, int* setting) {
  auto* box = new QCheckBox(LoadResourceString(textId), panel);
  // clicked comes from the user only, not from setChecked, so loading the boxes in OnInitDialog
  // does not write the settings again. The lambda keeps the pointer, so the setting must outlive
  // the dialog.
  connect(box, &QCheckBox::clicked, this, [setting](bool on) { *setting = on ? 1 : 0; });
  m_controls.insert(id, box);
  return box;
}

void FILE_DIALOG::BuildPanel() {
  // The non-native dialog lays itself out in a grid: the panel takes a
  // row of its own under the file list.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  // Without a grid no control is registered and GetControl returns null, which its callers check
  // for.
  if (!grid) return;
  FileDialogSettings& settings = GetFileDialogSettings();
  QWidget* panel = nullptr;
  if (m_mode == kBatchMode) {
    auto* group = new QGroupBox(LoadResourceString(kBatchParametersText), this);
    auto* column = new QVBoxLayout(group);
    column->addWidget(AddSwitch(group, kDrillDownBox, kDrillDownText, &settings.drillDown));
    column->addWidget(new QLabel(LoadResourceString(kBatchTypeText), group));
    m_batchTypeCombo = new QComboBox(group);
    m_controls.insert(kBatchTypeCombo, m_batchTypeCombo);
    column->addWidget(m_batchTypeCombo);
    column->addWidget(
        AddSwitch(group, kKeepDocumentsOpenedBox, kKeepDocumentsOpenedText, &settings.keepDocumentsOpened));
    connect(m_batchTypeCombo, &QComboBox::currentIndexChanged, this, [this](int i) { OnBatchTypeChanged(i); });
    panel = group;
  } else {
    panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_mode == kExportMode)
      column->addWidget(AddSwitch(panel, kOutputFilePerPageBox, kOutputFilePerPageText, &settings.outputFilePerPage));
    else
      column->addWidget(
          AddSwitch(panel, kConvertOptionBoxesBox, kConvertOptionBoxesText, &settings.convertOptionBoxesToLineText));
  }
  // rowCount() is the first index past the existing rows, so the panel covers nothing and spans
  // the full width.
  grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
}

void FILE_DIALOG::OnInitDialog() {
  m_initialised = true;
  const FileDialogSettings& settings = GetFileDialogSettings();
  const auto check = [this](int id, int on) {
    if (auto* box = qobject_cast<QCheckBox*>(GetControl(id))) box->setChecked(on != 0);
  };
  if (m_templateId >= 0) {
    if (m_mode == kExportMode) {
      check(kOutputFilePerPageBox, settings.outputFilePerPage);
      OnTypeChange();
    } else if (m_mode == kImportMode) {
      check(kConvertOptionBoxesBox, settings.convertOptionBoxesToLineText);
      OnTypeChange();
    } else if (m_batchTypeCombo) {
      check(kDrillDownBox, settings.drillDown);
      check(kKeepDocumentsOpenedBox, settings.keepDocumentsOpened);
      // Clearing and refilling the combo moves its current index; with the signals blocked,
      // OnBatchTypeChanged runs just once, by the explicit call below.
      const QSignalBlocker quiet(m_batchTypeCombo);
      m_batchTypeCombo->clear();
      for (const char* type : kBatchTypes) m_batchTypeCombo->addItem(QString::fromLatin1(type));
      m_batchTypeCombo->setCurrentIndex(0);
      m_batchType = 0;
      OnBatchTypeChanged(0);
    }
  }
  // The OnTypeChange calls above may already have set this from the preselected filter; clearing
  // it here leaves the answer to filters chosen while the dialog is open.
  m_datasheetChosen = 0;
  UpdateFileNameForFilter(0);
}

void FILE_DIALOG::showEvent(QShowEvent* event) {
  // Only the first show initialises; hiding and showing the dialog again keeps what the user has
  // set.
  if (!m_initialised) OnInitDialog();
  QFileDialog::showEvent(event);
}

void FILE_DIALOG::OnBatchTypeChanged(int selection) {
  m_batchType = selection;
  // Opened documents are always kept: the switch is for printing only.
  if (QWidget* keep = GetControl(kKeepDocumentsOpenedBox)) keep->setEnabled(selection != 0);
}

// Falls back to 1, the first filter, when the selected name is not in the list; the second filter
// gives 2.
int FILE_DIALOG::GetFilterIndex() const {
  const qsizetype position = nameFilters().indexOf(selectedNameFilter());
  return position < 0 ? 1 : static_cast<int>(position) + 1;
}

void FILE_DIALOG::OnTypeChange() {
  // The batch panel has nothing that depends on the filter, and its file name is left alone too.
  if (m_templateId >= 0 && m_mode == kBatchMode) return;
  const int n = GetFilterIndex();
  UpdateFileNameForFilter(n - 1);
  if (m_templateId < 0) return;
  if (m_mode == kExportMode) {
    if (QWidget* box = GetControl(kOutputFilePerPageBox)) box->setVisible(n >= FileFilterList::kFirstPageImageFilter);
    // Filters other than these two leave the last answer standing: choosing 5 and then 6 still
    // reports 1, while going on to 4 resets it to 0.
    if (n == kDatasheetFilter) m_datasheetChosen = 1;
    if (n == kStepTableFilter) m_datasheetChosen = 0;
  } else if (m_mode == kImportMode) {
    if (QWidget* box = GetControl(kConvertOptionBoxesBox)) box->setVisible(n == kOldReleaseFilter);
  }
}

void FILE_DIALOG::UpdateFileNameForFilter(int position) {
  // The initial name, not what the user typed, takes the new extension.
  QString name = RemoveFileExtension(m_initialName);
  // With "plan.old" as the initial name and "txt" at the position, the name becomes "plan.txt".
  // value() gives an empty string for a position outside the list instead of failing.
  if (!name.isEmpty()) name = GetFileNamePart(name + u'.' + m_filterExtensions.value(position));
  selectFile(name);
}

// --- The runner.

FileDialogResult FileDialogWindowRunner::Run(const FileDialogRequest& request) {
  int flags = kPromptBeforeOverwrite;
  if (request.multiple) flags |= kAllowMultipleSelection;
  FILE_DIALOG dialog(!request.save, QString(), request.fileName, flags, request.filter, m_parent);
  switch (request.mode) {
    case FileDialogRequest::kExportPanel:
      dialog.SetTemplate(FILE_DIALOG::kExportTemplate);
      break;
    case FileDialogRequest::kBatchPanel:
      dialog.SetTemplate(FILE_DIALOG::kBatchTemplate);
      break;
    case FileDialogRequest::kImportPanel:
      dialog.SetTemplate(FILE_DIALOG::kImportTemplate);
      break;
    default:
      break;
  }
  // Must follow SetTemplate, since it reads the template id, and come before exec(), so that the
  // panel exists when the first show fills it.
  dialog.SetModeFromTemplate();
  if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
  FileDialogResult result;
  result.accepted = dialog.exec() == QDialog::Accepted;
  // These two are filled in even after a cancel; batchType stays -1 unless the batch panel was
  // initialised. Paths and filter index are set only on acceptance.
  result.datasheetChosen = dialog.GetDatasheetChosen();
  result.batchType = dialog.GetBatchType();
  if (result.accepted) {
    result.paths = dialog.selectedFiles();
    result.filterIndex = dialog.GetFilterIndex();
  }
  return result;
}

}  // namespace vorrel
