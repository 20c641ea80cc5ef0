#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>

class BackgroundPicture;
class LabelModel;
class Settings;

// The colours, background and reading-highlight look of the display area, behind the
// "经文格式：" frame. The settings record holds every value; this object applies a change
// to the display at once and writes it through. The highlight colour in use (`lrcColor`)
// and the shades shown on the two shade options live here.
class TextStyle : public QObject {
    Q_OBJECT

public:
    // What the palette is editing.
    enum class Target { Verse, Background, Title, Number, Highlight };
    Q_ENUM(Target)
    // The 48 swatch colours (OLE BGR values), by swatch index.
    static const std::array<int, 48> swatches;

    TextStyle(Settings &settings, LabelModel &labels, BackgroundPicture &picture, QObject *parent = nullptr);

    // Start-up: background colour and picture, the shades and the highlight option.
    void restore();
    // Start-up is done: from now on colour changes repaint the verse being read.
    void setStartupDone(bool done) { m_startupDone = done; }

    // The palette opens above a colour button for `target`; the highlight colour first
    // selects the own-colour option.
    void OpenPalette(Target target);
    void closePalette();
    bool paletteShown() const { return m_paletteShown; }
    Target colorTarget() const { return m_colorTarget; }
    // The current colour of a target (what the colour dialog starts from).
    QColor colorOf(Target target) const;

    // A swatch or the colour dialog chose `c` for `target` (the palette closes first).
    void ApplyColor(Target target, const QColor &c);
    void chooseSwatch(int index) { ApplyColor(m_colorTarget, swatchColor(index)); }
    // "其它颜色": the colour dialog started from the target's colour; a cancelled dialog
    // (invalid colour) still applies that starting colour.
    void applyDialogColor(const QColor &chosen);
    static QColor swatchColor(int index);

    // The highlight options: 0 brighter, 1 darker, 2 own colour.
    void chooseHighlightOption(int option);
    int highlightOption() const;
    QColor optionColor(int option) const { return m_optionColors[std::clamp(option, 0, 2)]; }
    QColor lrcColor() const { return m_lrcColor; }
    void setItalic(bool on);
    void setUnderline(bool on);
    bool italic() const;
    bool underline() const;

    // Recomputes the brighter and darker shades of the verse colour `c`.
    void DeriveLrcShades(const QColor &c);

    // A picture chosen in the picture chooser: shown, and stored with the picture flag.
    void SetBackgroundPicture(const QString &path);
    bool pictureMode() const;
    // The small picture beside the background button is shown.
    bool thumbnailShown() const { return m_thumbnailShown; }
    QImage thumbnail() const;

signals:
    // The colours of the frame's buttons and options changed.
    void changed();
    void paletteOpened(TextStyle::Target target);
    void paletteClosed();
    // The verse being read is painted anew in the current highlight look (PaintLrcVerse).
    void highlightRepaintRequested();
    // The colour the verse being read is painted in changed.
    void lrcColorChanged(const QColor &c);
    // The second screen takes the background and colours (only while it is active).
    void backgroundChanged();

private:
    void showBackground();
    void setLrcColor(const QColor &c);
    void repaintHighlight();

    Settings &m_settings;
    LabelModel &m_labels;
    BackgroundPicture &m_picture;
    bool m_startupDone = false;
    bool m_paletteShown = false;
    bool m_thumbnailShown = false;
    Target m_colorTarget = Target::Verse;
    std::array<QColor, 3> m_optionColors;
    QColor m_lrcColor;
};
