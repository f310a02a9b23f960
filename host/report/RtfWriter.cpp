/*
 * Writes a report as an RTF document. A fixed prolog sets the code page, fonts, colours, styles
 * and page layout. The caption and then each line follow as escaped paragraphs, and a fixed epilog
 * closes the groups that are still open. Every fragment passes through TFragmentWriter, which adds
 * a CRLF after it and gathers the text into large writes. WriteReportRtf empties, opens, writes,
 * truncates and closes the file, and reports success from the file's error state.
 */
#include "report/RtfWriter.h"

#include <array>

namespace rabbit {
namespace {

// RTF readers ignore CR and LF in the text, so a break between two fragments of a font name leaves
// the name whole.
constexpr const char* kLineEnd = "\r\n";
// Fragments are gathered and written in pieces of about this size, not one system call each.
constexpr std::size_t kChunk = 64 * 1024;

// Code page 1251 and Russian as the default language; Times New Roman as font 0 and, fixed
// pitch, as the body's font 2; the 16 standard colours; the styles "Normal" and "Plain Text";
// the document information; A4 with its margins; the body paragraph in "Plain Text" without
// proofing. A fragment's trailing blank belongs to it.
constexpr std::array<const char*, 90> kProlog = {
    R"rtf({\rtf1\ansi\ansicpg1251\uc1 \deff0\deflang1049)rtf",
    R"rtf(\deflangfe1049{\fonttbl{\f0\froman\fcharset204)rtf",
    R"rtf(\fprq2{\*\panose 02020603050405020304}Times New )rtf",
    R"rtf(Roman;}{\f2\fmodern\fcharset204\fprq1{\*\panose )rtf",
    R"rtf(02070309020205020404}Times New Roman;}{\f23\fmodern)rtf",
    R"rtf(\fcharset128\fprq1{\*\panose )rtf",
    R"rtf(02020609040205080304}MS Mincho{\*\falt MS ??};}{)rtf",
    R"rtf(\f28\fmodern\fcharset128\fprq1{\*\panose )rtf",
    R"rtf(02020609040205080304}@MS Mincho;}{\f31\froman)rtf",
    R"rtf(\fcharset0\fprq2 Times New Roman;}{\f29\froman)rtf",
    R"rtf(\fcharset238\fprq2 Times New Roman CE;}{\f32)rtf",
    R"rtf(\froman\fcharset161\fprq2 Times New Roman )rtf",
    R"rtf(Greek;}{\f33\froman\fcharset162\fprq2 Times New )rtf",
    R"rtf(Roman Tur;}{\f34\froman\fcharset177\fprq2 Times )rtf",
    R"rtf(New Roman (Hebrew);}{\f35\froman\fcharset178)rtf",
    R"rtf(\fprq2 Times New Roman (Arabic);}{\f36\froman)rtf",
    R"rtf(\fcharset186\fprq2 Times New Roman Baltic;}{\f47)rtf",
    R"rtf(\fmodern\fcharset0\fprq1 Times New Roman;}{\f45)rtf",
    R"rtf(\fmodern\fcharset238\fprq1 Times New Roman CE;}{\f48)rtf",
    R"rtf(\fmodern\fcharset161\fprq1 Times New Roman Greek;}{)rtf",
    R"rtf(\f49\fmodern\fcharset162\fprq1 Times New Roman )rtf",
    R"rtf(Tur;}{\f50\fmodern\fcharset177\fprq1 Times New Roman )rtf",
    R"rtf((Hebrew);}{\f51\fmodern\fcharset178\fprq1 )rtf",
    R"rtf(Times New Roman (Arabic);}{\f52\fmodern\fcharset186)rtf",
    R"rtf(\fprq1 Times New Roman Baltic;}{\f215\fmodern)rtf",
    R"rtf(\fcharset0\fprq1 MS Mincho Western{\*\falt MS )rtf",
    R"rtf(??};}{\f213\fmodern\fcharset238\fprq1 MS Mincho )rtf",
    R"rtf(CE{\*\falt MS ??};}{\f214\fmodern\fcharset204)rtf",
    R"rtf(\fprq1 MS Mincho Cyr{\*\falt MS ??};}{\f216)rtf",
    R"rtf(\fmodern\fcharset161\fprq1 MS Mincho Greek{\*)rtf",
    R"rtf(\falt MS ??};}{\f217\fmodern\fcharset162\fprq1 )rtf",
    R"rtf(MS Mincho Tur{\*\falt MS ??};}{\f220\fmodern)rtf",
    R"rtf(\fcharset186\fprq1 MS Mincho Baltic{\*\falt MS )rtf",
    R"rtf(??};}{\f255\fmodern\fcharset0\fprq1 @MS Mincho )rtf",
    R"rtf(Western;}{\f253\fmodern\fcharset238\fprq1 @MS )rtf",
    R"rtf(Mincho CE;}{\f254\fmodern\fcharset204\fprq1 @MS )rtf",
    R"rtf(Mincho Cyr;}{\f256\fmodern\fcharset161\fprq1 @MS )rtf",
    R"rtf(Mincho Greek;}{\f257\fmodern\fcharset162\fprq1 )rtf",
    R"rtf(@MS Mincho Tur;}{\f260\fmodern\fcharset186\fprq1 )rtf",
    R"rtf(@MS Mincho Baltic;}}{\colortbl;\red0\green0)rtf",
    R"rtf(\blue0;\red0\green0\blue255;\red0\green255)rtf",
    R"rtf(\blue255;\red0\green255\blue0;\red255\green0)rtf",
    R"rtf(\blue255;\red255\green0\blue0;\red255\green255)rtf",
    R"rtf(\blue0;\red255\green255\blue255;\red0\green0)rtf",
    R"rtf(\blue128;\red0\green128\blue128;\red0\green128)rtf",
    R"rtf(\blue0;\red128\green0\blue128;\red128\green0)rtf",
    R"rtf(\blue0;\red128\green128\blue0;\red128\green128)rtf",
    R"rtf(\blue128;\red192\green192\blue192;}{\stylesheet{)rtf",
    R"rtf(\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto)rtf",
    R"rtf(\adjustright\rin0\lin0\itap0 \fs24\lang1049)rtf",
    R"rtf(\langfe1049\cgrid\langnp1049\langfenp1049 )rtf",
    R"rtf(\snext0 Normal;}{\*\cs10 \additive Default )rtf",
    R"rtf(Paragraph Font;}{\s15\ql \li0\ri0\widctlpar)rtf",
    R"rtf(\aspalpha\aspnum\faauto\adjustright\rin0\lin0)rtf",
    R"rtf(\itap0 \f2\fs20\lang1049\langfe1049\cgrid)rtf",
    R"rtf(\langnp1049\langfenp1049 \sbasedon0 \snext15 )rtf",
    R"rtf(Plain Text;}}{\info{\title iiiSTR1jjj}{\author )rtf",
    R"rtf(test}{\operator test}{\creatim\yr2012\mo12\dy25)rtf",
    R"rtf(\hr15\min20}{\revtim\yr2012\mo12\dy25\hr15)rtf",
    R"rtf(\min20}{\version2}{\edmins4}{\nofpages1}{)rtf",
    R"rtf(\nofwords0}{\nofchars0}{)rtf",
    R"rtf(\nofcharsws0}{\vern8269}}\paperw11906)rtf",
    R"rtf(\paperh16838\margl1152\margr1152\margt1134)rtf",
    R"rtf(\margb1134 \deftab708\widowctrl\ftnbj\aenddoc)rtf",
    R"rtf(\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb)rtf",
    R"rtf(\nospaceforul\lytprtmet\formshade\horzdoc)rtf",
    R"rtf(\dgmargin\dghspace180\dgvspace180\dghorigin1152)rtf",
    R"rtf(\dgvorigin1134\dghshow1\dgvshow1\jexpand)rtf",
    R"rtf(\viewkind1\viewscale75\pgbrdrhead\pgbrdrfoot)rtf",
    R"rtf(\bdrrlswsix\nolnhtadjtbl\oldas \fet0\sectd )rtf",
    R"rtf(\linex0\headery708\footery708\colsx708\endnhere)rtf",
    R"rtf(\sectlinegrid360\sectdefaultcl {\*\pnseclvl1)rtf",
    R"rtf(\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .}}{)rtf",
    R"rtf(\*\pnseclvl2\pnucltr\pnstart1\pnindent720)rtf",
    R"rtf(\pnhang{\pntxta .}}{\*\pnseclvl3\pndec\pnstart1)rtf",
    R"rtf(\pnindent720\pnhang{\pntxta .}}{\*\pnseclvl4)rtf",
    R"rtf(\pnlcltr\pnstart1\pnindent720\pnhang{\pntxta )rtf",
    R"rtf()}}{\*\pnseclvl5\pndec\pnstart1\pnindent720)rtf",
    R"rtf(\pnhang{\pntxtb (}{\pntxta )}}{\*\pnseclvl6)rtf",
    R"rtf(\pnlcltr\pnstart1\pnindent720\pnhang{\pntxtb (}{)rtf",
    R"rtf(\pntxta )}}{\*\pnseclvl7\pnlcrm\pnstart1)rtf",
    R"rtf(\pnindent720\pnhang{\pntxtb (}{\pntxta )}}{\*)rtf",
    R"rtf(\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang{)rtf",
    R"rtf(\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm)rtf",
    R"rtf(\pnstart1\pnindent720\pnhang{\pntxtb (}{\pntxta )rtf",
    R"rtf()}}\pard\plain \s15\ql \li0\ri0\widctlpar)rtf",
    R"rtf(\aspalpha\aspnum\faauto\adjustright\rin0\lin0)rtf",
    R"rtf(\itap0 \f2\fs20\lang1049\langfe1049\cgrid)rtf",
    R"rtf(\langnp1049\langfenp1049 {\lang1024\langfe1024)rtf",
    R"rtf(\noproof)rtf",
};

// Closes the group that the prolog's last fragments open around the body, adds a final empty
// paragraph in a group of its own, and closes the document group.
constexpr std::array<const char*, 2> kEpilog = {R"rtf(}{\lang1024)rtf",
                                                R"rtf(\langfe1024\dbch\af23\noproof \par }})rtf"};

// Written after the caption and after every line, so an empty report line still gives an empty
// paragraph.
constexpr const char* kParagraphEnd = R"rtf(\par)rtf";

// Gathers fragments and writes them through the file in pieces.
class TFragmentWriter {
 public:
  // Holds a reference, so the file must outlive the writer.
  explicit TFragmentWriter(qx::TQXFile& file) : file_(file) {}
  // The destructor flushes the remainder, so the end of the document reaches the file when the
  // writer leaves scope in RTF_otch, before WriteReportRtf truncates.
  ~TFragmentWriter() { Flush(); }
  // Copying is forbidden because each copy would flush its own buffer into the same file.
  TFragmentWriter(const TFragmentWriter&) = delete;
  TFragmentWriter& operator=(const TFragmentWriter&) = delete;

