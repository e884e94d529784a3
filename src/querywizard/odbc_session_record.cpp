// The connection's record in a query file.

#include "querywizard/odbc_session.h"
#include "querywizard/query_archive.h"
#include "querywizard/query_password.h"

#include <memory>

namespace vorrel {

namespace {

void TransferCapability(QueryArchive& ar, SQLUINTEGER& value) {
  quint32 stored = quint32(value);
  ar.DWord(stored);
  value = SQLUINTEGER(stored);
}

void TransferCapability(QueryArchive& ar, SQLUSMALLINT& value) {
  quint16 stored = quint16(value);
  ar.Word(stored);
  value = SQLUSMALLINT(stored);
}

// A password item of older files, scrambled with the key: read and made
// plain again.
QString ReadScrambledPassword(QueryArchive& ar, const QByteArray& key) {
  QByteArray bytes;
  ar.Bytes(bytes);
  ScramblePassword(bytes, key);
  return QString::fromUtf8(bytes);
}

}  // namespace

void CODBCSession::Serialize(QueryArchive& ar) {
  ar.IgnoredByte();
  ar.String(m_strDsn);
  QString unnamed;
  ar.String(unnamed);
  ar.String(m_strUid);
  if (ar.IsStoring()) {
    // No password goes to the file: the stored one and the connect
    // strings' PWD items are written empty.
    QByteArray none;
    ar.Bytes(none);
    const ConnectStringParts connect = SplitConnectString(m_strConnect);
    QString head = connect.head, tail = connect.tail;
    ar.String(head);
    ar.Bytes(none);
    ar.String(tail);
    const ConnectStringParts full = SplitConnectString(m_strFullConnect);
    QString fullHead = full.head, fullTail = full.tail;
    ar.String(fullHead);
    ar.String(fullTail);
  } else {
    const QByteArray key = QueryFileKey();
    m_bReload = 0;
    m_strPwd = ReadScrambledPassword(ar, key);
    QString head, tail, fullHead, fullTail;
    ar.String(head);
    const QString password = ReadScrambledPassword(ar, key);
    ar.String(tail);
    ar.String(fullHead);
    ar.String(fullTail);
    m_strConnect = head + password + tail;
    m_strFullConnect = fullHead + password + fullTail;
  }
  ar.String(m_strDatabase);
  quint32 count = quint32(m_tables.size());
  ar.DWord(count);
  if (ar.IsStoring()) {
    for (CSQLTable* table : m_tables) table->Serialize(ar);
  } else {
    ClearTables();
    // A table record takes at least its name's length byte, the version,
    // five strings and the enabled flag.
    ar.CheckedCount(count, 11);
    for (quint32 i = 0; i < count; ++i) {
      auto table = std::make_unique<CSQLTable>();
      table->SetSession(this);
      table->SetWithFields(1);
      table->Serialize(ar);
      m_tables.append(table.release());
    }
  }
  TransferCapability(ar, m_nSqlConformance);
  quint32 unnamedNumber = 0;
  ar.DWord(unnamedNumber);
  TransferCapability(ar, m_nNumericFunctions);
  TransferCapability(ar, m_nStringFunctions);
  TransferCapability(ar, m_nTimeDateFunctions);
  TransferCapability(ar, m_nSystemFunctions);
  TransferCapability(ar, m_nConvertFunctions);
  ar.Flag(m_bOuterJoins);
  TransferCapability(ar, m_nOuterJoinCaps);
  ar.Flag(m_bTablePrivileges);
  ar.Flag(m_bColumnPrivileges);
  ar.String(m_strQuoteChar);
  ar.String(m_strQualifierSeparator);
  ar.String(m_strNameSeparator);
  TransferCapability(ar, m_nCorrelationName);
  TransferCapability(ar, m_nQualifierLocation);
  if (ar.IsLoading()) m_strConnect = m_strFullConnect;
}

}  // namespace vorrel
