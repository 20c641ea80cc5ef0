/*
 * Presents the session's hits as a flat three-column table without keeping a copy. Each cell is
 * read from the session on demand, so a finished search only has to reset the model.
 */
#include "search/SearchResultModel.h"

#include "search/SearchSession.h"

const QColor SearchResultModel::oddRowColor = QColor(0xFF, 0xE0, 0xB0);

SearchResultModel::SearchResultModel(SearchSession &session, QObject *parent)
    : QAbstractTableModel(parent)
    , m_session(session)
{
    // The hits are already replaced when this signal arrives; the reset makes views drop old
    // indexes and ask for the row count again.
    connect(&session, &SearchSession::resultsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

double SearchResultModel::rowHeightTwips(int characters)
{
    // Keeps an empty verse one line high, where the division below would give 0.
    if (characters <= 27)
        return lineHeightTwips;
    // Rounds up: 29 characters give 57 / 29 = 1 line, 30 give 58 / 29 = 2 lines, or 510 twips.
    return ((characters + charactersPerLine - 1) / charactersPerLine) * lineHeightTwips;
}

double SearchResultModel::rowHeightTwipsOf(int row) const
{
    return rowHeightTwips(int(m_session.verseText(m_session.hits()[row]).size()));
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_session.hitCount();
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_session.hitCount())
        return {};
    const SearchHit &hit = m_session.hits()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return index.row() + 1;
        if (index.column() == 1)
            return m_session.reference(hit);
        return m_session.verseText(hit);
    case Qt::BackgroundRole:
        // Rows count from 0, so the coloured ones show even numbers; the number column stays
        // plain.
        if (index.row() % 2 == 1 && index.column() >= 1)
            return oddRowColor;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}
