#pragma once

#include <QLabel>

// Words in the middle of a widget, covering all of it, while what it will
// show is on its way (the game area while its game loads). It follows the
// widget's size.
class LoadingSign : public QLabel {
    Q_OBJECT
public:
    LoadingSign(QWidget& covered, const QColor& background, const QColor& text);

    // Shown above whatever the widget holds.
    void Show(const QString& words);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
