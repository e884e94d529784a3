/*
 * Builds a page with a header group and a footer group, each with three preview lines, a list of
 * predefined layouts and a button for free editing. Choosing a layout or accepting the custom
 * dialog changes the page's own header or footer record, and the previews are then refilled from
 * both records. Nothing reaches the page options until SaveOptions copies the records back. The
 * selected line of each group decides which three texts a layout overwrites.
 */
#include "windows/output/hdr_ftr_dlg.h"

#include "engine/model/page_options.h"
#include "engine/platform/string_table.h"
#include "windows/output/custom_hdr_dlg.h"
#include "windows/output/hdr_wnd.h"
#include "windows/widgets/control_messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vorrel {

namespace {
enum HeaderFooterPageTextId {
  kHdrFtrPageCaption = 43401,
  kHdrFtrNoneText = 43436,
  kHdrFtrJoinFormat,        // "%s %s %s"
  kHdrFtrPageOfPagesFormat, // "%s of %s"
  kHdrFtrPreparedByFormat,  // "Prepared by %s"
  // The numbering restarts here and runs from 43430 to 43435, just below the first block's 43436
  // to 43439. An entry added at the end would take the value of kHdrFtrNoneText, and one added in
  // the middle would shift the ids after it.
  kHdrFtrHeaderGroup = 43430,
  kHdrFtrFooterGroup,
  kHdrFtrHeaderListLabel,
  kHdrFtrFooterListLabel,
  kHdrFtrCustomHeaderText,
  kHdrFtrCustomFooterText,
};
constexpr int kHdrFtrGroupSize = 3;

// The format with each "%s" replaced by the next argument.
QString HdrFtrFill(const QString& format, std::initializer_list<QString> arguments) {
  // One pass from left to right, so a "%s" inside an inserted argument is not replaced in turn.
  // When the arguments run out, further "%s" stay in the text. "%s of %s" with "&[Page]" and
  // "&[Pages]" gives "&[Page] of &[Pages]".
  QString result;
  auto next = arguments.begin();
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's' && next != arguments.end()) {
      result += *next++;
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

QString HdrFtrCode(const char16_t* code) { return QString::fromUtf16(code); }
}  // namespace

void HDR_FTR_DLG::GetPredefinedTexts(int item, QString& left, QString& centre, QString& right) {
  const QString page = HdrFtrCode(u"&[Page]");
  const QString date = HdrFtrCode(u"&[Date]");
  const QString company = HdrFtrCode(u"&[CompanyName]");
  const QString layer = HdrFtrCode(u"&[LayerName]");
  const QString map = HdrFtrCode(u"&[Map]");
  const QString user = HdrFtrCode(u"&[UserName]");
  // Cleared first, so that item 0 or an unknown number yields three empty texts, and the layouts
  // that set only the centre leave nothing of the caller's old texts at the sides.
  left.clear();
  centre.clear();
  right.clear();
  switch (item) {
    case 1:
      centre = page;
      break;
    case 2:
      centre = HdrFtrFill(LoadResourceString(kHdrFtrPageOfPagesFormat), {page, HdrFtrCode(u"&[Pages]")});
      break;
    case 3:
      left = company, centre = date, right = page;
      break;
    case 4:
      left = layer, centre = company, right = page;
      break;
    case 5:
      left = layer, centre = date, right = page;
      break;
    case 6:
      left = layer, centre = date, right = page + u' ' + map;
      break;
    case 7:
      left = user + QStringLiteral(", ") + company, centre = date, right = layer + u' ' + page;
      break;
    case 8:
      left = HdrFtrFill(LoadResourceString(kHdrFtrPreparedByFormat), {user}), centre = date, right = page;
      break;
    case 9:
      left = HdrFtrCode(u"&[DocName]"), centre = date, right = page + u' ' + map;
      break;
    default:
      break;
  }
}

HDR_FTR_DLG::HDR_FTR_DLG(QWidget* parent) : QWidget(parent) {
  setWindowTitle(LoadResourceString(kHdrFtrPageCaption));
  auto* grid = new QGridLayout(this);
  for (int group = 0; group < 2; ++group) {
    const bool header = group == 0;
    auto* box = new QGroupBox(LoadResourceString(header ? kHdrFtrHeaderGroup : kHdrFtrFooterGroup), this);
    auto* inner = new QGridLayout(box);
    for (int line = 0; line < kHdrFtrGroupSize; ++line) {
      // Previews are numbered through both groups: the footer's last line is 1 * 3 + 2 = 5. The
      // click handler captures this number by value, as the loop variables are gone when it runs.
      const int preview = group * kHdrFtrGroupSize + line;
      auto* window = new HDR_WND(box);
      SetControlId(window, kPreviewIds[static_cast<std::size_t>(preview)]);
      connect(window, &HDR_WND::clicked, this, [this, preview] { SelectPreview(preview); });
      inner->addWidget(window, line, 0, 1, 2);
      m_previews[static_cast<std::size_t>(preview)] = window;
    }
    inner->addWidget(new QLabel(LoadResourceString(header ? kHdrFtrHeaderListLabel : kHdrFtrFooterListLabel), box), 3,
                     0, 1, 2);
    auto* list = new QListWidget(box);
    SetControlId(list, header ? kHeaderListId : kFooterListId);
    inner->addWidget(list, 4, 0);
    auto* custom = new QPushButton(LoadResourceString(header ? kHdrFtrCustomHeaderText : kHdrFtrCustomFooterText), box);
    // Keeps the button from becoming the default button of the surrounding dialog when it gets the
    // focus.
    custom->setAutoDefault(false);
    SetControlId(custom, header ? kCustomHeaderButton : kCustomFooterButton);
    inner->addWidget(custom, 4, 1, Qt::AlignTop);
    connect(custom, &QPushButton::clicked, this, [this, header] { RunCustomDialog(header); });
    // A click chooses an item again after another line was selected.
    connect(list, &QListWidget::currentRowChanged, this, [this, header](int row) { ChoosePredefined(header, row); });
    // A click on a new row sets off both connections and writes the same texts twice, with the
    // same result.
    connect(list, &QListWidget::itemClicked, this,
            [this, header, list](QListWidgetItem* item) { ChoosePredefined(header, list->row(item)); });
    (header ? m_headerList : m_footerList) = list;
    (header ? m_customHeader : m_customFooter) = custom;
    grid->addWidget(box, group, 0);
  }
  m_previews[static_cast<std::size_t>(m_headerLine)]->SetSelected(true);
  m_previews[static_cast<std::size_t>(kHdrFtrGroupSize + m_footerLine)]->SetSelected(true);
  FillPredefinedList(m_headerList);
  FillPredefinedList(m_footerList);
  ShowPreviews();
}

void HDR_FTR_DLG::FillPredefinedList(QListWidget* list) {
  // The lists are already connected when they are filled. Without the blocker, setting the current
  // row would run ChoosePredefined and overwrite the selected line.
  const QSignalBlocker quiet(list);
  list->clear();
  // The empty layout takes row 0, so a row number equals the item number that ChoosePredefined and
  // GetPredefinedTexts expect.
  list->addItem(LoadResourceString(kHdrFtrNoneText));
  const QString join = LoadResourceString(kHdrFtrJoinFormat);
  for (int item = 1; item <= kPredefinedCount; ++item) {
    QString left;
    QString centre;
    QString right;
    GetPredefinedTexts(item, left, centre, right);
    // The page's own copy expands the codes with its sample values.
    list->addItem(HdrFtrFill(join, {m_header.ExpandFieldCodes(left), m_header.ExpandFieldCodes(centre),
                                    m_header.ExpandFieldCodes(right)}));
  }
  list->setCurrentRow(0);
}

// Replaces both records but leaves the selected lines and the current rows of the lists alone, so
// a list's current row need not match the loaded texts.
void HDR_FTR_DLG::LoadOptions(const PageOptions& options) {
  m_header.CopyFrom(options.header);
  m_footer.CopyFrom(options.footer);
  ShowPreviews();
}

void HDR_FTR_DLG::SaveOptions(PageOptions& options) const {
  options.header.CopyFrom(m_header);
  options.footer.CopyFrom(m_footer);
}

void HDR_FTR_DLG::ShowPreviews() {
  for (int preview = 0; preview < kPreviewCount; ++preview) {
    const HeaderFooter& record = preview < kHdrFtrGroupSize ? m_header : m_footer;
    const int line = preview % kHdrFtrGroupSize;
    m_previews[static_cast<std::size_t>(preview)]->SetTexts(record.GetLeftText(line), record.GetCentreText(line),
                                                            record.GetRightText(line));
  }
}

void HDR_FTR_DLG::SelectPreview(int preview) {
  if (preview < 0 || preview >= kPreviewCount) return;
  // Only the group of the given preview is touched. Preview 4 is in group 1, so previews 3 to 5
  // are updated, 4 alone is marked and the footer line becomes 1, while the header keeps its
  // selection.
  const int group = preview / kHdrFtrGroupSize;
  for (int line = 0; line < kHdrFtrGroupSize; ++line)
    m_previews[static_cast<std::size_t>(group * kHdrFtrGroupSize + line)]->SetSelected(
        group * kHdrFtrGroupSize + line == preview);
  (group == 0 ? m_headerLine : m_footerLine) = preview % kHdrFtrGroupSize;
}

void HDR_FTR_DLG::ChoosePredefined(bool header, int item) {
  // A list without a current row reports -1, which must not clear the selected line as item 0
  // does.
  if (item < 0 || item > kPredefinedCount) return;
  QString left;
  QString centre;
  QString right;
  GetPredefinedTexts(item, left, centre, right);
  HeaderFooter& record = header ? m_header : m_footer;
  // Slot by slot: a record read from an older file may hold fewer texts.
  const int line = header ? m_headerLine : m_footerLine;
  record.SetText(3 * line, left);
  record.SetText(3 * line + 1, centre);
  record.SetText(3 * line + 2, right);
  ShowPreviews();
}

void HDR_FTR_DLG::RunCustomDialog(bool header) {
  HeaderFooter& record = header ? m_header : m_footer;
  CUSTOM_HDR_DLG dialog(LoadResourceString(header ? kHdrFtrHeaderGroup : kHdrFtrFooterGroup), record, m_customNames,
                        this);
  // The record takes over the dialog's result only on acceptance. It is then replaced as a whole,
  // not just in the selected line.
  if (dialog.exec() != QDialog::Accepted) return;
  record.CopyFrom(dialog.GetHeaderFooter());
  ShowPreviews();
}

}  // namespace vorrel
