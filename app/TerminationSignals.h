#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal the program was
// started from, a logout, a shutdown) end the program as the home screen's
// close does: `onSignal` is called on this thread, from the event loop. A
// second signal of the same kind while the program is ending ends it at
// once, as it would have without this.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

private:
    void Received();

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};  // the handler writes, the event loop reads
    std::unique_ptr<QSocketNotifier> notifier_;
};
