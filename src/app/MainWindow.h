#pragma once

#include "selection/ChoiceList.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class AppServices;
class AudioPanel;
class QMenu;
class FontChoices;
class PassageController;
class StylePanel;
class VerseGroupPanel;
class VerseGroups;

// The main window `bible`: builds the display area and the three panels, wires them to
// the program's state and runs start-up and shut-down. Behaviour lives in the objects
// it wires together; this class only places and connects them.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(AppServices &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool startupDone() const { return m_startupDone; }
    VerseGroups &verseGroups();
    FontChoices &fonts() { return *m_fonts; }
    PassageController &passage() { return *m_passage; }
    QWidget *displayArea() const { return m_display; }
    StylePanel *stylePanel() const { return m_p1; }
    VerseGroupPanel *verseGroupPanel() const { return m_p2; }
    AudioPanel *audioPanel() const { return m_p3; }
    QMenu *displayMenu() const { return m_displayMenu; }
    Toggle &autoPlay() { return AutoPlay; }

    // Pointer position over the display (twips), for panels that float into view.
    void ArrangePanels(double x, double y);

    void HookWheel();
    void UnhookWheel();

    // Client size of the window at start-up, in twips.
    static constexpr double startWidth = 10345;
    static constexpr double startHeight = 6540;

signals:
    void startupFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPanels();
    void restoreSettings();
    void placeDocked();
    void wireDisplay();
    void buildDisplayMenu();
    void showDisplayMenu();
    void wireStyle();
    void wireAudio();
    void loaded();
    void focusAfterHandler();

    AppServices &m_services;
    Toggle AutoPlay;
    ChoiceList Cbsj;
    std::unique_ptr<FontChoices> m_fonts;
    std::unique_ptr<PassageController> m_passage;
    QWidget *m_display = nullptr;
    StylePanel *m_p1 = nullptr;
    VerseGroupPanel *m_p2 = nullptr;
    AudioPanel *m_p3 = nullptr;
    QWidget *TextFocus = nullptr;
    QMenu *m_displayMenu = nullptr;
    QTimer Tloaded;
    bool m_startupDone = false;
    bool m_wheelHooked = false;
    double m_displayWidth = 6400;
    double m_displayHeight = 4800;
};
