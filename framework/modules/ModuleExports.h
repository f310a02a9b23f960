/*
 * Builds a module library's exported C interface from preprocessor pieces. The top macro picks the
 * row's group by token pasting, each row stacks shared groups (common, printing, card fields) and
 * single-shape macros, and each shape macro emits one declaration check and one exported function.
 * VersionYYYYMMDD calls a static member and so never creates the library object. Every other
 * generated function only forwards its arguments to QxModule(): setters pass a pointer to a
 * THeadVarItem member, and finders and choosers pass ::qx::kField constants. This lets the
 * object's generic SetText, SetNumber, ExecuteBy, FindValueOfKField and FindValueBy serve every
 * row.
 */
#pragma once
// The exported functions of a module library, generated from its row of the contract's table.
// A module library writes, in one source file at global scope:
//
//   QX_MODULE_LIBRARY(Herdary, herdary::Description())
//
// where the first argument is the row (Cagery, Herdary, Reportry, Ledgery or Lexicary) and the
// second makes the module's TQXModuleDescription. This defines every entry point of that row,
// and `Prepare`, each forwarding to the library's one TQXModuleLibrary, which is made at the
// first call. Every function is declared through QX_DECLARE_ENTRY_POINT, so a signature that
// differs from the contract does not compile.
//
// The library object lives on the heap and is freed by a destructor function of the library:
// at unload such functions run before the library's static objects (the framework's log and
// file system among them) are destroyed, so clones still in the list are freed, and their
// siblings released, while everything they use still exists.

#include <cstdint>

#include "modules/EntryPoints.h"
#include "modules/TQXModuleLibrary.h"
#include "storage/QXBFormat.h"

// The extra expansion step lets Row be macro-expanded before it is pasted; inside
// QX_MODULE_LIBRARY_ROW_ it stands next to ## and would be taken exactly as written. The
// description goes through __VA_ARGS__, so an expression containing commas, such as a template
// argument list, reaches the constructor whole.
#define QX_MODULE_LIBRARY(Row, ...) QX_MODULE_LIBRARY_ROW_(Row, __VA_ARGS__)

// The pointer and its accessor sit in an anonymous namespace, so they are private to the one
// source file that uses the macro. The object is built at the first forwarded call, so the
// description expression is evaluated then, not when the library loads. After the destructor
// function has run, the pointer is null again, and a later call would build a new object. A Row
// without a matching QX_ENTRY_POINTS_<Row>_ macro leaves an unknown name at global scope and does
// not compile.
#define QX_MODULE_LIBRARY_ROW_(Row, ...)                          \
  namespace {                                                     \
  ::qx::TQXModuleLibrary* gQxModuleLibrary = nullptr;             \
  ::qx::TQXModuleLibrary& QxModule() {                            \
    if (gQxModuleLibrary == nullptr) {                            \
      gQxModuleLibrary = new ::qx::TQXModuleLibrary(__VA_ARGS__); \
    }                                                             \
    return *gQxModuleLibrary;                                     \
  }                                                               \
  __attribute__((destructor)) void QxModuleUnload() {             \
    delete gQxModuleLibrary;                                      \
    gQxModuleLibrary = nullptr;                                   \
  }                                                               \
  }                                                               \
  QX_ENTRY_POINTS_COMMON_                                         \
  QX_ENTRY_POINTS_##Row##_

// --- The rows ---

#define QX_ENTRY_POINTS_Cagery_ \
  QX_ENTRY_POINTS_PRINTING_     \
  QX_ENTRY_POINTS_CARD_FIELDS_  \
  QX_ENTRY_FIND_FIELD_(FindNameOfK, ::qx::kFieldCageName)

// Unlike Cagery, Herdary has no fixed-field finder; its card fields are reached through
// FindValueOfKField with a field named by the caller. Samec is its only extra clone setting.
#define QX_ENTRY_POINTS_Herdary_ \
  QX_ENTRY_POINTS_PRINTING_      \
  QX_ENTRY_POINTS_CARD_FIELDS_   \
  QX_ENTRY_TEXT_SETTER_(Samec)

// Reportry exports only the common, printing and card-field groups and has no entry point of its
// own, which is why TDllReportry adds nothing to TLordDll.
#define QX_ENTRY_POINTS_Reportry_ \
  QX_ENTRY_POINTS_PRINTING_       \
  QX_ENTRY_POINTS_CARD_FIELDS_

