/*
 * Builds the text of a launcher entry and saves it as an executable file. text() puts the fields
 * into key lines and passes each value through escaped(), so a line break inside one cannot begin
 * a new key. The program path alone goes through execValue(), which quotes it first and escapes
 * the result second.
 */
#include "installer/DesktopEntry.h"

#include <QFile>
#include <QSaveFile>

QString DesktopEntry::escaped(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString DesktopEntry::execValue(const QString &program)
{
    // Inside double quotes ", `, $ and \ take a backslash; % is a field code everywhere.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Quoting must come first, because a reader undoes the string escapes before the quotes:
    // /opt/a$b% becomes "/opt/a\$b%%" and then "/opt/a\\$b%%".
    return escaped(quoted);
}

QString DesktopEntry::text() const
{
    QString out = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    out += QStringLiteral("Name=") + escaped(name) + QLatin1Char('\n');
    out += QStringLiteral("Comment=") + escaped(comment) + QLatin1Char('\n');
    out += QStringLiteral("Exec=") + execValue(program) + QLatin1Char('\n');
    out += QStringLiteral("Path=") + escaped(workingFolder) + QLatin1Char('\n');
    out += QStringLiteral("Icon=") + escaped(icon) + QLatin1Char('\n');
    out += QStringLiteral("Terminal=false\nCategories=Education;\n");
    return out;
}

bool DesktopEntry::write(const QString &file) const
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text().toUtf8()) < 0 || !out.commit())
        return false;
    // The rights are set last, since the new file stands under its final name only after commit();
    // a failed write leaves an earlier file as it was.
    return QFile::setPermissions(file,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
}
