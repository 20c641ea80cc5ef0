#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>

class QRawFont;

// A face's advances read from its own tables (horizontal metrics, units per em), worked
// out in the font engine's own fixed-point steps. Where the engine lays text out by
// design metrics (unhinted, fractional advances: the usual slight hinting) this gives
// exactly the advance a measure would, without loading and hinting each glyph first.
//
// `of` looks at a face once per size and answers only where the engine is seen to agree
// (a glyph with a fractional advance and a few common ones measured both ways); a face
// hinted fully, a variable font or one without the tables gets no answer, and is
// measured glyph by glyph as before.
class DesignAdvances {
public:
    static std::optional<DesignAdvances> of(const QRawFont &raw);

    // The advance of `glyph`, pixels at the face's size.
    double advance(quint32 glyph) const;

    struct Table;

private:
    DesignAdvances(std::shared_ptr<const Table> table, qint64 scale);
    qint64 linear(quint32 glyph) const; // 16.16

    std::shared_ptr<const Table> m_table;
    qint64 m_scale = 0; // font units to 26.6 pixels, 16.16
};
