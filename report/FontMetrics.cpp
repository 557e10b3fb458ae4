#include "report/FontMetrics.h"

#include "report/FontMetricsData.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace report::FontMetrics {

namespace {

// The characters of WinAnsi codes 0x80..0x9F (0: no character there).
constexpr char16_t kCodes80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char Encode(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kCodes80[i] != 0 && kCodes80[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// Encode() of the characters below U+0100, which most texts are made of.
constexpr auto kLatin1 = [] {
    std::array<unsigned char, 256> codes{};
    for (char32_t c = 0; c < 256; ++c)
        codes[c] = Encode(c);
    return codes;
}();

// Calls `sink` with the WinAnsi code of every character of `composed`.
template <typename Sink>
void EncodeComposed(QStringView composed, Sink sink)
{
    const QChar* p = composed.data();
    const QChar* end = p + composed.size();
    while (p < end) {
        const char16_t unit = (p++)->unicode();
        if (unit < 0x100) {
            sink(kLatin1[unit]);
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && p < end && p->isLowSurrogate())
            c = QChar::surrogateToUcs4(unit, (p++)->unicode());
        sink(Encode(c));
    }
}

}  // namespace

QByteArray ToWinAnsi(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (const char* end = PutWinAnsi(text, bytes.data())) {
        bytes.truncate(end - bytes.constData());
        return bytes;
    }
    const QString composed = text.normalized(QString::NormalizationForm_C);
    bytes.resize(composed.size());
    bytes.truncate(PutWinAnsi(composed, bytes.data(), true) - bytes.constData());
    return bytes;
}

char* PutWinAnsi(const QString& text, char* out, bool composed)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
#ifdef __SSE2__
    // Eight characters at a time while all are printable Latin-1, which WinAnsi keeps as they are.
    const __m128i low = _mm_set1_epi16(0x20), del = _mm_set1_epi16(0x7F), high = _mm_set1_epi16(0xA0);
    for (; end - p >= 8; p += 8, out += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed comparisons suffice: a unit from 0x8000 on is negative, and so not printable.
        const __m128i printable = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi16(units, _mm_sub_epi16(low, _mm_set1_epi16(1))),
                                                             _mm_cmplt_epi16(units, del)),
                                               _mm_and_si128(_mm_cmpgt_epi16(units, _mm_sub_epi16(high, _mm_set1_epi16(1))),
                                                             _mm_cmplt_epi16(units, _mm_set1_epi16(0x100))));
        if (_mm_movemask_epi8(printable) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
    }
#endif
    for (; p < end && p->unicode() < 0x100; ++p)  // most texts end here
        *out++ = static_cast<char>(kLatin1[p->unicode()]);
    // Combining accents, and other characters that composing may change, come from U+0300 on.
    if (!composed && std::any_of(p, end, [](QChar ch) { return ch.unicode() >= 0x300; }))
        return nullptr;
    EncodeComposed(QStringView(p, end), [&](unsigned char code) { *out++ = static_cast<char>(code); });
    return out;
}

int GlyphWidth(unsigned char code, bool bold, bool italic) { return kFaces[FaceIndex(bold, italic)].widths[code]; }

double TextWidthMm(const QString& text, const FontSpec& font)
{
    // The widths of the characters below U+0100 in each face, looked up in one step.
    static const auto kLatin1Widths = [] {
        std::array<std::array<short, 256>, 4> widths{};
        for (int face = 0; face < 4; ++face)
            for (int c = 0; c < 256; ++c)
                widths[face][c] = kFaces[face].widths[kLatin1[c]];
        return widths;
    }();
    const int faceIndex = FaceIndex(font.bold, font.italic);
    const std::array<short, 256>& latin1 = kLatin1Widths[faceIndex];
    long units = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x100) {
            units += latin1[c];
        } else if (c < 0x300) {
            units += kFaces[faceIndex].widths[Encode(c)];
        } else {  // a combining accent or beyond: measure the composed text instead
            units = 0;
            EncodeComposed(text.normalized(QString::NormalizationForm_C),
                           [&](unsigned char code) { units += kFaces[faceIndex].widths[code]; });
            break;
        }
    }
    return UnitsToMm(units, font);
}

}  // namespace report::FontMetrics
