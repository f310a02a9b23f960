// A module library for the loader's tests. It writes down every call it receives, with its
// arguments, in a journal that the tests read through the extra export TestJournal (a test
// holds its own reference to the library, so the journal outlives the wrapper's unload).
// Its answers are steered by the values it is given:
//   a chooser or look-up whose value is "cancel" or "none" answers false after writing junk
//   into the buffer; "long" is answered with 2000 characters; anything else is answered with
//   "<entry>:<value>" (the field code too for FindValueOfKField);
//   a clone whose data folder is "refuse" is refused by Alarm; one whose data folder is
//   "throw" makes Execute throw.
// Built in variants: RECORDING_OLD_NAMES exports "PathLogSet" and "ApplicationDefineIcon"
// instead of "LogPathSet" and "AppIconDefine"; RECORDING_NO_ALARM has no "Alarm".
// Its log goes through the framework's log, the library's own copy of it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "modules/EntryPoints.h"
#include "services/QXLog.h"

namespace {

std::string gJournal;
std::string gLogPath;
int32_t gLogLevel = 0;
std::map<int32_t, std::string> gPathData;  // the clones, by number

void Record(const std::string& line) {
  gJournal += line + "\n";
}

std::string Number(int32_t n) {
  return std::to_string(n);
}

// Writes the answer cut to the capacity the caller gave, as the contract says.
void Answer(const std::string& answer, char* buffer, int32_t* length) {
  const auto size = std::min<std::size_t>(answer.size(), static_cast<std::size_t>(*length));
  std::memcpy(buffer, answer.data(), size);
  buffer[size] = '\0';
  *length = static_cast<int32_t>(size);
}

// Records the exchange as "<entry>(<args>,in=<buffer>/<length>)" and answers it.
uint8_t Exchange(const std::string& entry, const std::string& args, const std::string& value,
                 char* buffer, int32_t* length) {
  const std::string in = buffer;
  Record(entry + "(" + args + ",in=" + in + "/" + Number(*length) + ")");
  if (value == "cancel" || value == "none") {
    Answer("junk", buffer, length);
    return 0;
  }
  Answer(value == "long" ? std::string(2000, 'x') : entry + ":" + value, buffer, length);
  return 1;
}

void RecordText(const char* entry, int32_t clone, const char* text) {
  Record(std::string(entry) + "(" + Number(clone) + "," + text + ")");
}

void SetLogPath(const char* entry, const char* folder) {
  Record(std::string(entry) + "(" + folder + ")");
  gLogPath = folder;
}

void DefineIcon(const char* entry, const QIcon* icon) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(icon));
  Record(std::string(entry) + "(" + address + ")");
}

}  // namespace

QX_MODULE_EXPORT void TestJournal(char* buffer, int32_t* length) {
  Answer(gJournal, buffer, length);
}

QX_DECLARE_ENTRY_POINT(VersionYYYYMMDD);
QX_MODULE_EXPORT void VersionYYYYMMDD(char* buffer) {
  Record("VersionYYYYMMDD");
  std::memcpy(buffer, "20151123", 8);
}

#ifdef RECORDING_OLD_NAMES
QX_DECLARE_ENTRY_POINT(PathLogSet);
QX_MODULE_EXPORT void PathLogSet(const char* folder) {
  SetLogPath("PathLogSet", folder);
}
QX_DECLARE_ENTRY_POINT(ApplicationDefineIcon);
QX_MODULE_EXPORT void ApplicationDefineIcon(const QIcon* icon) {
  DefineIcon("ApplicationDefineIcon", icon);
}
#else
QX_DECLARE_ENTRY_POINT(LogPathSet);
QX_MODULE_EXPORT void LogPathSet(const char* folder) {
  SetLogPath("LogPathSet", folder);
}
QX_DECLARE_ENTRY_POINT(AppIconDefine);
QX_MODULE_EXPORT void AppIconDefine(const QIcon* icon) {
  DefineIcon("AppIconDefine", icon);
}
#endif

QX_DECLARE_ENTRY_POINT(LogLevelSet);
QX_MODULE_EXPORT void LogLevelSet(int32_t level) {
  Record("LogLevelSet(" + Number(level) + ")");
  gLogLevel = level;
}

QX_DECLARE_ENTRY_POINT(LogDefine);
QX_MODULE_EXPORT void LogDefine() {
  Record("LogDefine");
  qx::LogSetup(gLogPath, "TestModule: ", 0, gLogLevel);
}

QX_DECLARE_ENTRY_POINT(LogEnable);
QX_MODULE_EXPORT void LogEnable() {
  Record("LogEnable");
  if (!gLogPath.empty()) qx::LogOn();
  qx::LogWrite(0, "LogEnable");
}

