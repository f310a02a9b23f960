#pragma once
// Windows-1251 text: every string inside the program holds one byte per character in this
// code page. Conversion to and from UTF-8 happens only at the edges (source literals, paths,
// the screen). Source literals are converted at compile time with the _cp suffix:
//   const char* caption = "Внимание!"_cp;
// A character that has no Windows-1251 byte is a compile error there.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

namespace detail {

// Unicode code points of the bytes 0x80..0xFF (0x98 has no character and keeps its own value).
inline constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0: А..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0: а..
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte for a code point, or -1 when the code page has none.
constexpr int Cp1251ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i) {
    if (kCp1251High[i] == cp) return 0x80 + i;
  }
  return -1;
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns 0xFFFFFFFF on a malformed one.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFFFFFF;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFFFFFF;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

void CharacterHasNoCp1251Byte();  // not constexpr: calling it stops compilation

template <Utf8Literal L>
struct Cp1251Literal {
  static constexpr std::size_t kCapacity = sizeof(L.text);
  static constexpr std::array<char, kCapacity> value = [] {
    std::array<char, kCapacity> out{};
    const std::string_view in(L.text, kCapacity - 1);
    std::size_t i = 0;
    std::size_t o = 0;
    while (i < in.size()) {
      const int byte = Cp1251ByteOf(DecodeUtf8(in, i));
      if (byte < 0) CharacterHasNoCp1251Byte();
      out[o++] = static_cast<char>(byte);
    }
    return out;
  }();
};

}  // namespace detail

inline namespace literals {
// "Текст"_cp: the Windows-1251 form of a UTF-8 source literal, NUL-terminated, static.
template <detail::Utf8Literal L>
consteval const char* operator""_cp() {
  return detail::Cp1251Literal<L>::value.data();
}
}  // namespace literals

// UTF-8 to Windows-1251; characters the code page lacks and malformed bytes become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Windows-1251 to UTF-8; lossless.
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace qx
