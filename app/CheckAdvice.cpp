/*
 * Turns facts about a page file or a recording into advice lines for the check report. ForPage
 * inspects the JPEG bytes once. If they parse, it runs four checks in a fixed order: cut short,
 * stored turned, too large for its template, and colour profile. Each check adds at most one line,
 * and only the cut-short check clears showsFully. ForNotAJpeg judges the file by its content
 * rather than its name, and every file name placed in a suggested command is quoted for a shell
 * first.
 */
#include "app/CheckAdvice.h"

#include "base/JPEG.h"
#include "screens/ContentTables.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QMimeDatabase>
#include <algorithm>

namespace {

// A page this much larger than it was made for shows too little of itself.
constexpr double kMuchLarger = 1.5;

// Rounds half up and clamps the result: 0.456 gives 46, 1.2 gives 100, and -0.3 gives 0.
int Percent(double share) { return std::clamp(int(share * 100 + 0.5), 0, 100); }

// Quoted for a shell when it needs to be.
QString ShellWord(const QString& word)
{
    // Any character other than a letter, a digit, "-", "_", "." or "/" makes the whole word
    // single-quoted, with each inner quote closed, escaped and reopened: it's.jpg becomes
    // 'it'\''s.jpg'.
    for (const QChar c : word)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' || c == u'/'))
            return QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''")) +
                   QLatin1Char('\'');
    return word;
}

// How a photo stored turned shows when drawn as stored, which is what the
// screen does.
QString TurnedAs(QImageIOHandler::Transformations turn)
{
    // The flags are switched on as an int because Transformations is a flag set; every combination
    // not listed falls to the default.
    switch (int(turn)) {
    case QImageIOHandler::TransformationMirror: return CheckAdvice::tr("mirrored left to right");
    case QImageIOHandler::TransformationFlip: return CheckAdvice::tr("upside down and mirrored");
    case QImageIOHandler::TransformationRotate180: return CheckAdvice::tr("upside down");
    case QImageIOHandler::TransformationRotate90:
        return CheckAdvice::tr("lying on its side, turned a quarter turn to the left");
    case QImageIOHandler::TransformationRotate270:
        return CheckAdvice::tr("lying on its side, turned a quarter turn to the right");
    default: return CheckAdvice::tr("lying on its side and mirrored");
    }
}

void CutShort(PageNotes& notes, const JpegFacts& facts)
{
    if (!facts.dataEndedEarly)
        return;
    notes.showsFully = false;
    // A progressive file, or one with no row count or height, gets the general message, and the
    // height check also avoids dividing by zero. Otherwise 300 rows with data in a height of 1200
    // gives 25%.
    if (facts.progressive || facts.rowsWithData <= 0 || facts.height <= 0)
        notes.lines << CheckAdvice::tr(
            "The file ends early, as a download or copy that stopped: the page shows blurred "
            "or grey in parts. Copy or download it again.");
    else
        notes.lines << CheckAdvice::tr(
                           "The file ends early, as a download or copy that stopped: only the top %1% of "
                           "the page shows, the rest is plain grey. Copy or download it again.")
                           .arg(Percent(double(facts.rowsWithData) / facts.height));
}

void Turned(PageNotes& notes, const QString& fileName, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The format is forced to JPEG, and only the orientation recorded in the header is read.
    QImageReader reader(&buffer, "jpeg");
    const QImageIOHandler::Transformations turn = reader.transformation();
    if (turn == QImageIOHandler::TransformationNone)
        return;
    notes.lines << CheckAdvice::tr(
                       "The photo is stored turned (its camera noted which way is up): the screen shows "
                       "it %1. Turn it for good with: exiftran -ai %2")
                       .arg(TurnedAs(turn), ShellWord(fileName));
}

void TooLarge(PageNotes& notes, const JpegFacts& facts, QSize madeAt)
{
    // A page made for 800 x 600 passes up to 1200 x 900; one pixel more in either direction
    // triggers the note.
    if (facts.width <= madeAt.width() * kMuchLarger && facts.height <= madeAt.height() * kMuchLarger)
        return;
    // With an area of 800 x 600 and a page of 2400 x 1800, shown is 800 x 600, and the share is
    // 480000 / 4320000, or 11%.
    const QSize shown = kPageArea.size().boundedTo(QSize(facts.width, facts.height));
    const double share = double(shown.width()) * shown.height() / (double(facts.width) * facts.height);
    // Keeps the aspect ratio at the template's width: 1800 × 800 / 2400 gives a height of 600.
    const int scaledHeight = int(double(facts.height) * madeAt.width() / facts.width + 0.5);
    notes.lines << CheckAdvice::tr(
                       "The page is much larger than the area the screen shows: only its top-left %1 x %2 "
                       "pixels show, %3% of it. Scale it to %4 x %5 pixels (the size of its template).")
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(Percent(share))
                       .arg(madeAt.width())
                       .arg(scaledHeight);
}

void Profile(PageNotes& notes, const JpegFacts& facts)
{
    if (facts.iccProfile.isEmpty())
        return;
    const QColorSpace space = QColorSpace::fromIccProfile(facts.iccProfile);
    // A profile that is valid and equal to sRGB needs no note; one that cannot be parsed is still
    // reported.
    if (space.isValid() && space == QColorSpace(QColorSpace::SRgb))
        return;
    const QString name =
        space.isValid() && !space.description().isEmpty() ? space.description() : CheckAdvice::tr("not sRGB");
    notes.lines << CheckAdvice::tr(
                       "It has a colour profile (%1): the screen shows its colours as if it were sRGB, so "
                       "they look wrong. Convert it to sRGB in an image editor (in GIMP: Image, Mode, "
                       "Convert to Color Profile) and save it again.")
                       .arg(name);
}

}  // namespace

