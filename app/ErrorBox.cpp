#include "app/ErrorBox.h"

#include "ui/Taskbar.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdint>
#include <xcb/xcb.h>

namespace {

// While the box waits, it cannot be lost: minimized, it comes straight back;
// a click on any of the program's windows, or one of them shown from the
// taskbar, brings it back to the top, restored and active. (Its frame asks
// for no minimize button, but not every window manager obeys.) The windows
// it blocks get no events of their own, so on X the click itself is
// watched for, and the window manager's handing of the focus to one of
// them (which Qt passes on to the box with a request KWin refuses).
class BoxKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BoxKeeper(QWidget& box) : box_(box)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~BoxKeeper() override
    {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        xcb_window_t window = XCB_NONE;
        if (type == XCB_BUTTON_PRESS)
            window = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
        else if (type == XCB_FOCUS_IN &&
                 reinterpret_cast<const xcb_focus_in_event_t*>(event)->mode == XCB_NOTIFY_MODE_NORMAL)
            window = reinterpret_cast<const xcb_focus_in_event_t*>(event)->event;
        if (window != XCB_NONE && window != xcb_window_t(box_.winId()))
            QMetaObject::invokeMethod(this, &BoxKeeper::BringBack, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        const QEvent::Type type = event->type();
        const bool boxHidden = window == &box_ && type == QEvent::WindowStateChange && box_.isMinimized();
        const bool otherReached =
            window != &box_ && (type == QEvent::WindowActivate || type == QEvent::MouseButtonPress ||
                                (type == QEvent::WindowStateChange && !window->isMinimized()));
        if (boxHidden || otherReached)
            QMetaObject::invokeMethod(this, &BoxKeeper::BringBack, Qt::QueuedConnection);
        return false;
    }

private:
    void BringBack()
    {
        if (QWidget* owner = box_.parentWidget(); owner && owner->isMinimized())
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        if (box_.isMinimized())
            box_.setWindowState(box_.windowState() & ~Qt::WindowMinimized);
        box_.show();
        BringToFront(box_);
    }

    QWidget& box_;
};

// Room in the title bar beside the title: the window icon and the close box.
constexpr int kTitleBarExtras = 120;
constexpr int kNarrowest = 320;
}  // namespace

void ShowErrorBox(const QString& title, const QString& text, QWidget* owner)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::ApplicationModal);
    // Qt sizes the box to its text alone (and wraps long text itself); a
    // spacer across the bottom keeps it at least as wide as its title.
    const int width = qMax(kNarrowest, QFontMetrics(box.font()).horizontalAdvance(title) + kTitleBarExtras);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());  // owned by the layout
    BoxKeeper keeper(box);
    box.exec();
}
