#pragma once

// What the picker asks of the rest of the program before it opens.
class PickerHost {
public:
    virtual ~PickerHost() = default;

    // Panels may float over the display (settings field cshow).
    virtual bool floatingPanels() const = 0;
    // Continuous reading is not running.
    virtual bool readingOff() const = 0;
};
