/*
 * Creates the events catalog and report definition files when they are missing, by briefly loading
 * the module that owns each one.
 */
#include "PrepareFiles.h"

#include <string>

#include "modules/LordDll.h"
#include "platform/FileSystem.h"
#include "schema/CardFiles.h"

namespace rabbit {
namespace {

// The module's part in the calling order every caller keeps: log, folders, file, the call.
void Prepare(qx::TLordDll& dll, const qx::schema::TCardFile& file, const RabbitPaths& paths) {
  // An existing file is never prepared again, so its module is not even loaded.
  if (qx::CurrentFileSystem().Exists(paths.PathData + file.FileName())) return;
  if (!dll.LoadQuiet()) return;
  qx::EngageModule(dll, {.logPath = paths.PathLog,
                         .logLevel = paths.LogLevel,
                         .pathApp = paths.PathApp,
                         .pathData = paths.PathData});
  dll.FileNameSet(file.base);
  dll.Prepare();
  // The log is disabled before Unload, so the module writes nothing more once it is released.
  dll.LogDisable();
  dll.Unload();
}

}  // namespace

void PrepareReservedFiles(const RabbitPaths& paths) {
  // Each module object lives only for its own Prepare call.
  qx::TDllLexicary catalogs(paths.PathApp);
  Prepare(catalogs, qx::schema::kEventsFile, paths);
  qx::TDllReportry reports(paths.PathApp);
  Prepare(reports, qx::schema::kReportFile, paths);
}

}  // namespace rabbit
