#include "PrepareFiles.h"

#include <string>

#include "modules/LordDll.h"
#include "platform/FileSystem.h"

namespace rabbit {
namespace {

// The module's part in the calling order every caller keeps: log, folders, file, the call.
void Prepare(qx::TLordDll& dll, const std::string& fileName, const RabbitPaths& paths) {
  if (qx::CurrentFileSystem().Exists(paths.PathData + fileName + ".QXB")) return;
  if (!dll.LoadQuiet()) return;
  dll.LogPathSet(paths.PathLog);
  dll.LogLevelSet(paths.LogLevel);
  dll.LogDefine();
  dll.LogEnable();
  dll.PathAppSet(paths.PathApp);
  dll.PathDataSet(paths.PathData);
  dll.FileNameSet(fileName);
  dll.Prepare();
  dll.LogDisable();
  dll.Unload();
}

}  // namespace

void PrepareReservedFiles(const RabbitPaths& paths) {
  qx::TDllLexicary catalogs(paths.PathApp);
  Prepare(catalogs, "Sob", paths);
  qx::TDllReportry reports(paths.PathApp);
  Prepare(reports, "Otch", paths);
}

}  // namespace rabbit
