/*
 * Draws the 跟读 window: a status line and two voice pictures, each shown in a fixed-size label.
 * Show sets the stage text, announces it through StageShown, and on first showing places the
 * window beside the page with PlaceBeside. ShowVoices draws both traces with DrawVoice on one
 * shared time scale, so equal times line up vertically. Esc closes the window, and closeEvent
 * reports that with Closed; F8 in the window asks for another try with Again.
 */
#include "practice/VoiceComparison.h"

#include "media/VoiceTrace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
const QSize kPicture(480, 110);
const QColor kBand(0x9a, 0x9a, 0x9a);
const QColor kModelPitch(0x1e, 0x5a, 0xd2);
const QColor kPupilPitch(0xe0, 0x3c, 0x1e);
// The pitch scale: a speaking voice, low man to high child.
constexpr double kLowHz = 70;
constexpr double kHighHz = 1000;

// A label of the picture's fixed size holding a white pixmap, so the layout has its final size
// before any voice has been drawn.
QLabel* Picture(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(kPicture);
    label->setAccessibleName(name);
    QPixmap empty(kPicture);
    empty.fill(Qt::white);
    label->setPixmap(empty);
    return label;
}
}  // namespace

QImage DrawVoice(const VoiceTrace& trace, QSize size, double seconds, const QColor& pitchColour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (trace.level.empty() || seconds <= 0)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Horizontal pixels per hop of the trace. ShowVoices passes the longer trace's length as
    // `seconds`. Example: for 200 model hops and 150 pupil hops, the model fills the width and the
    // pupil's trace ends at 150/200 of 480 = 360 px.
    const double perHop = size.width() * VoiceTrace::kHopSeconds / seconds;
    const double middle = size.height() / 2.0;
    // The band is scaled to the loudest hop. The 1e-4 floor keeps an all-silent trace from
    // dividing by zero; such a trace gets a flat band.
    const float loudest = std::max(*std::max_element(trace.level.begin(), trace.level.end()), 1e-4f);
    QPainterPath band;
    band.moveTo(0, middle);
    // The band's top edge runs left to right and its bottom edge back right to left, mirrored
    // about the middle, so the path closes into one shape. It reaches 0.9 of half the height.
    for (size_t i = 0; i < trace.level.size(); ++i)
        band.lineTo(i * perHop, middle - trace.level[i] / loudest * middle * 0.9);
    for (size_t i = trace.level.size(); i-- > 0;)
        band.lineTo(i * perHop, middle + trace.level[i] / loudest * middle * 0.9);
    band.closeSubpath();
    painter.fillPath(band, kBand);

    painter.setPen(QPen(pitchColour, 3, Qt::SolidLine, Qt::RoundCap));
    const double span = std::log(kHighHz / kLowHz);
    QPointF last;
    bool drawing = false;
    for (size_t i = 0; i < trace.pitch.size(); ++i) {
        // A hop with no pitch (zero or less) breaks the line, so unvoiced gaps are not bridged.
        const double hz = trace.pitch[i];
        if (hz <= 0) {
            drawing = false;
            continue;
        }
        // Log scale from kLowHz to kHighHz, clamped to 0..1 and inset 4 px top and bottom. At a
        // height of 110: 70 Hz gives y = 106, 1000 Hz gives y = 4, and about 265 Hz (the geometric
        // mean) gives y = 55.
        const double up = std::clamp(std::log(hz / kLowHz) / span, 0.0, 1.0);
        const QPointF at(i * perHop, size.height() - 4 - up * (size.height() - 8));
        if (drawing)
            painter.drawLine(last, at);
        last = at;
        drawing = true;
    }
    return image;
}