// Ledgery has the printing group but not the card-field one, so it has no UchH, NeAuZ, Schl, Direk
// or general FindValueOfKField; each of its finders fixes the field. FindNUOf and FindNameOf look
// up by card code. FindKOfNU and FindNameOfNU use the first card whose NU equals the value.
// ExecuteNU hands back the chosen card's NU rather than its code. FindDataset1OfNU receives five
// buffers and five lengths; both brace lists keep the order pro, red, join, sum, tax, so a buffer
// and its length share a position.
#define QX_ENTRY_POINTS_Ledgery_                                                                  \
  QX_ENTRY_POINTS_PRINTING_                                                                       \
  QX_ENTRY_EXECUTE_BY_(ExecuteNU, ::qx::kFieldNU)                                                 \
  QX_ENTRY_FIND_FIELD_(FindNUOf, ::qx::kFieldNU)                                                  \
  QX_ENTRY_FIND_FIELD_(FindNameOf, ::qx::kFieldName)                                              \
  QX_ENTRY_FIND_BY_(FindKOfNU, ::qx::kFieldNU, ::qx::kFieldCode)                                  \
  QX_ENTRY_FIND_BY_(FindNameOfNU, ::qx::kFieldNU, ::qx::kFieldName)                               \
  QX_DECLARE_ENTRY_POINT(FindDataset1OfNU);                                                       \
  QX_MODULE_EXPORT int32_t FindDataset1OfNU(int32_t clone, const char* nu, char* pro,             \
                                            int32_t* proLength, char* red, int32_t* redLength,    \
                                            char* join, int32_t* joinLength, char* sum,           \
                                            int32_t* sumLength, char* tax, int32_t* taxLength) {  \
    return QxModule().FindDataset1OfNU(clone, nu, {pro, red, join, sum, tax},                     \
                                       {proLength, redLength, joinLength, sumLength, taxLength}); \
  }                                                                                               \
  QX_DECLARE_ENTRY_POINT(Taxrates);                                                               \
  QX_MODULE_EXPORT uint8_t Taxrates(int32_t clone, const char* separator, char* buffer,           \
                                    int32_t* length) {                                            \
    return QxModule().Taxrates(clone, separator, buffer, length);                                 \
  }

// Lexicary, for the catalogs, has neither the printing group nor the card-field group: no
// ExecuteCard, no print folders and no FindValueOfKField. ExecuteProf carries the kFieldCode value
// of the chosen card. Both finders use the first card with that value and give its kFieldName or
// its kFieldKind. Prefix is its only extra clone setting.
#define QX_ENTRY_POINTS_Lexicary_                                       \
  QX_ENTRY_TEXT_SETTER_(Prefix)                                         \
  QX_ENTRY_EXECUTE_BY_(ExecuteProf, ::qx::kFieldCode)                   \
  QX_ENTRY_FIND_BY_(FindNameOfProf, ::qx::kFieldCode, ::qx::kFieldName) \
  QX_ENTRY_FIND_BY_(FindPrizOfProf, ::qx::kFieldCode, ::qx::kFieldKind)

// --- Groups of the table ---

// Every module.
#define QX_ENTRY_POINTS_COMMON_                                                     \
  QX_DECLARE_ENTRY_POINT(VersionYYYYMMDD);                                          \
  QX_MODULE_EXPORT void VersionYYYYMMDD(char* buffer) {                             \
    ::qx::TQXModuleLibrary::VersionYYYYMMDD(buffer);                                \
  }                                                                                 \
  QX_DECLARE_ENTRY_POINT(AppIconDefine);                                            \
  QX_MODULE_EXPORT void AppIconDefine(const QIcon* icon) {                          \
    QxModule().AppIconDefine(icon);                                                 \
  }                                                                                 \
  QX_DECLARE_ENTRY_POINT(LogPathSet);                                               \
  QX_MODULE_EXPORT void LogPathSet(const char* folder) {                            \
    QxModule().LogPathSet(folder);                                                  \
  }                                                                                 \
  QX_DECLARE_ENTRY_POINT(LogLevelSet);                                              \
  QX_MODULE_EXPORT void LogLevelSet(int32_t level) {                                \
    QxModule().LogLevelSet(level);                                                  \
  }                                                                                 \
  QX_ENTRY_NO_ARGUMENTS_(LogDefine)                                                 \
  QX_ENTRY_NO_ARGUMENTS_(LogEnable)                                                 \
  QX_ENTRY_NO_ARGUMENTS_(LogDisable)                                                \
  QX_DECLARE_ENTRY_POINT(CloneCreate);                                              \
  QX_MODULE_EXPORT void CloneCreate(int32_t* clone) {                               \
    QxModule().CloneCreate(clone);                                                  \
  }                                                                                 \
  QX_DECLARE_ENTRY_POINT(CloneFree);                                                \
  QX_MODULE_EXPORT void CloneFree(int32_t clone) {                                  \
    QxModule().CloneFree(clone);                                                    \
  }                                                                                 \
  QX_ENTRY_CLONE_TRUTH_(Alarm)                                                      \
  QX_ENTRY_CLONE_TRUTH_(Retreat)                                                    \
  QX_ENTRY_CLONE_TRUTH_(Execute)                                                    \
  QX_ENTRY_CLONE_TRUTH_(Prepare)                                                    \
  QX_ENTRY_TEXT_SETTER_(PathApp)                                                    \
  QX_ENTRY_TEXT_SETTER_(PathData)                                                   \
  QX_ENTRY_TEXT_SETTER_(FileName)                                                   \
  QX_ENTRY_TEXT_SETTER_(FileExt)                                                    \
  QX_ENTRY_NUMBER_SETTER_(Year)                                                     \
  QX_ENTRY_NUMBER_SETTER_(Month)                                                    \
  QX_DECLARE_ENTRY_POINT(FileNameGet);                                              \
  QX_MODULE_EXPORT void FileNameGet(int32_t clone, char* buffer, int32_t* length) { \
    QxModule().FileNameGet(clone, buffer, length);                                  \
  }

