#pragma once

// Splits a text into tokens at any character of a delimiter set. A token is
// a maximal run of characters that are not delimiters: runs of delimiters,
// also at the start and at the end, only separate tokens, so no token is
// empty, and an empty result means the text is used up.
//
// Each tokenizer keeps its own copy of the text and its own position. One
// tokenization therefore gives the same tokens as a single shared buffer
// would, but tokenizers may be nested or interleaved: starting, constructing
// or destroying another tokenizer never disturbs one that is in progress.

#include <QString>

namespace vorrel {

class StringTokenizer {
 public:
  StringTokenizer() = default;

  // Starts on a copy of text; the first token, or an empty text when the
  // text holds nothing but delimiters.
  QString FirstToken(const QString& text, const QString& delimiters);
  // The token after the previous one; an empty text at the end.
  QString NextToken();

 private:
  QString m_delimiters;
  QString m_text;
  qsizetype m_position = 0;
};

}  // namespace vorrel
