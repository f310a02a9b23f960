#pragma once
// The clones of a module library: one record per caller (the host, or a sibling module), holding
// the settings that caller handed over and, while the caller has the clone alarmed, the card use
// object and the wrappers of the sibling libraries. Each library keeps its own list.
// All texts are Windows-1251.

#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>

#include "modules/LordDll.h"
#include "schema/CardFiles.h"
#include "storage/QXBUseIt.h"

namespace qx {

class THeadVarItem {
 public:
  // A free clone with the module's defaults.
  THeadVarItem(int32_t cloneId, const std::string& fileName, int32_t year);
  // Releases what an alarmed clone still owns.
  ~THeadVarItem();
  THeadVarItem(const THeadVarItem&) = delete;
  THeadVarItem& operator=(const THeadVarItem&) = delete;

  // PathData + FileName + FileExt: the card file bound at the outermost Alarm.
  std::string FullFileName() const { return PathData + FileName + FileExt; }
  // Frees the use object (its file is closed between operations anyway) and shuts every
  // sibling wrapper down: LogDisable, Unload, free.
  void Release();

  const int32_t CloneId;
  int32_t AlarmCount = 0;
  std::string PathApp;     // the module libraries; siblings are searched here
  std::string PathData;    // the card files
  std::string PathSystem;  // the service catalogs
  std::string PathARus;    // the address catalog
  std::string PathSysDll;  // shared service libraries
  std::string FileName;    // base name of the module's card file
  std::string FileExt = schema::kDatabaseExt;
  std::string PrnApp;   // program that opens documents for printing; empty: the desktop's
  std::string PrnPath;  // folder of documents to be printed
  int32_t Year;
  int32_t Month = 1;
  std::string UchH;  // a number the module's own computations read
  std::string NeAuZ;
  std::string Schl;
  std::string Direk;
  std::string Samec;   // sex filter of the rabbit list; empty shows every rabbit
  std::string Prefix;  // kept for the caller, read by nothing

  // Exist only while AlarmCount > 0.
  std::unique_ptr<TQXBUseIt> Use;
  std::unique_ptr<TDllCagery> DllCagery;
  std::unique_ptr<TDllHerdary> DllHerdary;
  std::unique_ptr<TDllLexicary> DllLexicary;
};

class THeadVarList {
 public:
  THeadVarList() = default;
  ~THeadVarList() { FreeAll(); }
  THeadVarList(const THeadVarList&) = delete;
  THeadVarList& operator=(const THeadVarList&) = delete;

  // A new record numbered one above the largest in the list (0 in an empty list), put at the
  // head of the list.
  THeadVarItem& Create(const std::string& fileName, int32_t year);
  // The record with that number, or nullptr.
  THeadVarItem* Find(int32_t cloneId);
  // Frees the record with that number; an unknown number is ignored.
  void Free(int32_t cloneId);
  void FreeAll();
  bool IsEmpty() const { return items_.empty(); }

 private:
  // Records leave the list before they are freed: freeing one unloads its siblings, and a
  // sibling that loaded this very library frees its own clones in this list meanwhile.
  std::forward_list<THeadVarItem> items_;
};

}  // namespace qx
