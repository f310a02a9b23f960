#pragma once
// Where a file is to be saved: the desktop's save dialog, with the caption, the suggested name
// and one kind of file offered. Tests put a chooser of their own in its place, so no dialog
// waits for an answer there.

#include <functional>
#include <string>

class QWidget;

namespace qx {

// The caption, the suggested path and the file kind ("CSV (*.csv)"), all Windows-1251; answers
// the chosen path in Windows-1251, empty when the user cancelled.
using SaveFileChooser = std::function<std::string(
    const std::string& caption, const std::string& suggested, const std::string& kind)>;

std::string ChooseSaveFile(QWidget* owner, const std::string& caption, const std::string& suggested,
                           const std::string& kind);

// Installs a replacement for the dialog while it lives.
class ScopedSaveFileChooser {
 public:
  explicit ScopedSaveFileChooser(SaveFileChooser chooser);
  ~ScopedSaveFileChooser();
  ScopedSaveFileChooser(const ScopedSaveFileChooser&) = delete;
  ScopedSaveFileChooser& operator=(const ScopedSaveFileChooser&) = delete;

 private:
  SaveFileChooser previous_;
};

}  // namespace qx
