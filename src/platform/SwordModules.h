#pragma once

#include "platform/BibleModules.h"

#include <memory>

namespace sword {
class SWMgr;
}

// BibleModules over libsword. A verse's stored text is made plain here (the library's
// own rendering filters take ten times as long): footnotes and headings go with their
// contents, every other mark (Strong's numbers, morphology, red letters, poetry lines)
// goes and leaves its words; typographic quotes stay. Verses are placed through the
// module's own versification: a verse of theirs that ours does not have joins the verse
// before it, a verse of ours they lack stays empty.
class SwordModules : public BibleModules {
public:
    explicit SwordModules(const QStringList &moduleFolders);
    ~SwordModules() override;

    std::vector<BibleModuleInfo> list() override;
    bool read(const QString &name, BibleModuleText &text, const Progress &progress, QString *error) override;

    // A stored verse (OSIS, ThML or GBF markup) as plain text, white space made single.
    static QString plainVerse(const QString &raw);

private:
    std::unique_ptr<sword::SWMgr> m_manager;
};
