#pragma once

#include "display/BannerLayout.h"

#include <QColor>
#include <QObject>
#include <QStringList>

class QAction;
class Script;
class Settings;

// The banner annotation's owner: whether it is shown (Ckbtrue, "显示标注", Ctrl+T), what
// it shows (text, font, size, colours) and the font list it chooses from. Everything is
// kept in the settings record and read from there, so a value that could not be stored
// is not shown either. Cmdmend ("修改") asks for the dialog Dts that edits it.
class Banner : public QObject {
    Q_OBJECT

public:
    static constexpr int sizeCount = 16; // sizes 6, 8, ... 36 points

    // What the dialog Dts hands back on "确定".
    struct Choice {
        int fontIndex = 0;
        int sizeIndex = 0;
        QColor textColor;
        QColor bandColor;
        QString text;
    };

    Banner(Settings &settings, const Script &script, QObject *parent = nullptr);

    // Start-up: the font list from the installed families (the title font list) and the
    // stored state, before the passage is first laid out.
    void restore(const QStringList &fontFamilies);

    bool shown() const;
    const QStringList &fonts() const { return m_fonts; }
    // Entry 0 stands in for a stored index the font list does not reach.
    int fontIndex() const;
    int sizeIndex() const;
    QColor textColor() const;
    QColor bandColor() const;
    QString storedText() const;
    // What the banner shows: the stored text without control characters, its last 30
    // characters.
    BannerStyle style() const;

    // Ckbtrue's click.
    void setShown(bool on);
    // Dts "确定": every field in one transaction, then the banner is laid out again.
    void apply(const Choice &choice);

    QAction *Ckbtrue;
    QAction *Cmdmend;

signals:
    // Shown or hidden, or its look changed: lay it out again.
    void changed();
    // Cmdmend was triggered.
    void dialogRequested();

private:
    Settings &m_settings;
    QStringList m_fonts;
};
