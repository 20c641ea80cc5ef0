#pragma once

#include <QString>

#include <functional>
#include <vector>

// One key as the key map sees it: its code (see VirtualKey.h), the modifier bits and,
// for the key-press table, the character it typed.
struct KeyStroke {
    int key = 0;
    int modifiers = 0;
    QString text;
    bool autoRepeat = false;
};

// An ordered table of key steps. Every step is tried for every key, in order; a step runs
// when its key and modifiers match and its condition holds. A step may consume the key,
// which ends the walk. Steps of a layer (the passage keys, the pen canvas keys) are
// skipped while the layer is not the active one. A step that fails is skipped and the
// walk goes on with the next.
class KeyMap {
public:
    static constexpr int anyModifiers = -1;

    enum class Layer { Always, Display, Canvas };

    struct Step {
        QString name;
        std::vector<int> keys; // empty: any key
        int modifiers = 0; // exact bits, or anyModifiers
        Layer layer = Layer::Always;
        std::function<bool()> condition; // null: always
        // Runs the command; returns true when the key is consumed.
        std::function<bool(const KeyStroke &)> action;
    };

    void add(Step step) { m_steps.push_back(std::move(step)); }
    // Which layer's steps run: the canvas layer while the pen canvas is shown.
    void setCanvasShown(std::function<bool()> shown) { m_canvasShown = std::move(shown); }

    // Walks the table for a key; true when a step ran. `ran`, when given, collects the
    // names of the steps that ran.
    bool dispatch(const KeyStroke &stroke, QStringList *ran = nullptr) const;

    const std::vector<Step> &steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
    std::function<bool()> m_canvasShown;
};
