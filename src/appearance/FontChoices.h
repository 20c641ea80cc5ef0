#pragma once

#include "selection/ChoiceList.h"

#include <QStringList>

class Settings;

// The verse and title font lists, the size list and the line-spacing list. The layout
// reads the current choices from here.
class FontChoices : public QObject {
    Q_OBJECT

public:
    explicit FontChoices(QObject *parent = nullptr);

    // `families`: installed families that can show Chinese; `automatic`: the word for
    // the automatic size in the script of the run.
    void fill(const QStringList &families, const QString &automatic);
    // Selects the stored indexes; an index beyond its list selects entry 0 (a size or
    // spacing the nearest end) and stores what was selected.
    void restore(Settings &settings);

    QString verseFont() const { return Cbwfname.text(); }
    QString titleFont() const { return Cbtfname.text(); }
    int sizeIndex() const { return Cbwfsize.index(); } // 0 = automatic, k = 2k+4 points
    int spacingIndex() const { return Cbhj.index(); } // 0..10 = 1.0..2.0
    double spacing() const { return qMax(0, Cbhj.index()) / 10.0 + 1.0; }

    ChoiceList Cbwfname;
    ChoiceList Cbtfname;
    ChoiceList Cbwfsize;
    ChoiceList Cbhj;
};
