#pragma once

// Where the header and footer field codes take the values that come from
// outside the page layout: the user's and company's names, the title of
// the active document, the clock and the locale. The program installs its
// own source; tests install one with a fixed clock and locale.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vorrel {

class FieldCodeValues {
 public:
  virtual ~FieldCodeValues() = default;
  // The names of the general preferences.
  virtual QString UserName() const;
  virtual QString CompanyName() const;
  // The active document's title; empty when no document is active.
  virtual QString ActiveDocumentTitle() const { return QString(); }
  virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
  virtual QLocale Locale() const { return QLocale(); }

  // The source in use: the one installed last, else a default one.
  static const FieldCodeValues& Current();
  // Installs a source (null: the default again); the caller keeps it alive.
  static void Install(const FieldCodeValues* values);
};

}  // namespace vorrel
