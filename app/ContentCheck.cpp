#include "app/ContentCheck.h"

#include "app/CheckAdvice.h"
#include "app/FailureBoxes.h"
#include "media/ClipDecoder.h"
#include "media/ClipFile.h"
#include "media/ClipFormat.h"
#include "media/ClipIntegrity.h"
#include "media/PictureFile.h"
#include "screens/ContentTables.h"
#include "base/AnswerTime.h"
#include "base/ContentFile.h"
#include "base/Exceptions.h"
#include "base/Graphics.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// Below this peak (-60 dB of full scale) a recording is taken for silent.
constexpr int kSilentPeak = 33;
// A recording this many times as long as the usual one, and this many
// seconds longer, is likely another recording.
constexpr double kMuchLonger = 4;
constexpr double kLongerBy = 5;
// A whole file decoded on a slow share takes longer than one click's open.
constexpr std::chrono::milliseconds kCheckAnswerTime{10000};
constexpr std::chrono::milliseconds kLaterAnswerTime{1000};

// "NAME" or, where the letter-case rule found another entry, "NAME (FOUND)".
QString Shown(const QString& name)
{
    const QString found = QFileInfo(ResolveContentFile(name)).fileName();
    return found == name ? name : QStringLiteral("%1 (%2)").arg(name, found);
}

QString Failed(const QString& name, const std::exception& failure)
{
    const auto* known = dynamic_cast<const Exception*>(&failure);
    const QString message = known ? known->Message() : QString::fromLocal8Bit(failure.what());
    return ContentCheck::tr("%1: %2").arg(Shown(name), ErrorBoxText(message));
}

QByteArray ReadAll(const QString& name)
{
    QFile file(ResolveContentFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the recording is all there, judged from the file itself.
ClipIntegrity IntegrityOf(const QString& name)
{
    ClipFile file(name);
    return CheckClipIntegrity(file, IdentifyClip(file));
}

// Recordings far longer than the usual one among them get a note.
void NoteLongClips(std::vector<CheckedFile>& files)
{
    std::vector<double> lengths;
    for (const CheckedFile& file : files)
        if (file.seconds >= 0)
            lengths.push_back(file.seconds);
    if (lengths.size() < 3)
        return;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    const double usual = lengths[lengths.size() / 2];
    for (CheckedFile& file : files)
        if (file.seconds > usual * kMuchLonger && file.seconds > usual + kLongerBy)
            file.notes << CheckAdvice::LongClip(file.seconds, usual);
}

}  // namespace

CheckedFile ContentCheck::Page(const QString& name, QSize madeAt)
{
    CheckedFile checked;
    checked.name = name;
    try {
        TPicture picture;
        LoadPictureFile(picture, name);
        // Decoded whole, as its first draw on the screen decodes it.
        QImage canvas(1, 1, QImage::Format_RGB32);
        QPainter painter(&canvas);
        picture.Graphic()->Draw(painter, QPoint(0, 0));
        checked.usable = true;
        checked.line = tr("%1: page, %2 x %3 pixels").arg(Shown(name)).arg(picture.Width()).arg(picture.Height());
        if (picture.Width() < kPageArea.width() || picture.Height() < kPageArea.height())
            checked.line +=
                tr(", smaller than the area the screen shows (%1 x %2)").arg(kPageArea.width()).arg(kPageArea.height());
        const PageNotes notes = CheckAdvice::ForPage(Shown(name), ReadAll(name), madeAt);
        checked.notes = notes.lines;
        checked.usable = notes.showsFully;
    } catch (const EJPEG& e) {
        checked.line = Failed(name, e);
        checked.notes = CheckAdvice::ForNotAJpeg(QFileInfo(ResolveContentFile(name)).fileName(), ReadAll(name));
    } catch (const std::exception& e) {
        checked.line = Failed(name, e);
    }
    return checked;
}

CheckedFile ContentCheck::Clip(const QString& name)
{
    CheckedFile checked;
    checked.name = name;
    try {
        ClipDecoder decoder(name, kRate, kChannels);
        int peak = 0;
        size_t bytes = 0;
        auto measure = [&](const unsigned char* data, size_t size) {
            const auto* samples = reinterpret_cast<const int16_t*>(data);
            for (size_t i = 0; i < size / 2; ++i)
                peak = std::max(peak, std::abs(int(samples[i])));
            bytes += size;
        };
        measure(decoder.Start().data(), decoder.Start().size());
        std::vector<unsigned char> piece(64 * 1024);
        while (!decoder.Ended())
            measure(piece.data(), decoder.Decode(piece.data(), piece.size()));
        checked.usable = true;
        checked.seconds = double(bytes) / (kRate * kChannels * 2);
        checked.line = tr("%1: recording, %2 s").arg(Shown(name)).arg(checked.seconds, 0, 'f', 1);
        if (peak < kSilentPeak) {
            checked.line += tr(", silent");
            checked.notes << CheckAdvice::SilentClip();
        }
        const ClipIntegrity integrity = IntegrityOf(name);
        if (integrity.cutShort) {
            checked.usable = false;
            checked.notes << CheckAdvice::CutShortClip(integrity.share);
        }
    } catch (const std::exception& e) {
        checked.line = Failed(name, e);
    }
    return checked;
}

std::vector<CheckedFile> ContentCheck::Run()
{
    // Each file is checked on a thread of its own, so one on a share that
    // has stopped answering is named and the check goes on. Once one has
    // not answered, others are likely on the same share: they get less time.
    auto limit = kCheckAnswerTime;
    auto checkedInTime = [&limit](const QString& name, auto check) {
        std::optional<CheckedFile> checked = WithinAnswerTime([name, check] { return check(name); }, limit);
        if (checked)
            return *checked;
        limit = kLaterAnswerTime;
        CheckedFile late;
        late.name = name;
        late.line = tr("%1: does not answer: the disk or network share it is on has stopped responding").arg(name);
        return late;
    };
    auto page = [&](const char* name, QSize madeAt) {
        return checkedInTime(QString::fromLatin1(name), [madeAt](const QString& file) { return Page(file, madeAt); });
    };
    auto clip = [&](const char* name) {
        return checkedInTime(QString::fromLatin1(name), [](const QString& file) { return Clip(file); });
    };

    std::vector<CheckedFile> files;
    files.push_back(page(WordStudyContent::kPage, kWordPageSize));
    for (const HotSpotContent& spot : WordStudyContent::kHotSpots)
        files.push_back(clip(spot.clip));
    for (const auto& row : TextReadingContent::kRows) {
        files.push_back(page(row.page, kTextPageSize));
        for (const HotSpotContent& spot : row.hotSpots)
            files.push_back(clip(spot.clip));
    }
    NoteLongClips(files);
    return files;
}

QString ContentCheck::Summary(const std::vector<CheckedFile>& files)
{
    const auto bad = std::count_if(files.begin(), files.end(), [](const CheckedFile& f) { return !f.usable; });
    if (bad == 0)
        return tr("All %1 files show or play.").arg(files.size());
    return tr("%1 of %2 files do not show or play.").arg(bad).arg(files.size());
}
