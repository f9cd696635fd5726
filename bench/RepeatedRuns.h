#pragma once
// What the Google Benchmark programs that compare two sides share: every benchmark run
// several times, interleaved, so a busy machine weighs on both sides alike, and a reporter
// that keeps the medians for the ratios.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Starts Google Benchmark with `repetitions` interleaved runs of each benchmark and only the
// aggregates reported; flags given on the command line come later and win.
inline void InitializeRepeated(int argc, char** argv, int repetitions) {
    // The library may keep what it was given: the flags live as long as the program.
    static std::vector<std::string> flags;
    static std::vector<char*> args;
    flags = {"--benchmark_repetitions=" + std::to_string(repetitions),
             "--benchmark_enable_random_interleaving=true",
             "--benchmark_report_aggregates_only=true"};
    args.assign(argv, argv + argc);
    args.insert(args.begin() + 1, {flags[0].data(), flags[1].data(), flags[2].data()});
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
}

// Prints the runs as usual and keeps each one's real and processor time per iteration (the
// median, when repeated); a run that failed keeps none.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred) continue;
            if ((run.run_type == Run::RT_Iteration && run.iterations > 0) || median) {
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuSeconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};
