#pragma once
// The wrapper of one module library loaded at run time: it tries the library's candidate
// paths in order, obtains a clone from it, and calls its entry points by name. A missing entry
// point is never an error: the call is skipped with a neutral result (nothing, false, an
// unchanged value). Loading one file a second time, by this or another wrapper, gives the same
// library instance; each wrapper holds its own clone in it.
// Every load and unload is written to the log at level 20. All texts are Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

#include "modules/EntryPoints.h"
#include "platform/SharedLibrary.h"

namespace qx {

class TQXDll {
 public:
  TQXDll();
  // Releases the library at once however often it was loaded.
  virtual ~TQXDll();
  TQXDll(const TQXDll&) = delete;
  TQXDll& operator=(const TQXDll&) = delete;

  // How many Load calls are not yet matched by Unload.
  int32_t LoadCount() const { return loadCount_; }
  bool IsLoaded() const { return library_.IsLoaded(); }
  // The candidate that was loaded, and its file-name part; empty while not loaded.
  const std::string& LoadedPath() const { return loadedPath_; }
  const std::string& LoadedFile() const { return loadedFile_; }
  // The clone obtained from the library; -1 before the first.
  int32_t CloneId() const { return cloneId_; }

  // Paths to try, in the order added.
  const std::vector<std::string>& Candidates() const { return candidates_; }
  void AddCandidate(const std::string& path) { candidates_.push_back(path); }
  // The four places of the library named baseName under the libraries' folder (ending with
  // '/'), in the order tried, and the message naming its file.
  void SetModule(const std::string& folder, const std::string& baseName);

  // The message shown when no candidate loads.
  const std::string& MsgCaption() const { return msgCaption_; }
  const std::string& MsgText() const { return msgText_; }
  const std::string& MsgButton() const { return msgButton_; }
  void SetMsgText(const std::string& text) { msgText_ = text; }

  // Loads on the first call (then creates the clone) and only counts on nested ones; when no
  // candidate loads, shows the message if asked to and answers false.
  bool Load(bool showMessage = true);
  bool LoadQuiet() { return Load(false); }
  // Undoes one Load; the one that brings the count to 0 frees the clone and the library.
  void Unload();
  void ShowNotLoaded() const;
  // The library is loaded and exports the name.
  bool HasEntry(const char* name) const;

  void CloneCreate();
  void CloneFree();
  // The library's version, "YYYYMMDD"; empty when it has none.
  std::string VersionYYYYMMDD();
  // Sets the library's log folder (through its older name "PathLogSet" when it lacks this one).
  void LogPathSet(const std::string& folder);
  void LogLevelSet(int32_t level);
  void LogDefine();
  void LogEnable();
  void LogDisable();
  bool Alarm();
  bool Retreat();

 protected:
  // The generic call routines, one per argument shape. Each does nothing and answers false
  // (or nothing) when the library is not loaded or lacks the name; those with a clone pass
  // CloneId first.
  void Call(const entry::EntryPoint<entry::NoArguments>& entry);
  void Call(const entry::EntryPoint<entry::Text>& entry, const std::string& text);
  void Call(const entry::EntryPoint<entry::Integer>& entry, int32_t value);
  void Call(const entry::EntryPoint<entry::ClonePointer>& entry, int32_t* clone);
  void Call(const entry::EntryPoint<entry::Icon>& entry, const QIcon* icon);
  // Empty, without calling the library, for a negative capacity.
  std::string Call(const entry::EntryPoint<entry::OutText>& entry, int32_t capacity);
  bool Call(const entry::EntryPoint<entry::CloneTruth>& entry);
  void Call(const entry::EntryPoint<entry::CloneText>& entry, const std::string& text);
  void Call(const entry::EntryPoint<entry::CloneInteger>& entry, int32_t value);
  // In/out texts: the value goes in cut to the capacity and is replaced by the answer only
  // when the call answers true. A negative capacity is refused: the library is not called.
  bool Call(const entry::EntryPoint<entry::CloneInOutText>& entry, std::string& value,
            int32_t capacity);
  bool Call(const entry::EntryPoint<entry::CloneTextInOutText>& entry, const std::string& text,
            std::string& value, int32_t capacity);
  bool Call(const entry::EntryPoint<entry::CloneTextTextInOutText>& entry, const std::string& first,
            const std::string& second, std::string& value, int32_t capacity);

  // A look-up with a default: the default goes in, and stays when the call answers false.
  template <typename... Texts>
  std::string LookUp(const std::string& fallback, const auto& entry, const Texts&... texts) {
    std::string value = fallback;
    Call(entry, texts..., value, entry::kValueCapacity);
    return value;
  }

 private:
  template <typename F>
  F* Find(const entry::EntryPoint<F>& entry) const {
    return library_.Find<F>(entry.name);
  }
  // The first candidate's file-name part, or "?" without candidates.
  std::string FirstFile() const;

  SharedLibrary library_;
  int32_t loadCount_ = 0;
  std::string loadedPath_;
  std::string loadedFile_;
  int32_t cloneId_ = -1;
  std::vector<std::string> candidates_;
  std::string msgCaption_;
  std::string msgText_;
  std::string msgButton_;
};

// Adds the application icon, which a module copies for its windows.
class TQXDllFrm : public TQXDll {
 public:
  // Through the older name "ApplicationDefineIcon" when the library lacks "AppIconDefine".
  void AppIconDefine(const QIcon& icon);
};

}  // namespace qx
