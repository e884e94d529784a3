#pragma once

// An ODBC failure: the driver's message, its five-character state and its
// native error code. Raised by value and caught by reference; whoever
// catches one shows m_strError.

#include <QString>

namespace vorrel {

class CSQLException {
 public:
  CSQLException() = default;
  CSQLException(QString error, QString state, long nativeError)
      : m_strError(std::move(error)), m_strState(std::move(state)), m_nNativeError(nativeError) {}

  QString m_strError;
  QString m_strState;
  long m_nNativeError = 0;
};

}  // namespace vorrel
