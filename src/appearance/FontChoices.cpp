/*
 * Builds four choice lists and selects in them the indexes kept in the settings. fill must run
 * before restore, because stored indexes are checked against the list lengths. The order of
 * entries is part of the stored format: settings hold positions, not texts.
 */
#include "appearance/FontChoices.h"

#include "display/VerseSizes.h"

#include "data/Settings.h"
#include "platform/FontCatalog.h"

FontChoices::FontChoices(QObject *parent)
    : QObject(parent)
{
}

void FontChoices::fill(const QStringList &families, const QString &automatic)
{
    Cbtfname.setItems(fontcatalog::titleFontList(families));
    Cbwfname.setItems(fontcatalog::verseFontList(families));

    QStringList sizes { automatic };
    for (int i = 1; i <= 16; ++i)
        sizes << QString::number(verseSizePoints(i));
    Cbwfsize.setItems(sizes);

    QStringList spacings;
    // Ten entries 1.0 to 1.9, then 2.0, so index k means a spacing of 1 + k/10.
    for (int digit = 0; digit <= 9; ++digit)
        spacings << QStringLiteral("1.%1").arg(digit);
    spacings << QStringLiteral("2.0");
    Cbhj.setItems(spacings);
}

void FontChoices::restore(Settings &settings)
{
    // A stored index the lists cannot show (fonts removed since, a damaged record) selects
    // the first entry and stores that, as choosing it would.
    auto restoreOne = [&settings](ChoiceList &list, Settings::Key key, int fallback) {
        // With no entries nothing is selected, and the stored index stays untouched.
        if (list.count() == 0) {
            list.setIndexQuietly(-1);
            return;
        }
        const int stored = settings.integer(key);
        const int index = stored >= 0 && stored < list.count() ? stored : fallback;
        list.setIndexQuietly(index);
        if (index != stored)
            settings.set(key, index);
    };
    // A stored 15 with 11 spacings selects index 10 and writes 10 back.
    restoreOne(Cbhj, Settings::whj, qBound(0, settings.integer(Settings::whj), Cbhj.count() - 1));
    restoreOne(Cbwfname, Settings::wname, 0);
    restoreOne(Cbtfname, Settings::tname, 0);
    restoreOne(Cbwfsize, Settings::wsize, qBound(0, settings.integer(Settings::wsize), Cbwfsize.count() - 1));
}
