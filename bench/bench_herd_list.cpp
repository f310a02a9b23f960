// The rabbit list window of the real rabbits module (Herdary.so of the stage tree, with the
// cages module Cagery.so beside it), on generated herds of 1 000, 10 000 and 100 000 rabbits in
// 400 cages, on Qt's offscreen platform:
//
//   list/open      the module's Execute: the list window made, every card read from the file
//                  with its cage's name asked of the cages module, the list sorted and shown,
//                  then closed; with the resident memory before, while shown and after
//   list/refresh   another program changes a card; the list's refresh timer fires and reloads
//                  the list, keeping the selection
//   list/sqlite    SQLite reading the same rows (every column of every row)
//   list/collist   the column list alone filled with the same texts and sorted, as the rabbit
//                  list's columns are
//
// The summary at the end gives the list's times as ratios to SQLite and to the column list.

#include <malloc.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "modules/LordDll.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "services/Numbers.h"
#include "storage/QXBase.h"
#include "support/Herd.h"
#include "support/HerdFiles.h"
#include "support/RatioReporter.h"
#include "support/Sqlite.h"
#include "ui/QtText.h"
#include "ui/TQXAlign.h"
#include "ui/TQXColLi.h"
#include "ui/TQXPanel.h"

namespace qx::bench {
namespace {

using namespace qx::literals;
namespace rabbit = schema::rabbit;
namespace cage = schema::cage;

constexpr int kCages = 400;  // the generated herd's cages are "1" to "400"

std::string CageName(const std::string& code) {
  return "Клетка "_cp + code;
}

// The text the rabbit list shows for a stored sex.
std::string SexText(const std::string& sex) {
  if (sex == rabbit::kSexMale) return "М"_cp;
  if (sex == rabbit::kSexFemale) return "Ж"_cp;
  if (sex == rabbit::kSexUnknown) return "???";
  return sex;
}

// Closes every list window once it has been activated (and so filled), after running the
// step given for it; a window left open would keep its module's Execute waiting for ever. Any
// other window (a message) is closed too and counted.
class ListWindowCloser : public QObject {
 public:
  ListWindowCloser() { qApp->installEventFilter(this); }
  ~ListWindowCloser() override { qApp->removeEventFilter(this); }

