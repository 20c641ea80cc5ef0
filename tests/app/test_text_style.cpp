// The "经文格式：" frame: colours, highlight look, background pictures, the line-breaking
// switch and the text-format commands, on a copy of the database.
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "appearance/BackgroundPicture.h"
#include "appearance/DisplayOptions.h"
#include "appearance/PaletteView.h"
#include "appearance/PictureChooser.h"
#include "appearance/StyleCommands.h"
#include "appearance/StylePanel.h"
#include "appearance/TextStyle.h"
#include "platform/OleColor.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using Target = TextStyle::Target;

// A fixed list keeps the font indexes below independent of the fonts installed. The verse list
// leaves out the "-PUA" name, so it has two entries.
const QStringList fakeFonts { QStringLiteral("宋体"), QStringLiteral("宋体-PUA"), QStringLiteral("黑体") };

// A program started on a folder; a second one on the same folder is a restart.
struct Program {
    // The constructor restores the stored state but does not call finishStartup(); a test that
    // needs the state after start-up calls it itself.
    explicit Program(const QString &folder)
        : services(folder)
        , core(services)
    {
        core.restore(fakeFonts);
        // Pictures load asynchronously; without this wait a test could look at the labels before a
        // stored picture has arrived.
        core.backgroundPicture().waitForLoaded();
    }
    TextStyle &style() { return core.textStyle(); }
    Settings &settings() { return services.settings(); }

    // Must stay declared before core, which is built from it and has to be destroyed first.
    AppServices services;
    AppCore core;
};

// The file format follows from the suffix in the name. The path returned is the one the tests
// expect to find in the settings.
QString writePicture(const QString &folder, const QString &name, const QColor &colour, QSize size = { 64, 48 })
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

// Colours here are BGR integers and 80 is 0x50. For 0x20A0F0 the brighter shade is 0x20 + 0x50 =
// 0x70, 0xA0 + 0x50 = 0xF0, and 0xF0 + 0x50 held at 0xFF; the darker one is 0x20 - 0x50 held at 0,
// then 0x50 and 0xA0. White and black show each limit on all three channels.
TEST(TextStyle, ShadesMoveEachChannelByEightyWithinTheRange)
{
    TempProgramFolder folder;
    Program program(folder.path());
    const struct {
        int verse, brighter, darker;
    } table[] = {
        { 0xFFFFFF, 0xFFFFFF, 0xAFAFAF },
        { 0x000000, 0x505050, 0x000000 },
        { 0x20A0F0, 0x70F0FF, 0x0050A0 },
    };
    for (const auto &row : table) {
        program.style().ApplyColor(Target::Verse, fromOleColor(row.verse));
        // Highlight option 0 is the brighter shade of the verse colour, 1 the darker shade and 2
        // the user's own colour.
        EXPECT_EQ(toOleColor(program.style().optionColor(0)), row.brighter);
        EXPECT_EQ(toOleColor(program.style().optionColor(1)), row.darker);
        EXPECT_EQ(program.settings().integer(Settings::wfcolor), row.verse);
    }
}

// A new verse colour always recomputes the shades, but the highlight in use takes the new shade
// only after finishStartup(). Until then lrcColor() stays as it was and no repaint is requested.
TEST(TextStyle, ColourBeforeStartupIsDoneChangesTheOptionColoursOnly)
{
    TempProgramFolder folder;
    Program program(folder.path());
    program.style().chooseHighlightOption(0);
    const QColor before = program.style().lrcColor();
    QSignalSpy repaints(&program.style(), &TextStyle::highlightRepaintRequested);
    program.style().ApplyColor(Target::Verse, QColor(0, 0, 0));
    EXPECT_EQ(program.style().optionColor(0), QColor(80, 80, 80));
    EXPECT_EQ(program.style().lrcColor(), before);
    EXPECT_EQ(repaints.count(), 0);

    program.core.finishStartup();
    program.style().ApplyColor(Target::Verse, QColor(0, 0, 0xFF));
    EXPECT_EQ(program.style().lrcColor(), QColor(80, 80, 0xFF));
    // At least one repaint is required; the exact number is left open.
    EXPECT_GE(repaints.count(), 1);
    // The passage has its own highlight style, so the new colour has to arrive there as well: blue
    // with 80 added to red and green, while blue stays at 255.
    EXPECT_EQ(program.core.passage().highlightStyle().lrcColor, QColor(80, 80, 0xFF));
}

