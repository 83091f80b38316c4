#pragma once

#include <QWidget>

class QLabel;
struct VoiceTrace;

// The small window of 跟读: what is going on (listen, speak now, compare),
// and the model's voice and the pupil's drawn one above the other, each as
// its loudness with the pitch line over it, on one time scale. Esc or the
// close box closes it.
class VoiceComparison : public QWidget {
    Q_OBJECT
public:
    explicit VoiceComparison(QWidget* screen);

    enum class Stage { Listen, Speak, Compare, Done };
    // Shows the stage; a window not yet shown opens beside `page` (the
    // part of the page picture on screen, in global coordinates).
    void Show(Stage stage, const QRect& page = QRect());
    void ShowVoices(const VoiceTrace& model, const VoiceTrace& pupil);

signals:
    void Closed();
    void Again();  // F8 pressed here
    void StageShown(const QString& words);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* stage_;
    QLabel* model_;
    QLabel* pupil_;
};

// Where a window whose frame has `size` goes, wholly inside `area` (the
// work area of the display the page is on): right of `page`, else left of
// it, else below, else above, level with it as far as the area lets; where
// none of these fits, over the page's lower right, still inside the area.
QPoint PlaceBeside(const QRect& page, const QSize& size, const QRect& area);

// A voice's picture: its loudness as a band about the middle, its pitch as
// a line over it; `seconds` is the time the width stands for.
QImage DrawVoice(const VoiceTrace& trace, QSize size, double seconds, const QColor& pitchColour);
