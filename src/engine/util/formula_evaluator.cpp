/*
 * Turns formula text into a tree of tokens and computes that tree for given numbers. Parsing runs
 * as a chain of steps over one token list: refused character pairs, tokens, function names folded
 * into their parentheses, structure, tree, call arguments. Each step relies on what the earlier
 * ones have ruled out, and the first to fail ends the chain with an error text. The list owns the
 * tokens, while the root node, the tree links and the two vectors only point into it. Computing
 * walks the tree recursively without changing it.
 */
#include "engine/util/formula_evaluator.h"

#include "engine/util/formula_tables.h"
#include "engine/util/number_text.h"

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

bool IsChecked(char16_t c) {
  return std::find(std::begin(kCheckedOperators), std::end(kCheckedOperators), c) != std::end(kCheckedOperators);
}

bool IsAllowedPair(char16_t a, char16_t b) {
  return (a == u'>' && b == u'=') || (a == u'<' && b == u'=') || (a == u'<' && b == u'>');
}

// A pair the pre-check refuses: no operator follows another operator, a
// separator or an opening parenthesis, none precedes a closing one, and no
// parentheses stand empty or back to back.
bool IsRefusedPair(char16_t a, char16_t b) {
  if ((a == u')' && b == u'(') || (a == u'(' && b == u')')) return true;
  // A sign has no form of its own: (-3) is refused by this line and 2*-3 by the last one, so a
  // negative number is written as 0-3.
  if (a == u'(') return IsChecked(b);
  if (b == u')') return IsChecked(a);
  return IsChecked(a) && IsChecked(b) && !IsAllowedPair(a, b);
}

