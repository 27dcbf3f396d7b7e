// UTF-8 text, where the system meets others: the window's strings, the CLI's arguments and
// output, the desktop's notifications. Everything inside is GBK (Text); a Utf8Text is made from
// GBK only by GbkToUtf8 and turned back only by Utf8ToGbk (text/gbk.h), so that a GBK text
// handed where UTF-8 is meant, or the reverse, does not compile.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class Utf8Text {
 public:
  Utf8Text() = default;
  // Bytes known to be UTF-8 (or ASCII) from outside: a command-line argument, a Qt string.
  explicit Utf8Text(std::string utf8) : bytes_(std::move(utf8)) {}
  // A UTF-8 literal: Utf8Text(u8"九块邮").
  explicit Utf8Text(std::u8string_view utf8)
      : bytes_(reinterpret_cast<const char*>(utf8.data()), utf8.size()) {}

  const std::string& str() const { return bytes_; }
  std::string_view view() const { return bytes_; }
  const char* c_str() const { return bytes_.c_str(); }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

  Utf8Text& operator+=(const Utf8Text& more) {
    bytes_ += more.bytes_;
    return *this;
  }
  // An ASCII character (a separator, a line end): the same byte in both encodings.
  Utf8Text& operator+=(char ascii) {
    bytes_ += ascii;
    return *this;
  }
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  void clear() { bytes_.clear(); }

  friend Utf8Text operator+(Utf8Text left, const Utf8Text& right) { return left += right; }
  friend bool operator==(const Utf8Text&, const Utf8Text&) = default;

 private:
  friend void AppendGbkToUtf8(Utf8Text& utf8, std::string_view gbk);
  std::string bytes_;
};
