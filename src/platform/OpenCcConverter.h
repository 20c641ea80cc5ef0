#pragma once

#include <QString>

// Simplified <-> traditional characters through OpenCC, one character for one. The
// Taiwan-standard tables are used because they match the shipped traditional text most
// closely (about 2,000 differing verses against 14,000 for the generic tables).
class OpenCcConverter {
public:
    enum class Direction { ToTraditional, ToSimplified };

    explicit OpenCcConverter(Direction direction);
    ~OpenCcConverter();
    OpenCcConverter(const OpenCcConverter &) = delete;
    OpenCcConverter &operator=(const OpenCcConverter &) = delete;

    bool isValid() const { return m_handle != nullptr; }
    // Returns the text unchanged when the tables could not be loaded.
    QString convert(const QString &text) const;

    static const char *configFile(Direction direction);

private:
    QString convertRaw(const QString &text) const;

    void *m_handle = nullptr;
};
