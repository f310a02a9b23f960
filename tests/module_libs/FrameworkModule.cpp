// A module library made with the framework's entry points (modules/ModuleExports.h), for the
// tests of the library side of the module contract. Built once per row of the contract's table
// with TEST_ROW naming the row; its name, card file, year and siblings are that module's.
//
// What it adds of its own, so that the tests can watch the framework work:
//   - its use object writes "Use(<clone>) made" when it is created and "Use(<clone>) freed
//     <file>" when it is freed (level 10), and a new card file gets two reserved cards
//     {К=!1, НАЗ=Reserved 1} and {К=!2, НАЗ=Reserved 2};
//   - its list window writes "List(<Browse|Choose>,<code>,<caption>)" (level 0). Browsing calls
//     every sibling the clone holds, as a card window would, writes what each answered and
//     confirms; choosing cancels when started on no card and otherwise confirms card "2":
//       Cagery:   FindNameOfK of card "1", default "none"        -> "Cagery=<answer>"
//       Herdary:  the nickname of card "1", default "none"        -> "Herdary=<answer>"
//       Lexicary: FileNameSet "Vacsina", ExecuteProf of "cancel"  -> "Lexicary=<True|False>"

#include <memory>
#include <string>

#include "modules/ModuleExports.h"
#include "platform/Cp1251.h"
#include "services/QXLog.h"

namespace {

#define TEST_TEXT_(x) #x
#define TEST_TEXT(x) TEST_TEXT_(x)

using namespace qx::literals;
using qx::Sibling;
using qx::THeadVarItem;
using qx::TQXListRequest;
using qx::TQXModuleDescription;

constexpr const char* kChosenCard = "2";

class TestUse : public qx::TQXBUseIt {
 public:
  explicit TestUse(int32_t cloneId) : cloneId_(cloneId) {
    SetInitCount(2);
    qx::LogWrite(10, Name() + " made");
  }
  ~TestUse() override { qx::LogWrite(10, Name() + " freed " + DbFileName()); }

 protected:
  void FillInitRecord(qx::TQXBase& card, int n) override {
    card.SetField(qx::kFieldCode, "!" + std::to_string(n));
    card.SetField(qx::kFieldName, "Reserved " + std::to_string(n));
  }

 private:
  std::string Name() const { return "Use(" + std::to_string(cloneId_) + ")"; }

  int32_t cloneId_;
};

std::string TrueFalse(bool value) {
  return value ? "True" : "False";
}

void CallSiblings(THeadVarItem& clone) {
  if (qx::TDllCagery* cagery = clone.DllCagery.get()) {
    std::string name = "-";
    qx::CallSibling(*cagery, "", [&] {
      name = cagery->FindNameOfK("1", "none");
      return true;
    });
    qx::LogWrite(0, "Cagery=" + name);
  }
  if (qx::TDllHerdary* herdary = clone.DllHerdary.get()) {
    std::string name = "-";
    qx::CallSibling(*herdary, "", [&] {
      name = herdary->FindNicknameOfK("1", "none");
      return true;
    });
    qx::LogWrite(0, "Herdary=" + name);
  }
  if (qx::TDllLexicary* lexicary = clone.DllLexicary.get()) {
    const bool chosen = qx::CallSibling(*lexicary, "Vacsina", [&] {
      std::string value = "cancel";
      return lexicary->ExecuteProf(value);
    });
    qx::LogWrite(0, "Lexicary=" + TrueFalse(chosen));
  }
}

bool ShowList(TQXListRequest& request) {
  const bool browse = request.purpose == TQXListRequest::Purpose::Browse;
  qx::LogWrite(0, std::string("List(") + (browse ? "Browse" : "Choose") + "," + request.code + "," +
                      request.caption + ")");
  if (browse) {
    CallSiblings(request.clone);
    return true;
  }
  if (request.code.empty()) return false;
  request.code = kChosenCard;
  return true;
}

// The modules' own values from the contract's tables.
TQXModuleDescription Description() {
  const std::string name = TEST_TEXT(TEST_ROW);
  TQXModuleDescription description;
  description.name = name;
  description.makeUse = [](int32_t cloneId) { return std::make_unique<TestUse>(cloneId); };
  description.showList = ShowList;
  description.year = 2012;
  if (name == "Herdary") {
    description.fileName = "Rabbit";
    description.siblings = {Sibling::Cagery, Sibling::Lexicary};
  } else if (name == "Cagery") {
    description.fileName = "Klet";
    description.siblings = {Sibling::Herdary, Sibling::Lexicary};
  } else if (name == "Reportry") {
    description.fileName = "Rabbit";
    description.siblings = {Sibling::Lexicary};
  } else if (name == "Ledgery") {
    description.fileName = "Balans";
    description.year = 2010;
    description.captionSuffix = " (Версия 2015.11.23)"_cp;
  } else {
    description.fileName = "Sob";
    description.year = 2008;
    description.captionFromCardWord = false;
  }
  return description;
}

}  // namespace

QX_MODULE_LIBRARY(TEST_ROW, Description())
