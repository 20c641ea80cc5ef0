#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens the program folder's database, shows the main window and runs the event loop.
// A missing or damaged database shows a message and returns 1. `onFirstPaint`, when
// given, is called once the main window has painted for the first time.
int runSorvel(const QString &programFolder, const std::function<void(QWidget *)> &onFirstPaint = {});
