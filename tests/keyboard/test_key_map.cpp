/*
 * Checks the key map without any window or program around it. The first test fills a map with
 * steps that all listen to the letter G, dispatches strokes and compares the names of the steps
 * that ran. The second compares the translation of Qt keys and modifiers with the expected
 * numbers.
 */
#include "keyboard/KeyMap.h"
#include "keyboard/VirtualKey.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

// Steps run in table order, every matching step runs unless one consumes the key, a
// failing step is skipped, and the layer rule picks the passage or the canvas steps.
TEST(KeyMap, WalksTheTableInOrderWithLayersAndIsolatedErrors)
{
    KeyMap map;
    bool canvas = false;
    // The map asks through this callback, so changing the local variable switches the layer for
    // the next dispatch.
    map.setCanvasShown([&] { return canvas; });
    // Adds a step that either throws or returns whether it consumes the key.
    auto step = [&](const char *name, int key, int modifiers, KeyMap::Layer layer, bool consume, bool fail = false) {
        map.add({ QString::fromLatin1(name), { key }, modifiers, layer, {}, [consume, fail](const KeyStroke &) {
                     if (fail)
                         throw std::runtime_error("broken step");
                     return consume;
                 } });
    };
    step("fails", vk::letter('G'), 0, KeyMap::Layer::Always, false, true);
    step("any G", vk::letter('G'), KeyMap::anyModifiers, KeyMap::Layer::Always, false);
    step("display Ctrl+G", vk::letter('G'), vk::Ctrl, KeyMap::Layer::Display, true);
    step("canvas G", vk::letter('G'), 0, KeyMap::Layer::Canvas, true);
    step("after", vk::letter('G'), vk::Ctrl, KeyMap::Layer::Always, false);

    // With the canvas hidden, Ctrl+G passes over "fails", which wants no modifiers, runs "any G",
    // and ends at the display step, which consumes it. With the canvas shown that step is left out
    // and "after" is reached. A step that throws is still listed as run. Ctrl+Shift+G matches "any
    // G" alone, as modifiers must agree exactly.
    const struct {
        bool canvas;
        int modifiers;
        QStringList ran;
    } cases[] = {
        { false, 0, { "fails", "any G" } },
        { false, vk::Ctrl, { "any G", "display Ctrl+G" } },
        { true, vk::Ctrl, { "any G", "after" } },
        { true, 0, { "fails", "any G", "canvas G" } },
        { false, vk::Ctrl | vk::Shift, { "any G" } },
    };
    for (const auto &c : cases) {
        canvas = c.canvas;
        QStringList ran;
        map.dispatch({ vk::letter('G'), c.modifiers, QStringLiteral("g") }, &ran);
        EXPECT_EQ(ran, c.ran) << c.canvas << " " << c.modifiers;
    }
}

TEST(KeyMap, QtKeysMapToTheClassicCodes)
{
    // The keypad flag turns digit 1 from 49 into 97, but leaves Enter at 13.
    const struct {
        int qt;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        { Qt::Key_PageUp, {}, 33 },
        { Qt::Key_PageDown, {}, 34 },
        { Qt::Key_End, {}, 35 },
        { Qt::Key_Insert, {}, 45 },
        { Qt::Key_Delete, {}, 46 },
        { Qt::Key_1, {}, 49 },
        { Qt::Key_1, Qt::KeypadModifier, 97 },
        { Qt::Key_F3, {}, 114 },
        { Qt::Key_F12, {}, 123 },
        { Qt::Key_Enter, Qt::KeypadModifier, 13 },
        { Qt::Key_Escape, {}, 27 },
        { Qt::Key_G, {}, 71 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(vk::fromQt(c.qt, c.modifiers), c.code) << c.qt;
    // Ctrl and Alt together give 6; the keypad flag adds nothing.
    EXPECT_EQ(vk::modifiersFromQt(Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 6);
}
