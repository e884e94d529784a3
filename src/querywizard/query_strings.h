/*
 * Names the numbers under which the wizard's texts are looked up, for calls such as
 * LoadResourceString. Each number must match its entry in the string table, so changing one here
 * alone would fetch another text or none. The ids are plain ints, and the compiler cannot notice a
 * mix-up.
 */
#pragma once

// The ids of the query wizard library's texts (resources/querywizard/strings.tsv).

namespace vorrel::qwstr {

inline constexpr int kDsnKeyword = 3131;
inline constexpr int kUidKeyword = 3133;
inline constexpr int kPwdKeyword = 3134;
inline constexpr int kTableTypes = 3136;
inline constexpr int kNoTables = 3157;
inline constexpr int kNoColumns = 3158;
inline constexpr int kDbqKeyword = 3170;
inline constexpr int kSystemTable = 3171;
inline constexpr int kExcel = 3172;
inline constexpr int kVariableUnique = 3187;
// The list is not in numeric order: 3000 follows 3187 here, and 5003 stands between 4111 and 4112
// below. Search the whole list before giving out a new number.
inline constexpr int kFunctionFirst = 3000;
inline constexpr int kWhereIntro = 4103;
inline constexpr int kWhereFieldsLabel = 4104;
inline constexpr int kWhereFunctionsLabel = 4105;
inline constexpr int kWhereCriteriaLabel = 4106;
inline constexpr int kPromptForValue = 4107;
inline constexpr int kConnectorHeader = 4108;
inline constexpr int kExpression1Header = 4109;
inline constexpr int kRelationHeader = 4110;
inline constexpr int kExpression2Header = 4111;
inline constexpr int kIncompleteExpression = 5003;
inline constexpr int kVariablesIntro = 4112;
inline constexpr int kVariablesNote = 4113;
inline constexpr int kLoadingTable = 5004;
inline constexpr int kResultVariableName = 5008;
inline constexpr int kVariableUsed = 5009;
inline constexpr int kVariableBadCharacter = 5010;
inline constexpr int kParseFunction = 5022;
inline constexpr int kPrematureEnd = 5023;
inline constexpr int kArgumentCount = 5024;
inline constexpr int kOracleDriver = 5035;
// CSQLItem::QuotedName compares this text, ignoring case, with the session's DBMS name. It
// therefore decides how names are split and quoted, and rewording it changes the SQL text.
inline constexpr int kTextDbms = 5036;
inline constexpr int kEnable = 5037;
inline constexpr int kVariable = 5038;
inline constexpr int kDuplicateTableAlias = 5041;
inline constexpr int kDuplicateFieldAlias = 5042;
// From here on the ids are above 32767 and would turn negative in a signed 16-bit variable, so
// keep them in an int.
inline constexpr int kYes = 61449;
inline constexpr int kNo = 61450;
inline constexpr int kDataSources = 61467;
inline constexpr int kNoKeysFound = 61468;
inline constexpr int kBufferTooSmall = 61469;
inline constexpr int kNewMarker = 61477;
inline constexpr int kPathVariable = 61510;
inline constexpr int kFailedConnect = 61534;
inline constexpr int kFailedVeskPath = 61544;
inline constexpr int kFailedEnvironment = 61545;
inline constexpr int kVariableTooLong = 61546;
inline constexpr int kVariableInvalid = 61547;
inline constexpr int kGenericOdbcFailure = 61548;
inline constexpr int kNotSingleQuery = 61549;
inline constexpr int kNoResultColumns = 61550;
inline constexpr int kInvalidHandle = 61551;
inline constexpr int kPromptRefused = 61552;
inline constexpr int kGridWriteError = 61553;
inline constexpr int kGridReadError = 61554;
inline constexpr int kQueryFileDamaged = 61555;

}  // namespace vorrel::qwstr
