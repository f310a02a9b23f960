#pragma once
// The console report plus a closing table of ratios between benchmarks of the same argument
// (the herd size), computed from the measured real time per iteration. Ratios, not times, are
// what we compare: they hold from one machine to the next far better than absolute times.

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qx::bench {

// numerator / denominator, both benchmark names without their argument ("scan/QXBase").
struct Ratio {
  std::string label;
  std::string numerator;
  std::string denominator;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(OutputOptions options, std::vector<Ratio> ratios, std::vector<std::string> growth);

  void ReportRuns(const std::vector<Run>& runs) override;

  // One line per argument: every ratio, then, for each growth benchmark, its time over its time
  // at the next smaller argument ("-" where a run is missing or failed).
  void PrintSummary(std::ostream& out) const;

 private:
  // Seconds per iteration, the median over repetitions.
  double Seconds(const std::string& name, long argument) const;

  std::vector<Ratio> ratios_;
  std::vector<std::string> growth_;
  std::map<std::pair<std::string, long>, std::vector<double>> seconds_;
};

// Runs the registered benchmarks with the console report (a table when the output is not a
// terminal), then prints the ratio summary; the exit code of a benchmark program.
int RunWithRatios(std::vector<Ratio> ratios, std::vector<std::string> growth);

}  // namespace qx::bench
