#pragma once

#include "data/Categories.h"

#include <QString>

#include <array>

class Script;

// Words of the program used in several places, set at every start in the script of the
// run. The background-picture folder keeps its name on disk in both scripts.
struct FixedTexts {
    QString blackCanvas, whiteCanvas;
    QString eraser, pen;
    QString closeCanvas, openCanvas;
    std::array<QString, categories::count> categoryNames;
    QString all, newTestament, oldTestament;
    QString automatic;
    QString readBible, stopReading;
    QString psalmUnit, chapterUnit, verseUnit;
    QString month, day, hour, minute;
    QString fromNumber, placesOfText, begin;
    QString timesPerSecond;
    QString normalWindow, fullScreen;
    QString backgroundFolder;
};

void ApplyTraditionalTexts(FixedTexts &texts, const Script &script);