  // What to do with the next list window before it is closed.
  std::function<void(QWidget& window)> step;
  int others = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QDialog*>(watched) != nullptr) {
      auto* window = static_cast<QWidget*>(watched);
      const bool list = window->objectName() == "FormMain";
      if (!list) ++others;
      // Queued: the show comes before the window's own event loop runs.
      QMetaObject::invokeMethod(
          window,
          [this, window, list] {
            const QPointer<QWidget> alive(window);
            QCoreApplication::processEvents();  // the activation, which fills the list
            if (alive.isNull()) return;
            if (list && step) step(*window);
            window->close();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
};

// The rows of a list window's column list (Qt's view, which the module shares with us).
QAbstractItemView* RowsOf(QWidget& window) {
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    if (view->objectName().endsWith("QXColLiListBox")) return view;
  }
  return nullptr;
}

// The record streams of the first card file's system records followed by the cards'.
std::vector<std::string> SystemStreams(const std::string& path) {
  std::vector<std::string> streams;
  TQXBase base;
  base.SetFileName(path);
  if (!base.BaseOpen()) return streams;
  for (bool more = base.GoFirstRecord();
       more && static_cast<int>(streams.size()) < schema::kSystemRecords && base.LoadCard();
       more = base.GoNextRecord()) {
    streams.push_back(base.BuildStream());
  }
  base.BaseClose();
  return streams;
}

// A farm of one herd size: the data folder with the rabbits and cages files the modules made
// (their field dictionaries) holding the generated herd and its cages, and the rabbits module
// loaded from the stage tree and alarmed, its list ready to be shown.
class Farm {
 public:
  explicit Farm(int rabbits) : rabbits_(rabbits) {
    std::string name = "/tmp/rabbit-bench-list-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) return;
    folder_ = name + "/";
    std::filesystem::create_directories(Data() + "2012");  // the list window's year folder
    TDllCagery cages(RABBIT_STAGE_DIR);
    Configure(cages);
    herd_ = std::make_unique<TDllHerdary>(RABBIT_STAGE_DIR);
    Configure(*herd_);
    if (!cages.Prepare() || !herd_->Prepare()) return;

    std::vector<std::string> cageStreams = SystemStreams(CagePath());
    TQXBFields card;
    for (int code = 1; code <= kCages; ++code) {
      card.ClearFields();
      card.AddField(cage::kFieldCode, IntText(code));
      card.AddField(cage::kFieldCageName, CageName(IntText(code)));
      cageStreams.push_back(card.BuildStream());
    }
    std::vector<std::string> rabbitStreams = SystemStreams(RabbitPath());
    for (int index = 0; index < rabbits; ++index) {
      FillCard(MakeRabbit(index), card);
      rabbitStreams.push_back(card.BuildStream());
    }
    ready_ = cageStreams.size() == kCages + schema::kSystemRecords &&
             rabbitStreams.size() == static_cast<std::size_t>(rabbits + schema::kSystemRecords) &&
             WriteFileBytes(CagePath(), DatabaseImage(cageStreams)) &&
             WriteFileBytes(RabbitPath(), DatabaseImage(rabbitStreams)) && herd_->Alarm();
  }

  ~Farm() {
    if (herd_) {
      herd_->Retreat();
      herd_->LogDisable();
      herd_->Unload();
      herd_.reset();
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  bool Ready() const { return ready_; }
  int Rabbits() const { return rabbits_; }
  TDllHerdary& Herd() { return *herd_; }

  // Renames a rabbit as another program would: open, change, close.
  bool Rename(int index, const std::string& nickname) {
    TQXBase base;
    base.SetFileName(RabbitPath());
    bool renamed = base.BaseOpen() && base.GoRecord(schema::kSystemRecords) &&
                   base.FindRecordByField(rabbit::kFieldCode, MakeRabbit(index).code) &&
                   base.LoadCard() && base.BeginEdit();
    if (renamed) {
      base.SetField(rabbit::kFieldNickname, nickname);
      renamed = base.StoreCard();
    }
    return base.BaseClose() && renamed;
  }

 private:
  std::string Data() const { return folder_ + "Data/"; }
  std::string RabbitPath() const { return Data() + schema::kRabbitFile.FileName(); }
  std::string CagePath() const { return Data() + schema::kCageFile.FileName(); }

  void Configure(TLordDll& dll) const {
    dll.Load();
    dll.PathAppSet(RABBIT_STAGE_DIR);
    dll.PathDataSet(Data());
  }

  int rabbits_;
  std::string folder_;
  std::unique_ptr<TDllHerdary> herd_;
  bool ready_ = false;
};

// One farm per herd size, made on first use and kept for the whole run.
Farm* FarmOf(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Farm>> farms;
  const int rabbits = static_cast<int>(state.range(0));
  std::unique_ptr<Farm>& farm = farms[rabbits];
  if (!farm) farm = std::make_unique<Farm>(rabbits);
  if (!farm->Ready()) {
    state.SkipWithError("the farm's files could not be made");
    return nullptr;
  }
  return farm.get();
}

void CheckRows(benchmark::State& state, int shown, int rabbits) {
  if (!state.error_occurred() && shown != rabbits) state.SkipWithError("wrong row count");
  state.SetItemsProcessed(state.iterations() * rabbits);
}

void CheckNoMessage(benchmark::State& state, const ListWindowCloser& closer) {
  if (!state.error_occurred() && closer.others != 0) state.SkipWithError("a message was shown");
}

// The program's resident memory in MiB (0 when it cannot be read).
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Also the resident memory before the first list opens, while the last one is shown, and after
// it closed: rss_shown and rss_after as differences to the first.
void OpenList(benchmark::State& state) {
  Farm* farm = FarmOf(state);
  if (farm == nullptr) return;
  ListWindowCloser closer;
  int shown = -1;
  double shownMiB = 0;
  closer.step = [&](QWidget& window) {
    if (QAbstractItemView* rows = RowsOf(window)) shown = rows->model()->rowCount();
    shownMiB = ResidentMiB();
  };
  // Making the farm leaves freed memory resident: the baseline is what the program holds
  // without it.
  malloc_trim(0);
  const double beforeMiB = ResidentMiB();
  for (auto _ : state) farm->Herd().Execute();
  QCoreApplication::processEvents();  // the program idle again after the list closed
  const double afterMiB = ResidentMiB();
  CheckNoMessage(state, closer);
  CheckRows(state, shown, farm->Rabbits());
  state.counters["rss_MiB"] = beforeMiB;
  state.counters["rss_shown_MiB"] = shownMiB - beforeMiB;
  state.counters["rss_after_MiB"] = afterMiB - beforeMiB;
}

// Every iteration renames a rabbit so that it comes first, then fires the list's refresh
// timer; the reload keeps the selection on the same card.
void RefreshList(benchmark::State& state) {
  Farm* farm = FarmOf(state);
  if (farm == nullptr) return;
  ListWindowCloser closer;
  int shown = -1;
  std::string first;
  std::string nickname;
  closer.step = [&](QWidget& window) {
    QAbstractItemView* rows = RowsOf(window);
    auto* timer = window.findChild<QTimer*>("PanelMainQXBVisItTimer");
    if (rows == nullptr || timer == nullptr) {
      state.SkipWithError("no list or refresh timer");
      return;
    }
    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      nickname = "Аа"_cp + IntText(round++);
      if (!farm->Rename(farm->Rabbits() / 2, nickname)) state.SkipWithError("rename failed");
      state.ResumeTiming();
      QMetaObject::invokeMethod(timer, "timeout");
    }
    shown = rows->model()->rowCount();
    first = FromQString(rows->model()->index(0, 0).data().toString());
  };
  farm->Herd().Execute();
  CheckNoMessage(state, closer);
  if (!state.error_occurred() && first.find(nickname) == std::string::npos) {
    state.SkipWithError("the list was not reloaded");
  }
  CheckRows(state, shown, farm->Rabbits());
}

void ReadSqlite(benchmark::State& state, HerdFiles& herds) {
  const HerdFile& herd = herds.Get(static_cast<int>(state.range(0)));
  if (herd.sqlitePath.empty()) {
    state.SkipWithError("the herd's files could not be written");
    return;
  }
  std::size_t touched = 0;
  int rows = 0;
  for (auto _ : state) {
    SqliteDb db(herd.sqlitePath);
    SqliteStatement select(db, kSqlSelectAll);
    rows = 0;
    while (select.Step() == SQLITE_ROW) {
      for (int column = 0; column < kSqlColumnCount; ++column) {
        benchmark::DoNotOptimize(sqlite3_column_text(select.Handle(), column));
        touched += static_cast<std::size_t>(sqlite3_column_bytes(select.Handle(), column));
      }
      ++rows;
    }
  }
  benchmark::DoNotOptimize(touched);
  CheckRows(state, rows, herd.count);
}

// The rabbit list's columns on a column list of the benchmark's own: the mark (counting the
// rows in its footer), nickname, cage and sex sorted ascending, and the spacer.
class ColumnListWindow {
 public:
  ColumnListWindow() : window_(std::make_unique<QWidget>()) {
    window_->resize(640, 480);
    auto* host = new TQXPanel(window_.get(), "PanelMain");
    TQXAlign::SetAlign(host, TQXAlignKind::Client);
    list_ = new TQXColLi(host);
    const auto sorted = [] {
      return TQXColLiItem{.WidthKind = TQXWidthKind::Weight,
                          .WidthValue = 1,
                          .SortMode = TQXSortMode::ToggleAscending,
                          .SortState = 1,
                          .ValueMode = TQXValueMode::Stored};
    };
    list_->RemoveColumns();
    list_->Columns->Next = TQXColLi::AddColumn(
        0,
        {.WidthValue = 16,
         .FooterMode = TQXFooterMode::Count,
         .ValueMode = TQXValueMode::Computed,
         .CellImage = 2},
        TQXColLi::AddColumn(
            0, sorted(),
            TQXColLi::AddColumn(
                0, sorted(),
                TQXColLi::AddColumn(0, sorted(),
                                    TQXColLi::AddColumn(0, {.WidthValue = 10}, nullptr)))));
    list_->BuildSections();
    list_->LayoutColumns();
    window_->show();
  }
  TQXColLi& List() { return *list_; }

 private:
  std::unique_ptr<QWidget> window_;
  TQXColLi* list_;
};

void FillColumnList(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  std::vector<Rabbit> herd;
  herd.reserve(static_cast<std::size_t>(size));
  for (int index = 0; index < size; ++index) herd.push_back(MakeRabbit(index));
  ColumnListWindow window;
  TQXColLi& list = window.List();
  for (auto _ : state) {
    list.BeginUpdate();
    list.Clear();
    for (const Rabbit& rabbit : herd) {
      list.AddCellValue(0, "");
      list.AddCellValue(1, rabbit.nickname);
      list.AddCellValue(2, CageName(rabbit.cage));
      list.AddCellValue(3, SexText(rabbit.sex));
      list.AppendRow();
    }
    list.Sort();
    list.EndUpdate();
  }
  CheckRows(state, list.Count(), size);
}

// The CPU column is the whole program's: the list's parse thread works beside the window's.
void Register(const char* name, void (*function)(benchmark::State&)) {
  auto* benchmark = benchmark::RegisterBenchmark(name, function);
  for (const int size : kHerdSizes) benchmark->Arg(size);
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  HerdFiles herds;
  Register("list/open", OpenList);
  Register("list/refresh", RefreshList);
  auto* sqlite = benchmark::RegisterBenchmark("list/sqlite", ReadSqlite, std::ref(herds));
  for (const int size : kHerdSizes) sqlite->Arg(size);
  sqlite->Unit(benchmark::kMillisecond)->UseRealTime();
  Register("list/collist", FillColumnList);

  return RunWithRatios({{"open/SQLite", "list/open", "list/sqlite"},
                        {"open/collist", "list/open", "list/collist"},
                        {"refresh/SQLite", "list/refresh", "list/sqlite"},
                        {"refresh/collist", "list/refresh", "list/collist"}},
                       {"list/open", "list/refresh"});
}
