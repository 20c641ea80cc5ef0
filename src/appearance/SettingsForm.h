#pragma once

#include "data/SettingRanges.h"
#include "data/Settings.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <utility>
#include <vector>

// The settings dialog without its window: the margin bars with their pair limits, the
// miniature of the display area (its text and banner rectangles, in twips of the
// miniature), the scroll mode with its period and rate text, the two behaviour options
// and the language choice. The dialog only shows this and forwards the operator's moves.
class SettingsForm : public QObject {
    Q_OBJECT

public:
    // The banner band of the display area as the miniature shows it.
    struct Banner {
        bool shown = false;
        double bandHeight = 0; // twips of the display area
        QColor background;
        QColor textColour;
    };

    // What the dialog shows when it opens.
    struct Inputs {
        settingranges::Margins margins;
        int playtime = 10;
        bool scrollByLrc = true;
        bool manualLrc = false;
        bool floatingPanels = true;
        bool traditional = false;
        double displayWidth = 6400; // the display area, twips
        double displayHeight = 4800;
        QColor background;
        QColor verseColour;
        Banner banner;
    };

    enum class Margin { Top, Bottom, Left, Right };
    static constexpr double miniatureMaxWidth = 2800;
    static constexpr double miniatureMaxHeight = 2100;

    explicit SettingsForm(const Inputs &inputs, QObject *parent = nullptr);

    // Margin bars. Moving one keeps its pair within the limit by moving the other bar,
    // and moves the preview rectangle (over the whole miniature, banner included).
    static int maximum(Margin margin);
    int margin(Margin margin) const;
    void setMargin(Margin margin, int value);
    // The value label: "23%".
    QString marginText(Margin margin) const;
    settingranges::Margins margins() const { return m_margins; }

    // Scroll mode: once per verse read ("根据LRC滚动") or continuously at the period
    // value v (2..40, v·v + 3 ms per step).
    int playtime() const { return m_playtime; }
    void setPlaytime(int v);
    static int scrollInterval(int v) { return v * v + 3; }
    // Steps per second, one decimal truncated, followed by `unit` ("次/秒").
    static QString rateText(int v, const QString &unit);
    bool scrollByLrc() const { return m_scrollByLrc; }
    void chooseScrollByLrc(bool byLrc);
    bool playtimeEnabled() const { return !m_scrollByLrc; }

    bool manualLrc() const { return m_manualLrc; }
    void setManualLrc(bool on);
    bool floatingPanels() const { return m_floatingPanels; }
    void setFloatingPanels(bool on);

    // Language: true for 繁體中文.
    bool traditionalChosen() const { return m_traditionalChosen; }
    void chooseTraditional(bool traditional);
    bool languageChanged() const { return m_traditionalChosen != m_traditional; }

    // The miniature `Picxy`, its text rectangle `Shapew` and banner strip `Lbb`.
    QSizeF miniature() const { return m_miniature; }
    QRectF textRect() const { return m_textRect; }
    QRectF bannerRect() const { return m_bannerRect; }
    bool bannerShown() const { return m_banner.shown; }
    const Banner &banner() const { return m_banner; }
    QColor background() const { return m_background; }
    QColor verseColour() const { return m_verseColour; }

    // Every field "确定" writes, with the form's values (`ft` is written only after the
    // language question).
    std::vector<std::pair<Settings::Key, QVariant>> fields() const;

signals:
    // Something the dialog shows changed.
    void changed();
    // The period bar moved: the scroll timer takes the new value at once.
    void playtimeMoved(int v);

private:
    void previewAtOpening();
    void previewAfterMove(Margin margin);
    int &valueOf(Margin margin);

    settingranges::Margins m_margins;
    int m_playtime;
    bool m_scrollByLrc;
    bool m_manualLrc;
    bool m_floatingPanels;
    bool m_traditional;
    bool m_traditionalChosen;
    QColor m_background;
    QColor m_verseColour;
    Banner m_banner;
    QSizeF m_miniature;
    QRectF m_textRect;
    QRectF m_bannerRect;
};
