#pragma once

#include "appearance/TextStyle.h"

#include <QFrame>

class ChoiceBox;
class DisplayOptions;
class FontChoices;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Script;

// Panel P1 with the frame "经文格式：": verse and title fonts, size, line spacing, the
// colour buttons, the background thumbnail, the reading-highlight look and the line
// breaking switch. Shows the style's state and forwards the operator's choices to it.
class StylePanel : public QFrame {
    Q_OBJECT

public:
    StylePanel(FontChoices &fonts, TextStyle &style, DisplayOptions &options, const Script &script, QWidget *parent);

    ChoiceBox *verseFontBox() const { return m_verseFont; }
    ChoiceBox *titleFontBox() const { return m_titleFont; }
    ChoiceBox *sizeBox() const { return m_size; }
    ChoiceBox *spacingBox() const { return m_spacing; }
    QPushButton *colorButton(TextStyle::Target target) const;
    QLabel *thumbnail() const { return m_thumbnail; }
    QRadioButton *highlightOption(int option) const { return m_options[option]; }
    QLabel *highlightColorLabel() const { return m_highlightColor; }
    QCheckBox *italicBox() const { return m_italic; }
    QCheckBox *underlineBox() const { return m_underline; }
    QCheckBox *lineBreakBox() const { return m_lineBreak; }

signals:
    // The palette is about to open above `anchor`.
    void paletteAnchor(QWidget *anchor);
    // A control's handler ran (the keyboard focus goes back to the window).
    void handlerDone();

private:
    void refresh();
    void openPalette(TextStyle::Target target, QWidget *anchor);

    TextStyle &m_style;
    DisplayOptions &m_displayOptions;
    ChoiceBox *m_verseFont;
    ChoiceBox *m_titleFont;
    ChoiceBox *m_size;
    ChoiceBox *m_spacing;
    QPushButton *m_colorButtons[4] {};
    QLabel *m_thumbnail;
    QRadioButton *m_options[3] {};
    QLabel *m_highlightColor;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QCheckBox *m_lineBreak;
};
