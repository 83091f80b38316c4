/*
 * Resolves a content file name whose exact spelling is missing by scanning its folder's entries,
 * comparing names byte by byte and folding only ASCII letters.
 */
#include "base/ContentFile.h"

#include <QByteArray>
#include <QFile>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const char* a, const QByteArray& b)
{
    // Walks `b` and the C string together; a shorter `a` reaches its terminator early, and a
    // longer one fails the final terminator check.
    for (qsizetype i = 0; i < b.size(); ++i, ++a)
        if (*a == '\0' || AsciiLower(*a) != AsciiLower(b[i]))
            return false;
    return *a == '\0';
}

}  // namespace

QString ResolveContentFile(const QString& name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) == 0)
        return name;  // the exact name always wins

    const qsizetype slash = path.lastIndexOf('/');
    // Examples: "pics/A.BMP" gives "pics", "/A.BMP" gives "/", and "A.BMP" gives ".".
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray wanted = path.mid(slash + 1);
    if (wanted.isEmpty())
        return name;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return name;
    QByteArray found;
    // Keeps the smallest match in byte order, so the answer does not depend on the order readdir
    // returns entries in.
    while (const dirent* entry = ::readdir(dir.get()))
        if (EqualIgnoringAsciiCase(entry->d_name, wanted) && (found.isEmpty() || found > entry->d_name))
            found = entry->d_name;
    if (found.isEmpty())
        return name;
    return QFile::decodeName(path.left(slash + 1) + found);
}
