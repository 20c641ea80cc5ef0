#pragma once

#include <QAbstractTableModel>
#include <QColor>

class SearchSession;

// The result grid `MShg`: number, reference ("创1:1") and verse text of each hit, the
// odd-row colour on the reference and text of every second row, and the row height
// for the verse's length. Filled in one go when a search ends.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr double columnWidthTwips[3] = { 420, 895, 5450 };
    static constexpr double lineHeightTwips = 255;
    static constexpr int charactersPerLine = 29;
    static const QColor oddRowColor; // &H00B0E0FF

    explicit SearchResultModel(SearchSession &session, QObject *parent = nullptr);

    // One line up to 27 characters; beyond that a line per 29 characters.
    static double rowHeightTwips(int characters);
    double rowHeightTwipsOf(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    SearchSession &m_session;
};
