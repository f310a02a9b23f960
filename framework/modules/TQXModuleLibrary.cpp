#include "modules/TQXModuleLibrary.h"

#include <cstring>
#include <utility>

#include "modules/EntryBuffer.h"
#include "services/QXLog.h"
#include "ui/QtMessageHandler.h"

namespace qx {
namespace {

constexpr char kVersion[] = "20151123";
constexpr int kLevelCalls = 11;    // an entry point is called
constexpr int kLevelResults = 10;  // what it found and answered

std::string TrueFalse(bool value) {
  return value ? "True" : "False";
}

std::string Call(const char* entry, int32_t cloneId) {
  return std::string(entry) + "(" + std::to_string(cloneId) + ")";
}

// The icon's images, taken out of the caller's icon: the copy does not depend on how the caller
// made its icon, and the caller may free its own at once.
QIcon CopyIcon(const QIcon& icon) {
  QIcon copy;
  for (const QSize& size : icon.availableSizes()) copy.addPixmap(icon.pixmap(size));
  return copy;
}

}  // namespace

TQXModuleLibrary::TQXModuleLibrary(TQXModuleDescription description)
    : description_(std::move(description)) {}

THeadVarItem* TQXModuleLibrary::Alarmed(int32_t cloneId) {
  THeadVarItem* clone = clones_.Find(cloneId);
  return clone != nullptr && clone->AlarmCount > 0 && clone->Use ? clone : nullptr;
}

void TQXModuleLibrary::VersionYYYYMMDD(char* buffer) {
  // Exactly the 8 characters: the call has no length, so nothing past them is known to exist.
  std::memcpy(buffer, kVersion, sizeof kVersion - 1);
}

void TQXModuleLibrary::AppIconDefine(const QIcon* icon) {
  if (icon != nullptr) appIcon_ = CopyIcon(*icon);
}

void TQXModuleLibrary::LogPathSet(const char* folder) {
  logPath_ = folder;
}

void TQXModuleLibrary::LogLevelSet(int32_t level) {
  logLevel_ = level;
}

void TQXModuleLibrary::LogDefine() {
  LogSetup(logPath_, description_.name + ": ", 0, logLevel_);
}

void TQXModuleLibrary::LogEnable() {
  if (!logPath_.empty()) LogOn();
  LogWrite(0, std::string(20, '.') + " (" + std::to_string(LogEnableCount()) + ") Версия=\""_cp +
                  kVersion + "\"");
}

void TQXModuleLibrary::LogDisable() {
  LogWrite(0, std::string(20, '~') + " (" + std::to_string(LogEnableCount()) + ")");
  LogOff();
}

void TQXModuleLibrary::CloneCreate(int32_t* cloneId) {
  if (clones_.IsEmpty()) InstallQtMessageHandler();
  *cloneId = clones_.Create(description_.fileName, description_.year).CloneId;
}

void TQXModuleLibrary::CloneFree(int32_t cloneId) {
  clones_.Free(cloneId);
}

void TQXModuleLibrary::SetText(int32_t cloneId, TextSetting setting, const char* text) {
  if (THeadVarItem* clone = clones_.Find(cloneId)) clone->*setting = text;
}

void TQXModuleLibrary::SetNumber(int32_t cloneId, NumberSetting setting, int32_t value) {
  if (THeadVarItem* clone = clones_.Find(cloneId)) clone->*setting = value;
}

void TQXModuleLibrary::FileNameGet(int32_t cloneId, char* buffer, int32_t* length) {
  const THeadVarItem* clone = clones_.Find(cloneId);
  SetBufferValue(clone != nullptr ? clone->FileName : BufferValue(buffer, length), buffer, length);
}

bool TQXModuleLibrary::Alarm(int32_t cloneId) {
  const std::string call = Call("Alarm", cloneId);
  LogWrite(kLevelCalls, call + "...");
  THeadVarItem* clone = clones_.Find(cloneId);
  if (clone != nullptr) {
    if (clone->AlarmCount++ == 0) {
      clone->Use = MakeUse(*clone);
      SetUpSiblings(*clone, description_.siblings, {logPath_, logLevel_, appIcon_});
    }
    // Every caller's Alarm starts a run of look-ups, which its Retreat ends: a caller that
    // stays alarmed while it asks for many cards (a list's fill) has the file checked once.
    if (clone->Use) clone->Use->BeginLookUpRun();
    LogWrite(kLevelResults, call + ": AlarmCount=" + std::to_string(clone->AlarmCount));
  }
  LogWrite(kLevelResults, call + "=" + TrueFalse(clone != nullptr));
  return clone != nullptr;
}

bool TQXModuleLibrary::Retreat(int32_t cloneId) {
  const std::string call = Call("Retreat", cloneId);
  LogWrite(kLevelCalls, call + "...");
  if (THeadVarItem* clone = clones_.Find(cloneId)) {
    if (clone->AlarmCount > 0 && --clone->AlarmCount == 0) {
      clone->Release();
    } else if (clone->Use) {
      clone->Use->EndLookUpRun();
    }
    LogWrite(kLevelResults, call + ": AlarmCount=" + std::to_string(clone->AlarmCount));
  }
  LogWrite(kLevelResults, call + "=True");
  return true;
}

bool TQXModuleLibrary::Prepare(int32_t cloneId) {
  bool ready = false;
  if (THeadVarItem* clone = clones_.Find(cloneId)) {
    std::unique_ptr<TQXBUseIt> own;
    TQXBUseIt* use = clone->Use.get();
    if (use == nullptr) {
      own = MakeUse(*clone);
      use = own.get();
    }
    // The light preparation: a missing file is created, an existing one is left to the list
    // window's checks.
    ready = use != nullptr && use->EnsureDatabase();
  }
  LogWrite(kLevelResults, Call("Prepare", cloneId) + "=" + TrueFalse(ready));
  return ready;
}

std::unique_ptr<TQXBUseIt> TQXModuleLibrary::MakeUse(const THeadVarItem& clone) const {
  if (!description_.makeUse) return nullptr;
  std::unique_ptr<TQXBUseIt> use = description_.makeUse(clone.CloneId);
  if (use) use->SetFileName(clone.FullFileName());
  return use;
}

}  // namespace qx
