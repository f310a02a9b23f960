/*
 * Builds, shuts down and brackets calls to the sibling wrappers a clone holds. SetUpSiblings runs
 * Create for each requested sibling: it makes the wrapper for the clone's PathApp, then SetUp
 * loads it quietly and passes it the log settings, the icon and the clone's values through
 * EngageModule. ReleaseSiblings runs Shut on all three fields and skips empty ones. CallSibling
 * refuses a wrapper with no outstanding load. Otherwise it pairs a successful Alarm with a Retreat
 * through AlarmBracket, so Retreat runs even when the calls throw.
 */
#include "modules/Siblings.h"

#include <QIcon>
#include <memory>

#include "platform/Cp1251.h"
#include "services/QXMsg.h"

namespace qx {
namespace {

void SetUp(TLordDll& dll, const THeadVarItem& clone, const SiblingSettings& settings) {
  // The answer of LoadQuiet is not checked here; a sibling that did not load is caught later by
  // CallSibling's LoadCount test.
  dll.LoadQuiet();
  EngageModule(dll, {.logPath = settings.logPath,
                     .logLevel = settings.logLevel,
                     .icon = &settings.icon,
                     .pathApp = clone.PathApp,
                     .pathData = clone.PathData,
                     .pathSystem = clone.PathSystem,
                     .pathARus = clone.PathARus,
                     .pathSysDll = clone.PathSysDll,
                     .year = clone.Year,
                     .month = clone.Month,
                     .prnApp = clone.PrnApp,
                     .prnPath = clone.PrnPath});
}

template <typename Dll>
void Create(std::unique_ptr<Dll>& field, THeadVarItem& clone, const SiblingSettings& settings) {
  // A sibling listed twice is created again; the previous wrapper is destroyed, and its destructor
  // releases its library.
  field = std::make_unique<Dll>(clone.PathApp);
  SetUp(*field, clone, settings);
}

template <typename Dll>
void Shut(std::unique_ptr<Dll>& field) {
  // An empty field means the sibling was never set up (or was already shut), so ReleaseSiblings
  // may run for any set of siblings.
  if (!field) return;
  // LogDisable comes before Unload: once the last Unload frees the library, every call to it is
  // skipped.
  field->LogDisable();
  field->Unload();
  field.reset();
}

// Retreat on the sibling when the bracket ends, however it ends.
class AlarmBracket {
 public:
  explicit AlarmBracket(TLordDll& sibling) : sibling_(sibling) {}
  ~AlarmBracket() { sibling_.Retreat(); }
  AlarmBracket(const AlarmBracket&) = delete;
  AlarmBracket& operator=(const AlarmBracket&) = delete;

 private:
  TLordDll& sibling_;
};

}  // namespace

void SetUpSiblings(THeadVarItem& clone, const std::vector<Sibling>& siblings,
                   const SiblingSettings& settings) {
  for (const Sibling sibling : siblings) {
    switch (sibling) {
      case Sibling::Cagery:
        Create(clone.DllCagery, clone, settings);
        break;
      case Sibling::Herdary:
        Create(clone.DllHerdary, clone, settings);
        break;
      case Sibling::Lexicary:
        Create(clone.DllLexicary, clone, settings);
        break;
    }
  }
}

void ReleaseSiblings(THeadVarItem& clone) {
  Shut(clone.DllCagery);
  Shut(clone.DllHerdary);
  Shut(clone.DllLexicary);
}

bool CallSibling(TLordDll& sibling, const std::string& fileName,
                 const std::function<bool()>& calls) {
  // A count of 0 means no load is outstanding: the quiet load failed, or the wrapper was fully
  // unloaded.
  if (sibling.LoadCount() <= 0) {
    MessageCancelTextLast("Сообщение"_cp, "Отмена"_cp, sibling.MsgText());
    return false;
  }
  if (!fileName.empty()) sibling.FileNameSet(fileName);
  // When Alarm fails, no bracket exists, so Retreat is not called for it.
  if (!sibling.Alarm()) return false;
  const AlarmBracket bracket(sibling);
  return calls();
}

}  // namespace qx
