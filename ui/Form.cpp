#include "ui/Form.h"

#include "ui/AccessibleScreens.h"
#include "ui/FormSurface.h"
#include "ui/Logging.h"
#include "ui/Shell.h"
#include "ui/Taskbar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <cmath>
#include <QVBoxLayout>
#include <QWindow>
#include <exception>

TForm::TForm() : QWidget(nullptr, Qt::Window), color_(Colors::BtnFace())
{
    auto* layout = new QVBoxLayout(this);  // owned by this window
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);  // the surface fills the client area
    surface_ = new FormSurface(*this);
    scrollArea_->setWidget(surface_);
    layout->addWidget(scrollArea_);
    setWindowIcon(Shell::Current().Icon());
    AddSettings();
    MakeScreensAccessible();
}

// Controls go before the window's widgets, so none is deleted twice.
TForm::~TForm()
{
    Shell::Current().ScreenDestroyed(this);
    components_.clear();
}

TComponent* TForm::FindComponent(const QString& name) const
{
    for (const auto& c : components_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TForm::ControlChanged(const QRect&) { UpdateExtent(); }

void TForm::UpdateExtent()
{
    // Worked out for a screen about to be shown: until then its controls'
    // sizes need not be settled.
    if (!prepared_ && !shown_)
        return;
    // Scroll bars appear only when the client area is smaller than this.
    QRect extent;
    for (const auto& c : components_)
        if (auto* control = qobject_cast<TControl*>(c.get()); control && control->Visible())
            extent = extent.united(control->BoundsRect());
    surface_->setMinimumSize(qMax(0, extent.right() + 1), qMax(0, extent.bottom() + 1));
}

void TForm::ApplyStoredBounds()
{
    // The stored rectangle is the outer window; the frame is whatever the
    // window manager draws around the client area.
    QMargins frame;
    if (const QWindow* window = windowHandle())
        frame = window->frameMargins();
    frameUsed_ = frame;
    // On a display too small for it (a small or scaled one), the window is
    // made as large as the work area allows and placed inside it; the scroll
    // bars then reach every control.
    QRect outer = storedBounds_;
    const QScreen* display = QGuiApplication::screenAt(storedBounds_.center());
    if (!display)
        display = screen();
    if (display) {
        const QRect area = display->availableGeometry();
        // At a fractional scale logical pixels round: a window exactly the
        // area's size may end a device pixel past it.
        const qreal ratio = display->devicePixelRatio();
        const int slack = ratio == std::floor(ratio) ? 0 : 1;
        outer.setSize(outer.size().boundedTo(area.size() - QSize(slack, slack)));
        outer.moveLeft(qBound(area.left(), outer.left(), area.right() + 1 - outer.width()));
        outer.moveTop(qBound(area.top(), outer.top(), area.bottom() + 1 - outer.height()));
    }
    resize(qMax(1, outer.width() - frame.left() - frame.right()),
           qMax(1, outer.height() - frame.top() - frame.bottom()));
    move(outer.topLeft());
}

void TForm::Show()
{
    PrepareFirstShow();
    if (!isVisible()) {
        // Activity screens belong to the program's one taskbar entry, the
        // home screen's, which is labelled with the program title.
        if (Shell::Current().MainForm() != this)
            KeepOffTaskbar(*this, *Shell::Current().MainForm());
        SetTaskbarLabel(*this, Shell::Current().Title());
        show();
    }
    // A minimized activity screen has no taskbar entry to bring it back by:
    // showing it restores it.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TForm::PrepareFirstShow()
{
    if (prepared_ || shown_)
        return;
    prepared_ = true;
    for (const auto& c : components_)
        c->AboutToShow();
    UpdateExtent();
}

void TForm::ProgramEnding()
{
    for (const auto& c : components_) {
        try {
            c->ProgramEnding();
        } catch (...) {
            qCWarning(lcUi, "a control's last work at the program's end failed");
        }
    }
}

void TForm::Close()
{
    if (Shell::Current().MainForm() == this) {
        Shell::Current().Terminate();  // the home screen is not hidden first
        return;
    }
    const bool wasActive = isActiveWindow();
    hide();
    // Activation passes to the topmost screen still shown, whatever the
    // window manager would pick; nothing is raised.
    if (wasActive)
        if (TForm* next = Shell::Current().TopmostShownScreen())
            next->activateWindow();
}

void TForm::RunHandler(const TNotifyEvent& handler, TObject* sender)
{
    try {
        handler(sender);
    } catch (...) {
        Shell::Current().HandleException(std::current_exception());
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The close box, Alt+F4 and the system menu all mean the close operation.
    event->ignore();
    Close();
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Shell::Current().ScreenActivated(this);
    // The window manager frames a window only after it is shown; once the
    // frame is known, fit the outer rectangle to the stored one (first show
    // only, so a user's later moves and resizes stand).
    const bool framed = event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                        event->type() == QEvent::WindowActivate || event->type() == QEvent::Show;
    if (event->type() == QEvent::Show && !shown_) {
        PrepareFirstShow();  // shown by other means than Show
        // Controls that take their place only once seen (the game area).
        shown_ = true;
        for (const auto& c : components_) {
            try {
                c->FirstShown();
            } catch (...) {
                Shell::Current().HandleException(std::current_exception());
            }
        }
    }
    if (framed && !fitted_ && isVisible()) {
        if (const QWindow* window = windowHandle(); window && window->frameMargins() != frameUsed_) {
            fitted_ = true;
            ApplyStoredBounds();
        }
    }
    return QWidget::event(event);
}