// Opening the palette for the highlight already switches to option 2, so closing it without a
// choice leaves the own colour in use instead of the darker shade chosen before.
TEST(TextStyle, HighlightColourLabelSelectsTheOwnOptionBeforeThePaletteOpens)
{
    TempProgramFolder folder;
    Program program(folder.path());
    program.style().ApplyColor(Target::Highlight, QColor(0x12, 0x34, 0x56));
    program.style().chooseHighlightOption(1);
    program.style().OpenPalette(Target::Highlight);
    program.style().closePalette(); // "关闭"
    EXPECT_EQ(program.settings().integer(Settings::lrcopc), 2);
    EXPECT_EQ(program.style().lrcColor(), QColor(0x12, 0x34, 0x56));
}

// A swatch is addressed by its position, so these samples catch a shifted or reordered table. The
// panel test below also relies on swatch 17 being red.
TEST(TextStyle, SwatchesFollowThePaletteOrder)
{
    EXPECT_EQ(TextStyle::swatches[0], 0xFFFFFF);
    EXPECT_EQ(TextStyle::swatches[6], 0xFFC0FF);
    EXPECT_EQ(TextStyle::swatches[7], 0xFFC0C0);
    EXPECT_EQ(TextStyle::swatches[17], 0x0000FF);
    EXPECT_EQ(TextStyle::swatches[47], 0x400000);
    // Stored BGR: swatch 17 is red on the screen.
    EXPECT_EQ(TextStyle::swatchColor(17), QColor(Qt::red));
}

TEST(TextStyle, CancelledColourDialogForTheBackgroundTurnsThePictureOff)
{
    TempProgramFolder folder;
    const QString picture = writePicture(folder.path(), "a.jpg", Qt::darkGreen);
    Program program(folder.path());
    program.style().SetBackgroundPicture(picture);
    program.core.backgroundPicture().waitForLoaded();
    LabelModel &labels = program.core.passage().labels();
    ASSERT_FALSE(labels.backgroundImage().isNull());

    const int colour = program.settings().integer(Settings::wbkcolor);
    program.style().OpenPalette(Target::Background);
    // An invalid QColor is what Qt's colour dialog returns on cancel. For the background this
    // clears the picture and its flag but leaves the stored path and colour alone.
    program.style().applyDialogColor(QColor()); // cancelled
    EXPECT_TRUE(labels.backgroundImage().isNull());
    EXPECT_FALSE(program.settings().flag(Settings::bkimagetrue));
    EXPECT_EQ(program.settings().text(Settings::bkimage), picture); // kept for later
    EXPECT_EQ(program.settings().integer(Settings::wbkcolor), colour);
    EXPECT_FALSE(program.style().thumbnailShown());
}

