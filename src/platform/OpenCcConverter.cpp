/*
 * Converts text between Chinese scripts while keeping the number of code points unchanged. The
 * constructor opens one OpenCC handle, which every conversion uses and the destructor closes. Text
 * is converted whole first, so phrase rules can apply, and again one character at a time if its
 * length changed.
 */
#include "platform/OpenCcConverter.h"

#include <QFile>

#include <opencc/opencc.h>

namespace {

constexpr const char *dataFolder = "/usr/share/opencc/";

opencc_t invalidHandle()
{
    // OpenCC reports a failed open as -1, not null, so a null test would miss it.
    return reinterpret_cast<opencc_t>(-1);
}

qsizetype codePoints(const QString &text)
{
    // QString::size() would count a character beyond U+FFFF as two.
    return text.toUcs4().size();
}

} // namespace

OpenCcConverter::OpenCcConverter(Direction direction)
{
    QByteArray config = configFile(direction);
    const QByteArray installed = QByteArray(dataFolder) + config;
    // If absent here, the bare name leaves the search to OpenCC.
    if (QFile::exists(QString::fromLatin1(installed)))
        config = installed;
    opencc_t handle = opencc_open(config.constData());
    if (handle != invalidHandle())
        m_handle = handle;
}

OpenCcConverter::~OpenCcConverter()
{
    if (m_handle)
        opencc_close(static_cast<opencc_t>(m_handle));
}

const char *OpenCcConverter::configFile(Direction direction)
{
    return direction == Direction::ToTraditional ? "s2tw.json" : "tw2s.json";
}

QString OpenCcConverter::convertRaw(const QString &text) const
{
    const QByteArray utf8 = text.toUtf8();
    char *converted = opencc_convert_utf8(static_cast<opencc_t>(m_handle), utf8.constData(), size_t(utf8.size()));
    if (!converted)
        return text;
    QString result = QString::fromUtf8(converted);
    opencc_convert_utf8_free(converted);
    return result;
}

QString OpenCcConverter::convert(const QString &text) const
{
    if (!m_handle || text.isEmpty())
        return text;
    QString result = convertRaw(text);
    if (codePoints(result) == codePoints(text))
        return result;
    // A phrase rule changed the length: fall back to converting character by character
    // so every character keeps its place.
    result.clear();
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const QString mapped = convertRaw(one);
        // A character mapped to two, or to none, stays as it was.
        result += codePoints(mapped) == 1 ? mapped : one;
    }
    return result;
}
