#include "pedigree/PedigreeCode.h"

#include <algorithm>
#include <cctype>

#include "services/Strings.h"

namespace qx::pedigree {
namespace {

constexpr char kJoin = '&';
constexpr char kOpen = '(';
constexpr char kClose = ')';

bool IsCardCode(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
  });
}

class TReader {
 public:
  TReader(std::string_view text, TPedigreeTree& tree) : text_(text), tree_(tree) {}

  // Reads "part & part" into the parents of `child`, up to the ")" that closes `level` (the
  // top level: up to the end of the text).
  void Pedigree(int child, int level) {
    if (level > 0 && At(kClose)) {  // "code()": a parent whose card has no pedigree code
      ++pos_;
      return;
    }
    for (int slot = 0;; ++slot) {
      const int part = Part(level);
      if (slot < 2) {
        tree_.entries[child].parents[slot] = part;
      } else {
        tree_.wellFormed = false;  // a third part is read past and dropped
      }
      if (pos_ >= text_.size()) {
        if (level > 0 || slot == 0) tree_.wellFormed = false;
        return;
      }
      if (text_[pos_] == kJoin) {
        ++pos_;
        continue;
      }
      // Only a ")" ends a part here, and only below the top level.
      ++pos_;
      if (slot == 0) tree_.wellFormed = false;
      return;
    }
  }

 private:
  bool At(char ch) const { return pos_ < text_.size() && text_[pos_] == ch; }

  // Reads one part; answers its entry, or -1 for an empty part. Stops before "&", before the
  // ")" that closes `level`, or at the end.
  int Part(int level) {
    const std::size_t start = pos_;
    Text(level);
    if (!At(kOpen)) return Entry(text_.substr(start, pos_ - start), {});
    const std::string trimmed = Trim(text_.substr(start, pos_ - start));
    if (!trimmed.empty() && !IsCardCode(trimmed)) {
      // A typed name with parentheses in it: they belong to the name.
      while (At(kOpen)) {
        Group();
        Text(level);
      }
      return Entry(text_.substr(start, pos_ - start), {});
    }
    ++pos_;
    const int entry = Entry({}, trimmed);
    // An empty code before "(": a pick that was cancelled, or a part that lost its code; what
    // stands inside is still read as that ancestor's parents.
    if (entry >= 0) return Nested(entry, level);
    tree_.entries.emplace_back();
    const int blank = Nested(static_cast<int>(tree_.entries.size()) - 1, level);
    // With nothing inside either, it is a part that names nobody.
    if (blank + 1 == static_cast<int>(tree_.entries.size()) &&
        tree_.entries[blank].parents == std::array<int, 2>{-1, -1}) {
      tree_.entries.pop_back();
      return -1;
    }
    return blank;
  }

  int Nested(int entry, int level) {
    if (level + 1 > kDeepestNesting) {
      tree_.wellFormed = false;
      pos_ -= 1;
      Group();
    } else {
      Pedigree(entry, level + 1);
    }
    // Whatever follows the ")" up to the end of the part is not of the form.
    if (!Text(level).empty()) tree_.wellFormed = false;
    if (At(kOpen)) {
      tree_.wellFormed = false;
      while (At(kOpen)) {
        Group();
        Text(level);
      }
    }
    return entry;
  }

  // Passes the characters up to "&", "(", a ")" that closes a level, or the end, and answers
  // them. At the top level a ")" closes nothing: it is kept as text and breaks the form.
  std::string_view Text(int level) {
    const std::size_t start = pos_;
    for (; pos_ < text_.size(); ++pos_) {
      const char ch = text_[pos_];
      if (ch == kJoin || ch == kOpen) break;
      if (ch == kClose) {
        if (level > 0) break;
        tree_.wellFormed = false;
      }
    }
    return text_.substr(start, pos_ - start);
  }

  // Passes a parenthesised group from the "(" at the position to its matching ")" (or the end).
  void Group() {
    int depth = 0;
    while (pos_ < text_.size()) {
      const char ch = text_[pos_++];
      if (ch == kOpen) ++depth;
      if (ch == kClose && --depth == 0) return;
    }
    tree_.wellFormed = false;
  }

  // A new entry for a typed name or a card code; -1 when both are blank.
  int Entry(std::string_view name, const std::string& code) {
    std::string trimmed = Trim(name);
    if (trimmed.empty() && code.empty()) return -1;
    TPedigreeEntry& entry = tree_.entries.emplace_back();
    entry.name = std::move(trimmed);
    entry.code = code;
    return static_cast<int>(tree_.entries.size()) - 1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  TPedigreeTree& tree_;
};

}  // namespace

TPedigreeTree ParsePedigree(std::string_view code) {
  TPedigreeTree tree;
  // Every part but the rabbit's own is followed by "&" or ")".
  tree.entries.reserve(1 + std::count(code.begin(), code.end(), kJoin) +
                       std::count(code.begin(), code.end(), kClose));
  tree.entries.emplace_back();
  if (Trim(code).empty()) return tree;
  TReader(code, tree).Pedigree(0, 0);
  return tree;
}

}  // namespace qx::pedigree
