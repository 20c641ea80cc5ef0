/*
 * Walks an ordered step table for one key, filtering by layer, key, modifiers and condition before
 * running the action. Actions must not add steps, as that could invalidate the loop.
 */
#include "keyboard/KeyMap.h"

#include <QStringList>

#include <algorithm>
#include <exception>

bool KeyMap::dispatch(const KeyStroke &stroke, QStringList *ran) const
{
    // Asked once, so a step that opens or closes the canvas does not switch layers mid-walk.
    const bool canvas = m_canvasShown && m_canvasShown();
    bool any = false;
    for (const Step &step : m_steps) {
        if (step.layer == Layer::Display && canvas)
            continue;
        if (step.layer == Layer::Canvas && !canvas)
            continue;
        if (!step.keys.empty() && std::find(step.keys.begin(), step.keys.end(), stroke.key) == step.keys.end())
            continue;
        // An exact match: a step for Ctrl (2) ignores Ctrl+Shift (3).
        if (step.modifiers != anyModifiers && step.modifiers != stroke.modifiers)
            continue;
        try {
            if (step.condition && !step.condition())
                continue;
            // Set before the action, so a step whose action throws still counts as run, whereas
            // one whose condition throws does not.
            any = true;
            if (ran)
                ran->append(step.name);
            if (step.action && step.action(stroke))
                return true;
        } catch (const std::exception &) {
            // A failing step is skipped; the next one is still tried.
        }
    }
    return any;
}
