/*
 * Converts text between simplified and traditional characters, creating the converter for each
 * direction at its first use and keeping it for later calls, even though both methods are const.
 */
#include "data/Script.h"

Script::Script(bool traditional)
    : m_traditional(traditional)
{
}

Script::~Script() = default;

QString Script::JToF(const QString &text) const
{
    if (!m_toTraditional)
        m_toTraditional = std::make_unique<OpenCcConverter>(OpenCcConverter::Direction::ToTraditional);
    return m_toTraditional->convert(text);
}

QString Script::FToJ(const QString &text) const
{
    if (!m_toSimplified)
        m_toSimplified = std::make_unique<OpenCcConverter>(OpenCcConverter::Direction::ToSimplified);
    return m_toSimplified->convert(text);
}