// Everything chosen in the frame is there again after a restart, the picture included;
// a picture file gone since is skipped silently and comes back with the file.
TEST(TextStyle, EveryChoiceSurvivesARestart)
{
    // Each block is one run of the program: its objects are gone before the next begins, so
    // whatever the second run shows came from the folder.
    TempProgramFolder folder;
    const QString picture = writePicture(folder.path(), "b.jpg", QColor(200, 10, 10));
    {
        Program program(folder.path());
        program.style().ApplyColor(Target::Verse, QColor(1, 2, 3));
        program.style().ApplyColor(Target::Title, QColor(4, 5, 6));
        program.style().ApplyColor(Target::Number, QColor(7, 8, 9));
        program.style().ApplyColor(Target::Background, QColor(10, 11, 12));
        program.style().ApplyColor(Target::Highlight, QColor(13, 14, 15));
        // Chosen after the own highlight colour is set, so the run ends on option 1 while the own
        // colour is stored beside it.
        program.style().chooseHighlightOption(1);
        program.style().setItalic(true);
        program.style().setUnderline(true);
        program.style().SetBackgroundPicture(picture);
        program.core.displayOptions().setLineBreakRules(false);
    }
    {
        Program program(folder.path());
        EXPECT_EQ(program.style().colorOf(Target::Verse), QColor(1, 2, 3));
        EXPECT_EQ(program.style().colorOf(Target::Title), QColor(4, 5, 6));
        EXPECT_EQ(program.style().colorOf(Target::Number), QColor(7, 8, 9));
        EXPECT_EQ(program.style().colorOf(Target::Background), QColor(10, 11, 12));
        EXPECT_EQ(program.style().optionColor(2), QColor(13, 14, 15));
        EXPECT_EQ(program.style().highlightOption(), 1);
        EXPECT_EQ(program.style().lrcColor(), QColor(0, 0, 0)); // darker than (1, 2, 3)
        EXPECT_TRUE(program.style().italic());
        EXPECT_TRUE(program.style().underline());
        EXPECT_TRUE(program.style().thumbnailShown());
        const QImage &shown = program.core.passage().labels().backgroundImage();
        ASSERT_FALSE(shown.isNull());
        // JPEG is lossy, so the red of 200 is checked against a threshold, not for equality.
        EXPECT_EQ(QColor(shown.pixel(5, 5)).red() > 150, true);
        EXPECT_FALSE(program.core.displayOptions().lineBreakRules());
    }
    ASSERT_TRUE(QFile::remove(picture));
    {
        Program program(folder.path());
        EXPECT_FALSE(program.style().thumbnailShown());
        EXPECT_TRUE(program.core.passage().labels().backgroundImage().isNull());
        // The missing file must not clear the flag or the path; otherwise the picture could not
        // return once the file is back.
        EXPECT_TRUE(program.settings().flag(Settings::bkimagetrue));
        EXPECT_EQ(program.settings().text(Settings::bkimage), picture);
    }
}

TEST(TextStyle, UnreadablePictureKeepsThePreviousOneWithoutAMessage)
{
    TempProgramFolder folder;
    const QString good = writePicture(folder.path(), "good.jpg", Qt::blue);
    const QString bad = folder.filePath("bad.jpg");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    Program program(folder.path());
    QSignalSpy warnings(&program.core, &AppCore::warningReported);
    QSignalSpy errors(&program.core, &AppCore::errorReported);
    program.style().SetBackgroundPicture(good);
    // The first picture has to be in place before its key is taken, or the comparison below would
    // start from whatever was there earlier.
    program.core.backgroundPicture().waitForLoaded();
    const qint64 shown = program.core.passage().labels().backgroundImage().cacheKey();
    program.style().SetBackgroundPicture(bad);
    program.core.backgroundPicture().waitForLoaded();
    // QImage gives changed or newly loaded contents another cache key, so an equal key means the
    // failed load did not touch the image. The stored path still moves on to the unreadable file.
    EXPECT_EQ(program.core.passage().labels().backgroundImage().cacheKey(), shown);
    EXPECT_EQ(program.settings().text(Settings::bkimage), bad);
    EXPECT_EQ(warnings.count() + errors.count(), 0);
}

TEST(TextStyle, FontListsAndStoredIndexes)
{
    TempProgramFolder folder;
    {
        Program program(folder.path());
        EXPECT_FALSE(program.core.fonts().Cbwfname.items().contains(QStringLiteral("宋体-PUA")));
        EXPECT_TRUE(program.core.fonts().Cbtfname.items().contains(QStringLiteral("宋体-PUA")));
        // Both indexes lie outside the lists: fakeFonts has three names, so 3 is the first
        // position past its end. The next start falls back to 0 in each list, and for the verse
        // font also writes the 0 back.
        program.settings().set(Settings::wname, 7);
        program.settings().set(Settings::tname, 3);
    }
    Program program(folder.path());
    EXPECT_EQ(program.core.fonts().Cbwfname.index(), 0);
    EXPECT_EQ(program.core.fonts().Cbtfname.index(), 0);
    EXPECT_EQ(program.settings().integer(Settings::wname), 0);
}

