#include "storage/RecordStream.h"

namespace qx {

namespace {

constexpr char kEnd = '\0';
constexpr std::string_view kCardEnd("\0\0\0", 3);

// The last value's 0, the group's closing 0 and the card's terminator: three 0 bytes occur
// nowhere else in a stream. Everything after them is padding; keeping two of them closes the
// last group, and the end of the data then ends the card.
std::string_view CutAtCardEnd(std::string_view blockData) {
  const std::size_t end = blockData.find(kCardEnd);
  return end == std::string_view::npos ? blockData : blockData.substr(0, end + 2);
}

}  // namespace

void RecordStreamWriter::Add(std::string_view code, std::string_view value) {
  const bool sameGroup =
      groupOpen_ && std::string_view(stream_).substr(groupCodeAt_, groupCodeSize_) == code;
  if (!sameGroup) {
    if (groupOpen_) stream_.push_back(kEnd);
    groupCodeAt_ = stream_.size();
    groupCodeSize_ = code.size();
    groupOpen_ = true;
    stream_.append(code);
    stream_.push_back(kEnd);
  }
  // An empty value could not be told from the group's end.
  stream_.append(value.empty() ? std::string_view(" ") : value);
  stream_.push_back(kEnd);
}

std::string RecordStreamWriter::Finish() {
  if (groupOpen_) {
    stream_.push_back(kEnd);
    stream_.push_back(kEnd);
  }
  groupOpen_ = false;
  std::string stream;
  stream.swap(stream_);
  return stream;
}

std::vector<std::string> CutStream(std::string_view stream, std::size_t sliceSize) {
  std::vector<std::string> slices;
  slices.reserve((stream.size() + sliceSize - 1) / sliceSize);
  for (std::size_t at = 0; at < stream.size(); at += sliceSize) {
    slices.emplace_back(stream.substr(at, sliceSize));
  }
  return slices;
}

RecordStreamReader::RecordStreamReader(std::span<const std::string_view> slices) {
  for (const std::string_view slice : slices) AddSlice(slice);
}

void RecordStreamReader::AddSlice(std::string_view blockData) {
  const std::string_view slice = CutAtCardEnd(blockData);
  ++slices_;
  if (slices_ == 1) {
    stream_ = slice;  // a one-block card is read in place
    return;
  }
  if (slices_ == 2) joined_.assign(stream_);
  joined_.append(slice);
  stream_ = joined_;
}

bool RecordStreamReader::NextGroup(RecordGroup& group) {
  if (ended_) return false;
  const std::size_t codeEnd = stream_.find(kEnd, pos_);
  if (codeEnd == std::string_view::npos || codeEnd == pos_) {
    ended_ = true;  // a half-read code, or the empty code that ends the card
    return false;
  }
  group.code = stream_.substr(pos_, codeEnd - pos_);
  group.count = 0;
  const std::size_t valuesAt = codeEnd + 1;
  std::size_t valuesEnd = valuesAt;
  std::size_t at = valuesAt;
  for (;;) {
    const std::size_t end = stream_.find(kEnd, at);
    if (end == std::string_view::npos) {
      ended_ = true;  // the stream stops inside the group; a half-read value is dropped
      break;
    }
    const bool emptyValue = end == at;  // ends the group
    at = end + 1;
    if (emptyValue) break;
    ++group.count;
    valuesEnd = end;
  }
  group.values = stream_.substr(valuesAt, valuesEnd - valuesAt);
  pos_ = at;
  return group.count > 0 || !ended_;
}

std::vector<std::string_view> SplitCodeList(std::string_view codes) {
  std::vector<std::string_view> list;
  while (!codes.empty()) {
    const std::size_t end = codes.find(kEnd);
    const std::string_view code = codes.substr(0, end);
    if (!code.empty()) list.push_back(code);
    codes.remove_prefix(end == std::string_view::npos ? codes.size() : end + 1);
  }
  return list;
}

std::string MakeCodeList(std::initializer_list<std::string_view> codes) {
  std::string list;
  for (const std::string_view code : codes) {
    list.append(code);
    list.push_back(kEnd);
  }
  return list;
}

}  // namespace qx