QX_DECLARE_ENTRY_POINT(LogDisable);
QX_MODULE_EXPORT void LogDisable() {
  Record("LogDisable");
  qx::LogWrite(0, "LogDisable");
  qx::LogOff();
}

QX_DECLARE_ENTRY_POINT(CloneCreate);
QX_MODULE_EXPORT void CloneCreate(int32_t* clone) {
  *clone = gPathData.empty() ? 0 : gPathData.rbegin()->first + 1;
  gPathData[*clone] = "";
  Record("CloneCreate=" + Number(*clone));
}

QX_DECLARE_ENTRY_POINT(CloneFree);
QX_MODULE_EXPORT void CloneFree(int32_t clone) {
  Record("CloneFree(" + Number(clone) + ")");
  gPathData.erase(clone);
}

#ifndef RECORDING_NO_ALARM
QX_DECLARE_ENTRY_POINT(Alarm);
QX_MODULE_EXPORT uint8_t Alarm(int32_t clone) {
  Record("Alarm(" + Number(clone) + ")");
  return gPathData.count(clone) != 0 && gPathData[clone] != "refuse";
}
#endif

QX_DECLARE_ENTRY_POINT(Retreat);
QX_MODULE_EXPORT uint8_t Retreat(int32_t clone) {
  Record("Retreat(" + Number(clone) + ")");
  return 1;
}

QX_DECLARE_ENTRY_POINT(Execute);
QX_MODULE_EXPORT uint8_t Execute(int32_t clone) {
  Record("Execute(" + Number(clone) + ")");
  if (gPathData[clone] == "throw") throw std::runtime_error("the list window failed");
  return 1;
}

QX_DECLARE_ENTRY_POINT(Prepare);
QX_MODULE_EXPORT uint8_t Prepare(int32_t clone) {
  Record("Prepare(" + Number(clone) + ")");
  return 1;
}

QX_DECLARE_ENTRY_POINT(PathDataSet);
QX_MODULE_EXPORT void PathDataSet(int32_t clone, const char* folder) {
  RecordText("PathDataSet", clone, folder);
  if (gPathData.count(clone) != 0) gPathData[clone] = folder;
}

// The other settings are only recorded.
#define RECORDING_TEXT_SETTER(Name)                             \
  QX_DECLARE_ENTRY_POINT(Name);                                 \
  QX_MODULE_EXPORT void Name(int32_t clone, const char* text) { \
    RecordText(#Name, clone, text);                             \
  }
RECORDING_TEXT_SETTER(PathAppSet)
RECORDING_TEXT_SETTER(PathSystemSet)
RECORDING_TEXT_SETTER(PathARusSet)
RECORDING_TEXT_SETTER(PathSysDllSet)
RECORDING_TEXT_SETTER(FileNameSet)
RECORDING_TEXT_SETTER(PrnAppSet)
RECORDING_TEXT_SETTER(PrnPathSet)
RECORDING_TEXT_SETTER(SamecSet)

#define RECORDING_NUMBER_SETTER(Name)                                             \
  QX_DECLARE_ENTRY_POINT(Name);                                                   \
  QX_MODULE_EXPORT void Name(int32_t clone, int32_t value) {                      \
    Record(std::string(#Name) + "(" + Number(clone) + "," + Number(value) + ")"); \
  }
RECORDING_NUMBER_SETTER(YearSet)
RECORDING_NUMBER_SETTER(MonthSet)

#define RECORDING_CHOOSER(Name)                                                 \
  QX_DECLARE_ENTRY_POINT(Name);                                                 \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone, char* buffer, int32_t* length) { \
    return Exchange(#Name, Number(clone), buffer, buffer, length);              \
  }
RECORDING_CHOOSER(ExecuteCard)
RECORDING_CHOOSER(ExecuteProf)

#define RECORDING_LOOK_UP(Name)                                                                    \
  QX_DECLARE_ENTRY_POINT(Name);                                                                    \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone, const char* value, char* buffer, int32_t* length) { \
    return Exchange(#Name, Number(clone) + "," + value, value, buffer, length);                    \
  }
RECORDING_LOOK_UP(FindNameOfK)
RECORDING_LOOK_UP(FindNameOfProf)
RECORDING_LOOK_UP(FindPrizOfProf)

QX_DECLARE_ENTRY_POINT(FindValueOfKField);
QX_MODULE_EXPORT uint8_t FindValueOfKField(int32_t clone, const char* code, const char* field,
                                           char* buffer, int32_t* length) {
  return Exchange("FindValueOfKField", Number(clone) + "," + code + "," + field,
                  std::string(code) == "none" ? code : std::string(field) + ":" + code, buffer,
                  length);
}
