/*
 * Formats numbers and strings as PDF tokens. Numbers pass through whole thousandths, so that
 * rounding happens once, in Thousandths(), and PutThousandths() handles digits only. The Append
 * functions reserve the worst case with Room() and cut back to the bytes written with Commit().
 */
#include "report/PdfSyntax.h"

#include <charconv>
#include <cmath>

namespace report::PdfSyntax {

char* Room(QByteArray& out, qsizetype count)
{
    const qsizetype at = out.size();
    out.resize(at + count);
    return out.data() + at;
}

void Commit(QByteArray& out, const char* end) { out.truncate(end - out.constData()); }

long long Thousandths(double value)
{
    constexpr double kLimit = 1e12;  // far beyond any page coordinate
    if (!std::isfinite(value))
        return 0;
    // Rounded inline: the value is well below 2^52, where the rest is exact.
    const double scaled = std::clamp(value, -kLimit, kLimit) * 1000;
    // The cast drops the fraction towards zero, and the rest decides the last step: 0.0625 gives
    // 62.5 and becomes 63, -0.0625 becomes -63.
    long long whole = static_cast<long long>(scaled);
    const double rest = scaled - double(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

char* PutThousandths(char* out, long long thousandths)
{
    const unsigned long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    // The sign is written apart because the whole part alone can lose it: -5 becomes "-0.005".
    // Likewise 12050 becomes "12.05" and 12000 "12".
    if (thousandths < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 20, magnitude / 1000).ptr;
    if (const unsigned fraction = magnitude % 1000) {
        const char digits[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
        const int length = fraction % 100 == 0 ? 2 : fraction % 10 == 0 ? 3 : 4;  // no trailing zeros
        out = std::copy_n(digits, length, out);
    }
    return out;
}

char* PutEscaped(const char* begin, const char* end, char* out)
{
    for (const char* c = begin; c < end; ++c) {
        if (*c == '(' || *c == ')' || *c == '\\')
            *out++ = '\\';
        *out++ = *c;
    }
    return out;
}

void AppendInt(QByteArray& out, long long value)
{
    char* room = Room(out, 24);
    Commit(out, std::to_chars(room, room + 24, value).ptr);
}

void AppendLiteral(QByteArray& out, const QByteArray& bytes)
{
    // Two parentheses, and two bytes for each byte in case all need escaping.
    char* begin = Room(out, 2 + 2 * bytes.size());
    *begin++ = '(';
    Commit(out, Put(PutEscaped(bytes.cbegin(), bytes.cend(), begin), ")"));
}

}  // namespace report::PdfSyntax
