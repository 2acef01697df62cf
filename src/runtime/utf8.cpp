#include "vektext/runtime/utf8.h"

#include <cstdint>
#include <cstring>

namespace vektext::utf8 {
namespace {

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

bool isValid(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t least = 0;  // the smallest code point this length may encode
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;  // a continuation byte without a start, or 0xF8 and above
    }
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(d)) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < least || !isCharacter(cp)) return false;
    i += extra + 1;
  }
  return true;
}

bool isAscii(std::string_view text) {
  // Byte-wide flags over blocks, no early exit inside a block: vector code.
  constexpr std::size_t kBlock = 64;
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    unsigned char high = 0;
    for (std::size_t k = 0; k < kBlock; ++k) high |= static_cast<unsigned char>(text[i + k]);
    if (high & 0x80) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) & 0x80) return false;
  return true;
}

std::size_t length(std::string_view text) {
  // Continuation bytes counted in blocks with a byte-wide counter (at most
  // 128 per block), which the compiler turns into vector code.
  constexpr std::size_t kBlock = 128;
  std::size_t continuation = 0;
  std::size_t i = 0;
  for (; i + kBlock <= text.size(); i += kBlock) {
    unsigned char inBlock = 0;
    for (std::size_t k = 0; k < kBlock; ++k)
      inBlock =
          static_cast<unsigned char>(inBlock + ((static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80));
    continuation += inBlock;
  }
  // The rest eight bytes at a time: a continuation byte has its top bit set
  // and the next one clear. The flags, one per byte, are summed by one
  // multiplication (no population-count instruction needed).
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t flags = (word & ~(word << 1) & 0x8080808080808080u) >> 7;
    continuation += static_cast<std::size_t>((flags * 0x0101010101010101u) >> 56);
  }
  for (; i < text.size(); ++i) continuation += isContinuation(static_cast<unsigned char>(text[i])) ? 1u : 0u;
  return text.size() - continuation;
}

std::size_t offsetOf(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t seen = 0; offset < text.size(); ++offset) {
    if (isContinuation(static_cast<unsigned char>(text[offset]))) continue;
    if (seen++ == index) return offset;
  }
  return text.size();
}

std::size_t indexOf(std::string_view text, std::size_t offset) {
  return length(text.substr(0, offset));
}

char32_t decode(std::string_view text, std::size_t& offset) {
  const auto c = static_cast<unsigned char>(text[offset++]);
  if (c < 0x80) return c;
  std::size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && offset < text.size())
    cp = (cp << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3F);
  return cp;
}

void append(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encode(char32_t c) {
  std::string s;
  append(s, c);
  return s;
}

}  // namespace vektext::utf8