  void Put(std::string_view fragment) {
    buffer_.append(fragment).append(kLineEnd);
    // The size is checked after appending, so one write can exceed kChunk by up to the last
    // fragment and its line end.
    if (buffer_.size() >= kChunk) Flush();
  }
  void Flush() {
    // An empty buffer is not written, so the destructor's flush after an explicit Flush writes
    // nothing.
    if (!buffer_.empty()) file_.WriteString(buffer_);
    buffer_.clear();
  }

 private:
  qx::TQXFile& file_;
  std::string buffer_;
};

}  // namespace

// Puts a backslash before each backslash and brace, the characters RTF reserves, so "a{b}" becomes
// "a\{b\}". All other bytes, Windows-1251 letters included, pass through unchanged.
std::string RtfEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char ch : text) {
    if (ch == '\\' || ch == '{' || ch == '}') escaped.push_back('\\');
    escaped.push_back(ch);
  }
  return escaped;
}

// A view over the static array, valid for the whole run of the program.
std::span<const char* const> RtfProlog() {
  return kProlog;
}

void RTF_otch(qx::TQXFile& file, const std::string& caption,
              const std::vector<std::string>& lines) {
  TFragmentWriter writer(file);
  // The prolog opens the body paragraph that the caption and lines are written into, so it must
  // come first and the epilog last.
  for (const char* fragment : kProlog) writer.Put(fragment);
  // The caption is the first paragraph and is escaped like the lines, since a report name can hold
  // braces or backslashes.
  writer.Put(RtfEscape(caption));
  writer.Put(kParagraphEnd);
  for (const std::string& line : lines) {
    writer.Put(RtfEscape(line));
    writer.Put(kParagraphEnd);
  }
  for (const char* fragment : kEpilog) writer.Put(fragment);
}

bool WriteReportRtf(const std::string& path, const std::string& caption,
                    const std::vector<std::string>& lines) {
  // The steps are not checked one by one. Only the error state after opening decides whether
  // anything is written.
  qx::TQXFile file;
  file.SetFileName(path);
  file.CreateEmpty();
  file.OpenReadWrite();
  if (file.Error().Ok()) {
    // The writer inside RTF_otch is destroyed on return and flushes its last piece, so the
    // truncation that follows keeps the whole new document.
    RTF_otch(file, caption, lines);
    // A file held by another program when it was to be emptied can be free again for the open:
    // what the old document had beyond the new one goes.
    file.Truncate();
    file.Close();
  }
  // Read after Close, so the result reflects the file's error state at the end of the whole
  // sequence, not only at the open.
  return file.Error().Ok();
}

}  // namespace rabbit
