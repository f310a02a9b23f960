#pragma once
// The report as a Rich Text Format document for a word processor: a fixed prolog (code page 1251,
// the fonts, styles and A4 page of Russian text), one paragraph for the caption and for each line
// of the report, and the epilog. Every text is written as its Windows-1251 bytes.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/QXFile.h"

namespace rabbit {

// The document the report window prints, in the data folder; replaced on every print.
inline constexpr const char* kReportDocument = "otch.rtf";

// "\", "{" and "}" preceded by a backslash; every other byte as it is, Cyrillic letters included.
std::string RtfEscape(std::string_view text);

// The prolog's fragments, each written followed by a carriage return and a line feed.
std::span<const char* const> RtfProlog();

// Writes prolog, body and epilog into the open file. A fragment that cannot be written sets the
// file's error state, and nothing after it is written.
void RTF_otch(qx::TQXFile& file, const std::string& caption, const std::vector<std::string>& lines);

// Replaces the document at `path` (Windows-1251) by the report; false when the file could not be
// deleted, created, opened or written.
bool WriteReportRtf(const std::string& path, const std::string& caption,
                    const std::vector<std::string>& lines);

}  // namespace rabbit
