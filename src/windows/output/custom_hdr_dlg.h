#pragma once

// "Custom Header..." and "Custom Footer...": the nine texts of a header or
// footer in three columns (left, centre, right section) of three lines,
// buttons that insert a field code or a custom property's placeholder into
// the field last clicked, the text colour and font, and on which pages the
// header or footer stands. The dialog edits its own copy; OK writes the
// controls into it and the caller takes it.

#include "engine/model/header_footer.h"
#include "engine/platform/log_font.h"
#include "engine/platform/message_target.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <array>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorrel {

class FontPanel;
class PageColorButton;

// A section field: a click tells the dialog that it became the active one.
class FIELD_WND : public QLineEdit {
  Q_OBJECT

 public:
  explicit FIELD_WND(QWidget* parent = nullptr) : QLineEdit(parent) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class CUSTOM_HDR_DLG : public QDialog, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 409;
  static constexpr int kFirstField = 2574;
  static constexpr int kFieldCount = 9;
  static constexpr int kFirstLocationRadio = 2370;  // All, First, Last Page
  static constexpr int kPropertyList = 2597;
  static constexpr int kAddButton = 2599;
  static constexpr int kColourButton = 2104;
  static constexpr int kDefaultTextColour = 40;
  // The code buttons and what each inserts.
  struct CodeButton {
    int id;
    int textId;
    const char16_t* code;
  };
  static const std::array<CodeButton, 10> kCodeButtons;

  CUSTOM_HDR_DLG(const QString& caption, const HeaderFooter& record, const QStringList& customPropertyNames,
                 QWidget* parent = nullptr);
  ~CUSTOM_HDR_DLG() override;

  // The slot of text field 0 to 8: field 3s + L holds line L of section s.
  static int SlotOfField(int field) { return 3 * (field % 3) + field / 3; }

  // Inserts the text at the start of the active field's selection and puts
  // the caret after it.
  void InsertIntoActiveField(const QString& text);
  int GetActiveField() const { return m_activeField; }
  const HeaderFooter& GetHeaderFooter() const { return m_record; }

  FIELD_WND* GetField(int field) const { return m_fields.at(static_cast<std::size_t>(field)); }
  QPushButton* GetCodeButton(int id) const;
  QPushButton* GetAddButton() const { return m_add; }
  QListWidget* GetPropertyList() const { return m_properties; }
  QRadioButton* GetLocationRadio(int location) const { return m_locations.at(static_cast<std::size_t>(location)); }
  PageColorButton* GetColourButton() const { return m_colour; }
  FontPanel* GetFontPanel() const { return m_fontPanel; }
  const LogFont& GetFont() const { return m_font; }
  int GetTextColour() const { return m_textColour; }

  void accept() override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 private:
  void Build(const QStringList& customPropertyNames);
  void OnAdd();

  HeaderFooter m_record;
  int m_activeField = 0;
  int m_textColour = kDefaultTextColour;
  LogFont m_font;
  std::array<FIELD_WND*, kFieldCount> m_fields{};
  std::array<QRadioButton*, 3> m_locations{};
  std::array<QPushButton*, 10> m_codeButtons{};
  QListWidget* m_properties = nullptr;
  QPushButton* m_add = nullptr;
  PageColorButton* m_colour = nullptr;
  FontPanel* m_fontPanel = nullptr;
};

}  // namespace vorrel
