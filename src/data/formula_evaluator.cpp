/*
 * Turns a formula text into a tree and computes numbers from it, with B standing for the first
 * number, C for the second and so on. Parse and CheckSyntax run the same chain of stages, from
 * checking character pairs to linking the tree, and the chain ends at the first stage that records
 * an error. m_tokens owns the nodes; the tree under m_root and the parenthesis and operator lists
 * only point at them. Evaluate uses the numbers kept by Parse, while EvaluateWith runs the
 * finished tree on the caller's. There is no sign operator, so a negative is written 0-B.
 */
#include "data/formula_evaluator.h"

#include "data/formula_tables.h"
#include "util/number_text.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace vorrel {

namespace {

constexpr char16_t kFirstLetter = u'B';
constexpr double kPi = 3.141592653589793;

// The operator characters whose pairs the pre-check refuses, in the order
// it looks for them.
constexpr char16_t kCheckedOperators[] = {u'+', u'-', u'=', u'/', u'^', u'*', u'>', u'<', u','};

bool IsChecked(char16_t c) { return std::find(std::begin(kCheckedOperators), std::end(kCheckedOperators), c) != std::end(kCheckedOperators); }

bool IsAllowedPair(char16_t a, char16_t b) {
  return (a == u'>' && b == u'=') || (a == u'<' && b == u'=') || (a == u'<' && b == u'>');
}

// A pair the pre-check refuses: no operator follows another operator, a
// separator or an opening parenthesis, none precedes a closing one, and no
// parentheses stand empty or back to back.
bool IsRefusedPair(char16_t a, char16_t b) {
  if ((a == u')' && b == u'(') || (a == u'(' && b == u')')) return true;
  if (a == u'(') return IsChecked(b);
  if (b == u')') return IsChecked(a);
  return IsChecked(a) && IsChecked(b) && !IsAllowedPair(a, b);
}

// The first refused sequence in the pre-check's order of looking.
QString FirstRefusedSequence(const QString& formula) {
  const auto pair = [](char16_t a, char16_t b) { const QChar chars[2] = {QChar(a), QChar(b)};
    return QString(chars, 2);
  };
  const auto found = [&](char16_t a, char16_t b) { return formula.contains(pair(a, b)); };
  if (found(u')', u'(')) return pair(u')', u'(');
  if (found(u'(', u')')) return pair(u'(', u')');
  const int n = static_cast<int>(std::size(kCheckedOperators));
  // The search goes by operator and not by position: "B=*C++D" reports "++", although "=*" stands
  // further left.
  for (int i = 0; i < n; ++i) {
    const char16_t e = kCheckedOperators[i];
    if (found(e, e)) return pair(e, e);
    if (found(u'(', e)) return pair(u'(', e);
    if (found(e, u')')) return pair(e, u')');
    for (int j = i + 1; j < n; ++j) {
      const char16_t f = kCheckedOperators[j];
      if (!IsAllowedPair(e, f) && found(e, f)) return pair(e, f);
      if (!IsAllowedPair(f, e) && found(f, e)) return pair(f, e);
    }
  }
  return QString();
}

// Letters, and punctuation other than the point, make names; everything
// else makes numbers.
bool IsNameChar(QChar c) { return c.isLetter() || (c != u'.' && (c.isPunct() || c.isSymbol())); }

bool IsOperand(const FormulaTokenRecord* t) {
  return t->m_kind == FormulaTokenRecord::kNumber || t->m_kind == FormulaTokenRecord::kField;
}

bool IsSeparator(const FormulaTokenRecord* t) {
  return t != nullptr && t->m_kind == FormulaTokenRecord::kOperator && t->m_operatorCode == kOperatorSeparator;
}

// Climbs to the node that currently stands for the whole subexpression around t, which is what the
// next operator has to link to.
FormulaTokenRecord* Top(FormulaTokenRecord* t) {
  while (t->m_parent != nullptr) t = t->m_parent;
  return t;
}

// A plain replacement, so percent signs inside the detail come out as typed.
QString Substitute(const QString& format, const QString& detail) {
  QString text = format;
  return text.replace(QStringLiteral("%s"), detail);
}

// Applied to arithmetic results as they arise, so that an infinity is reported at once and cannot
// vanish in a later step such as 1 divided by it. 0^(0-1) reports an overflow, (0-1)^0.5 a domain
// error. The output is written only on success.
bool Checked(double value, QString& detail, double& out) {
  if (std::isinf(value)) {
    detail = FormulaEvaluator::kOverflow;
    return false;
  }
  if (std::isnan(value)) {
    detail = FormulaEvaluator::kDomainError;
    return false;
  }
  out = value;
  return true;
}

}  // namespace

