#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class BibleStore;

// Every verse text of the run's verse table held in one buffer, in table order, with
// its chapter and verse number. Row r is the verse with serial number r + 1.
class VerseTexts {
public:
    void load(BibleStore &store);
    void clear();

    bool isEmpty() const { return m_chapter.empty(); }
    int count() const { return int(m_chapter.size()); }
    QStringView text(int row) const
    {
        return QStringView(m_buffer).mid(m_offsets[row], m_offsets[row + 1] - m_offsets[row]);
    }
    int chapter(int row) const { return m_chapter[row]; }
    int verse(int row) const { return m_verse[row]; }
    // All texts run together (no separators); the text of row r starts at offset(r).
    const QString &buffer() const { return m_buffer; }
    int offset(int row) const { return int(m_offsets[row]); }

private:
    QString m_buffer;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::uint8_t> m_chapter;
    std::vector<std::uint8_t> m_verse;
};
