/*
 * Scans a text once from left to right, copying plain bytes and swapping specifiers for arguments.
 * Fill walks the single argument list with two cursors, one per kind, and leaves number padding to
 * Decimal. Inserted text goes straight to the output and is not scanned, so a "%" inside an
 * argument stays literal.
 */
#include "ZRTextFill.h"

#include <string_view>

namespace ZRUTIL {

namespace {

// The width is a minimum that includes the sign, and longer numbers are not cut. For -42 and width
// 5, zero padding gives "-0042" and blank padding "  -42".
std::string Decimal(long long v, int width, bool zeroPad) {
    // The magnitude as unsigned, so the lowest value has one too.
    unsigned long long m =
        v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits;
    // The body runs before the test so that 0 still yields one digit.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
    } while (m > 0);
    const std::string sign = v < 0 ? "-" : "";
    const int used = static_cast<int>(sign.size() + digits.size());
    if (used >= width)
        return sign + digits;
    const std::string pad(static_cast<size_t>(width - used), zeroPad ? '0' : ' ');
    return zeroPad ? sign + pad + digits : pad + sign + digits;
}

std::string Fill(std::string_view text, std::initializer_list<TextArg> args) {
    // The next argument of each kind.
    const TextArg* const first = args.begin();
    const TextArg* const last = args.end();
    const TextArg* nextNumber = first;
    const TextArg* nextText = first;
    // Moves the cursor past arguments of the other kind and then past the one it returns. With {7,
    // "a", 8}, the second %d skips "a" and gets 8.
    auto take = [last](const TextArg*& cursor, bool wantText) -> const TextArg* {
        while (cursor != last && cursor->isText() != wantText)
            ++cursor;
        return cursor == last ? nullptr : cursor++;
    };

    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %s, or %d with an optional 0 flag and a width of one or two digits.
        size_t j = i + 1;
        bool zeroPad = false;
        int width = 0;
        if (j < text.size() && text[j] == '0') {
            zeroPad = true;
            ++j;
        }
        size_t widthDigits = 0;
        // Reads up to three digits so that a third one is noticed and rejected below: "%123d"
        // stays as written. The limit also keeps width from overflowing.
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && widthDigits < 3) {
            width = width * 10 + (text[j] - '0');
            ++j;
            ++widthDigits;
        }
        const bool plain = !zeroPad && widthDigits == 0;
        const bool isD = j < text.size() && text[j] == 'd' && widthDigits <= 2;
        // A text takes neither flag nor width, so "%5s" is copied unchanged.
        const bool isS = plain && j < text.size() && text[j] == 's';
        if (!isD && !isS) {
            out += text[i++]; // not one of ours: the "%" stays, the rest is copied as text
            continue;
        }
        // Kept before i moves on, to be put back when no argument is left.
        const std::string_view written = text.substr(i, j + 1 - i);
        i = j + 1;
        const TextArg* arg = isS ? take(nextText, true) : take(nextNumber, false);
        if (!arg)
            out += written;
        else if (isS)
            out += arg->text();
        else
            out += Decimal(arg->number(), width, zeroPad);
    }
    return out;
}

} // namespace

std::string FillText(const char* text, std::initializer_list<TextArg> args) {
    // Null is caught here because a string_view must not be built from a null pointer.
    return text ? Fill(text, args) : std::string();
}

std::string FillText(const std::string& text, std::initializer_list<TextArg> args) {
    return Fill(text, args);
}

} // namespace ZRUTIL