FormulaEvaluator::FormulaEvaluator() = default;
FormulaEvaluator::~FormulaEvaluator() = default;

void FormulaEvaluator::Parse(const QString& formula, const QList<double>& numbers) {
  Clear();
  m_variables = numbers;
  Run(formula);
}

// The zeros only make the first count letters valid names. Nothing is computed, so "1/B" passes
// here even though B is 0.
void FormulaEvaluator::CheckSyntax(const QString& formula, int count) {
  Clear();
  m_variables.fill(0.0, std::max(count, 0));
  Run(formula);
}

void FormulaEvaluator::Clear() {
  m_errorText.clear();
  m_variables.clear();
  m_root.Reset();
  m_parentheses.clear();
  m_operators.clear();
  m_tokens.clear();
}

void FormulaEvaluator::Fail(const QString& detail) {
  m_error = 1;
  m_errorText = Substitute(kSyntaxError, detail);
}

void FormulaEvaluator::Run(const QString& formula) {
  const QString trimmed = formula.trimmed();
  if (trimmed.isEmpty()) {
    Fail(kEmptyFormula);
    return;
  }
  m_formula = trimmed;
  // Later stages see neither spaces nor lower case: "b + c" becomes "B+C".
  m_formula.remove(u' ');
  m_formula = m_formula.toUpper();
  // Letters are single characters from B on; past the last character code
  // there are none.
  const qsizetype letters = std::min<qsizetype>(m_variables.size(), 0xFFFF - kFirstLetter + 1);
  m_variables.resize(letters);
  if (!PreCheck() || !Tokenize() || !BindFunctions() || !CheckStructure() || !BuildTree()) return;
  // Needs the children that BuildTree gives the parentheses, so it can only run last.
  CheckCalls();
}

bool FormulaEvaluator::PreCheck() {
  const QString& f = m_formula;
  for (qsizetype i = 0; i + 1 < f.size(); ++i) {
    if (IsRefusedPair(f[i].unicode(), f[i + 1].unicode())) {
      Fail(FirstRefusedSequence(f));
      return false;
    }
  }
  return true;
}

bool FormulaEvaluator::Tokenize() {
  const QString& f = m_formula;
  for (qsizetype i = 0; i < f.size();) {
    const char16_t c = f[i].unicode();
    if (IsFormulaOperatorChar(c)) {
      const char16_t next = i + 1 < f.size() ? f[i + 1].unicode() : 0;
      // The two-character comparisons are taken whole; otherwise "<=" would become two operators
      // in a row, which CheckStructure refuses.
      const qsizetype length = ((c == u'<' && (next == u'>' || next == u'=')) || (c == u'>' && next == u'=')) ? 2 : 1;
      auto token = std::make_unique<Token>(f.mid(i, length));
      if (c == u'(') {
        token->m_kind = Token::kOpen;
      } else if (c == u')') {
        token->m_kind = Token::kClose;
      } else {
        token->m_kind = Token::kOperator;
        token->m_operatorCode = LookUpOperator(token->m_text);
        token->m_precedence = static_cast<quint8>(GetOperatorPrecedence(token->m_operatorCode));
      }
      m_tokens.push_back(std::move(token));
      i += length;
      continue;
    }
    qsizetype end = i;
    // A run between operators must be all name or all number. "B2" mixes the two and is refused,
    // and so is "1E5", which means there is no exponent notation.
    bool name = false;
    bool number = false;
    while (end < f.size() && !IsFormulaOperatorChar(f[end].unicode())) {
      (IsNameChar(f[end]) ? name : number) = true;
      ++end;
    }
    auto token = std::make_unique<Token>(f.mid(i, end - i));
    i = end;
    if (name && number) {
      Fail(token->m_text);
      return false;
    }
    if (number) {
      token->m_kind = Token::kNumber;
      token->m_value = ReadLeadingDouble(token->m_text);
    } else if (token->m_text.size() == 1 && token->m_text[0].unicode() >= kFirstLetter &&
               token->m_text[0].unicode() - kFirstLetter < m_variables.size()) {
      // Fields come before functions. With three numbers B, C and D are fields at indexes 0 to 2,
      // while E is out of range and goes on to the function lookup.
      token->m_kind = Token::kField;
    } else if (const int code = LookUpFunction(token->m_text); code != kNoFunction) {
      token->m_kind = Token::kFunction;
      token->m_functionCode = code;
    } else {
      Fail(token->m_text);
      return false;
    }
    m_tokens.push_back(std::move(token));
  }
  return true;
}

