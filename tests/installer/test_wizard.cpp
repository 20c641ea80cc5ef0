/*
 * Drives the real installer window with mouse clicks and checks its page order, its refusals and
 * what a finished installation leaves on disk. The prompts are recorded instead of shown, and
 * their preset answer stands for the user's choice. The clock is a local variable that the window
 * reads through a reference, so the agreement wait passes without real waiting. The last test
 * builds a distribution, installs it into a temporary home and, where a virtual display is
 * available, starts the installed copy.
 */
#include "RecordingPrompts.h"
#include "TestDistribution.h"
#include "XvfbDisplay.h"

#include "installer/FolderChooser.h"
#include "installer/InstallerState.h"
#include "installer/InstallerTexts.h"
#include "installer/InstallerWindow.h"
#include "installer/SetdirPage.h"
#include "installer/WizardPage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace texts = installertexts;

namespace {

// HOME and the XDG folders point into a temporary folder while a test runs.
class TemporaryHome {
public:
    explicit TemporaryHome(const QString &home)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
        , m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("HOME", home.toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        restore("XDG_CONFIG_HOME", m_config);
        restore("XDG_DATA_HOME", m_data);
    }

private:
    // qgetenv gives an empty value for an unset variable, so empty is restored as unset. For the
    // XDG folders both mean the default location.
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_home, m_config, m_data;
};

template <typename T> T *child(const InstallerWindow &window, const char *name)
{
    // The search covers the current page alone, so a widget must be looked up after the page has
    // turned. A wrong name fails the test here, with the name in the message.
    T *found = window.page()->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString lastShown(const RecordingPrompts &prompts)
{
    // With nothing shown the index is -1, for which value() returns an empty string, so the
    // comparison fails instead of the test crashing.
    return prompts.shown.value(prompts.shown.size() - 1);
}

// From the welcome page to the target page, answering each page as a user would.
void walkToSetdir(InstallerWindow &window, qint64 &now)
{
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    // The wait must pass before Next is clicked on the agreement page; with less than 5000 ms the
    // walk would stop there and the later lookups would find no input line.
    now += 6000;
    child<QRadioButton>(window, "agree")->click();
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    child<QLineEdit>(window, "Text1")->setText("张三");
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::setdir);
}

} // namespace

TEST(Wizard, AgreementUserNameAndCancelRulesHoldThePage)
{
    TestDistribution dist;
    RecordingPrompts prompts;
    qint64 now = 0;
    // The window keeps using the prompts and the clock, so both are declared before it and outlive
    // it.
    InstallerWindow window(
        InstallerState::load(dist.sourceDir(), dist.names, dist.folders()), prompts, { {}, [&now] { return now; }, 5 });
    window.show();
    EXPECT_FALSE(window.backButton()->isVisible());
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::promise);

    // Agreeing at once does not count: the agreement must be read first.
    child<QRadioButton>(window, "agree")->click();
    now += 4900;
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    EXPECT_EQ(lastShown(prompts), texts::noticeTitle + '|' + texts::readFirst);
    EXPECT_EQ(window.pageIndex(), InstallerWindow::promise);
    // 4900 + 100 reaches exactly 5000. The page turns without a second click on "agree", so the
    // refused attempt neither restarted the wait nor cleared the answer.
    now += 100;
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::user);

    // Cancel asks; "否" keeps the page.
    prompts.answer = false;
    // The preset answer has to be in place before this click, because the question is answered
    // within it.
    window.cancelButton()->click();
    EXPECT_EQ(lastShown(prompts), texts::warningTitle + '|' + texts::cancelQuestion);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pageIndex(), InstallerWindow::user);

    // A name of spaces is refused.
    child<QLineEdit>(window, "Text1")->setText("   ");
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    EXPECT_EQ(lastShown(prompts), texts::warningTitle + '|' + texts::userNameEmpty);
    EXPECT_EQ(window.pageIndex(), InstallerWindow::user);

    // "是" ends the installer.
    prompts.answer = true;
    window.cancelButton()->click();
    EXPECT_FALSE(window.isVisible());
}

TEST(Wizard, TooLittleSpaceShowsTheWarningAndDisablesNext)
{
    TestDistribution dist;
    RecordingPrompts prompts;
    qint64 now = 0;
    // 49 MB is one below the 50 MB that a distribution without recordings requires, so the space
    // check fails by the smallest step.
    InstallerWindow window(InstallerState::load(dist.sourceDir(), dist.names, dist.folders()), prompts,
        { [](const QString &) { return 49; }, [&now] { return now; }, 5 });
    window.show();
    walkToSetdir(window, now);
    EXPECT_FALSE(window.nextButton()->isEnabled());
    EXPECT_TRUE(child<QLabel>(window, "warning")->isVisible());
    EXPECT_EQ(child<QLabel>(window, "Lbfree")->text(), "49MB");
}

