#pragma once
// The module contract: every function a module library exports, by name and function type.
// The library wrappers (TQXDll family) look the names up with these types, and the modules'
// exporting glue declares its functions through QX_DECLARE_ENTRY_POINT, so a definition whose
// signature differs from the contract does not compile and the two sides cannot drift.
//
// What crosses the boundary: int32_t numbers (a clone number; -1 is none), NUL-terminated
// Windows-1251 strings owned by the caller, uint8_t truth values (0 false, else true), and
// output strings as a caller-allocated buffer of capacity + 1 bytes with an int32_t* length:
// on entry the buffer holds the current value cut to the capacity and the length is the
// capacity; on return the buffer holds the answer cut to the capacity and NUL-terminated, and
// the length the number of bytes written. The application icon is a pointer to the caller's
// QIcon; the module copies it and the caller keeps it.
//
// In a module library:
//   QX_DECLARE_ENTRY_POINT(Alarm);
//   QX_MODULE_EXPORT uint8_t Alarm(int32_t clone) { ... }

#include <cstdint>

class QIcon;  // Qt's icon; only its address crosses (Qt is built without a namespace here)

namespace qx::entry {

// Function types, one per argument shape.
using NoArguments = void();
using Text = void(const char* text);
using Integer = void(int32_t value);
using ClonePointer = void(int32_t* clone);
using Icon = void(const QIcon* icon);
using OutText = void(char* buffer);  // a fixed capacity, no length
using CloneTruth = uint8_t(int32_t clone);
using CloneText = void(int32_t clone, const char* text);
using CloneInteger = void(int32_t clone, int32_t value);
using CloneOutText = void(int32_t clone, char* buffer, int32_t* length);
using CloneInOutText = uint8_t(int32_t clone, char* buffer, int32_t* length);
using CloneTextInOutText = uint8_t(int32_t clone, const char* text, char* buffer, int32_t* length);
using CloneTextTextInOutText = uint8_t(int32_t clone, const char* first, const char* second,
                                       char* buffer, int32_t* length);
using CloneTextFiveOutTexts = int32_t(int32_t clone, const char* text,  //
                                      char* buffer1, int32_t* length1, char* buffer2,
                                      int32_t* length2, char* buffer3, int32_t* length3,
                                      char* buffer4, int32_t* length4, char* buffer5,
                                      int32_t* length5);

// An exported name together with the function type it has.
template <typename F>
struct EntryPoint {
  using Function = F;
  const char* name;
};

// Capacities the callers of this system pass.
inline constexpr int32_t kVersionCapacity = 8;
inline constexpr int32_t kValueCapacity = 1023;

inline constexpr EntryPoint<OutText> kVersionYYYYMMDD{"VersionYYYYMMDD"};
inline constexpr EntryPoint<Icon> kAppIconDefine{"AppIconDefine"};
inline constexpr EntryPoint<Icon> kApplicationDefineIcon{"ApplicationDefineIcon"};  // older name
inline constexpr EntryPoint<Text> kLogPathSet{"LogPathSet"};
inline constexpr EntryPoint<Text> kPathLogSet{"PathLogSet"};  // older name
inline constexpr EntryPoint<Integer> kLogLevelSet{"LogLevelSet"};
inline constexpr EntryPoint<NoArguments> kLogDefine{"LogDefine"};
inline constexpr EntryPoint<NoArguments> kLogEnable{"LogEnable"};
inline constexpr EntryPoint<NoArguments> kLogDisable{"LogDisable"};
inline constexpr EntryPoint<ClonePointer> kCloneCreate{"CloneCreate"};
inline constexpr EntryPoint<Integer> kCloneFree{"CloneFree"};
inline constexpr EntryPoint<CloneTruth> kAlarm{"Alarm"};
inline constexpr EntryPoint<CloneTruth> kRetreat{"Retreat"};
inline constexpr EntryPoint<CloneTruth> kExecute{"Execute"};
// Makes sure the module's card file exists with its reserved entries (catalogs, reports).
inline constexpr EntryPoint<CloneTruth> kPrepare{"Prepare"};

inline constexpr EntryPoint<CloneText> kPathAppSet{"PathAppSet"};
inline constexpr EntryPoint<CloneText> kPathDataSet{"PathDataSet"};
inline constexpr EntryPoint<CloneText> kPathSystemSet{"PathSystemSet"};
inline constexpr EntryPoint<CloneText> kPathARusSet{"PathARusSet"};
inline constexpr EntryPoint<CloneText> kPathSysDllSet{"PathSysDllSet"};
inline constexpr EntryPoint<CloneText> kFileNameSet{"FileNameSet"};
inline constexpr EntryPoint<CloneText> kFileExtSet{"FileExtSet"};
inline constexpr EntryPoint<CloneText> kPrnAppSet{"PrnAppSet"};
inline constexpr EntryPoint<CloneText> kPrnPathSet{"PrnPathSet"};
inline constexpr EntryPoint<CloneText> kUchHSet{"UchHSet"};
inline constexpr EntryPoint<CloneText> kNeAuZSet{"NeAuZSet"};
inline constexpr EntryPoint<CloneText> kSchlSet{"SchlSet"};
inline constexpr EntryPoint<CloneText> kDirekSet{"DirekSet"};
inline constexpr EntryPoint<CloneText> kSamecSet{"SamecSet"};
inline constexpr EntryPoint<CloneText> kPrefixSet{"PrefixSet"};
inline constexpr EntryPoint<CloneInteger> kYearSet{"YearSet"};
inline constexpr EntryPoint<CloneInteger> kMonthSet{"MonthSet"};
inline constexpr EntryPoint<CloneOutText> kFileNameGet{"FileNameGet"};

inline constexpr EntryPoint<CloneInOutText> kExecuteCard{"ExecuteCard"};
inline constexpr EntryPoint<CloneInOutText> kExecuteProf{"ExecuteProf"};
inline constexpr EntryPoint<CloneInOutText> kExecuteNU{"ExecuteNU"};
inline constexpr EntryPoint<CloneTextTextInOutText> kFindValueOfKField{"FindValueOfKField"};
inline constexpr EntryPoint<CloneTextInOutText> kFindNameOfK{"FindNameOfK"};
inline constexpr EntryPoint<CloneTextInOutText> kFindNameOfProf{"FindNameOfProf"};
inline constexpr EntryPoint<CloneTextInOutText> kFindPrizOfProf{"FindPrizOfProf"};
inline constexpr EntryPoint<CloneTextInOutText> kFindNUOf{"FindNUOf"};
inline constexpr EntryPoint<CloneTextInOutText> kFindNameOf{"FindNameOf"};
inline constexpr EntryPoint<CloneTextInOutText> kFindKOfNU{"FindKOfNU"};
inline constexpr EntryPoint<CloneTextInOutText> kFindNameOfNU{"FindNameOfNU"};
inline constexpr EntryPoint<CloneTextFiveOutTexts> kFindDataset1OfNU{"FindDataset1OfNU"};
// The text argument is the separator.
inline constexpr EntryPoint<CloneTextInOutText> kTaxrates{"Taxrates"};

}  // namespace qx::entry

// Exported from a module library under its plain name. The framework inside a library is
// hidden, so these are the only names the library shows.
#define QX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// Declares the entry point Name with the contract's type (a differing definition of the same
// extern "C" name is a compile error).
#define QX_DECLARE_ENTRY_POINT(Name) QX_MODULE_EXPORT decltype(::qx::entry::k##Name)::Function Name
