// The column list of the rabbit list window with a generated herd: filling it with every
// rabbit's nickname, cage, code and birth date and sorting it by nickname and cage, against
// std::sort of the same row strings (those the list itself orders) - the least any list that
// sorts its rows as strings must spend. Runs on Qt's offscreen platform; the summary at the
// end gives the ratio.

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "services/Numbers.h"
#include "support/Herd.h"
#include "support/RatioReporter.h"
#include "ui/TQXAlign.h"
#include "ui/TQXColLi.h"

namespace qx::bench {
namespace {

constexpr int kHerdSizes[] = {10'000, 100'000};

// Nickname and cage sorted (as the rabbit list starts), code and birth date sortable too.
void DefineColumns(TQXColLi& list) {
  const auto column = [](int sortState, int keyType) {
    return TQXColLiItem{.WidthKind = TQXWidthKind::Weight,
                        .WidthValue = 1,
                        .SortMode = TQXSortMode::ToggleAscending,
                        .KeyType = keyType,
                        .SortState = sortState,
                        .ValueMode = TQXValueMode::Stored};
  };
  list.RemoveColumns();
  list.Columns->Next = TQXColLi::AddColumn(
      0, column(1, 0),
      TQXColLi::AddColumn(
          1, column(1, 1),
          TQXColLi::AddColumn(2, column(0, 1), TQXColLi::AddColumn(3, column(0, 2), nullptr))));
  list.BuildSections();
  list.LayoutColumns();
}

void Fill(TQXColLi& list, const std::vector<Rabbit>& herd) {
  list.BeginUpdate();
  list.Clear();
  for (const Rabbit& rabbit : herd) {
    list.AddCellValue(0, rabbit.nickname);
    list.AddCellValue(1, rabbit.cage);
    list.AddCellValue(2, rabbit.code);
    list.AddCellValue(3, rabbit.birth);
    list.AppendRow();
  }
  list.Sort();
  list.EndUpdate();
}

// A shown window with the list on its client panel, as the list window has it.
class ListWindow {
 public:
  ListWindow() : window_(std::make_unique<QWidget>()) {
    window_->resize(640, 480);
    auto* host = new TQXPanel(window_.get(), "PanelMain");
    TQXAlign::SetAlign(host, TQXAlignKind::Client);
    list_ = new TQXColLi(host);
    DefineColumns(*list_);
    window_->show();
  }
  TQXColLi& List() { return *list_; }

 private:
  std::unique_ptr<QWidget> window_;
  TQXColLi* list_;
};

std::vector<Rabbit> Herd(int size) {
  std::vector<Rabbit> herd;
  herd.reserve(static_cast<std::size_t>(size));
  for (int index = 0; index < size; ++index) herd.push_back(MakeRabbit(index));
  return herd;
}

void FillAndSort(benchmark::State& state) {
  const std::vector<Rabbit> herd = Herd(static_cast<int>(state.range(0)));
  ListWindow window;
  for (auto _ : state) Fill(window.List(), herd);
  if (window.List().Count() != static_cast<int>(herd.size())) state.SkipWithError("rows lost");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortRowStrings(benchmark::State& state) {
  const std::vector<Rabbit> herd = Herd(static_cast<int>(state.range(0)));
  // The list's own row strings, in the order the rows were added.
  ListWindow window;
  Fill(window.List(), herd);
  const int digits = DigitCount(static_cast<int>(herd.size()) - 1);
  std::vector<std::string> rows;
  for (int row = 0; row < static_cast<int>(herd.size()); ++row) {
    std::string entry(1, '\\');
    entry += window.List().RowKey(row);
    entry += '\\';
    entry += ZeroPadded(row, digits);
    rows.push_back(std::move(entry));
  }
  std::vector<std::string> sorted;
  for (auto _ : state) {
    state.PauseTiming();
    sorted = rows;
    state.ResumeTiming();
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Register(const char* name, void (*function)(benchmark::State&)) {
  auto* benchmark = benchmark::RegisterBenchmark(name, function);
  for (const int size : kHerdSizes) benchmark->Arg(size);
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  Register("collist/fill_sort", FillAndSort);
  Register("collist/std_sort", SortRowStrings);

  return RunWithRatios({{"fill+sort/std::sort", "collist/fill_sort", "collist/std_sort"}},
                       {"collist/fill_sort"});
}
