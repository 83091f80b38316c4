/*
 * Owns the program's screens, the Qt message loop and the way failures are shown, and serves as
 * the Shell the screens call back into. The first form passed to Adopt becomes the main form and
 * gets this object as its event filter, so its minimize and restore carry the other shown screens
 * with it. ScreenActivated and ScreenDestroyed keep stacking_ bottom first, and the minimize,
 * restore and topmost lookups read that list. Run shows the main form and runs the loop, and
 * DestroyForms then tears the screens down newest first. The destructor destroys the forms before
 * it releases the audio device.
 */
#include "app/Application.h"

#include "app/TerminationSignals.h"
#include "media/AudioDevice.h"
#include "media/ChannelPlayback.h"
#include "ui/Cursors.h"
#include "base/Exceptions.h"
#include "ui/Form.h"
#include "base/Graphics.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <utility>

// Set by the constructor; the destructor clears it only while it still points at that object.
TApplication* Application = nullptr;

namespace {
QIcon ProgramIcon()
{
    QFile file(QStringLiteral(":/builtin/learn3a.ico"));
    const QImage picture = file.open(QIODevice::ReadOnly) ? ReadIcon(file.readAll()) : QImage();
    // A resource that cannot be opened or decoded gives an empty icon, not a failure.
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}
}  // namespace

QString ProgramTitleFromFileName(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // For "/usr/bin/LEARN3A.bin" the file name "LEARN3A.bin" is cut to "LEARN3A" and becomes
    // "Learn3a"; a name that begins with "." is cut to empty and returned as it is.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(const QString& executablePath)
    : title_(ProgramTitleFromFileName(executablePath)),
      icon_(ProgramIcon()),
      audio_(std::make_unique<AudioDevice>()),
      signals_(std::make_unique<TerminationSignals>([this] { Terminate(); }))
{
    Application = this;
    Shell::Install(this);
    QCoreApplication::setApplicationName(title_);
    QGuiApplication::setWindowIcon(icon_);
    // Closing the last window does not end the loop; Terminate does.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    DestroyForms();
    audio_.reset();  // after the players, which close their clips
    // The forms are gone and the audio device released while this object is still the installed
    // shell.
    Shell::Install(nullptr);
    if (Application == this)
        Application = nullptr;
}

AudioDevice& TApplication::Audio() { return *audio_; }

void TApplication::Initialize() { handCursor_ = LoadHandCursor(); }

// crHandPoint returns the cursor loaded by Initialize; before Initialize runs, that is a default
// QCursor, which is the arrow.
QCursor TApplication::CursorFor(TCursor cursor) const
{
    switch (cursor) {
    case TCursor::crHandPoint: return handCursor_;
    case TCursor::crIBeam: return QCursor(Qt::IBeamCursor);
    case TCursor::crDefault:
    case TCursor::crArrow: break;
    }
    return QCursor(Qt::ArrowCursor);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    // Only the first adopted form becomes the main form and gets the event filter; later forms are
    // only owned.
    if (!mainForm_) {
        mainForm_ = form.get();
        mainForm_->installEventFilter(this);
        // Shown by Run once the other screens are built: its pictures decode
        // meanwhile.
        mainForm_->PrepareFirstShow();
    }
    forms_.push_back({std::move(form), std::move(clearReference)});
}

bool TApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainForm_ && event->type() == QEvent::WindowStateChange) {
        // The old state is compared with the current one so that only a change into or out of
        // minimized acts; for example, maximizing a minimized window does nothing.
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        const bool is = mainForm_->isMinimized();
        if (is && !was)
            MinimizeWithMainForm();
        else if (was && !is)
            RestoreWithMainForm();
    }
    return QObject::eventFilter(watched, event);
}

void TApplication::MinimizeWithMainForm()
{
    // One program on the taskbar: its screens go with the home screen.
    activeBeforeMinimize_ = stacking_.empty() ? mainForm_ : stacking_.back();
    minimizedWithMain_.clear();
    // Screens that were already hidden or minimized are left out, so a restore does not bring them
    // back. The list keeps bottom-first order.
    for (TForm* form : stacking_)
        if (form == mainForm_ || (form->isVisible() && !form->isMinimized()))
            minimizedWithMain_.push_back(form);
    for (TForm* form : minimizedWithMain_)
        if (form != mainForm_)
            form->showMinimized();
}

