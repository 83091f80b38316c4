#pragma once
// The application object: the program's title and icon, the screens it owns
// and their stacking, the message loop, the presentation of failures, and
// the audio device the clip players share. It is the shell the screens see.

#include "app/FailureBoxes.h"
#include "ui/Shell.h"

#include <QCursor>
#include <QIcon>
#include <QObject>
#include <QString>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class AudioDevice;
class TForm;
class TerminationSignals;

// The title rule: the file name without its directory, cut at its first ".",
// everything after the first character lower-cased.
QString ProgramTitleFromFileName(const QString& executablePath);

class TApplication : public QObject, public Shell {
    Q_OBJECT
public:
    explicit TApplication(const QString& executablePath);
    ~TApplication() override;

    // Start-up step before the screens: loads the built-in cursor.
    void Initialize();

    // Builds one screen from its layout and stores it in `reference`; the
    // first screen becomes the main window. On failure the reference is
    // cleared again and the failure travels on.
    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        try {
            form->ReadLayout();
        } catch (...) {
            reference = nullptr;
            throw;
        }
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }
    int FormCount() const { return int(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(size_t(index)).form.get(); }

    // The main block's frame: runs `createScreens` and then the loop; a
    // failure while the screens are created shows the fatal box, destroys
    // what was created and gives exit code 1.
    int Execute(const std::function<void()>& createScreens);
    // Shows the main window and runs the message loop until terminated; then
    // ends the program (screens destroyed last first). Returns the exit code.
    int Run();
    bool Terminated() const { return terminated_; }
    void DestroyForms();

    // The program's audio device, opened when a clip first needs it.
    AudioDevice& Audio();

    void ShowException(const QString& message);

    // Shell
    void HandleException(std::exception_ptr failure) override;
    TForm* MainForm() const override { return mainForm_; }
    void Terminate() override;
    QString Title() const override { return title_; }
    QIcon Icon() const override { return icon_; }
    QCursor CursorFor(TCursor cursor) const override;
    void ScreenActivated(TForm* form) override;
    void ScreenDestroyed(TForm* form) override;
    TForm* TopmostShownScreen() const override;
    std::unique_ptr<ClipPlayback> CreateClipPlayback() override;

    // Test seams: boxes recorded instead of shown, and a call after each
    // screen is destroyed at the end (for the shutdown order).
    void SetMessageBoxPresenter(MessageBoxPresenter presenter) { presenter_ = std::move(presenter); }
    std::function<void(const QString& screenName)> OnScreenDestroyed;

private:
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    // The home screen minimized or restored: the other shown screens follow it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MinimizeWithMainForm();
    void RestoreWithMainForm();
    void Present(const MessageBoxRequest& request);

    QString title_;
    QIcon icon_;
    QCursor handCursor_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<AudioDevice> audio_;  // made before the screens, released after them
    std::unique_ptr<TerminationSignals> signals_;
    std::vector<Owned> forms_;
    std::vector<TForm*> stacking_;           // bottom first
    std::vector<TForm*> minimizedWithMain_;  // bottom first, the home screen among them
    TForm* activeBeforeMinimize_ = nullptr;
    MessageBoxPresenter presenter_;
};

// The one application object of the process.
extern TApplication* Application;
