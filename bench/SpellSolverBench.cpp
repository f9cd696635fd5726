// The block puzzle's hint search on the largest board (seven blocks): one hint from the
// starting position, and the whole reachable state space, with the nodes' memory.

#include <benchmark/benchmark.h>

#include "game/rules/SpellBoardRules.h"
#include "game/rules/SpellHintSolver.h"

namespace {

void BM_HintFromStart(benchmark::State& state) {
    SpellBoard board;
    board.Setup(2);
    SpellHintSolver solver;
    for (auto _ : state) {
        HintMove m = solver.FindHintMove(board);
        benchmark::DoNotOptimize(m);
    }
    state.counters["nodes"] = static_cast<double>(solver.Nodes().size());
    state.counters["nodeKiB"] =
        static_cast<double>(solver.Nodes().capacity() * sizeof(HintNode)) / 1024.0;
}
BENCHMARK(BM_HintFromStart)->Unit(benchmark::kMicrosecond);

void BM_WholeStateSpace(benchmark::State& state) {
    SpellBoard board;
    board.Setup(2);
    SpellHintSolver solver;
    for (auto _ : state) {
        solver.Reset(board);
        benchmark::DoNotOptimize(solver.ExploreAll());
    }
    state.counters["nodes"] = static_cast<double>(solver.Nodes().size());
    state.counters["nodeKiB"] =
        static_cast<double>(solver.Nodes().capacity() * sizeof(HintNode)) / 1024.0;
}
BENCHMARK(BM_WholeStateSpace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