void TApplication::RestoreWithMainForm()
{
    // Back in their stacking order, the one that was active active again.
    const auto forms = std::exchange(minimizedWithMain_, {});
    for (TForm* form : forms)
        if (form != mainForm_ && form->isVisible())
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    // Raising the windows bottom first leaves the former top window on top.
    for (TForm* form : forms)
        if (form->isVisible())
            form->raise();
    if (activeBeforeMinimize_ && activeBeforeMinimize_->isVisible())
        activeBeforeMinimize_->activateWindow();
    activeBeforeMinimize_ = nullptr;
}

void TApplication::ScreenActivated(TForm* form)
{
    // Removing the form and appending it keeps each form once, with the newest on top; activating
    // A in [A,B,C] gives [B,C,A].
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), form), stacking_.end());
    stacking_.push_back(form);
}

void TApplication::ScreenDestroyed(TForm* form)
{
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), form), stacking_.end());
    // The form is purged from all three records so that none keeps a pointer to it after it is
    // destroyed.
    minimizedWithMain_.erase(std::remove(minimizedWithMain_.begin(), minimizedWithMain_.end(), form),
                             minimizedWithMain_.end());
    if (activeBeforeMinimize_ == form)
        activeBeforeMinimize_ = nullptr;
}

TForm* TApplication::TopmostShownScreen() const
{
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it)
        if ((*it)->isVisible() && !(*it)->isMinimized())
            return *it;
    return nullptr;
}

std::unique_ptr<ClipPlayback> TApplication::CreateClipPlayback() { return std::make_unique<ChannelPlayback>(Audio()); }

int TApplication::Run()
{
    // With no form created, the loop is skipped and the program still ends cleanly with exit code
    // 0.
    if (mainForm_) {
        mainForm_->Show();
        QCoreApplication::exec();
    }
    DestroyForms();
    return 0;
}

void TApplication::Terminate()
{
    // Like posting the quit message: whatever is already queued runs first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // terminated_ is set inside the queued call, so it turns true only as the loop is
            // being left.
            terminated_ = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

int TApplication::Execute(const std::function<void()>& createScreens)
{
    try {
        createScreens();
    } catch (...) {
        // The loop never runs; the box is shown before the created screens are destroyed.
        Present({QStringLiteral("Application Error"), FatalBoxText(std::current_exception()), true});
        DestroyForms();
        return 1;
    }
    return Run();
}

void TApplication::HandleException(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::bad_alloc&) {
        ShowException(tr("Out of memory"));
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(tr("Unknown failure"));
    }
}

void TApplication::ShowException(const QString& message) { Present({title_, ErrorBoxText(message), false}); }

void TApplication::Present(const MessageBoxRequest& request)
{
    // A presenter set through the test seam replaces the real box.
    if (presenter_)
        presenter_(request);
    else
        PresentBox(request);
}

void TApplication::DestroyForms()
{
    // Every form is hidden first, and each then gets ProgramEnding while all the others still
    // exist.
    for (auto& owned : forms_)
        owned.form->hide();
    for (auto& owned : forms_)
        owned.form->ProgramEnding();
    while (!forms_.empty()) {
        Owned owned = std::move(forms_.back());
        forms_.pop_back();
        // The name is read before the form is destroyed, so the callback can report it.
        const QString name = owned.form->objectName();
        // mainForm_ is cleared before the form is freed so that it never points at a destroyed
        // form.
        if (owned.form.get() == mainForm_)
            mainForm_ = nullptr;
        owned.form.reset();
        // This runs after the form is freed and nulls the caller's pointer that CreateForm set.
        if (owned.clearReference)
            owned.clearReference();
        if (OnScreenDestroyed)
            OnScreenDestroyed(name);
    }
}
