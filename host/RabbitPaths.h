#pragma once
// The host's global settings for the whole run, resolved at start-up from the program's
// location and its command line. Folder strings are absolute Windows-1251 paths ending with
// the path separator "/".

#include <string>

namespace rabbit {

struct RabbitPaths {
  std::string PathWork;     // the process's current folder at start
  std::string PathQXBase;   // the parent of the executable's folder, adjusted by /K:
  std::string PathBase;     // PathQXBase, adjusted by /B:
  std::string PathService;  // PathQXBase, adjusted by /S:
  std::string PathExt;      // PathBase, adjusted by /E:
  std::string PathApp;      // PathQXBase + "Rabbit/": the program and its module libraries
  std::string PathData;     // PathBase + "Rabbit/Data/": the card files
  std::string PathLocal;    // PathExt + "Rabbit/"
  std::string PathBaseSet;  // equal to PathData
  std::string PathMachSet;  // PathLocal + "Data/"
  std::string PathSystem;   // PathService + "System/"
  std::string PathARus;     // PathSystem + "ARus/"
  std::string PathSysDll;   // PathQXBase + "SysDll/"
  std::string Path1st;      // PathService + "Rabbit/1st/": the start database
  std::string PathLog;      // PathLocal + "Log/": the log files
  std::string PathRtf;      // PathLocal + "Rtf/"
  int LogLevel = 0;         // the /2L: value, 0 when absent
};

// The values of this run (filled by start-up; read by the main window and the reports).
RabbitPaths& Paths();

}  // namespace rabbit
