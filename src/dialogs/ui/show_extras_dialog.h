#pragma once

// Show Diagram Extras: the indicators page and the punctuation page over
// one extras record (a layer's, or the global defaults when opened for
// them). OK stores both pages back into the record; IsChanged then tells
// whether either page changed a flag.

#include <QDialog>

namespace vorrel {

struct BreakCharacterFlags;
class EXTRAS_INDICATORS_DLG;
class EXTRAS_PUNCTUATION_DLG;

class ShowExtrasDialog : public QDialog {
  Q_OBJECT

 public:
  // In default mode the record is the global defaults, so the pages offer
  // no return to them.
  ShowExtrasDialog(BreakCharacterFlags& record, bool defaultMode, QWidget* parent = nullptr);

  bool IsChanged() const { return m_changed; }
  EXTRAS_INDICATORS_DLG& GetIndicatorsPage() const { return *m_indicators; }
  EXTRAS_PUNCTUATION_DLG& GetPunctuationPage() const { return *m_punctuation; }

  void accept() override;

  // Builds, runs and stores: true when OK changed the record.
  static bool Run(BreakCharacterFlags& record, bool defaultMode, QWidget* parent);

 private:
  BreakCharacterFlags& m_record;
  EXTRAS_INDICATORS_DLG* m_indicators;
  EXTRAS_PUNCTUATION_DLG* m_punctuation;
  bool m_changed = false;
};

}  // namespace vorrel