PageNotes CheckAdvice::ForPage(const QString& fileName, const QByteArray& bytes, QSize madeAt)
{
    PageNotes notes;
    const JpegFacts facts = InspectJpeg(bytes);
    // An unparsable file gives no lines, and showsFully stays true.
    if (facts.error)
        return notes;
    CutShort(notes, facts);
    Turned(notes, fileName, bytes);
    TooLarge(notes, facts, madeAt);
    Profile(notes, facts);
    return notes;
}

QStringList CheckAdvice::ForNotAJpeg(const QString& fileName, const QByteArray& bytes)
{
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    // Content that is still typed as JPEG, even though loading it failed, is taken for damage;
    // anything else is named with its detected type.
    if (type.inherits(QStringLiteral("image/jpeg")))
        return {
            tr("The JPEG picture in it is damaged. Copy it again, or open it in an image editor and save it again.")};
    const QString file = ShellWord(fileName);
    return {tr("It is not a JPEG picture but: %1 (%2). Open it in an image editor and save it as JPEG, or "
               "convert it with: convert %3 jpg:%3")
                .arg(type.comment(), type.name(), file)};
}

QString CheckAdvice::SilentClip()
{
    return tr("Nothing can be heard in it. Record it again, with the microphone switched on and near.");
}

QString CheckAdvice::CutShortClip(double share)
{
    if (share < 0)
        return tr(
            "The file ends early, as a download or copy that stopped: its last words are missing. Copy or "
            "record it again.");
    return tr("The file ends early, as a download or copy that stopped: only the first %1% of the recording plays. "
              "Copy or record it again.")
        .arg(Percent(share));
}

QString CheckAdvice::LongClip(double seconds, double usualSeconds)
{
    return tr("It is much longer than the other recordings (%1 s, where most last about %2 s), and a pupil hears all "
              "of it: is it the right recording?")
        .arg(seconds, 0, 'f', 1)
        .arg(usualSeconds, 0, 'f', 1);
}
