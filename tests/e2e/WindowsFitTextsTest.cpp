// Every window of the program at its default size, in the fonts of this machine: no tool bar
// hides a button behind its extension mark, and every caption, button, item and line is fully
// visible. The host's windows are made as the program makes them; the module libraries' windows
// come from the real libraries of the stage tree, opened through the loader.
//
// A window added to the program gets one line in kWindows: a name and how to open it (a module's
// list window, a module's card window opened by a button of its list, or a function of its own).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RabbitPaths.h"
#include "StartUp.h"
#include "TForm1.h"
#include "TFormTitul.h"
#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "support_ui/FitCheck.h"
#include "ui/QtMessageHandler.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::IsEmpty;

class WindowsFitTextsTest;
// Shows one window at its default size and runs the check on it while it is shown.
using Opener = std::function<void(WindowsFitTextsTest& test)>;

struct WindowCase {
  const char* name;
  Opener open;
};

void ExpectFits(const QWidget* window) {
  EXPECT_THAT(TextsThatDoNotFit(window), IsEmpty()) << window->objectName().toStdString() << " at "
                                                    << window->width() << " x " << window->height();
}

class WindowsFitTextsTest : public test::RealModulesTest,
                            public ::testing::WithParamInterface<WindowCase> {
 public:
  using RealModulesTest::script;

  WindowsFitTextsTest() {
    Install();
    saved_ = rabbit::Paths();
    rabbit::Paths().PathApp = Folder();
    rabbit::Paths().PathData = Data();
    rabbit::Paths().PathLog = Folder();
  }
  ~WindowsFitTextsTest() override { rabbit::Paths() = saved_; }

  // A module's card file made ready by the module, with its reserved entries.
  template <class Dll>
  Dll& Prepared(const char* file) {
    Dll& dll = Open<Dll>();
    if (file != nullptr) dll.FileNameSet(file);
    EXPECT_TRUE(dll.Prepare());
    return dll;
  }
  // The ledger with an entry of each kind, amounts as large as a farm's.
  void FillLedger() {
    Prepared<TDllLedgery>(nullptr);
    const auto entry = [](const char* code, const char* kind, const char* sum) {
      return Card{{"К"_cp, code},
                  {"КОД"_cp, kind},
                  {"НАЗ"_cp, "Комбикорм для молодняка"_cp},
                  {"ДДР"_cp, "28.12.2012"},
                  {"СУМ"_cp, sum}};
    };
    AddCards("Balans.QXB", {entry("1", "0", "125430.50"), entry("2", "1", "98760.00"),
                            entry("3", "2", "4500.75")});
  }
  // Shows the list window of a module and runs `inside` on it before closing it.
  template <class Dll>
  void OnList(const char* file, const std::function<void(ShownWindow&)>& inside) {
    Dll& dll = Prepared<Dll>(file);
    ASSERT_TRUE(dll.Alarm());
    script.OnShow("TFormMain", [inside](ShownWindow& list) {
      inside(list);
      if (list.window()->isVisible()) list.Click("BitBtnCancel");
    });
    dll.Execute();
    EXPECT_EQ(script.pending(), 0u) << "no list window";
    dll.Retreat();
  }

 private:
  rabbit::RabbitPaths saved_;
};

// A module's list window.
template <class Dll>
Opener ListOf(const char* file = nullptr) {
  return [file](WindowsFitTextsTest& test) {
    test.OnList<Dll>(file, [](ShownWindow& list) { ExpectFits(list.window()); });
  };
}

// A module's card window, opened by a button of its list window.
template <class Dll>
Opener CardOf(const char* button, const char* file = nullptr) {
  return [button, file](WindowsFitTextsTest& test) {
    test.OnList<Dll>(file, [&test, button](ShownWindow& list) {
      test.script.OnShow("FormMainCard", [](ShownWindow& card) {
        ExpectFits(card.window());
        card.Close();
      });
      list.Click(button);
      EXPECT_EQ(test.script.pending(), 0u) << "no card window";
    });
  };
}

void MainWindow(WindowsFitTextsTest& test) {
  test.FillLedger();
  test.Prepared<TDllReportry>("Otch");
  rabbit::TForm1 form;
  form.RefillReportList();
  form.RecomputeBalance();
  form.show();
  QCoreApplication::processEvents();
  ExpectFits(&form);
}

void Title(WindowsFitTextsTest&) {
  rabbit::TFormTitul title(" Версия 2015.11.23 "_cp);
  title.show();
  QCoreApplication::processEvents();
  ExpectFits(&title);
}

// The program's own dialogs, as its message handler shows them.
struct QtDialogs {
  QtMessageHandler handler;
  ScopedMessageHandler install{handler};
};

void Help(WindowsFitTextsTest& test) {
  QtDialogs dialogs;
  test.script.OnShow("TFormQXInfo", [](ShownWindow& help) {
    ExpectFits(help.window());
    help.Close();
  });
  ShowInfo("Сообщение"_cp, "Закрыть"_cp, rabbit::HelpLines());
}

void Messages(WindowsFitTextsTest& test) {
  QtDialogs dialogs;
  const std::function<void()> asks[] = {
      [] { MessageOk("Внимание!"_cp, "\rНе заполнено обязательное поле !\r"_cp, "OK"); },
      [] { MessageOkTextLast("Сообщение!"_cp, "Продолжить"_cp, "Выберите нужный отчет!"_cp); },
      [] {
        AskOkCancel("Внимание!"_cp, "\rРазрешить доступ к карточке ?\r"_cp, "Разрешить"_cp,
                    "Отменить"_cp);
      },
      [] { AskYesNo("Внимание!"_cp, "\rУдалить карточку ?\r"_cp, "Да"_cp, "Нет"_cp); },
      [] {
        AskRetryAbort("Системная ошибка"_cp, "\rОшибка записи файла\r"_cp, "Повторить"_cp,
                      "Отменить"_cp);
      },
  };
  for (const auto& ask : asks) {
    test.script.OnShow("TFormQXMsg", [](ShownWindow& message) {
      ExpectFits(message.window());
      message.Key(Qt::Key_Escape);
    });
    ask();
  }
}

const WindowCase kWindows[] = {
    {"MainWindow", MainWindow},
    {"Title", Title},
    {"Help", Help},
    {"Messages", Messages},
    {"RabbitList", ListOf<TDllHerdary>()},
    {"CageList", ListOf<TDllCagery>()},
    {"ReportDefinitionList", ListOf<TDllReportry>("Otch")},
    {"LedgerList", ListOf<TDllLedgery>()},
    {"EventsCatalogList", ListOf<TDllLexicary>("Sob")},
    {"VaccinationsCatalogList", ListOf<TDllLexicary>("Vacsina")},
    {"LedgerCard", CardOf<TDllLedgery>("BitBtnAdd")},
    {"RabbitCard", CardOf<TDllHerdary>("BitBtnAdd")},
    {"EventsCatalogCard", CardOf<TDllLexicary>("ToolButtonAdd", "Sob")},
};

TEST_P(WindowsFitTextsTest, AtItsDefaultSize) {
  GetParam().open(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowsFitTextsTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
