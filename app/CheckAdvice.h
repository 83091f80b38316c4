#pragma once
// What learn3a-check tells a teacher beyond whether a file shows or plays:
// what a pupil will see or hear where it differs from what was meant, and
// how to fix it, one line each, in the user's language.

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

struct PageNotes {
    QStringList lines;
    bool showsFully = true;  // false where part of the page will not show
};

class CheckAdvice {
    Q_DECLARE_TR_FUNCTIONS(CheckAdvice)

public:
    // A page that loaded: `bytes` are its file's, `madeAt` the size its hot
    // spots were laid out for.
    static PageNotes ForPage(const QString& fileName, const QByteArray& bytes, QSize madeAt);
    // A page that did not load as a JPEG: what the file really is, by its
    // content, and how to make a JPEG of it; empty for a damaged JPEG.
    static QStringList ForNotAJpeg(const QString& fileName, const QByteArray& bytes);

    static QString SilentClip();
    // `share` of the recording is there, -1 when unknown.
    static QString CutShortClip(double share);
    static QString LongClip(double seconds, double usualSeconds);
};
