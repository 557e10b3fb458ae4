#pragma once
#include <QByteArray>

#include <algorithm>
#include <string_view>

// PDF syntax written into bytes: numbers with '.' as decimal point whatever the locale and at
// most three decimals, literal strings with their delimiters escaped. Bytes are written
// through a pointer into room made at the end of a byte array, then committed.
namespace report::PdfSyntax {

// `count` bytes of room at the end of `out`, to write through the pointer; Commit() then
// keeps what was written.
char* Room(QByteArray& out, qsizetype count);
void Commit(QByteArray& out, const char* end);

template <size_t N>
char* Put(char* out, const char (&text)[N])
{
    return std::copy_n(text, N - 1, out);
}

// A number in thousandths, rounded as llround() does, halves away from zero.
long long Thousandths(double value);
// `thousandths` / 1000 without trailing zeros: at most 19 bytes.
char* PutThousandths(char* out, long long thousandths);

// The bytes of a literal string that need a backslash before them.
constexpr char kEscaped[] = "()\\";
// Copies the bytes [begin, end) to `out` (room for twice as many) as a literal string's,
// escaping delimiters and backslashes; returns the end of the copy.
char* PutEscaped(const char* begin, const char* end, char* out);

void AppendInt(QByteArray& out, long long value);
void AppendLiteral(QByteArray& out, const QByteArray& bytes);

// The following write into a QByteArray or into anything with Room() and Commit() of its own.
template <typename Out>
void Append(Out& out, std::string_view text)
{
    char* room = Room(out, qsizetype(text.size()));
    Commit(out, std::copy(text.begin(), text.end(), room));
}

// `separator`, when given, follows the number.
template <typename Out>
void AppendNumber(Out& out, double value, char separator = 0)
{
    char* end = PutThousandths(Room(out, 24), Thousandths(value));
    if (separator)
        *end++ = separator;
    Commit(out, end);
}

}  // namespace report::PdfSyntax