// The first refused sequence in the pre-check's order of looking.
QString FirstRefusedSequence(const QString& formula) {
  const auto pair = [](char16_t a, char16_t b) {
    const QChar chars[2] = {QChar(a), QChar(b)};
    return QString(chars, 2);
  };
  const auto found = [&](char16_t a, char16_t b) { return formula.contains(pair(a, b)); };
  if (found(u')', u'(')) return pair(u')', u'(');
  if (found(u'(', u')')) return pair(u'(', u')');
  const int n = static_cast<int>(std::size(kCheckedOperators));
  // Pairs are looked for in table order, not by position: in 2**(3+) the plus comes first in the
  // table, so the message names +) although ** stands earlier.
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

bool IsOperand(const FormulaToken* t) { return t->kind == kNumberToken || t->kind == kFieldNameToken; }

bool IsSeparator(const FormulaToken* t) {
  return t != nullptr && t->kind == kOperatorToken && t->operatorCode == kOperatorSeparator;
}

FormulaToken* AsToken(ListElement* e) { return static_cast<FormulaToken*>(e); }
FormulaToken* Following(const FormulaToken* t) { return AsToken(t->GetNext()); }
FormulaToken* Preceding(const FormulaToken* t) { return AsToken(t->GetPrev()); }

// Climbs to the top of the partial tree that already holds t. While operators are being linked,
// that is the whole operand built so far.
FormulaToken* Top(FormulaToken* t) {
  while (t->parent != nullptr) t = t->parent;
  return t;
}

QString Substitute(const QString& format, const QString& detail) {
  QString text = format;
  return text.replace(QStringLiteral("%s"), detail);
}

// Lets only finite results through; otherwise detail gets the reason and out keeps its value.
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

void FormulaEvaluator::CheckSyntax(const QString& formula, int count) {
  Clear();
  // A negative count is taken as 0, which leaves no letter defined, so a formula naming a field
  // then fails.
  m_variables.fill(0.0, std::max(count, 0));
  Run(formula);
}

// The root node and both vectors hold plain pointers into m_tokens, so they are emptied together
// with it. m_error is left as it stands.
void FormulaEvaluator::Clear() {
  m_errorText.clear();
  m_variables.clear();
  m_root.Reset();
  m_parentheses.clear();
  m_operators.clear();
  m_tokens.RemoveAll();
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
  // Blanks go before anything is checked, so B > = C reads as B>=C and 1 2 as 12. Upper case then
  // lets letters be compared with B directly.
  m_formula.remove(u' ');
  m_formula = m_formula.toUpper();
  // Letters are single characters from B on; past the last character code
  // there are none.
  const qsizetype letters = std::min<qsizetype>(m_variables.size(), 0xFFFF - kFirstLetter + 1);
  m_variables.resize(letters);
  // The order matters: BuildTree follows neighbour and partner pointers without null tests, which
  // holds only after PreCheck and CheckStructure have passed.
  if (!PreCheck() || !Tokenize() || !BindFunctions() || !CheckStructure() || !BuildTree()) return;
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
      // Takes the two-character comparisons whole; split, >= would become two operators in a row
      // and be refused later.
      const qsizetype length = ((c == u'<' && (next == u'>' || next == u'=')) || (c == u'>' && next == u'=')) ? 2 : 1;
      auto* token = new FormulaToken(f.mid(i, length));
      m_tokens.Add(token);
      if (c == u'(') {
        token->kind = kOpenParenToken;
      } else if (c == u')') {
        token->kind = kCloseParenToken;
      } else {
        token->kind = kOperatorToken;
        // The comma is an operator here too. Its precedence of 0 makes it the last to be linked,
        // when the arguments on both sides are complete.
        token->operatorCode = LookUpOperator(token->text);
        token->precedence = static_cast<quint8>(GetOperatorPrecedence(token->operatorCode));
      }
      i += length;
      continue;
    }
    qsizetype end = i;
    bool name = false;
    bool number = false;
    while (end < f.size() && !IsFormulaOperatorChar(f[end].unicode())) {
      (IsNameChar(f[end]) ? name : number) = true;
      ++end;
    }
    auto* token = new FormulaToken(f.mid(i, end - i));
    m_tokens.Add(token);
    i = end;
    // A run between operators is either a name or a number. 2B and 1E5 mix both and are refused,
    // so numbers have no exponent form.
    if (name && number) {
      Fail(token->text);
      return false;
    }
    if (number) {
      token->kind = kNumberToken;
      token->value = ReadLeadingDouble(token->text);
    } else if (token->text.size() == 1 && token->text[0].unicode() >= kFirstLetter &&
               token->text[0].unicode() - kFirstLetter < m_variables.size()) {
      // B is index 0, so with three numbers B, C and D are fields while A and E are not. With 26
      // numbers the last one is [, the character after Z.
      token->kind = kFieldNameToken;
    } else if (const int code = LookUpFunction(token->text); code != kNoFunction) {
      token->kind = kFunctionToken;
      token->functionCode = code;
    } else {
      Fail(token->text);
      return false;
    }
  }
  return true;
}

bool FormulaEvaluator::BindFunctions() {
  for (FormulaToken* t = First(); t != nullptr;) {
    // Read before t may be deleted below.
    FormulaToken* next = Following(t);
    if (t->kind == kFunctionToken) {
      // A function name counts only as a call: SUM+B fails here and reports SUM.
      if (next == nullptr || next->kind != kOpenParenToken) {
        Fail(t->text);
        return false;
      }
      // The opening parenthesis stands for the call from now on.
      next->functionCode = t->functionCode;
      delete t;
    }
    t = next;
  }
  return true;
}

