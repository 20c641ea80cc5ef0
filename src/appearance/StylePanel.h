#pragma once

#include <QFrame>

class FontChoices;
class Script;
class Settings;
class ChoiceBox;

// Panel P1: verse and title fonts, size, line spacing and the colour controls.
class StylePanel : public QFrame {
    Q_OBJECT

public:
    StylePanel(FontChoices &fonts, const Settings &settings, const Script &script, QWidget *parent);

    ChoiceBox *verseFontBox() const { return m_verseFont; }
    ChoiceBox *titleFontBox() const { return m_titleFont; }
    ChoiceBox *sizeBox() const { return m_size; }
    ChoiceBox *spacingBox() const { return m_spacing; }

private:
    ChoiceBox *m_verseFont;
    ChoiceBox *m_titleFont;
    ChoiceBox *m_size;
    ChoiceBox *m_spacing;
};
