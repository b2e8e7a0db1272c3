/*
 * Converts paths between their forms and reads or writes whole files through Qt, so that tests can
 * prepare and check the disk without the classes under test.
 */
#pragma once
// File helpers for the core tests.

#include "AfxCore.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <string>

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// The Windows form of a Linux path.
inline CString Win(const QString& linuxPath) { return AfxLinuxPathToWin(linuxPath); }

inline void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failure here ends this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray ReadRaw(const QString& path)
{
    QFile f(path);
    // A missing file gives a text of its own, so it cannot be taken for an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}