TEST(TextStyle, SizeAndFontCommands)
{
    TempProgramFolder folder;
    Program program(folder.path());
    FontChoices &fonts = program.core.fonts();
    StyleCommands &commands = program.core.styleCommands();
    // Index 0 stands for the automatic size. Stepping from there starts at the list position
    // matching the size the layout worked out, here 9, so one step smaller gives 8 and not an
    // index below 0.
    fonts.Cbwfsize.choose(0);
    program.core.passage().layoutState().autoFontSize = 23; // i = 9
    commands.smallerSize->trigger();
    EXPECT_EQ(fonts.Cbwfsize.index(), 8);
    commands.largerSize->trigger();
    EXPECT_EQ(fonts.Cbwfsize.index(), 9);
    // The steps stop at both ends: 16 is the largest size, and 1 is the smallest because going on
    // to 0 would switch to the automatic size. Only the automatic command stores 0.
    fonts.Cbwfsize.choose(16);
    commands.largerSize->trigger();
    EXPECT_EQ(fonts.Cbwfsize.index(), 16);
    fonts.Cbwfsize.choose(1);
    commands.smallerSize->trigger();
    EXPECT_EQ(fonts.Cbwfsize.index(), 1);
    commands.automaticSize->trigger();
    EXPECT_EQ(program.settings().integer(Settings::wsize), 0);

    fonts.Cbwfname.choose(0);
    commands.previousFont->trigger();
    EXPECT_EQ(fonts.Cbwfname.index(), 0);
    commands.nextFont->trigger();
    EXPECT_EQ(fonts.Cbwfname.index(), 1);
    commands.nextFont->trigger();
    EXPECT_EQ(fonts.Cbwfname.index(), 1); // the last of two
    EXPECT_EQ(program.settings().integer(Settings::wname), 1);
}

// The chooser: double-click applies and stays open; "确定" without a file changes nothing.
TEST(PictureChooserWindow, DoubleClickAppliesAndOkWithoutAFileChangesNothing)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("背景图")));
    const QString pictures = folder.filePath(QStringLiteral("背景图"));
    writePicture(pictures, "one.jpg", Qt::red);
    writePicture(pictures, "two.jpg", Qt::blue);
    Program program(folder.path());
    MainWindow window(program.core);
    window.show();
    PictureChooser chooser(program.style(), program.services.script(), folder.path(), &window);
    chooser.show();
    // Given the program folder, the chooser opens the "背景图" folder inside it.
    EXPECT_EQ(chooser.folder(), QDir(pictures).absolutePath());
    ASSERT_EQ(chooser.files()->count(), 2);
    EXPECT_FALSE(chooser.okButton()->isEnabled());

    QListWidgetItem *two = chooser.files()->item(1);
    // The signal is emitted directly, so the test needs no mouse position or double-click timing.
    emit chooser.files()->itemDoubleClicked(two);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(program.settings().text(Settings::bkimage), QDir(pictures).filePath("two.jpg"));
    EXPECT_TRUE(program.settings().flag(Settings::bkimagetrue));

    chooser.files()->clearSelection();
    chooser.files()->setCurrentItem(nullptr);
    // With nothing selected the button is disabled, and click() on a disabled button does nothing.
    // Enabling it by force makes the click reach the handler, which must cope with a missing file
    // by itself.
    chooser.okButton()->setEnabled(true);
    chooser.okButton()->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(program.settings().text(Settings::bkimage), QDir(pictures).filePath("two.jpg"));
}

