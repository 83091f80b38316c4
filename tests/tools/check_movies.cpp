// Runs the movie check over every .swf under a folder (Ruffle's test corpus,
// say) and reports what it refuses and why: one line per refused movie,
// then the counts. Movies with the same bytes are counted once.
// Usage: check_movies FOLDER

#include "ui/MovieCheck.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_movies FOLDER\n");
        return 2;
    }
    QStringList files;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.swf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    QSet<QByteArray> seen;
    QMap<QString, int> refusedWhy;
    int distinct = 0, refused = 0;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        if (seen.contains(digest))
            continue;
        seen.insert(digest);
        ++distinct;
        const MovieVerdict verdict = JudgeFlashMovie(bytes);
        if (verdict.fault == MovieFault::None)
            continue;
        ++refused;
        ++refusedWhy[QString::fromLatin1(verdict.why)];
        std::printf("refused: %s: %s\n", qPrintable(name), verdict.why);
    }
    std::printf("%d movies, %d distinct: %d accepted, %d refused\n", int(files.size()), distinct, distinct - refused,
                refused);
    for (auto i = refusedWhy.cbegin(); i != refusedWhy.cend(); ++i)
        std::printf("  %4d %s\n", i.value(), qPrintable(i.key()));
    return refused == 0 ? 0 : 1;
}
