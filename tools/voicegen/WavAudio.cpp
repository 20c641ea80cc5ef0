/*
 * Reads, writes and trims 16-bit mono PCM held in memory. read walks the RIFF chunks until it
 * reaches the samples, write puts a fixed 44-byte header before them, and trimmed returns a
 * shortened copy at the same rate. Multi-byte values pass through the little-endian helpers, so
 * the result does not depend on the host's byte order.
 */
#include "WavAudio.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

WavAudio::WavAudio(int sampleRate, std::vector<short> samples)
    : m_sampleRate(sampleRate)
    , m_samples(std::move(samples))
{
}

QString WavAudio::read(const QString &path)
{
    m_sampleRate = 0;
    m_samples.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return QStringLiteral("%1 is not a WAV file").arg(path);

    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        // Streamed WAVs carry a placeholder size; the chunk then runs to the end.
        const qsizetype size = std::min<qsizetype>(le32(data.constData() + pos + 4), data.size() - pos - 8);
        const char *body = data.constData() + pos + 8;
        if (id == "fmt ") {
            if (size < 16)
                return QStringLiteral("%1 has a short format chunk").arg(path);
            // Format tag 1 is PCM; offset 2 holds the channel count and offset 14 the bits per
            // sample.
            if (le16(body) != 1 || le16(body + 2) != 1 || le16(body + 14) != 16)
                return QStringLiteral("%1 is not 16-bit mono PCM").arg(path);
            m_sampleRate = int(le32(body + 4));
            haveFormat = m_sampleRate > 0;
        } else if (id == "data") {
            if (!haveFormat)
                return QStringLiteral("%1 has no format before its data").arg(path);
            // The division drops an odd last byte.
            m_samples.resize(size / 2);
            for (size_t i = 0; i < m_samples.size(); ++i)
                m_samples[i] = short(le16(body + 2 * i));
            return {};
        }
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    // A format chunk may have set the rate already; without samples it is cleared again.
    m_sampleRate = 0;
    return QStringLiteral("%1 has no audio data").arg(path);
}

QString WavAudio::write(const QString &path) const
{
    const quint32 dataBytes = quint32(m_samples.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataBytes));
    out.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 1000 samples give 2000 data bytes,
    // 2036 here and a 2044-byte file.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, quint32(m_sampleRate));
    put32(out, quint32(m_sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (short sample : m_samples)
        put16(out, quint16(sample));

    QSaveFile file(path);
    // QSaveFile replaces the target only at commit, so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

WavAudio WavAudio::trimmed(int threshold, int margin) const
{
    const auto loud = [threshold](short sample) { return std::abs(int(sample)) > threshold; };
    const auto first = std::find_if(m_samples.begin(), m_samples.end(), loud);
    if (first == m_samples.end())
        return WavAudio(m_sampleRate, {});
    const auto last = std::find_if(m_samples.rbegin(), m_samples.rend(), loud).base();
    // last is one past the final loud sample. Margins are clamped to the ends: with 1000 samples,
    // loud from index 300 to 800 and a margin of 220, indexes 80 to 999 remain.
    const auto begin = first - std::min<std::ptrdiff_t>(margin, first - m_samples.begin());
    const auto end = last + std::min<std::ptrdiff_t>(margin, m_samples.end() - last);
    return WavAudio(m_sampleRate, std::vector<short>(begin, end));
}
