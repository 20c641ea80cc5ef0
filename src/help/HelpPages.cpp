/*
 * Keeps the state of the help window without any widget: page number, about flag and button
 * colours. chooseTopic(), CmdUp() and CmdDown() reach the page through setPage(), which holds it
 * within 1 to 16.
 */
#include "help/HelpPages.h"

#include <QtGlobal>

namespace {

struct Topic {
    const char *caption;
    int firstPage;
};

// A topic runs up to the next one's first page: topic 0 covers pages 1 to 4, as topic 1 starts at
// 5.
constexpr Topic topics[HelpPages::topicCount] = {
    { "打开经文", 1 },
    { "显示格式", 5 },
    { "语音朗读", 7 },
    { "查找经文", 8 },
    { "窗口界面", 10 },
    { "软件设置", 11 },
    { "其它说明", 12 },
    { "简单绘画", 13 },
    { "字母输入法表", 14 },
    { "5.2版新增功能", 16 },
};

} // namespace

QString HelpPages::topicCaption(int topic)
{
    // An index out of range is clamped: 12 gives entry 9, -1 gives entry 0.
    return QString::fromUtf8(topics[qBound(0, topic, topicCount - 1)].caption);
}

int HelpPages::topicFirstPage(int topic)
{
    return topics[qBound(0, topic, topicCount - 1)].firstPage;
}

QString HelpPages::pageFile(int page)
{
    return QStringLiteral("help/%1.jpg").arg(page);
}

HelpPages::HelpPages()
{
    m_colours.fill(normalColour());
    m_colours[9] = newFeaturesColour();
}

void HelpPages::Cmdmain()
{
    // Button 9 keeps whatever colour it has.
    for (int i = 0; i < 9; ++i)
        m_colours[i] = normalColour();
    m_aboutShown = true;
}

void HelpPages::chooseTopic(int topic)
{
    if (topic < 0 || topic >= topicCount)
        return;
    // Paging leaves these colours alone, so topic 3 stays marked even on page 10, where topic 4
    // starts.
    m_colours.fill(normalColour());
    m_colours[topic] = selectedColour();
    m_aboutShown = false;
    setPage(topicFirstPage(topic));
}

void HelpPages::CmdUp()
{
    if (upVisible())
        setPage(m_page - 1);
}

void HelpPages::CmdDown()
{
    if (downVisible())
        setPage(m_page + 1);
}

void HelpPages::setPage(int page)
{
    m_page = qBound(firstPage, page, lastPage);
}