VoiceComparison::VoiceComparison(QWidget* screen) : QWidget(screen, Qt::Tool)
{
    setWindowTitle(tr("Say it after"));
    setAttribute(Qt::WA_ShowWithoutActivating);  // the screen's keys go on working
    auto* layout = new QVBoxLayout(this);
    stage_ = new QLabel(this);
    layout->addWidget(stage_);
    layout->addWidget(new QLabel(tr("The recording:"), this));
    model_ = Picture(this, tr("The recording's voice"));
    layout->addWidget(model_);
    layout->addWidget(new QLabel(tr("You:"), this));
    pupil_ = Picture(this, tr("Your voice"));
    layout->addWidget(pupil_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPoint PlaceBeside(const QRect& page, const QSize& size, const QRect& area)
{
    constexpr int kGap = 4;
    // Clamps a start so that [at, at + length] stays within [from, to]. When the length is larger
    // than the range, the start goes to `from`.
    const auto within = [](int at, int length, int from, int to) {
        return std::clamp(at, from, std::max(from, to - length));
    };
    const int levelY = within(page.top(), size.height(), area.top(), area.top() + area.height());
    const int levelX = within(page.left(), size.width(), area.left(), area.left() + area.width());
    // Example: area 1920x1080 at the origin, page at (1200,100) sized 700x900, window 500x300.
    // Right of the page, x = 1904, does not fit. Left of it, x = 1200 - 4 - 500 = 696 at y = 100,
    // is inside, so that is returned.
    const QPoint candidates[] = {
        {page.left() + page.width() + kGap, levelY},
        {page.left() - kGap - size.width(), levelY},
        {levelX, page.top() + page.height() + kGap},
        {levelX, page.top() - kGap - size.height()},
    };
    for (const QPoint& at : candidates)
        if (area.contains(QRect(at, size)))
            return at;
    return {within(page.left() + page.width() - size.width(), size.width(), area.left(), area.left() + area.width()),
            within(page.top() + page.height() - size.height(), size.height(), area.top(), area.top() + area.height())};
}

void VoiceComparison::Show(Stage stage, const QRect& page)
{
    switch (stage) {
    case Stage::Listen:
        stage_->setText(tr("Listen..."));
        stage_->setStyleSheet(QString());
        // A new round starts with both pictures blank, so the last try's voices do not stay up.
        for (QLabel* picture : {model_, pupil_}) {
            QPixmap empty(kPicture);
            empty.fill(Qt::white);
            picture->setPixmap(empty);
        }
        break;
    case Stage::Speak:
        stage_->setText(tr("\u25cf Now say it: the microphone is listening"));
        stage_->setStyleSheet(QStringLiteral("color: #d01010; font-weight: bold"));
        break;
    case Stage::Compare:
        stage_->setText(tr("Listen to both: the recording, then you"));
        stage_->setStyleSheet(QString());
        break;
    case Stage::Done:
        stage_->setText(tr("F8 to try again, Esc to close"));
        stage_->setStyleSheet(QString());
        break;
    }
    stage_->setAccessibleName(stage_->text());
    // Said without the red sign, which is only for the eye.
    emit StageShown(stage_->text().remove(QChar(0x25cf)).trimmed());
    // An open window keeps its place from stage to stage; it is placed only when first shown.
    if (isVisible())
        return;
    // With no display or no page rectangle, the window is shown where the window system puts it.
    if (const QScreen* display = parentWidget()->screen(); display && !page.isEmpty()) {
        // The frame is taken as the screen's own: the window has none yet.
        const QWidget* screen = parentWidget()->window();
        const QSize frame = screen->frameGeometry().size() - screen->geometry().size();
        // adjustSize gives the fixed layout size before placing. The frame is added so that the
        // whole framed window fits the work area.
        adjustSize();
        const QPoint at = PlaceBeside(page, size() + frame, display->availableGeometry());
        move(at);  // the frame's corner
    }
    show();
}

void VoiceComparison::ShowVoices(const VoiceTrace& model, const VoiceTrace& pupil)
{
    // Both pictures span the longer trace's duration, which keeps their time axes equal.
    const double seconds = std::max(model.level.size(), pupil.level.size()) * VoiceTrace::kHopSeconds;
    model_->setPixmap(QPixmap::fromImage(DrawVoice(model, kPicture, seconds, kModelPitch)));
    pupil_->setPixmap(QPixmap::fromImage(DrawVoice(pupil, kPicture, seconds, kPupilPitch)));
}

void VoiceComparison::keyPressEvent(QKeyEvent* event)
{
    // Keys other than Esc and F8 get QWidget's default handling.
    if (event->key() == Qt::Key_Escape)
        close();
    else if (event->key() == Qt::Key_F8)
        emit Again();
    else
        QWidget::keyPressEvent(event);
}

void VoiceComparison::closeEvent(QCloseEvent* event)
{
    // Closed is emitted for every close, whether by Esc or by the close box.
    QWidget::closeEvent(event);
    emit Closed();
}
