#pragma once
// A small thesaurus of the tests' own in the MyThes layout: the data file
// ("word|meanings", then one "(pos)|term|term..." line a meaning) and its
// index of byte offsets.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>
#include <utility>
#include <vector>

inline void WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline void WriteThesaurus(const QString& base,
                           const std::vector<std::pair<std::string, std::vector<std::string>>>& entries)
{
    QByteArray dat = "UTF-8\n";
    QByteArray idx = "UTF-8\n" + QByteArray::number(qsizetype(entries.size())) + "\n";
    for (const auto& [word, meanings] : entries) {
        idx += QByteArray::fromStdString(word) + "|" + QByteArray::number(dat.size()) + "\n";
        dat += QByteArray::fromStdString(word) + "|" + QByteArray::number(qsizetype(meanings.size())) + "\n";
        for (const std::string& m : meanings)
            dat += QByteArray::fromStdString(m) + "\n";
    }
    WriteTestFile(base + ".idx", idx);
    WriteTestFile(base + ".dat", dat);
}
