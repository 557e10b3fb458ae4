#include "report/TextCache.h"

#include <QDate>

#include <bit>

namespace report {

namespace {

// The value's bits for the types kept (numbers and dates); false for the others.
bool KeyOf(const QVariant& value, quint64& bits)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        bits = std::bit_cast<quint64>(value.toDouble());
        break;
    case QMetaType::Int:
        bits = quint64(value.toInt());
        break;
    case QMetaType::LongLong:
        bits = quint64(value.toLongLong());
        break;
    case QMetaType::QDate:
        bits = quint64(value.toDate().toJulianDay());
        break;
    default:
        return false;
    }
    return !value.isNull();
}

}  // namespace

QString TextCache::Text(const DisplayFormat& format, const QVariant& value, const Regional& regional, Usage& usage)
{
    // Lookups before a memo with fewer than one hit in eight stops: as many as entries, so
    // that values repeating over a few thousand rows are found.
    constexpr int kTrial = 1 << kIndexBits;
    quint64 bits = 0;
    if ((usage.lookups >= kTrial && usage.hits * 8 < usage.lookups) || !KeyOf(value, bits))
        return format.Apply(value, regional);
    ++usage.lookups;
    const int type = value.typeId();
    const quint64 hash = (bits ^ quint64(type) << 56 ^ quintptr(&format)) * 0x9E3779B97F4A7C15ull;
    Entry& entry = entries[hash >> (64 - kIndexBits)];
    if (entry.format != &format || entry.type != type || entry.bits != bits)
        entry = {&format, type, bits, format.Apply(value, regional)};
    else
        ++usage.hits;
    return entry.text;
}

}  // namespace report
