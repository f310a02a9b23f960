/*
 * Asks for a save path through one process-wide chooser slot. When the slot holds a function, that
 * function answers instead of Qt's dialog. ScopedSaveFileChooser fills the slot for its lifetime
 * and then puts back whatever was there before.
 */
#include "ui/SaveFileChooser.h"

#include <QFileDialog>
#include <utility>

#include "ui/QtText.h"

namespace qx {
namespace {

// A function-local static, so the slot exists on first use; an empty function means the real
// dialog is shown.
SaveFileChooser& Replacement() {
  static SaveFileChooser chooser;
  return chooser;
}

}  // namespace

std::string ChooseSaveFile(QWidget* owner, const std::string& caption, const std::string& suggested,
                           const std::string& kind) {
  if (Replacement()) return Replacement()(caption, suggested, kind);
  // The dialog asks before it replaces an existing file.
  return FromQString(QFileDialog::getSaveFileName(owner, ToQString(caption), ToQString(suggested),
                                                  ToQString(kind)));
}

// std::exchange installs the new chooser and keeps the old one, so nested scopes restore in
// reverse order.
ScopedSaveFileChooser::ScopedSaveFileChooser(SaveFileChooser chooser)
    : previous_(std::exchange(Replacement(), std::move(chooser))) {}

ScopedSaveFileChooser::~ScopedSaveFileChooser() {
  Replacement() = std::move(previous_);
}

}  // namespace qx