// Moves each function code onto the parenthesis that follows and then drops the name, so that a
// call is simply an opening parenthesis with a code. This has to happen before CheckStructure and
// BuildTree, which pair tokens and look at direct neighbours.
bool FormulaEvaluator::BindFunctions() {
  for (std::size_t i = 0; i < m_tokens.size(); ++i) {
    Token* t = m_tokens[i].get();
    if (t->m_kind != Token::kFunction) continue;
    if (i + 1 == m_tokens.size() || m_tokens[i + 1]->m_kind != Token::kOpen) {
      Fail(t->m_text);
      return false;
    }
    m_tokens[i + 1]->m_functionCode = t->m_functionCode;
  }
  std::erase_if(m_tokens, [](const std::unique_ptr<Token>& t) { return t->m_kind == Token::kFunction; });
  return true;
}

bool FormulaEvaluator::CheckStructure() {
  if (m_tokens.empty()) {
    Fail(kEmptyFormula);
    return false;
  }
  std::vector<Token*> open;
  std::vector<Token*> parentheses;
  int depth = 0;
  int opening = 0;
  for (const auto& t : m_tokens) {
    if (t->m_kind == Token::kOpen) ++opening;
    if (t->m_kind == Token::kOpen || t->m_kind == Token::kClose) parentheses.push_back(t.get());
  }
  const int closing = static_cast<int>(parentheses.size()) - opening;
  if (opening != closing) {
    // Names the missing side: "(B" reports ")".
    Fail(opening > closing ? QStringLiteral(")") : QStringLiteral("("));
    return false;
  }
  // BuildTree reads the tokens on both sides of every operator without a bounds check and relies
  // on this refusal. It is also what turns away "-B".
  for (const Token* edge : {m_tokens.front().get(), m_tokens.back().get()}) {
    if (edge->m_kind == Token::kOperator) {
      Fail(edge->m_text);
      return false;
    }
  }
  // Pairing each opening parenthesis, from the last, with the first free
  // closing one after it pairs them as a stack does.
  for (Token* p : parentheses) {
    if (p->m_kind == Token::kOpen) {
      open.push_back(p);
      // The deepest nesting seen: "((B))" gives 2.
      depth = std::max(depth, static_cast<int>(open.size()));
    } else if (!open.empty()) {
      p->m_partner = open.back();
      open.back()->m_partner = p;
      open.pop_back();
    }
  }
  // Equal counts are not enough: ")B(" has one of each, but neither finds a partner.
  for (const Token* p : parentheses) {
    if (p->m_partner == nullptr) {
      Fail(p->m_text);
      return false;
    }
  }
  if (depth > kMaxDepth) {
    Fail(kTooComplex);
    return false;
  }
  // Operators must stand between operands, and operands must be joined by
  // operators: "B(C)" would otherwise quietly compute B alone.
  for (std::size_t i = 0; i + 1 < m_tokens.size(); ++i) {
    const Token* a = m_tokens[i].get();
    const Token* b = m_tokens[i + 1].get();
    // Catches what the pair check lets through. In "B<>=C" both "<>" and ">=" are allowed pairs,
    // yet the tokens are "<>" and "=".
    const bool bothOperators = a->m_kind == Token::kOperator && b->m_kind == Token::kOperator;
    // With function names gone, "(B)SIN(C)" also shows up here, as a closing parenthesis next to
    // an opening one.
    const bool juxtaposed = (IsOperand(a) || a->m_kind == Token::kClose) && (IsOperand(b) || b->m_kind == Token::kOpen);
    if (bothOperators || juxtaposed) {
      Fail(a->m_text + b->m_text);
      return false;
    }
  }
  m_parentheses = std::move(parentheses);
  return true;
}

