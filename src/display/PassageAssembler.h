#pragma once

#include "display/GroupSelection.h"
#include "display/Passage.h"

class BibleStore;
class TranslationSource;
struct FixedTexts;

// Builds the passage from the shown verse groups: titles, verse texts and numbers,
// references, copy texts and the timing of every verse in its recording.
class PassageAssembler {
public:
    PassageAssembler(BibleStore &store, const FixedTexts &texts);

    // Rebuilds `passage` from scratch. Groups not shown keep their old per-group values
    // (they are not used while hidden). `audioFolder` ends with a separator; an empty
    // or missing recording makes groupHasAudio false for `currentGroup`. Throws
    // StoreError when the verses cannot be read; `passage` is then unchanged.
    void assemble(const GroupSelections &groups, int currentGroup, const QString &audioFolder, Passage &passage);

    // Where a group that shows the second translation reads it; without one every group
    // shows the Chinese only.
    void setTranslation(TranslationSource *source) { m_translation = source; }

private:
    void addTranslation(const GroupSelection &grp, int g, Passage &p) const;

    BibleStore &m_store;
    const FixedTexts &m_texts;
    TranslationSource *m_translation = nullptr;
};
