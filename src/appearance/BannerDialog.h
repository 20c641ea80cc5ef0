#pragma once

#include <QColor>
#include <QDialog>

#include <functional>

class Banner;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class Script;

// Dts ("标注设置："): edits the banner's font, size, band and text colours and text.
// "确定" hands everything to the banner in one go; "取消" and Alt+F4 close without change.
// The text box keeps the last 30 characters of anything longer, typed or pasted.
class BannerDialog : public QDialog {
    Q_OBJECT

public:
    // Asks for a colour, starting at the given one; an invalid answer means cancelled.
    using ColourChooser = std::function<QColor(const QColor &start, QWidget *parent)>;

    BannerDialog(Banner &banner, const Script &script, QWidget *parent);

    // The system colour dialog unless told otherwise (tests answer it).
    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    QComboBox *fontBox() const { return m_font; }
    QComboBox *sizeBox() const { return m_size; }
    QPushButton *bandColourButton() const { return m_bandButton; }
    QPushButton *textColourButton() const { return m_textButton; }
    QPlainTextEdit *textBox() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QColor bandColour() const { return m_bandColour; }
    QColor textColour() const { return m_textColour; }

signals:
    // The dialog closed (the keystroke display forgets its pressed keys).
    void closed();

protected:
    void done(int result) override;

private:
    void chooseColour(QColor &colour, QPushButton *button);
    void textEdited();
    void accepted();

    Banner &m_banner;
    ColourChooser m_chooseColour;
    QComboBox *m_font;
    QComboBox *m_size;
    QPushButton *m_bandButton;
    QPushButton *m_textButton;
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
    QColor m_bandColour;
    QColor m_textColour;
};
