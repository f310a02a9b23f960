#pragma once
// Free functions on single-byte (Windows-1251) strings. Positions count from 1, and a
// position of 0 means "not found". Counts below 0 act as 0. Where a separator does not occur,
// each function says what it gives.

#include <string>
#include <string_view>

namespace qx {

int IfInt(bool condition, int a, int b);
std::string IfStr(bool condition, std::string_view s1, std::string_view s2);
int MaxInt2(int a, int b);
int MinInt2(int a, int b);

// Removes leading and trailing blanks (the blank character only, not tabs or line ends).
std::string Trim(std::string_view s);
std::string RepeatChar(char c, int n);

// First / last n characters; all of s when it is shorter.
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// s without its first / last n characters; empty when s is shorter.
std::string DropFirst(std::string_view s, int n);
std::string DropLast(std::string_view s, int n);

// s filled with c up to length n: PadRight appends, PadLeft prepends. A longer s is cut to
// length n: PadRight keeps its first n characters, PadLeft its last n.
std::string PadRight(std::string_view s, char c, int n);
std::string PadLeft(std::string_view s, char c, int n);

// Position of the first occurrence; an empty sub is found at 1.
int FindText(std::string_view s, std::string_view sub);
int FindChar(std::string_view s, char c);
// Position of the last occurrence; an empty sub is found at length + 1.
int FindLast(std::string_view s, std::string_view sub);

// Around the first occurrence. Absent: Before gives all of s, After gives empty.
std::string Before(std::string_view s, std::string_view sub);
std::string After(std::string_view s, std::string_view sub);
std::string BeforeChar(std::string_view s, char c);
std::string AfterChar(std::string_view s, char c);
// Around the last occurrence of c. Absent: BeforeLastChar gives all of s, AfterLastChar empty.
std::string BeforeLastChar(std::string_view s, char c);
std::string AfterLastChar(std::string_view s, char c);
// AfterLastChar (s, first character of s): "\a\b" gives "b". Empty for an empty s.
std::string AfterLastOfFirst(std::string_view s);
// The text after the last occurrence of sub. Absent: all of s (unlike AfterLastChar).
std::string AfterLast(std::string_view s, std::string_view sub);

// s without every character that occurs in set.
std::string RemoveChars(std::string_view s, std::string_view set);

// Splits rest at the first sub: head = the part before it, rest = the part after it, true.
// When sub does not occur: head = rest, rest = empty, false. An empty sub occurs at the start
// (head empty, rest unchanged, true), so a loop must not split by an empty sub.
bool SplitFirst(std::string& head, std::string& rest, std::string_view sub);
bool SplitFirstChar(std::string& head, std::string& rest, char c);

// The i-th character (1 = first) / i-th from the end (1 = last), or fallback outside the text.
char CharAt(std::string_view s, int i, char fallback);
char CharFromEnd(std::string_view s, int i, char fallback);

// s with its first character upper-cased by the Windows-1251 table of RussianCase.h.
std::string Capitalize(std::string_view s);
// s followed by "\" unless it already ends with one; "" gives "\".
std::string WithBackslash(std::string_view s);

// s cut into pieces of at most width characters, joined by separator. Every piece but the last
// ends after the last of breakChars inside it, when it holds one (the rest moves on). A width
// below 1 cannot hold a piece: s is returned whole.
std::string WrapText(std::string_view s, int width, std::string_view breakChars,
                     std::string_view separator);

}  // namespace qx
