// Compiling generated scripts of growing length: the time per line should
// stay flat from a thousand to a hundred thousand lines.
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// A script of about `lines` lines that mixes the language's forms: box lines
// over several lines, If and Case branches, loops, GOTO and LABEL, colour and
// shape directives, blocks and comments.
QString MakeScript(int lines) {
  QString s = QStringLiteral("Generated plan\r\nfor the benchmark\r\n\r\n");
  // The title block above already holds three line ends. Each case adds as many to the count as
  // its text has, so a piece that is changed needs its number changed too.
  int written = 3;
  for (int i = 0; written < lines; ++i) {
    const QString n = QString::number(i);
    // One round of the eight pieces adds 36 lines. The length is tested only between pieces, so
    // the script can run up to five lines over: asked for 1000, it stops at 1003.
    switch (i % 8) {
      case 0:
        s += QStringLiteral("Receive order %1.\r\nIs order %1 paid?\r\n\t(Yes) Ship it.\r\n\t(No) Remind.\r\n").arg(n);
        written += 4;
        break;
      case 1:
        s += QStringLiteral("[LOOP = 3]\r\nCheck stock %1.\r\n\tReorder\r\n\tthe missing items.\r\n[UNTIL]\r\nStock ok.\r\n")
                 .arg(n);
        written += 6;
        break;
      case 2:
        s += QStringLiteral("Route %1:\r\n\t() Road.\r\n\t() Rail.\r\n\t() Air { rarely }.\r\n").arg(n);
        written += 4;
        break;
      case 3:
        // Each arg() call fills the lowest marker left, everywhere it occurs: for i = 3, %1
        // becomes 3 in all four places and %2 becomes 4. The GOTO comes before its LABEL, a
        // forward reference.
        s += QStringLiteral("[GOTO = L%1;L%2,back]\r\nStep %1.\r\n[LABEL = L%1]\r\nTarget %1.\r\n").arg(n).arg(i + 1);
        written += 4;
        break;
      case 4:
        // Here i is 4, 12, 20 and so on, so the shape numbers run from 5 to 397, within the 453
        // shapes the benchmark announces to the compiler.
        s += QStringLiteral("[COLOR = %1]\r\n[BEGIN]\r\nPainted %2.\r\n[END]\r\n[SHAPE = %3]\r\nShaped %2.\r\n")
                 .arg(i % 2 ? QStringLiteral("red") : QString::number(i % 64 + 1))
                 .arg(n)
                 .arg(i % 400 + 1);
        written += 6;
        break;
      case 5:
        s += QStringLiteral("[DESCRIPTION = Described %1\r\nover two lines]\r\n\tTree %1\\\r\n\t\tLeaf.\r\n").arg(n);
        written += 4;
        break;
      case 6:
        s += QStringLiteral("[BYLINE]\r\n[BEGIN]\r\nOne %1\r\nTwo %1\r\n[END]\r\n").arg(n);
        written += 5;
        break;
      default:
        s += QStringLiteral("\r\n[HEAD]\r\nHead %1.\r\n").arg(n);
        written += 3;
        break;
    }
  }
  return s;
}

void BM_CompileScript(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  // Built before the loop, so that making the text is not timed. The compiler and its statement
  // list are also reused by every iteration.
  const QString script = MakeScript(lines);
  vorrel::ScriptStatementList statements;
  vorrel::ScriptCompiler compiler(statements);
  // Fixed counts, so no shape library has to be loaded first.
  compiler.SetShapeCounts(453, 0);
  for (auto _ : state) {
    compiler.Compile(script);
    benchmark::DoNotOptimize(statements.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * compiler.GetCount());
  state.counters["lines"] = compiler.GetCount();
  // Lines times iterations over time, inverted, gives seconds per line: 1,000 lines in 2 ms show
  // as 2 microseconds.
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(compiler.GetCount()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompileScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