bool FormulaEvaluator::BuildTree() {
  std::vector<std::size_t> operators;
  for (std::size_t i = 0; i < m_tokens.size(); ++i) {
    if (m_tokens[i]->m_kind == Token::kOperator) operators.push_back(i);
  }
  // The tightest operators link first. The sort must be stable, because equal ones then link from
  // left to right: 10-4-3 groups as (10-4)-3 and gives 3, not 9.
  std::stable_sort(operators.begin(), operators.end(),
                   [&](std::size_t a, std::size_t b) { return m_tokens[a]->m_precedence > m_tokens[b]->m_precedence; });
  for (std::size_t i : operators) {
    Token* op = m_tokens[i].get();
    Token* left = m_tokens[i - 1].get();
    // A group is represented by its opening parenthesis. On the right side that token already
    // stands next to the operator, so no such step is needed there.
    if (left->m_kind == Token::kClose) left = left->m_partner;
    // In B-C-D the first minus has already taken C, so climbing from C makes that minus the left
    // side of the second one.
    left = Top(left);
    Token* right = Top(m_tokens[i + 1].get());
    op->m_left = left;
    op->m_right = right;
    left->m_parent = op;
    right->m_parent = op;
    m_operators.push_back(op);
  }

  // Every opening parenthesis, innermost first, takes the top of what stands
  // directly inside it; inner groups are already taken and are skipped.
  std::vector<std::size_t> opens;
  for (std::size_t i = 0; i < m_tokens.size(); ++i) {
    if (m_tokens[i]->m_kind == Token::kOpen) opens.push_back(i);
  }
  // Token index of the closing parenthesis for each opening one; entries for other tokens stay 0
  // and are not read. CheckStructure has proved the pairing, so the stack below is never empty at
  // a closing one.
  std::vector<std::size_t> closeAt(m_tokens.size(), 0);
  {
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      if (m_tokens[i]->m_kind == Token::kOpen) stack.push_back(i);
      else if (m_tokens[i]->m_kind == Token::kClose) {
        closeAt[stack.back()] = i;
        stack.pop_back();
      }
    }
  }
  // Running backwards reaches inner groups before the groups around them, so inner operators
  // already have a parent when the outer group is searched.
  for (auto it = opens.rbegin(); it != opens.rend(); ++it) {
    Token* paren = m_tokens[*it].get();
    Token* firstOperator = nullptr;
    Token* firstNode = nullptr;
    for (std::size_t j = *it + 1; j < closeAt[*it]; ++j) {
      Token* t = m_tokens[j].get();
      // Within a group, the operator still without a parent is the one that linked last, and so
      // the top. Without any operator, as in "(B)" or "((B))", the single operand or inner group
      // is taken instead.
      if (t->m_parent == nullptr) {
        if (t->m_kind == Token::kOperator) {
          firstOperator = t;
          break;
        }
        if (firstNode == nullptr) firstNode = t;
      }
      // Jumps to the inner group's closing parenthesis, and the loop step then moves past it.
      if (t->m_kind == Token::kOpen) j = closeAt[j];
    }
    Token* child = firstOperator != nullptr ? firstOperator : firstNode;
    if (child != nullptr) {
      // For "(B+C)*D" the multiplication already points at the parenthesis, and the parenthesis
      // now points at the plus.
      paren->m_right = child;
      child->m_parent = paren;
    }
  }

  // Operators inside parentheses have parents by now, so the first one without a parent tops the
  // whole formula.
  Token* top = nullptr;
  for (const auto& t : m_tokens) {
    if (t->m_kind == Token::kOperator && t->m_parent == nullptr) {
      top = t.get();
      break;
    }
  }
  // Without a free operator the formula is one operand or one group, and its first token stands
  // for it.
  if (top == nullptr) top = m_tokens.front().get();
  m_root.m_right = top;
  top->m_parent = &m_root;

  // Long chains of operators make deep trees too.
  std::vector<std::pair<const Token*, int>> stack{{top, 1}};
  // Walks with a stack of its own, because Compute recurses along these links and this limit is
  // what bounds that recursion.
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxDepth) {
      Fail(kTooComplex);
      return false;
    }
    if (node->m_left != nullptr) stack.push_back({node->m_left, depth + 1});
    if (node->m_right != nullptr) stack.push_back({node->m_right, depth + 1});
  }
  return true;
}

