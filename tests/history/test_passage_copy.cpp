/*
 * Checks what the copy commands and their keys put on the clipboard. The tests that run a whole
 * program choose verses through the core's groups, trigger a command or press a key, and compare
 * the clipboard text character by character. The clipboard belongs to the whole process, so it is
 * given a known text or cleared beforehand; otherwise an earlier copy could pass for a new one.
 * One test skips the program and hands a filled-in Passage straight to passageCopyText.
 */
#include "app/AppCore.h"
#include "app/AppServices.h"
#include "app/KeyBindings.h"
#include "history/CopyCommands.h"
#include "keyboard/VirtualKey.h"
#include "platform/FontCatalog.h"
#include "platform/SqliteDatabase.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected texts are built from these two verses, so they must match the database exactly,
// down to the full-width space before 神.
const QString gen1 = QStringLiteral("起初，　神创造天地。");
const QString gen2 = QStringLiteral("地是空虚混沌，渊面黑暗；　神的灵运行在水面上。");
const QString crlf = QStringLiteral("\r\n");

// A running program's core on a copy of the database; `traditional` starts it in
// traditional characters.
struct Program {
    // The order of these members matters: they are destroyed in reverse, so the core goes before
    // the services it refers to, and the folder with the database goes last.
    TempProgramFolder folder;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppCore> core;

    explicit Program(bool traditional = false)
    {
        // The setting is written before AppServices is created, and the inner scope closes this
        // connection first.
        if (traditional) {
            SqliteDatabase db(folder.database(), SqliteDatabase::OpenMode::ReadWrite);
            db.exec(QStringLiteral("UPDATE save SET ft = -1"));
        }
        services = std::make_unique<AppServices>(folder.path());
        core = std::make_unique<AppCore>(*services);
        core->restore(fontcatalog::chineseFamilies());
        core->passage().setDisplaySize(6400, 4800, 6400, 4800);
        // With a foreign text in place, a copy that does nothing is noticed even where the
        // expected result is empty.
        QGuiApplication::clipboard()->setText(QStringLiteral("another program's text"));
    }
    // Positions count from 0 and the last argument counts on from the first verse: below, John
    // 3:16-18 is chapter 2, verse 15, then 2, since 16 + 2 = 18.
    void showGenesis1() { core->groups().choose(0, 0, 0, 0, 0, 1); } // Genesis 1:1-2
    bool key(int modifiers) { return core->keys().keyDown({ vk::letter('C'), modifiers, {} }); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST(PassageCopy, FourFormatsOfOneGroup)
{
    Program program;
    program.showGenesis1();
    CopyCommands &copy = program.core->copyCommands();
    const struct {
        QAction *command;
        QString text;
    } cases[] = {
        { copy.copyzj, QStringLiteral("【创1:1-2】") },
        { copy.copyjw, QStringLiteral("【创1:1-2】") + gen1 + gen2 },
        { copy.copyjwj, QStringLiteral("【创1:1-2】1") + gen1 + QStringLiteral("2") + gen2 },
        { copy.copyjwjh,
            QStringLiteral("【创1:1-2】") + crlf + QStringLiteral("1") + gen1 + crlf + QStringLiteral("2") + gen2
                + crlf },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        QGuiApplication::clipboard()->clear();
        c.command->trigger();
        EXPECT_EQ(Program::clipboard(), c.text);
    }
    // The two keys run the same commands.
    EXPECT_TRUE(program.key(vk::Ctrl));
    EXPECT_EQ(Program::clipboard(), cases[1].text);
    EXPECT_TRUE(program.key(vk::Alt));
    EXPECT_EQ(Program::clipboard(), cases[0].text);
}

// Groups 0 and 2 shown, group 1 chosen but its show box unchecked: nothing between them.
TEST(PassageCopy, ShownGroupsAreJoinedDirectly)
{
    Program program;
    VerseGroups &groups = program.core->groups();
    program.showGenesis1();
    groups.choose(1, 5, 3, 2, 15, 2); // John 3:16-18
    groups.choose(2, 2, 1, 116, 0, 1); // Psalm 117:1-2
    groups.group(1).Checkzj.setValue(0);
    program.key(vk::Alt);
    EXPECT_EQ(Program::clipboard(), QStringLiteral("【创1:1-2】【诗117:1-2】"));
    program.core->copyCommands().copyjwjh->trigger();
    EXPECT_TRUE(Program::clipboard().startsWith(QStringLiteral("【创1:1-2】") + crlf));
    // Each verse line already ends with a line break, so the next group's reference follows
    // without a blank line between them.
    EXPECT_TRUE(Program::clipboard().contains(
        gen2 + crlf + QStringLiteral("【诗117:1-2】") + crlf + QStringLiteral("1万国啊")));
}

// A show box unchecked after its group was assembled leaves that group out.
TEST(PassageCopy, UncheckedShowBoxIsLeftOut)
{
    Passage passage;
    for (int g = 0; g < verseGroupCount; ++g) {
        passage.groupShown[g] = true;
        passage.groupRef[g] = QStringLiteral("【%1】").arg(g);
    }
    // A group is copied only if both its flag here and its groupShown are true. In this call the
    // flags drop groups 1 and 3; in the next one all flags are true and groupShown drops group 2.
    EXPECT_EQ(
        passageCopyText(passage, { true, false, true, false }, CopyFormat::Reference), QStringLiteral("【0】【2】"));
    passage.groupShown[2] = false;
    EXPECT_EQ(
        passageCopyText(passage, { true, true, true, true }, CopyFormat::Reference), QStringLiteral("【0】【1】【3】"));
}

// Nothing shown: the keys leave an empty text (what another program had is replaced). With
// the pen canvas shown the keys belong to the canvas and the commands cannot be used.
TEST(PassageCopy, NothingShownAndCanvasShown)
{
    Program program;
    EXPECT_TRUE(program.key(vk::Ctrl));
    EXPECT_EQ(Program::clipboard(), QString());

    program.showGenesis1();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    program.core->canvas().ToggleCanvas();
    program.key(vk::Ctrl);
    program.key(vk::Alt);
    program.core->copyCommands().copyjw->trigger();
    EXPECT_EQ(Program::clipboard(), QStringLiteral("kept"));
    // The second toggle hides the canvas again. The verses chosen before it was shown are still
    // there to copy.
    program.core->canvas().ToggleCanvas();
    program.key(vk::Alt);
    EXPECT_EQ(Program::clipboard(), QStringLiteral("【创1:1-2】"));
}

TEST(PassageCopy, TraditionalRunCopiesTraditionalText)
{
    Program program(true);
    program.showGenesis1();
    program.key(vk::Ctrl);
    // The reference, the verse text and, below, the command's caption must all be in traditional
    // characters.
    EXPECT_EQ(Program::clipboard(),
        QStringLiteral("【創1:1-2】起初，　神創造天地。地是空虛混沌，淵面黑暗；　神的靈運行在水面上。"));
    EXPECT_EQ(program.core->copyCommands().copyzj->text(), QStringLiteral("複製章節_Alt+C"));
}
