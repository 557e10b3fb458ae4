#include "report/TextCache.h"

#include <QDate>

#include <bit>

namespace report {

namespace {

// The bits of a value of type `type`, read where the variant keeps it, for the types kept
// (numbers and dates); false for the others.
bool KeyOf(const QVariant& value, int type, quint64& bits)
{
    const void* data = value.constData();
    switch (type) {
    case QMetaType::Double:
        bits = std::bit_cast<quint64>(*static_cast<const double*>(data));
        break;
    case QMetaType::Int:
        bits = quint64(*static_cast<const int*>(data));
        break;
    case QMetaType::LongLong:
        bits = quint64(*static_cast<const qlonglong*>(data));
        break;
    case QMetaType::QDate:
        bits = quint64(static_cast<const QDate*>(data)->toJulianDay());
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
    const int type = value.typeId();
    quint64 bits = 0;
    if ((usage.lookups >= kTrial && usage.hits * 8 < usage.lookups) || !KeyOf(value, type, bits))
        return format.Apply(value, regional);
    ++usage.lookups;
    const quint64 hash = (bits ^ quint64(type) << 56 ^ quintptr(&format)) * 0x9E3779B97F4A7C15ull;
    Entry& entry = entries[hash >> (64 - kIndexBits)];
    if (entry.format != &format || entry.type != type || entry.bits != bits)
        entry = {&format, type, bits, format.Apply(value, regional)};
    else
        ++usage.hits;
    return entry.text;
}

}  // namespace report