// The folder tree shows the folder whose pictures are listed, however deep it lies: the
// tree is read folder by folder on another thread after the window opens.
TEST(PictureChooserWindow, FolderTreeShowsTheOpenFolder)
{
    TempProgramFolder folder;
    const QString deep = folder.filePath(QStringLiteral("a/b/c/d"));
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/背景图")));
    const QString pictures = QDir(deep).filePath(QStringLiteral("背景图"));
    writePicture(pictures, "one.jpg", Qt::red);
    Program program(folder.path());
    MainWindow window(program.core);
    window.show();
    PictureChooser chooser(program.style(), program.services.script(), deep, &window);
    chooser.show();
    QTreeView *tree = chooser.folderTree();
    // Being the current item is not enough, as it may be scrolled out of sight; the centre of its
    // row must also lie within the viewport.
    const auto shown = [&] {
        const QModelIndex current = tree->currentIndex();
        auto *model = static_cast<QFileSystemModel *>(tree->model());
        return current.isValid() && model->filePath(current) == QDir(pictures).absolutePath()
            && tree->viewport()->rect().contains(tree->visualRect(current).center());
    };
    // Once every folder on the way is read (and sorted), the open one is in view.
    auto *model = static_cast<QFileSystemModel *>(tree->model());
    // qWaitFor keeps the event loop running, which the model needs in order to take in what its
    // reading thread has found.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Climbs from the parent of the picture folder to the root: d, c, b, a and so on
            // upwards.
            for (QString path = QFileInfo(pictures).absolutePath();; path = QFileInfo(path).path()) {
                const QModelIndex folder = model->index(path);
                // Each of these folders holds at least the next one on the way, so a row count of
                // 0 means its entries have not arrived yet.
                if (model->canFetchMore(folder) || model->rowCount(folder) == 0)
                    return false;
                if (path == QDir::rootPath())
                    return true;
            }
        },
        5000));
    // Having the rows does not mean the view has settled; this gives pending sorting and scrolling
    // time to run.
    QTest::qWait(200);
    EXPECT_TRUE(shown());
}

// The frame's controls are live and mirror the stored values.
TEST(StylePanelWindow, ControlsWriteThroughAndShowTheStoredValues)
{
    TempProgramFolder folder;
    Program program(folder.path());
    MainWindow window(program.core);
    window.show();
    StylePanel *panel = window.stylePanel();
    // A click on a disabled box would do nothing, so the checks below would prove nothing.
    ASSERT_TRUE(panel->italicBox()->isEnabled());
    panel->italicBox()->click();
    // The expected number comes from the box after the click, so the test holds for either
    // starting state. This setting is stored as 1 or 0, unlike the flags kept as -1.
    EXPECT_EQ(program.settings().integer(Settings::lrck1), panel->italicBox()->isChecked() ? 1 : 0);
    panel->highlightOption(1)->click();
    EXPECT_EQ(program.settings().integer(Settings::lrcopc), 1);

    panel->colorButton(Target::Title)->click();
    ASSERT_TRUE(window.palette()->isVisible());
    // The same palette serves each colour button, and the picture button has to appear or hide
    // with the target: hidden for the title, shown for the background.
    EXPECT_FALSE(window.palette()->pictureButton()->isVisible());
    // Choosing a swatch applies it and closes the palette in one step; the red of swatch 17 is
    // stored as BGR 0x0000FF.
    window.palette()->swatch(17)->click();
    EXPECT_FALSE(window.palette()->isVisible());
    EXPECT_EQ(program.settings().integer(Settings::tcolor), 0x0000FF);

    panel->colorButton(Target::Background)->click();
    EXPECT_TRUE(window.palette()->pictureButton()->isVisible());
    window.palette()->pictureButton()->click();
    ASSERT_NE(window.pictureChooser(), nullptr);
    EXPECT_TRUE(window.pictureChooser()->isVisible());

    // Read before the click, so the check is that the switch flips, whatever its default.
    const bool rules = program.core.displayOptions().lineBreakRules();
    panel->lineBreakBox()->click();
    EXPECT_EQ(program.core.displayOptions().lineBreakRules(), !rules);
}
