#pragma once

// "Insert Super Header": the number of headers of a new super header, 1 to
// 30, stepped or typed in its spinner.

#include "windows/widgets/placed_dialog.h"

namespace vorrel {

class SPINER;

class SUPER_HEADER_CREATE_DLG : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kCountSpin = 2308;
  static constexpr int kDefaultCount = 3;
  static constexpr int kMinimumCount = 1;
  static constexpr int kMaximumCount = 30;

  explicit SUPER_HEADER_CREATE_DLG(QWidget* parent = nullptr);
  ~SUPER_HEADER_CREATE_DLG() override;

  int GetCount() const { return m_count; }
  SPINER& CountSpin() { return *m_spin; }

  void accept() override;

 private:
  int m_count = kDefaultCount;
  SPINER* m_spin;
};

}  // namespace vorrel
