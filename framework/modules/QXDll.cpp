/*
 * Wraps one module library. SetModule fills the four candidate paths and the not-loaded message.
 * Load tries the candidates in order and creates the library's clone on the first real load, and
 * Unload frees the clone and releases the library when the last nested load ends. Every entry
 * point goes through an overloaded Call that does nothing, or answers false or empty, when the
 * library lacks the entry; output texts use caller-sized buffers with one extra byte for the
 * closing NUL.
 */
#include "modules/QXDll.h"

#include <algorithm>

#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "services/QXLog.h"
#include "services/QXMsg.h"

namespace qx {
namespace {

constexpr int kLogLevel = 20;

void Log(const std::string& message) {
  LogWrite(kLogLevel, "QXDll: " + message);
}

// Without a '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is kept; "a/b.so"
// gives "b.so".
std::string FilePart(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The in/out exchange of every routine with an output text: capacity + 1 bytes holding the
// value cut to the capacity, the length set to the capacity; the value is replaced by as many
// bytes as the answered length says, and only when the call answers true.
template <typename Exchange>
bool ExchangeText(std::string& value, int32_t capacity, Exchange exchange) {
  if (capacity < 0) return false;  // no room, not even for the closing NUL: nothing is asked
  std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1, '\0');
  // A value longer than the capacity is cut: with capacity 3, "abcdef" goes in as "abc" followed
  // by NUL bytes.
  std::copy_n(value.data(), std::min<std::size_t>(value.size(), capacity), buffer.data());
  int32_t length = capacity;
  // On a false answer the value keeps its old content, whatever the callee wrote to the buffer.
  if (!exchange(buffer.data(), &length)) return false;
  // A length outside the buffer would read past it; the buffer is all the callee could fill.
  value.assign(buffer.data(), static_cast<std::size_t>(std::clamp(length, 0, capacity)));
  return true;
}

}  // namespace

TQXDll::TQXDll()
    : msgCaption_("Внимание!"_cp),
      msgText_("\rВыполнение невозможно!\r\rНеобходим соответствующий Dll-модуль.\r"_cp),
      msgButton_("Отмена"_cp) {}

TQXDll::~TQXDll() {
  // A count above one drops to one so that the single Unload below frees the clone and releases
  // the library; a negative count becomes zero, and Unload then only logs.
  loadCount_ = std::clamp(loadCount_, 0, 1);
  Unload();
}

void TQXDll::SetModule(const std::string& folder, const std::string& baseName) {
  const std::string file = baseName + ".so";
  // With folder "m/" and base "Herdary": m/Herdary.so, m/Herdary/Herdary.so, m/Dll/Herdary.so,
  // m/Dll/Herdary/Herdary.so, tried by Load in that order.
  candidates_ = {folder + file, folder + baseName + "/" + file, folder + "Dll/" + file,
                 folder + "Dll/" + baseName + "/" + file};
  msgText_ = "\rВыполнение невозможно!\rНеобходим модуль \""_cp + file +
             "\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp;
}

std::string TQXDll::FirstFile() const {
  return candidates_.empty() ? "?" : FilePart(candidates_.front());
}

bool TQXDll::Load(bool showMessage) {
  // Loads are counted: only the first nested Load tries the candidates, and later ones just check
  // that the library is loaded. A failure gives the count back. CloneCreate runs right after a
  // real load, before any other entry is called.
  if (loadCount_++ == 0 && !library_.IsLoaded()) {
    for (const std::string& candidate : candidates_) {
      Log(candidate);
      if (library_.Load(candidate)) {
        loadedPath_ = candidate;
        loadedFile_ = FilePart(candidate);
        CloneCreate();
        break;
      }
    }
  }
  if (library_.IsLoaded()) {
    Log(loadedPath_ + " загружен ("_cp + IntText(loadCount_) + ")");
    return true;
  }
  --loadCount_;
  if (showMessage) ShowNotLoaded();
  Log(FirstFile() + " НЕ загружен"_cp);
  return false;
}

void TQXDll::Unload() {
  // The clone is freed and the library released only when this call ends the last load (count was
  // 1); with the count at 0 nothing changes and the log names the first candidate's file.
  const int32_t count = loadCount_;
  if (count != 0) --loadCount_;
  const std::string name = count > 0 ? loadedPath_ : FirstFile();
  if (count == 1 && library_.IsLoaded()) {
    CloneFree();
    library_.Release();
    loadedPath_.clear();
    loadedFile_.clear();
  }
  Log(name + " выгружен ("_cp + IntText(count) + ")");
}

void TQXDll::ShowNotLoaded() const {
  MessageCancelTextLast(msgCaption_, msgButton_, msgText_);
}

bool TQXDll::HasEntry(const char* name) const {
  return library_.Symbol(name) != nullptr;
}

void TQXDll::CloneCreate() {
  Call(entry::kCloneCreate, &cloneId_);
}

void TQXDll::CloneFree() {
  Call(entry::kCloneFree, cloneId_);
}

std::string TQXDll::VersionYYYYMMDD() {
  return Call(entry::kVersionYYYYMMDD, entry::kVersionCapacity);
}

void TQXDll::LogPathSet(const std::string& folder) {
  // Uses LogPathSet when the library exports it and kPathLogSet otherwise; AppIconDefine chooses
  // between its two names the same way.
  Call(HasEntry(entry::kLogPathSet.name) ? entry::kLogPathSet : entry::kPathLogSet, folder);
}

void TQXDll::LogLevelSet(int32_t level) {
  Call(entry::kLogLevelSet, level);
}

void TQXDll::LogDefine() {
  Call(entry::kLogDefine);
}

void TQXDll::LogEnable() {
  Call(entry::kLogEnable);
}

void TQXDll::LogDisable() {
  Call(entry::kLogDisable);
}

bool TQXDll::Alarm() {
  return Call(entry::kAlarm);
}

bool TQXDll::Retreat() {
  return Call(entry::kRetreat);
}

// Each overload calls its entry only when Find gives a function; those with a result answer false
// or empty otherwise.
void TQXDll::Call(const entry::EntryPoint<entry::NoArguments>& entry) {
  if (auto* function = Find(entry)) function();
}

void TQXDll::Call(const entry::EntryPoint<entry::Text>& entry, const std::string& text) {
  if (auto* function = Find(entry)) function(text.c_str());
}

void TQXDll::Call(const entry::EntryPoint<entry::Integer>& entry, int32_t value) {
  if (auto* function = Find(entry)) function(value);
}

void TQXDll::Call(const entry::EntryPoint<entry::ClonePointer>& entry, int32_t* clone) {
  if (auto* function = Find(entry)) function(clone);
}

void TQXDll::Call(const entry::EntryPoint<entry::Icon>& entry, const QIcon* icon) {
  if (auto* function = Find(entry)) function(icon);
}

std::string TQXDll::Call(const entry::EntryPoint<entry::OutText>& entry, int32_t capacity) {
  auto* function = Find(entry);
  if (function == nullptr || capacity < 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1, '\0');
  function(buffer.data());
  buffer.back() = '\0';  // a callee that wrote the whole capacity still ends here
  return buffer.data();
}

bool TQXDll::Call(const entry::EntryPoint<entry::CloneTruth>& entry) {
  auto* function = Find(entry);
  // Any nonzero byte counts as true; a library without the entry answers false, so its Alarm
  // fails.
  return function != nullptr && function(cloneId_) != 0;
}

void TQXDll::Call(const entry::EntryPoint<entry::CloneText>& entry, const std::string& text) {
  if (auto* function = Find(entry)) function(cloneId_, text.c_str());
}

void TQXDll::Call(const entry::EntryPoint<entry::CloneInteger>& entry, int32_t value) {
  if (auto* function = Find(entry)) function(cloneId_, value);
}

bool TQXDll::Call(const entry::EntryPoint<entry::CloneInOutText>& entry, std::string& value,
                  int32_t capacity) {
  auto* function = Find(entry);
  return function != nullptr && ExchangeText(value, capacity, [&](char* buffer, int32_t* length) {
           return function(cloneId_, buffer, length) != 0;
         });
}

bool TQXDll::Call(const entry::EntryPoint<entry::CloneTextInOutText>& entry,
                  const std::string& text, std::string& value, int32_t capacity) {
  auto* function = Find(entry);
  return function != nullptr && ExchangeText(value, capacity, [&](char* buffer, int32_t* length) {
           return function(cloneId_, text.c_str(), buffer, length) != 0;
         });
}

bool TQXDll::Call(const entry::EntryPoint<entry::CloneTextTextInOutText>& entry,
                  const std::string& first, const std::string& second, std::string& value,
                  int32_t capacity) {
  auto* function = Find(entry);
  return function != nullptr && ExchangeText(value, capacity, [&](char* buffer, int32_t* length) {
           return function(cloneId_, first.c_str(), second.c_str(), buffer, length) != 0;
         });
}

void TQXDllFrm::AppIconDefine(const QIcon& icon) {
  Call(HasEntry(entry::kAppIconDefine.name) ? entry::kAppIconDefine : entry::kApplicationDefineIcon,
       &icon);
}

}  // namespace qx