// Every module but the catalogs.
#define QX_ENTRY_POINTS_PRINTING_                                                      \
  QX_ENTRY_TEXT_SETTER_(PathSystem)                                                    \
  QX_ENTRY_TEXT_SETTER_(PathARus)                                                      \
  QX_ENTRY_TEXT_SETTER_(PathSysDll)                                                    \
  QX_ENTRY_TEXT_SETTER_(PrnApp)                                                        \
  QX_ENTRY_TEXT_SETTER_(PrnPath)                                                       \
  QX_DECLARE_ENTRY_POINT(ExecuteCard);                                                 \
  QX_MODULE_EXPORT uint8_t ExecuteCard(int32_t clone, char* buffer, int32_t* length) { \
    return QxModule().ExecuteCard(clone, buffer, length);                              \
  }

// The cages, rabbits and report definitions.
#define QX_ENTRY_POINTS_CARD_FIELDS_                                                             \
  QX_ENTRY_TEXT_SETTER_(UchH)                                                                    \
  QX_ENTRY_TEXT_SETTER_(NeAuZ)                                                                   \
  QX_ENTRY_TEXT_SETTER_(Schl)                                                                    \
  QX_ENTRY_TEXT_SETTER_(Direk)                                                                   \
  QX_DECLARE_ENTRY_POINT(FindValueOfKField);                                                     \
  QX_MODULE_EXPORT uint8_t FindValueOfKField(int32_t clone, const char* code, const char* field, \
                                             char* buffer, int32_t* length) {                    \
    return QxModule().FindValueOfKField(clone, code, field, buffer, length);                     \
  }

// --- One entry point of a shape ---

#define QX_ENTRY_NO_ARGUMENTS_(Name) \
  QX_DECLARE_ENTRY_POINT(Name);      \
  QX_MODULE_EXPORT void Name() {     \
    QxModule().Name();               \
  }

// The library's bool answer becomes 0 or 1 in a uint8_t, and the calling wrapper counts any
// nonzero byte as true. Alarm, Retreat, Execute and Prepare, which every module exports through
// the common group, have this shape.
#define QX_ENTRY_CLONE_TRUTH_(Name)              \
  QX_DECLARE_ENTRY_POINT(Name);                  \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone) { \
    return QxModule().Name(clone);               \
  }

// FieldSet stores the text in the clone's Field.
#define QX_ENTRY_TEXT_SETTER_(Field)                                  \
  QX_DECLARE_ENTRY_POINT(Field##Set);                                 \
  QX_MODULE_EXPORT void Field##Set(int32_t clone, const char* text) { \
    QxModule().SetText(clone, &::qx::THeadVarItem::Field, text);      \
  }

// Passes a pointer to the named THeadVarItem member, so one SetNumber serves both Year and Month.
// A Field that is not such a member, or not of the type SetNumber takes, fails to compile rather
// than failing at run time. The text setters work the same way through SetText.
#define QX_ENTRY_NUMBER_SETTER_(Field)                              \
  QX_DECLARE_ENTRY_POINT(Field##Set);                               \
  QX_MODULE_EXPORT void Field##Set(int32_t clone, int32_t value) {  \
    QxModule().SetNumber(clone, &::qx::THeadVarItem::Field, value); \
  }

// A chooser carrying a value of the field instead of the card code.
#define QX_ENTRY_EXECUTE_BY_(Name, FieldCode)                                   \
  QX_DECLARE_ENTRY_POINT(Name);                                                 \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone, char* buffer, int32_t* length) { \
    return QxModule().ExecuteBy(clone, FieldCode, buffer, length);              \
  }

// FindValueOfKField with a fixed field.
#define QX_ENTRY_FIND_FIELD_(Name, FieldCode)                                                     \
  QX_DECLARE_ENTRY_POINT(Name);                                                                   \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone, const char* code, char* buffer, int32_t* length) { \
    return QxModule().FindValueOfKField(clone, code, FieldCode, buffer, length);                  \
  }

// A fixed field of the first card whose ByField equals the value.
#define QX_ENTRY_FIND_BY_(Name, ByField, FieldCode)                                                \
  QX_DECLARE_ENTRY_POINT(Name);                                                                    \
  QX_MODULE_EXPORT uint8_t Name(int32_t clone, const char* value, char* buffer, int32_t* length) { \
    return QxModule().FindValueBy(clone, ByField, value, FieldCode, buffer, length);               \
  }
