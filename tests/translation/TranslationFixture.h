#pragma once

#include "platform/BibleModules.h"
#include "platform/SwordLibrary.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace translationtest {

constexpr int johnThreeSixteen = 26137; // serial number of John 3:16
constexpr int actsEightThirtySeven = 27214; // a verse of ours the WEB does not have
const QString web = QStringLiteral("engWEB2015eb");
const QString kjv = QStringLiteral("engKJV2006eb");

// The SWORD module in `programFolder`, as the program finds it in its own folder.
inline void copySwordModule(const QString &programFolder)
{
    const QString file = QStringLiteral("lib%1.so").arg(swordlibrary::moduleName());
    ASSERT_TRUE(
        QFile::copy(QDir(QStringLiteral(SORVEL_PROGRAM_DIR)).filePath(file), QDir(programFolder).filePath(file)));
}

// A translation read once per test program (reading one takes most of a second).
inline const BibleModuleText &installedText(const QString &name)
{
    static std::map<QString, BibleModuleText> texts;
    auto found = texts.find(name);
    if (found == texts.end()) {
        QString error;
        auto modules = swordlibrary::open(QStringLiteral(SORVEL_PROGRAM_DIR), {}, &error);
        EXPECT_TRUE(modules) << error.toStdString();
        BibleModuleText text;
        if (modules) {
            EXPECT_TRUE(modules->read(name, text, {}, &error)) << error.toStdString();
        }
        found = texts.emplace(name, std::move(text)).first;
    }
    return found->second;
}

} // namespace translationtest
