/*
 * Holds the state of the settings dialog and recalculates its miniature preview as values move.
 * Inputs are copied and the margins and period clamped at construction; setters then change the
 * members and emit changed() so the window can redraw. Nothing here is stored: fields() returns
 * the values for the caller to write. The preview has two calculations, one for opening and one
 * for each bar move, measured over different heights.
 */
#include "appearance/SettingsForm.h"

SettingsForm::SettingsForm(const Inputs &inputs, QObject *parent)
    : QObject(parent)
    , m_margins(settingranges::clamped(inputs.margins))
    , m_playtime(settingranges::clampedPlaytime(inputs.playtime))
    , m_scrollByLrc(inputs.scrollByLrc)
    , m_manualLrc(inputs.manualLrc)
    , m_floatingPanels(inputs.floatingPanels)
    , m_traditional(inputs.traditional)
    , m_traditionalChosen(inputs.traditional)
    , m_background(inputs.background)
    , m_verseColour(inputs.verseColour)
    , m_banner(inputs.banner)
{
    // The miniature keeps the display area's proportions inside 2800 x 2100.
    const double width = qMax(1.0, inputs.displayWidth);
    const double height = qMax(1.0, inputs.displayHeight);
    const double r = width / height;
    // A square area gives 2100 x 2100, limited by height; a 16:9 area gives 2800 x 1575, limited
    // by width.
    if (r < miniatureMaxWidth / miniatureMaxHeight)
        m_miniature = QSizeF(miniatureMaxHeight * r, miniatureMaxHeight);
    else
        m_miniature = QSizeF(miniatureMaxWidth, miniatureMaxWidth / r);

    // The band is scaled like the miniature: 480 of 4800 twips becomes 210 of 2100, so the strip
    // starts at 1890.
    const double bannerHeight = m_banner.shown ? m_miniature.height() * qMax(0.0, m_banner.bandHeight) / height : 0.0;
    m_bannerRect = QRectF(0, m_miniature.height() - bannerHeight, m_miniature.width(), bannerHeight);
    previewAtOpening();
}

int SettingsForm::maximum(Margin margin)
{
    return margin == Margin::Top || margin == Margin::Bottom ? settingranges::verticalMarginMax
                                                             : settingranges::horizontalMarginMax;
}

int &SettingsForm::valueOf(Margin margin)
{
    switch (margin) {
    case Margin::Top:
        return m_margins.up;
    case Margin::Bottom:
        return m_margins.down;
    case Margin::Left:
        return m_margins.left;
    case Margin::Right:
        break;
    }
    // Right is returned after the switch, so every path yields a reference.
    return m_margins.right;
}

int SettingsForm::margin(Margin margin) const
{
    // The cast lets the const getter share the switch; the value is only read.
    return const_cast<SettingsForm *>(this)->valueOf(margin);
}

QString SettingsForm::marginText(Margin m) const
{
    return QString::number(margin(m)) + QLatin1Char('%');
}

void SettingsForm::setMargin(Margin moved, int value)
{
    value = qBound(0, value, maximum(moved));
    // Stored before any preview step, because the rectangle's height and width depend on both bars
    // of a pair.
    valueOf(moved) = value;
    const bool vertical = moved == Margin::Top || moved == Margin::Bottom;
    const Margin other = vertical ? (moved == Margin::Top ? Margin::Bottom : Margin::Top)
                                  : (moved == Margin::Left ? Margin::Right : Margin::Left);
    const int limit = vertical ? settingranges::verticalPairLimit : settingranges::horizontalPairLimit;
    // The other bar of the pair gives way, and its own preview step runs too.
    if (value + margin(other) > limit) {
        // If the limit were 90 and the other bar stood at 40, a move to 60 would push it to 30. A
        // bar's maximum must not exceed the pair limit, or this would turn negative.
        valueOf(other) = limit - value;
        previewAfterMove(other);
    }
    // changed() follows once both bars and the rectangle agree, so listeners see no halfway state.
    previewAfterMove(moved);
    emit changed();
}

void SettingsForm::previewAtOpening()
{
    // The text rectangle leaves the banner strip free.
    const double h = m_miniature.height() - (m_banner.shown ? m_bannerRect.height() : 0.0);
    const double w = m_miniature.width();
    // With 1890 free, 10% above and 20% below, the text starts at 189 and is 1323 high.
    m_textRect = QRectF(w * m_margins.left / 100.0, h * m_margins.up / 100.0,
        w * (1 - (m_margins.left + m_margins.right) / 100.0), h * (1 - (m_margins.up + m_margins.down) / 100.0));
}

void SettingsForm::previewAfterMove(Margin margin)
{
    // While a bar moves the rectangle is measured over the whole miniature height.
    const double h = m_miniature.height();
    const double w = m_miniature.width();
    switch (margin) {
    case Margin::Top:
        m_textRect.moveTop(m_margins.up * h / 100.0);
        // Moving the top keeps the old height, so the height has to be set afterwards. At 2100
        // high with 10% and 20%, the top is 210 and the height 1470. A bottom move changes the
        // height alone.
        [[fallthrough]];
    case Margin::Bottom:
        m_textRect.setHeight((1 - (m_margins.up + m_margins.down) / 100.0) * h);
        break;
    case Margin::Left:
        m_textRect.moveLeft(m_margins.left * w / 100.0);
        [[fallthrough]];
    case Margin::Right:
        m_textRect.setWidth((1 - (m_margins.left + m_margins.right) / 100.0) * w);
        break;
    }
}

void SettingsForm::setPlaytime(int v)
{
    v = settingranges::clampedPlaytime(v);
    // Compared after clamping, so pushing past the end of the range emits nothing.
    if (v == m_playtime)
        return;
    m_playtime = v;
    emit playtimeMoved(v);
    emit changed();
}

QString SettingsForm::rateText(int v, const QString &unit)
{
    // Int(10000 / (v·v + 3)) / 10: tenths of a step per second, truncated.
    const int tenths = 10000 / scrollInterval(v);
    const QString number
        = tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return number + unit;
}

void SettingsForm::chooseScrollByLrc(bool byLrc)
{
    m_scrollByLrc = byLrc;
    emit changed();
}

void SettingsForm::setManualLrc(bool on)
{
    m_manualLrc = on;
    emit changed();
}

void SettingsForm::setFloatingPanels(bool on)
{
    m_floatingPanels = on;
    emit changed();
}

void SettingsForm::chooseTraditional(bool traditional)
{
    // The opening language stays in m_traditional, so choosing back to it makes languageChanged()
    // false again.
    m_traditionalChosen = traditional;
    emit changed();
}

std::vector<std::pair<Settings::Key, QVariant>> SettingsForm::fields() const
{
    // Colours and banner data only feed the preview and are not returned.
    return {
        { Settings::cshow, m_floatingPanels },
        { Settings::up, m_margins.up },
        { Settings::down, m_margins.down },
        { Settings::left, m_margins.left },
        { Settings::right, m_margins.right },
        { Settings::playtime, m_playtime },
        { Settings::lrcgd, m_scrollByLrc },
        { Settings::handlrc, m_manualLrc },
    };
}
