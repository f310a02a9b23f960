// qxb: looks into, checks and edits database files from the command line.

#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Output.h"

int main(int argc, char** argv) {
  using namespace qx::qxb;
  const std::vector<std::string> args(argv + 1, argv + argc);
  Invocation invocation;
  std::string error;
  if (!ParseCommandLine(args, invocation, error)) {
    std::cerr << Usage();
    return Fail(error, kExitUsage);
  }
  using Command = int (*)(const Invocation&);
  const std::map<std::string, Command> commands = {
      {"create", Create}, {"dump", Dump},     {"check", Check},      {"add", Add},
      {"set", Set},       {"delete", Delete}, {"new-code", NewCode}, {"release", Release},
      {"repair", Repair},
  };
  const auto command = commands.find(invocation.command);
  if (command == commands.end()) {  // help
    std::cout << Usage();
    return kExitOk;
  }
  // No stream or allocation failure may end the program without a word.
  try {
    return command->second(invocation);
  } catch (const std::exception& failure) {
    return Fail(invocation.file + ": " + failure.what(), kExitFailed);
  }
}