void FormulaEvaluator::CheckCalls() {
  // Does not stop at a bad call, so with several of them the last one supplies the error text.
  // Only the one-argument functions have their arguments checked here; "IF(B,C)" passes and fails
  // when it is computed.
  for (const Token* p : m_parentheses) {
    if (p->m_kind != Token::kOpen) continue;
    const Token* child = p->m_right;
    if (IsSingleArgumentFunction(p->m_functionCode)) {
      if (child == nullptr || IsSeparator(child)) Fail(kWrongArgument);
    } else if (child == nullptr) {
      Fail(p->m_functionCode == kNoFunction ? kEmptyParentheses : kWrongArgument);
    }
  }
}

bool FormulaEvaluator::Evaluate() {
  m_result = 0;
  // After a failed parse the error text of that parse stays in place.
  if (m_error != 0 || m_root.m_right == nullptr) {
    m_error = 1;
    return false;
  }
  QString detail;
  double value = 0;
  if (!Compute(m_root.m_right, {m_variables.constData(), m_variables.size()}, value, detail)) {
    m_error = 1;
    m_errorText = Substitute(kCalculationError, detail);
    return false;
  }
  m_result = value;
  return true;
}

// Changes no member, so one parsed formula can be computed for many sets of numbers. The count
// need not match the one given to Parse, since a letter beyond it makes the call fail. The result
// is written only on success.
bool FormulaEvaluator::EvaluateWith(const double* numbers, qsizetype count, double& result) const {
  if (m_error != 0 || m_root.m_right == nullptr) return false;
  QString detail;
  return Compute(m_root.m_right, {numbers, count}, result, detail);
}

