#pragma once

#include "selection/PickerGeometry.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>

class BookCatalogue;
class Clock;
class PickerHost;
class PickerMetrics;
class VerseGroups;

// The picker panel PJy without a window: when it opens and closes for pointer positions
// over the display area, what hovering highlights and what clicks open, and the choices
// it makes in the current verse group. Every choice goes through the group's selectors,
// so each level runs its cascade as a choice by hand does.
class PickerController : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 graceMsecs = 1000;
    static constexpr double edge = 120;

    PickerController(VerseGroups &groups, const BookCatalogue &catalogue, PickerMetrics &metrics, const Clock &clock,
        const PickerHost &host, PickerTexts texts = {}, QObject *parent = nullptr);

    const PickerGeometry &geometry() const { return m_geometry; }
    bool isVisible() const { return m_visible; }
    // The pointer left the panel after a book click and may still come back (TWait2s).
    bool graceRunning() const;
    bool sticky() const { return m_sticky; }

    // The panel's size on screen relative to its twips (1 unless the window is too low
    // for the panel); the opening and closing rules use the panel's scaled extent.
    double viewScale() const { return m_viewScale; }
    void setViewScale(double scale);

    // A pointer position over the display area, in twips relative to it, with the display
    // area's size: opens, re-shows or closes the panel (ArrangePanels).
    void displayPointerMoved(QPointF position, QSizeF display);
    // Pointer over the panel, in the panel's twips.
    void hover(QPointF position);
    void click(QPointF position);
    // Esc: hides the panel and ends the grace period.
    void escape();

signals:
    // The panel opened with a new book list: the letter input closes, the panel takes the
    // keyboard focus.
    void opened();
    void visibilityChanged(bool visible);
    // Columns opened or closed: repaint everything, size follows geometry().width().
    void layoutChanged();
    // A highlight moved: repaint this area (panel twips).
    void areaChanged(const QRectF &area);

private:
    void open(int bookOffset);
    void setVisible(bool visible);
    void settleGrace();
    void chooseBook(int bookItem);
    void chooseChapter(int chapterIndex);
    void chooseVerse(int verseIndex);
    void chooseLastVerse(int item);
    bool groupFollowsPick(int levels) const;

    VerseGroups &m_groups;
    const BookCatalogue &m_catalogue;
    const Clock &m_clock;
    const PickerHost &m_host;
    PickerGeometry m_geometry;
    bool m_visible = false;
    bool m_sticky = false;
    qint64 m_graceEnd = -1; // -1: TWait2s not running
    double m_viewScale = 1;
    int m_group = 0; // the group the current pick drives
};
