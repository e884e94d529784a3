#pragma once

// The "Header/Footer" page of the page layout sheet. It works on its own
// copies of the header and the footer: six previews show their lines with
// the field codes expanded to sample values, a click selects the line the
// predefined lists write into, and "Custom Header..." and "Custom
// Footer..." edit all nine texts, the font, colour and location of one.

#include "engine/model/header_footer.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QListWidget;
class QPushButton;

namespace vorrel {

class HDR_WND;
class PageOptions;

class HDR_FTR_DLG : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 408;
  static constexpr int kHeaderListId = 2570;
  static constexpr int kFooterListId = 2571;
  static constexpr int kCustomHeaderButton = 2572;
  static constexpr int kCustomFooterButton = 2573;
  // The preview lines: the header's three, then the footer's.
  static constexpr int kPreviewCount = 6;
  static constexpr std::array<int, kPreviewCount> kPreviewIds = {2355, 2359, 2360, 2361, 2362, 2363};
  // Items of the predefined lists after "(none)".
  static constexpr int kPredefinedCount = 9;

  explicit HDR_FTR_DLG(QWidget* parent = nullptr);

  // The left, centre and right texts (with their codes) of predefined
  // layout 1 to 9; empty texts for any other item.
  static void GetPredefinedTexts(int item, QString& left, QString& centre, QString& right);

  void SetCustomPropertyNames(const QStringList& names) { m_customNames = names; }
  void LoadOptions(const PageOptions& options);
  void SaveOptions(PageOptions& options) const;

  // Makes preview 0 to 5 the selected line of its group.
  void SelectPreview(int preview);
  // Writes predefined item 0 ("(none)") to 9 into the selected line.
  void ChoosePredefined(bool header, int item);
  // Runs "Custom Header..." or "Custom Footer...".
  void RunCustomDialog(bool header);

  const HeaderFooter& GetHeader() const { return m_header; }
  const HeaderFooter& GetFooter() const { return m_footer; }
  int GetHeaderLine() const { return m_headerLine; }
  int GetFooterLine() const { return m_footerLine; }
  HDR_WND* GetPreview(int preview) const { return m_previews.at(static_cast<std::size_t>(preview)); }
  QListWidget* GetPredefinedList(bool header) const { return header ? m_headerList : m_footerList; }
  QPushButton* GetCustomButton(bool header) const { return header ? m_customHeader : m_customFooter; }

 private:
  void FillPredefinedList(QListWidget* list);
  void ShowPreviews();

  HeaderFooter m_header;
  HeaderFooter m_footer;
  QStringList m_customNames;
  int m_headerLine = 0;
  int m_footerLine = 2;
  std::array<HDR_WND*, kPreviewCount> m_previews{};
  QListWidget* m_headerList = nullptr;
  QListWidget* m_footerList = nullptr;
  QPushButton* m_customHeader = nullptr;
  QPushButton* m_customFooter = nullptr;
};

}  // namespace vorrel