bool FormulaEvaluator::CheckStructure() {
  if (First() == nullptr) {
    Fail(kEmptyFormula);
    return false;
  }
  std::vector<FormulaToken*> parentheses;
  int opening = 0;
  for (FormulaToken* t = First(); t != nullptr; t = Following(t)) {
    if (t->kind == kOpenParenToken) ++opening;
    if (t->kind == kOpenParenToken || t->kind == kCloseParenToken) parentheses.push_back(t);
  }
  const int closing = static_cast<int>(parentheses.size()) - opening;
  if (opening != closing) {
    // Names the parenthesis that is missing: (B reports ) and B) reports (.
    Fail(opening > closing ? QStringLiteral(")") : QStringLiteral("("));
    return false;
  }
  // BuildTree reads the neighbours on both sides of an operator, so none may stand at either end.
  // This also refuses a leading sign, as in -3.
  for (const FormulaToken* edge : {First(), AsToken(m_tokens.GetLast())}) {
    if (edge->kind == kOperatorToken) {
      Fail(edge->text);
      return false;
    }
  }
  // Pairing each opening parenthesis, from the last, with the first free
  // closing one after it pairs them as a stack does.
  std::vector<FormulaToken*> open;
  std::size_t depth = 0;
  for (FormulaToken* p : parentheses) {
    if (p->kind == kOpenParenToken) {
      open.push_back(p);
      depth = std::max(depth, open.size());
    } else if (!open.empty()) {
      p->partner = open.back();
      open.back()->partner = p;
      open.pop_back();
    }
  }
  // Equal counts do not prove pairs: )B( has one of each, yet the ) finds nothing open and the (
  // is never closed, so both lack a partner.
  for (const FormulaToken* p : parentheses) {
    if (p->partner == nullptr) {
      Fail(p->text);
      return false;
    }
  }
  if (depth > static_cast<std::size_t>(kMaxDepth)) {
    Fail(kTooComplex);
    return false;
  }
  // Operators must stand between operands, and operands must be joined by
  // operators: "B(C)" would otherwise quietly compute B alone.
  for (const FormulaToken* a = First(); Following(a) != nullptr; a = Following(a)) {
    const FormulaToken* b = Following(a);
    // B<>=C passes the pre-check pair by pair but splits into <> and =, which are caught here.
    const bool bothOperators = a->kind == kOperatorToken && b->kind == kOperatorToken;
    const bool juxtaposed =
        (IsOperand(a) || a->kind == kCloseParenToken) && (IsOperand(b) || b->kind == kOpenParenToken);
    if (bothOperators || juxtaposed) {
      Fail(a->text + b->text);
      return false;
    }
  }
  m_parentheses = std::move(parentheses);
  return true;
}

bool FormulaEvaluator::BuildTree() {
  for (FormulaToken* t = First(); t != nullptr; t = Following(t)) {
    if (t->kind == kOperatorToken) m_operators.push_back(t);
  }
  // Higher precedence is linked first, and the stable sort keeps equals in formula order, which
  // groups them from the left. In 2+3*4 the * takes 3 and 4, then + takes 2 and the *, giving 14;
  // 2^3^2 is (2^3)^2, or 64.
  std::vector<FormulaToken*> byPrecedence = m_operators;
  std::stable_sort(byPrecedence.begin(), byPrecedence.end(),
                   [](const FormulaToken* a, const FormulaToken* b) { return a->precedence > b->precedence; });
  for (FormulaToken* op : byPrecedence) {
    FormulaToken* left = Preceding(op);
    // The opening parenthesis stands for the whole group in the tree, so a closing one is
    // exchanged for it. Groups get their content only after this loop; until then, climbing from
    // an operand inside a group cannot leave it.
    if (left->kind == kCloseParenToken) left = left->partner;
    left = Top(left);
    FormulaToken* right = Top(Following(op));
    op->left = left;
    op->right = right;
    left->parent = op;
    right->parent = op;
  }

  // Every opening parenthesis, the last first, takes the top of what stands
  // directly inside it; groups inside it have been taken and are skipped.
  for (auto it = m_parentheses.rbegin(); it != m_parentheses.rend(); ++it) {
    FormulaToken* paren = *it;
    if (paren->kind != kOpenParenToken) continue;
    FormulaToken* firstOperator = nullptr;
    FormulaToken* firstNode = nullptr;
    for (FormulaToken* t = Following(paren); t != paren->partner; t = Following(t)) {
      // Among the operators directly inside a group, only the one linked last has no parent yet:
      // in (2+3*4) that is the +. Without an operator, the single operand or inner group is the
      // content.
      if (t->parent == nullptr) {
        if (t->kind == kOperatorToken) {
          firstOperator = t;
          break;
        }
        if (firstNode == nullptr) firstNode = t;
      }
      if (t->kind == kOpenParenToken) t = t->partner;
    }
    FormulaToken* child = firstOperator != nullptr ? firstOperator : firstNode;
    if (child != nullptr) {
      paren->right = child;
      child->parent = paren;
    }
  }

  // Operators inside parentheses have a parent by now, so the one left without is the top of the
  // whole formula. Without such an operator, the first token is the top: a lone operand or an
  // outer parenthesis.
  FormulaToken* top = nullptr;
  for (FormulaToken* op : m_operators) {
    if (op->parent == nullptr) {
      top = op;
      break;
    }
  }
  if (top == nullptr) top = First();
  m_root.right = top;
  top->parent = &m_root;

  // Long chains of operators make deep trees too.
  std::vector<std::pair<const FormulaToken*, int>> stack{{top, 1}};
  // Walks with a stack of its own, since the tree may still be too deep for recursion. In 1+1+1
  // and so on, 999 plus signs put the deepest node at level 1000, which passes; one more sign is
  // refused.
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxDepth) {
      Fail(kTooComplex);
      return false;
    }
    if (node->left != nullptr) stack.push_back({node->left, depth + 1});
    if (node->right != nullptr) stack.push_back({node->right, depth + 1});
  }
  return true;
}

