/*
 * Tells a StoreError apart by dynamic_cast to set its path and problem on separate lines; other
 * exceptions give just their text.
 */
#include "data/ErrorText.h"

#include "data/Script.h"
#include "data/StoreError.h"

QString errorText(const std::exception &error, const Script &script)
{
    if (const auto *store = dynamic_cast<const StoreError *>(&error)) {
        return script.ui(QStringLiteral("读取数据库文件时出错：")) + QLatin1Char('\n') + store->file()
            + QStringLiteral("\n\n") + script.ui(store->problem());
    }
    return script.ui(QString::fromUtf8(error.what()));
}
