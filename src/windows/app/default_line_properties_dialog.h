#pragma once

// "Default Line Properties": the look of new connector lines and of new
// GOTO lines, each on a working copy of its default record. The "Line
// Type" radios choose the copy the Line Style, Line Text and Connection
// Points pages edit; the routing and split controls, which only GOTO lines
// use, are shown only for GoTo. OK stores both copies, the one not shown
// too.

#include "engine/model/object_format.h"
#include "windows/app/default_format_sheet.h"

#include <array>

class QRadioButton;

namespace vorrel {

class ConnectionPointsPage;
class LineStylePage;
class LineTextPage;

class DefaultLinePropertiesDialog : public DefaultFormatSheet {
  Q_OBJECT

 public:
  enum LineType { kAutomaticLine = 0, kGotoLine = 1 };
  enum ControlId { kGotoRadio = 2532, kAutomaticRadio = 2535 };
  static constexpr int kResourceId = 394;
  static constexpr int kRectKey = 9;

  explicit DefaultLinePropertiesDialog(QWidget* parent = nullptr);
  ~DefaultLinePropertiesDialog() override;

  int GetLineType() const { return m_lineType; }
  // Reads the pages into the copy shown, then shows the other type's copy.
  void SetLineType(int type);
  ObjectFormat& GetFormat(int type) { return m_formats[type == kGotoLine ? 1 : 0]; }
  QRadioButton* GetTypeRadio(int type) const { return m_typeRadios[type == kGotoLine ? 1 : 0]; }
  LineStylePage& GetStylePage() const { return *m_stylePage; }
  LineTextPage& GetTextPage() const { return *m_textPage; }
  ConnectionPointsPage& GetConnectionPage() const { return *m_connectionPage; }

 protected:
  void StoreDefaults() override;

 private:
  void BindPages();

  std::array<ObjectFormat, 2> m_formats;
  int m_lineType = kAutomaticLine;
  LineStylePage* m_stylePage;
  LineTextPage* m_textPage;
  ConnectionPointsPage* m_connectionPage;
  std::array<QRadioButton*, 2> m_typeRadios{};
};

}  // namespace vorrel