TEST(Wizard, WholeInstallationIntoATemporaryHomeThenTheInstalledProgramShowsItsCaption)
{
    QTemporaryDir dir;
    const QString dist = dir.filePath("dist");
    ASSERT_EQ(QProcess::execute("bash", { SORVEL_SOURCE_DIR "/scripts/make-dist", SORVEL_BUILD_DIR, dist }), 0);
    const QString home = dir.filePath("home");
    // The desktop folder must exist beforehand for the shortcut checked at the end.
    QDir().mkpath(home + "/Desktop");
    // This has to come before SystemFolders::detect(), or the installation would go to the real
    // home of whoever runs the test.
    TemporaryHome temporaryHome(home);

    RecordingPrompts prompts;
    qint64 now = 0;
    // The script packs this build, so the names must be those of the same edition, not the fixed
    // silent ones.
    const EditionNames names = EditionNames::ofThisBuild();
    InstallerWindow window(
        InstallerState::load(dist, names, SystemFolders::detect()), prompts, { {}, [&now] { return now; }, 5 });
    const QString productTitle = window.state().productTitle;
    ASSERT_FALSE(productTitle.isEmpty());
    window.show();
    EXPECT_EQ(window.windowTitle(), texts::wizardCaption);
    EXPECT_EQ(child<QLabel>(window, "Lt")->text(), productTitle + " 安装程序");

    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    now += 5000;
    child<QRadioButton>(window, "agree")->click();
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    child<QLineEdit>(window, "Text1")->setText("张三");
    child<QLineEdit>(window, "Text2")->setText("恩典堂");
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::explain);
    EXPECT_EQ(window.windowTitle(), texts::explainCaption);
    EXPECT_TRUE(child<QPlainTextEdit>(window, "readme")->toPlainText().contains("Sorvel"));
    // Back and forth keeps what the user page holds.
    QTest::mouseClick(window.backButton(), Qt::LeftButton);
    // The line is looked up again because the page was left in between; a pointer from the first
    // visit might no longer be valid.
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), "张三");
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::setdir);

    // The folder chooser: a folder with a space in its name.
    const QString chosen = dir.filePath("My Apps");
    QDir().mkpath(chosen);
    // The cast is unchecked and relies on the assertion just above that the target page is
    // showing.
    FolderChooser *chooser = static_cast<SetdirPage *>(window.page())->openChooser();
    chooser->showFolder(chosen);
    QTest::mouseClick(chooser->findChild<QDialogButtonBox *>()->buttons().value(0), Qt::LeftButton);
    // The chooser returns the parent folder, and the page adds the program's name: "My Apps"
    // becomes "My Apps/" plus that name.
    const QString target = chosen + "/" + names.programName;
    EXPECT_EQ(child<QLineEdit>(window, "Textdir")->text(), target);
    ASSERT_TRUE(window.nextButton()->isEnabled());
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    ASSERT_EQ(window.pageIndex(), InstallerWindow::setuping);

    // The copying page cannot be closed or cancelled while it copies.
    EXPECT_FALSE(window.cancelButton()->isEnabled());
    EXPECT_FALSE(window.backButton()->isEnabled());
    window.close();
    EXPECT_TRUE(window.isVisible());
    // qWaitFor keeps the event loop running while the copying goes on. Next becoming enabled marks
    // the end; after 30 seconds without it, the recorded prompts are printed to show what went
    // wrong.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.nextButton()->isEnabled(); }, 30000))
        << prompts.shown.join('\n').toStdString();
    EXPECT_EQ(window.nextButton()->text(), texts::finish);
    EXPECT_EQ(child<QLabel>(window, "Label5")->text(), texts::installed);
    QTest::mouseClick(window.nextButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    QFile marker(home + "/.config/" + names.markerFile);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // The marker holds the target path and one line break, so a reader has to strip the break
    // before using it as a path.
    EXPECT_EQ(QString::fromUtf8(marker.readAll()), target + "\n");
    EXPECT_TRUE(QFile::exists(home + "/.local/share/applications/" + names.programName + ".desktop"));
    EXPECT_TRUE(QFile::exists(home + "/Desktop/" + names.programName + ".desktop"));

    XvfbDisplay x;
    // The installation itself has been checked by now, so a machine without the display tools
    // loses just the start of the program.
    if (!x.running())
        GTEST_SKIP() << "no Xvfb/xdotool: the installed copy is not started";
    QProcess program;
    // This copy is taken while the temporary home is in force, so the started program also works
    // there. The platform is set to xcb because the virtual display can show windows of X clients
    // alone, whatever platform the tests use.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.start(target + "/" + names.programName);
    ASSERT_TRUE(program.waitForStarted(10000));
    EXPECT_TRUE(x.showsWindow(productTitle, 30000));
    program.kill();
    // Waiting for the killed process to end keeps it from still using the installed files when the
    // temporary folder is deleted.
    program.waitForFinished(5000);
}
