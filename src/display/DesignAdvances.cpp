#include "display/DesignAdvances.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRawFont>

#include <algorithm>
#include <string_view>
#include <vector>

struct DesignAdvances::Table {
    std::vector<quint16> widths; // advance widths by glyph, font units; the last repeats
    qint64 unitsPerEm = 0;
    // Whether the engine was seen to agree, by pixel size (26.6) and hinting asked for.
    // Under the mutex.
    mutable QMutex mutex;
    mutable QHash<std::pair<qint64, int>, bool> agrees;
};

namespace {

quint16 bigEndian16(const QByteArray &table, qsizetype at)
{
    return quint16((uchar(table.at(at)) << 8) | uchar(table.at(at + 1)));
}

// The engine's fixed-point steps: rounded division into 16.16, rounded multiply-divide.
qint64 divFix(qint64 a, qint64 b)
{
    return b > 0 ? ((a << 16) + (b >> 1)) / b : 0x7FFFFFFF;
}

qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    return c > 0 ? (a * b + (c >> 1)) / c : 0x7FFFFFFF;
}

// `head` is the face's header, of its full size.
std::shared_ptr<const DesignAdvances::Table> readTable(const QRawFont &raw, const QByteArray &head)
{
    // Variable fonts vary their advances with the instance; not worked out here.
    if (!raw.fontTable("fvar").isEmpty())
        return nullptr;
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    if (hhea.size() < 36)
        return nullptr;
    const int metrics = bigEndian16(hhea, 34);
    if (metrics == 0 || hmtx.size() < qsizetype(metrics) * 4)
        return nullptr;
    auto table = std::make_shared<DesignAdvances::Table>();
    table->unitsPerEm = bigEndian16(head, 18);
    if (table->unitsPerEm == 0)
        return nullptr;
    table->widths.resize(metrics);
    for (int g = 0; g < metrics; ++g)
        table->widths[g] = bigEndian16(hmtx, qsizetype(g) * 4);
    return table;
}

// Tables by face (the same font file serves every size): read once. Two files that
// share a name (another version of a font) differ in their header's checksum and dates.
std::shared_ptr<const DesignAdvances::Table> tableOf(const QRawFont &raw)
{
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<const DesignAdvances::Table>> tables;
    const QByteArray head = raw.fontTable("head");
    if (head.size() < 54)
        return nullptr;
    const QByteArray key = (raw.familyName() + QChar(u'\n') + raw.styleName() + QChar(u'\n')
                               + QString::number(raw.weight()) + QChar(u'\n') + QString::number(int(raw.style())))
                               .toUtf8()
        + head.mid(8, 4) + head.mid(20, 16);
    QMutexLocker lock(&mutex);
    const auto found = tables.constFind(key);
    if (found != tables.constEnd())
        return *found;
    lock.unlock();
    auto table = readTable(raw, head);
    lock.relock();
    tables.insert(key, table);
    return table;
}

} // namespace

DesignAdvances::DesignAdvances(std::shared_ptr<const Table> table, qint64 scale)
    : m_table(std::move(table))
    , m_scale(scale)
{
}

qint64 DesignAdvances::linear(quint32 glyph) const
{
    const std::vector<quint16> &widths = m_table->widths;
    const quint16 width = glyph < widths.size() ? widths[glyph] : widths.back();
    return mulDiv(width, m_scale, 64);
}

double DesignAdvances::advance(quint32 glyph) const
{
    // As the engine keeps it: 26.6 pixels.
    return double(linear(glyph) >> 10) / 64;
}

std::optional<DesignAdvances> DesignAdvances::of(const QRawFont &raw)
{
    if (!raw.isValid())
        return std::nullopt;
    std::shared_ptr<const Table> table = tableOf(raw);
    if (!table)
        return std::nullopt;
    const qint64 size = qRound(raw.pixelSize() * 64); // 26.6, as the engine asks for it
    DesignAdvances design(table, divFix(size, table->unitsPerEm));
    const std::pair<qint64, int> engine(size, int(raw.hintingPreference()));
    {
        QMutexLocker lock(&table->mutex);
        const auto known = table->agrees.constFind(engine);
        if (known != table->agrees.constEnd())
            return *known ? std::optional(design) : std::nullopt;
    }
    // Seen to agree: a glyph whose advance is fractional at this size (hinted metrics
    // would round it), and a few common characters.
    QList<quint32> probes;
    for (quint32 g = 1; g < quint32(std::min<size_t>(table->widths.size(), 512)); ++g) {
        if ((design.linear(g) >> 10) % 64 != 0) {
            probes.append(g);
            break;
        }
    }
    for (const char16_t c : std::u16string_view(u"神，a1W")) {
        const QChar character(c);
        quint32 glyph = 0;
        int count = 1;
        if (raw.glyphIndexesForChars(&character, 1, &glyph, &count) && count == 1 && glyph != 0)
            probes.append(glyph);
    }
    bool agrees = !probes.isEmpty();
    const QList<QPointF> measured = raw.advancesForGlyphIndexes(probes);
    for (qsizetype i = 0; agrees && i < probes.size(); ++i)
        agrees = i < measured.size() && measured.at(i).x() == design.advance(probes.at(i));
    QMutexLocker lock(&table->mutex);
    table->agrees.insert(engine, agrees);
    return agrees ? std::optional(design) : std::nullopt;
}
