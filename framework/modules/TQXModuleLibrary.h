#pragma once
// The library side of the module contract: the state one module library keeps (its log folder
// and level, the application icon, its clones) and what each entry point does. A module library
// has one of these, made by QX_MODULE_LIBRARY (modules/ModuleExports.h), whose exported
// functions only forward to it; the module's own behaviour comes from its description.
//
// Clone numbers that name no clone are ignored by the setters; Alarm answers false for them,
// Retreat true. Execute, the choosers and the look-ups need an alarmed clone: on any other they
// answer false (or 0) and hand the caller's value back unchanged. Every output buffer is written
// cut to its capacity, with its length set.
// All texts are Windows-1251.

#include <QIcon>
#include <array>
#include <cstdint>
#include <string>

#include "modules/HeadVar.h"
#include "modules/ModuleDescription.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CatalogCard.h"

namespace qx {

// Field codes the fixed look-ups and choosers read.
inline constexpr const char* kFieldCageName = schema::cage::kFieldCageName;
inline constexpr const char* kFieldNU = schema::kFieldNU;
inline constexpr const char* kFieldName = schema::kFieldName;
inline constexpr const char* kFieldKind = schema::catalog::kFieldKind;

class TQXModuleLibrary {
 public:
  using TextSetting = std::string THeadVarItem::*;
  using NumberSetting = int32_t THeadVarItem::*;

  explicit TQXModuleLibrary(TQXModuleDescription description);
  TQXModuleLibrary(const TQXModuleLibrary&) = delete;
  TQXModuleLibrary& operator=(const TQXModuleLibrary&) = delete;

  // --- Library-wide ---

  // The 8 characters "20151123" (the caller's buffer ends them).
  static void VersionYYYYMMDD(char* buffer);
  // Keeps a copy of the caller's icon (the caller keeps its own); nullptr is ignored.
  void AppIconDefine(const QIcon* icon);
  void LogPathSet(const char* folder);
  void LogLevelSet(int32_t level);
  // The library's log: folder LogPath, prefix "<name>: ", day files yyyymmdd.txt, level LogLevel.
  void LogDefine();
  // With a log folder, one more enable; then the line of dots with the count and the version.
  void LogEnable();
  // The line of tildes with the count, then one enable less.
  void LogDisable();

  // --- Clones ---

  // The first clone also makes the dialog windows this library's message handler.
  void CloneCreate(int32_t* cloneId);
  void CloneFree(int32_t cloneId);
  void SetText(int32_t cloneId, TextSetting setting, const char* text);
  void SetNumber(int32_t cloneId, NumberSetting setting, int32_t value);
  void FileNameGet(int32_t cloneId, char* buffer, int32_t* length);
  // The outermost Alarm binds the use object to the card file and sets the siblings up; the
  // outermost Retreat frees them. Lines at levels 11 and 10.
  bool Alarm(int32_t cloneId);
  bool Retreat(int32_t cloneId);
  // Creates the clone's card file with its system and initial cards when it is missing, through
  // the module's use object (the clone's own while it is alarmed, otherwise one made for this).
  bool Prepare(int32_t cloneId);

  // --- The list window ---

  // Browsing; true when the window was closed by confirming a card.
  bool Execute(int32_t cloneId);
  // Choosing, starting on the card whose code is in the buffer; on true the buffer holds the
  // chosen card's code, otherwise the code passed in.
  bool ExecuteCard(int32_t cloneId, char* buffer, int32_t* length);
  // As ExecuteCard, but the buffer carries a value of the field: it is translated into the code
  // of the first card that has it, and the chosen card's value of the field comes back.
  bool ExecuteBy(int32_t cloneId, const char* fieldCode, char* buffer, int32_t* length);

  // --- Look-ups ---

  // The field of the card with that code. True when the card exists; the buffer keeps its value
  // when the card lacks the field, and for an empty code, which answers false.
  bool FindValueOfKField(int32_t cloneId, const char* code, const char* fieldCode, char* buffer,
                         int32_t* length);
  // FindValueOfKField for the first card whose byField equals value; false when none does.
  bool FindValueBy(int32_t cloneId, const char* byField, const char* value, const char* fieldCode,
                   char* buffer, int32_t* length);
  // The card whose "КОД" is nu: its "НУД", "НУС", "НУСЪ", "НУУ" and "НДФЛ", written to the five
  // buffers only when all five were read (answer 1), otherwise 0 and the buffers left alone.
  // A line at level 0 tells what was read when the card exists.
  int32_t FindDataset1OfNU(int32_t cloneId, const char* nu, const std::array<char*, 5>& buffers,
                           const std::array<int32_t*, 5>& lengths);
  // Every distinct non-empty "НДФЛ" of the card file, in order of first appearance, each
  // followed by the separator; true when the whole file was read.
  bool Taxrates(int32_t cloneId, const char* separator, char* buffer, int32_t* length);

 private:
  // The clone when it exists and is alarmed, otherwise nullptr.
  THeadVarItem* Alarmed(int32_t cloneId);
  // Shows the list window for the clone; true when a card was confirmed, whose code is then
  // in code.
  bool ShowList(THeadVarItem& clone, TQXListRequest::Purpose purpose, std::string& code) const;
  std::unique_ptr<TQXBUseIt> MakeUse(const THeadVarItem& clone) const;

  TQXModuleDescription description_;
  std::string logPath_;
  int32_t logLevel_ = 0;
  QIcon appIcon_;
  THeadVarList clones_;
};

}  // namespace qx
