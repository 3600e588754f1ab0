#include "platform/keyboard/entry_parsing.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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
    void skipBlanks() {
        while (take(' ')) {}
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

NumberEntry accepted(double value) {
    const auto single = static_cast<float>(value);
    if (std::isinf(single)) return {NumberEntry::Status::Overflow, 0};
    return {NumberEntry::Status::Accepted, single + 0.0f};  // no negative zero
}

constexpr NumberEntry kRejected{NumberEntry::Status::Rejected, 0};
constexpr NumberEntry kOverflow{NumberEntry::Status::Overflow, 0};

bool isTypeMark(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// The end of a number: an optional type mark, blanks, and nothing else.
std::optional<char> finishNumber(LineReader& reader) {
    char mark = '\0';
    if (isTypeMark(reader.peek())) {
        mark = reader.peek();
        reader.advance();
    }
    reader.skipLineSpace();
    if (!reader.atEnd()) return std::nullopt;
    return mark;
}

// &H, &O or & and their digits; the reader stands on the &.
NumberEntry readWordNumber(LineReader& reader) {
    reader.advance();
    int base = 8;
    if (reader.takeEither('H', 'h')) {
        base = 16;
    } else {
        reader.takeEither('O', 'o');
    }
    std::uint64_t value = 0;
    int digits = 0;
    for (;; reader.advance()) {
        const char c = reader.peek();
        int digit = -1;
        if (c >= '0' && c <= '7') digit = c - '0';
        else if (base == 16 && isDigit(c)) digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) break;
        ++digits;
        // Saturate well above any word so that long digit strings stay exact enough.
        value = value > 0xFFFF'FFFFull ? value : value * static_cast<unsigned>(base) + digit;
    }
    if (digits == 0) return kRejected;
    const std::optional<char> mark = finishNumber(reader);
    if (!mark) return kRejected;
    // A 16-bit word, or a 32-bit one with the type mark &; the upper half of
    // the range stands for the negative numbers.
    const bool longWord = *mark == '&';
    const std::uint64_t limit = longWord ? 0xFFFF'FFFFull : 0xFFFFull;
    if (value > limit) return kOverflow;
    const std::uint64_t signBit = longWord ? 0x8000'0000ull : 0x8000ull;
    const auto signedValue = static_cast<double>(value) - (value >= signBit ? static_cast<double>(limit) + 1 : 0);
    return accepted(signedValue);
}

// Sign, digits with a point, exponent; blanks, tabs and line feeds between
// the parts are skipped.
NumberEntry readDecimalNumber(LineReader& reader) {
    const bool negative = reader.take('-');
    if (!negative) reader.take('+');
    std::string mantissa;
    bool point = false;
    int digits = 0;
    for (;;) {
        reader.skipLineSpace();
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
            reader.skipLineSpace();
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

    double value = 0;
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant != std::string::npos) {
        const std::string text = mantissa + 'e' + std::to_string(exponent);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Too large or too small for a double: which one the magnitude says.
            const std::size_t pointAt = point ? mantissa.find('.') : mantissa.size();
            const long magnitude = exponent + static_cast<long>(pointAt) - static_cast<long>(firstSignificant);
            if (magnitude > 0) return kOverflow;
            value = 0;
        }
    }
    if (negative) value = -value;
    if (*mark == '%' || *mark == '&') {
        value = std::nearbyint(value);
        const double lowest = *mark == '%' ? -32768.0 : -2147483648.0;
        const double highest = *mark == '%' ? 32767.0 : 2147483647.0;
        if (value < lowest || value > highest) return kOverflow;
    }
    return accepted(value);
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
