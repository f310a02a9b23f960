/*
 * Paths() is a function-local static, created on first use.
 */
#include "RabbitPaths.h"

namespace rabbit {

RabbitPaths& Paths() {
  static RabbitPaths paths;
  return paths;
}

}  // namespace rabbit
