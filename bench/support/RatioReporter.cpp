/*
 * Extends the console reporter to gather real time per iteration for each benchmark and argument
 * as runs arrive, then prints a summary table once all runs are done. ReportRuns records each time
 * and forwards the runs to the console output. Seconds reduces what was recorded to a median, and
 * PrintSummary turns medians into ratios between named benchmarks and into growth from one
 * argument to the next. RunWithRatios calls these in that order: run everything first, then
 * summarise.
 */
#include "support/RatioReporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>

namespace qx::bench {

namespace {

// Values of zero or below print as "-", which marks a missing run or a skipped division. The text
// is right-aligned to width, so Cell(0.5, 6) gives "  0.50".
std::string Cell(double value, std::size_t width) {
  char text[32] = "-";
  if (value > 0) std::snprintf(text, sizeof text, "%.2f", value);
  std::string cell(text);
  return std::string(width > cell.size() ? width - cell.size() : 0, ' ') + cell;
}

// Right-aligns the text and never cuts it.
std::string Padded(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

RatioReporter::RatioReporter(OutputOptions options, std::vector<Ratio> ratios,
                             std::vector<std::string> growth)
    : ConsoleReporter(options), ratios_(std::move(ratios)), growth_(std::move(growth)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows, failed runs and runs without iterations would distort the median or divide
    // by zero, so only plain iteration runs are kept.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    // The herd size comes from the argument text, e.g. "10000"; a benchmark without arguments is
    // filed under 0.
    const long argument = run.run_name.args.empty() ? 0 : std::stol(run.run_name.args);
    // Dividing the accumulated time by the iteration count gives one time per iteration, added
    // once per repetition.
    seconds_[{run.run_name.function_name, argument}].push_back(run.real_accumulated_time /
                                                               static_cast<double>(run.iterations));
  }
  ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Seconds(const std::string& name, long argument) const {
  const auto found = seconds_.find({name, argument});
  if (found == seconds_.end()) return 0;
  // Copied because the method is const and nth_element reorders the values.
  std::vector<double> times = found->second;
  // For an even count this takes the upper middle value: {3, 1, 2, 4} gives index 2, that is, 3.
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

void RatioReporter::PrintSummary(std::ostream& out) const {
  std::set<long> arguments;
  // std::set sorts the sizes and drops duplicates, so growth always compares one size with the
  // next larger one.
  for (const auto& entry : seconds_) arguments.insert(entry.first.second);

  std::vector<std::string> labels;
  for (const Ratio& ratio : ratios_) labels.push_back(ratio.label);
  for (const std::string& name : growth_) labels.push_back(name + " growth");
  out << "\nRatios of real time per iteration (below 1: the first is faster); growth: time over "
         "the time at the previous size\n"
      << Padded("cards", 8);
  for (const std::string& label : labels) out << "  " << label;
  out << '\n';

  // previous stays 0 for the first row, so its growth cells show "-".
  long previous = 0;
  for (const long argument : arguments) {
    out << Padded(std::to_string(argument), 8);
    std::size_t column = 0;
    // column advances with each cell, so every value is padded to the width of its own label.
    auto quotient = [&](double over, double under) {
      out << "  " << Cell(under > 0 ? over / under : 0, labels[column++].size());
    };
    for (const Ratio& ratio : ratios_) {
      quotient(Seconds(ratio.numerator, argument), Seconds(ratio.denominator, argument));
    }
    for (const std::string& name : growth_) {
      // With 2 ms at 1000 cards and 24 ms at 10000, growth prints 12.00.
      quotient(Seconds(name, argument), previous > 0 ? Seconds(name, previous) : 0);
    }
    out << '\n';
    previous = argument;
  }
}

int RunWithRatios(std::vector<Ratio> ratios, std::vector<std::string> growth) {
  // Falls back to the tabular format when stdout is not a terminal.
  RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                               : benchmark::ConsoleReporter::OO_Tabular,
                         std::move(ratios), std::move(growth));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary(std::cout);
  benchmark::Shutdown();
  // Always returns 0; failed benchmarks show up only in the report.
  return 0;
}

}  // namespace qx::bench
