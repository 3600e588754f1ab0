#include "platform/keyboard/entry_parsing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "pc/decimal_number.h"

namespace bc {
namespace {

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the typed line.
class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool atEnd() const { return at_ >= line_.size(); }
    char peek() const { return atEnd() ? '\0' : line_[at_]; }
    void advance() { ++at_; }
    bool take(char c) {
        if (atEnd() || line_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool takeEither(char a, char b) { return take(a) || take(b); }
    void skipLineSpace() {
        while (!atEnd() && isLineSpace(line_[at_])) ++at_;
    }
    // Skips blanks, tabs and line feeds only when what follows them is
    // accepted by `continues`: space inside a number, not after it.
    template <typename Continues>
    void skipLineSpaceBefore(Continues continues) {
        std::size_t after = at_;
        while (after < line_.size() && isLineSpace(line_[after])) ++after;
        if (after < line_.size() && continues(line_[after])) at_ = after;
    }
    void skipBlanks() {
        while (take(' ')) {}
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

NumberEntry accepted(float single) {
    if (std::isinf(single)) return {NumberEntry::Status::Overflow, 0};
    return {NumberEntry::Status::Accepted, single + 0.0f};  // no negative zero
}

constexpr NumberEntry kRejected{NumberEntry::Status::Rejected, 0};
constexpr NumberEntry kOverflow{NumberEntry::Status::Overflow, 0};

bool isTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// % holds a 16-bit integer and & a 32-bit one; ! and # hold any single.
bool withinTypeMark(double value, char mark) {
    if (mark == '%') return value >= -32768.0 && value <= 32767.0;
    if (mark == '&') return value >= -2147483648.0 && value <= 2147483647.0;
    return true;
}

// The end of a number: an optional type mark, blanks, and nothing else (a tab
// or a line feed there refuses the line).
std::optional<char> finishNumber(LineReader& reader) {
    char mark = '\0';
    if (isTypeMark(reader.peek())) {
        mark = reader.peek();
        reader.advance();
    }
    reader.skipBlanks();
    if (!reader.atEnd()) return std::nullopt;
    return mark;
}

// The digits of an octal number as hexadecimal digits of the same value.
std::string octalAsHexadecimal(std::string_view octal) {
    std::string bits;
    for (const char digit : octal) {
        const int value = digit - '0';
        for (int bit = 2; bit >= 0; --bit) bits += (value >> bit & 1) != 0 ? '1' : '0';
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hexadecimal;
    for (std::size_t at = 0; at < bits.size(); at += 4) {
        const int nibble = (bits[at] - '0') * 8 + (bits[at + 1] - '0') * 4 + (bits[at + 2] - '0') * 2 + (bits[at + 3] - '0');
        hexadecimal += "0123456789abcdef"[nibble];
    }
    return hexadecimal;
}

bool isWordDigit(char c, int base) {
    if (c >= '0' && c <= '7') return true;
    return base == 16 && (isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

// &H, &O or & and their digits; the reader stands on the &.  The value is the
// number the digits write, rounded once to single precision.
NumberEntry readWordNumber(LineReader& reader) {
    reader.advance();
    int base = 8;
    if (reader.takeEither('H', 'h')) {
        base = 16;
    } else {
        reader.takeEither('O', 'o');
    }
    std::string digits;
    std::uint64_t exact = 0;  // saturated far above every type mark's range
    for (; isWordDigit(reader.peek(), base); reader.advance()) {
        const char c = reader.peek();
        digits += c;
        const int digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        exact = exact > 0xFFFF'FFFFull ? exact : exact * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (digits.empty()) return kRejected;
    const std::optional<char> mark = finishNumber(reader);
    if (!mark) return kRejected;
    const std::string hexadecimal = base == 16 ? digits : octalAsHexadecimal(digits);
    // Rounded to the nearest float as strtof rounds hexadecimal digits (every
    // C++ library has it; not every one has std::from_chars for floats).
    const std::string text = "0x" + hexadecimal;
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) return kOverflow;
    return withinTypeMark(static_cast<double>(exact), *mark) ? accepted(value) : kOverflow;
}

// Far above the range of every type mark, and exact in a double.
constexpr std::uint64_t kWholeCap = 1'000'000'000'000;

// The whole number nearest to the decimal digits times ten to the `scale`,
// ties to even, found from the digits themselves so that it is rounded only
// once; nullopt at kWholeCap or above.
std::optional<std::uint64_t> nearestWhole(std::string_view digits, long scale) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0;
    const long wholeDigits = static_cast<long>(digits.size()) + scale;
    if (wholeDigits > 12) return std::nullopt;
    std::uint64_t whole = 0;
    for (long at = 0; at < wholeDigits; ++at) {
        whole = whole * 10 + (at < static_cast<long>(digits.size()) ? static_cast<unsigned>(digits[at] - '0') : 0);
    }
    // The digits after the point: below, at or above one half.
    const auto fractionAt = static_cast<std::size_t>(std::clamp(wholeDigits, 0L, static_cast<long>(digits.size())));
    const std::string_view fraction = digits.substr(fractionAt);
    const char first = wholeDigits < 0 || fraction.empty() ? '0' : fraction.front();
    const bool moreAfterFive = fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string_view::npos;
    if (first > '5' || (first == '5' && (moreAfterFive || whole % 2 == 1))) ++whole;
    if (whole >= kWholeCap) return std::nullopt;
    return whole;
}

// Sign, digits with a point, exponent; blanks, tabs and line feeds between
// the parts are skipped.
NumberEntry readDecimalNumber(LineReader& reader) {
    const bool negative = reader.take('-');
    if (!negative) reader.take('+');
    std::string mantissa;
    bool point = false;
    int digits = 0;
    const auto continuesMantissa = [](char c) {
        return isDigit(c) || c == '.' || c == 'E' || c == 'e' || c == 'D' || c == 'd' || isTypeMark(c);
    };
    for (;;) {
        reader.skipLineSpaceBefore(continuesMantissa);
        const char c = reader.peek();
        if (isDigit(c)) {
            mantissa += c;
            ++digits;
        } else if (c == '.' && !point) {
            mantissa += c;
            point = true;
        } else {
            break;
        }
        reader.advance();
    }
    if (digits == 0) return kRejected;
    long exponent = 0;
    if (reader.takeEither('E', 'e') || reader.takeEither('D', 'd')) {
        reader.skipLineSpace();
        const bool negativeExponent = reader.take('-');
        if (!negativeExponent) reader.take('+');
        int exponentDigits = 0;
        for (;;) {
            reader.skipLineSpaceBefore([](char c) { return isDigit(c) || isTypeMark(c); });
            if (!isDigit(reader.peek())) break;
            // Far beyond any representable value already; keep it from overflowing.
            exponent = std::min(exponent * 10 + (reader.peek() - '0'), 100'000L);
            ++exponentDigits;
            reader.advance();
        }
        if (exponentDigits == 0) return kRejected;
        if (negativeExponent) exponent = -exponent;
    }
    const std::optional<char> mark = finishNumber(reader);
    if (!mark) return kRejected;

    if (*mark == '%' || *mark == '&') {
        // A whole number, rounded from the digits; exact in a double.
        const std::size_t pointAt = point ? mantissa.find('.') : mantissa.size();
        std::string digits = mantissa;
        if (point) digits.erase(pointAt, 1);
        const long scale = exponent - static_cast<long>(digits.size() - pointAt);
        const std::optional<std::uint64_t> whole = nearestWhole(digits, scale);
        if (!whole) return kOverflow;
        const double value = negative ? -static_cast<double>(*whole) : static_cast<double>(*whole);
        return withinTypeMark(value, *mark) ? accepted(static_cast<float>(value)) : kOverflow;
    }
    // Rounded once, straight from the digits to the nearest float.
    const std::optional<DecimalNumber> number = parseDecimalNumber(mantissa + 'e' + std::to_string(exponent));
    if (!number) return kRejected;
    return accepted(negative ? -number->single : number->single);
}

}  // namespace

std::optional<std::string> parseTextEntry(std::string_view line) {
    LineReader reader(line);
    reader.skipLineSpace();
    std::string text;
    if (reader.take('"')) {
        while (!reader.atEnd() && !reader.take('"')) {
            text += reader.peek();
            reader.advance();
        }
        reader.skipBlanks();
    } else {
        while (!reader.atEnd() && reader.peek() != ',') {
            text += reader.peek();
            reader.advance();
        }
        text.erase(text.find_last_not_of(' ') + 1);
    }
    if (!reader.atEnd()) return std::nullopt;
    return text;
}

NumberEntry parseNumberEntry(std::string_view line) {
    LineReader reader(line);
    reader.skipLineSpace();
    if (reader.atEnd()) return {NumberEntry::Status::Accepted, 0};
    if (reader.peek() == '&') return readWordNumber(reader);
    return readDecimalNumber(reader);
}

}  // namespace bc
