// The rabbit list of the real module libraries opens the cages file a few times per fill,
// however many rabbits and cages there are: the fill holds the cages module alarmed, so that
// its look-ups form one run (one stamp check, one search, one walk that answers the rest), and
// a cage renamed by another program shows at the list's next fill, which keeps the chosen
// rabbit chosen.
//
// The libraries reach the disk through their own copies of the framework's file system, which
// a test cannot replace, so the kernel counts the opens (inotify).

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QMetaObject>
#include <QTimer>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "services/Numbers.h"
#include "storage/QXBase.h"
#include "support/WrappingFileSystem.h"

namespace qx {
namespace {

using namespace qx::literals;
namespace rabbit = schema::rabbit;
namespace cage = schema::cage;

constexpr int kRabbits = 1000;
constexpr int kCages = 60;

// Opens of one file by this process, whichever copy of the file system makes them. The kernel
// merges two equal events only when nothing came between them, and every open here is closed
// before the next, so watching the closes too keeps every open apart.
class FileOpens {
 public:
  explicit FileOpens(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE), 0) << path;
  }
  ~FileOpens() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;

  // The opens since the previous call.
  int Take() {
    int opens = 0;
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t size; (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_Q_OVERFLOW) != 0) ADD_FAILURE() << "more opens than the kernel keeps";
        if ((event->mask & IN_OPEN) != 0) ++opens;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opens;
  }

 private:
  int fd_;
};

// Cards are written by this process with its own file system: without waiting for the disk.
class WithoutSync : public WrappingFileSystem {
 public:
  bool Sync(Handle) override { return true; }
};

std::string CageName(int cage) {
  return "Клетка "_cp + IntText(cage);
}

// The cage code of a rabbit: every tenth rabbit is in a cage that does not exist, every other
// ninth in none.
std::string CageCodeOf(int rabbitCode) {
  if (rabbitCode % 10 == 0) return "99";
  if (rabbitCode % 9 == 0) return "";
  return IntText(1 + rabbitCode % kCages);
}

// How many rabbits have a cage code for which `in` holds.
template <typename Predicate>
int RabbitsIn(Predicate in) {
  int count = 0;
  for (int code = 1; code <= kRabbits; ++code) count += in(CageCodeOf(code));
  return count;
}

class HerdListOpensTest : public test::RealModulesTest {
 protected:
  // kCages cages and kRabbits rabbits in them.
  void SetUp() override {
    Install();
    TDllCagery& cages = Open<TDllCagery>();
    ASSERT_TRUE(cages.Prepare());
    TDllHerdary& herd = Open<TDllHerdary>();
    ASSERT_TRUE(herd.Prepare());
    rabbits = &herd;
    const WithoutSync fast;
    std::vector<Card> cageCards;
    for (int code = 1; code <= kCages; ++code) {
      cageCards.push_back(
          {{cage::kFieldCode, IntText(code)}, {cage::kFieldCageName, CageName(code)}});
    }
    AddCards(schema::kCageFile.FileName(), cageCards);
    std::vector<Card> rabbitCards;
    for (int code = 1; code <= kRabbits; ++code) {
      Card card = {{rabbit::kFieldCode, IntText(code)},
                   {rabbit::kFieldNickname, "Кролик "_cp + IntText(code)},
                   {rabbit::kFieldSex, rabbit::kSexFemale}};
      if (!CageCodeOf(code).empty()) card.emplace_back(rabbit::kFieldCage, CageCodeOf(code));
      rabbitCards.push_back(card);
    }
    AddCards(schema::kRabbitFile.FileName(), rabbitCards);
  }

  // Sets a field of the card with that code, as another program would: open, change, close.
  void Change(const schema::TCardFile& file, const std::string& code, const char* field,
              const std::string& value) const {
    const WithoutSync fast;
    TQXBase base;
    base.SetFileName(Data() + file.FileName());
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(base.GoRecord(schema::kSystemRecords));
    ASSERT_TRUE(base.FindRecordByField(schema::kFieldCode, code));
    ASSERT_TRUE(base.LoadCard());
    ASSERT_TRUE(base.BeginEdit());
    base.SetField(field, value);
    ASSERT_TRUE(base.StoreCard());
    base.BaseClose();
  }

