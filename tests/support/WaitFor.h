#pragma once

#include <QTest>

// Runs the event loop until `condition` holds; false when `ms` pass first. Real players
// need real time, so the default is generous.
template <typename Condition> bool waitFor(Condition condition, int ms = 20000)
{
    return QTest::qWaitFor(condition, ms);
}
