/*
 * Gives end-to-end tests a temporary program folder that holds copies of the staged module
 * libraries. Each library is loaded through the loader, with its log and folders pointed into that
 * folder, and every opened library is unloaded when the test ends. Card files in the data folder
 * are written and read directly, not through a module.
 */
#include "e2e/RealModules.h"

#include <filesystem>

#include "ui/QtText.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModules[] = {"Herdary", "Cagery", "Lexicary", "Ledgery", "Reportry"};

}  // namespace

RealModulesTest::RealModulesTest() {
  EnsureApplication();
  // The full list window needs the year's folder, which the program makes at its start.
  fs::create_directories(Data() + "2012");
}

RealModulesTest::~RealModulesTest() {
  // Libraries are unloaded in the order they were opened, and each has its log disabled before it
  // is unloaded.
  for (auto& dll : dlls_) {
    dll->LogDisable();
    dll->Unload();
  }
}

void RealModulesTest::Install(const std::string& without) const {
  for (const std::string module : kModules) {
    if (module == without) continue;
    // With default options, std::filesystem::copy_file throws if the target already exists, so a
    // second Install in the same folder throws.
    fs::copy_file(std::string(RABBIT_STAGE_DIR) + module + ".so", Folder() + module + ".so");
  }
}

void RealModulesTest::Configure(TLordDll& dll) const {
  // EXPECT rather than ASSERT: a failed load is reported, but the remaining setup calls still run.
  EXPECT_TRUE(dll.Load());
  dll.LogPathSet(Folder());
  dll.LogLevelSet(0);
  dll.LogDefine();
  dll.LogEnable();
  dll.PathAppSet(Folder());
  dll.PathDataSet(Data());
}

void RealModulesTest::AddCards(const std::string& file, const std::vector<Card>& cards) const {
  TQXBase base;
  base.SetFileName(Data() + file);
  ASSERT_TRUE(base.BaseOpen());
  for (const Card& card : cards) ASSERT_TRUE(AddTo(base, card));
  base.BaseClose();
}

std::vector<Card> RealModulesTest::Cards(const std::string& file) const {
  TQXBase base;
  base.SetFileName(Data() + file);
  if (!base.BaseOpen()) return {};
  std::vector<Card> cards = WalkCards(base).cards;
  base.BaseClose();
  // The first card walked is the file's field dictionary and is dropped; a file with no cards
  // stays empty.
  if (!cards.empty()) cards.erase(cards.begin());
  return cards;
}

TQXColLi* ColumnListOf(QWidget* window) {
  for (QObject* child : window->findChildren<QObject*>()) {
    if (HasClassName(child, "TQXColLi")) return static_cast<TQXColLi*>(child);
  }
  return nullptr;
}

std::vector<std::string> ShownRows(const TQXColLi& list) {
  std::vector<std::string> rows;
  const QAbstractItemModel* model = list.ListBox->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    rows.push_back(FromQString(model->data(model->index(row, 0)).toString()));
  }
  return rows;
}

}  // namespace qx::test
