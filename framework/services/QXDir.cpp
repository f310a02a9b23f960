#include "services/QXDir.h"

#include <cerrno>
#include <vector>

#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "services/QXMsg.h"

namespace qx {
namespace {

const char* Caption() {
  return "QXDir - Сообщение"_cp;
}

const char* RepairAdvice() {
  return "\rВозможно диск неисправен или отсутсвует."
         "\r\rУстраните неисправность и нажмите \"Повтор\"."
         "\rЕсли ошибка повторяется, нажмите \"Отмена\","
         "\rа затем закройте программу и запустите заново.\r"_cp;
}

bool AskRetry(const std::string& text) {
  return AskRetryAbort(Caption(), text, "Повтор"_cp, "Отмена"_cp) == kAnswerRetry;
}

// An absolute folder split into the part that is never created ("/" or "//server/share/")
// and the folder names below it, with "." and ".." resolved as the names read.
struct FolderParts {
  std::string root;
  std::vector<std::string> names;
};

FolderParts SplitFolder(const std::string& path) {
  FolderParts parts{"/", {}};
  std::size_t start = 1;
  const bool network = path.size() > 2 && path[0] == '/' && path[1] == '/' && path[2] != '/';
  if (network) {
    const std::size_t server = path.find('/', 2);
    const std::size_t share = server == std::string::npos ? server : path.find('/', server + 1);
    parts.root = path.substr(0, share);
    if (parts.root.back() != '/') parts.root += '/';
    start = share == std::string::npos ? path.size() : share + 1;
  }
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    if (name == "..") {
      if (!parts.names.empty()) parts.names.pop_back();
    } else if (!name.empty() && name != ".") {
      parts.names.push_back(name);
    }
    start = end + 1;
  }
  return parts;
}

bool IsAbsolute(const std::string& name) {
  return !name.empty() && name.front() == '/';
}

// The root followed by the first `count` names, each followed by '/'.
std::string JoinFolder(const FolderParts& parts, std::size_t count) {
  std::string folder = parts.root;
  for (std::size_t i = 0; i < count; ++i) folder += parts.names[i] + "/";
  return folder;
}

}  // namespace

TQXDir::TQXDir() : path_(CurrentFolder()) {}

bool TQXDir::Probe(const std::string& folder) {
  lastError_ = ProbeFolder(folder);
  return lastError_ == 0;
}

bool TQXDir::ChangeTo(const std::string& folder) {
  while (!Probe(folder)) {
    if (quiet_ || !AskRetry("\rПапка (каталог):\r"_cp + folder + "\rне может стать текущей!"_cp +
                            RepairAdvice())) {
      return false;
    }
  }
  return true;
}

void TQXDir::SetPath(const std::string& name) {
  SetPathFrom(name, CurrentFolder());
}

void TQXDir::SetPathFrom(const std::string& name, const std::string& base) {
  std::string folder = name.empty() || name.back() == '/' ? name : name + "/";
  if (folder.empty() || folder.front() != '/') folder = base + folder;
  const FolderParts parts = SplitFolder(folder);
  path_ = JoinFolder(parts, parts.names.size());
}

bool TQXDir::Enter(const std::string& name) {
  const std::string before = path_;
  // An absolute name needs nothing of Path, which may be a process folder that is gone.
  const bool entered = IsAbsolute(name) || ChangeTo(path_);
  SetPathFrom(name, path_);
  const bool done = entered && ChangeTo(path_);
  if (!done) path_ = before;
  return done;
}

bool TQXDir::CreatePath(const std::string& name) {
  const std::string before = path_;
  const bool entered = IsAbsolute(name) || ChangeTo(path_);
  SetPathFrom(name, path_);
  bool done = false;
  if (entered) {
    const FolderParts parts = SplitFolder(path_);
    // The root is a disk or a share: it can be entered or not, but it is never made.
    done = Probe(parts.root);
    for (std::size_t level = 1; done && level <= parts.names.size(); ++level) {
      done = EnterOrCreateLevel(JoinFolder(parts, level));
    }
  }
  if (!done) path_ = before;
  return done;
}

bool TQXDir::EnterOrCreateLevel(const std::string& folder) {
  if (Probe(folder)) return true;
  if (!quiet_ &&
      AskOkCancel(Caption(), "\rПапка (каталог):\r"_cp + folder + "\rне существует.\r"_cp,
                  "Создать"_cp, "Отмена"_cp) != kAnswerOk) {
    return false;
  }
  for (;;) {
    lastError_ = MakeFolder(folder);
    // Someone else may have made it in between; what counts is that it can be entered now.
    if ((lastError_ == 0 || lastError_ == EEXIST) && Probe(folder)) return true;
    if (quiet_ || !AskRetry("\rОшибка создания папки (каталога):\r"_cp + folder + RepairAdvice())) {
      return false;
    }
  }
}

bool EnsureFolder(std::string& base, const std::string& sub, bool allowCreate, bool quiet) {
  TQXDir dir;
  dir.SetQuiet(false);
  if (!dir.Enter(base)) return false;
  dir.SetQuiet(true);
  bool done = dir.Enter(sub);
  if (!done && allowCreate) {
    dir.SetQuiet(quiet);
    done = dir.CreatePath(sub);
  }
  if (done) base = dir.Path();
  return done;
}

}  // namespace qx
