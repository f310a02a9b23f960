/*
 * Routes "file" URLs to the recorder's Open slot while the recorder exists.
 */
#include "module_use/DesktopRecorder.h"

#include <QDesktopServices>

namespace qx {

DesktopRecorder::DesktopRecorder() {
  QDesktopServices::setUrlHandler("file", this, "Open");
}

DesktopRecorder::~DesktopRecorder() {
  QDesktopServices::unsetUrlHandler("file");
}

}  // namespace qx
