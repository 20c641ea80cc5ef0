#include "appearance/FontChoices.h"

#include "app/Settings.h"
#include "platform/FontCatalog.h"

FontChoices::FontChoices(QObject *parent)
    : QObject(parent)
{
}

void FontChoices::fill(const QStringList &families, const QString &automatic)
{
    Cbtfname.setItems(fontcatalog::titleFontList(families));
    Cbwfname.setItems(fontcatalog::verseFontList(families));

    QStringList sizes {automatic};
    for (int i = 1; i <= 16; ++i)
        sizes << QString::number(2 * i + 4);
    Cbwfsize.setItems(sizes);

    QStringList spacings;
    for (int digit = 0; digit <= 9; ++digit)
        spacings << QStringLiteral("1.%1").arg(digit);
    spacings << QStringLiteral("2.0");
    Cbhj.setItems(spacings);
}

void FontChoices::restore(const Settings &settings)
{
    auto fontIndex = [](int stored, const ChoiceList &list) { return stored >= 0 && stored < list.count() ? stored : 0; };
    Cbhj.setIndexQuietly(qBound(0, settings.integer(Settings::whj), Cbhj.count() - 1));
    Cbwfname.setIndexQuietly(Cbwfname.count() ? fontIndex(settings.integer(Settings::wname), Cbwfname) : -1);
    Cbtfname.setIndexQuietly(Cbtfname.count() ? fontIndex(settings.integer(Settings::tname), Cbtfname) : -1);
    Cbwfsize.setIndexQuietly(qBound(0, settings.integer(Settings::wsize), Cbwfsize.count() - 1));
}
