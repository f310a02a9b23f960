/*
 * Wraps a module library's exports. Each setter calls the contract entry point of the same name
 * through Call. ExecuteCard and ExecuteProf pass a string as an in-out buffer of kValueCapacity,
 * and the lookups go through LookUp with a fallback text. EngageModule hands a freshly loaded
 * module its settings in a fixed order. Each derived wrapper fixes only the library's base name.
 */
#include "modules/LordDll.h"

#include "platform/Cp1251.h"
#include "schema/RabbitCard.h"

namespace qx {

using entry::kValueCapacity;

// The log path and level are set before LogDefine and LogEnable. Each optional setting is sent
// only when present; the application path and data path are always sent.
void EngageModule(TLordDll& dll, const TModuleSettings& settings) {
  dll.LogPathSet(settings.logPath);
  dll.LogLevelSet(settings.logLevel);
  dll.LogDefine();
  dll.LogEnable();
  // A null icon is not passed on.
  if (settings.icon != nullptr) dll.AppIconDefine(*settings.icon);
  dll.PathAppSet(settings.pathApp);
  if (settings.pathSystem) dll.PathSystemSet(*settings.pathSystem);
  if (settings.pathARus) dll.PathARusSet(*settings.pathARus);
  if (settings.pathSysDll) dll.PathSysDllSet(*settings.pathSysDll);
  dll.PathDataSet(settings.pathData);
  if (settings.year) dll.YearSet(*settings.year);
  if (settings.month) dll.MonthSet(*settings.month);
  if (settings.prnApp) dll.PrnAppSet(*settings.prnApp);
  if (settings.prnPath) dll.PrnPathSet(*settings.prnPath);
}

TLordDll::TLordDll(const std::string& folder, const std::string& baseName) {
  SetModule(folder, baseName);
}

void TLordDll::PathAppSet(const std::string& folder) {
  Call(entry::kPathAppSet, folder);
}
void TLordDll::PathDataSet(const std::string& folder) {
  Call(entry::kPathDataSet, folder);
}
void TLordDll::PathSystemSet(const std::string& folder) {
  Call(entry::kPathSystemSet, folder);
}
void TLordDll::PathARusSet(const std::string& folder) {
  Call(entry::kPathARusSet, folder);
}
void TLordDll::PathSysDllSet(const std::string& folder) {
  Call(entry::kPathSysDllSet, folder);
}
void TLordDll::FileNameSet(const std::string& name) {
  Call(entry::kFileNameSet, name);
}
void TLordDll::YearSet(int32_t year) {
  Call(entry::kYearSet, year);
}
void TLordDll::MonthSet(int32_t month) {
  Call(entry::kMonthSet, month);
}
void TLordDll::PrnAppSet(const std::string& program) {
  Call(entry::kPrnAppSet, program);
}
void TLordDll::PrnPathSet(const std::string& folder) {
  Call(entry::kPrnPathSet, folder);
}
bool TLordDll::Execute() {
  return Call(entry::kExecute);
}
bool TLordDll::ExecuteCard(std::string& code) {
  // The code goes in and comes back cut to kValueCapacity (1023) bytes.
  return Call(entry::kExecuteCard, code, kValueCapacity);
}
bool TLordDll::Prepare() {
  return Call(entry::kPrepare);
}

TDllHerdary::TDllHerdary(const std::string& folder) : TLordDll(folder, "Herdary") {}
void TDllHerdary::SamecSet(const std::string& sex) {
  Call(entry::kSamecSet, sex);
}
std::string TDllHerdary::FindNicknameOfK(const std::string& code, const std::string& fallback) {
  // The nickname is asked for by passing the field code "ФМ" as the second text of
  // FindValueOfKField.
  return LookUp(fallback, entry::kFindValueOfKField, code,
                std::string(schema::rabbit::kFieldNickname));
}

TDllCagery::TDllCagery(const std::string& folder) : TLordDll(folder, "Cagery") {}
std::string TDllCagery::FindNameOfK(const std::string& code, const std::string& fallback) {
  return LookUp(fallback, entry::kFindNameOfK, code);
}

TDllLexicary::TDllLexicary(const std::string& folder) : TLordDll(folder, "Lexicary") {}
bool TDllLexicary::ExecuteProf(std::string& value) {
  // Like ExecuteCard, the value is both the input and the answer, cut to kValueCapacity.
  return Call(entry::kExecuteProf, value, kValueCapacity);
}
std::string TDllLexicary::FindNameOfProf(const std::string& value, const std::string& fallback) {
  return LookUp(fallback, entry::kFindNameOfProf, value);
}
std::string TDllLexicary::FindPrizOfProf(const std::string& value, const std::string& fallback) {
  return LookUp(fallback, entry::kFindPrizOfProf, value);
}

// These two wrappers add no entry points of their own beyond TLordDll's.
TDllReportry::TDllReportry(const std::string& folder) : TLordDll(folder, "Reportry") {}

TDllLedgery::TDllLedgery(const std::string& folder) : TLordDll(folder, "Ledgery") {}

}  // namespace qx