// Finds the argument errors that need no numbers, such as SIN(B,C). The number of arguments of IF
// is tested only in Compute, so IF(B,C) parses and fails when computed.
void FormulaEvaluator::CheckCalls() {
  for (const FormulaToken* p : m_parentheses) {
    if (p->kind != kOpenParenToken) continue;
    const FormulaToken* child = p->right;
    if (IsSingleArgumentFunction(p->functionCode)) {
      if (child == nullptr || IsSeparator(child)) Fail(kWrongArgument);
    } else if (child == nullptr) {
      Fail(p->functionCode == kNoFunction ? kEmptyParentheses : kWrongArgument);
    }
  }
}

bool FormulaEvaluator::Evaluate() {
  m_result = 0;
  // A failed parse keeps its own error text here. A failing computation below sets the flag as
  // well, after which both this method and EvaluateWith refuse.
  if (m_error != 0 || m_root.right == nullptr) {
    m_error = 1;
    return false;
  }
  QString detail;
  double value = 0;
  if (!Compute(m_root.right, {m_variables.constData(), m_variables.size()}, value, detail)) {
    m_error = 1;
    m_errorText = Substitute(kCalculationError, detail);
    return false;
  }
  m_result = value;
  return true;
}

// On failure the result keeps its old value, and the reason is dropped with the local detail.
bool FormulaEvaluator::EvaluateWith(const double* numbers, qsizetype count, double& result) const {
  if (m_error != 0 || m_root.right == nullptr) return false;
  QString detail;
  return Compute(m_root.right, {numbers, count}, result, detail);
}

