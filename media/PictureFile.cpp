#include "media/PictureFile.h"

#include "base/AnswerTime.h"
#include "base/Exceptions.h"
#include "base/ContentFile.h"
#include "base/Graphics.h"
#include "base/ReadOnlyFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// The characters after the last ".", unless a path separator follows it.
QString ExtensionOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString after = name.mid(dot + 1);
    for (const QChar c : after)
        if (c == u'\\' || c == u':' || c == u'/')
            return QString();
    return after;
}

// The picture file kinds, searched from the last row to the first.
QString KindForExtension(const QString& extension)
{
    static const char* const rows[][2] = {
        {"wmf", "TMetafile"}, {"emf", "TMetafile"},   {"ico", "TIcon"},
        {"bmp", "TBitmap"},   {"jpeg", "TJPEGImage"}, {"jpg", "TJPEGImage"},
    };
    const QString lower = extension.toLower();
    for (int row = int(std::size(rows)) - 1; row >= 0; --row)
        if (lower == QLatin1String(rows[row][0]))
            return QLatin1String(rows[row][1]);
    return QString();
}

// A text for the box, without trailing blanks, control characters and full
// stops.
QString Trimmed(QString text)
{
    while (!text.isEmpty() && (text.back().isSpace() || text.back() < u' ' || text.back() == u'.'))
        text.chop(1);
    return text;
}

[[noreturn]] void CannotOpen(const QString& name, const QString& why)
{
    throw EFOpenError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(name).absoluteFilePath(), Trimmed(why)));
}

// The whole file in one go; fewer bytes than it holds is a read error.
// Failures name the file as it was asked for. A named pipe or anything but
// an ordinary file is refused without waiting on it.
QByteArray ReadWhole(const QString& name)
{
    const ReadOnlyFile file(ResolveContentFile(name));
    if (!file.IsOpen())
        CannotOpen(name, file.WhyNot());
    const qint64 size = file.Info().st_size;
    if (size < 0 || size > (qint64(1) << 30))
        throw EReadError(QStringLiteral("Stream read error"));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EReadError(QStringLiteral("Stream read error"));
        done += got;
    }
    return bytes;
}

}  // namespace

void LoadPictureFile(TPicture& picture, const QString& fileName)
{
    const QString extension = ExtensionOf(fileName);
    std::unique_ptr<TGraphic> graphic = NewGraphic(KindForExtension(extension));
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    const std::optional<QByteArray> bytes = WithinAnswerTime([fileName] { return ReadWhole(fileName); });
    if (!bytes)
        CannotOpen(fileName,
                   QCoreApplication::translate("ContentFile", "The disk or network share it is on does not answer"));
    graphic->LoadFromBytes(*bytes);
    picture.SetGraphic(std::move(graphic));
}
