// The painted panel PJy on the offscreen platform, with the real font: clicks and moves
// arrive as mouse events on the widget. With SORVEL_PICKER_SHOTS naming a folder the
// panel is grabbed to PNG at each step of the picks.
#include "PickerFixture.h"
#include "platform/Twips.h"
#include "selection/PickerPanel.h"
#include "selection/QtPickerMetrics.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

// The order of the members matters: picker is built from those above it, and window stands below
// it, so on destruction the window deletes its child panel while the picker still exists.
struct PanelFixture : PassageFixture {
    QtPickerMetrics metrics;
    ManualClock clock;
    PickerConditions conditions;
    PickerController picker { groups, services.catalogue(), metrics, clock, conditions };
    QWidget window;
    PickerPanel *panel = nullptr;

    explicit PanelFixture(QSize size)
    {
        window.resize(size);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::black));
        panel = new PickerPanel(picker, metrics.font(), &window);
        window.show();
    }

    QSizeF displayTwips() const { return { twips::fromPixels(window.width()), twips::fromPixels(window.height()) }; }
    // Opening and leaving are judged on the whole display, so this bypasses the widget's mouse
    // events and hands the controller a position in twips together with the display's size.
    void pointerOnDisplay(QPointF twipsPosition) { picker.displayPointerMoved(twipsPosition, displayTwips()); }

    QPoint pixelsOf(const QRectF &twipsBox) const { return panel->toPixels(twipsBox).center().toPoint(); }
    QPoint pixelsOf(PickerLevel level, int k) const
    {
        return pixelsOf(picker.geometry().column(level).items.at(k).box);
    }
    void moveTo(QPoint at)
    {
        // sendEvent delivers the event before it returns, so a caller can check the highlight on
        // its next line without running the event loop.
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
    }
    void clickAt(QPoint at)
    {
        // The hover goes first, as with a real mouse, so the click meets the highlight that a
        // user's click would.
        moveTo(at);
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, at);
    }
    void clickItem(PickerLevel level, int k) { clickAt(pixelsOf(level, k)); }

    void shoot(const QString &name)
    {
        const QByteArray folder = qgetenv("SORVEL_PICKER_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
    }

    // Book index, chapter, first and last verse (numbers from 1), by mouse on the panel.
    void pick(const QString &name, int book, int chapter, int first, int last)
    {
        // Book indexes from 39 on are New Testament, so 42 opens from the top edge and, less the
        // offset of 39, is item 3. A failed ASSERT here leaves only pick; the calling test goes
        // on.
        pointerOnDisplay(book < 39 ? QPointF(60, 600) : QPointF(600, 60));
        ASSERT_TRUE(panel->isVisible());
        const int offset = picker.geometry().bookOffset();
        moveTo(pixelsOf(PickerLevel::Book, book - offset));
        shoot(name + QStringLiteral("-1-books"));
        clickItem(PickerLevel::Book, book - offset);
        moveTo(pixelsOf(PickerLevel::Chapter, chapter - 1));
        shoot(name + QStringLiteral("-2-chapters"));
        clickItem(PickerLevel::Chapter, chapter - 1);
        moveTo(pixelsOf(PickerLevel::Verse, first - 1));
        shoot(name + QStringLiteral("-3-verses"));
        clickItem(PickerLevel::Verse, first - 1);
        // This column starts at the first verse itself, so verses 16 to 18 give item 2 and a
        // single verse gives item 0.
        moveTo(pixelsOf(PickerLevel::LastVerse, last - first));
        shoot(name + QStringLiteral("-4-last-verses"));
        clickItem(PickerLevel::LastVerse, last - first);
    }
};

} // namespace

TEST(PickerPanel, PicksByMouseAtStartupAndProjectorSizes)
{
    // The start-up window (10345 x 6540 twips) and a projector-sized one.
    for (QSize size : { QSize(690, 436), QSize(1280, 800) }) {
        SCOPED_TRACE(size.width());
        PanelFixture f(size);
        const QString tag = QString::number(size.width());
        f.pick(QStringLiteral("john-") + tag, 42, 3, 16, 18);
        EXPECT_FALSE(f.panel->isVisible());
        EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("约翰福音3章16－18节"));
        // The first pick closed the panel, so this one also proves that an edge opens it again on
        // the same controller.
        f.pick(QStringLiteral("psalm-") + tag, 18, 119, 1, 8);
        EXPECT_EQ(f.passage().titleCaption[0], QStringLiteral("诗篇119篇1－8节"));
    }
}

TEST(PickerPanel, HighlightFollowsThePointerAndEscCloses)
{
    PanelFixture f(QSize(690, 436));
    f.pointerOnDisplay({ 600, 60 });
    ASSERT_TRUE(f.panel->isVisible());
    // The panel's 2400 x 4800 twips at 15 twips to the pixel; the window's 436 pixels are 6540
    // twips, high enough to leave it unscaled.
    EXPECT_EQ(f.panel->size(), QSize(160, 320));
    // The platform may give no window the focus, so focus on the panel is required only when some
    // window has it.
    EXPECT_TRUE(f.panel->hasFocus() || !QApplication::focusWindow());
    f.moveTo(f.pixelsOf(PickerLevel::Book, 3));
    EXPECT_EQ(f.picker.geometry().highlight(PickerLevel::Book), 3);

    // The highlighted name is painted red, the others black.
    const QImage image = f.panel->grab().toImage();
    auto hasRed = [&](const QRectF &box) {
        const double ratio = image.devicePixelRatio();
        const QRectF pixels = f.panel->toPixels(box);
        // The grabbed image is in device pixels while toPixels gives logical ones, hence the
        // ratio. toAlignedRect rounds outwards, so the cut with the image's rectangle keeps
        // pixelColor within bounds.
        const QRect r = QRectF(pixels.topLeft() * ratio, pixels.size() * ratio).toAlignedRect() & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A range instead of pure red, because smoothed glyph edges blend with the
                // background; black and white both fail it.
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    const auto &books = f.picker.geometry().column(PickerLevel::Book).items;
    EXPECT_TRUE(hasRed(books[3].box));
    EXPECT_FALSE(hasRed(books[4].box));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.panel, &esc);
    EXPECT_FALSE(f.panel->isVisible());
}

// A window lower than the panel (the hidden mode's 3840 twips) shrinks it so that every
// book stays within reach; the closing rule follows the shrunken extent.
TEST(PickerPanel, ALowWindowShrinksThePanel)
{
    PanelFixture f(QSize(421, 256));
    // 256 pixels are 3840 twips, so the scale is 3840 / 4800 = 0.8.
    EXPECT_DOUBLE_EQ(f.picker.viewScale(), 256 * 15.0 / 4800);
    f.pointerOnDisplay({ 60, 600 });
    ASSERT_TRUE(f.panel->isVisible());
    EXPECT_LE(f.panel->height(), 256);
    const auto &books = f.picker.geometry().column(PickerLevel::Book).items;
    // A name starting at 4535 twips lands near pixel 242 at this scale; unscaled it would start
    // near 302, below the window.
    EXPECT_LE(f.panel->toPixels(books.back().box).bottom(), 256);
    f.clickItem(PickerLevel::Book, 38); // Malachi, the lowest name
    EXPECT_EQ(f.groups.bookOf(0), 38);
    f.shoot(QStringLiteral("low-window"));
    // geometry().width() is unscaled: 2400 twips would reach only 1920 on the display. It is read
    // after the click because an open chapter column can widen the panel.
    f.pointerOnDisplay({ f.picker.geometry().width() * f.picker.viewScale() + 1, 100 });
    EXPECT_FALSE(f.panel->isVisible());
}
