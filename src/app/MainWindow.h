#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

class AppCore;
class AudioPanel;
class BannerDialog;
class ContextMenuView;
class HelpFeatures;
class HistoryButtons;
class HistoryList;
class KeyDisplayWindow;
class LetterInputView;
class PaletteView;
class PickerPanel;
class PictureChooser;
class QKeyEvent;
class SearchWindowLauncher;
class SetupDialog;
class FontChoices;
class PassageController;
class QMenu;
class StylePanel;
class Toggle;
class VerseGroupPanel;
class VerseGroups;
class WindowModeView;

// The main window `bible`: places the display area and the three panels and connects
// them to the program's core. Behaviour lives in the core; this class only builds
// widgets, shows messages and hands the keyboard focus on.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(AppCore &core, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppCore &core() { return m_core; }
    bool startupDone() const;
    VerseGroups &verseGroups();
    FontChoices &fonts();
    PassageController &passage();
    Toggle &autoPlay();
    QWidget *displayArea() const { return m_display; }
    StylePanel *stylePanel() const { return m_p1; }
    PaletteView *palette() const { return m_palette; }
    PictureChooser *pictureChooser() const;
    // The settings dialog Dsetup while it is open.
    SetupDialog *setupDialog() const;
    BannerDialog *bannerDialog() const;
    VerseGroupPanel *verseGroupPanel() const { return m_p2; }
    AudioPanel *audioPanel() const { return m_p3; }
    QMenu *displayMenu() const { return m_displayMenu; }
    WindowModeView *windowModeView() const { return m_windowModes; }
    KeyDisplayWindow *keyDisplayWindow() const { return DbKey; }
    // `cmdhelp`, the help window, the web panel and the update question.
    HelpFeatures *help() const { return m_help; }
    // The "界面" menu `wd`: the four modes and the extended desktop, at the pointer.
    void showModeMenu();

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
    void placeDocked();
    void wireDisplay();
    void buildDisplayMenu();
    void showDisplayMenu();
    void loaded();
    void focusAfterHandler();
    void wireSearch();
    void wireKeys();
    void wireKeyDisplay();
    void wireWindowModes();
    void wireStyle();
    void wireBanner();
    // The second translation's buttons on P1 and the progress of a copy.
    void wireTranslation();
    void wireReading();
    void wireSetup();
    void openSetup();
    bool keyTargetsText(QObject *watched) const;
    bool belongsHere(const QWidget *widget) const;

    AppCore &m_core;
    QWidget *m_display = nullptr;
    StylePanel *m_p1 = nullptr;
    VerseGroupPanel *m_p2 = nullptr;
    AudioPanel *m_p3 = nullptr;
    QWidget *TextFocus = nullptr;
    QMenu *m_displayMenu = nullptr;
    ContextMenuView *m_menuView = nullptr;
    LetterInputView *m_letterInputView = nullptr;
    HistoryButtons *m_historyButtons = nullptr;
    HistoryList *m_historyList = nullptr;
    PickerPanel *m_picker = nullptr;
    SearchWindowLauncher *m_search = nullptr;
    WindowModeView *m_windowModes = nullptr;
    KeyDisplayWindow *DbKey = nullptr;
    HelpFeatures *m_help = nullptr;
    QMenu *m_modeMenu = nullptr;
    PaletteView *m_palette = nullptr;
    QPointer<PictureChooser> m_pictureChooser;
    QPointer<SetupDialog> m_setupDialog;
    QPointer<BannerDialog> m_bannerDialog;
    QProgressDialog *m_copyProgress = nullptr;
    QTimer Tloaded;
    bool m_wheelHooked = false;
    double m_displayWidth = 6400;
    double m_displayHeight = 4800;
};
