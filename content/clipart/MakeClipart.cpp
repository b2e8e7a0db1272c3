// Makes the clip-art library the program ships: each picture of the list
// (a source drawing, our file name, a category) is turned into a placeable
// metafile, read back and drawn; a picture that fails is left out with a
// line saying why. Files are written beside their final names and renamed
// over them, so nothing half-written ships.
//
// Usage: make_clipart <list> <source folder> <output folder>

#include "SvgToMetaFile.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

namespace {

// The SVG reader's complaints about the parts of a drawing it skips are
// not the build's business: a picture is judged by what it draws.
void QuietSvg(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category).startsWith("qt.svg"))
        return;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietSvg);
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_clipart <list> <source folder> <output folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_clipart: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir source(QString::fromLocal8Bit(argv[2]));
    QDir out(QString::fromLocal8Bit(argv[3]));
    out.mkpath(QStringLiteral("."));
    QElapsedTimer timer;
    timer.start();
    int made = 0;
    int left = 0;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2) {
            std::fprintf(stderr, "make_clipart: left out a line without a name: %s\n", qPrintable(line));
            ++left;
            continue;
        }
        const QString from = source.filePath(fields[0]);
        const QString name = fields[1];
        QFile svg(from);
        if (!svg.open(QIODevice::ReadOnly)) {
            std::printf("make_clipart: left out %s: cannot read %s\n", qPrintable(name), qPrintable(from));
            ++left;
            continue;
        }
        const SvgConversion result = ConvertSvg(svg.readAll());
        // A picture left out is not left behind from an earlier build.
        if (!result.error.isEmpty()) {
            std::printf("make_clipart: left out %s: %s\n", qPrintable(name), qPrintable(result.error));
            QFile::remove(out.filePath(name));
            ++left;
            continue;
        }
        if (DrawnPixels(result.metafile) <= 0) {
            std::printf("make_clipart: left out %s: it draws nothing\n", qPrintable(name));
            QFile::remove(out.filePath(name));
            ++left;
            continue;
        }
        QSaveFile file(out.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(result.metafile) != result.metafile.size() ||
            !file.commit()) {
            std::fprintf(stderr, "make_clipart: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        ++made;
    }
    std::printf("make_clipart: %d pictures made, %d left out, in %.1f s\n", made, left,
                double(timer.elapsed()) / 1000.0);
    return made > 0 ? 0 : 1;
}
