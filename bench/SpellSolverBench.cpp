// The block puzzle's hint search on the largest board (seven blocks): one hint from the
// starting position, and the whole reachable state space, with the nodes' memory. It prints
// no ratio: the search applies the puzzle's own moves to its own board, and no other program
// does that work to compare with; a hint has a frame's time (16 ms) as its bound instead.

#include <benchmark/benchmark.h>

#include <cstdio>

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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "no ratio: no other program searches this puzzle's moves; a hint's bound is a frame, "
        "16 ms\n");
    benchmark::Shutdown();
    return 0;
}