// Computes the operands first and passes the first failure up with its detail; value is written
// only on success. The recursion is bounded by the depth limit that BuildTree enforces.
bool FormulaEvaluator::Compute(const FormulaToken* node, Numbers numbers, double& value, QString& detail) const {
  switch (node->kind) {
    case kNumberToken:
      value = node->value;
      return true;
    case kFieldNameToken: {
      const qsizetype index = node->text[0].unicode() - kFirstLetter;
      // The count comes from the caller and may be smaller than at the parse; without this test
      // the read would run past the array.
      if (index >= numbers.count) {
        detail = node->text;
        return false;
      }
      value = numbers.values[index];
      return true;
    }
    case kOperatorToken: {
      double a = 0;
      double b = 0;
      if (!Compute(node->left, numbers, a, detail) || !Compute(node->right, numbers, b, detail)) return false;
      switch (node->operatorCode) {
        case kOperatorPlus:
          return Checked(a + b, detail, value);
        case kOperatorMinus:
          return Checked(a - b, detail, value);
        case kOperatorTimes:
          return Checked(a * b, detail, value);
        case kOperatorDivide:
          // Tested before dividing, so that 5/0 and 0/0 both report the division instead of
          // Overflow and Domain error.
          if (b == 0) {
            detail = kDividedByZero;
            return false;
          }
          return Checked(a / b, detail, value);
        case kOperatorPower:
          // (0-8)^(1/3) is no number and becomes Domain error; 0^(0-1) is infinite and becomes
          // Overflow.
          return Checked(std::pow(a, b), detail, value);
        case kOperatorGreater:
          // Comparisons give 1 or 0, which later operators use as numbers: 3>2>1 is 1>1 and gives
          // 0.
          value = a > b;
          return true;
        case kOperatorLess:
          value = a < b;
          return true;
        case kOperatorEqual:
          value = a == b;
          return true;
        case kOperatorGreaterOrEqual:
          value = a >= b;
          return true;
        case kOperatorLessOrEqual:
          value = a <= b;
          return true;
        case kOperatorNotEqual:
          value = a != b;
          return true;
        default:
          value = 0;
          return true;
      }
    }
    case kOpenParenToken:
      break;
    default:
      detail = node->text;
      return false;
  }

  const FormulaToken* child = node->right;
  const int function = node->functionCode;
  if (function == kNoFunction) return child != nullptr && Compute(child, numbers, value, detail);
  if (IsSingleArgumentFunction(function)) {
    double x = 0;
    if (child == nullptr || IsSeparator(child)) {
      detail = kWrongArgument;
      return false;
    }
    if (!Compute(child, numbers, x, detail)) return false;
    // The trigonometric functions take radians, so the sine of 90 degrees is SIN(RAD(90)). RAD is
    // the default case, being the only single-argument code left.
    switch (function) {
      case kFunctionAbs:
        return Checked(std::fabs(x), detail, value);
      case kFunctionSin:
        return Checked(std::sin(x), detail, value);
      case kFunctionCos:
        return Checked(std::cos(x), detail, value);
      case kFunctionTan:
        return Checked(std::tan(x), detail, value);
      case kFunctionSqrt:
        return Checked(std::sqrt(x), detail, value);
      case kFunctionDeg:
        return Checked(x * 180 / kPi, detail, value);
      default:
        return Checked(x * kPi / 180, detail, value);
    }
  }

  // All arguments are computed before the function is applied, so an error in one of them fails
  // the call: with B = 0, IF(B=0,0,1/B) ends in Divided by 0.
  Arguments args;
  if (child != nullptr) {
    if (IsSeparator(child)) {
      if (!CollectArguments(child, numbers, args, detail)) return false;
    } else {
      double x = 0;
      if (!Compute(child, numbers, x, detail)) return false;
      args.push_back(x);
    }
  }
  if (args.empty()) {
    detail = kWrongArgument;
    return false;
  }
  switch (function) {
    case kFunctionAnd:
    case kFunctionOr: {
      // From the second argument on, running is 1 or 0, so AND(2,3) gives 1.
      double running = args[0];
      for (qsizetype i = 1; i < args.size(); ++i) {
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
      double best = args[0];
      for (double x : args) {
        if (function == kFunctionMax ? !(x < best) : !(x > best)) best = x;
      }
      value = best;
      return true;
    }
    default:
      detail = kWrongArgument;
      return false;
  }
}

// Flattens a chain of separators into args. Commas group from the left, so in IF(B>1,2,3) the
// outer comma holds the inner one and 3: the 3 is added first, then B>1 and 2 from the inner
// comma. IF depends on this order, so a change here must be matched there.
bool FormulaEvaluator::CollectArguments(const FormulaToken* separator, Numbers numbers, Arguments& args,
                                        QString& detail) const {
  for (const FormulaToken* operand : {separator->left, separator->right}) {
    if (IsSeparator(operand)) continue;
    double x = 0;
    if (!Compute(operand, numbers, x, detail)) return false;
    args.push_back(x);
  }
  // Nested separators wait until the operands of this level are in; four arguments therefore
  // arrive as fourth, third, first, second.
  for (const FormulaToken* operand : {separator->left, separator->right}) {
    if (IsSeparator(operand) && !CollectArguments(operand, numbers, args, detail)) return false;
  }
  return true;
}

}  // namespace vorrel
