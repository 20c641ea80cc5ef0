#pragma once

#include "appearance/SettingsForm.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class Script;
class SetupController;

// The settings dialog `Dsetup` ("设置"): margin bars with a miniature of the display
// area, the scroll mode, two behaviour options and the language. A view over a
// SettingsForm: the bars and boxes forward their moves to the form and show its state;
// "确定" hands the form to the SetupController.
//
// Room kept for others: the background music box and slider (`Ckmusic`, `SliBK`) go
// into musicRow(); the banner strip `Lbb` goes into miniature() at form().bannerRect().
class SetupDialog : public QDialog {
    Q_OBJECT

public:
    // `topMost`: the main window is in full-screen mode, so the dialog stays above it.
    SetupDialog(SetupController &controller, const Script &script, bool topMost, QWidget *parent);
    ~SetupDialog() override;

    SettingsForm &form() { return *m_form; }
    QScrollBar *marginBar(SettingsForm::Margin margin) const { return m_bars[int(margin)]; }
    QLabel *marginLabel(SettingsForm::Margin margin) const { return m_values[int(margin)]; }
    QScrollBar *playtimeBar() const { return m_playtime; }
    QLabel *rateLabel() const { return m_rate; }
    QRadioButton *lrcOption() const { return m_byLrc; }
    QRadioButton *timeOption() const { return m_byTime; }
    QCheckBox *handLrcBox() const { return m_handLrc; }
    QCheckBox *floatingBox() const { return m_floating; }
    QRadioButton *simplifiedOption() const { return m_simplified; }
    QRadioButton *traditionalOption() const { return m_traditional; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *importButton() const { return m_import; }
    QFrame *miniature() const { return m_picxy; }
    QFrame *textRectangle() const { return m_shapew; }
    QWidget *musicRow() const { return m_musicRow; }

signals:
    // The dialog closed by any way (the keystroke display forgets its pressed keys).
    void closed();
    // "导入旧版数据…" was pressed.
    void importRequested();

protected:
    void done(int result) override;

private:
    void buildMargins(const Script &script);
    void buildScrolling(const Script &script);
    void buildOptions(const Script &script);
    void refresh();
    void accept() override;

    SetupController &m_controller;
    const Script &m_script;
    std::unique_ptr<SettingsForm> m_form;
    std::array<QScrollBar *, 4> m_bars {};
    std::array<QLabel *, 4> m_values {};
    QFrame *m_picxy = nullptr;
    QFrame *m_shapew = nullptr;
    QScrollBar *m_playtime = nullptr;
    QLabel *m_rate = nullptr;
    QRadioButton *m_byLrc = nullptr;
    QRadioButton *m_byTime = nullptr;
    QCheckBox *m_handLrc = nullptr;
    QCheckBox *m_floating = nullptr;
    QRadioButton *m_simplified = nullptr;
    QRadioButton *m_traditional = nullptr;
    QWidget *m_musicRow = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_import = nullptr;
};