bool FormulaEvaluator::Compute(const Token* node, Numbers numbers, double& value, QString& detail) const {
  switch (node->m_kind) {
    case Token::kNumber: value = node->m_value; return true;
    case Token::kField: {
      const qsizetype index = node->m_text[0].unicode() - kFirstLetter;
      // Tokenize admits no letter below B, so the index cannot be negative.
      if (index >= numbers.count) {
        detail = node->m_text;
        return false;
      }
      value = numbers.values[index];
      return true;
    }
    case Token::kOperator: {
      double a = 0;
      double b = 0;
      if (!Compute(node->m_left, numbers, a, detail) || !Compute(node->m_right, numbers, b, detail)) return false;
      switch (node->m_operatorCode) {
        case kOperatorAdd: return Checked(a + b, detail, value);
        case kOperatorSubtract: return Checked(a - b, detail, value);
        case kOperatorMultiply: return Checked(a * b, detail, value);
        case kOperatorDivide:
          // Tested before dividing so that 0/0, which would otherwise count as a domain error,
          // gets the same text as 1/0.
          if (b == 0) {
            detail = kDividedByZero;
            return false;
          }
          return Checked(a / b, detail, value);
        case kOperatorPower: return Checked(std::pow(a, b), detail, value);
        // Comparisons yield 1 or 0 and can be used in arithmetic: (B>C)*D is D when B is greater
        // and 0 otherwise.
        case kOperatorGreater: value = a > b; return true;
        case kOperatorLess: value = a < b; return true;
        case kOperatorEqual: value = a == b; return true;
        case kOperatorGreaterOrEqual: value = a >= b; return true;
        case kOperatorLessOrEqual: value = a <= b; return true;
        case kOperatorNotEqual: value = a != b; return true;
        default: value = 0; return true;
      }
    }
    case Token::kOpen: break;
    default: detail = node->m_text; return false;
  }

  const Token* child = node->m_right;
  const int function = node->m_functionCode;
  // Plain parentheses pass on the value of what they hold.
  if (function == kNoFunction) return child != nullptr && Compute(child, numbers, value, detail);
  if (IsSingleArgumentFunction(function)) {
    double x = 0;
    if (child == nullptr || IsSeparator(child)) {
      detail = kWrongArgument;
      return false;
    }
    if (!Compute(child, numbers, x, detail)) return false;
    // Sine, cosine and tangent take radians. The degree function turns kPi into 180, and the
    // default case turns 180 back into kPi.
    switch (function) {
      case kFunctionAbs: return Checked(std::fabs(x), detail, value);
      case kFunctionSin: return Checked(std::sin(x), detail, value);
      case kFunctionCos: return Checked(std::cos(x), detail, value);
      case kFunctionTan: return Checked(std::tan(x), detail, value);
      case kFunctionSqrt: return Checked(std::sqrt(x), detail, value);
      case kFunctionDeg: return Checked(x * 180 / kPi, detail, value);
      default: return Checked(x * kPi / 180, detail, value);
    }
  }

  std::vector<double> args;
  if (child != nullptr) {
    if (IsSeparator(child)) {
      // All arguments are computed before the function looks at them, so a failure in the branch
      // that IF does not choose still fails the call.
      if (!CollectArguments(child, numbers, args, detail)) return false;
    } else {
      double x = 0;
      if (!Compute(child, numbers, x, detail)) return false;
      args.push_back(x);
    }
  }
  // Later cases read args[0] and divide by the argument count, so the list must not be empty.
  if (args.empty()) {
    detail = kWrongArgument;
    return false;
  }
  switch (function) {
    case kFunctionAnd:
    case kFunctionOr: {
      // Any nonzero argument counts as true, and from the second argument on the running value is
      // 1 or 0.
      double running = args[0];
      for (std::size_t i = 1; i < args.size(); ++i) {
        running = function == kFunctionAnd ? (running != 0 && args[i] != 0) : (running != 0 || args[i] != 0);
      }
      value = running;
      return true;
    }
    case kFunctionIf:
      if (args.size() != 3) {
        detail = kWrongArgument;
        return false;
      }
      // The arguments arrive as the last, then the first and the second.
      value = args[1] != 0 ? args[2] : args[0];
      return true;
    case kFunctionSum:
    case kFunctionAverage: {
      double sum = 0;
      for (double x : args) sum += x;
      if (function == kFunctionAverage) sum /= static_cast<double>(args.size());
      return Checked(sum, detail, value);
    }
    case kFunctionMax:
    case kFunctionMin: {
      // Starting from the first argument and not from 0 keeps the maximum right when all values
      // are negative.
      double best = args[0];
      for (double x : args) {
        if (function == kFunctionMax ? !(x < best) : !(x > best)) best = x;
      }
      value = best;
      return true;
    }
    default: detail = kWrongArgument; return false;
  }
}

// Flattens a chain of separators, adding a separator's own operands before descending into the
// next one. Separators nest to the left, so "B,C,D" is (B,C),D and the list comes out as D, B, C;
// with a fourth argument E it is E, D, B, C. Sums and extremes do not depend on this order, but IF
// picks its arguments by these positions, so the two must change together.
bool FormulaEvaluator::CollectArguments(const Token* separator, Numbers numbers, std::vector<double>& args,
                                        QString& detail) const {
  for (const Token* operand : {separator->m_left, separator->m_right}) {
    if (IsSeparator(operand)) continue;
    double x = 0;
    if (!Compute(operand, numbers, x, detail)) return false;
    args.push_back(x);
  }
  for (const Token* operand : {separator->m_left, separator->m_right}) {
    if (IsSeparator(operand) && !CollectArguments(operand, numbers, args, detail)) return false;
  }
  return true;
}

}  // namespace vorrel
