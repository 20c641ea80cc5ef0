#pragma once

#include "platform/OpenCcConverter.h"

#include <QString>

#include <memory>

// The script of the run, fixed at start-up: simplified (default) or traditional.
// The program's own texts are written in simplified characters and pass through ui()
// just before they are shown. The conversion tables load on first use, so a run in
// simplified characters does not pay for them at start-up.
class Script {
public:
    explicit Script(bool traditional);
    ~Script();

    bool traditional() const { return m_traditional; }

    QString JToF(const QString &text) const;
    QString FToJ(const QString &text) const;
    // A fixed text of the program in the script of the run.
    QString ui(const QString &simplified) const { return m_traditional ? JToF(simplified) : simplified; }

private:
    bool m_traditional;
    mutable std::unique_ptr<OpenCcConverter> m_toTraditional;
    mutable std::unique_ptr<OpenCcConverter> m_toSimplified;
};
