#pragma once

#include <QString>

namespace vorrel {

// Three strings in order; as an attachment of a box: the attachment, its
// parameters and its description.
class StringTriple {
 public:
  StringTriple() = default;
  StringTriple(QString first, QString second, QString third)
      : m_first(std::move(first)), m_second(std::move(second)), m_third(std::move(third)) {}

  const QString& GetFirst() const { return m_first; }
  const QString& GetSecond() const { return m_second; }
  const QString& GetThird() const { return m_third; }
  void SetFirst(const QString& text) { m_first = text; }
  void SetSecond(const QString& text) { m_second = text; }
  void SetThird(const QString& text) { m_third = text; }

  friend bool operator==(const StringTriple&, const StringTriple&) = default;

 private:
  QString m_first;
  QString m_second;
  QString m_third;
};

}  // namespace vorrel