  TDllHerdary* rabbits = nullptr;
};

// The position of the first row that shows the nickname, or -1.
int RowShowing(const TQXColLi& list, const std::string& nickname) {
  const std::vector<std::string> rows = test::ShownRows(list);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].starts_with("\t" + nickname + "\t")) return static_cast<int>(row);
  }
  return -1;
}

// The rows of rabbits whose cage (by code) is shown under `name`.
int RowsNamed(const std::vector<std::string>& rows, const std::string& name) {
  int count = 0;
  for (const std::string& row : rows) count += row.find("\t" + name + "\t") != std::string::npos;
  return count;
}

TEST_F(HerdListOpensTest,
       OneFillOpensTheCagesFileAFewTimesAndTheNextShowsAnotherProgramsChanges) {
  FileOpens opens(Data() + schema::kCageFile.FileName());
  ASSERT_TRUE(rabbits->Alarm());
  opens.Take();

  // The stamp check, the cache's validation when the stamp changed, the first missing cage's
  // search and the walk that reads every cage's name.
  constexpr int kRunOpens = 4;
  const int inCage3 = RabbitsIn([](const std::string& code) { return code == "3"; });
  ASSERT_GT(inCage3, 0);
  std::vector<std::string> rows;
  int fillOpens = -1;
  int refillOpens = -1;
  script.OnShow("TFormMain", [&](ShownWindow& shown) {
    fillOpens = opens.Take();
    TQXColLi* list = test::ColumnListOf(shown.window());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ListBox->model()->rowCount(), kRabbits);
    EXPECT_EQ(RowsNamed(test::ShownRows(*list), CageName(3)), inCage3);

    // The rabbit chosen stays chosen when the list is filled again, also where its row moves.
    const int chosen = RowShowing(*list, "Кролик 500"_cp);
    ASSERT_GE(chosen, 0);
    QItemSelectionModel* selection = list->ListBox->selectionModel();
    selection->setCurrentIndex(list->ListBox->model()->index(chosen, 0),
                               QItemSelectionModel::ClearAndSelect);

    // Another program renames a cage, and a rabbit listed after the chosen one so that it comes
    // first: the next fill shows the new names.
    Change(schema::kCageFile, "3", cage::kFieldCageName, "Новая"_cp);
    Change(schema::kRabbitFile, IntText(kRabbits - 1), rabbit::kFieldNickname, "Аргус"_cp);
    opens.Take();
    auto* timer = shown.window()->findChild<QTimer*>("PanelMainQXBVisItTimer");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");  // the refresh, at once
    refillOpens = opens.Take();
    rows = test::ShownRows(*list);
    EXPECT_EQ(rows.front(), "\tАргус\t\tЖ"_cp);
    ASSERT_TRUE(selection->hasSelection());
    EXPECT_EQ(selection->selectedIndexes().first().row(), chosen + 1);
    EXPECT_EQ(RowShowing(*list, "Кролик 500"_cp), chosen + 1);
    shown.Click("BitBtnCancel");
  });
  EXPECT_FALSE(rabbits->Execute());
  EXPECT_EQ(script.pending(), 0u);
  rabbits->Retreat();

  EXPECT_GT(fillOpens, 0);
  EXPECT_LE(fillOpens, kRunOpens) << "opens of the cages file in one fill";
  EXPECT_LE(refillOpens, kRunOpens) << "opens of the cages file in the refresh";
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRabbits));
  EXPECT_EQ(RowsNamed(rows, CageName(3)), 0);
  EXPECT_EQ(RowsNamed(rows, "Новая"_cp), inCage3);
  EXPECT_EQ(RowsNamed(rows, CageName(4)),
            RabbitsIn([](const std::string& code) { return code == "4"; }));
  EXPECT_EQ(RowsNamed(rows, ""),
            RabbitsIn([](const std::string& code) { return code.empty() || code == "99"; }));
}

}  // namespace
}  // namespace qx
